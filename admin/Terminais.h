#pragma once

#include "Conexao.h"
#include "SATClass.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ortaga::admin {

// Pages of the terminal screen, in order.
enum class PaginaTerminal { Configuracoes, Sat, Balanca, Gaveta, Tef };

enum class TipoCampoTerminal {
    Texto,   // free text
    Numero,  // digits only
    Decimal, // a number with the decimal comma
    Escolha, // one of `opcoes` (stored as shown, or as `valores` when given)
    Porta,   // a printer port: one of portasImpressora() or typed
    Marca,   // "S"/"N"
    Arquivo, // a file chosen in a dialog
    Oculto   // kept on the row, not shown
};

// One edited column of VENDAS_TERMINAIS: caption, page, kind and the group it is shown in.
struct CampoTerminal {
    const char* coluna;
    const char* rotulo;
    PaginaTerminal pagina;
    TipoCampoTerminal tipo;
    int tamanho = 0;
    QStringList opcoes = {};
    QStringList valores = {};
    const char* grupo = "";
    bool somenteLeitura = false;
};
// The columns the screen edits, in screen order. Only these are ever written.
const std::vector<CampoTerminal>& camposTerminal();

// The card-payment managers offered on the "TEF / POS" page, by TEF_GERENCIADOR: the name shown and whether
// this build reaches it.
struct GerenciadorTEF {
    int codigo;
    QString nome;
    bool disponivel;
};
const std::vector<GerenciadorTEF>& gerenciadoresTef();

// The receipt printer models offered, and the code pages.
const QStringList& modelosImpressora();
const QStringList& paginasCodigo();

// One terminal's row as the screen edits it: column -> text ("" for null).
struct Terminal {
    QString nome;
    bool novo = false; // appended on the screen, not yet in the table
    std::map<QString, QString> campos;
    QString operator[](const char* coluna) const;
    QString& operator[](const char* coluna) { return campos[QLatin1String(coluna)]; }
};

// A model was chosen: "TEXTO" clears speed and code page; any other sets 115200 baud and the model's page.
void aplicarModeloImpressora(Terminal& t, const QString& modelo);

// Ports offered for the receipt, kitchen and bar printers: the serial ports present (COM1..COM64), "RAW:" and
// each printer queue, then the fixed device names.
QStringList portasImpressora(const std::function<bool(const QString&)>& existe = {},
                             const std::function<QStringList()>& filas = {});

// What the screen shows for the company's document kind ("N" NFC-e, "S" SAT, "M" MF-e).
struct PaginasTerminal {
    bool sat = false;
    QString legendaSat = QStringLiteral("SAT");
    bool nfce = false;
};
PaginasTerminal paginasTerminal(const QString& tipoAplicativo);

// The device library chosen for "M" must be named exactly "mfe.dll".
bool bibliotecaMfeValida(const QString& caminho);

// Result of the save checks: nothing (save) or the message that stops it, with the column to focus.
struct VerificacaoTerminal {
    enum class Nivel { Gravar, Informacao, Atencao } nivel = Nivel::Gravar;
    QString mensagem;
    QString foco;
    bool ok() const { return nivel == Nivel::Gravar; }
};

// The terminals' rows (VENDAS_TERMINAIS) and the company's document kind. Owns its SQL.
class Terminais {
public:
    Terminais(Conexao& conexao, int empresa);

    QString tipoAplicativo();
    QString ufConfiguracao();
    QStringList nomes();
    // The row of that name; std::nullopt when there is none.
    std::optional<Terminal> ler(const QString& nome);
    // Another cashier terminal of the working company with the same NFC-e series, if any.
    std::optional<QString> serieEmUso(const Terminal& t);
    // The save checks in order; a terminal without PDV, delivery and tables gets PDV "S".
    VerificacaoTerminal verificar(Terminal& t, const QString& tipoAplicativo);
    // A terminal appended on the screen for a computer that has not run the program yet: the name checked
    // (not blank, not taken), the printer kind "1". Throws ortaga::Erro with the reason.
    Terminal novo(const QString& nome);
    // Writes the edited columns of the row in one statement (values bound); a new row is inserted first, in
    // the same transaction. Throws ortaga::Erro.
    void gravar(const Terminal& t);
    // The device columns the status query fills (kind, library, layout version, serial number), written on
    // their own so that the query never saves the other edits unchecked (a new row is inserted bare first).
    void gravarEquipamento(const Terminal& t);
    void excluir(const QString& nome);

private:
    Conexao& m_conexao;
    int m_empresa;
};

// What a SAT/MF-e device answered to the status query.
struct StatusSat {
    int codigoRetorno = 0;
    QString mensagem;
    int codigoErro = 0;
    QString mensagemErro;
    QString resposta; // the whole answer as it came
    QString versaoLayout;
    QString numeroSerie;
    QString statusLan;
    QString estadoOperacao;
};

// The device behind the "Consultar" button: configured from the terminal row and initialised, then asked
// for its operational status. Both raise ortaga::Erro on failure.
class DispositivoSat {
public:
    virtual ~DispositivoSat() = default;
    virtual void configurarEInicializar(const Terminal& terminal) = 0;
    virtual bool inicializado() const = 0;
    virtual StatusSat consultarStatus() = 0;
    virtual void desinicializar() = 0;
};

// One message of the status query, in the order shown.
struct AvisoSat {
    enum class Nivel { Informacao, Atencao, Erro } nivel;
    QString texto;
};
struct ResultadoConsultaSat {
    std::vector<AvisoSat> avisos;
    bool alterado = false; // CFE_VERSAO or NUMERO_SERIE_SAT changed on the row
};
// The "Consultar" flow: sets TIPO_SAT_DLL from the kind, checks the library, queries the device and stores
// its layout version and serial number on `t`. `dispositivo` may be null (no device layer on this computer).
ResultadoConsultaSat consultarSat(Terminal& t, const QString& tipoAplicativo, DispositivoSat* dispositivo);

// The SAT component as that device: the driver and library from the terminal row, the company's stored
// activation code; the library is loaded only from a folder the policy allows.
std::shared_ptr<DispositivoSat> dispositivoSatComponente(Conexao& conexao, int empresa,
                                                         fiscal::sat::TPoliticaBibliotecaSAT politica);
// The same under the policy of the sale: the [SAT] settings of the program folder's Configuracoes.ini,
// read again at every query.
std::shared_ptr<DispositivoSat> dispositivoSatComponente(Conexao& conexao, int empresa,
                                                         const QString& pastaPrograma);

} // namespace ortaga::admin

#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Sessao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace ortaga::fiscal {
class TOrtaMail;
}
namespace ortaga::fiscal::cte {
class TCTe;
}

// A road CT-e of CTE_MASTER with everything its document is made of (carried documents, insurance, the
// issuing company, sender, recipient, vehicles, driver), and the filling of the CT-e model from it.
namespace ortaga::cte_docs {

// The message of a CT-e (road or OS) asked for while the settings have no CT-e series: it names the window
// where the series is set.
QString textoSemSerieCTe();

struct ParteCTe {
    QString cnpj, ie, nome, endereco, numero, bairro, cidade, uf, cep;
    int idCidade = 0;
    bool contribuinte = false; // senders only
};

struct VeiculoCTe {
    QString placa, uf, renavam, rntc;
    Currency tara, peso;
    std::optional<int> tipo, carroceria;
};

struct DocumentoCTe {
    qint64 numero = 0;
    QString descricao, chave;
    Currency total;
};

// What a document row holds besides: quantity and price (1 and the total when not given), the unit of an
// imported NF-e's main item and its recipient.
struct DetalheDocumentoCTe {
    Currency qtd = Currency::fromInt(1);
    std::optional<Currency> preco;
    QString unidade;
    int destinatario = 0;
};

struct SeguroCTe {
    QString responsavel, nome, apolice, averbacao;
    Currency valor;
};

struct EmitenteCTe {
    QString cnpj, ie, razao, fantasia, endereco, numero, complemento, bairro, cidade, uf, cep, fone;
    int idCidade = 0;
    int idUf = 0;
    int crt = 0; // EMPRESA.CRT: 1 simples, 2 simples over the limit, 3 normal, 4 MEI
};

struct RespTecCTe {
    QString cnpj, contato, email, fone;
};

struct CTeRodoviario {
    int codigo = 0;
    int numero = 0;
    int serie = 0;
    int cfop = 0;
    QString natOp; // description of the CFOP
    int finalidade = 0;
    QString documento; // "S": other documents typed free; otherwise NF-e keys
    QDate dataEntrega;
    QString tomador; // "0" sender, "1" recipient
    QString metragem;
    QString obsFisco, obsContribuinte, chaveReferenciada;
    int codMunIni = 0, codMunFim = 0;
    QString munIni, munFim, ufIni, ufFim;
    Currency qtd, valorServico, valorCarga, aliquotaIcms, baseIcms, valorIcms, outrosTributos;
    std::optional<Currency> recebido;
    QString cst;
    std::optional<ParteCTe> remetente, destinatario;
    std::optional<VeiculoCTe> cavalo;
    QList<VeiculoCTe> reboques;
    std::optional<std::pair<QString, QString>> motorista; // name, CPF
    QList<DocumentoCTe> documentos;
    QList<SeguroCTe> seguros;

    EmitenteCTe emitente;
    int ambiente = 0;
    std::optional<int> tipoContribuinte;
    Currency pis, cofins; // percent of the service value
    std::optional<RespTecCTe> respTec;
};

// Reads the CT-e `codigo` of company `empresa` with its rows and registers. Throws Erro "CT-e não
// encontrado!" when there is none.
CTeRodoviario lerCTeRodoviario(Conexao& conexao, const Sessao& sessao, int codigo);

// The unit code ("0" m³ ... "4" litres) of a cargo unit as stored: the codes themselves, or a unit's name
// or abbreviation ("M3", "KG", "TON", "UN", "LT" ...); nullopt for a unit the layout does not have.
std::optional<int> unidadeCarga(const QString& metragem);

// Fills the model of a road CT-e. `agora` is the issue moment, `codigoNumerico` the 8-digit random code.
// Throws Erro (nothing filled is to be sent) when a vehicle is named and the tractor has no RNTRC, and when
// the cargo unit is not one of the layout's.
void preencherCTeRodoviario(fiscal::cte::TCTe& cte, const CTeRodoviario& d, const QDateTime& agora,
                            int codigoNumerico);

class TdmCTe;

// The road CT-e rows of the session's company: numbering of a new one, its carried documents, and its
// transmission through the CT-e data module.
class CTesRodoviarios {
public:
    CTesRodoviarios(Conexao& conexao, const Sessao& sessao);

    // The next number of the company's CT-e series (road and CT-e OS rows count alike): the greatest plus
    // one, or the first number of the settings (1 when it has none). Reserved, so that two terminals never
    // take the same one.
    int proximoNumero();
    // The CT-e series of the company's settings, as typed; empty when none is set.
    QString serie();
    // A new open row ("A") with the next number; returns its CODIGO. A number another terminal stored
    // meanwhile is skipped.
    int novo();

    // Adds a carried document; refuses (Erro) a NF-e key this CT-e already carries and a CT-e that is not
    // open. Returns the row's CODIGO.
    int adicionarDocumento(int codigo, const DocumentoCTe& documento,
                           const DetalheDocumentoCTe& detalhe = {});

    struct Transmissao {
        enum class Resultado { Autorizado, Duplicidade, NaoEnviado };
        Resultado resultado = Resultado::NaoEnviado;
        QString mensagem;
        QString chave;
    };
    // Checks, signs, validates and sends the open CT-e `codigo`. A stored key the authority already
    // authorised marks the row "D" and sends nothing. The key and the signed XML are stored before the
    // request; the protocol, the processed XML, the issue date and "T" after the authorisation; then the
    // XML file and the DACTE PDF are written. Schema, signing and service errors raise with the row open.
    Transmissao transmitir(TdmCTe& dm, int codigo);

    // One row of the road CT-e list.
    struct Linha {
        int codigo = 0;
        int numero = 0;
        QDate data;
        QString chave, protocolo, situacao;
        Currency total;
    };
    // The list's filter: the status tab ("T", "A", "C", "D", "I"), the period, the search text on the
    // chosen column (0 number, 1 date, 2 key, 3 protocol, 4 total) and the order on it. Only road rows
    // (letter statuses) of the session's company; every typed value is bound.
    struct Filtro {
        QString situacao = QStringLiteral("T");
        QDate de, ate;
        int coluna = 0;
        QString texto;
        bool decrescente = true;
    };
    QList<Linha> listar(const Filtro& filtro);

    // Cancels an authorised CT-e by its cancellation event. Throws Erro "A Justificativa deve ter no minímo
    // 15 caracteres!" for a shorter justification and for a row that is not "T"; the authority's refusal
    // raises. On acceptance "C" is committed and the processed event (kept in the event folder) returned.
    QString cancelar(TdmCTe& dm, int codigo, const QString& justificativa);

    // Voids the numbers `inicial` to `final` of the company's series `serie` (model 57) at the authority,
    // then marks each number's road row "I", or makes an "I" row for a number no row holds. Rows of other
    // series, models and companies are left alone.
    void inutilizar(TdmCTe& dm, int ano, int serie, int inicial, int final, const QString& justificativa);

    // Brings a row up to date: a duplicate without key goes back to "A"; otherwise the stored CT-e is
    // asked for and, when the authority answers 100, its key, protocol, processed XML, date and "T" are
    // stored. Returns the new status.
    QString recuperar(TdmCTe& dm, int codigo);

    // One corrected field of a correction letter.
    struct Correcao {
        QString grupo, campo, valor;
        int item = 1; // the item of a repeating group (1 otherwise)
    };
    // The kind of CT-e of a row: each marks an authorised row with its own status ("T" road, "2" CT-e OS).
    enum class Tipo { Rodoviario, OutrosServicos };
    // Sends a correction letter of an authorised CT-e of kind `tipo`: the event's sequence is the letter's
    // (1 for the first, at most 20), its corrections the lines given. Once the authority registered it, the
    // lines are stored under that sequence and the event's PDF written; returns the sequence. Throws Erro for
    // a row that is not authorised, a letter without lines or a 21st letter; the authority's refusal raises.
    int enviarCartaCorrecao(TdmCTe& dm, int codigo, const QList<Correcao>& correcoes,
                            Tipo tipo = Tipo::Rodoviario);
    // The corrections of the letters sent, the latest letter first.
    struct LinhaCarta {
        int sequencia = 0;
        QString grupo, campo, valor;
    };
    QList<LinhaCarta> correcoes(int codigo);

    // Writes the DACTE PDF of the stored XML of an authorised or cancelled CT-e; returns the file.
    QString pdfDACTE(TdmCTe& dm, int codigo);
    // Prints the DACTE of an authorised CT-e, writes its PDF into the settings' PDF folder and saves its XML
    // file. Throws Erro for any other status.
    void imprimir(TdmCTe& dm, int codigo);
    // The XML file and the DACTE PDF of an authorised CT-e, written for mailing.
    QStringList arquivosEmail(TdmCTe& dm, int codigo);

    // Queues the DACTE of an authorised CT-e for WhatsApp to a mobile number of 11 digits (punctuation
    // aside); Erro "Numero de Celular Inválido!" for any other.
    void enfileirarWhatsApp(TdmCTe& dm, int codigo, const QString& celular);

    // Mails the XML and the DACTE PDF of an authorised CT-e to `para` through the program's mail component,
    // subject "CTE nº" and the number. The mail's failure raises.
    void enviarEmail(TdmCTe& dm, int codigo, fiscal::TOrtaMail& correio, const QString& para);

private:
    QString situacao(int codigo);
    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes
};

} // namespace ortaga::cte_docs

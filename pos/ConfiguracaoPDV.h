#pragma once

#include "BalancaPDV.h"
#include "Conexao.h"
#include "Currency.h"
#include "TerminalTEF.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// What the sale screen reads of the settings when it is shown: the company row, its fiscal settings and this
// computer's terminal row, the counter of the last fiscal receipt, and the warnings the cashier gets about
// them. No widgets: the screen shows what these return.
namespace ortaga::pos {

// This computer's row of VENDAS_TERMINAIS as the sale screens use it (texts trimmed; "S" flags as booleans).
struct TerminalPDV {
    bool cadastrado = false; // the computer has a row
    QString nome;
    QString serie;               // SERIE: the NFC-e series
    qint64 numeracaoInicial = 0; // NUMERACAO_INICIAL: the first NFC-e number (0 when unset)
    bool caixa = false;          // EH_CAIXA: a cash register (otherwise pre-sale orders)
    bool pdv = false;            // the counter, restaurant and delivery tabs offered
    bool restaurante = false;
    bool delivery = false;
    bool imprime = false;   // IMPRIME: the closing prints without asking
    bool usaGaveta = false; // USAGAVETA: a cash drawer on the receipt printer
    bool usaTef = false;
    bool usaPos = false;
    bool exibeF3 = false; // EXIBE_F3 and EXIBE_F4: the closing's contingency and transmission keys
    bool exibeF4 = false;
    QString flag;           // FLAG: the card-brand setting of the closing
    QString tipoImpressora; // the receipt printer: kind, model and port
    QString modelo;
    QString porta;
    int colunas = 0;           // COLUNAS of the receipt roll (0 when unset)
    int vias = 0;              // NVIAS: copies of the receipt (0 when unset)
    QString caminhoBar;        // CAMINHO_BAR: where the bar's tickets go
    ParametrosBalanca balanca; // the BALANCA_* columns
    TerminalTEF tef;           // USA_TEF and the TEF_* columns

    static TerminalPDV daLinha(const QVariantMap& linha);
    // Sale mode of the terminal: "DELIVERY", else "RESTAURANTE", else "PDV".
    QString tipoPDV() const;
    bool impressoraConfigurada() const {
        return !tipoImpressora.isEmpty() && !modelo.isEmpty() && !porta.isEmpty();
    }
};

// The columns of the company's EMPRESA row the sale screens read (texts trimmed; "S" flags as booleans).
struct EmpresaPDV {
    QString uf;
    QString cnpj;
    QString ie;
    QString fantasia;
    QString email;
    std::optional<int> crt; // the tax regime; none when unset
    int idCidade = 0;       // ID_CIDADE, the IBGE code (0 when unset)
    bool excluiPdv = false; // EXCLUI_PDV: removing and cancelling ask a supervisor
    bool bloquearPreco = false;
    bool lerPeso = false;
    bool tabelaPreco = false;
    std::optional<bool> caixaRapido; // CAIXA_RAPIDO "S" on, "N" off, anything else unset
    bool checaEstoqueFiscal = true;  // CHECA_ESTOQUE_FISCAL: on unless "N"
    bool pesquisaPorParte = false;
    bool bloquearEstoqueNegativo = false;
    bool descontoProdutoPromo = false;
    Currency taxaEntrega; // TAXA_ENTREGA of delivery orders

    static EmpresaPDV daLinha(const QVariantMap& linha);
};

// The columns of the company's VENDAS_PARAMETROS row the sale screens read (texts trimmed unless said).
struct ParametrosPDV {
    QString tipoAplicativo; // NFC-e, SAT or MF-e installation ("N", "S", "M")
    QString uf;
    std::optional<int> ambiente; // 1 homologation; none when unset
    std::optional<int> clientePadrao;
    QString prefixoBalanca;
    int modeloBalanca = 0;
    QString caminhoCertificado;
    QString numeroSerieCertificado; // NUMEROSERIECERTFICADO
    std::optional<QString> idToken; // IDTOKEN and TOKEN as stored (none when null)
    std::optional<QString> token;
    QString pathNFe, pathCancelamento, pathEvento, pathPdf; // PATHNFE, PATHCAN, PATHEVENTO, PATHPDF
    QString codigoAtivacao, codigoVinculacao;               // the SAT's
    // The CF-e folders, as stored.
    QString pastaCfeSchema, pastaCfeVenda, pastaCfeCancelamento, pastaCfePdf;

    static ParametrosPDV daLinha(const QVariantMap& linha);
};

struct ConfiguracaoPDV {
    EmpresaPDV empresa;       // EMPRESA of the company
    ParametrosPDV parametros; // VENDAS_PARAMETROS of the company
    TerminalPDV terminal;     // this computer's row; not `cadastrado` when it has none

    bool terminalCadastrado() const { return terminal.cadastrado; }
    bool terminalCaixa() const { return terminal.caixa; }
    // NFC-e, SAT or MF-e installation ("N", "S", "M").
    QString tipoAplicativo() const { return parametros.tipoAplicativo; }
    bool homologacao() const;
};

// This computer's terminal row (not `cadastrado` when there is none).
TerminalPDV carregarTerminal(Conexao& conexao, const QString& terminal);
ConfiguracaoPDV carregarConfiguracao(Conexao& conexao, int empresa, const QString& terminal);

// At least one seller is registered (the sale screen needs one).
bool existeVendedor(Conexao& conexao);

// The status-bar text of the fiscal counter on an NFC-e installation ("" on the others).
QString painelFiscal(const ConfiguracaoPDV& c, int ultimaNFCe);
// Banner and warning of a terminal in homologation.
QString faixaHomologacao();
QString avisoHomologacao();
// Banner about off-line NFC-e older than three days; empty while the oldest is within them.
QString avisoContingencia(bool homologacao, const QDate& emissao, const QDate& hoje);
// Warnings about the company's fiscal settings, in the order they are shown.
QStringList avisosEmpresa(const ConfiguracaoPDV& c);

} // namespace ortaga::pos

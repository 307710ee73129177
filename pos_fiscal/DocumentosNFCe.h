#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "EstadosVenda.h"
#include "NFCeRecibo.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The back office's NFC-e documents: the list of the company's stored NFC-e by status, period, environment
// and a search on one column, the items of one, the period's receipts whose total disagrees with their
// items, and a stored receipt filled again as an NFC-e. The document screen calls it; it owns the SQL.
namespace ortaga::pos_fiscal {

using pos::EstadoNFCe;

// Moves receipt `codigo` (NFCE_MASTER) from `atual`, the state it was read in, to `novo`, with the other
// columns of `mudanca` in the same statement, in the caller's transaction. Raises TransicaoRecusada: "A NFC-e
// %1 não pode passar de %2 para %3." when the type refuses the move, "A NFC-e %1 não está mais na situação
// %2: outro terminal a alterou." when the row was no longer in `atual`.
void mudarEstadoNFCe(Conexao& conexao, int codigo, EstadoNFCe atual, EstadoNFCe novo,
                     const MudancaSituacao& mudanca = {});
// As above, from the state stored now (read in the caller's transaction); a receipt already in `novo` (issued
// again off-line, a repeated answer) gets the other columns only, still guarded by its state. A row that is
// gone or holds no known letter is refused as changed by another terminal.
void mudarEstadoNFCe(Conexao& conexao, int codigo, EstadoNFCe novo, const MudancaSituacao& mudanca = {});
// The stored state of receipt `codigo`; nullopt when the row is missing or holds no known letter.
std::optional<EstadoNFCe> estadoNFCe(Conexao& conexao, int codigo);

// The status tabs, in order: caption, NFCE_MASTER.SITUACAO and the text the list shows for it.
struct AbaNFCe {
    QString titulo, situacao, texto;
};
const QList<AbaNFCe>& abasNFCe();
// "TRANSMITIDO", "OFF Line" ... for a status letter; empty for an unknown one.
QString textoSituacaoNFCe(const QString& situacao);

// The list's columns: at once the search field and the sort key (the index of the screen's grid).
enum class ColunaNFCe {
    Serie,
    Numero,
    DataEmissao,
    Chave,
    Protocolo,
    Cpf,
    Caixa,
    Usuario,
    Vendedor,
    Total,
    Pedido,
    Contingencia,
    CodErro,
    Erro,
    Arquivo
};
// The column titles ("Série", "Número" ...).
QString tituloColunaNFCe(ColunaNFCe coluna);

struct FiltroNFCe {
    int empresa = 0;
    int ambiente = 0; // 0 production, 1 homologation
    QDate inicio, fim;
    ColunaNFCe coluna = ColunaNFCe::Numero;
    QString texto;            // the search box; blank: no condition
    bool porParte = false;    // EMPRESA.PESQUISA_POR_PARTE "S": text columns match anywhere
    QString situacao = "T";   // the tab's letter
    bool descendente = false; // the direction of the sort, on its last key
};

// The list's statement and its bound values (the search text never enters the SQL text).
struct ConsultaNFCe {
    QString sql;
    Parametros parametros;
};
// Raises ortaga::Erro "Intervalo de datas inválido!" for an unreadable date.
// The list shows a receipt with an access key; an off-line one ("O") also without it, since an issuing
// failure can leave it keyless and the cashier must still re-send or void it from that tab.
ConsultaNFCe montarConsultaNFCe(const FiltroNFCe& filtro);

struct LinhaNFCe {
    int codigo = 0, numero = 0, fkVenda = 0, cstat = 0;
    QString serie, chave, protocolo, cpfNota, caixa, login, vendedor, xmotivo, arquivo, situacao;
    QString cliente, email, whatsapp, encomenda, errovalidacao;
    QDateTime emissao, contingencia;
    Currency total;
};

struct ItemNFCeLista {
    int item = 0, produto = 0;
    QString codBarra, descricao, unidade, ncm, cest, cfop, st, cst, csosn;
    Currency qtd, preco, valorItem, desconto, outros, total, baseIcms, aliqIcms, valorIcms;
};

// A correction text of an NFC-e (NFCE_CARTA), as the document screen lists them.
struct CartaNFCe {
    int sequencia = 0;
    QDate data;
    QString correcao;
};

// What the DANFE commands of the list (view, print, mail to the customer) need of one receipt.
struct DanfeNFCe {
    bool encontrado = false;
    int numero = 0;
    QString situacao, chave, xml, xmlCancelamento, emailCliente;
    Currency tribFed, tribImp, tribEst, tribMun;
};

// A receipt of the period whose header total disagrees with the sum of its items.
struct DivergenciaNFCe {
    int codigo = 0, numero = 0;
    QString xml;
};

// Checks a period typed in the filter (dd/mm/yyyy): what the screen must do before listing.
struct ChecagemPeriodo {
    bool pedeSupervisor = false; // the start lies more than 31 days back (or cannot be read)
    QString mensagem;            // refused: the message; empty when the period can be listed
    bool erro = false;           // the message is an error (else information)
    bool focoFim = false;        // focus the end date (else the start date)
};
ChecagemPeriodo checarPeriodo(const QString& inicio, const QString& fim, const QDate& hoje);
// The Total search typed as Brazilians write money ("1.234,50", "1234,5") or with a decimal point
// ("10.5"); nullopt for anything else ("1e3", "1,2,3", "abc") and for values out of range.
std::optional<Currency> lerTotalBusca(const QString& texto);
// A date typed as dd/mm/yyyy; invalid when it cannot be read.
QDate lerDataDigitada(const QString& texto);

// The CPF or CNPJ as the list shows it (masked by its length; other texts unchanged).
QString formatarCpfNota(const QString& cpf);

class DocumentosNFCe {
public:
    explicit DocumentosNFCe(Conexao& conexao) : m_conexao(conexao) {}

    QList<LinhaNFCe> listar(const FiltroNFCe& filtro);
    // The items of receipt `codigo` of `empresa`, by ITEM.
    QList<ItemNFCeLista> itens(int codigo, int empresa);
    // EMPRESA.PESQUISA_POR_PARTE "S".
    bool pesquisaPorParte(int empresa);
    // Whether this computer's terminal row exists (VENDAS_TERMINAIS.NOME, bound).
    bool terminalCadastrado(const QString& nome);
    // False when the company issues NFC-e (TIPO_APLICATIVO "N") without a folder for voiding files.
    bool pastaInutilizacaoConfigurada(int empresa);
    // VENDAS_PARAMETROS.AMBIENTE of the company (0 when none).
    int ambiente(int empresa);

    // The numbers of the company's transmitted NFC-e of the period whose total differs from the sum of
    // their items, each after "\r\n"; empty when none. Only the given company: another company's month is
    // not its business.
    QString ChacaTotais(int empresa, const QDate& inicio, const QDate& fim);

    // The stored XML of receipt `codigo` of `empresa` (empty when none).
    QString xmlDe(int codigo, int empresa);
    // Receipt `codigo` of `empresa` with its XML, tax totals and its customer's first e-mail address.
    DanfeNFCe danfe(int codigo, int empresa);
    // True when the company's SMTP host, port, user and password are all filled in.
    bool contaEmailCompleta(int empresa);
    // The correction texts of receipt `codigo` of `empresa`, the latest sequence first.
    QList<CartaNFCe> cartas(int codigo, int empresa);

    // Receipt `codigo`'s header values and items rebuilt from its XML (`xml`, normally its own stored
    // XML): emission date and time, series, totals, and one item per item of the document. Everything is
    // read and converted before anything is written; the header and its items change in one transaction,
    // so a document that cannot be read leaves the receipt as it was. Raises "Erro XML não encontrado" +
    // the support line for a blank XML (logged "Erro -295: "), and "Erro: " + the cause + the support line
    // for any other failure (logged "Erro -198: ").
    void AtualizaNFCe(int codigo, int empresa, const QString& xml);

    // The company's receipts of the period, voided ones ("I") apart, whose TOTAL differs from the sum of
    // their items' TOTAL (a receipt without items is left alone), with their XML, by number.
    QList<DivergenciaNFCe> divergentes(int empresa, const QDate& inicio, const QDate& fim);

    // The NFC-e of stored receipt `codigo` (of `empresa`) filled again from its own rows, for sending from
    // the back office: the receipt's own series, its issue moment (an off-line one keeps it as contingency
    // moment), its change; a receipt with fewer item rows than its sale has lines gets its items built
    // again from the sale first (kits expanded, the number, series and code kept). Returns the document
    // (item 0 of the component's cleared collection). Raises as GerarNFCe ("Erro -40: " in the log).
    fiscal::nfe::NotaFiscal& GerarNFCe(fiscal::nfe::TOrtaNFe& componente, int codigo, int empresa,
                                       const QString& terminal, const QString& usuario,
                                       const InstalacaoNFCe& instalacao);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos_fiscal

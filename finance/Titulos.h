#pragma once

#include "CodigosFinanceiros.h"
#include "Conexao.h"
#include "Currency.h"
#include "FiltroSql.h"
#include "Lista.h"
#include "TransicaoSituacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// Receivable (CRECEBER) and payable (CPAGAR) titles: the lists with their search, sort, tabs and totals, the
// register with its monthly instalments, the batch marks, and the settlements with their cash-book rows. Both
// sides share one service; `Lado` picks the tables and the rules that differ. Every settlement, batch and
// reversal is one transaction together with its cash-book rows.
namespace ortaga::financeiro {

enum class Lado { Receber, Pagar };

// The moves of a title's state: a settlement takes it to partly or fully settled, a reversal or a recompute
// back to open or partly settled; a title never moves to the state it is in.
bool podeIrPara(SituacaoTitulo de, SituacaoTitulo para);
// The stored state of title `titulo` of `lado`: nullopt when the row is gone, an empty optional inside when
// it has no state (NULL, counted as open by the lists), else its state.
std::optional<std::optional<SituacaoTitulo>> situacaoTitulo(Conexao& conexao, Lado lado, int titulo);
// Writes title `titulo` of `lado` to `nova` with the other columns of `mudanca`, from the state stored now
// (read in the caller's transaction) by its guarded UPDATE: a move podeIrPara allows, or, when it is in
// `nova` already, the other columns only. Raises TransicaoRecusada: "O título %1 não existe mais." for a row
// that is gone or holds another letter, "O título %1 foi alterado por outro terminal." when the row was no
// longer in the state read.
void gravarSituacaoTitulo(Conexao& conexao, Lado lado, int titulo, SituacaoTitulo nova,
                          const MudancaSituacao& mudanca = {});

// Grid columns of both lists, in order (0 is the mark box).
enum class ColunaTitulo {
    Marca,
    Numero,
    Emissao,
    Historico,
    Doc,
    Pessoa,
    Vencimento,
    Valor,
    Desconto,
    Juros,
    Pago,
    DataBaixa,
    Saldo
};
inline constexpr int QuantidadeColunasTitulo = 13;
QString tituloColuna(Lado lado, ColunaTitulo coluna); // "Número", "Emissão" ... ("Produto" for payables)
bool colunaData(ColunaTitulo coluna);

// Status tabs: "Todos", "À Receber"/"À Pagar", "Atrasadas", "Recebidas"/"Pagas".
enum class AbaSituacao { Todos, Abertas, Atrasadas, Quitadas };
// Type tabs of the receivables: "Todos", "Carteira", "Cheques", "Cartão", "Boleto".
enum class AbaTipo { Todos, Carteira, Cheques, Cartao, Boleto };
QString tituloAba(Lado lado, AbaSituacao aba);

struct FiltroTitulos {
    int empresa = 0;
    int pessoa = 0; // 0: every customer or supplier
    ColunaTitulo coluna = ColunaTitulo::Numero;
    bool decrescente = false;
    QString busca;
    bool informarPeriodo = true; // the period applies to the date columns
    QDate inicio;
    QDate fim;
    AbaSituacao situacao = AbaSituacao::Todos;
    AbaTipo tipo = AbaTipo::Todos; // receivables only
    bool pesquisaPorParte = false;
    QDate hoje; // "Atrasadas": due before this day
};

// One title as the lists and the register show it. `pago` is VRECEBIDO or VLPAGO, `dataBaixa`
// DATA_RECEBIMENTO or DATA_PAGAMENTO, `pessoa` FKCLIENTE or FKFORNECE.
struct Titulo {
    int codigo = 0;
    int empresa = 0;
    int pessoa = 0;
    QString razao;
    QString vendedor;
    QDate data;
    QString doc;
    QString historico;
    QDate vencimento;
    Currency valor, desconto, juros, pago, restante;
    QDate dataBaixa;
    QString situacao = QStringLiteral("A");
    QString tipo = QStringLiteral("T"); // receivables: "T" carteira, "C" cheque, "R" cartão, "B" boleto
    bool marcado = false;
    int origemVenda = 0;  // FK_VENDA
    int origemNfe = 0;    // FK_NFE
    int origemCompra = 0; // FK_COMPRA
    QVariant boleto;      // NBOLETO
    bool quitado() const { return situacaoPorCodigo(situacao) == SituacaoTitulo::Quitado; }
};

struct TotaisTitulos {
    Currency total, juros, desconto, pago, saldo;
};

// Count and totals of every row a filter takes.
struct ResumoTitulos {
    int quantidade = 0;
    TotaisTitulos totais;
};

// The rows read and, once known, the count and totals of every row the filter takes (-1 while the rows read
// are only the first ones: `Titulos::resumo` gives them).
struct ListaTitulos {
    QList<Titulo> titulos;
    TotaisTitulos totais;
    int quantidade = -1;
    bool resumoConhecido() const { return quantidade >= 0; }
    bool completa() const { return resumoConhecido() && titulos.size() >= quantidade; }
};

// One settlement (CRRECEBIMENTO) or payment (CPPAGAMENTO) row.
struct Baixa {
    int codigo = 0;
    int titulo = 0;
    QDate data;
    int plano = 0;
    int conta = 0;
    int forma = 1;
    QVariant cheque;
    Currency valorParcela, percJuros, juros, percDesconto, desconto, valorRecebido;
    int lote = 0;
    QVariant subcaixa;
};

// Figures of the single settlement screen.
struct FigurasBaixa {
    Currency restante; // the title's VL_RESTANTE
    Currency saldoComJuros(const Baixa& b) const { return (restante + b.juros).rounded(2); }
    Currency saldo(const Baixa& b) const { return (saldoComJuros(b) - b.desconto).rounded(2); }
};
// On leaving each edit of the single screen.
void jurosPorPercentual(Baixa& b);
void jurosPorValor(Baixa& b);
void descontoPorPercentual(Baixa& b);
// Receivables take the percent of the balance with interest, payables of the principal.
void descontoPorValor(Lado lado, Baixa& b, Currency restante);

// A refused save: the message and the field that takes the focus.
struct RecusaTitulo {
    QString mensagem;
    QString campo;
    bool erro = false; // shown as an error box
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

// Due date of the instalment in the month of `mes` for a title due on day `dia`: that day, or the month's
// last day when the month is shorter (29 February in a leap year).
QDate vencimentoNoMes(int dia, const QDate& mes);
// Due dates of `parcelas` instalments (the first is `vencimento` itself), one a month.
QList<QDate> vencimentosParcelas(const QDate& vencimento, int parcelas);

// Batch header as the batch screen fills it.
struct Lote {
    int codigo = 0;
    int pessoa = 0;
    QDate data;
    int plano = 0;
    int conta = 0;
    int forma = 0;
    Currency saldo, jurosPerc, jurosValor, totalComJuros, descontoPerc, descontoValor, totalFinal, recebido;
    QList<Titulo> titulos;     // the marked titles
    bool jurosEditavel = true; // false when the company charges a daily rate
};
// Batch figures on leaving an edit.
void loteJurosPorPercentual(Lote& l);
void loteJurosPorValor(Lote& l);
void loteDescontoPorPercentual(Lado lado, Lote& l);
void loteDescontoPorValor(Lote& l);

// One title of a batch and the row it gets.
struct ParcelaLote {
    int titulo = 0;
    Currency saldo;
};
struct RateioLote {
    int titulo = 0;
    Currency valorParcela, juros, percJuros, desconto, percDesconto, valorRecebido;
};
// Spreads a batch amount over the titles in order: each title costs its balance less its discount; the
// titles are settled while the money lasts, the first that it does not cover takes what is left (with its
// discount in proportion), the rest get nothing. The interest goes with the money each title takes, the last
// row taking what rounding left over. The rows' VALOR_RECEBIDO always add up to `recebido`.
QList<RateioLote> ratearLote(const QList<ParcelaLote>& titulos, Currency recebido, Currency juros,
                             Currency descontoPerc);

// The settings of the company the settlements read.
struct ConfigJuros {
    int carencia = 0;
    Currency jurosDia;
    int caixaGeral = 0;
    int planoTaxaCartao = 0;
    bool pesquisaPorParte = false;
};

// Who acts: the session's user and company, and in point-of-sale mode the register session.
struct Operador {
    int usuario = 0;
    int empresa = 0;
    std::optional<int> subcaixa;
};

// A customer or supplier as a receipt prints them; `cidade` is the name of the city of `codMun`.
struct PessoaRecibo {
    int codigo = 0;
    QString razao, cnpj, endereco, numero, bairro, municipio, fone1, cep, uf;
    int codMun = 0;
    QString cidade;
};

class Titulos {
public:
    Titulos(Conexao& conexao, Lado lado);

    Lado lado() const { return m_lado; }
    ConfigJuros config(int empresa);

    // The first `limite` rows (all of them with 0); when that is every row, with their count and totals.
    // `continuar` reads the next ones as the user scrolls; `resumo` counts and sums every row of the filter.
    ListaTitulos listar(const FiltroTitulos& filtro, int limite = 0);
    ResumoTitulos resumo(const FiltroTitulos& filtro);
    QList<Titulo> continuar(const FiltroTitulos& filtro, int inicio, int limite);
    std::optional<Titulo> ler(int codigo);
    QList<Baixa> baixas(int titulo);
    // Filter choice: " <todos os clientes>" / "<todas os fornecedores>" (code 0), then the people as
    // "name | CNPJ".
    Lista pessoasFiltro();
    // Register look-up: customers or suppliers by name.
    Lista pessoas();
    // Choice lists of the settlement screens: chart entries of income ("C") or expense ("D"), accounts other
    // than registers, payment methods other than store credit and "NOTINHA"; each by name.
    Lista planos();
    // The company's trade name; the customer or supplier as a receipt shows them (none: no such person).
    QString nomeEmpresa(int empresa);
    std::optional<PessoaRecibo> pessoaRecibo(int pessoa);
    Lista contas();
    Lista formas();

    // A click on a title with a balance toggles its mark; false when nothing changed.
    bool alternarMarca(int titulo, int usuario);
    void marcarTodos(const QList<int>& titulos, bool marcar, int usuario);
    void limparMarcas(int pessoa);

    // Why the title cannot be edited or deleted here; empty when it can (the supervisor is the screen's).
    RecusaTitulo recusaAlteracao(int titulo);
    RecusaTitulo recusaExclusao(int titulo);
    void excluir(int titulo);

    // Saves a title with `parcelas` - 1 further monthly instalments of the same value, in one transaction.
    // A new title (`codigo` 0) gets its key. A title that came from a sale, an NF-e or a purchase keeps its
    // value and its customer or supplier.
    RecusaTitulo gravar(Titulo& titulo, int parcelas, const QDate& hoje, int empresa);

    // The single settlement screen's new row: the balance, the company's account and, for receivables, the
    // interest of the days since the due date (or since the last settlement, when later).
    Baixa proposta(int titulo, const QDate& hoje, int* diasAtraso = nullptr);
    RecusaTitulo recusaBaixa(const Baixa& b, Currency restante);
    // Writes the settlement, its cash-book rows and the title's new totals in one transaction; returns the
    // settlement's key.
    int baixar(Baixa& b, const Operador& operador, const QDate& hoje, const QTime& agora);

    // The batch of the marked titles of `pessoa`; nullopt with fewer than two.
    std::optional<Lote> prepararLote(int pessoa, int empresa, const QDate& hoje);
    RecusaTitulo recusaLote(const Lote& l);
    // A written batch header with the customer or supplier of its rows (for the receipt).
    std::optional<Lote> loteGravado(int codigo);
    // Writes the header, the spread rows, the titles and the cash-book rows in one transaction and clears the
    // marks; returns the header's key.
    int baixarLote(Lote& l, const Operador& operador, const QDate& hoje, const QTime& agora);

    // Reverses one settlement with its cash-book rows; receivables in point-of-sale mode only a settlement
    // of `subcaixa`.
    void estornar(int baixa, std::optional<int> subcaixa = std::nullopt);

private:
    struct Consulta_ {
        FiltroSql filtro;
        QString ordem;
    };
    Consulta_ montar(const FiltroTitulos& filtro);
    void recalcular(int titulo, const QDate& data);
    void inserirCaixa(const QVariantMap& linha);
    QString nomePessoa(int pessoa);

    Conexao& m_conexao;
    Lado m_lado;
};

// The titles of one side as a service of its own, one per context for each side.
template <Lado L> class TitulosDoLado : public Titulos {
public:
    explicit TitulosDoLado(Conexao& conexao) : Titulos(conexao, L) {}
};
using TitulosReceber = TitulosDoLado<Lado::Receber>;
using TitulosPagar = TitulosDoLado<Lado::Pagar>;

} // namespace ortaga::financeiro

#pragma once

#include "Conexao.h"
#include "ConfiguracaoPDV.h"
#include "Currency.h"
#include "Parcelas.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <optional>

// Paying an open sale: the payment lines (one per payment method offered at the point of sale), the amounts
// the cashier types on them, the change, the sale's discount, surcharge, price table, delivery fee and
// customer, and the money records the payment leaves (receivable instalments, card rows and deposits in the
// cash book, the customer's ledger, the exchange total and the change). The closing window calls these;
// every SQL statement and transaction of the closing is here.
namespace ortaga::pos {

// Company settings the closing follows (EMPRESA and the company's VENDAS_PARAMETROS).
struct ConfigFechamento {
    bool pagamentoDinheiro = false;    // PAGAMENTO_DINHEIRO "S": the cash line starts with the total
    bool lojaRoupa = false;            // LOJA_ROUPA
    bool habilitaDesconto = false;     // HABILITA_DESCONTO_PDV
    bool habilitaAcrescimo = false;    // HABILITA_ACRESCIMO
    bool mostraRateio = false;         // MOSTRA_RATEIO: the bill division panel
    bool tabelaPreco = false;          // TABELA_PRECO: closing by price table
    bool lancarCartaoCaixa = false;    // LANCAR_CARTAO_CR "S": cards of receivable methods to the cash book
    int planoVenda = 0;                // ID_PLANO_VENDA
    int planoTaxaCartao = 0;           // ID_PLANO_TAXA_CARTAO
    int caixaGeral = 0;                // ID_CAIXA_GERAL
    int clientePadrao = 0;             // VENDAS_PARAMETROS.CLIENTE_PADRAO
    QString tipoAplicativo;            // VENDAS_PARAMETROS.TIPO_APLICATIVO ("N" NFC-e)
    Currency descontoMaximo;           // DESCONTO_MAXIMO: largest discount % without a supervisor
    Currency acrescimoMaximo;          // ACRESCIMO_MAXIMO: largest surcharge % without a supervisor
    bool transmitirCartaoAuto = false; // TRANSMITIR_CARTAO_AUTO: card sales transmitted at once
    std::optional<int> prazoMaximo;    // PRAZO_MAXIMO (days of a customer-slip debt); none when not filled
    bool checaLimite = false;          // CHECA_LIMITE: the customer's credit limit is checked
    bool segundaViaNfce = false;       // SEGUNDA_VIA_NFCE: a second copy of the order receipt is offered
};

// A percentage above a company limit; a limit of 0 or less means no limit.
bool acimaDoLimite(Currency percentual, Currency maximo);

// A payment method offered at the point of sale.
struct FormaPagamentoPDV {
    int codigo = 0;
    QString descricao;
    QString tipo; // 'D' cash, 'Q' cheque, 'F' store credit, 'X' deposit, 'C' credit card, 'E' debit card ...
    QString geracr; // the movement it generates: 'X', 'R', 'C', 'T', 'D', 'N'
    int parcelas = 0;
    int intervalo = 0;
    int dias = 0;
    Currency taxa;
    int contaDestino = 0; // FKCONTADESTINO
    int pessoa = 0;       // FK_PESSOA, the card acquirer
};

// One payment line of the sale (VENDAS_FPG) with its method.
struct LinhaPagamento {
    int codigo = 0;
    int forma = 0;
    QString tipo;
    QString descricao;    // the method's description
    QString codigoFiscal; // the acquirer's code for the fiscal receipt, "" when none
    Currency valor;
    Currency troco;
    bool fezTef = false;
};

// Sums of the sale's payment lines: cash (TIPO 'D'), the others, and both.
struct SomaPagamentos {
    Currency dinheiro, outros, total;
};

// The amount still to pay, never below 0.
Currency valorRestante(Currency total, Currency pago);
// The change: only cash gives change, and only when it is at least the sum of the other lines.
Currency CalculaTroco(const SomaPagamentos& s, Currency total);
// Key letter of the n-th line (0-based): "A" to "Z", none from the 27th on.
QString teclaLinha(int indice);
// Line chosen by a key letter (either case); nullopt for other keys or beyond the lines.
std::optional<int> linhaDaTecla(QChar tecla, int quantidade);

// The amounts of the sale row that the window edits.
struct VendaFechamento {
    int codigo = 0;
    int cliente = 0;
    QString nome;
    QString cpfNota;
    int tabela = 0; // FK_TABELA
    Currency subtotal, desconto, percentual, acrescimo, percentualAcrescimo, frete, total;
    QString observacoes;
    int os = 0;        // FK_OS
    int orcamento = 0; // FKORCAMENTO
    int vendedor = 0;
    int usuario = 0;
    QString situacao;
    QString nomeCliente;  // the customer's RAZAO
    QString nomeVendedor; // the seller's NOME
    Currency dinheiro, troco;
    Currency totalTroca; // TOTAL_TROCA

    // Brought from a service order or a quote: its discount is not changed here.
    bool importada() const { return os != 0 || orcamento != 0; }
};

// The window's field rules on the sale row, each followed by the new total (SUBTOTAL - DESCONTO + ACRESCIMO +
// FRETE). Percentages and amounts are rounded to 2 decimals, halves away from zero.
void aplicarPercentualDesconto(VendaFechamento& v);
void aplicarValorDesconto(VendaFechamento& v);
void aplicarPercentualAcrescimo(VendaFechamento& v);
void aplicarValorAcrescimo(VendaFechamento& v);
void aplicarTabelaPreco(VendaFechamento& v, int tabela, Currency taxa);
void atualizarTotal(VendaFechamento& v);

struct TabelaPreco {
    int codigo = 0;
    QString descricao;
    Currency acrescimo;
};
struct ClienteLista {
    int codigo = 0;
    QString razao;
    QString cnpj;
    QString lista() const { return razao + QStringLiteral(" - ") + cnpj; } // LISTA_CLIENTE
};
// NOME from a customer list entry: up to, not including, its first "-".
QString nomeDaLista(const QString& lista);

// What a payment line posts, by its method's movement (GERACR) and its kind (TIPO).
enum class Lancamento { Nenhum, Troca, Receber, CartaoCreditoCaixa, CartaoDebitoCaixa, Deposito, Notinha };
struct Destino {
    Lancamento lancamento = Lancamento::Nenhum;
    QString opcao; // instalments: "Q", "F", "C" or "E"
};
Destino destinoLinha(const QString& geracr, const QString& tipo, bool lancarCartaoCaixa);

// Why the payments cannot close the sale (something still to pay, or more than the total on lines that
// give no change); empty when they can.
QString recusaPagamento(const SomaPagamentos& s, Currency total);

// What the cashier decides in the dialogs a payment line needs before it can be posted.
struct Pendencia {
    enum class Tipo { Parcelas, Deposito } tipo = Tipo::Parcelas;
    int linha = 0; // VENDAS_FPG.CODIGO
    int forma = 0;
    QString opcao; // payment kind of the instalments: "Q", "F", "C", "E"
    Currency valor;
    int cliente = 0; // debtor of the instalments
    int parcelas = 1;
    int intervalo = 0;
    int contaDestino = 0; // the method's destination account (proposed for a deposit)
};
struct Decisoes {
    QMap<int, QList<Parcela>> parcelas; // by payment line
    QMap<int, int> contasDeposito;      // by payment line: the destination account
};

// Called with a step's name between the steps of a closing that writes; null in the program. Tests set it to
// stop the process at a chosen point and look at what the database kept.
extern void (*pontoDeTeste)(const char* ponto);

// What the checks before posting ask of the window: `autorizar` shows a warning and then the supervisor's
// say (true lets the sale go on); `informar` shows an information box.
struct Checagem {
    std::function<bool(const QString& aviso)> autorizar;
    std::function<void(const QString& texto)> informar;
};

// The register and shift a sale is finished in (the sale screen's open register).
struct Turno {
    int caixa = 0; // CONTAS.CODIGO; 0 on a terminal without an open register
    int lote = 0;
    int usuario = 0;
};

// An amount typed on a payment line (VENDAS_FPG.CODIGO).
struct ValorLinha {
    int linha = 0;
    Currency valor;
};

// A card line still to be charged through TEF.
struct LinhaTEF {
    int codigo = 0;
    QString tipo; // "C" credit, "E" debit
    Currency valor;
};

// The payment window's working state from its opening to "Concluir": the sale as edited, the settings read
// once at the opening, the payment lines with the amounts typed so far and the methods offered. Nothing of
// it is stored while the cashier types: Concluir (or leaving the window) writes it in one transaction, so a
// crash before that loses only the typing.
struct PagamentoVenda {
    VendaFechamento venda;
    ConfigFechamento config;
    // By code. A line charged by TEF is the stored one; the others get their key at the opening and are
    // stored only when the payment is.
    QList<LinhaPagamento> linhas;
    QList<FormaPagamentoPDV> formas; // the methods of the lines

    SomaPagamentos somas() const;
    // Lines above 0 of the given kinds (TIPO letters).
    Currency soma(const QStringList& tipos) const;
    // Line `indice`'s amount; a negative amount, or another amount on a line charged by TEF, is refused
    // (ortaga::Erro) and the line keeps its amount.
    void definirValor(int indice, Currency valor);
    const FormaPagamentoPDV* forma(int codigo) const;

    // The line the cashier is on (an index into `linhas`), -1 before the first is chosen.
    int atual = -1;
    // What is still to pay, and the change (cash received above what the other kinds leave).
    Currency restante() const;
    Currency troco() const;
    // Going to line `linha` (a click, a line's letter): the line left, when it holds the whole total, goes
    // back to 0, and the line reached takes what is still to pay. Out of range does nothing.
    void escolher(int linha);
    // A line's letter (either case); false for another key or beyond the lines.
    bool escolherPorTecla(QChar tecla);
    // Up or Down: when the current line holds the whole total it moves along; otherwise only the line does.
    void seta(bool abaixo);
    // The amount typed on the current line (refused as definirValor refuses it).
    void digitar(Currency valor);
    // Why the lines as typed cannot close the sale (less than the bill, or more than it on kinds that give
    // no change); empty when the kinds typed cover it.
    QString recusa() const;
};

// The service orders a sale was brought from, kept by the service orders' side; the program hands its
// implementation to the closing. Without one no sale has a service order to read.
class OrdensServicoVenda {
public:
    virtual ~OrdensServicoVenda() = default;
    // The products total (TOTAL_PRODUTOS) of service order `os`; none when there is no such order.
    virtual std::optional<Currency> totalProdutos(int os) = 0;
};

class FechaVenda {
public:
    // `ordens`: the service orders read by the clothing store's cash prefill (none when null).
    // The session is referred to, not copied: a service kept for a context follows its login.
    FechaVenda(Conexao& conexao, const Sessao& sessao, OrdensServicoVenda* ordens = nullptr);
    // The service orders read by the clothing store's cash prefill (none when null).
    void definirOrdens(OrdensServicoVenda* ordens) { m_ordens = ordens; }

    ConfigFechamento configuracao();
    // This computer's terminal row (VENDAS_TERMINAIS.NOME `nome`).
    TerminalPDV terminal(const QString& nome);
    bool terminalCaixa(const QString& computador);
    QList<FormaPagamentoPDV> formasPDV();            // ATIVO and USAVD "S", by code
    QList<TabelaPreco> tabelas();                    // by description
    QList<ClienteLista> clientes();                  // customers and partners, not the "CCF" ones, by name
    QList<std::pair<int, QString>> contasDeposito(); // active accounts that take a deposit, by name

    std::optional<VendaFechamento> lerVenda(int venda);
    // Saves the row's edited columns; the total and, for a customer other than the default one with a
    // CNPJ/CPF, CPF_NOTA (digits only) are taken again first. With `gerar`, the lines are prefilled again
    // (Gera) in the same transaction.
    void gravarVenda(VendaFechamento& v, bool gerar = false);

    // Creates one line per method offered at the point of sale, in code order, in one transaction; the
    // cash line gets the sale's TOTAL when the company pays in cash by default. The lines of an earlier
    // opening without a card transaction are removed first.
    void CadastraFPG(int venda);
    QList<LinhaPagamento> linhas(int venda); // by code
    SomaPagamentos somas(int venda);
    // Sets one line's amount (a negative amount is refused).
    void gravarValor(int linha, Currency valor);
    // Prefill: lines without a card transaction go to 0; when the payments do not already match the total
    // and the company pays in cash by default, the "DINHEIRO" line gets the total (in a clothing store the
    // service order's products total).
    void Gera(int venda);
    // Opening the payment window: CadastraFPG and Gera in one transaction.
    void abrirPagamento(int venda);

    // The payment window's path. Opening: the sale (it must be open), the lines it would get (one per
    // method offered, after those charged by TEF, keys taken) and the prefill, with the settings given;
    // nothing is written.
    PagamentoVenda abrirPagamento(int venda, const ConfigFechamento& cfg);
    // Gera on the lines in memory (after a change of discount, surcharge, price table or delivery fee).
    void gerar(PagamentoVenda& p);
    // What saving the row takes again first (the customer's CNPJ/CPF as CPF_NOTA, the total), not written.
    void completarVenda(PagamentoVenda& p);
    // The sale row's edited columns alone, with the payment's settings (the lines stay in memory).
    void gravarVenda(PagamentoVenda& p);
    // The sale row and the lines as typed, in one transaction (a pre-sale's Concluir, leaving the window).
    void gravarPagamento(PagamentoVenda& p);
    // The checks before posting, on what was typed.
    void ValidaCPF_CNPJ(const VendaFechamento& v);
    bool ChecaFaturas(const PagamentoVenda& p, const Checagem& checagem);
    bool ChecaNotinhas(const PagamentoVenda& p, const Checagem& checagem);
    bool ChecaLimite(const PagamentoVenda& p, const Checagem& checagem);
    QList<Pendencia> pendencias(const PagamentoVenda& p);
    // Concluir on a register: the sale row, the lines as typed, the money of lancarFechamento checked as
    // ChecaLancamento checks it and, with `finalizarNoTurno`, the finishing with flag "N", all in one
    // transaction with the payment's settings. On a failure nothing of it is left but what was typed (the
    // row and the lines, stored apart) and the error is raised. Returns the sale as stored, and the
    // payment's lines become the stored ones.
    VendaFechamento concluir(PagamentoVenda& p, const Decisoes& decisoes, bool frete,
                             const std::optional<Turno>& finalizarNoTurno = {});

    // Lines that need the cashier's choice before posting (instalments, deposit account), in posting order.
    QList<Pendencia> pendencias(int venda);

    // The closing's money, in one transaction: the sale's earlier money records are reversed, the discount
    // and surcharge (and, when `frete`, the delivery fee) are apportioned over the items, every line with
    // an amount is posted as its method asks, the change goes on one cash line, and the lines become
    // finished (SITUACAO "F", TOTAL = VALOR - TROCO; unused lines without a card transaction go). Throws
    // ortaga::Erro and leaves everything as it was when anything fails or a decision is missing.
    void lancarFechamento(int venda, const Decisoes& decisoes, bool frete);
    // The money records of the lines alone (inside lancarFechamento).
    void GeraFinanceiro(int venda, const Decisoes& decisoes);
    void LancaTroco(int venda);
    // Reverses the sale's money records (leaving the window without finishing).
    void EstornaFinanceiro(int venda);

    // Checks before posting. Failures the cashier must mend are thrown as ortaga::Erro; false when a
    // warning was not authorised (or, for the customer slips, a setting is missing).
    void ValidaCPF_CNPJ(int venda);
    bool ChecaFaturas(int venda, const Checagem& checagem);
    bool ChecaNotinhas(int venda, const Checagem& checagem);
    bool ChecaLimite(int venda, const Checagem& checagem);
    // After posting: every line of a method that creates receivables or ledger rows has them; throws
    // ortaga::Erro naming the missing one.
    void ChecaLancamento(int venda);

    // Closes the sale row (SITUACAO "F", TIPO "V", FLAG_NFCE = `flag`, LOTE, NECF = `necf` or null) with
    // its shift movement and its lines counted as paid (SITUACAO "F", TOTAL = VALOR - TROCO), in one
    // transaction.
    void fecharVenda(int venda, const QString& flag, const Turno& turno, std::optional<int> necf = {});
    // The sale's row of CONTAS_MOVIMENTO, updated or inserted, when the sale is closed.
    void LancaContaMovimento(int venda, const Turno& turno);
    // The cash the sale kept (cash lines net of change) enters the company's general cash account as a
    // "DP" row of the sale, once, when it is finished at an open register: the register's closing takes the
    // shift's whole cash out of that account, so the cash book and the register summary agree.
    void LancaDinheiroCaixa(int venda, const Turno& turno);
    // Lines left at 0 and not paid by TEF go.
    void ApagaFpgZerada(int venda);
    // Finishing without a fiscal receipt, or after one: fecharVenda and ApagaFpgZerada in one transaction,
    // so a crash leaves the sale either closed with its movement or still open.
    void finalizar(int venda, const QString& flag, const Turno& turno, std::optional<int> necf = {});

    // What confirming the closing writes, in two transactions around the questions the cashier answers in
    // between (none is ever asked inside one).
    // First, before any question: the amount typed on the current line, when given, and the sale row's
    // edited columns (gravarVenda). The amount refused on its line (gravarValor's error) does not stop the
    // sale row: its message is returned, empty when it was taken.
    QString gravarConclusao(VendaFechamento& v, const std::optional<ValorLinha>& digitado);
    // Then, once every question was answered: the money of lancarFechamento, checked as ChecaLancamento
    // checks it, and, with `finalizarNoTurno` (a register that finishes without a fiscal receipt at once),
    // the finishing of finalizar with flag "N". On any failure nothing of it is left. Returns the sale as
    // stored afterwards.
    VendaFechamento concluir(int venda, const Decisoes& decisoes, bool frete,
                             const std::optional<Turno>& finalizarNoTurno = {});

    // The payment summary of the order: "|" then "description:value|" for each line above 0.
    QString Parcelas(int venda);
    // FORMA_PAGAMENTO of the sale row.
    void gravarFormaPagamento(int venda, const QString& texto);

    Currency SomaCartao(int venda);     // card lines (TIPO "C" or "E")
    Currency TotalCartaoTEF(int venda); // card lines whose method uses TEF
    Currency TotalTEF(int venda);       // lines paid by TEF
    // Card lines of TEF methods not yet paid by TEF, by code.
    QList<LinhaTEF> linhasTEF(int venda);

private:
    struct LinhaFinanceiro;
    struct Lancado;
    struct LinhaChecada;
    QList<LinhaFinanceiro> linhasFinanceiro(int venda); // lines above 0 by kind, with their methods
    QList<LinhaFinanceiro> linhasFinanceiro(int venda, const ConfigFechamento& cfg);
    QList<Pendencia> pendencias(const VendaFechamento& venda, const QList<LinhaFinanceiro>& linhas);
    void LancaTroca(int venda);
    void LancaContasReceber(const LinhaFinanceiro& l, int devedor, const VendaFechamento& v,
                            const QList<Parcela>& parcelas, const QString& opcao);
    void LancaDepositoConta(const LinhaFinanceiro& l, int venda, int conta, const ConfigFechamento& cfg);
    void LancaNotinha(const LinhaFinanceiro& l, const VendaFechamento& v);
    void LancaCartaoCaixa(const LinhaFinanceiro& l, int venda, bool credito, const ConfigFechamento& cfg);
    void finalizarLinhas(int venda);
    void juntarResumo(int limite);
    void juntarResumoAsVezes();
    Currency somaLinhas(int venda, const QString& condicao);
    Currency escalarMoeda(const QString& sql, const Parametros& parametros);
    // The settings of the closing under way (the payment's), else read now.
    ConfigFechamento configDoFechamento();
    PagamentoVenda lido(int venda); // the stored sale and lines, for the checks by sale code
    // `zeradas`: lines at 0 are stored too (the typed payment kept for the next attempt). With `fechamento`
    // (the closing's sale, read in its transaction) and no line charged by TEF left, the lines are stored
    // finished, the change on its line, and what the posting needs of them is returned; otherwise nothing.
    std::optional<Lancado> gravarLinhas(PagamentoVenda& p, bool zeradas = true,
                                        const VendaFechamento* fechamento = nullptr);
    // Returns the lines it posted.
    QList<LinhaFinanceiro> GeraFinanceiro(const VendaFechamento& v, const Decisoes& decisoes);
    void LancaTroco(int venda, Currency troco);
    // With `lancado`, what the posting wrote in this transaction stands for the rows it would read.
    void fecharVenda(int venda, const QString& flag, const Turno& turno, std::optional<int> necf,
                     bool linhasFinalizadas, const Lancado* lancado = nullptr);
    void LancaContaMovimento(int venda, const Turno& turno, const Lancado* lancado);
    void LancaDinheiroCaixa(int venda, const Turno& turno, const Lancado* lancado);
    void checarLancamento(int venda, const QList<LinhaChecada>& linhas);
    void lancarPagamento(PagamentoVenda& p, const Decisoes& decisoes, bool frete,
                         const std::optional<Turno>& finalizarNoTurno);
    // The money of a payment whose lines gravarLinhas stored finished (`lancado`), and its finishing.
    void lancarLinhasGravadas(const VendaFechamento& v, const Decisoes& decisoes, bool frete,
                              Lancado& lancado, const std::optional<Turno>& finalizarNoTurno);
    class ComConfig;
    void completarVenda(VendaFechamento& v, int clientePadrao);

    Conexao& m_conexao;
    const Sessao& m_sessao;
    OrdensServicoVenda* m_ordens = nullptr;
    const ConfigFechamento* m_cfg = nullptr;
    int m_fechamentosSemJuntar = 0;
};

} // namespace ortaga::pos

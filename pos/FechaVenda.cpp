/*
 * Closes a sale at the counter: splits its total over payment lines, posts them to receivables,
 * cash book and customer account, and marks the sale finished. One path works on stored lines:
 * abrirPagamento writes them, then concluir runs lancarFechamento, ChecaLancamento and, for a
 * given shift, fecharVenda. The other keeps the typed amounts in a PagamentoVenda and stores them
 * at its own concluir; when no line charged by TEF stays, the lines are inserted already finished
 * and a Lancado carries the known amounts down to fecharVenda. Both paths reverse earlier postings
 * before writing new ones, so a failed closing can be repeated. Settings come from
 * configDoFechamento, which prefers those of the payment being closed.
 */
#include "FechaVenda.h"

#include "AuxiliaresFinanceiros.h"
#include "Erro.h"
#include "EstadosVenda.h"
#include "Financeiro.h"
#include "FormatoNumero.h"
#include "GravaLog.h"
#include "LancarFinanceiro.h"
#include "Leitura.h"
#include "Numerador.h"
#include "OrtaValidador.h"
#include "PosInterno.h"
#include "Rateio.h"
#include "ResumoVendas.h"
#include "SessaoVenda.h"
#include "Vendas.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace ortaga::pos {

namespace {

// The 64-bit value of the column is narrowed to int, as the keys are held in int throughout these
// methods.
int inteiroDe(const Consulta& c, const char* coluna) {
    return static_cast<int>(c.inteiro(QLatin1String(coluna)));
}

// The amount travels as decimal text with four places, so no binary floating-point value stands
// between the Currency and the column.
QVariant valorSql(Currency valor) {
    return QVariant(valor.toString(4));
}

Currency moeda(const Consulta& c, const char* coluna) {
    return c.moeda(QLatin1String(coluna));
}

// A read's values by position, converted as Consulta converts them by name.
QString texto(const Leitura& l, int i) {
    return l.valor(i).toString();
}
int inteiroDe(const Leitura& l, int i) {
    return static_cast<int>(l.valor(i).toLongLong());
}
Currency moeda(const Leitura& l, int i) {
    return paraMoeda(l.valor(i));
}
// Blanks around the flag are dropped before the comparison, since a fixed-width CHAR column comes
// padded. A null reads as empty text.
bool sim(const Leitura& l, int i) {
    return texto(l, i).trimmed() == S;
}

// Inserts a row the closing writes (payment lines, register movement) under an internal key no document
// shows, taken from this connection's block of reserved keys: no reservation committed and no read of the
// table's greatest key for each row. Returns the key.
template <class Inserir> int comChaveInterna(Conexao& conexao, const QString& tabela, Inserir inserir) {
    // The callback has to insert the row under the very key it receives. That key is 64-bit in the
    // reservation and is narrowed to int for both the callback and the result.
    return static_cast<int>(inserirComChaveEmBloco(conexao, tabela, QStringLiteral("CODIGO"),
                                                   [&](qint64 c) { inserir(static_cast<int>(c)); }));
}

// Percent of `parte` in `base` and `percentual` % of `base`, at 2 decimals, halves away from zero.
Currency percentualDe(Currency parte, Currency base) {
    // A base of zero gives zero instead of a division. Otherwise the share is parte x 100 / base:
    // 1.00 in 3.00 gives 33.33.
    return base.isZero() ? Currency()
                         : quinhao(parte, Currency::fromInt(100), base, Arredondamento::MeioLongeDoZero);
}
// The same share with the roles changed: percentual x base / 100. For 2.5 % of 33.00 the exact
// 0.825 becomes 0.83, because halves go away from zero.
Currency valorDoPercentual(Currency percentual, Currency base) {
    return quinhao(percentual, base, Currency::fromInt(100), Arredondamento::MeioLongeDoZero);
}

// A finished or cancelled sale changes only through its cancel (the same check as exigirVendaNaoEncerrada,
// on the row already read in this transaction).
void exigirAberta(const VendaFechamento& v) {
    // A letter that daLetra maps to no state passes this check as open; the error is for states
    // that encerrada() reports as closed.
    const std::optional<SituacaoVenda> situacao = SituacaoVenda::daLetra(v.situacao);
    if (situacao && situacao->encerrada())
        throw Erro(VendaEncerrada);
}

// Percent and amount are two forms of one value, so they are cleared together. Leaving one behind
// would let a later recalculation bring the discount back. zerarAcrescimo does the same for the
// surcharge.
void zerarDesconto(VendaFechamento& v) {
    v.percentual = {};
    v.desconto = {};
}
void zerarAcrescimo(VendaFechamento& v) {
    v.percentualAcrescimo = {};
    v.acrescimo = {};
}

} // namespace

// A null pointer, the initial value, makes passo do nothing. The pointer is global to the process,
// so a function set here sees the steps of every FechaVenda object.
void (*pontoDeTeste)(const char* ponto) = nullptr;

namespace {
// Reports a named point between two steps of a closing. lancarFechamento and lancarLinhasGravadas
// report the same names in the same order, so an observer need not know which of the two ran.
void passo(const char* ponto) {
    if (pontoDeTeste)
        pontoDeTeste(ponto);
}
} // namespace

// A maximum of zero or below means that no limit is set. The limit itself is still allowed: with a
// maximum of 10, a percent of 10.00 passes and 10.01 is above it.
bool acimaDoLimite(Currency percentual, Currency maximo) {
    return maximo > Currency() && percentual > maximo;
}

// Floored at zero: paying 120 on a sale of 100 leaves nothing missing, not -20. The excess is the
// business of CalculaTroco.
Currency valorRestante(Currency total, Currency pago) {
    return pago < total ? total - pago : Currency();
}

// Works out the change the payment window shows; without cash there is none, whatever the other
// lines add up to.
Currency CalculaTroco(const SomaPagamentos& s, Currency total) {
    if (s.dinheiro.isZero())
        return {};
    // With cash at least as large as the other kinds together, the whole excess is change: total
    // 100, cash 80, others 50 give 130 paid and 30 back.
    if (s.total > total && s.dinheiro >= s.outros)
        return s.total - total;
    // Reached when cash is the smaller part or nothing is in excess. If the other kinds cover the
    // sale alone, no change is worked out: total 100, others 100, cash 20 give zero.
    if (s.outros >= total)
        return {};
    // What remains is cash completing a larger part paid otherwise: total 100, others 60, cash 45
    // give 5 back, and cash 40 gives none.
    return s.total > total ? s.total - total : Currency();
}

// Index 0 is A and 25 is Z. From the 27th line on there is no letter, and the empty text says so.
QString teclaLinha(int indice) {
    return indice >= 0 && indice < 26 ? QString(QChar(u'A' + indice)) : QString();
}

// The inverse of teclaLinha, accepting lower case. The letter must also belong to an existing
// line: with two lines, 'b' gives 1 and 'c' gives nothing.
std::optional<int> linhaDaTecla(QChar tecla, int quantidade) {
    const QChar t = tecla.toUpper();
    if (t < QLatin1Char('A') || t > QLatin1Char('Z'))
        return std::nullopt;
    const int indice = t.unicode() - u'A';
    return indice < quantidade ? std::optional<int>(indice) : std::nullopt;
}

// The one formula for the total, to be run after a change to any of its four terms: subtotal 100,
// discount 10, surcharge 0, freight 5 give 95. It does no rounding and sets no floor at zero.
void atualizarTotal(VendaFechamento& v) {
    v.total = v.subtotal - v.desconto + v.acrescimo + v.frete;
}

// The typed percent rules and the amount follows: 10 % of 250.00 sets the discount to 25.00. A
// percent above zero also clears the surcharge, as the two exclude each other here. A percent of
// zero removes the discount and leaves the surcharge alone.
void aplicarPercentualDesconto(VendaFechamento& v) {
    // When importada() holds, the discount amount came with the sale and is kept, so the percent
    // does not recalculate it. The total is still brought up to date below.
    if (!v.importada()) {
        v.desconto = valorDoPercentual(v.percentual, v.subtotal);
        if (v.percentual > Currency())
            zerarAcrescimo(v);
    }
    atualizarTotal(v);
}

void aplicarValorDesconto(VendaFechamento& v) {
    // With a subtotal of zero there is nothing to take a percent of, so the percent keeps the
    // value it had.
    if (!v.subtotal.isZero())
        v.percentual = percentualDe(v.desconto, v.subtotal);
    if (v.desconto > Currency())
        zerarAcrescimo(v);
    atualizarTotal(v);
}

// The surcharge amount is recalculated whether or not the sale is imported. What importada()
// changes is the discount: such a sale keeps it beside the surcharge, any other loses it once the
// percent is above zero.
void aplicarPercentualAcrescimo(VendaFechamento& v) {
    v.acrescimo = valorDoPercentual(v.percentualAcrescimo, v.subtotal);
    if (v.percentualAcrescimo > Currency() && !v.importada())
        zerarDesconto(v);
    atualizarTotal(v);
}

// The mirror of aplicarValorDesconto: the amount stays as typed and the percent is worked out from
// it, to two decimals.
void aplicarValorAcrescimo(VendaFechamento& v) {
    if (!v.subtotal.isZero())
        v.percentualAcrescimo = percentualDe(v.acrescimo, v.subtotal);
    // Both forms must be above zero before the discount goes. A surcharge of 0.01 on 1000.00 is
    // 0.001 %, which rounds to zero, so the discount then stays.
    if (v.acrescimo > Currency() && v.percentualAcrescimo > Currency() && !v.importada())
        zerarDesconto(v);
    atualizarTotal(v);
}

// The table's rate replaces whatever surcharge the sale had. A rate of zero therefore removes an
// earlier surcharge, and it leaves the discount untouched, since that is cleared for a rate above
// zero.
void aplicarTabelaPreco(VendaFechamento& v, int tabela, Currency taxa) {
    v.tabela = tabela;
    v.percentualAcrescimo = taxa;
    v.acrescimo = valorDoPercentual(taxa, v.subtotal);
    if (taxa > Currency() && !v.importada())
        zerarDesconto(v);
    atualizarTotal(v);
}

// Takes the name out of a list entry of the form "name - something": the text before the first
// hyphen, trimmed. An entry without a hyphen is the name itself. The name may not hold a hyphen of
// its own, as the cut would fall there.
QString nomeDaLista(const QString& lista) {
    const int traco = lista.indexOf(QLatin1Char('-'));
    return (traco < 0 ? lista : lista.left(traco)).trimmed();
}

// Decides where a payment line is posted. The method's geracr comes first, and T, D and C settle
// the matter whatever the line's kind. With R alone does the kind count, so the letters T, D and C
// mean different things in the two parameters.
Destino destinoLinha(const QString& geracr, const QString& tipo, bool lancarCartaoCaixa) {
    const QString g = geracr.trimmed();
    const QString t = tipo.trimmed();
    if (g == QLatin1String("T"))
        return {Lancamento::Troca, {}};
    if (g == QLatin1String("D"))
        return {Lancamento::Deposito, {}};
    if (g == QLatin1String("C"))
        return {Lancamento::Notinha, {}};
    // An unknown or empty geracr, such as that of a method no longer registered, gives a default
    // Destino: no posting.
    if (g != QLatin1String("R"))
        return {};
    if (t == QLatin1String("Q"))
        return {Lancamento::Receber, QStringLiteral("Q")};
    // Three kinds share one option. From here on the receivables posting sees F for them and can
    // no longer tell them apart.
    if (t == QLatin1String("F") || t == QLatin1String("B") || t == QLatin1String("T"))
        return {Lancamento::Receber, QStringLiteral("F")};
    // The company setting chooses between two books for the same card: straight into the cash
    // book, or a receivable under option C. checarLancamento repeats this choice when it looks for
    // the receivables, so the two must agree.
    if (t == QLatin1String("C"))
        return lancarCartaoCaixa ? Destino{Lancamento::CartaoCreditoCaixa, {}}
                                 : Destino{Lancamento::Receber, QStringLiteral("C")};
    if (t == QLatin1String("E"))
        return lancarCartaoCaixa ? Destino{Lancamento::CartaoDebitoCaixa, {}}
                                 : Destino{Lancamento::Receber, QStringLiteral("E")};
    return {};
}

// Gives the message that stops the closing, or an empty text when the payment is accepted. Amounts
// are compared at two decimals, so a difference below a cent does not refuse a sale.
QString recusaPagamento(const SomaPagamentos& s, Currency total) {
    if (s.total.rounded(2) < total.rounded(2))
        return QStringLiteral("Total do pagamento menor que total da venda!");
    // Kinds other than cash may not exceed the sale. With that held, the excess is never greater
    // than the cash received: on a sale of 100, card 110 is refused, while card 60 with cash 60
    // passes and the 20 over can come out of the cash.
    if (s.outros.rounded(2) > total.rounded(2))
        return QStringLiteral("Valor do pagamento está incorreto!");
    return {};
}

// A payment line with its method, as the postings read it.
struct FechaVenda::LinhaFinanceiro {
    // Key of the line in VENDAS_FPG, or its provisional negative code while the payment is still
    // in memory.
    int codigo = 0;
    // The kind stored on the payment line, which chooses the destination. The method carries its
    // own in forma.tipo, and the two differ when the method was changed after the line was
    // written.
    QString tipo;
    Currency valor;
    Destino destino;
    // Its code is 0 when the method is no longer registered. The other fields are then empty, and
    // the line gets no posting.
    FormaPagamentoPDV forma;
};

// What the closing of a payment wrote in its own transaction, which the finishing would otherwise read back.
struct FechaVenda::Lancado {
    std::optional<SituacaoVenda> situacao; // the sale's, read in the transaction
    Currency total;                        // the sale's TOTAL
    std::optional<Currency> troca;         // TOTAL_TROCA; none when the posting changed it
    Currency dinheiro, troco;              // DINHEIRO and TROCO of the sale row
    int linhaTroco = 0;                    // the line holding the change (0: none)
    // Zero until lancarLinhasGravadas has gone through the posted lines. LancaDinheiroCaixa takes
    // it as the final figure, so the struct must not reach fecharVenda earlier.
    Currency dinheiroCaixa;                // the cash lines net of the change
    bool comDeposito = false; // a deposit line was posted (its cash-book row is the cash one's kind)
};

// A line as the check after posting reads it: its method's code, the line's kind, the method's movement and
// description.
struct FechaVenda::LinhaChecada {
    QVariant forma;
    QString tipo, geracr, descricao;
};

// ordens may be null: Gera and gerar test it before asking for the products of a service order.
FechaVenda::FechaVenda(Conexao& conexao, const Sessao& sessao, OrdensServicoVenda* ordens)
    : m_conexao(conexao), m_sessao(sessao), m_ordens(ordens) {}

TerminalPDV FechaVenda::terminal(const QString& nome) {
    return carregarTerminal(m_conexao, nome);
}

ConfigFechamento FechaVenda::configuracao() {
    ConfigFechamento r;
    // Read at each step of a closing (a setting changed meanwhile counts): the columns it needs, not the
    // company's whole row with its pictures and texts, and the sale settings beside them in the same
    // statement (one row even when the company or its sale settings are missing).
    Leitura e(
        m_conexao,
        QStringLiteral("SELECT E.PAGAMENTO_DINHEIRO, E.LOJA_ROUPA, E.HABILITA_DESCONTO_PDV, "
                       "E.HABILITA_ACRESCIMO, E.MOSTRA_RATEIO, E.TABELA_PRECO, E.LANCAR_CARTAO_CR, "
                       "E.ID_PLANO_VENDA, E.ID_PLANO_TAXA_CARTAO, E.ID_CAIXA_GERAL, E.DESCONTO_MAXIMO, "
                       "E.ACRESCIMO_MAXIMO, E.TRANSMITIR_CARTAO_AUTO, E.PRAZO_MAXIMO, E.CHECA_LIMITE, "
                       "E.SEGUNDA_VIA_NFCE, P.CLIENTE_PADRAO, P.TIPO_APLICATIVO FROM RDB$DATABASE LEFT "
                       "JOIN EMPRESA E ON E.CODIGO = :E LEFT JOIN VENDAS_PARAMETROS P ON P.EMPRESA = :P"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).bind(QStringLiteral(":P"), m_sessao.empresa).executar();
    if (e.proximo()) {
        // Values are taken by position, in the order of the SELECT above. A new column belongs at
        // the end of that list, or the indexes after it all have to move. Columns of a missing
        // company arrive null and read as no, zero or empty.
        r.pagamentoDinheiro = sim(e, 0);
        r.lojaRoupa = sim(e, 1);
        r.habilitaDesconto = sim(e, 2);
        r.habilitaAcrescimo = sim(e, 3);
        r.mostraRateio = sim(e, 4);
        r.tabelaPreco = sim(e, 5);
        r.lancarCartaoCaixa = sim(e, 6);
        r.planoVenda = inteiroDe(e, 7);
        r.planoTaxaCartao = inteiroDe(e, 8);
        r.caixaGeral = inteiroDe(e, 9);
        r.descontoMaximo = moeda(e, 10);
        r.acrescimoMaximo = moeda(e, 11);
        r.transmitirCartaoAuto = sim(e, 12);
        // Left unset when the column is null, because ChecaNotinhas tells the cases apart: unset
        // stops the sale with a notice, zero means no term is enforced.
        if (!e.valor(13).isNull())
            r.prazoMaximo = inteiroDe(e, 13);
        r.checaLimite = sim(e, 14);
        r.segundaViaNfce = sim(e, 15);
        r.clientePadrao = inteiroDe(e, 16);
        r.tipoAplicativo = texto(e, 17).trimmed();
    }
    return r;
}

// The methods offered at the counter, by code. CadastraFPG and abrirPagamento create the payment
// lines in this order, so it also decides the order of the lines in the window and their letters.
QList<FormaPagamentoPDV> FechaVenda::formasPDV() {
    Leitura c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, TIPO, GERACR, PARCELAS, INTERVALO, DIAS, "
                                        "TAXA, FKCONTADESTINO, FK_PESSOA FROM FORMA_PAGAMENTO WHERE ATIVO = "
                                        "'S' AND USAVD = 'S' ORDER BY CODIGO"));
    c.executar();
    QList<FormaPagamentoPDV> r;
    while (c.proximo())
        r.append({inteiroDe(c, 0), texto(c, 1), texto(c, 2), texto(c, 3), inteiroDe(c, 4), inteiroDe(c, 5),
                  inteiroDe(c, 6), moeda(c, 7), inteiroDe(c, 8), inteiroDe(c, 9)});
    return r;
}

QList<TabelaPreco> FechaVenda::tabelas() {
    Leitura c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, ACRESCIMO FROM TABELA_PRECO ORDER BY "
                                        "DESCRICAO"));
    c.executar();
    QList<TabelaPreco> r;
    while (c.proximo())
        r.append({inteiroDe(c, 0), texto(c, 1), moeda(c, 2)});
    return r;
}

// A null CCF counts as 'N'. Without the COALESCE the comparison with null would not be true, and
// those customers would drop out of the list.
QList<ClienteLista> FechaVenda::clientes() {
    Leitura c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO, CNPJ FROM PESSOA WHERE (CLI = 'S' OR PARC = "
                                        "'S') AND COALESCE(CCF, 'N') <> 'S' ORDER BY RAZAO"));
    c.executar();
    QList<ClienteLista> r;
    while (c.proximo())
        r.append({inteiroDe(c, 0), texto(c, 1), texto(c, 2)});
    return r;
}

// Both COALESCE calls keep accounts with empty columns: a null ATIVO counts as active, and a null
// TIPO as different from 'S'. A plain comparison with null would leave those accounts out.
QList<std::pair<int, QString>> FechaVenda::contasDeposito() {
    Leitura c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONTAS WHERE COALESCE(ATIVO, 'S') = "
                                        "'S' AND COALESCE(TIPO, '') <> 'S' ORDER BY DESCRICAO"));
    c.executar();
    QList<std::pair<int, QString>> r;
    while (c.proximo())
        r.append({inteiroDe(c, 0), texto(c, 1)});
    return r;
}

// Reads the sale with its customer's and seller's names. The LEFT JOINs keep a sale that has
// neither; codes then read as 0 and names as empty. No row gives an empty optional, which callers
// must tell apart from a sale with zero amounts.
std::optional<VendaFechamento> FechaVenda::lerVenda(int venda) {
    Leitura c(m_conexao,
              QStringLiteral(
                  "SELECT VM.ID_CLIENTE, VM.NOME, VM.CPF_NOTA, VM.FK_TABELA, VM.SUBTOTAL, "
                  "VM.DESCONTO, VM.PERCENTUAL, VM.ACRESCIMO, VM.PERCENTUAL_ACRESCIMO, VM.FRETE, "
                  "VM.TOTAL, VM.OBSERVACOES, VM.FK_OS, VM.FKORCAMENTO, VM.FK_VENDEDOR, "
                  "VM.FK_USUARIO, VM.SITUACAO, VM.DINHEIRO, VM.TROCO, P.RAZAO AS VIRTUAL_CLIENTE, "
                  "VE.NOME AS VIRTUAL_VENDEDOR, VM.TOTAL_TROCA FROM VENDAS_MASTER VM LEFT JOIN PESSOA P ON "
                  "P.CODIGO = VM.ID_CLIENTE LEFT JOIN VENDEDORES VE ON VE.CODIGO = "
                  "VM.FK_VENDEDOR WHERE VM.CODIGO = :V"));
    c.bind(QStringLiteral(":V"), venda).executar();
    if (!c.proximo())
        return std::nullopt;
    VendaFechamento v;
    v.codigo = venda;
    v.cliente = inteiroDe(c, 0);
    v.nome = texto(c, 1);
    v.cpfNota = texto(c, 2);
    v.tabela = inteiroDe(c, 3);
    v.subtotal = moeda(c, 4);
    v.desconto = moeda(c, 5);
    v.percentual = moeda(c, 6);
    v.acrescimo = moeda(c, 7);
    v.percentualAcrescimo = moeda(c, 8);
    v.frete = moeda(c, 9);
    v.total = moeda(c, 10);
    v.observacoes = texto(c, 11);
    v.os = inteiroDe(c, 12);
    v.orcamento = inteiroDe(c, 13);
    v.vendedor = inteiroDe(c, 14);
    v.usuario = inteiroDe(c, 15);
    // Trimmed because SituacaoVenda::daLetra and exigirAberta work on the bare letter.
    v.situacao = texto(c, 16).trimmed();
    // The positions follow the SELECT and not the order of these assignments: the two names are
    // columns 19 and 20, after cash and change at 17 and 18.
    v.nomeCliente = texto(c, 19).trimmed();
    v.nomeVendedor = texto(c, 20).trimmed();
    v.dinheiro = moeda(c, 17);
    v.troco = moeda(c, 18);
    v.totalTroca = moeda(c, 21);
    return v;
}

// Brings customer document and total up to date before the sale is stored. For the default
// customer the typed document stays; for another one the document registered in PESSOA replaces
// it, provided it holds a real number.
void FechaVenda::completarVenda(VendaFechamento& v, int clientePadrao) {
    if (v.cliente != clientePadrao) {
        Leitura p(m_conexao, QStringLiteral("SELECT CNPJ FROM PESSOA WHERE CODIGO = :P"));
        p.bind(QStringLiteral(":P"), v.cliente).executar();
        if (p.proximo()) {
            // The punctuation goes, so that what reaches cpfNota is the digits alone and the test
            // for a blank mask has zeros to count.
            QString digitos = texto(p, 0);
            digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            // A customer registered without a document carries the blank mask ("000.000.000-00"): no
            // document goes to the receipt for her.
            if (!digitos.isEmpty() && digitos.count(QLatin1Char('0')) != digitos.size())
                v.cpfNota = digitos;
        }
    }
    // Recalculated for the default customer too, so the total written always follows from the four
    // amounts held in v.
    atualizarTotal(v);
}

void FechaVenda::completarVenda(PagamentoVenda& p) {
    completarVenda(p.venda, p.config.clientePadrao);
}

// Stores what the payment window may change in the sale row. v is an in-out parameter:
// completarVenda may replace its document and recalculates its total first, and the caller sees
// both. The subtotal and the situation are not written here.
void FechaVenda::gravarVenda(VendaFechamento& v, bool gerar) {
    TransacaoPropria t(m_conexao);
    completarVenda(v, configDoFechamento().clientePadrao);
    Consulta u(
        m_conexao,
        QStringLiteral("UPDATE VENDAS_MASTER SET ID_CLIENTE = :CLI, NOME = :NOME, CPF_NOTA = :CPF, "
                       "FK_TABELA = :TAB, PERCENTUAL = :P, DESCONTO = :D, PERCENTUAL_ACRESCIMO = :PA, "
                       "ACRESCIMO = :A, FRETE = :F, TOTAL = :T, OBSERVACOES = :OBS WHERE CODIGO = :V"));
    // Codes of 0 or below stand for "none" in memory and are stored as null. Name and document are
    // cut to the lengths given here, so a long text is shortened and not refused.
    u.bind(QStringLiteral(":CLI"), v.cliente > 0 ? QVariant(v.cliente) : QVariant())
        .bind(QStringLiteral(":NOME"), v.nome.left(100))
        .bind(QStringLiteral(":CPF"), v.cpfNota.left(20))
        .bind(QStringLiteral(":TAB"), v.tabela > 0 ? QVariant(v.tabela) : QVariant())
        .bind(QStringLiteral(":P"), v.percentual)
        .bind(QStringLiteral(":D"), v.desconto)
        .bind(QStringLiteral(":PA"), v.percentualAcrescimo)
        .bind(QStringLiteral(":A"), v.acrescimo)
        .bind(QStringLiteral(":F"), v.frete)
        .bind(QStringLiteral(":T"), v.total)
        .bind(QStringLiteral(":OBS"), v.observacoes)
        .bind(QStringLiteral(":V"), v.codigo)
        .executar();
    // Has to follow the UPDATE: Gera reads the sale again and distributes the total it finds in
    // the row.
    if (gerar)
        Gera(v.codigo);
    t.commit();
}

// Gives the sale one payment line for each method offered at the counter, replacing those of an
// earlier opening. Methods with a line charged by TEF are left out, as that line stays. A missing,
// finished or cancelled sale throws before a line is touched.
void FechaVenda::CadastraFPG(int venda) {
    TransacaoPropria chamada(m_conexao);
    const ConfigFechamento cfg = configDoFechamento();
    const std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v)
        throw Erro(QStringLiteral("Venda não encontrada!"));
    exigirAberta(*v);
    Transacao t(m_conexao);
    const Parametros chave{{QStringLiteral(":V"), venda}};
    // Lines of an earlier opening go, unless a card transaction was approved on them.
    m_conexao.executar(QStringLiteral("DELETE FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND COALESCE(FEZ_TEF, "
                                      "'N') <> 'S'"),
                       chave);
    // What the DELETE left are the lines charged by TEF. Their methods are noted so that the loop
    // below does not give them a second line.
    QList<int> comTef;
    {
        Consulta c(m_conexao, QStringLiteral("SELECT ID_FORMA FROM VENDAS_FPG WHERE VENDAS_MASTER = :V"));
        c.bind(chave).executar();
        while (c.proximo())
            comTef << inteiroDe(c, "ID_FORMA");
    }
    // One statement object serves the whole loop. The same SQL is prepared at each turn and bound
    // with the next method's values.
    Consulta ins(m_conexao);
    for (const FormaPagamentoPDV& f : formasPDV()) {
        if (comTef.contains(f.codigo))
            continue;
        // With the setting on, a cash line starts with the whole total and the others with zero.
        // In abrirPagamento this is provisional, since Gera clears the lines not charged by TEF
        // and distributes the total afresh.
        const bool dinheiro = cfg.pagamentoDinheiro && f.tipo.trimmed() == QLatin1String("D");
        ins.preparar(
            QStringLiteral("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TROCO, "
                           "FK_USUARIO, FEZ_TEF, TIPO) VALUES (:C, :V, :F, :VALOR, 0, :U, 'N', :T)"));
        comChaveInterna(m_conexao, QStringLiteral("VENDAS_FPG"), [&](int codigo) {
            ins.bind(QStringLiteral(":C"), codigo)
                .bind(QStringLiteral(":V"), venda)
                .bind(QStringLiteral(":F"), f.codigo)
                .bind(QStringLiteral(":VALOR"), dinheiro ? v->total : Currency())
                .bind(QStringLiteral(":U"), m_sessao.usuario)
                .bind(QStringLiteral(":T"), f.tipo.left(1))
                .executar();
        });
    }
    // The inner scope is confirmed before the outer one. An exception on the way leaves both
    // unconfirmed, so the sale does not stay with its old lines deleted and half of the new ones
    // written.
    t.commit();
    chamada.commit();
}

// Lists the payment lines by key, the order in which they were created. The LEFT JOINs keep a line
// whose method or card company is not registered; its description or fiscal code is then empty.
QList<LinhaPagamento> FechaVenda::linhas(int venda) {
    // "CODIGO + 0": the sale's few lines are sorted; ordering by the key itself walks the key's whole index,
    // every line of every sale, to find them.
    Leitura c(m_conexao,
              QStringLiteral("SELECT VF.CODIGO, VF.ID_FORMA, VF.TIPO, FP.DESCRICAO, CR.CODIGO_FISCAL, "
                             "VF.VALOR, VF.TROCO, VF.FEZ_TEF FROM VENDAS_FPG VF LEFT JOIN FORMA_PAGAMENTO "
                             "FP ON FP.CODIGO = VF.ID_FORMA LEFT JOIN PESSOA P ON P.CODIGO = FP.FK_PESSOA "
                             "LEFT JOIN CREDENCIADORA CR ON CR.CNPJ = P.CNPJ WHERE VF.VENDAS_MASTER = :V "
                             "ORDER BY VF.CODIGO + 0"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<LinhaPagamento> r;
    while (c.proximo())
        r.append({inteiroDe(c, 0), inteiroDe(c, 1), texto(c, 2).trimmed(), texto(c, 3), texto(c, 4).trimmed(),
                  moeda(c, 5), moeda(c, 6), sim(c, 7)});
    return r;
}

// Splits the sale's payments into cash (kind 'D') and the rest. A line with a null kind falls in
// the ELSE branches and counts as not cash. Without lines the COALESCE calls turn the null sums
// into zero.
SomaPagamentos FechaVenda::somas(int venda) {
    Leitura c(m_conexao,
              QStringLiteral("SELECT COALESCE(SUM(CASE WHEN TIPO = 'D' THEN VALOR ELSE 0 END), 0), "
                             "COALESCE(SUM(CASE WHEN TIPO = 'D' THEN 0 ELSE VALOR END), 0) FROM VENDAS_FPG "
                             "WHERE VENDAS_MASTER = :V"));
    c.bind(QStringLiteral(":V"), venda).executar();
    SomaPagamentos s;
    if (c.proximo()) {
        s.dinheiro = moeda(c, 0);
        s.outros = moeda(c, 1);
    }
    s.total = s.dinheiro + s.outros;
    return s;
}

// Writes the amount of one stored line, rounded to cents. The condition sits inside the UPDATE, so
// checking the TEF mark and writing are one step. Typing the amount already charged again is
// accepted, because VALOR equals VALOR2.
void FechaVenda::gravarValor(int linha, Currency valor) {
    if (valor < Currency())
        throw Erro(QStringLiteral("Valor informado está incorreto!"));
    // A line charged by TEF keeps the amount charged until the charge is undone: another amount there would
    // close the sale as paid by a card that was charged something else.
    const int gravadas = m_conexao.executar(
        QStringLiteral(
            "UPDATE VENDAS_FPG SET VALOR = :VALOR WHERE CODIGO = :C AND (COALESCE(FEZ_TEF, 'N') <> "
            "'S' OR VALOR = :VALOR2)"),
        {{QStringLiteral(":VALOR"), valorSql(valor.rounded(2))},
         {QStringLiteral(":C"), linha},
         {QStringLiteral(":VALOR2"), valorSql(valor.rounded(2))}});
    if (gravadas > 0)
        return;
    // No row written has two possible causes: a line charged with another amount, or a line that
    // does not exist. This read separates them; the first is an error, the second is passed over
    // in silence.
    Leitura c(m_conexao, QStringLiteral("SELECT FEZ_TEF FROM VENDAS_FPG WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), linha).executar();
    if (c.proximo() && sim(c, 0))
        throw Erro(
            QStringLiteral("Esta forma de pagamento já foi cobrada no cartão pelo TEF: o valor não pode "
                           "ser alterado."));
}

// Sets the opening amounts of the stored lines: the cash line takes the total unless a card has
// been charged already. A missing sale is not an error here, unlike in CadastraFPG; the method
// confirms its scope and returns.
void FechaVenda::Gera(int venda) {
    TransacaoPropria chamada(m_conexao);
    const ConfigFechamento cfg = configDoFechamento();
    const std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v) {
        chamada.commit();
        return;
    }
    Transacao t(m_conexao);
    // The uncharged lines go to zero first, so the sum taken next is exactly what was charged by
    // TEF.
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_FPG SET VALOR = 0 WHERE VENDAS_MASTER = :V AND "
                                      "COALESCE(FEZ_TEF, 'N') <> 'S'"),
                       {{QStringLiteral(":V"), venda}});
    const SomaPagamentos s = somas(venda);
    if (s.total.rounded(2) != v->total.rounded(2) && cfg.pagamentoDinheiro) {
        // Nothing charged: the cash line receives the whole total. A part charged: it starts at
        // zero and the cashier types the rest. On a sale of 100 with 40 charged, the sum is 40, so
        // 0 is proposed and 60 is still missing.
        Currency valor = s.total > Currency() ? Currency() : v->total;
        // For a clothes shop with a service order, the order's products replace the amount just
        // chosen, also when that was zero. Without a total from the order the choice above stands.
        if (cfg.lojaRoupa && v->os > 0 && m_ordens)
            if (const std::optional<Currency> produtos = m_ordens->totalProdutos(v->os))
                valor = *produtos;
        // The line is found by the method's description, not by its kind. A cash method described
        // with other words stays at zero. The test for zero keeps a charged line as it is.
        for (const LinhaPagamento& l : linhas(venda))
            if (l.descricao.trimmed().toUpper() == QLatin1String("DINHEIRO") && l.valor.isZero())
                gravarValor(l.codigo, valor);
    }
    t.commit();
    chamada.commit();
}

// The outer transaction joins the two steps, so another reader does not see lines that still carry
// the provisional amounts of CadastraFPG.
void FechaVenda::abrirPagamento(int venda) {
    Transacao t(m_conexao);
    CadastraFPG(venda);
    Gera(venda);
    t.commit();
}

QList<FechaVenda::LinhaFinanceiro> FechaVenda::linhasFinanceiro(int venda) {
    return linhasFinanceiro(venda, configDoFechamento());
}

// Reads the lines above zero for posting, by kind and then by key. pendencias(const
// PagamentoVenda&) imitates this filter and order for lines in memory, so a change here has to be
// made there too.
QList<FechaVenda::LinhaFinanceiro> FechaVenda::linhasFinanceiro(int venda, const ConfigFechamento& cfg) {
    // Each line with its method (a method no longer registered reads as an empty one).
    Leitura c(
        m_conexao,
        QStringLiteral("SELECT VF.CODIGO, VF.TIPO, VF.VALOR, FP.CODIGO AS FORMA, FP.DESCRICAO, "
                       "FP.TIPO AS TIPO_FORMA, FP.GERACR, FP.PARCELAS, FP.INTERVALO, FP.DIAS, FP.TAXA, "
                       "FP.FKCONTADESTINO, FP.FK_PESSOA FROM VENDAS_FPG VF LEFT JOIN FORMA_PAGAMENTO FP "
                       "ON FP.CODIGO = VF.ID_FORMA WHERE VF.VENDAS_MASTER = :V AND VF.VALOR > 0 ORDER "
                       "BY VF.TIPO, VF.CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<LinhaFinanceiro> r;
    while (c.proximo()) {
        LinhaFinanceiro l;
        l.codigo = inteiroDe(c, 0);
        l.tipo = texto(c, 1).trimmed();
        l.valor = moeda(c, 2);
        // Filled by position in the field order of FormaPagamentoPDV: code, description, kind,
        // geracr, instalments, interval, days, rate, destination account, person.
        l.forma = {inteiroDe(c, 3), texto(c, 4),     texto(c, 5),  texto(c, 6),      inteiroDe(c, 7),
                   inteiroDe(c, 8), inteiroDe(c, 9), moeda(c, 10), inteiroDe(c, 11), inteiroDe(c, 12)};
        // The line's own kind is passed, not the method's. A method changed after the sale was
        // opened therefore does not move the line to another kind of posting.
        l.destino = destinoLinha(l.forma.geracr, l.tipo, cfg.lancarCartaoCaixa);
        r.append(l);
    }
    return r;
}

QList<Pendencia> FechaVenda::pendencias(int venda) {
    const std::optional<VendaFechamento> v = lerVenda(venda);
    return v ? pendencias(*v, linhasFinanceiro(venda)) : QList<Pendencia>();
}

// Lists what the cashier may decide before the posting: the instalments of a receivable and the
// account of a deposit. Other destinations need no answer and add nothing. GeraFinanceiro also
// calls it, to get the debtor and the default split.
QList<Pendencia> FechaVenda::pendencias(const VendaFechamento& venda, const QList<LinhaFinanceiro>& linhas) {
    const VendaFechamento* v = &venda;
    QList<Pendencia> r;
    for (const LinhaFinanceiro& l : linhas) {
        Pendencia p;
        p.linha = l.codigo;
        p.forma = l.forma.codigo;
        p.valor = l.valor;
        // A method registered with zero or negative instalments still means one payment, so the
        // split has at least one part.
        p.parcelas = l.forma.parcelas >= 1 ? l.forma.parcelas : 1;
        p.intervalo = l.forma.intervalo;
        p.contaDestino = l.forma.contaDestino;
        if (l.destino.lancamento == Lancamento::Receber) {
            p.tipo = Pendencia::Tipo::Parcelas;
            p.opcao = l.destino.opcao;
            p.cliente = v->cliente;
            // A card sold as receivables is owed by the acquirer when the method names one.
            if ((p.opcao == QLatin1String("C") || p.opcao == QLatin1String("E")) && l.forma.pessoa > 0)
                p.cliente = l.forma.pessoa;
            r.append(p);
        } else if (l.destino.lancamento == Lancamento::Deposito) {
            p.tipo = Pendencia::Tipo::Deposito;
            r.append(p);
        }
    }
    return r;
}

void FechaVenda::EstornaFinanceiro(int venda) {
    // Leaving the payment window of a sale finished meanwhile (another terminal) keeps its money.
    if (vendaEncerrada(m_conexao, venda))
        return;
    Vendas(m_conexao).estornarFinanceiro(venda);
}

// Posts the stored payment lines of an open sale. The checks come before the first write. The
// order then matters: reversal first, so that a repeated closing does not post twice;
// apportioning; cash and change on the sale row; the postings; the change on its line; and last
// the finishing of the lines, which needs that change.
void FechaVenda::lancarFechamento(int venda, const Decisoes& decisoes, bool frete) {
    TransacaoPropria chamada(m_conexao);
    const std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v)
        throw Erro(QStringLiteral("Venda não encontrada!"));
    exigirAberta(*v);
    const SomaPagamentos s = somas(venda);
    const QString recusa = recusaPagamento(s, v->total);
    if (!recusa.isEmpty())
        throw Erro(recusa);
    Transacao t(m_conexao);
    // The sale was found open above, in this transaction.
    Vendas(m_conexao).estornarFinanceiro(venda);
    passo("estorno");
    Rateio rateio(m_conexao);
    rateio.RatearDesconto(venda);
    if (frete)
        rateio.RatearFrete(venda);
    passo("rateio");
    // Change exists where cash was paid: a sale of 87.50 paid with 100.00 in cash stores DINHEIRO
    // 100.00 and TROCO 12.50. recusaPagamento has already ensured that the sum is not below the
    // total.
    const bool comDinheiro = !s.dinheiro.isZero();
    // Both sums hold cents: the change is stored as computed.
    const Currency troco = comDinheiro ? s.total - v->total : Currency();
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET DINHEIRO = :D, TROCO = :T WHERE CODIGO = :V"),
                       {{QStringLiteral(":D"), valorSql(comDinheiro ? s.dinheiro : Currency())},
                        {QStringLiteral(":T"), valorSql(troco)},
                        {QStringLiteral(":V"), venda}});
    // Uses the sale as read at the top. The statements in between change its cash, change and
    // apportioned amounts, not the customer, seller or total used for the postings.
    GeraFinanceiro(*v, decisoes);
    passo("financeiro");
    LancaTroco(venda, troco);
    // Must follow LancaTroco, because TOTAL is written as VALOR less TROCO. The other way round,
    // the cash line would be counted with the change still in it.
    finalizarLinhas(venda);
    passo("linhas");
    t.commit();
    chamada.commit();
    passo("lancado");
}

void FechaVenda::GeraFinanceiro(int venda, const Decisoes& decisoes) {
    const std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v)
        throw Erro(QStringLiteral("Venda não encontrada!"));
    GeraFinanceiro(*v, decisoes);
}

// Posts the sale's lines one by one, each to its destination, and returns them so that
// lancarLinhasGravadas need not read them again. An exception from one line leaves the transaction
// unconfirmed, so the lines posted before it do not stay.
QList<FechaVenda::LinhaFinanceiro> FechaVenda::GeraFinanceiro(const VendaFechamento& v,
                                                              const Decisoes& decisoes) {
    const int venda = v.codigo;
    Transacao t(m_conexao);
    const ConfigFechamento cfg = configDoFechamento();
    const QList<LinhaFinanceiro> linhas = linhasFinanceiro(venda, cfg);
    // Made from the same list of lines, so the entries match them by line code.
    const QList<Pendencia> propostas = pendencias(v, linhas);
    for (const LinhaFinanceiro& l : linhas) {
        switch (l.destino.lancamento) {
        case Lancamento::Troca:
            // Recalculates the sum over the sale's exchange lines instead of adding this one, so a
            // second exchange line writes the same result again.
            LancaTroca(venda);
            break;
        case Lancamento::Receber: {
            // pendencias adds an entry for every line with destination Receber, and this list came
            // from the same lines, so the search finds one. If that rule changed there, p would be
            // the end iterator and could not be dereferenced below.
            const auto p = std::find_if(propostas.begin(), propostas.end(),
                                        [&](const Pendencia& x) { return x.linha == l.codigo; });
            // Without the cashier's choice the method's own split stands.
            const QList<Parcela> parcelas =
                decisoes.parcelas.contains(l.codigo)
                    ? decisoes.parcelas.value(l.codigo)
                    : gerarParcelas(venda, l.valor, p->parcelas, p->intervalo, QDate::currentDate());
            // Checks the instalments against the amount of the line, whether typed by the cashier
            // or generated. It runs before the receivables are written.
            if (!parcelasConferem(parcelas, l.valor))
                throw Erro(MensagemParcelasDiferem);
            if (temParcelaAbaixoDoMinimo(parcelas))
                throw Erro(MensagemParcelaMinima);
            LancaContasReceber(l, p->cliente, v, parcelas, l.destino.opcao);
            break;
        }
        case Lancamento::CartaoCreditoCaixa:
            LancaCartaoCaixa(l, venda, true, cfg);
            break;
        case Lancamento::CartaoDebitoCaixa:
            LancaCartaoCaixa(l, venda, false, cfg);
            break;
        case Lancamento::Deposito: {
            // The account chosen by the cashier wins over the one registered on the method. Zero
            // or below from either means that none is known, and the closing stops.
            const int conta = decisoes.contasDeposito.value(l.codigo, l.forma.contaDestino);
            if (conta <= 0)
                throw Erro(QStringLiteral("Informe a conta de destino!"));
            LancaDepositoConta(l, venda, conta, cfg);
            break;
        }
        case Lancamento::Notinha:
            LancaNotinha(l, v);
            break;
        case Lancamento::Nenhum:
            break;
        }
    }
    t.commit();
    return linhas;
}

// Replaces TOTAL_TROCA with the sum of the lines whose method has GERACR 'T'; without such lines
// the COALESCE writes 0 and not null. The value in the sale row changes here, so a copy read
// earlier is out of date afterwards.
void FechaVenda::LancaTroca(int venda) {
    m_conexao.executar(
        QStringLiteral("UPDATE VENDAS_MASTER SET TOTAL_TROCA = (SELECT COALESCE(SUM(VF.VALOR), 0) FROM "
                       "VENDAS_FPG VF JOIN FORMA_PAGAMENTO FP ON FP.CODIGO = VF.ID_FORMA WHERE "
                       "VF.VENDAS_MASTER = :V AND FP.GERACR = 'T') WHERE CODIGO = :V2"),
        {{QStringLiteral(":V"), venda}, {QStringLiteral(":V2"), venda}});
}

// Creates one receivable for each instalment. The debtor is passed apart from the sale, because a
// card may be owed by the company named on the method and not by the customer.
void FechaVenda::LancaContasReceber(const LinhaFinanceiro& l, int devedor, const VendaFechamento& v,
                                    const QList<Parcela>& parcelas, const QString& opcao) {
    // An option without a matching type leaves both the type and the card fields of the receivable
    // empty; the receivable is still written.
    const std::optional<TipoReceber> tipo = tipoReceber(opcao);
    for (const Parcela& p : parcelas) {
        financeiro::TituloReceber titulo;
        titulo.empresa = m_sessao.empresa;
        titulo.cliente = devedor;
        titulo.doc = p.documento;
        titulo.valor = p.valor;
        titulo.vencimento = p.vencimento;
        titulo.historico = QStringLiteral("REF.VENDA Nº") + QString::number(v.codigo);
        titulo.forma = l.forma.codigo;
        titulo.vendedor = v.vendedor;
        titulo.tipo = tipo ? tipo->tipo : QString();
        titulo.cartao = tipo ? tipo->cartao : QString();
        titulo.venda = v.codigo;
        financeiro::lancarReceber(m_conexao, titulo, financeiro::ChaveLancamento::EmBloco);
    }
}

namespace {

// One automatic row of the cash book.
struct LinhaCaixaVenda {
    // LancaCartaoCaixa and LancaDepositoConta fill this struct by position, so a field added in
    // the middle would shift their values.
    QDate emissao;
    QString tipoMovimento;
    QString historico;
    // One of the two is above zero in each row: sales, deposits and cash come in, card fees go
    // out.
    Currency entrada, saida;
    int plano = 0;
    int conta = 0;
    QString cartao; // ECARTAO
    int fkCartao = 0;
    int forma = 0;
};

// Completes the row with the session's company and user. The sale's code goes in twice: as text in
// the document and as a number in the link to the sale.
void inserirCaixa(Conexao& conexao, const Sessao& sessao, int venda, const LinhaCaixaVenda& c) {
    financeiro::LancamentoCaixa l;
    l.empresa = sessao.empresa;
    l.usuario = sessao.usuario;
    l.emissao = c.emissao;
    l.doc = QString::number(venda);
    l.historico = c.historico;
    l.entrada = c.entrada;
    l.saida = c.saida;
    l.tipoMovimento = c.tipoMovimento;
    l.plano = c.plano;
    l.conta = c.conta;
    l.cartao = c.cartao;
    l.fkCartao = c.fkCartao;
    l.forma = c.forma;
    l.venda = venda;
    financeiro::lancarCaixa(conexao, l, financeiro::ChaveLancamento::EmBloco);
}

} // namespace

// Posts a card straight to the cash book, one incoming row for each part, and an outgoing row for
// its fee when there is one. credito chooses the dates, the kind of movement and the text.
void FechaVenda::LancaCartaoCaixa(const LinhaFinanceiro& l, int venda, bool credito,
                                  const ConfigFechamento& cfg) {
    // Both cards go to the method's account, else to the company's general cash account.
    const int conta = l.forma.contaDestino >= 1 ? l.forma.contaDestino : cfg.caixaGeral;
    const QString prefixo = QStringLiteral("VENDA Nº") + QString::number(venda);
    const QDate hoje = QDate::currentDate();
    // Gives the amount and the fee of each part; the rows below follow from this list and not from
    // the method's number of instalments.
    const QList<ParcelaCartao> parcelas = dividirCartao(l.valor, l.forma.taxa, l.forma.parcelas);
    for (int i = 0; i < parcelas.size(); ++i) {
        // Credit parts fall one interval apart: with an interval of 30, three parts fall 30, 60
        // and 90 days from today. Debit uses the fixed number of days for each part. The cast
        // makes the multiplication 64-bit, as addDays takes it.
        const QDate emissao =
            credito ? hoje.addDays(qint64(l.forma.intervalo) * (i + 1)) : hoje.addDays(l.forma.dias);
        LinhaCaixaVenda valor{emissao,
                              credito ? QStringLiteral("CC") : QStringLiteral("CD"),
                              prefixo + (credito ? QStringLiteral(" - ") + l.forma.descricao
                                                 : QStringLiteral(" - CARTÃO DE DÉBITO")),
                              parcelas[i].valor,
                              {},
                              cfg.planoVenda,
                              conta,
                              credito ? QStringLiteral("C") : QStringLiteral("D"),
                              credito ? l.forma.codigo : 0,
                              l.forma.codigo};
        inserirCaixa(m_conexao, m_sessao, venda, valor);
        // The fee is a row of its own, so the incoming row keeps the full amount of the part. A
        // part without a fee gets no second row.
        if (parcelas[i].taxa > Currency()) {
            // A copy of the sale's row, so date, account, card letter and method stay equal in
            // both. What differs is set below: kind, text, direction, plan and the card code.
            LinhaCaixaVenda taxa = valor;
            taxa.tipoMovimento = credito ? QStringLiteral("TC") : QStringLiteral("TD");
            taxa.historico = prefixo + QStringLiteral(" - TAXA CARTÃO");
            taxa.entrada = {};
            taxa.saida = parcelas[i].taxa;
            taxa.plano = cfg.planoTaxaCartao;
            taxa.fkCartao = 0;
            inserirCaixa(m_conexao, m_sessao, venda, taxa);
        }
    }
}

// The row has the same kind and text as the cash row that LancaDinheiroCaixa writes for the sale.
// Account and method are what tell them apart there, so changing the text or the kind affects that
// deletion too.
void FechaVenda::LancaDepositoConta(const LinhaFinanceiro& l, int venda, int conta,
                                    const ConfigFechamento& cfg) {
    // The deposit is this line's amount, not the sale's whole total.
    inserirCaixa(m_conexao, m_sessao, venda,
                 {QDate::currentDate(),
                  QStringLiteral("DP"),
                  QStringLiteral("VENDA Nº") + QString::number(venda) + QStringLiteral(" DINHEIRO"),
                  l.valor,
                  {},
                  cfg.planoVenda,
                  conta,
                  {},
                  0,
                  l.forma.codigo});
}

// Puts the line's amount on the customer's account as a debit linked to the sale. The customer is
// taken as it stands; refusing the default customer is the work of ChecaNotinhas, which has to run
// before the posting.
void FechaVenda::LancaNotinha(const LinhaFinanceiro& l, const VendaFechamento& v) {
    financeiro::DebitoFichaCliente d;
    d.empresa = m_sessao.empresa;
    d.pessoa = v.cliente;
    d.documento = QString::number(v.codigo);
    d.historico = QStringLiteral("REF.A VENDA Nº") + QString::number(v.codigo);
    d.valor = l.valor;
    d.venda = v.codigo;
    financeiro::lancarFichaCliente(m_conexao, d, financeiro::ChaveLancamento::EmBloco);
}

// Takes the change stored on the sale row and puts it on the lines. A missing sale counts as no
// change.
void FechaVenda::LancaTroco(int venda) {
    Transacao t(m_conexao);
    Consulta v(m_conexao, QStringLiteral("SELECT TROCO FROM VENDAS_MASTER WHERE CODIGO = :V"));
    v.bind(QStringLiteral(":V"), venda).executar();
    LancaTroco(venda, v.proximo() ? moeda(v, "TROCO") : Currency());
    t.commit();
}

void FechaVenda::LancaTroco(int venda, Currency troco) {
    Transacao t(m_conexao);
    // The change is written once, on the first cash line; the sale's other lines (an earlier attempt's
    // change) get 0. Lines that already hold their amount are not written again.
    int linha = 0;
    if (troco > Currency()) {
        // Sorted, not walked along the key's index (see linhas).
        Consulta c(m_conexao,
                   QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDAS_FPG WHERE TIPO = 'D' AND VALOR > "
                                  "0 AND VENDAS_MASTER = :V ORDER BY CODIGO + 0"));
        c.bind(QStringLiteral(":V"), venda).executar();
        if (c.proximo())
            linha = inteiroDe(c, "CODIGO");
    }
    // If no cash line above zero was found, linha is 0, which matches no key, and the lines all
    // get 0.
    const QVariant valor = valorSql(linha > 0 ? troco : Currency());
    // The CAST gives the parameter a declared type inside the CASE. IS DISTINCT FROM treats null
    // as a value, so a line with a null TROCO is also set to 0; a plain <> would skip it.
    m_conexao.executar(
        QStringLiteral("UPDATE VENDAS_FPG SET TROCO = CASE WHEN CODIGO = :C THEN CAST(:T AS NUMERIC(18, 4)) "
                       "ELSE 0 END WHERE VENDAS_MASTER = :V AND TROCO IS DISTINCT FROM CASE WHEN CODIGO = "
                       ":C2 THEN CAST(:T2 AS NUMERIC(18, 4)) ELSE 0 END"),
        {{QStringLiteral(":C"), linha},
         {QStringLiteral(":T"), valor},
         {QStringLiteral(":V"), venda},
         {QStringLiteral(":C2"), linha},
         {QStringLiteral(":T2"), valor}});
    t.commit();
}

// Removes the lines left at zero and marks the others as finished with their net amount: 100.00 in
// cash with 12.50 of change counts as 87.50. The change must already be on its line.
void FechaVenda::finalizarLinhas(int venda) {
    const Parametros chave{{QStringLiteral(":V"), venda}};
    // A line marked by TEF stays even at zero. Null amounts count as zero and null marks as 'N',
    // so incomplete rows are removed as well.
    m_conexao.executar(
        QStringLiteral("DELETE FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND COALESCE(VALOR, 0) = "
                       "0 AND COALESCE(FEZ_TEF, 'N') <> 'S'"),
        chave);
    // What the register summary and the payment reports count: the line's amount net of the change. Lines
    // finished already (the posting did it, the finishing comes again) are not written again.
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_FPG SET SITUACAO = 'F', TOTAL = COALESCE(VALOR, 0) - "
                                      "COALESCE(TROCO, 0) WHERE VENDAS_MASTER = :V AND (SITUACAO IS "
                                      "DISTINCT FROM 'F' OR TOTAL IS DISTINCT FROM COALESCE(VALOR, 0) - "
                                      "COALESCE(TROCO, 0))"),
                       chave);
}

namespace {

QString formatoMoeda(Currency v) {
    return formatarMascara(v.exato(), QStringLiteral(",0.00"));
}

// Lines of the sale above 0 of the given kinds (TIPO letters).
const QString LinhasDosTipos = QStringLiteral(
    "SELECT COALESCE(SUM(VALOR), 0) FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND VALOR > 0 AND "
    "TIPO IN (%1)");

} // namespace

// Runs a query whose first column is an amount. No row gives zero, so a missing record and a
// stored zero look the same to the caller.
Currency FechaVenda::escalarMoeda(const QString& sql, const Parametros& parametros) {
    Leitura c(m_conexao, sql);
    c.bind(parametros).executar();
    return c.proximo() ? moeda(c, 0) : Currency();
}

// tipos becomes part of the statement's text, as quoted letters separated by commas. It has to be
// a constant of the code, not something typed or read.
Currency FechaVenda::somaLinhas(int venda, const QString& tipos) {
    return escalarMoeda(LinhasDosTipos.arg(tipos), {{QStringLiteral(":V"), venda}});
}

void FechaVenda::ValidaCPF_CNPJ(int venda) {
    const std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v)
        throw Erro(QStringLiteral("Venda não encontrada!"));
    ValidaCPF_CNPJ(*v);
}

// The overloads for a stored sale load it through lido and run the same check as the payment
// window, so the rule is written once.
bool FechaVenda::ChecaFaturas(int venda, const Checagem& checagem) {
    return ChecaFaturas(lido(venda), checagem);
}

bool FechaVenda::ChecaNotinhas(int venda, const Checagem& checagem) {
    return ChecaNotinhas(lido(venda), checagem);
}

bool FechaVenda::ChecaLimite(int venda, const Checagem& checagem) {
    return ChecaLimite(lido(venda), checagem);
}

// Looks at the stored lines above zero after the posting. The inner JOIN leaves out lines whose
// method is no longer registered, as these have no geracr to check against.
void FechaVenda::ChecaLancamento(int venda) {
    Leitura c(m_conexao,
              QStringLiteral("SELECT VF.ID_FORMA, VF.TIPO, FP.GERACR, FP.DESCRICAO FROM VENDAS_FPG VF JOIN "
                             "FORMA_PAGAMENTO FP ON FP.CODIGO = VF.ID_FORMA WHERE VF.VENDAS_MASTER = :V AND "
                             "VF.VALOR > 0 ORDER BY VF.TIPO, VF.CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<LinhaChecada> linhas;
    while (c.proximo())
        linhas.append({c.valor(0), texto(c, 1).trimmed(), texto(c, 2).trimmed(), texto(c, 3)});
    checarLancamento(venda, linhas);
}

// Confirms that the posting left the rows the lines call for. It counts rows and does not compare
// amounts. A method with geracr R whose kind has no destination, cash for example, posts nothing
// and is stopped here. The exception leaves the surrounding transaction unconfirmed.
void FechaVenda::checarLancamento(int venda, const QList<LinhaChecada>& linhas) {
    const ConfigFechamento cfg = configDoFechamento();
    for (const LinhaChecada& l : linhas) {
        if (l.geracr == QLatin1String("R")) {
            // Cards posted to the cash book have no receivables: only that line is passed over.
            if ((l.tipo == QLatin1String("C") || l.tipo == QLatin1String("E")) && cfg.lancarCartaoCaixa)
                continue;
            // Receivables are looked up by sale and method, so two lines of one method are both
            // satisfied by the same rows.
            Leitura r(m_conexao, QStringLiteral("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = :V AND "
                                                "FPG_VENDA = :F"));
            r.bind(QStringLiteral(":V"), venda).bind(QStringLiteral(":F"), l.forma);
            r.executar();
            if (r.proximo() && r.valor(0).toInt() > 0)
                continue;
            throw Erro(QStringLiteral("Não foi gerado ") + l.descricao + QStringLiteral(" [CONTAS RECEBER]"));
        }
        // Customer account rows are looked up by sale alone, without the method.
        if (l.geracr == QLatin1String("C")) {
            Leitura f(m_conexao, QStringLiteral("SELECT COUNT(*) FROM PESSOA_CONTA WHERE FKVENDA = :V"));
            f.bind(QStringLiteral(":V"), venda).executar();
            if (!f.proximo() || f.valor(0).toInt() == 0)
                throw Erro(QStringLiteral("Não foi gerado ") + l.descricao +
                           QStringLiteral(" [FICHA CLIENTE]"));
        }
    }
}

void FechaVenda::fecharVenda(int venda, const QString& flag, const Turno& turno, std::optional<int> necf) {
    fecharVenda(venda, flag, turno, necf, false);
}

// Marks the sale as finished and writes its register movement and cash row, all in one
// transaction. linhasFinalizadas tells that the lines already carry 'F' and their net TOTAL;
// without that they must be finished here. lancado is null unless the posting in this same
// transaction knows the amounts.
void FechaVenda::fecharVenda(int venda, const QString& flag, const Turno& turno, std::optional<int> necf,
                             bool linhasFinalizadas, const Lancado* lancado) {
    Transacao t(m_conexao);
    // The sale row first: a second terminal finishing the same sale waits here, then finds the movement.
    MudancaSituacao fechamento{QStringLiteral("FLAG_NFCE = :FLAG, TIPO = :TIPO, LOTE = :LOTE, NECF = :NECF"),
                               {},
                               {{QStringLiteral(":FLAG"), flag.left(1)},
                                {QStringLiteral(":TIPO"), QStringLiteral("V")},
                                {QStringLiteral(":LOTE"), turno.lote > 0 ? QVariant(turno.lote) : QVariant()},
                                {QStringLiteral(":NECF"), necf ? QVariant(*necf) : QVariant()}}};
    if (lancado) {
        // The posting's cash and change go with the same write.
        fechamento.colunas += QStringLiteral(", DINHEIRO = :DINHEIRO, TROCO = :TROCO");
        fechamento.valores.emplace_back(QStringLiteral(":DINHEIRO"), valorSql(lancado->dinheiro));
        fechamento.valores.emplace_back(QStringLiteral(":TROCO"), valorSql(lancado->troco));
    }
    // The posting in this transaction read the sale open: that state is the one it leaves.
    // Otherwise the state read once here is the one the change starts from.
    if (lancado && lancado->situacao) {
        mudarSituacaoVenda(m_conexao, venda, *lancado->situacao, SituacaoVenda::Valor::Finalizada,
                           fechamento);
    } else if (const std::optional<SituacaoVenda> atual = situacaoVenda(m_conexao, venda);
               atual == SituacaoVenda::Valor::Finalizada) {
        // Finished already: the situation stays and the other columns are written again, so that
        // repeating the finishing is not an illegal change of state.
        manterSituacaoVenda(m_conexao, venda, SituacaoVenda::Valor::Finalizada, fechamento);
    } else if (atual) {
        mudarSituacaoVenda(m_conexao, venda, *atual, SituacaoVenda::Valor::Finalizada, fechamento);
    } else {
        // No known state could be read, so the change is asked for without naming a starting one.
        mudarSituacaoVenda(m_conexao, venda, SituacaoVenda::Valor::Finalizada, fechamento);
    }
    passo("venda-fechada");
    // What the register summary counts: every line of a finished sale, net of its change (finished already
    // when the posting ran just before in this transaction).
    if (!linhasFinalizadas)
        finalizarLinhas(venda);
    passo("linhas-fechadas");
    // Has to come after the change of situation. Without amounts in lancado it reads the sale row
    // again and writes nothing unless it finds it finished.
    LancaContaMovimento(venda, turno, lancado);
    passo("movimento");
    LancaDinheiroCaixa(venda, turno, lancado);
    t.commit();
}

void FechaVenda::LancaDinheiroCaixa(int venda, const Turno& turno) {
    LancaDinheiroCaixa(venda, turno, nullptr);
}

// Enters the sale's cash, net of change, in the general account. An earlier row of the same sale
// is removed first, so repeating the finishing leaves one row and not two.
void FechaVenda::LancaDinheiroCaixa(int venda, const Turno& turno, const Lancado* lancado) {
    // Only a sale of an open register: its closing takes the shift's cash out of the cash book again.
    if (turno.caixa <= 0)
        return;
    Transacao t(m_conexao);
    const QString historico =
        QStringLiteral("VENDA Nº") + QString::number(venda) + QStringLiteral(" DINHEIRO");
    const ConfigFechamento cfg = configDoFechamento();
    // The method found for kind 'D' marks the row. The deletion and the insertion below use this
    // same code, which is how a repeated run recognises its own row.
    const int forma = financeiro::AuxiliaresFinanceiros(m_conexao).buscafpg(QStringLiteral("D"));
    // Finished twice (two terminals), the sale still has one such row. Only the cash row of the general
    // account goes: a deposit of the same sale carries the same kind and history. A posting in this
    // transaction removed the sale's rows already (and knows its cash), unless it posted a deposit.
    if (!lancado || lancado->comDeposito)
        financeiro::apagarCaixaVenda(m_conexao, venda, QStringLiteral("DP"), historico, cfg.caixaGeral,
                                     forma);
    Currency dinheiro;
    if (lancado) {
        dinheiro = lancado->dinheiroCaixa;
    } else {
        // Cash is told here by the method's kind, not by the kind stored on the line.
        // lancarLinhasGravadas uses the same test for dinheiroCaixa, so both ways reach the same
        // figure.
        Consulta d(
            m_conexao,
            QStringLiteral("SELECT COALESCE(SUM(P.VALOR - COALESCE(P.TROCO, 0)), 0) FROM VENDAS_FPG P JOIN "
                           "FORMA_PAGAMENTO F ON F.CODIGO = P.ID_FORMA WHERE P.VENDAS_MASTER = :V AND "
                           "P.VALOR > 0 AND F.TIPO = 'D'"));
        d.bind(QStringLiteral(":V"), venda).executar();
        dinheiro = d.proximo() ? paraMoeda(d.valor(0)) : Currency();
    }
    // A sale without cash leaves no row in the cash book, not a row of zero.
    if (dinheiro > Currency()) {
        LinhaCaixaVenda l;
        l.emissao = QDate::currentDate();
        l.tipoMovimento = QStringLiteral("DP");
        l.historico = historico;
        l.entrada = dinheiro;
        l.plano = cfg.planoVenda;
        l.conta = cfg.caixaGeral;
        l.forma = forma;
        inserirCaixa(m_conexao, m_sessao, venda, l);
    }
    t.commit();
}

void FechaVenda::LancaContaMovimento(int venda, const Turno& turno) {
    LancaContaMovimento(venda, turno, nullptr);
}

// Writes the sale's movement in the register: the existing row is updated, otherwise one is
// inserted, so a sale has one movement however often it is finished. ENTRADA is the sale's whole
// total, with every kind of payment in it, and TROCA stands beside it.
void FechaVenda::LancaContaMovimento(int venda, const Turno& turno, const Lancado* lancado) {
    Transacao t(m_conexao);
    Currency total, troca;
    bool existe = false;
    QVariant movimento;
    // lancarLinhasGravadas clears troca when an exchange line was posted, as TOTAL_TROCA has then
    // changed in the row. In that case the row is read again, even though lancado exists.
    if (lancado && lancado->troca) {
        // Posted in this transaction: finished just now, its earlier movement removed with its money.
        total = lancado->total;
        troca = *lancado->troca;
    } else {
        // The sale row with its movement row, when it has one already (sorted, not walked along the key's
        // index: see linhas).
        Consulta v(
            m_conexao,
            QStringLiteral("SELECT VM.SITUACAO, VM.TOTAL, VM.TOTAL_TROCA, (SELECT FIRST 1 CM.CODIGO FROM "
                           "CONTAS_MOVIMENTO CM WHERE CM.FKVENDA = VM.CODIGO ORDER BY CM.CODIGO + 0) AS "
                           "MOVIMENTO FROM VENDAS_MASTER VM WHERE VM.CODIGO = :V"));
        v.bind(QStringLiteral(":V"), venda).executar();
        if (!v.proximo() ||
            SituacaoVenda::daLetra(v.texto(QStringLiteral("SITUACAO"))) != SituacaoVenda::Valor::Finalizada) {
            // Nothing written: the scope ends confirmed, or it would undo a caller's transaction.
            t.commit();
            return;
        }
        total = moeda(v, "TOTAL");
        troca = moeda(v, "TOTAL_TROCA");
        existe = !v.nulo(QStringLiteral("MOVIMENTO"));
        movimento = v.valor(QStringLiteral("MOVIMENTO"));
    }
    // The clock is read once, so date and hour belong to the same moment even around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    // Both statements use the same parameter names, which lets one function bind either of them. A
    // column added to one has to be added to the other.
    const QString sql =
        existe ? QStringLiteral(
                     "UPDATE CONTAS_MOVIMENTO SET ID_CONTA_CAIXA = :CX, ID_USUARIO = :U, HISTORICO = :H, "
                     "DATA = :D, HORA = :HR, ENTRADA = :E, TROCA = :T, SAIDA = 0, FKVENDA = :V, LOTE = "
                     ":L WHERE CODIGO = :C")
               : QStringLiteral(
                     "INSERT INTO CONTAS_MOVIMENTO (ID_CONTA_CAIXA, ID_USUARIO, HISTORICO, DATA, HORA, "
                     "ENTRADA, TROCA, SAIDA, FKVENDA, LOTE, CODIGO) VALUES (:CX, :U, :H, :D, :HR, :E, "
                     ":T, 0, :V, :L, :C)");
    const auto gravar = [&](const QVariant& codigo) {
        m_conexao.executar(sql,
                           {{QStringLiteral(":CX"), turno.caixa > 0 ? QVariant(turno.caixa) : QVariant()},
                            {QStringLiteral(":U"), turno.usuario > 0 ? QVariant(turno.usuario) : QVariant()},
                            {QStringLiteral(":H"), QStringLiteral("REF.VENDA Nº") + QString::number(venda)},
                            {QStringLiteral(":D"), agora.date()},
                            {QStringLiteral(":HR"), agora.time()},
                            {QStringLiteral(":E"), valorSql(total)},
                            {QStringLiteral(":T"), valorSql(troca)},
                            {QStringLiteral(":V"), venda},
                            {QStringLiteral(":L"), turno.lote > 0 ? QVariant(turno.lote) : QVariant()},
                            {QStringLiteral(":C"), codigo}});
    };
    // An update keeps the key the movement already has; a new key is taken from the reserved block
    // for an insertion alone.
    if (existe)
        gravar(movimento);
    else
        comChaveInterna(m_conexao, QStringLiteral("CONTAS_MOVIMENTO"), [&](int codigo) { gravar(codigo); });
    t.commit();
}

// Compares without COALESCE, so lines with a null amount or a null TEF mark are not removed here,
// whereas finalizarLinhas does remove them.
void FechaVenda::ApagaFpgZerada(int venda) {
    m_conexao.executar(
        QStringLiteral("DELETE FROM VENDAS_FPG WHERE VENDAS_MASTER = :CODIGO AND VALOR = 0 AND "
                       "FEZ_TEF = 'N'"),
        {{QStringLiteral(":CODIGO"), venda}});
}

namespace {
// How many pending rows one closing may join to the sums. juntarResumoAsVezes multiplies it by the
// closings it waited for: 200 x 32 = 6400.
constexpr int PendentesPorFechamento = 200;
// Closings of the payment window between two joins of the ranking's pending rows: one closing in 32 pays
// the join's commit (one in 8 made it the closings' 95th percentile), and the sums of a product's month and
// year rows are written once for all those sales.
constexpr int FechamentosPorJuncao = 32;
} // namespace

// Finishes a sale whose payment is already posted. The function passed to emTransacao may run more
// than once, on fresh rows, so it must not keep state from one run to the next.
void FechaVenda::finalizar(int venda, const QString& flag, const Turno& turno, std::optional<int> necf) {
    emTransacao(m_conexao, [&] {
        // fecharVenda already removed every line at 0 without a card transaction: ApagaFpgZerada's lines are
        // among them.
        fecharVenda(venda, flag, turno, necf);
        passo("fpg-zerada");
    });
    passo("finalizada");
    // Outside the transaction on purpose: the sale is already confirmed, and nothing that happens
    // to the sums can undo it.
    juntarResumo(PendentesPorFechamento);
}

// The count belongs to this object. After a join the next 31 calls return at once and the 32nd
// joins again, with a limit large enough for what gathered meanwhile.
void FechaVenda::juntarResumoAsVezes() {
    // Every few closings, not at each: the join is a commit of its own, which cost a closing as much as its
    // own write. Readers of the sums add what is pending, so the ranking reads the same meanwhile.
    if (++m_fechamentosSemJuntar < FechamentosPorJuncao)
        return;
    m_fechamentosSemJuntar = 0;
    juntarResumo(PendentesPorFechamento * FechamentosPorJuncao);
}

void FechaVenda::juntarResumo(int limite) {
    // The sale's lines, pending in the ranking's sums, join them now (with what other writers left, a
    // bounded amount). The sale is closed already: a failure here only leaves them pending.
    try {
        // An Erro is logged and goes no further; another kind of exception would still reach the
        // caller.
        ResumoVendas(m_conexao).juntarPendentes(limite);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Resumo das vendas: ") + e.mensagem());
    }
}

// Saves the sale row together with an amount that may still be in the edit field. A refused amount
// does not stop the saving: its message is the return value, and an empty text means that nothing
// was refused.
QString FechaVenda::gravarConclusao(VendaFechamento& v, const std::optional<ValorLinha>& digitado) {
    QString recusa;
    Transacao t(m_conexao);
    if (digitado) {
        // A refused statement leaves the transaction as it was before it: the sale row is still saved.
        try {
            gravarValor(digitado->linha, digitado->valor);
        } catch (const Erro& e) {
            recusa = e.mensagem();
        }
    }
    gravarVenda(v);
    t.commit();
    return recusa;
}

// Closes a sale from its stored lines. Without a shift it posts the money and leaves the sale
// open; with one it also finishes it, in the same transaction, so a sale is not left posted but
// unfinished by a failure between the two.
VendaFechamento FechaVenda::concluir(int venda, const Decisoes& decisoes, bool frete,
                                     const std::optional<Turno>& finalizarNoTurno) {
    // Shared by both branches below. The check stands between posting and finishing, so a line
    // without its receivable stops the sale before it is marked finished.
    const auto lancar = [&] {
        lancarFechamento(venda, decisoes, frete);
        ChecaLancamento(venda);
        if (finalizarNoTurno) {
            fecharVenda(venda, QStringLiteral("N"), *finalizarNoTurno);
            passo("fpg-zerada");
        }
    };
    if (finalizarNoTurno) {
        // As finalizar: another terminal finishing the same sale first makes it run again on fresh rows.
        emTransacao(m_conexao, lancar);
        passo("finalizada");
        juntarResumo(PendentesPorFechamento);
    } else {
        Transacao t(m_conexao);
        lancar();
        t.commit();
    }
    // Read after the transaction ended, so the caller gets the row as stored, with cash, change
    // and situation.
    std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v)
        throw Erro(QStringLiteral("Venda %1 não encontrada!").arg(venda));
    return *v;
}

// Builds one text out of the paid lines: an opening bar, then description, colon, amount and a
// closing bar for each line. A sale without paid lines gives the single bar.
QString FechaVenda::Parcelas(int venda) {
    Leitura c(m_conexao,
              QStringLiteral("SELECT FP.DESCRICAO, VF.VALOR FROM VENDAS_FPG VF LEFT JOIN FORMA_PAGAMENTO "
                             "FP ON FP.CODIGO = VF.ID_FORMA WHERE VF.VENDAS_MASTER = :V AND VF.VALOR > "
                             "0 ORDER BY VF.CODIGO + 0"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QString r = QStringLiteral("|");
    while (c.proximo())
        r += texto(c, 0) + QLatin1Char(':') + formatoMoeda(moeda(c, 1)) + QLatin1Char('|');
    return r;
}

void FechaVenda::gravarFormaPagamento(int venda, const QString& texto) {
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET FORMA_PAGAMENTO = :F WHERE CODIGO = :V"),
                       {{QStringLiteral(":F"), texto.left(1000)}, {QStringLiteral(":V"), venda}});
}

// Card lines of both kinds, credit and debit, whether or not they went through TEF.
Currency FechaVenda::SomaCartao(int venda) {
    return somaLinhas(venda, QStringLiteral("'C', 'E'"));
}

// Narrower than SomaCartao: cards whose method uses TEF. It says nothing about whether they were
// charged yet.
Currency FechaVenda::TotalCartaoTEF(int venda) {
    return escalarMoeda(
        QStringLiteral("SELECT COALESCE(SUM(VF.VALOR), 0) FROM VENDAS_FPG VF JOIN FORMA_PAGAMENTO "
                       "FP ON FP.CODIGO = VF.ID_FORMA WHERE VF.VENDAS_MASTER = :V AND VF.TIPO IN "
                       "('C', 'E') AND FP.USA_TEF = 'S'"),
        {{QStringLiteral(":V"), venda}});
}

// What has really been charged, by the mark on the line and not by the method's setting.
Currency FechaVenda::TotalTEF(int venda) {
    return escalarMoeda(
        QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND "
                       "FEZ_TEF = 'S'"),
        {{QStringLiteral(":V"), venda}});
}

// The lines still to be charged: a card kind, a method that uses TEF, an amount above zero and no
// charge yet. A null mark counts as not charged. Once a line is marked it leaves this list, so
// going through it again does not charge it twice.
QList<LinhaTEF> FechaVenda::linhasTEF(int venda) {
    Leitura c(m_conexao,
              QStringLiteral("SELECT VF.CODIGO, VF.TIPO, VF.VALOR FROM VENDAS_FPG VF JOIN FORMA_PAGAMENTO "
                             "FP ON FP.CODIGO = VF.ID_FORMA WHERE VF.VENDAS_MASTER = :V AND FP.USA_TEF = "
                             "'S' AND COALESCE(VF.FEZ_TEF, 'N') = 'N' AND VF.VALOR > 0 AND VF.TIPO IN "
                             "('C', 'E') ORDER BY VF.CODIGO + 0"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<LinhaTEF> r;
    while (c.proximo())
        r.append({inteiroDe(c, 0), texto(c, 1).trimmed(), moeda(c, 2)});
    return r;
}

// --- The payment window's path: the typed amounts kept in memory until Concluir ---

SomaPagamentos PagamentoVenda::somas() const {
    // The same split as the query in FechaVenda::somas: 'D' is cash, anything else is not. The two
    // must stay equal, as the window shows this one and the posting of stored lines checks that
    // one.
    SomaPagamentos s;
    for (const LinhaPagamento& l : linhas)
        (l.tipo == QLatin1String("D") ? s.dinheiro : s.outros) += l.valor;
    s.total = s.dinheiro + s.outros;
    return s;
}

// Adds the lines whose kind is in the list. An empty list, or no line of those kinds, gives zero,
// which the checks take as "not used in this sale".
Currency PagamentoVenda::soma(const QStringList& tipos) const {
    Currency r;
    for (const LinhaPagamento& l : linhas)
        if (l.valor > Currency() && tipos.contains(l.tipo))
            r += l.valor;
    return r;
}

// The single way the window's methods change an amount, which keeps three rules: nothing negative,
// nothing beyond cents, and no new amount on a line charged by TEF.
void PagamentoVenda::definirValor(int indice, Currency valor) {
    if (valor < Currency())
        throw Erro(QStringLiteral("Valor informado está incorreto!"));
    // An index outside the list is ignored without an error, so digitar does nothing while no line
    // is chosen. A negative amount is refused even then, as it is tested first.
    if (indice < 0 || indice >= linhas.size())
        return;
    LinhaPagamento& l = linhas[indice];
    // A line charged by TEF keeps the amount charged until the charge is undone.
    if (l.fezTef && l.valor.rounded(2) != valor.rounded(2))
        throw Erro(
            QStringLiteral("Esta forma de pagamento já foi cobrada no cartão pelo TEF: o valor não pode "
                           "ser alterado."));
    l.valor = valor.rounded(2);
}

Currency PagamentoVenda::restante() const {
    return valorRestante(venda.total, somas().total);
}

Currency PagamentoVenda::troco() const {
    return CalculaTroco(somas(), venda.total);
}

// Moves the payment to another line. An untouched full total moves along, while a partial amount
// stays. On a sale of 100 with 100 in cash, choosing the card gives cash 0 and card 100; with 40
// typed in cash, it gives cash 40 and card 60.
void PagamentoVenda::escolher(int linha) {
    if (linha < 0 || linha >= linhas.size())
        return;
    const int de = std::exchange(atual, linha);
    if (de == linha)
        return;
    // An amount equal to the total is taken as the proposed one and given up. It has to be cleared
    // before the missing amount is worked out below, or nothing would be missing.
    if (de >= 0 && de < linhas.size() && linhas[de].valor == venda.total && !linhas[de].fezTef)
        definirValor(de, Currency());
    // Added to what the line already holds, so returning to a line with 30 while 20 is missing
    // makes it 50.
    if (const Currency falta = restante(); falta > Currency())
        definirValor(linha, linhas[linha].valor + falta);
}

// Returns whether the key belonged to a line, so that the caller can use other keys for something
// else.
bool PagamentoVenda::escolherPorTecla(QChar tecla) {
    const std::optional<int> linha = linhaDaTecla(tecla, static_cast<int>(linhas.size()));
    if (!linha)
        return false;
    // Handled here because escolher returns at once when the line does not change.
    if (*linha == atual) {
        // The letter of the line the cashier is on still gives it what is missing.
        if (const Currency falta = restante(); falta > Currency())
            definirValor(atual, linhas[atual].valor + falta);
        return true;
    }
    escolher(*linha);
    return true;
}

// The arrows move one line up or down and stop at both ends. Unlike escolher they do not fill in a
// missing amount: the full total follows the cursor and partial amounts stay where they are.
void PagamentoVenda::seta(bool abaixo) {
    const int proxima = atual + (abaixo ? 1 : -1);
    if (atual < 0 || proxima < 0 || proxima >= linhas.size())
        return;
    const int de = std::exchange(atual, proxima);
    // A charged line on either side keeps the amounts in place, as definirValor would refuse to
    // change it.
    if (linhas[de].valor == venda.total && !linhas[de].fezTef && !linhas[proxima].fezTef) {
        definirValor(de, Currency());
        definirValor(proxima, venda.total);
    }
}

void PagamentoVenda::digitar(Currency valor) {
    definirValor(atual, valor);
}

// A missing amount is reported first, with its own wording. What is left for recusaPagamento is
// mainly the case of other kinds exceeding the sale.
QString PagamentoVenda::recusa() const {
    if (restante() > Currency())
        return QStringLiteral("Valor recebido é menor que o valor total da venda!");
    return recusaPagamento(somas(), venda.total);
}

// The pointer leads into formas and holds until that list changes. Null means that the method is
// not among those loaded with the payment.
const FormaPagamentoPDV* PagamentoVenda::forma(int codigo) const {
    for (const FormaPagamentoPDV& f : formas)
        if (f.codigo == codigo)
            return &f;
    return nullptr;
}

// While a closing runs on a payment, the settings are the payment's: read once, at its opening.
class FechaVenda::ComConfig {
public:
    // Keeps a pointer to the settings and not a copy, so the payment must outlive this object. The
    // previous pointer is remembered, which allows nesting: concluir sets it and gravarPagamento
    // sets it again inside.
    ComConfig(FechaVenda& f, const ConfigFechamento& c) : m_f(f), m_anterior(std::exchange(f.m_cfg, &c)) {}
    // Runs on exceptions too, so a failed closing does not leave m_cfg pointing to a payment that
    // may be gone.
    ~ComConfig() { m_f.m_cfg = m_anterior; }
    // A copy would put the previous pointer back a second time, at the wrong moment.
    ComConfig(const ComConfig&) = delete;
    ComConfig& operator=(const ComConfig&) = delete;

private:
    FechaVenda& m_f;
    const ConfigFechamento* m_anterior;
};

// Without a payment in course the settings are read from the database at every call. Within one
// closing the pointer gives the same values to all steps.
ConfigFechamento FechaVenda::configDoFechamento() {
    return m_cfg ? *m_cfg : configuracao();
}

// Loads a stored sale in the shape the checks expect. A sale not found becomes an empty one with
// the code asked for, not an error. formas stays empty, so forma() finds nothing in this object.
PagamentoVenda FechaVenda::lido(int venda) {
    PagamentoVenda p;
    p.venda = lerVenda(venda).value_or(VendaFechamento{});
    p.venda.codigo = venda;
    p.config = configDoFechamento();
    p.linhas = linhas(venda);
    return p;
}

// Opens the payment in memory and writes nothing, unlike the overload that takes just the sale.
// The lines already charged by TEF come first, then one for each remaining method.
PagamentoVenda FechaVenda::abrirPagamento(int venda, const ConfigFechamento& config) {
    PagamentoVenda p;
    p.config = config;
    const std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v)
        throw Erro(QStringLiteral("Venda não encontrada!"));
    exigirAberta(*v);
    p.formas = formasPDV();
    // Lines of an earlier opening go when the payment is stored, unless a card transaction was approved
    // on them: those stay as they are, and their methods get no second line.
    QList<int> comTef;
    for (const LinhaPagamento& l : linhas(venda)) {
        if (!l.fezTef)
            continue;
        p.linhas.append(l);
        comTef << l.forma;
        // A charged line may belong to a method no longer offered. It is added with what the line
        // tells, so its description and kind are known; geracr stays empty, and such a line
        // proposes no posting.
        if (!p.forma(l.forma))
            p.formas.append({l.forma, l.descricao, l.tipo, {}, 0, 0, 0, {}, 0, 0});
    }
    // A line not stored has a provisional negative code; storing it gives it its key.
    int provisorio = 0;
    for (const FormaPagamentoPDV& f : std::as_const(p.formas)) {
        if (comTef.contains(f.codigo))
            continue;
        LinhaPagamento l;
        // Runs -1, -2, -3, so it cannot meet a stored key. The cashier's decisions refer to these
        // codes until lancarPagamento translates them.
        l.codigo = --provisorio;
        l.forma = f.codigo;
        l.tipo = f.tipo.left(1).trimmed();
        l.descricao = f.descricao;
        p.linhas.append(l);
    }
    // Has to be set before gerar, which distributes the total it finds in p.venda.
    p.venda = *v;
    gerar(p);
    return p;
}

// The in-memory twin of Gera, with the same rules for the card already charged, the clothes shop
// and the line described as DINHEIRO. A change in one has to be made in the other, or the two ways
// of opening a payment would propose different amounts.
void FechaVenda::gerar(PagamentoVenda& p) {
    for (LinhaPagamento& l : p.linhas)
        if (!l.fezTef)
            l.valor = {};
    const SomaPagamentos s = p.somas();
    if (s.total.rounded(2) == p.venda.total.rounded(2) || !p.config.pagamentoDinheiro)
        return;
    // Total 100 and nothing charged proposes 100 in cash; with 40 charged it proposes 0, and 60
    // remains to be typed.
    Currency valor = s.total > Currency() ? Currency() : p.venda.total;
    if (p.config.lojaRoupa && p.venda.os > 0 && m_ordens)
        if (const std::optional<Currency> produtos = m_ordens->totalProdutos(p.venda.os))
            valor = *produtos;
    for (LinhaPagamento& l : p.linhas)
        if (l.descricao.trimmed().toUpper() == QLatin1String("DINHEIRO") && l.valor.isZero())
            l.valor = valor.rounded(2);
}

// The payment's own settings are put in force for the call, which spares a read and keeps the
// default customer the same as in the window.
void FechaVenda::gravarVenda(PagamentoVenda& p) {
    ComConfig com(*this, p.config);
    gravarVenda(p.venda);
}

// Replaces the stored lines with those in memory and writes the new keys back into p. zeradas
// tells whether lines at zero are stored too. With fechamento given and no charged line left in
// the table, the lines go in already finished and a Lancado describes them; otherwise the result
// is empty and the caller posts from the stored lines.
std::optional<FechaVenda::Lancado> FechaVenda::gravarLinhas(PagamentoVenda& p, bool zeradas,
                                                            const VendaFechamento* fechamento) {
    const int venda = p.venda.codigo;
    const Parametros chave{{QStringLiteral(":V"), venda}};
    // Lines of an earlier opening go; what a card transaction approved meanwhile kept is not written again.
    QList<int> ficam, formasQueFicam;
    bool apagar = false;
    {
        Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, ID_FORMA, FEZ_TEF FROM VENDAS_FPG WHERE "
                                             "VENDAS_MASTER = :V"));
        c.bind(chave).executar();
        while (c.proximo()) {
            // A null mark reads as empty text and so counts as not charged, in step with the
            // COALESCE of the DELETE below.
            if (c.texto(QStringLiteral("FEZ_TEF")).trimmed() != S) {
                apagar = true;
                continue;
            }
            ficam << inteiroDe(c, "CODIGO");
            formasQueFicam << inteiroDe(c, "ID_FORMA");
        }
    }
    if (apagar)
        m_conexao.executar(QStringLiteral("DELETE FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND "
                                          "COALESCE(FEZ_TEF, 'N') <> 'S'"),
                           chave);
    // Pointers into p.linhas, so that the keys can be written back. The list must not grow or
    // shrink before the last loop is done.
    QList<LinhaPagamento*> gravar;
    for (LinhaPagamento& l : p.linhas) {
        // Skipped by key or by method. A line typed for a method that was charged meanwhile is
        // dropped in favour of the stored one and keeps its provisional code.
        if (ficam.contains(l.codigo) || formasQueFicam.contains(l.forma))
            continue;
        if (!zeradas && l.valor.rounded(2).isZero())
            continue;
        gravar << &l;
    }
    // The closing's lines alone: stored as the posting leaves them (finished, net of the change), so that
    // neither the change nor the finishing writes them again.
    std::optional<Lancado> lancado;
    if (fechamento && ficam.isEmpty()) {
        // Summed from rounded amounts, as these are what the INSERT stores. The check that follows
        // then judges the same figures a later read would find.
        SomaPagamentos s;
        for (const LinhaPagamento* l : std::as_const(gravar))
            (l->tipo.left(1) == QLatin1String("D") ? s.dinheiro : s.outros) += l->valor.rounded(2);
        s.total = s.dinheiro + s.outros;
        const QString recusa = recusaPagamento(s, fechamento->total);
        // Thrown after the old lines were deleted: it relies on the caller's transaction to bring
        // them back.
        if (!recusa.isEmpty())
            throw Erro(recusa);
        lancado.emplace();
        lancado->situacao = SituacaoVenda::daLetra(fechamento->situacao);
        lancado->total = fechamento->total;
        lancado->troca = fechamento->totalTroca;
        lancado->dinheiro = s.dinheiro;
        // Both sums hold cents: the change is stored as computed.
        lancado->troco = s.dinheiro.isZero() ? Currency() : s.total - fechamento->total;
    }
    Consulta ins(m_conexao);
    bool trocoGravado = false;
    // For a sale of 87.50 paid with card 50 and cash 50, the card line gets TROCO 0 and TOTAL
    // 50.00, the cash line TROCO 12.50 and TOTAL 37.50. The TOTAL values add up to the sale.
    for (LinhaPagamento* l : std::as_const(gravar)) {
        const Currency valor = l->valor.rounded(2);
        Currency troco;
        // The change goes on the first cash line above 0 (the lowest key: keys are taken in this order).
        if (lancado && !trocoGravado && lancado->troco > Currency() &&
            l->tipo.left(1) == QLatin1String("D") && valor > Currency()) {
            troco = lancado->troco;
            trocoGravado = true;
        }
        // The two statements differ in the columns of a finished line. The short one leaves
        // SITUACAO and TOTAL for finalizarLinhas to fill.
        if (lancado)
            ins.preparar(QStringLiteral(
                "INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TROCO, FK_USUARIO, FEZ_TEF, "
                "TIPO, SITUACAO, TOTAL) VALUES (:C, :V, :F, :VALOR, :TROCO, :U, 'N', :T, 'F', :TOTAL)"));
        else
            ins.preparar(
                QStringLiteral("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TROCO, "
                               "FK_USUARIO, FEZ_TEF, TIPO) VALUES (:C, :V, :F, :VALOR, 0, :U, 'N', :T)"));
        // The provisional code is replaced by the real key. lancarPagamento depends on this to
        // match the cashier's decisions to the stored lines.
        l->codigo = comChaveInterna(m_conexao, QStringLiteral("VENDAS_FPG"), [&](int codigo) {
            ins.bind(QStringLiteral(":C"), codigo)
                .bind(QStringLiteral(":V"), venda)
                .bind(QStringLiteral(":F"), l->forma)
                .bind(QStringLiteral(":VALOR"), valor)
                .bind(QStringLiteral(":U"), m_sessao.usuario)
                .bind(QStringLiteral(":T"), l->tipo.left(1));
            if (lancado)
                ins.bind(QStringLiteral(":TROCO"), valorSql(troco))
                    .bind(QStringLiteral(":TOTAL"), valor - troco);
            ins.executar();
        });
        if (lancado && troco > Currency())
            lancado->linhaTroco = l->codigo;
    }
    if (lancado && trocoGravado) {
        // Finds the lowest key among the cash lines above zero, the same line LancaTroco would
        // choose by its query. 0 means that none was found yet.
        int primeira = 0;
        for (const LinhaPagamento* l : std::as_const(gravar))
            if (l->tipo.left(1) == QLatin1String("D") && l->valor.rounded(2) > Currency() &&
                (primeira == 0 || l->codigo < primeira))
                primeira = l->codigo;
        // A key out of order (taken again from the table): the change moves to the first line as ever.
        if (primeira != lancado->linhaTroco) {
            LancaTroco(venda, lancado->troco);
            // Moving the change alters the net amount of two lines, so their TOTAL has to be
            // worked out again.
            finalizarLinhas(venda);
            lancado->linhaTroco = primeira;
        }
    }
    return lancado;
}

// Stores the typed payment without closing the sale. A payment without a sale code is ignored, and
// a sale closed meanwhile is left alone; that early return confirms the scope, since nothing was
// written.
void FechaVenda::gravarPagamento(PagamentoVenda& p) {
    if (p.venda.codigo <= 0)
        return;
    ComConfig com(*this, p.config);
    Transacao t(m_conexao);
    // A sale finished meanwhile (another terminal) keeps its own lines.
    if (vendaEncerrada(m_conexao, p.venda.codigo)) {
        t.commit();
        return;
    }
    gravarVenda(p.venda);
    gravarLinhas(p);
    t.commit();
}

// Accepts a missing document below 10,000.00 and otherwise demands a valid one. It returns
// normally when the sale may go on and throws with the message for the cashier when not.
void FechaVenda::ValidaCPF_CNPJ(const VendaFechamento& v) {
    QString documento = v.cpfNota.toUpper();
    // Takes out spaces, dots, slashes and hyphens, nothing else. Other characters stay,
    // upper-cased, for the length test and the validators to judge.
    documento.remove(QRegularExpression(QStringLiteral("[\\s./-]")));
    // Eleven zeros are the blank mask of a CPF and count as no document.
    if (documento.isEmpty() || documento == QLatin1String("00000000000")) {
        // The limit itself is included: 9,999.99 passes without a document and 10,000.00 does not.
        if (v.total >= Currency::fromInt(10000)) {
            const QString m =
                QStringLiteral("Informe o CPF/CNPJ do cliente! Valor igual ou superior a R$ 10.000,00");
            GravaLog(QStringLiteral("Erro -196: ") + m);
            throw Erro(m);
        }
        return;
    }
    if (documento.size() != 11 && documento.size() != 14)
        throw Erro(QStringLiteral("CPF/CNPJ inválido!"));
    // The length alone tells the two documents apart: 11 characters are checked as a CPF, 14 as a
    // CNPJ.
    const bool cpf = documento.size() == 11;
    const QString erro = cpf ? validador::ValidarCPF(documento) : validador::ValidarCNPJ(documento);
    if (erro.isEmpty())
        return;
    GravaLog((cpf ? QStringLiteral("Erro -194: ") : QStringLiteral("Erro -195: ")) + erro);
    throw Erro(erro + QStringLiteral("\r\nEntre em contato com o suporte técnico!"));
}

// The checks read outside any transaction (each read sees what was committed before it): the supervisor's
// window they may open is never inside one.
bool FechaVenda::ChecaFaturas(const PagamentoVenda& p, const Checagem& checagem) {
    // Concerns payments of kinds Q and F. Without them the customer's arrears do not matter and
    // nothing is read from the database.
    if (p.soma({QStringLiteral("Q"), QStringLiteral("F")}).isZero())
        return true;
    const int cliente = p.venda.cliente;
    // The default customer stands for nobody in particular, so there would be no one to owe the
    // instalments.
    if (cliente == p.config.clientePadrao)
        throw Erro(QStringLiteral("Selecione o cliente!"));
    // This sale's own instalments of an earlier attempt are not the customer's arrears.
    const Currency atraso = escalarMoeda(
        QStringLiteral("SELECT COALESCE(SUM(VL_RESTANTE), 0) FROM CRECEBER WHERE FKCLIENTE = :C AND "
                       "DTVENCIMENTO < CURRENT_DATE AND SITUACAO <> 'T' AND COALESCE(FK_VENDA, 0) <> :V"),
        {{QStringLiteral(":C"), cliente}, {QStringLiteral(":V"), p.venda.codigo}});
    // Any overdue amount hands the decision to the callback, whose answer is the result: true lets
    // the sale go on.
    if (atraso > Currency())
        return checagem.autorizar(QStringLiteral("Atenção! Existem parcelas em atraso!"));
    return true;
}

// Concerns payments of kind N, put on the customer's account. The sale goes on if the customer
// owes nothing or has paid something within the term; otherwise the callback decides.
bool FechaVenda::ChecaNotinhas(const PagamentoVenda& p, const Checagem& checagem) {
    if (p.soma({QStringLiteral("N")}).isZero())
        return true;
    const int cliente = p.venda.cliente;
    if (cliente == p.config.clientePadrao)
        throw Erro(QStringLiteral("Selecione o cliente!"));
    if (!p.config.prazoMaximo) {
        checagem.informar(QStringLiteral(
            "No cadastro de Empresa em configurações informe o campo Prazo Máximo da Nota Cliente!"));
        return false;
    }
    const int prazo = *p.config.prazoMaximo;
    // A term of zero or less turns the check off. The default customer has been refused before
    // this point all the same.
    if (prazo <= 0)
        return true;
    const Parametros doCliente{{QStringLiteral(":C"), cliente}, {QStringLiteral(":V"), p.venda.codigo}};
    const Currency saldo = escalarMoeda(
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)), 0) FROM PESSOA_CONTA "
                       "WHERE FKPESSOA = :C AND COALESCE(FKVENDA, 0) <> :V"),
        doCliente);
    // Payments less purchases: below zero the customer owes. This sale's own rows from an earlier
    // attempt are left out of the sum.
    if (saldo >= Currency())
        return true;
    const Currency debito = Currency() - saldo;
    // One payment inside the term is enough, whatever its amount. The comparison is strict: with a
    // term of 30, a payment made exactly 30 days ago no longer counts.
    Leitura pago(m_conexao, QStringLiteral("SELECT COUNT(*) FROM PESSOA_CONTA WHERE FKPESSOA = :C AND "
                                           "ENTRADA > 0 AND DATA_EMISSAO > :D"));
    pago.bind(QStringLiteral(":C"), cliente)
        .bind(QStringLiteral(":D"), QDate::currentDate().addDays(-prazo))
        .executar();
    if (pago.proximo() && pago.valor(0).toInt() > 0)
        return true;
    return checagem.autorizar(QStringLiteral("Atenção! Existem débitos a mais de ") + QString::number(prazo) +
                              QStringLiteral(" dias\r\nem nome deste cliente.\r\nTotal Débito:") +
                              formatoMoeda(debito));
}

bool FechaVenda::ChecaLimite(const PagamentoVenda& p, const Checagem& checagem) {
    const int cliente = p.venda.cliente;
    if (cliente == p.config.clientePadrao)
        return true;
    // A customer without a limit, or not found, gets a limit of zero.
    const Currency limite =
        escalarMoeda(QStringLiteral("SELECT COALESCE(LIMITE, 0) FROM PESSOA WHERE CODIGO = :C"),
                     {{QStringLiteral(":C"), cliente}});
    const Currency imediatos =
        p.soma({QStringLiteral("X"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("D")});
    if (imediatos > limite || !p.config.checaLimite)
        return true;
    // The part of this sale the customer will still owe: instalments and the customer account.
    const Currency credito = p.soma({QStringLiteral("Q"), QStringLiteral("F"), QStringLiteral("N")});
    // What this sale posted on an earlier attempt is counted once, as this sale's credit.
    const Parametros doCliente{{QStringLiteral(":C"), cliente}, {QStringLiteral(":V"), p.venda.codigo}};
    Currency debitos =
        escalarMoeda(QStringLiteral("SELECT COALESCE(SUM(VL_RESTANTE), 0) FROM CRECEBER WHERE FKCLIENTE = :C "
                                    "AND COALESCE(FK_VENDA, 0) <> :V"),
                     doCliente);
    // Purchases less payments, the opposite sign of the sum in ChecaNotinhas: above zero the
    // customer owes.
    const Currency ficha = escalarMoeda(
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(SAIDA, 0) - COALESCE(ENTRADA, 0)), 0) FROM PESSOA_CONTA "
                       "WHERE FKPESSOA = :C AND COALESCE(FKVENDA, 0) <> :V"),
        doCliente);
    // A balance in the customer's favour is not deducted from the open receivables.
    if (ficha > Currency())
        debitos += ficha;
    // Reaching the limit is allowed: with a limit of 1000, debts of 700 and 300 on credit now
    // pass, while debts of 701 ask for authorisation.
    if (limite >= credito + debitos)
        return true;
    return checagem.autorizar(
        QStringLiteral(
            "Atenção! Venda à prazo acima do limite permitido para o cliente\r\nLimite do cliente:") +
        formatoMoeda(limite) + QStringLiteral("\r\nTotal Débitos: ") + formatoMoeda(debitos) +
        QStringLiteral("\r\nTotal Venda: ") + formatoMoeda(credito) + QStringLiteral("\r\nTOTAL: ") +
        formatoMoeda(credito + debitos));
}

// Gives the window the same questions the posting will have, before anything is stored. The line
// codes in the result may be provisional, and the decisions come back under those same codes.
QList<Pendencia> FechaVenda::pendencias(const PagamentoVenda& p) {
    // The lines above 0 as the postings read them: by kind, then by code.
    QList<LinhaFinanceiro> linhasLancadas;
    for (const LinhaPagamento& l : p.linhas) {
        if (!(l.valor > Currency()))
            continue;
        LinhaFinanceiro f;
        f.codigo = l.codigo;
        f.tipo = l.tipo;
        f.valor = l.valor;
        // Without a method loaded for the line, forma stays empty and so does its geracr: no
        // question is asked for that line.
        if (const FormaPagamentoPDV* forma = p.forma(l.forma))
            f.forma = *forma;
        f.destino = destinoLinha(f.forma.geracr, f.tipo, p.config.lancarCartaoCaixa);
        linhasLancadas.append(f);
    }
    std::stable_sort(linhasLancadas.begin(), linhasLancadas.end(),
                     [](const LinhaFinanceiro& a, const LinhaFinanceiro& b) {
                         return a.tipo != b.tipo ? a.tipo < b.tipo : a.codigo < b.codigo;
                     });
    return pendencias(p.venda, linhasLancadas);
}

// Stores the typed payment, posts it and, given a shift, finishes the sale, in one transaction.
// Nothing is kept if a step fails. It expects the payment's settings to be in force already, as
// concluir arranges.
void FechaVenda::lancarPagamento(PagamentoVenda& p, const Decisoes& decisoes, bool frete,
                                 const std::optional<Turno>& finalizarNoTurno) {
    const int venda = p.venda.codigo;
    // The cashier's decisions name the lines by the codes they had; storing gives them their keys.
    QList<int> codigos;
    // Taken once, outside the function below: emTransacao may run that function again, and by then
    // the first run has put new keys into p.linhas. The pairing is by position, so the list must
    // keep its order and length.
    for (const LinhaPagamento& l : std::as_const(p.linhas))
        codigos << l.codigo;
    const auto lancar = [&] {
        gravarVenda(p.venda);
        // The sale as just written, read in this transaction: still open, and the amounts the posting takes.
        const std::optional<VendaFechamento> v = lerVenda(venda);
        if (!v)
            throw Erro(QStringLiteral("Venda não encontrada!"));
        // Stands after the write of the sale row; if the sale turns out to be closed, the
        // exception leaves that write unconfirmed too.
        exigirAberta(*v);
        // Lines at 0 would go again with the posting's finishing of the lines: they are not stored.
        std::optional<Lancado> lancado = gravarLinhas(p, false, &*v);
        passo("pagamento");
        Decisoes guardadas;
        // A decision made for provisional line -2 is filed under the key that line has just
        // received, say 512. GeraFinanceiro looks decisions up by stored key and would otherwise
        // fall back to the method's defaults.
        for (int i = 0; i < codigos.size(); ++i) {
            const int antes = codigos[i], agora = p.linhas[i].codigo;
            if (decisoes.parcelas.contains(antes))
                guardadas.parcelas.insert(agora, decisoes.parcelas.value(antes));
            if (decisoes.contasDeposito.contains(antes))
                guardadas.contasDeposito.insert(agora, decisoes.contasDeposito.value(antes));
        }
        // A filled Lancado means that the lines were stored finished and their sums are known,
        // which allows the shorter way without reading them back.
        if (lancado) {
            lancarLinhasGravadas(*v, guardadas, frete, *lancado, finalizarNoTurno);
            return;
        }
        // A line charged by TEF stays: the posting reads the sale's lines as stored.
        lancarFechamento(venda, guardadas, frete);
        ChecaLancamento(venda);
        if (finalizarNoTurno) {
            // The last argument is true because lancarFechamento finished the lines a moment ago
            // in this transaction.
            fecharVenda(venda, QStringLiteral("N"), *finalizarNoTurno, {}, true);
            passo("fpg-zerada");
        }
    };
    if (finalizarNoTurno) {
        // As finalizar: another terminal finishing the same sale first makes it run again on fresh rows.
        emTransacao(m_conexao, lancar);
        passo("finalizada");
        juntarResumoAsVezes();
    } else {
        Transacao t(m_conexao);
        lancar();
        t.commit();
    }
}

// Expects the decisions already under stored keys and lancado as gravarLinhas returned it. It
// completes lancado from the posted lines before passing it on to fecharVenda.
void FechaVenda::lancarLinhasGravadas(const VendaFechamento& v, const Decisoes& decisoes, bool frete,
                                      Lancado& lancado, const std::optional<Turno>& finalizarNoTurno) {
    // lancarFechamento's steps on what this transaction wrote: the sale's lines and amounts are known, the
    // lines are finished already.
    const int venda = v.codigo;
    Vendas(m_conexao).estornarFinanceiro(venda);
    passo("estorno");
    // The four amounts of the sale row just read, handed over so that the apportioning works on
    // the same figures as the posting.
    const MontantesRateio montantes{v.subtotal, v.desconto, v.acrescimo, v.frete};
    Rateio rateio(m_conexao);
    rateio.RatearDesconto(venda, montantes);
    if (frete)
        rateio.RatearFrete(venda, montantes);
    passo("rateio");
    // Finishing now, the cash and change go with the finishing's write of the row.
    if (!finalizarNoTurno)
        m_conexao.executar(
            QStringLiteral("UPDATE VENDAS_MASTER SET DINHEIRO = :D, TROCO = :T WHERE CODIGO = :V"),
            {{QStringLiteral(":D"), valorSql(lancado.dinheiro)},
             {QStringLiteral(":T"), valorSql(lancado.troco)},
             {QStringLiteral(":V"), venda}});
    const QList<LinhaFinanceiro> linhas = GeraFinanceiro(v, decisoes);
    passo("financeiro");
    passo("linhas");
    passo("lancado");
    QList<LinhaChecada> checadas;
    // Gathers what the finishing needs to know and would otherwise have to read: exchange,
    // deposit, net cash, and the lines to check.
    for (const LinhaFinanceiro& l : linhas) {
        // LancaTroca has just rewritten TOTAL_TROCA, so the value read before it no longer holds.
        // Clearing it makes LancaContaMovimento read the row.
        if (l.destino.lancamento == Lancamento::Troca)
            lancado.troca.reset();
        if (l.destino.lancamento == Lancamento::Deposito)
            lancado.comDeposito = true;
        // The change comes off the one line that holds it: 100.00 in cash with 12.50 of change
        // adds 87.50, and a second cash line adds its whole amount.
        if (l.forma.tipo.trimmed() == QLatin1String("D"))
            lancado.dinheiroCaixa += l.valor - (l.codigo == lancado.linhaTroco ? lancado.troco : Currency());
        // The check reads the lines whose method is still registered.
        if (l.forma.codigo > 0)
            checadas.append({l.forma.codigo, l.tipo, l.forma.geracr.trimmed(), l.forma.descricao});
    }
    // Before the finishing, as in the other path, so that a missing posting stops the sale while
    // it is still open.
    checarLancamento(venda, checadas);
    if (finalizarNoTurno) {
        fecharVenda(venda, QStringLiteral("N"), *finalizarNoTurno, {}, true, &lancado);
        passo("fpg-zerada");
    }
}

// Closes the payment held in memory and returns the sale as stored. After success p is loaded
// again, with real keys and without the lines at zero that were not stored.
VendaFechamento FechaVenda::concluir(PagamentoVenda& p, const Decisoes& decisoes, bool frete,
                                     const std::optional<Turno>& finalizarNoTurno) {
    // Declared before the try block, so the payment's settings also hold while the catch block
    // stores what was typed.
    ComConfig com(*this, p.config);
    try {
        lancarPagamento(p, decisoes, frete, finalizarNoTurno);
    } catch (const Erro&) {
        // Nothing of the closing stays; what the cashier typed does, for the next attempt.
        try {
            gravarPagamento(p);
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Pagamento digitado: ") + e.mensagem());
        }
        // Throws the closing's own error again. A failure in storing the typed amounts was caught
        // and logged above, so it does not take the place of the message the cashier needs.
        throw;
    }
    const int venda = p.venda.codigo;
    std::optional<VendaFechamento> v = lerVenda(venda);
    if (!v)
        throw Erro(QStringLiteral("Venda %1 não encontrada!").arg(venda));
    p.venda = *v;
    p.linhas = linhas(venda);
    return *v;
}

} // namespace ortaga::pos

/*
 * Keeps the life of a sale in VENDAS_MASTER: finding or creating the open one, totalling it,
 * preparing its closing, finishing it and cancelling it. An open sale has SITUACAO 'X', and the
 * statements that depend on this test it in their WHERE clause. Totals come from the lines not
 * cancelled and are written by gravarTotais, or directly by travarParaLinha while a line is being
 * added. Methods that open a Transacao can run inside a caller's one, and must reach commit on
 * every normal path.
 */
#include "Vendas.h"

#include "DMEstoque.h"
#include "EstadosVenda.h"
#include "Financeiro.h"
#include "Leitura.h"
#include "Numerador.h"
#include "SessaoVenda.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace ortaga::pos {

namespace {

const QString SituacaoAberta = QStringLiteral("X");

// Gives `parte` as a percentage of the subtotal with two decimals: 5 of 40 is 500 / 40 = 12.50. A
// zero subtotal gives zero, which avoids the division.
Currency percentual(Currency parte, Currency subtotal) {
    if (subtotal.isZero())
        return {};
    return (parte * Currency::fromInt(100) / subtotal).rounded(2);
}

// Returns the first column of the first row. No row and a null value both become 0, which matters
// for MAX: over no sales it still returns one row, holding null.
int inteiroOuZero(Conexao& conexao, const QString& sql, const Parametros& p) {
    Consulta c(conexao, sql);
    c.bind(p).executar();
    return c.proximo() && !c.valor(0).isNull() ? c.valor(0).toInt() : 0;
}

} // namespace

// Tells whether the sale is finished ('F') or cancelled ('C'). A code that does not exist counts
// as not closed, so this is no test that the sale exists.
bool vendaEncerrada(Conexao& conexao, int codigo) {
    Consulta c(conexao, QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return false;
    const QString s = c.texto(QStringLiteral("SITUACAO")).trimmed();
    return s == QLatin1String("F") || s == QLatin1String("C");
}

void exigirVendaNaoEncerrada(Conexao& conexao, int codigo) {
    if (vendaEncerrada(conexao, codigo))
        throw Erro(VendaEncerrada);
}

// The discount is subtracted while surcharge and freight are added: 200 - 10 + 5 + 15 = 210, with
// percentages 5.00 and 2.50. Both percentages are taken from the subtotal, before any of the other
// amounts, and freight has none.
TotaisVenda calcularTotais(Currency subtotal, Currency desconto, Currency acrescimo, Currency frete) {
    TotaisVenda t{subtotal, desconto, acrescimo, frete, {}, {}, {}};
    t.total = subtotal - desconto + acrescimo + frete;
    t.percentual = percentual(desconto, subtotal);
    t.percentualAcrescimo = percentual(acrescimo, subtotal);
    return t;
}

namespace {
// Shared by every Vendas object of the process and not owned here. While it is null, a cancel
// tells no quote or service order about it.
OrigensVenda* g_origens = nullptr;
} // namespace

// The object passed must outlive its use by CancelaVenda, since only the pointer is kept. Passing
// null removes it.
void definirOrigensVenda(OrigensVenda* origens) {
    g_origens = origens;
}

Vendas::Vendas(Conexao& conexao, RecibosVenda* recibos) : m_conexao(conexao), m_recibos(recibos) {}

bool Vendas::usuarioTemVendas(Conexao& conexao, int usuario) {
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 1 FROM VENDAS_MASTER WHERE FK_USUARIO = :U"));
    c.bind(QStringLiteral(":U"), usuario).executar();
    return c.proximo();
}

// Without a receipt source the sale counts as having no receipts, so GerouNFCe finds nothing to
// report and podeCancelar goes straight on to the received instalments.
QList<ReciboVenda> Vendas::recibos(int codigo) {
    return m_recibos ? m_recibos->recibos(codigo) : QList<ReciboVenda>();
}

// Finds the newest open sale of this user, company and screen, or 0. The cash box is not part of
// the search, so a sale begun at one is found again from another.
int Vendas::BuscaNumeroVenda(const ContextoVenda& c) {
    QString sql =
        QStringLiteral("SELECT MAX(CODIGO) FROM VENDAS_MASTER WHERE SITUACAO = 'X' AND FK_USUARIO = :ID "
                       "AND FKEMPRESA = :EMP AND TELA = :TELA");
    Parametros p{{QStringLiteral(":ID"), c.usuario},
                 {QStringLiteral(":EMP"), c.empresa},
                 {QStringLiteral(":TELA"), c.tela}};
    // The table narrows the search only on the restaurant screen and when one is chosen. With
    // table 0 the newest open restaurant sale of the user is taken, whatever its table.
    if (c.tela == TelaRestaurante && c.mesa > 0) {
        sql += QStringLiteral(" AND FK_MESA = :MESA");
        p.emplace_back(QStringLiteral(":MESA"), c.mesa);
    }
    return inteiroOuZero(m_conexao, sql, p);
}

// Creates an open sale with all amounts at zero and returns its code. It does not look for an
// existing open sale; VendaExiste and ReabrirPedido do that before calling it.
int Vendas::inserevenda(const ContextoVenda& c, int cliente) {
    const Parametros emp{{QStringLiteral(":E"), c.empresa}};
    // A customer given by the caller wins; otherwise the company's default is used. If that is
    // missing too, the code stays 0 and the column is stored as null.
    if (cliente <= 0)
        cliente = inteiroOuZero(
            m_conexao, QStringLiteral("SELECT CLIENTE_PADRAO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"),
            emp);
    // The seller tied to the user comes first and the company's default second. With neither, null
    // is stored, as for the customer.
    int vendedor =
        inteiroOuZero(m_conexao, QStringLiteral("SELECT FK_VENDEDOR FROM USUARIOS WHERE CODIGO = :U"),
                      {{QStringLiteral(":U"), c.usuario}});
    if (vendedor <= 0)
        vendedor = inteiroOuZero(
            m_conexao, QStringLiteral("SELECT VENDEDOR_PADRAO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"),
            emp);

    QString tipo;
    // The screen decides the type first, and the kind of terminal matters only for the others: a
    // delivery order made at a cash terminal is still "D", while a counter sale is "V" there and
    // "P" elsewhere.
    if (c.tela == TelaRestaurante)
        tipo = QStringLiteral("R");
    else if (c.tela == TelaDelivery)
        tipo = QStringLiteral("D");
    else
        tipo = c.terminalCaixa ? QStringLiteral("V") : QStringLiteral("P");

    // The key is taken before the INSERT because it is also the return value.
    const int codigo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("VENDAS_MASTER"), QStringLiteral("CODIGO")));
    const QDateTime agora = QDateTime::currentDateTime();
    const QVariant nulo;
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, DATA_SAIDA, HORA_SAIDA, ID_CLIENTE, "
            "FK_USUARIO, FK_CAIXA, FK_VENDEDOR, CPF_NOTA, SUBTOTAL, TIPO_DESCONTO, DESCONTO, FRETE, "
            "TROCO, DINHEIRO, TOTAL, SITUACAO, FKEMPRESA, PERCENTUAL, TIPO, FK_MESA, LOTE, "
            "PERCENTUAL_ACRESCIMO, ACRESCIMO, FK_TABELA, TELA) VALUES (:CODIGO, :DATA, :DATA2, "
            ":HORA, :CLIENTE, :USUARIO, :CAIXA, :VENDEDOR, '', 0, 'D', 0, 0, 0, 0, 0, 'X', :EMPRESA, "
            "0, :TIPO, :MESA, :LOTE, 0, 0, 1, :TELA)"),
        {{QStringLiteral(":CODIGO"), codigo},
         {QStringLiteral(":DATA"), agora.date()},
         {QStringLiteral(":DATA2"), agora.date()},
         {QStringLiteral(":HORA"), agora.time()},
         {QStringLiteral(":CLIENTE"), cliente > 0 ? QVariant(cliente) : nulo},
         {QStringLiteral(":USUARIO"), c.usuario},
         {QStringLiteral(":CAIXA"), c.caixa},
         {QStringLiteral(":VENDEDOR"), vendedor > 0 ? QVariant(vendedor) : nulo},
         {QStringLiteral(":EMPRESA"), c.empresa},
         {QStringLiteral(":TIPO"), tipo},
         {QStringLiteral(":MESA"), c.tela == TelaRestaurante && c.mesa > 0 ? QVariant(c.mesa) : nulo},
         {QStringLiteral(":LOTE"), c.lote},
         {QStringLiteral(":TELA"), c.tela}});
    return codigo;
}

// Returns the code of the sale to work on, creating one when none is open. It therefore writes in
// both cases and is not a plain lookup.
int Vendas::VendaExiste(const ContextoVenda& c) {
    const int codigo = BuscaNumeroVenda(c);
    if (codigo == 0)
        return inserevenda(c);
    // A sale left open is brought up to the present: if it was begun yesterday, it takes today's
    // date and the current cash box and batch. Its customer, seller and amounts stay as they were.
    const QDateTime agora = QDateTime::currentDateTime();
    m_conexao.executar(
        QStringLiteral("UPDATE VENDAS_MASTER SET DATA_EMISSAO = :D, DATA_SAIDA = :D2, HORA_SAIDA = "
                       ":H, FK_CAIXA = :CAIXA, LOTE = :LOTE WHERE CODIGO = :C"),
        {{QStringLiteral(":D"), agora.date()},
         {QStringLiteral(":D2"), agora.date()},
         {QStringLiteral(":H"), agora.time()},
         {QStringLiteral(":CAIXA"), c.caixa},
         {QStringLiteral(":LOTE"), c.lote},
         {QStringLiteral(":C"), codigo}});
    return codigo;
}

// The screen must match as well as the code. A sale opened on another screen comes back as a
// default VendaAberta, just like a missing one.
VendaAberta Vendas::AbreVenda(int codigo, const QString& tela) {
    // Read outside the program's transactions without one of its own: the screen's refresh after each
    // scanned line writes no page.
    Leitura c(m_conexao, QStringLiteral("SELECT CODIGO, FK_VENDEDOR, TOTAL, FRETE FROM VENDAS_MASTER "
                                        "WHERE CODIGO = :C AND TELA = :T"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":T"), tela).executar();
    VendaAberta r;
    if (!c.proximo())
        return r;
    r.codigo = c.valor(0).toInt();
    r.vendedor = c.valor(1).toInt();
    r.total = paraMoeda(c.valor(2));
    r.frete = paraMoeda(c.valor(3));
    return r;
}

QString Vendas::nomeVendedor(int vendedor) {
    Consulta c(m_conexao, QStringLiteral("SELECT NOME FROM VENDEDORES WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), vendedor).executar();
    return c.proximo() ? c.texto(QStringLiteral("NOME")) : QString();
}

// Columns are read by position, so the SELECT list and the indexes below must change together. The
// quantity stays as text and is not rounded or formatted here.
QList<LinhaVenda> Vendas::itens(int codigo) {
    Leitura c(m_conexao,
              QStringLiteral("SELECT CODIGO, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, UNIDADE, PRECO, "
                             "VDESCONTO, VALOR_ITEM FROM VENDAS_DETALHE WHERE FKVENDA = :C "
                             "ORDER BY ITEM"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    QList<LinhaVenda> r;
    while (c.proximo()) {
        LinhaVenda l;
        l.codigo = c.valor(0).toInt();
        l.item = c.valor(1).toInt();
        l.produto = c.valor(2).toInt();
        l.descricao = c.valor(3).toString();
        l.quantidade = c.valor(4).toString();
        l.unidade = c.valor(5).toString();
        l.preco = paraMoeda(c.valor(6));
        l.desconto = paraMoeda(c.valor(7));
        l.valor = paraMoeda(c.valor(8));
        r << l;
    }
    return r;
}

namespace {

// What the totals of a sale come from, read by position (a read by name makes the driver describe the
// money columns with a query each): DESCONTO, ACRESCIMO, FRETE, FK_OS, FKORCAMENTO and the sum of the lines
// not cancelled, from column `primeira` on.
BaseTotais baseTotais(const Consulta& c, int primeira) {
    // Columns are counted from `primeira`: CalculaTotalVenda passes 0, while travarParaLinha
    // passes 1 because its first returned column is CODIGO.
    const auto moeda = [&](int coluna) { return paraMoeda(c.valor(primeira + coluna)); };
    BaseTotais b;
    b.desconto = moeda(0);
    b.acrescimo = moeda(1);
    b.frete = moeda(2);
    // One link is enough to count as imported. A null link converts to 0 and so counts as none.
    b.importada = c.valor(primeira + 3).toLongLong() != 0 || c.valor(primeira + 4).toLongLong() != 0;
    b.somaLinhas = moeda(5);
    return b;
}

} // namespace

// Computes the totals again from the stored lines and writes them. Call it after a change to the
// lines, discount, surcharge or freight, in the same transaction, so that the stored total never
// lags behind what it is made of.
TotaisVenda Vendas::CalculaTotalVenda(int codigo) {
    Transacao t(m_conexao);
    Consulta venda(m_conexao,
                   QStringLiteral("SELECT DESCONTO, ACRESCIMO, FRETE, FK_OS, FKORCAMENTO, "
                                  "(SELECT SUM(VALOR_ITEM) FROM VENDAS_DETALHE WHERE FKVENDA = :C AND "
                                  "COALESCE(CANCELADO, 'N') = 'N') AS SOMA "
                                  "FROM VENDAS_MASTER WHERE CODIGO = :C2"));
    venda.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":C2"), codigo).executar();
    if (!venda.proximo()) {
        // No sale (a line typed without one): nothing to total. Left uncommitted, the caller's transaction
        // would be rolled back with what it wrote, and its commit would then confirm nothing.
        t.commit();
        return {};
    }
    // The new line is zero here because the SUM already covers every line that counts.
    const TotaisVenda r = gravarTotais(codigo, baseTotais(venda, 0), Currency());
    t.commit();
    return r;
}

// Returns no value when the sale does not exist or is no longer open, and then nothing has been
// written. The caller must not store its line in that case.
std::optional<VendaTravada> Vendas::travarParaLinha(int codigo, Currency novaLinha) {
    // One statement takes the row for the caller's transaction (a terminal finishing or cancelling the sale
    // at the same time waits for it, or it for that one, and then sees the new state), stores the totals
    // with the new line where they need no percentage (no discount, no surcharge) and returns what they
    // come from. A conflict goes up to the caller's emTransacao, which runs it all again.
    const QString soma =
        QStringLiteral("(COALESCE((SELECT SUM(VALOR_ITEM) FROM VENDAS_DETALHE WHERE FKVENDA = "
                       ":%1 AND COALESCE(CANCELADO, 'N') = 'N'), 0) + CAST(:%2 AS "
                       "NUMERIC(18,2)))");
    // The sum is written out twice, each with its own parameter names, because SUBTOTAL on the
    // right-hand side of the same UPDATE would still be the old value. COALESCE lets the first
    // line of a sale add to 0 instead of to null.
    Consulta c(
        m_conexao,
        QStringLiteral("UPDATE VENDAS_MASTER SET SUBTOTAL = %1, TOTAL = %2 - COALESCE(DESCONTO, 0) + "
                       "COALESCE(ACRESCIMO, 0) + COALESCE(FRETE, 0), PERCENTUAL = 0, PERCENTUAL_ACRESCIMO "
                       "= 0 WHERE CODIGO = :V AND SITUACAO = 'X' RETURNING CODIGO, DESCONTO, ACRESCIMO, "
                       "FRETE, FK_OS, FKORCAMENTO, SUBTOTAL")
            .arg(soma.arg(QStringLiteral("V1"), QStringLiteral("L1")),
                 soma.arg(QStringLiteral("V2"), QStringLiteral("L2"))));
    c.bind(QStringLiteral(":V1"), codigo)
        .bind(QStringLiteral(":L1"), novaLinha)
        .bind(QStringLiteral(":V2"), codigo)
        .bind(QStringLiteral(":L2"), novaLinha)
        .bind(QStringLiteral(":V"), codigo)
        .executar();
    // A row of nulls is treated like no row: either way no open sale was updated.
    if (!c.proximo() || c.valor(0).isNull())
        return std::nullopt;
    // The SUBTOTAL returned is the one just stored, so somaLinhas already includes the new line
    // here. Passing that line to gravarTotais together with this base would count it twice.
    VendaTravada r{baseTotais(c, 1), false};
    // True when the totals just stored are final. Lines of 30, a new one of 20 and freight 5 give
    // 50 and 55, and nothing is left to do. With a discount of 5 the total of 50 is right, but its
    // 10.00 percent is still stored as 0, so gravarTotais has to run. A zero sum needs it too, for
    // the reset of its other branch.
    r.totaisGravados = r.base.desconto.isZero() && r.base.acrescimo.isZero() && !r.base.somaLinhas.isZero();
    return r;
}

// Writes the totals for the lines in `base` plus `novaLinha`, and returns them. It opens no
// transaction and does not test the sale's state, so the caller answers for both.
TotaisVenda Vendas::gravarTotais(int codigo, const BaseTotais& base, Currency novaLinha) {
    const Currency soma = base.somaLinhas + novaLinha;
    TotaisVenda r;
    // The sum decides, not the number of lines: a sale whose lines add up to zero is reset like an
    // empty one.
    if (!soma.isZero()) {
        r = calcularTotais(soma, base.desconto, base.acrescimo, base.frete);
        Consulta u(m_conexao,
                   QStringLiteral("UPDATE VENDAS_MASTER SET SUBTOTAL = :S, TOTAL = :T, PERCENTUAL = :P, "
                                  "PERCENTUAL_ACRESCIMO = :PA WHERE CODIGO = :C"));
        u.bind(QStringLiteral(":S"), r.subtotal)
            .bind(QStringLiteral(":T"), r.total)
            .bind(QStringLiteral(":P"), r.percentual)
            .bind(QStringLiteral(":PA"), r.percentualAcrescimo)
            .bind(QStringLiteral(":C"), codigo)
            .executar();
    } else {
        // A sale brought from a service order or quote keeps the discount it came with.
        QString sql = QStringLiteral("UPDATE VENDAS_MASTER SET SUBTOTAL = 0, TOTAL = 0, ACRESCIMO = 0, "
                                     "PERCENTUAL_ACRESCIMO = 0");
        if (!base.importada)
            sql += QStringLiteral(", DESCONTO = 0, PERCENTUAL = 0");
        m_conexao.executar(sql + QStringLiteral(" WHERE CODIGO = :C"), {{QStringLiteral(":C"), codigo}});
        // FRETE is left alone in the row and reported here, but it is not part of the total: an
        // emptied sale with freight 8 is stored with TOTAL 0. The freight counts again once a line
        // has a value.
        r.frete = base.frete;
        if (base.importada)
            r.desconto = base.desconto;
    }
    return r;
}

// Drops the discount after a line is removed, except in a sale that came from a service order or
// quote.
void Vendas::zerarDescontoAposExclusao(int codigo) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET DESCONTO = 0 WHERE CODIGO = :C AND "
                                      "COALESCE(FK_OS, 0) = 0 AND COALESCE(FKORCAMENTO, 0) = 0"),
                       {{QStringLiteral(":C"), codigo}});
    // Must follow the UPDATE, since it reads DESCONTO from the row; the other way round, the total
    // would still have the old discount taken off.
    CalculaTotalVenda(codigo);
    t.commit();
}

QString Vendas::prepararFechamento(int codigo, const QString& tela, const QString& taxaEntrega) {
    return prepararFechamento(codigo, tela, paraMoeda(taxaEntrega));
}

// Readies the sale for the closing and returns the customer name to show. The name is copied from
// the customer's record only while the sale has none, so one typed by hand is kept. A fee of zero
// leaves the stored freight as it is, and an order with no pick-up mark is treated as delivered.
QString Vendas::prepararFechamento(int codigo, const QString& tela, Currency taxa) {
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral("UPDATE VENDAS_MASTER VM SET NOME = (SELECT P.RAZAO FROM PESSOA P WHERE "
                       "P.CODIGO = VM.ID_CLIENTE) WHERE VM.CODIGO = :C AND COALESCE(VM.NOME, '') = "
                       "''"),
        {{QStringLiteral(":C"), codigo}});
    // The fee belongs to an order that is delivered, not to one fetched at the counter.
    if (tela == TelaDelivery && taxa > Currency())
        m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET FRETE = :F WHERE CODIGO = :C AND "
                                          "COALESCE(RETIRAR_BALCAO, 'False') <> 'True'"),
                           {{QStringLiteral(":F"), taxa.toString(2)}, {QStringLiteral(":C"), codigo}});
    // Comes after the freight is stored, because the total is computed from the row.
    CalculaTotalVenda(codigo);
    // Read back after the UPDATE, so it holds either the name already there or the one just
    // copied. It is empty when the sale does not exist.
    Consulta c(m_conexao, QStringLiteral("SELECT NOME FROM VENDAS_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    const QString nome = c.proximo() ? c.texto(QStringLiteral("NOME")) : QString();
    t.commit();
    return nome;
}

// Clears what was entered as payment so that the closing can start again. At a cash terminal the
// rows are deleted; elsewhere they stay, with value 0.
void Vendas::limparPagamentos(int codigo, bool terminalCaixa) {
    Transacao t(m_conexao);
    // Checked before any row is touched: the payments of a finished or cancelled sale must stay as
    // they were recorded.
    exigirVendaNaoEncerrada(m_conexao, codigo);
    // Rows of an approved card transaction (FEZ_TEF "S") are never touched.
    if (terminalCaixa)
        m_conexao.executar(
            QStringLiteral("DELETE FROM VENDAS_FPG WHERE VENDAS_MASTER = :C AND FEZ_TEF = 'N'"),
            {{QStringLiteral(":C"), codigo}});
    // After the DELETE above this finds no rows, so it has an effect only where the terminal is
    // not a cash one.
    m_conexao.executar(
        QStringLiteral("UPDATE VENDAS_FPG SET VALOR = 0 WHERE VENDAS_MASTER = :C AND FEZ_TEF = 'N'"),
        {{QStringLiteral(":C"), codigo}});
    t.commit();
}

// The seller and the totals change in one transaction, so a failure in the second step also takes
// back the first.
void Vendas::AtualizaVendedor(int codigo, int vendedor) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET FK_VENDEDOR = :V WHERE CODIGO = :C"),
                       {{QStringLiteral(":V"), vendedor}, {QStringLiteral(":C"), codigo}});
    CalculaTotalVenda(codigo);
    t.commit();
}

QList<VendedorLista> Vendas::vendedores(const QString& nome) {
    // STARTING WITH compares the beginning of the name and knows no wildcards, so a typed % is an
    // ordinary character.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT CODIGO, NOME FROM VENDEDORES WHERE NOME STARTING WITH :NOME ORDER BY NOME"));
    c.bind(QStringLiteral(":NOME"), nome).executar();
    QList<VendedorLista> r;
    while (c.proximo())
        r.append({c.valor(QStringLiteral("CODIGO")).toInt(), c.valor(QStringLiteral("NOME")).toString()});
    return r;
}

// Stamps the sale with the moment, cash box and batch, and returns the code of the sale to go on
// with. Only a cash terminal sets 'F'. Elsewhere the sale stays 'X', so the search at the end can
// return this very sale.
int Vendas::FinalizaVenda(int codigo, const ContextoVenda& c) {
    const QDateTime agora = QDateTime::currentDateTime();
    QString sql =
        QStringLiteral("UPDATE VENDAS_MASTER SET DATA_EMISSAO = :D, DATA_SAIDA = :D2, HORA_SAIDA = :H, "
                       "FK_CAIXA = :CAIXA, LOTE = :LOTE");
    if (c.terminalCaixa)
        sql += QStringLiteral(", SITUACAO = 'F'");
    // A sale that is no longer open matches no row and keeps its data; no error is raised for it.
    m_conexao.executar(sql + QStringLiteral(" WHERE CODIGO = :C AND SITUACAO = 'X'"),
                       {{QStringLiteral(":D"), agora.date()},
                        {QStringLiteral(":D2"), agora.date()},
                        {QStringLiteral(":H"), agora.time()},
                        {QStringLiteral(":CAIXA"), c.caixa},
                        {QStringLiteral(":LOTE"), c.lote},
                        {QStringLiteral(":C"), codigo}});
    // The restaurant gets 0: no next sale is looked up or created for it here.
    if (c.tela == TelaRestaurante)
        return 0;
    return VendaExiste(c);
}

// Returns the customer's open order, or a new one when there is none. Only the open order with the
// lowest code is looked at; if it belongs to another screen the result is 0, and no second order
// is created.
int Vendas::ReabrirPedido(int cliente, const ContextoVenda& c) {
    Consulta pedido(m_conexao,
                    QStringLiteral("SELECT CODIGO, TELA FROM VENDAS_MASTER WHERE ID_CLIENTE = :C AND "
                                   "SITUACAO = 'X' ORDER BY CODIGO"));
    pedido.bind(QStringLiteral(":C"), cliente).executar();
    if (pedido.proximo())
        return pedido.texto(QStringLiteral("TELA")) == c.tela
                   ? static_cast<int>(pedido.inteiro(QStringLiteral("CODIGO")))
                   : 0;
    return inserevenda(c, cliente);
}

// Raises an error when the product has no component at all. One row is enough, and neither
// quantities nor the components themselves are checked.
void Vendas::ValidaComboFiscal(int produto) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 ID_PRODUTO FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO = :P"));
    c.bind(QStringLiteral(":P"), produto).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Adicione itens na composição do produto para venda!"));
}

// Turns the sale into a pre-sale. The stamps are handed to mudarSituacaoVenda with the state
// change, not written by an UPDATE of their own, so a refused change does not leave new dates
// behind.
void Vendas::FecharPrevenda(int codigo, const ContextoVenda& c) {
    const QDateTime agora = QDateTime::currentDateTime();
    mudarSituacaoVenda(
        m_conexao, codigo, SituacaoVenda::Valor::PreVenda,
        {QStringLiteral("DATA_EMISSAO = :D, DATA_SAIDA = :D2, HORA_SAIDA = :H, FK_CAIXA = :CAIXA, "
                        "LOTE = :LOTE"),
         {},
         {{QStringLiteral(":D"), agora.date()},
          {QStringLiteral(":D2"), agora.date()},
          {QStringLiteral(":H"), agora.time()},
          {QStringLiteral(":CAIXA"), c.caixa},
          {QStringLiteral(":LOTE"), c.lote}}});
}

// Returns the message for the first receipt that stands in the way, or an empty text when none
// does. Application types other than "N" are not checked at all.
QString Vendas::GerouNFCe(int codigo, const QString& proposito, const QString& tipoAplicativo) {
    if (tipoAplicativo != QLatin1String("N"))
        return {};
    for (const ReciboVenda& r : recibos(codigo)) {
        // A letter that maps to no state gives an empty optional, which differs from every state
        // and so counts as a standing receipt.
        const std::optional<EstadoNFCe> e = EstadoNFCe::daLetra(r.situacao);
        // Removing an item is also allowed while the receipt is in contingency; for other purposes
        // only a cancelled receipt is ignored.
        const bool vale = proposito == QLatin1String("EXCLUIR ITEM")
                              ? e != EstadoNFCe::Cancelado && e != EstadoNFCe::Contingencia
                              : e != EstadoNFCe::Cancelado;
        if (vale)
            return QStringLiteral("Existe uma NFCe nº %1 emitida para esta venda!").arg(r.numero);
    }
    return {};
}

QStringList Vendas::situacoesNFCe(int codigo) {
    QStringList r;
    for (const ReciboVenda& recibo : recibos(codigo))
        r << recibo.situacao;
    return r;
}

// The setting "S" asks for the supervisor on every cancel and needs no query. Otherwise only a
// finished sale does, and a sale that is not found does not.
bool Vendas::cancelamentoExigeSupervisor(int codigo, const QString& excluiPdv) {
    if (excluiPdv == QLatin1String("S"))
        return true;
    Consulta c(m_conexao, QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    return c.proximo() &&
           SituacaoVenda::daLetra(c.texto(QStringLiteral("SITUACAO"))) == SituacaoVenda::Valor::Finalizada;
}

// An instalment received in part counts too, since any amount above zero is enough.
bool Vendas::temRecebimento(int codigo) {
    return inteiroOuZero(
               m_conexao,
               QStringLiteral(
                   "SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = :V AND COALESCE(VRECEBIDO, 0) > 0"),
               {{QStringLiteral(":V"), codigo}}) > 0;
}

// Returns the first reason found, so the order of the checks decides which message the user sees:
// a missing sale, then its receipts, then instalments already received. It only reads and changes
// nothing.
RecusaCancelamento Vendas::podeCancelar(int codigo) {
    if (inteiroOuZero(m_conexao, QStringLiteral("SELECT COUNT(*) FROM VENDAS_MASTER WHERE CODIGO = :C"),
                      {{QStringLiteral(":C"), codigo}}) == 0)
        return RecusaCancelamento::VendaInexistente;
    // An authorised receipt blocks: it must be cancelled at SEFAZ first. So does one still to be sent
    // (saved "G", off-line "O", duplicate "D"): it would later be authorised for a cancelled sale.
    for (const ReciboVenda& r : recibos(codigo)) {
        const std::optional<EstadoNFCe> e = EstadoNFCe::daLetra(r.situacao);
        if (e == EstadoNFCe::Transmitido)
            return RecusaCancelamento::NFCeAutorizada;
        // An authorised receipt and a pending one give different answers because the user must do
        // different things: cancel the first, but transmit and then cancel the second.
        if (e && e->pendente())
            return RecusaCancelamento::NFCePendente;
    }
    if (temRecebimento(codigo))
        return RecusaCancelamento::ParcelaRecebida;
    return RecusaCancelamento::Nenhuma;
}

// The switch has no default, so a compiler can warn when a new reason is added without a text.
// Nenhuma gives an empty text.
QString Vendas::mensagem(RecusaCancelamento r) {
    switch (r) {
    case RecusaCancelamento::NFCeAutorizada:
        return QStringLiteral(
            "Esta venda possui NFCe autorizada!\r\nCancele a NFCe antes de cancelar a venda.");
    case RecusaCancelamento::NFCePendente:
        return QStringLiteral("Esta venda possui NFCe pendente de autorização (contingência)!\r\nTransmita a "
                              "NFCe e cancele-a antes de cancelar a venda.");
    case RecusaCancelamento::ParcelaRecebida:
        return QStringLiteral("Esta venda possui parcelas já recebidas!\r\nEstorne os recebimentos antes de "
                              "cancelar a venda.");
    case RecusaCancelamento::VendaInexistente:
        return QStringLiteral("Venda não encontrada!");
    case RecusaCancelamento::Nenhuma:
        break;
    }
    return {};
}

// Cancels the sale, returns its stock, frees its serial numbers and undoes its financial entries
// in one transaction. A refusal is raised before that transaction begins. An error in any later
// step leaves without the commit, so the database changes are rolled back together.
void Vendas::CancelaVenda(int codigo, const Sessao& sessao) {
    const RecusaCancelamento recusa = podeCancelar(codigo);
    if (recusa != RecusaCancelamento::Nenhuma)
        throw Erro(mensagem(recusa));

    // What the stock return needs of one line, copied out so that the query is finished before
    // stock is written.
    struct Linha {
        int codigo;
        int produto;
        int grade;
        QString os;
        bool kit;
        QString qtd;
    };
    Transacao t(m_conexao);
    // The state changes by its guarded statement: a second cancel (this terminal's list was open while
    // another one cancelled) finds nothing to change and returns no stock.
    bool mudou = false;
    // A refused transition and a database conflict both mean that another terminal got there
    // first, and both lead to the message below. Other database errors go up unchanged.
    try {
        mudarSituacaoVenda(m_conexao, codigo, SituacaoVenda::Valor::Cancelada);
        mudou = true;
    } catch (const TransicaoRecusada&) {
    } catch (const ErroBanco& e) {
        if (!e.conflito())
            throw;
    }
    if (!mudou)
        throw Erro(QStringLiteral("Esta venda já foi cancelada!"));
    // Told within the same transaction and with the same connection, so what it writes there
    // stands or falls with the cancel. Sales with neither a quote nor a service order are not
    // reported.
    if (g_origens) {
        Consulta o(m_conexao,
                   QStringLiteral("SELECT FKORCAMENTO, FK_OS FROM VENDAS_MASTER WHERE CODIGO = :C"));
        o.bind(QStringLiteral(":C"), codigo).executar();
        if (o.proximo() &&
            (o.inteiro(QStringLiteral("FKORCAMENTO")) > 0 || o.inteiro(QStringLiteral("FK_OS")) > 0))
            g_origens->vendaCancelada(m_conexao, codigo,
                                      static_cast<int>(o.inteiro(QStringLiteral("FKORCAMENTO"))),
                                      static_cast<int>(o.inteiro(QStringLiteral("FK_OS"))));
    }

    QList<Linha> linhas;
    {
        // The LEFT JOIN keeps a line whose product is no longer in PRODUTO. Such a line is not
        // taken for a kit and goes through the ordinary return.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT VD.CODIGO, VD.ID_PRODUTO, VD.FK_GRADE, VD.OS, VD.QTD, P.COMPOSICAO "
                                  "FROM VENDAS_DETALHE VD LEFT JOIN PRODUTO P ON P.CODIGO = VD.ID_PRODUTO "
                                  "WHERE VD.FKVENDA = :V ORDER BY VD.ITEM, VD.CODIGO"));
        c.bind(QStringLiteral(":V"), codigo).executar();
        while (c.proximo())
            linhas << Linha{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                            static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO"))),
                            static_cast<int>(c.inteiro(QStringLiteral("FK_GRADE"))),
                            c.texto(QStringLiteral("OS")),
                            c.texto(QStringLiteral("COMPOSICAO")) == QLatin1String("S"),
                            c.valor(QStringLiteral("QTD")).toString()};
    }
    catalogo::TDMEstoque estoque(m_conexao, sessao);
    for (const Linha& l : linhas) {
        // Service-order lines left stock when the order was made; a kit comes back through its components.
        if (l.os == QLatin1String("S"))
            continue;
        // A quantity that does not parse counts as zero and does not stop the cancel.
        const catalogo::Quantidade qtd = catalogo::Quantidade::parse(l.qtd).value_or(catalogo::Quantidade());
        if (!l.kit)
            estoque.AtualizaEstoque(l.produto, qtd, {}, QStringLiteral("E"), QStringLiteral("R"));
        estoque.AtualizaGrade(l.produto, l.grade, qtd, QStringLiteral("E"), {});
        // Called for kits and plain products alike, because the components recorded for the line
        // are looked up inside.
        devolverComponentes(m_conexao, estoque, l.codigo, l.produto, qtd);
    }
    // Serial numbers sold with the lines are free again.
    m_conexao.executar(
        QStringLiteral("UPDATE PRODUTO_SERIAL SET DOC_SAIDA = NULL, SITUACAO = NULL, DATA_BAIXA = "
                       "NULL WHERE CODIGO IN (SELECT ID_SERIAL FROM VENDAS_DETALHE WHERE FKVENDA = "
                       ":V AND ID_SERIAL > 0)"),
        {{QStringLiteral(":V"), codigo}});
    CalculaTotalVenda(codigo);
    // Last, so that the remittance files it deletes go only when nothing else can fail.
    estornarFinanceiro(codigo);
    t.commit();
}

// Removes the sale's account movements and then lets Financeiro undo the rest. Called alone it
// commits its own work; inside CancelaVenda it is part of the larger transaction. Deleted files do
// not come back with a rollback, so a caller with other work to do should place this last.
void Vendas::estornarFinanceiro(int codigo) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM CONTAS_MOVIMENTO WHERE FKVENDA = :V"),
                       {{QStringLiteral(":V"), codigo}});
    financeiro::Financeiro(m_conexao).EstornaFinanceiro(codigo);
    t.commit();
}

// Returns the components of one sold line to stock, using what was recorded at the sale so that a
// later change to the kit does not alter the result. The recorded quantities are used as they
// stand: if a line of 2 kits has 6 of a component recorded, 6 come back, not 12. `qtd` serves only
// the fallback for a line without records.
void devolverComponentes(Conexao& conexao, catalogo::TDMEstoque& estoque, int linha, int produto,
                         catalogo::Quantidade qtd) {
    // Collected first, so the query is closed before the stock updates begin.
    QList<std::pair<int, catalogo::Quantidade>> gravados;
    {
        Consulta c(conexao, QStringLiteral("SELECT ID_PRODUTO, QTD FROM VENDAS_COMPOSICAO WHERE "
                                           "FK_VENDA_DETALHE = :L ORDER BY CODIGO"));
        c.bind(QStringLiteral(":L"), linha).executar();
        while (c.proximo())
            gravados.append({static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO"))),
                             catalogo::quantidadeDe(c.valor(QStringLiteral("QTD")))});
    }
    // A line stored before its components were recorded comes back through the kit as it is now.
    if (gravados.isEmpty()) {
        estoque.AtualizaComposicao(produto, qtd, {}, QStringLiteral("E"), QStringLiteral("R"));
        return;
    }
    for (const auto& [componente, quantidade] : gravados)
        estoque.AtualizaEstoque(componente, quantidade, {}, QStringLiteral("E"), QStringLiteral("R"));
}

// Payment rows of any sale count, cancelled ones and those with value 0 included.
bool Vendas::formaUsada(int forma) {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM VENDAS_FPG WHERE ID_FORMA = :F"));
    c.bind(QStringLiteral(":F"), forma).executar();
    return c.proximo();
}

namespace {

// The first sale not cancelled whose column `coluna` (FK_OS, FKORCAMENTO) holds `documento`; 0 when none.
int vendaViva(Conexao& conexao, const char* coluna, int documento) {
    // The column name is put into the text because SQL cannot take an identifier as a parameter;
    // it comes from the two fixed names below, while the document number is bound. COALESCE makes
    // a sale with a null state count as not cancelled, since a plain comparison with null would
    // drop it.
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDAS_MASTER WHERE %1 = :D AND "
                                       "COALESCE(SITUACAO, '') <> 'C' ORDER BY CODIGO")
                            .arg(QLatin1String(coluna)));
    c.bind(QStringLiteral(":D"), documento).executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

} // namespace

// Cancelled sales are skipped, so once its only sale is cancelled the service order gives 0 again.
int Vendas::vendaDaOS(int os) {
    return vendaViva(m_conexao, "FK_OS", os);
}

int Vendas::vendaDoOrcamento(int orcamento) {
    return vendaViva(m_conexao, "FKORCAMENTO", orcamento);
}

} // namespace ortaga::pos

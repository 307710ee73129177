/*
 * Reads the finished sales of a period, their items and their payments in three queries and joins
 * them in memory. All three share the condition built by filtroVendas, so they select by the same
 * rule; the sales query must run first because it fills the index through which the other two find
 * their sale. Item lines add product totals and cost to the sale, payments add card fees, and two
 * closing passes derive the profits and the grand totals.
 */
#include "MovimentoVendas.h"

#include <QHash>

namespace ortaga::pos {

namespace {

// Finished sales of the period with at least one payment (in the chosen method, when one is chosen).
QString filtroVendas(const FiltroMovimento& f, Parametros& p) {
    // EXISTS instead of a join keeps a sale with several payments from appearing once per payment.
    // Its parenthesis stays open here so that the method condition can still fall inside it; the
    // return closes it.
    QString sql = QStringLiteral(
        " VM.SITUACAO = 'F' AND VM.DATA_SAIDA BETWEEN :INI AND :FIM AND EXISTS (SELECT 1 FROM VENDAS_FPG FX "
        "JOIN FORMA_PAGAMENTO FF ON FF.CODIGO = FX.ID_FORMA WHERE FX.VENDAS_MASTER = VM.CODIGO");
    p.emplace_back(QStringLiteral(":INI"), f.inicio);
    p.emplace_back(QStringLiteral(":FIM"), f.fim);
    if (!f.forma.isEmpty()) {
        sql += QStringLiteral(" AND FF.DESCRICAO = :FORMA");
        p.emplace_back(QStringLiteral(":FORMA"), f.forma);
    }
    return sql + QLatin1Char(')');
}

// Days ascend while hours descend within a day; the code settles equal times. The item query
// appends its own columns to this text, so it must stay an open-ended ORDER BY.
const QString kOrdem = QStringLiteral(" ORDER BY VM.DATA_SAIDA, VM.HORA_SAIDA DESC, VM.CODIGO");

} // namespace

bool pedeSupervisor(const QDate& inicio, const QDate& hoje) {
    // The limit day itself still passes: with hoje on 31 July the limit is 30 June, so a start on
    // 30 June needs no supervisor and one on 29 June does.
    return inicio < hoje.addDays(-kDiasSemSupervisor);
}

QString conferirDatas(const QDate& inicio, const QDate& fim, const QDate& hoje) {
    // Validity comes first because the comparisons below mean nothing for an invalid date. A
    // period of a single day, today included, is accepted.
    if (!inicio.isValid() || !fim.isValid())
        return QStringLiteral("Intervalo de datas inválido!");
    if (inicio > fim)
        return QStringLiteral("Data final não pode ser menor que a inicial!");
    if (fim > hoje)
        return QStringLiteral("Data final não pode ser maior que a data atual!");
    return QString();
}

Currency parteDaLinha(Currency valor, int linhas) {
    // A count of 0 gives zero instead of a division by zero. 10.00 over 3 lines gives 3.3333 each,
    // so the shares may miss the whole by a fraction of a cent.
    return linhas > 0 ? valor / Currency::fromInt(linhas) : Currency();
}

Movimento MovimentoVendas::consultar(const FiltroMovimento& f) {
    Movimento m;
    // Sale code to position in m.vendas. Positions stay valid because the list only grows, and
    // only in the block below.
    QHash<int, qsizetype> porCodigo;
    {
        Parametros p;
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT VM.CODIGO, VM.DATA_SAIDA, VM.HORA_SAIDA, COALESCE(VM.DESCONTO, 0), "
                           "COALESCE(VM.ACRESCIMO, 0), COALESCE(VM.TOTAL, 0) FROM VENDAS_MASTER VM WHERE") +
                filtroVendas(f, p) + kOrdem);
        // filtroVendas filled p while the SQL text was being put together, so the binding has to
        // come after the query is constructed.
        c.bind(p).executar();
        while (c.proximo()) {
            VendaMovimento v;
            v.codigo = c.valor(0).toInt();
            v.data = c.valor(1).toDate();
            v.hora = c.valor(2).toTime();
            v.desconto = paraMoeda(c.valor(3));
            v.acrescimo = paraMoeda(c.valor(4));
            v.total = paraMoeda(c.valor(5));
            porCodigo.insert(v.codigo, m.vendas.size());
            m.vendas << v;
        }
    }
    QHash<int, int> linhas; // item lines per sale
    {
        Parametros p;
        Consulta c(
            m_conexao,
            QStringLiteral(
                "SELECT VD.FKVENDA, COALESCE(VD.VALOR_CUSTO, 0), COALESCE(VD.VALOR_ITEM, 0), "
                "COALESCE(VD.QTD, 0), COALESCE(VD.PRECO, 0), P.DESCRICAO, COALESCE(P.PR_CUSTO2, 0), "
                "COALESCE(P.PR_CUSTO, 0), COALESCE(VD.TOTAL, 0) FROM VENDAS_DETALHE VD JOIN VENDAS_MASTER "
                "VM ON VM.CODIGO = VD.FKVENDA LEFT JOIN PRODUTO P ON P.CODIGO = VD.ID_PRODUTO WHERE "
                "COALESCE(VD.CANCELADO, 'N') <> 'S' AND") +
                filtroVendas(f, p) + kOrdem + QStringLiteral(", VD.ITEM, VD.CODIGO"));
        c.bind(p).executar();
        while (c.proximo()) {
            ItemMovimento i;
            i.venda = c.valor(0).toInt();
            const Currency custoVenda = paraMoeda(c.valor(1));
            i.valorItem = paraMoeda(c.valor(2));
            i.qtd = paraMoeda(c.valor(3));
            i.preco = paraMoeda(c.valor(4));
            i.descricao = c.valor(5).toString().trimmed();
            i.custo = custoVenda != Currency() ? custoVenda : paraMoeda(c.valor(6));
            // Counted per uncancelled line; this is the divisor for the sale's discount and
            // surcharge.
            ++linhas[i.venda];
            const auto it = porCodigo.constFind(i.venda);
            if (it != porCodigo.cend()) {
                VendaMovimento& v = m.vendas[*it];
                i.data = v.data;
                i.hora = v.hora;
                i.desconto = v.desconto; // spread below, once the lines are counted
                i.acrescimo = v.acrescimo;
                v.totalProdutos += paraMoeda(c.valor(8));
                // Each line at its stored cost, or at the product's cost price when none was stored.
                const Currency custo = custoVenda != Currency() ? custoVenda : paraMoeda(c.valor(7));
                v.totalCusto += custo * i.qtd;
            }
            m.itens << i;
        }
    }
    // A second pass is needed because a sale's line count is known only after its last row was
    // read. Until here each item holds the whole discount and surcharge of its sale.
    for (ItemMovimento& i : m.itens) {
        const int n = linhas.value(i.venda);
        i.desconto = parteDaLinha(i.desconto, n);
        i.acrescimo = parteDaLinha(i.acrescimo, n);
        // With an item value of 50, a discount share of 5, no surcharge and 2 units costing 15
        // each, this gives 50 - 5 + 0 - 30 = 15.
        i.lucroBruto = i.valorItem - i.desconto + i.acrescimo - i.qtd * i.custo;
        m.totalItens += i.valorItem;
        m.totalLucroBruto += i.lucroBruto;
    }
    {
        Parametros p;
        // A chosen method selects sales, not payments: the filter tests its own FX rows, so FP
        // still brings every payment of a selected sale and the fees cover them all.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT FP.VENDAS_MASTER, COALESCE(FP.TOTAL, 0), COALESCE(F.TAXA, 0) "
                                  "FROM VENDAS_FPG FP JOIN FORMA_PAGAMENTO F ON F.CODIGO = FP.ID_FORMA "
                                  "JOIN VENDAS_MASTER VM ON VM.CODIGO = FP.VENDAS_MASTER WHERE") +
                       filtroVendas(f, p) + QStringLiteral(" ORDER BY FP.VENDAS_MASTER, FP.CODIGO"));
        c.bind(p).executar();
        while (c.proximo()) {
            const auto it = porCodigo.constFind(c.valor(0).toInt());
            if (it == porCodigo.cend())
                continue;
            VendaMovimento& v = m.vendas[*it];
            const Currency taxa = paraMoeda(c.valor(2));
            // A payment of 200 at 2.5 % adds 5.
            v.descontoTaxa += paraMoeda(c.valor(1)) * taxa / Currency::fromInt(100);
            // A payment without a fee leaves the rate alone, so a cash part paid after the card
            // does not blank it.
            if (taxa != Currency())
                v.taxa = taxa;
        }
    }
    for (VendaMovimento& v : m.vendas) {
        // The sale's total already holds its surcharge.
        v.lucroLiquido = v.total - v.totalCusto - v.descontoTaxa;
        m.totalVendas += v.total;
        m.totalLucroLiquido += v.lucroLiquido;
    }
    return m;
}

QStringList MovimentoVendas::formasPagamento() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT DESCRICAO FROM FORMA_PAGAMENTO WHERE ATIVO = 'S' AND DESCRICAO "
                              "IS NOT NULL ORDER BY DESCRICAO"));
    c.executar();
    QStringList r;
    while (c.proximo())
        r << c.valor(0).toString().trimmed();
    return r;
}

} // namespace ortaga::pos

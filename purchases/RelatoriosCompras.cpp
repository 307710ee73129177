/*
 * Builds and runs the queries of closed purchases for the history, in a detailed form (compras and
 * itens) and a summary form (abrir). The three share ordemCompra, which picks the sort and date
 * columns from a fixed table, and condicaoCompras, which yields the SQL conditions together with
 * their parameters. Because text and parameters come from the same filter, each query must bind
 * the parameters of the filter that built its text.
 */
#include "RelatoriosCompras.h"

namespace ortaga::compras {

namespace {

// One accepted order: the text the filter carries, the sort clause and the column the period is
// tested on. The SQL pieces come only from this table, so the filter's text itself never enters a
// query.
struct OrdemCompra {
    const char* ordem;
    const char* clausula;
    const char* colunaData;
};
// The returned reference points into a static table and stays valid after the call. The names are
// compared as UTF-8 because two of them carry an accented letter or may gain one; an unmatched
// text gets the first entry.
const OrdemCompra& ordemCompra(const QString& ordem) {
    static const OrdemCompra ordens[] = {
        {"EMISSÃO", " order by CO.DTEMISSAO", "CO.DTEMISSAO"},
        {"ENTRADA", " order by CO.DTENTRADA", "CO.DTENTRADA"},
        {"VALOR", " order by CO.TOTAL", "CO.DTENTRADA"},
    };
    for (const OrdemCompra& o : ordens)
        if (ordem == QString::fromUtf8(o.ordem))
            return o;
    return ordens[0];
}

// Conditions of the purchase history: the period on the order's date column and the supplier.
struct CondicaoCompras {
    QString periodo;
    QString fornecedor;
    Parametros parametros;
};
// A condition and its parameter are added together or not at all, so no placeholder is left
// unbound. Both ends of the period are included. Every condition starts with AND, so it must
// follow an existing where clause, and it names the purchase table by the alias CO.
CondicaoCompras condicaoCompras(const FiltroCompras& f) {
    CondicaoCompras r;
    if (f.periodo) {
        r.periodo = QStringLiteral(" AND %1 >= :DATA1 AND %1 <= :DATA2")
                        .arg(QLatin1String(ordemCompra(f.ordem).colunaData));
        r.parametros.emplace_back(QStringLiteral(":DATA1"), f.inicio);
        r.parametros.emplace_back(QStringLiteral(":DATA2"), f.fim);
    }
    if (f.fornecedor != 0) {
        r.fornecedor = QStringLiteral(" AND CO.FORNECEDOR = :FORNECEDOR");
        r.parametros.emplace_back(QStringLiteral(":FORNECEDOR"), f.fornecedor);
    }
    return r;
}

QString ondeCompras(const FiltroCompras& f) {
    const CondicaoCompras c = condicaoCompras(f);
    return QStringLiteral(" where CO.STATUS = 'F'") + c.periodo + c.fornecedor;
}

} // namespace

RelatoriosCompras::RelatoriosCompras(const Conexao& conexao) : m_conexao(conexao) {}

std::vector<CompraRelatorio> RelatoriosCompras::compras(const FiltroCompras& f) {
    Consulta c(m_conexao, QStringLiteral("select co.id, co.dtemissao, co.dtentrada, co.nr_nota, co.total, "
                                         "pes.razao from compra co "
                                         "left join pessoa pes on pes.codigo = co.fornecedor") +
                              ondeCompras(f) + QString::fromUtf8(ordemCompra(f.ordem).clausula));
    c.bind(condicaoCompras(f).parametros).executar();
    std::vector<CompraRelatorio> r;
    while (c.proximo())
        r.push_back({int(c.inteiro(QStringLiteral("ID"))), c.valor(QStringLiteral("DTEMISSAO")).toDate(),
                     c.valor(QStringLiteral("DTENTRADA")).toDate(), c.texto(QStringLiteral("NR_NOTA")),
                     c.texto(QStringLiteral("RAZAO")), c.moeda(QStringLiteral("TOTAL"))});
    return r;
}

// The purchases are chosen by the same conditions as in compras, inside a subquery that keeps the
// alias CO. Rows come by purchase id and not in the filter's order, so pair them with the
// purchases by id.
std::vector<ItemCompraRelatorio> RelatoriosCompras::itens(const FiltroCompras& f) {
    Consulta c(m_conexao,
               QStringLiteral("select ci.fk_compra, ci.item, ci.fk_produto, pro.descricao, ci.qtd, "
                              "ci.vl_unitario, ci.vl_item from compra_itens ci "
                              "left join produto pro on pro.codigo = ci.fk_produto "
                              "where ci.fk_compra in (select co.id from compra co "
                              "left join pessoa pes on pes.codigo = co.fornecedor") +
                   ondeCompras(f) + QStringLiteral(") order by ci.fk_compra, ci.item"));
    c.bind(condicaoCompras(f).parametros).executar();
    std::vector<ItemCompraRelatorio> r;
    while (c.proximo())
        r.push_back({int(c.inteiro(QStringLiteral("FK_COMPRA"))), int(c.inteiro(QStringLiteral("ITEM"))),
                     int(c.inteiro(QStringLiteral("FK_PRODUTO"))), c.texto(QStringLiteral("DESCRICAO")),
                     c.moeda(QStringLiteral("QTD")), c.moeda(QStringLiteral("VL_UNITARIO")),
                     c.moeda(QStringLiteral("VL_ITEM"))});
    return r;
}

void RelatoriosCompras::abrir(ConjuntoDados& qryCompra, const FiltroCompras& f) {
    const CondicaoCompras c = condicaoCompras(f);
    // The dataset is shared, so it is closed and its earlier conditions are dropped before the new
    // text is set; the parameters follow the text that names them, and opening comes last.
    qryCompra.fechar();
    qryCompra.filtro().limparCondicoes();
    qryCompra.definirSql(QStringLiteral("select co.*, pes.razao from compra co "
                                        "left join pessoa pes on pes.codigo = co.fornecedor "
                                        "where pes.forn = 'S'") +
                         c.periodo + QStringLiteral(" AND CO.STATUS = 'F' ") + c.fornecedor +
                         QString::fromUtf8(ordemCompra(f.ordem).clausula));
    for (const auto& [nome, valor] : c.parametros)
        qryCompra.parametro(nome, valor);
    qryCompra.abrir();
}

} // namespace ortaga::compras

/*
 * Reads the items and payments of the sales a filter picks, as typed rows. condicao() builds the
 * SQL condition, the report methods place it in a subselect on the sales, and executada() binds
 * its parameters and runs the query. Rows are read by column position, so select lists and readers
 * must keep one order.
 */
#include "RelatoriosVendas.h"
#include "RelatoriosVendasConsulta.h"

namespace ortaga::pos {

namespace {

// Keeps null apart from zero: toInt() alone would turn a null item or product into 0.
std::optional<int> inteiro(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

std::optional<Currency> moeda(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<Currency>(paraMoeda(v));
}

} // namespace

namespace consulta_vendas {

// Adds a parameter only for a code other than 0, under the same tests as executada(), so both must
// change together. Customer 5 with seller 0 gives the two dates plus :CLIENTE.
QString condicao(const FiltroVendas& f) {
    QString s = QStringLiteral("(vm.situacao <> 'C') and (vm.situacao <> 'A') "
                               "and vm.data_emissao >= :DATA1 and vm.data_emissao <= :DATA2");
    if (f.cliente != 0)
        s += QStringLiteral(" AND vm.id_cliente = :CLIENTE");
    if (f.vendedor != 0)
        s += QStringLiteral(" AND vm.fk_vendedor = :VENDEDOR");
    return s;
}

Consulta executada(const Conexao& conexao, const QString& sql, const FiltroVendas& f) {
    Consulta c(conexao, sql);
    c.bind(QStringLiteral(":DATA1"), f.data1).bind(QStringLiteral(":DATA2"), f.data2);
    if (f.cliente != 0)
        c.bind(QStringLiteral(":CLIENTE"), f.cliente);
    if (f.vendedor != 0)
        c.bind(QStringLiteral(":VENDEDOR"), f.vendedor);
    c.executar();
    return c;
}

// Runs the query to its last row, so the caller finds nothing left to read.
std::vector<ItemRelatorio> lerItens(Consulta& c) {
    std::vector<ItemRelatorio> itens;
    while (c.proximo())
        itens.push_back({c.valor(0).toInt(), inteiro(c.valor(1)), inteiro(c.valor(2)), c.valor(3).toString(),
                         moeda(c.valor(4)), moeda(c.valor(5)), moeda(c.valor(6))});
    return itens;
}

} // namespace consulta_vendas

RelatoriosVendas::RelatoriosVendas(const Conexao& conexao) : m_conexao(conexao) {}

// The left join keeps an item whose product is not found, with an empty description.
std::vector<ItemRelatorio> RelatoriosVendas::itens(const FiltroVendas& f) {
    Consulta c = consulta_vendas::executada(
        m_conexao,
        QStringLiteral("select vd.fkvenda, vd.item, vd.id_produto, pro.descricao, vd.qtd, "
                       "vd.preco, vd.total from vendas_detalhe vd "
                       "left join produto pro on pro.codigo = vd.id_produto "
                       "where vd.fkvenda in (select vm.codigo from vendas_master vm where ") +
            consulta_vendas::condicao(f) + QStringLiteral(") order by vd.fkvenda, vd.item"),
        f);
    return consulta_vendas::lerItens(c);
}

// A payment of zero or null fails the valor > 0 test and is left out; one whose method is not
// found stays, with an empty name.
std::vector<PagamentoRelatorio> RelatoriosVendas::pagamentos(const FiltroVendas& f) {
    Consulta c = consulta_vendas::executada(
        m_conexao,
        QStringLiteral("select fpg.vendas_master, fp.descricao, fpg.valor from vendas_fpg fpg "
                       "left join forma_pagamento fp on fp.codigo = fpg.id_forma "
                       "where fpg.valor > 0 and fpg.vendas_master in "
                       "(select vm.codigo from vendas_master vm where ") +
            consulta_vendas::condicao(f) + QStringLiteral(") order by fpg.vendas_master, fpg.codigo"),
        f);
    std::vector<PagamentoRelatorio> pagamentos;
    while (c.proximo())
        pagamentos.push_back({c.valor(0).toInt(), c.valor(1).toString(), moeda(c.valor(2))});
    return pagamentos;
}

} // namespace ortaga::pos

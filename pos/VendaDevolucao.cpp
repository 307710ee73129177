/*
 * Reads a finished sale and its items for a return, and writes back how much of each item has been
 * returned. The caller looks up the sale first, then its items, and stores the new returned
 * quantity by the item's own CODIGO. Nothing here opens a transaction, so the caller groups the
 * writes.
 */
#include "VendaDevolucao.h"

namespace ortaga::pos {

namespace {

// A null column and a text that does not parse both give zero, so callers cannot tell them from a
// stored 0.
Currency moeda(const Consulta& c, const QString& coluna) {
    const QVariant v = c.valor(coluna);
    return v.isNull() ? Currency() : Currency::parse(v.toString()).value_or(Currency());
}

QuantidadeVenda quantidade(const Consulta& c, const QString& coluna) {
    const QVariant v = c.valor(coluna);
    return v.isNull() ? QuantidadeVenda() : QuantidadeVenda::parse(v.toString()).value_or(QuantidadeVenda());
}

} // namespace

std::optional<VendaDevolvivel> VendaDevolucao::vendaFinalizada(int venda, int empresa) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, ID_CLIENTE, FK_VENDEDOR, FKEMPRESA, DINHEIRO, TROCO "
                                         "FROM VENDAS_MASTER WHERE CODIGO = :V AND SITUACAO = 'F' AND "
                                         "FKEMPRESA = :E"));
    c.bind(QStringLiteral(":V"), venda).bind(QStringLiteral(":E"), empresa).executar();
    // A missing sale, one in another state and one of another company all end here alike, with no
    // value.
    if (!c.proximo())
        return std::nullopt;
    VendaDevolvivel v;
    v.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    v.cliente = static_cast<int>(c.inteiro(QStringLiteral("ID_CLIENTE")));
    v.vendedor = static_cast<int>(c.inteiro(QStringLiteral("FK_VENDEDOR")));
    v.empresa = static_cast<int>(c.inteiro(QStringLiteral("FKEMPRESA")));
    v.dinheiro = moeda(c, QStringLiteral("DINHEIRO"));
    v.troco = moeda(c, QStringLiteral("TROCO"));
    return v;
}

QList<ItemVendaDevolvivel> VendaDevolucao::itens(int venda) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, ITEM, ID_PRODUTO, FK_GRADE, QTD, QTD_DEVOLVIDA, TOTAL "
                              "FROM VENDAS_DETALHE WHERE FKVENDA = :V ORDER BY ITEM, CODIGO"));
    // A sale without items, or an unknown one, gives an empty list and no error.
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<ItemVendaDevolvivel> r;
    while (c.proximo()) {
        ItemVendaDevolvivel i;
        i.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        i.item = static_cast<int>(c.inteiro(QStringLiteral("ITEM")));
        i.produto = static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO")));
        i.grade = static_cast<int>(c.inteiro(QStringLiteral("FK_GRADE")));
        i.qtd = quantidade(c, QStringLiteral("QTD"));
        i.qtdDevolvida = quantidade(c, QStringLiteral("QTD_DEVOLVIDA"));
        i.total = moeda(c, QStringLiteral("TOTAL"));
        r << i;
    }
    return r;
}

// Overwrites the stored quantity instead of adding to it: with 2 returned before and 1 now, the
// caller passes 3. No check is made here against the quantity sold.
void VendaDevolucao::definirDevolvida(int itemVenda, QuantidadeVenda qtd) {
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_DETALHE SET QTD_DEVOLVIDA = :Q WHERE CODIGO = :I"),
                       {{QStringLiteral(":Q"), qtd.toString(3)}, {QStringLiteral(":I"), itemVenda}});
}

} // namespace ortaga::pos

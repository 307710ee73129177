/*
 * Reads finished sales and their items for an NF-e: both sale queries extend one shared SELECT and
 * turn rows into VendaNFe through one reader, while items are fetched separately by sale code.
 */
#include "VendasNFe.h"

namespace ortaga::pos {

namespace {

// Ends in a space and an open WHERE, so callers append "AND ..." and must bind :E.
const QString kSelect = QStringLiteral("SELECT CODIGO, DATA_EMISSAO, NOME, FK_VENDEDOR, DESCONTO, TOTAL FROM "
                                       "VENDAS_MASTER WHERE FKEMPRESA = :E AND SITUACAO = 'F' ");

// Needs the cursor on a row, so callers run it only after proximo() returns true.
VendaNFe lerVenda(const Consulta& c) {
    VendaNFe v;
    v.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    v.data = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    v.nome = c.texto(QStringLiteral("NOME"));
    v.vendedor = static_cast<int>(c.inteiro(QStringLiteral("FK_VENDEDOR")));
    v.desconto = c.moeda(QStringLiteral("DESCONTO"));
    v.total = c.moeda(QStringLiteral("TOTAL"));
    return v;
}

} // namespace

QList<VendaNFe> VendasNFe::finalizadas(int empresa, const QDate& inicio, const QDate& fim,
                                       const QString& padraoNome) {
    // Both dates are included. COALESCE lets a sale with a null NOME match a pattern such as "%",
    // which a bare LIKE would drop; CODIGO orders sales of the same day.
    Consulta c(m_conexao,
               kSelect + QStringLiteral("AND DATA_EMISSAO BETWEEN :D1 AND :D2 AND COALESCE(NOME, '') "
                                        "LIKE :NOME ESCAPE '\\' ORDER BY DATA_EMISSAO DESC, CODIGO "
                                        "DESC"));
    c.bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":D1"), inicio)
        .bind(QStringLiteral(":D2"), fim)
        .bind(QStringLiteral(":NOME"), padraoNome)
        .executar();
    QList<VendaNFe> r;
    while (c.proximo())
        r << lerVenda(c);
    return r;
}

std::optional<VendaNFe> VendasNFe::finalizada(int empresa, int codigo) {
    Consulta c(m_conexao, kSelect + QStringLiteral("AND CODIGO = :C"));
    c.bind(QStringLiteral(":E"), empresa).bind(QStringLiteral(":C"), codigo).executar();
    // A sale of another company, or one not in state "F", ends here just like an unknown code.
    if (!c.proximo())
        return std::nullopt;
    return lerVenda(c);
}

QList<ItemVendaNFe> VendasNFe::itens(int venda) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT ITEM, ID_PRODUTO, QTD, PRECO FROM VENDAS_DETALHE WHERE FKVENDA = "
                              ":V ORDER BY ITEM, CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    // The values follow the field order of ItemVendaNFe; qtd and preco share a type, so swapping
    // them would still compile.
    QList<ItemVendaNFe> r;
    while (c.proximo())
        r << ItemVendaNFe{static_cast<int>(c.inteiro(QStringLiteral("ITEM"))),
                          static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO"))),
                          c.moeda(QStringLiteral("QTD")), c.moeda(QStringLiteral("PRECO"))};
    return r;
}

} // namespace ortaga::pos

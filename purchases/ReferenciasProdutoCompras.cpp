/*
 * Answers from the purchase tables whether a product is in use and whether a supplier already has
 * it under another code. The two link methods share the same three conditions on XMLPRODUTO, so
 * vinculadoEmOutroCodigo tells whether removerVinculoAnterior would find a link to delete.
 */
#include "ReferenciasProdutoCompras.h"

namespace ortaga::compras {

std::optional<QString> ReferenciasProdutoCompras::vinculo(Conexao& conexao, int codigo) {
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 1 FROM COMPRA_ITENS WHERE FK_PRODUTO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    // A single row is enough to block the deletion; nullopt means no purchase item uses the
    // product.
    if (!c.proximo())
        return std::nullopt;
    return QString::fromUtf8("Produto não pode ser excluído. Produto vinculado à uma compra!");
}

bool VinculosFornecedorCompras::vinculadoEmOutroCodigo(Conexao& conexao, int fornecedor,
                                                       const QString& produtoFornecedor, int produtoLocal) {
    // The link under the given supplier code itself does not count, so saving an unchanged link
    // again raises no conflict.
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 1 FROM XMLPRODUTO WHERE ID_FORNECEDOR = :FORN "
                              "AND ID_PRODUTO_FORN <> :PROD_FORN AND ID_PRODUTO_LOCAL = :PROD_LOCAL"));
    c.bind(QStringLiteral(":FORN"), fornecedor)
        .bind(QStringLiteral(":PROD_FORN"), produtoFornecedor)
        .bind(QStringLiteral(":PROD_LOCAL"), produtoLocal)
        .executar();
    return c.proximo();
}

void VinculosFornecedorCompras::removerVinculoAnterior(Conexao& conexao, int fornecedor,
                                                       const QString& produtoFornecedor, int produtoLocal) {
    Transacao t(conexao);
    // One older code goes per call, the lowest: with A1 and A2 linked and B3 given, A1 is removed
    // and A2 stays.
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 ID_PRODUTO_FORN FROM XMLPRODUTO WHERE ID_FORNECEDOR = :FORN "
                              "AND ID_PRODUTO_FORN <> :PROD_FORN AND ID_PRODUTO_LOCAL = :PROD_LOCAL "
                              "ORDER BY ID_PRODUTO_FORN"));
    c.bind(QStringLiteral(":FORN"), fornecedor)
        .bind(QStringLiteral(":PROD_FORN"), produtoFornecedor)
        .bind(QStringLiteral(":PROD_LOCAL"), produtoLocal)
        .executar();
    if (c.proximo())
        conexao.executar(QStringLiteral("DELETE FROM XMLPRODUTO WHERE ID_FORNECEDOR = :FORN "
                                        "AND ID_PRODUTO_FORN = :ANTIGO AND ID_PRODUTO_LOCAL = :PROD_LOCAL"),
                         {{QStringLiteral(":FORN"), fornecedor},
                          {QStringLiteral(":ANTIGO"), c.valor(0)},
                          {QStringLiteral(":PROD_LOCAL"), produtoLocal}});
    // Reached with or without a deletion, so the transaction ends in a commit either way.
    t.commit();
}

} // namespace ortaga::compras

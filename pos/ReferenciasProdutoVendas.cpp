/*
 * Gives the refusal message as soon as one sale item carries the product's code, cancelled items
 * included, and nullopt when none does.
 */
#include "ReferenciasProdutoVendas.h"

namespace ortaga::pos {

std::optional<QString> ReferenciasProdutoVendas::vinculo(Conexao& conexao, int codigo) {
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 1 FROM VENDAS_DETALHE WHERE ID_PRODUTO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return QString::fromUtf8("Produto não pode ser excluído. Produto vinculado à uma venda!");
}

} // namespace ortaga::pos

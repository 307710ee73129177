/*
 * Hands primeiroVinculo three queries, each paired with the words naming the link it looks for.
 * The cliente flag is ignored, so customers and suppliers get the same queries.
 */
#include "ReferenciasPessoaCompras.h"

namespace ortaga::compras {

namespace {
constexpr pessoas::ReferenciaColuna Colunas[] = {
    {"SELECT FIRST 1 1 FROM COMPRA WHERE FORNECEDOR = :C", "uma compra"},
    {"SELECT FIRST 1 1 FROM DEVOLUCA_COMPRA_M WHERE FK_FORNECEDOR = :C", "uma devolução de compra"},
    {"SELECT FIRST 1 1 FROM XMLPRODUTO WHERE ID_FORNECEDOR = :C", "um produto vinculado ao fornecedor"},
};
} // namespace

std::optional<QString> ReferenciasPessoaCompras::vinculo(Conexao& conexao, int codigo, bool) {
    return pessoas::primeiroVinculo(conexao, codigo, Colunas);
}

} // namespace ortaga::compras

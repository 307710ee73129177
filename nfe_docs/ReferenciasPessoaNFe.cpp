/*
 * Reports whether a person is the recipient of an NF-e, by handing a one-query table to
 * primeiroVinculo.
 */
#include "ReferenciasPessoaNFe.h"

namespace ortaga::nfe {

namespace {
constexpr pessoas::ReferenciaColuna Colunas[] = {
    {"SELECT FIRST 1 1 FROM NFE_MASTER WHERE ID_CLIENTE = :C", "uma NF-e"},
};
} // namespace

std::optional<QString> ReferenciasPessoaNFe::vinculo(Conexao& conexao, int codigo, bool) {
    return pessoas::primeiroVinculo(conexao, codigo, Colunas);
}

} // namespace ortaga::nfe

/*
 * Finds a service order that still refers to a person as customer, attendant or line worker, by
 * handing these queries, each needing just one row, to the shared primeiroVinculo.
 */
#include "ReferenciasPessoaOS.h"

namespace ortaga::os {

namespace {
constexpr pessoas::ReferenciaColuna Colunas[] = {
    {"SELECT FIRST 1 1 FROM OS_MASTER WHERE FK_CLIENTE = :C", "uma ordem de serviço"},
    {"SELECT FIRST 1 1 FROM OS_MASTER WHERE FK_ATENDENDE = :C", "uma ordem de serviço"},
    {"SELECT FIRST 1 1 FROM OS_DETALHE WHERE FK_FUNCIONARIO = :C", "uma ordem de serviço"},
};
} // namespace

std::optional<QString> ReferenciasPessoaOS::vinculo(Conexao& conexao, int codigo, bool) {
    return pessoas::primeiroVinculo(conexao, codigo, Colunas);
}

} // namespace ortaga::os

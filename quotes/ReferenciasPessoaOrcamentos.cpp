/*
 * Looks for one quote made for the person through pessoas::primeiroVinculo; the unnamed flag is
 * ignored, so it changes nothing here.
 */
#include "ReferenciasPessoaOrcamentos.h"

namespace ortaga::orcamentos {

namespace {
constexpr pessoas::ReferenciaColuna Colunas[] = {
    {"SELECT FIRST 1 1 FROM ORCAMENTO WHERE FK_CLIENTE = :C", "um orçamento"},
};
} // namespace

std::optional<QString> ReferenciasPessoaOrcamentos::vinculo(Conexao& conexao, int codigo, bool) {
    return pessoas::primeiroVinculo(conexao, codigo, Colunas);
}

} // namespace ortaga::orcamentos

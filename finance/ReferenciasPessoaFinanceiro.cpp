/*
 * Supplies the finance tables that can refer to a person and leaves the search through them to
 * pessoas::primeiroVinculo().
 */
#include "ReferenciasPessoaFinanceiro.h"

namespace ortaga::financeiro {

namespace {
// Each query takes the person's code as :C and is paired with the Portuguese name of the record it
// finds.
constexpr pessoas::ReferenciaColuna Colunas[] = {
    {"SELECT FIRST 1 1 FROM CRECEBER WHERE FKCLIENTE = :C", "uma conta a receber"},
    {"SELECT FIRST 1 1 FROM CRRECEBIMENTO WHERE FKCLIENTE = :C", "um recebimento"},
    {"SELECT FIRST 1 1 FROM CPAGAR WHERE FKFORNECE = :C", "uma conta a pagar"},
    {"SELECT FIRST 1 1 FROM CPPAGAMENTO WHERE FKFORNECEDOR = :C", "um pagamento"},
    {"SELECT FIRST 1 1 FROM PESSOA_CONTA WHERE FKPESSOA = :C", "um lançamento da ficha de cliente"},
    {"SELECT FIRST 1 1 FROM FORMA_PAGAMENTO WHERE FK_PESSOA = :C", "uma forma de pagamento"},
};
} // namespace

// The flag is ignored: customer and supplier tables are handed over in either case.
std::optional<QString> ReferenciasPessoaFinanceiro::vinculo(Conexao& conexao, int codigo, bool) {
    return pessoas::primeiroVinculo(conexao, codigo, Colunas);
}

} // namespace ortaga::financeiro

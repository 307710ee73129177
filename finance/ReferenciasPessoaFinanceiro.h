#pragma once

#include "ReferenciasPessoa.h"

namespace ortaga::financeiro {

// The titles, payments, ledger lines and payment methods that name a person keep it.
class ReferenciasPessoaFinanceiro : public pessoas::ReferenciasPessoa {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo, bool cliente) override;
};

} // namespace ortaga::financeiro

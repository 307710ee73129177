#pragma once

#include "ReferenciasPessoa.h"

namespace ortaga::compras {

// The purchases, returns to the supplier and the supplier's product links keep a person.
class ReferenciasPessoaCompras : public pessoas::ReferenciasPessoa {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo, bool cliente) override;
};

} // namespace ortaga::compras

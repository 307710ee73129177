#pragma once

#include "ReferenciasPessoa.h"

namespace ortaga::nfe {

// The NF-e whose recipient is a person keep it.
class ReferenciasPessoaNFe : public pessoas::ReferenciasPessoa {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo, bool cliente) override;
};

} // namespace ortaga::nfe

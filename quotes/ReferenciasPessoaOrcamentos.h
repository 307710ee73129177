#pragma once

#include "ReferenciasPessoa.h"

namespace ortaga::orcamentos {

// The quotes made for a person keep it.
class ReferenciasPessoaOrcamentos : public pessoas::ReferenciasPessoa {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo, bool cliente) override;
};

} // namespace ortaga::orcamentos

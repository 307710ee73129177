#pragma once

#include "ReferenciasPessoa.h"

namespace ortaga::os {

// The service orders whose customer, attendant or a line's worker is a person keep it.
class ReferenciasPessoaOS : public pessoas::ReferenciasPessoa {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo, bool cliente) override;
};

} // namespace ortaga::os

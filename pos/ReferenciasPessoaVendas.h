#pragma once

#include "ReferenciasPessoa.h"

namespace ortaga::pos {

// The sales that name a person as their customer keep it (and the orders of an old database).
class ReferenciasPessoaVendas : public pessoas::ReferenciasPessoa {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo, bool cliente) override;
};

} // namespace ortaga::pos

#pragma once

#include "ListaProdutos.h"

namespace ortaga::pos {

// A product that was sold (an item of a sale) cannot be deleted.
class ReferenciasProdutoVendas : public catalogo::ReferenciasProduto {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo) override;
};

} // namespace ortaga::pos

#pragma once

#include "ListaProdutos.h"
#include "PesquisaProdutos.h"

namespace ortaga::compras {

// A product bought (an item of a purchase) cannot be deleted.
class ReferenciasProdutoCompras : public catalogo::ReferenciasProduto {
public:
    std::optional<QString> vinculo(Conexao& conexao, int codigo) override;
};

// The links of the suppliers' product codes to the shop's products (XMLPRODUTO), as the linking search asks.
class VinculosFornecedorCompras : public catalogo::VinculosFornecedor {
public:
    bool vinculadoEmOutroCodigo(Conexao& conexao, int fornecedor, const QString& produtoFornecedor,
                                int produtoLocal) override;
    void removerVinculoAnterior(Conexao& conexao, int fornecedor, const QString& produtoFornecedor,
                                int produtoLocal) override;
};

} // namespace ortaga::compras

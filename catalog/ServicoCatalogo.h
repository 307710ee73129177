#pragma once

#include "CargaBalanca.h"
#include "Conexao.h"
#include "FerramentasEstoque.h"
#include "Sessao.h"

#include <optional>
#include <vector>

namespace ortaga::catalogo {

// What the stock and scale windows read of the catalog for the session's company. Kept for the context's
// life: it holds the connection and the session, and reads the company at each call.
class ServicoCatalogo {
public:
    ServicoCatalogo(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    // The company's products, by description.
    std::vector<ProdutoEscolha> produtosDaEmpresa() const;
    // The company's products for the scale load, by code.
    std::vector<ProdutoBalanca> produtosBalanca() const;
    // The company's scale kind (1 by weight, 2 by unit, 3 EAN-13); none when not set.
    std::optional<int> tipoBalanca() const;

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
};

} // namespace ortaga::catalogo

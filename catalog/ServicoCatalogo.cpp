/*
 * Passes each call to the free function of the same name; without the catalogo:: qualifier the
 * name would find the member function itself.
 */
#include "ServicoCatalogo.h"

namespace ortaga::catalogo {

std::vector<ProdutoEscolha> ServicoCatalogo::produtosDaEmpresa() const {
    return catalogo::produtosDaEmpresa(m_conexao, m_sessao.empresa);
}

std::vector<ProdutoBalanca> ServicoCatalogo::produtosBalanca() const {
    return catalogo::produtosBalanca(m_conexao, m_sessao.empresa);
}

std::optional<int> ServicoCatalogo::tipoBalanca() const {
    return catalogo::tipoBalanca(m_conexao, m_sessao.empresa);
}

} // namespace ortaga::catalogo

#pragma once

#include "ConfigMDFe.h"
#include "ImportacaoMDFe.h"
#include "Sessao.h"

// The MDF-e family's service for the windows: the session's company and its settings, read at each call, and
// the import of documents into a manifest. Holds only references: kept for a context's life.
namespace ortaga::mdfe {

class ServicoMDFe {
public:
    ServicoMDFe(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    // The session's company (lerEmpresaMDFe) and its settings (lerConfigMDFe).
    EmpresaMDFe empresa() const { return lerEmpresaMDFe(m_conexao, m_sessao.empresa); }
    ConfigMDFe config() const { return lerConfigMDFe(m_conexao, m_sessao.empresa); }
    // The import into a manifest of the session's company; `cadastros` as ImportacaoMDFe takes them.
    ImportacaoMDFe importacao(CadastrosTransporte* cadastros) const {
        return ImportacaoMDFe(m_conexao, m_sessao, cadastros);
    }

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
};

} // namespace ortaga::mdfe

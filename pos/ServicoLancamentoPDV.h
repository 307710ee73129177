#pragma once

#include "LancamentoPDV.h"
#include "Sessao.h"

namespace ortaga::pos {

// The main window's checks before it opens the sale screen (LancamentoPDV.h), one service per context: each
// call reads what it checks for the session's company as it stands then.
class ServicoLancamentoPDV {
public:
    ServicoLancamentoPDV(Conexao& conexao, Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    // The settings of the session's company and of terminal `terminal`.
    ConfiguracaoPDV configuracao(const QString& terminal) const {
        return carregarConfiguracao(m_conexao, m_sessao.empresa, terminal);
    }
    QList<AvisoLancamento> cadastrosBasicos() const {
        return verificarCadastrosBasicos(m_conexao, m_sessao.empresa);
    }
    // Throws when the certificate cannot be loaded (carregarCertificado).
    DadosCertificado certificado(const ConfiguracaoPDV& c) const {
        return carregarCertificado(m_conexao, c, m_sessao.empresa);
    }
    SituacaoIbpt ibpt(const QDate& hoje) const { return verificarIbpt(m_conexao, hoje); }
    std::optional<AvisoLancamento> vendedor() const { return verificarVendedor(m_conexao); }

private:
    Conexao& m_conexao;
    Sessao& m_sessao;
};

} // namespace ortaga::pos

#include "Contexto.h"

#include "Dados.h"
#include "Erro.h"

namespace ortaga {

Contexto::Contexto(TDados& dados) : m_dados(dados) {}

Contexto::~Contexto() {
    while (!m_servicos.empty())
        m_servicos.pop_back();
}

Conexao& Contexto::conexao() const {
    return m_dados.Conexao;
}

Sessao& Contexto::sessao() const {
    return m_dados.sessao;
}

const QString& Contexto::terminal() const {
    return m_dados.terminal();
}

const TEmail& Contexto::email() const {
    return m_dados.email;
}

pos::TDMImpressao& Contexto::impressao() const {
    if (!m_impressao)
        throw Erro(QStringLiteral("Impressora não configurada neste programa."));
    return *m_impressao;
}

} // namespace ortaga

#pragma once

#include "EmailEmpresa.h"
#include "Sessao.h"

namespace ortaga {

// The e-mail windows' service, one per context: the SMTP settings of the session's company as they are
// stored at the time of each call (a change saved in the settings window counts for the next message).
class ServicoEmail {
public:
    ServicoEmail(Conexao& conexao, Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    TEmail configuracao() const {
        TEmail email;
        TEmail::GetEmail(email, m_conexao, m_sessao.empresa);
        return email;
    }

private:
    Conexao& m_conexao;
    Sessao& m_sessao;
};

} // namespace ortaga

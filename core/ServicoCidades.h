#pragma once

#include "CidadesIBGE.h"

namespace ortaga {

// The cities register's service, one per context, on the context's connection: the table completed from the
// official municipality lists (AtualizaCidades).
class ServicoCidades {
public:
    explicit ServicoCidades(Conexao& conexao) : m_conexao(conexao) {}

    void atualizar() const { AtualizaCidades(m_conexao); }

private:
    Conexao& m_conexao;
};

} // namespace ortaga

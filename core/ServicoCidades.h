#pragma once

#include "CidadesIBGE.h"
#include "ConfigPadrao.h"
#include "Erro.h"
#include "Programa.h"

namespace ortaga {

// The cities register's service, one per context, on the context's connection: the table completed from the
// official municipality lists (AtualizaCidades).
class ServicoCidades {
public:
    explicit ServicoCidades(Conexao& conexao) : m_conexao(conexao) {}

    // The installed municipality list first (no network needed), then the on-line lists of the states in
    // CIDADE; a failure of the on-line part is returned, not thrown, once the installed list was applied.
    struct Resultado {
        int instaladas = 0; // cities added from the installed list
        QString falhaOnline;
    };
    Resultado atualizar() const {
        Resultado r;
        r.instaladas = admin::completarCidadesInstaladas(m_conexao, pastaPrograma());
        try {
            AtualizaCidades(m_conexao);
        } catch (const Erro& e) {
            r.falhaOnline = e.mensagem();
        }
        return r;
    }

private:
    Conexao& m_conexao;
};

} // namespace ortaga

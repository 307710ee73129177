#pragma once

#include "BackupRestauracao.h"
#include "ExportacaoCadastros.h"
#include "ManutencaoBanco.h"
#include "Sessao.h"
#include "SincronizacaoWeb.h"

#include <memory>

// The administration family's service for the windows: the database's maintenance (clearing, typed scripts,
// backup), the export and import of the registers, and the web shop's exchange. Holds only references, the
// company read from the session at each call: kept for a context's life.
namespace ortaga::admin {

class ServicoAdmin {
public:
    ServicoAdmin(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    void zerar(ModoZerar modo, const std::function<void(int)>& progresso = {}) {
        zerarBanco(m_conexao, modo, progresso);
    }
    ResultadoScript executar(const QString& script) { return executarScript(m_conexao, script); }
    std::shared_ptr<BackupRestauracao> backup() const {
        return std::make_shared<BackupRestauracao>(m_conexao);
    }
    // The registers of the session's company.
    ExportacaoCadastros cadastros() const { return ExportacaoCadastros(m_conexao, m_sessao.empresa); }

    mysql::ParametrosMySql configWeb() const { return lerConfigWeb(m_conexao); }
    // The exchange with the web shop through `web` (the window's client), for the session's company.
    SincronizacaoWeb sincronizacao(mysql::ClienteMySql& web) const {
        return SincronizacaoWeb(m_conexao, m_sessao, web);
    }

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
};

} // namespace ortaga::admin

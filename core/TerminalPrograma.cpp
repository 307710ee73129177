#include "TerminalPrograma.h"

#include "Contexto.h"
#include "Dados.h"

namespace ortaga {

TerminalPrograma::TerminalPrograma(Contexto& contexto) : m_dados(contexto.dados()) {}

void TerminalPrograma::criarTerminal(int respostaPing) {
    m_dados.CriaTerminal(respostaPing);
}

void TerminalPrograma::atualizarTerminal() {
    m_dados.AtualizaTerminal();
}

void TerminalPrograma::lerTerminal() {
    m_dados.AbreTerminal();
}

void TerminalPrograma::limparTerminais() {
    m_dados.LimpaTerminais();
}

void TerminalPrograma::definirSerieNFCe(const QString& serie) {
    m_dados.definirSerieNFCe(serie);
}

void TerminalPrograma::abrirConjuntosEmpresa() {
    m_dados.AbreConjuntosEmpresa();
}

bool TerminalPrograma::parametrosAbertos() const {
    return m_dados.qryParametro->aberto();
}

void TerminalPrograma::lerParametros() {
    m_dados.qryParametro->reabrir();
}

void TerminalPrograma::lerEmpresas() {
    m_dados.qryEmpresa->reabrir();
}

bool TerminalPrograma::abrirConfiguracaoBanco() {
    if (!m_dados.abrirConfiguracaoBanco)
        return false;
    m_dados.abrirConfiguracaoBanco();
    return true;
}

} // namespace ortaga

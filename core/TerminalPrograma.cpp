/*
 * Passes what the windows ask about terminal, settings and company rows straight on to the
 * context's data module, whose open queries are shared state: a reread here shows wherever those
 * queries are used. Only the removal of the first run's database has steps of its own, and it
 * alone uses the connection too.
 */
#include "TerminalPrograma.h"

#include "BancoIni.h"
#include "Conexao.h"
#include "Contexto.h"
#include "Dados.h"
#include "GravaLog.h"
#include "Programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ortaga {

// Both members are references taken from the context, so what they refer to must outlive this
// object.
TerminalPrograma::TerminalPrograma(Contexto& contexto)
    : m_dados(contexto.dados()), m_conexao(contexto.conexao()) {}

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
    // The window is held as a callable that may be unset, so it is tested before it is called.
    if (!m_dados.abrirConfiguracaoBanco)
        return false;
    m_dados.abrirConfiguracaoBanco();
    return true;
}

bool TerminalPrograma::descartarBancoDaPrimeiraExecucao() {
    // While the settings still say embedded, the file is the one in use and must stay.
    if (!m_dados.bancoCriado || BancoIni::ler(pastaPrograma()).embutido())
        return false;
    // The path is read before disconnecting, and the file is removed only after it, since Windows
    // refuses to delete a file that is open.
    const QString arquivo = m_conexao.banco();
    m_conexao.desconectar();
    const bool removido = QFile::remove(arquivo);
    if (!removido)
        GravaLog(QStringLiteral("O banco de dados vazio %1 não pôde ser removido").arg(arquivo));
    QDir().rmdir(QFileInfo(arquivo).absolutePath()); // only when nothing else is in it
    return removido;
}

} // namespace ortaga

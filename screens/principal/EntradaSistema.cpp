/*
 * Takes the program from its launch to a logged-in user. entrar checks the ending state and the
 * folder, then runs sequencia, which calls CriaEmpresa and ChamaLogin in that order over one
 * shared read transaction that must be closed before a window waits. Their results have opposite
 * senses: CriaEmpresa returns true to go on, ChamaLogin returns true to stop. The ending state in
 * estadoPrograma is read as well, because a window can end the program on its own.
 */
#include "EntradaSistema.h"

#include "BackupRestauracao.h"
#include "Empresas.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "TerminalPrograma.h"
#include "UUsuarios.h"
#include "Usuarios.h"
#include "uAcesso.h"
#include "uConfInicial.h"
#include "uEmpresa.h"

#include <QDir>
#include <QScopeGuard>

namespace ortaga::forms {

QString erroSuporte(const QString& inicio, const QString& mensagem) {
    return inicio + QStringLiteral("\r\n") + mensagem +
           QStringLiteral("\r\nEntre em contato com o suporte técnico.");
}

bool EntradaSistema::pastaPermitida(Contexto& contexto) {
    // The whole path is compared in upper case, so "C:\Users\x\Desktop\pdv" is refused whatever
    // its letter case, and so is any other folder with that word in its name.
    if (!pastaPrograma().toUpper().contains(QLatin1String("DESKTOP")))
        return true;
    Mensagens::informacao(QStringLiteral("Não é possível executar o Quibo PDV na área de trabalho!"));
    encerrarPrograma(contexto);
    return false;
}

void EntradaSistema::falhaNaPartida(Contexto& contexto, const std::exception& e) {
    const auto* erro = dynamic_cast<const Erro*>(&e);
    const QString mensagem = erro ? erro->mensagem() : QString::fromUtf8(e.what());
    GravaLog(QStringLiteral("Erro -18: falha ao iniciar o sistema: ") + mensagem);
    // The failure may come after a user was set; without this the session would still name one.
    contexto.sessao().usuario = 0;
    Mensagens::erro(erroSuporte(QStringLiteral("Não foi possível iniciar o sistema!"), mensagem));
    // Marked before the question, so that code running while the settings are open already sees
    // the program as ending.
    estadoPrograma(contexto).marcarEncerramento();
    if (Mensagens::confirmacao(
            QStringLiteral("Deseja alterar as configurações do sistema para acessar um Servidor em rede?")))
        contexto.servico<TerminalPrograma>().abrirConfiguracaoBanco();
    encerrarPrograma(contexto);
}

bool EntradaSistema::entrar() {
    // The ending state is tested first, so a program already closing doesn't show the folder
    // message.
    if (estadoPrograma(m_contexto).encerrando() || !pastaPermitida(m_contexto))
        return false;
    try {
        return sequencia();
    } catch (const std::exception& e) {
        // The scope guard in sequencia has already run during unwinding, so the read transaction
        // is over before this shows its boxes.
        falhaNaPartida(m_contexto, e);
        return false;
    }
}

bool EntradaSistema::sequencia() {
    m_loginEncerrou = false;
    // The checks before the login and the login window's lists read in one transaction, ended before any
    // window waits for the user: each statement alone would start and end one, and the engine writes its
    // transaction pages (synchronously) at each.
    m_leituras.emplace(m_contexto.conexao());
    const auto fimLeituras = qScopeGuard([this] { encerrarLeituras(); });
    if (!CriaEmpresa()) {
        if (!m_bancoDescartado)
            m_contexto.servico<TerminalPrograma>().atualizarTerminal();
        encerrarPrograma(m_contexto);
        return false;
    }
    // ChamaLogin returns false even when the login window ended the program, hence the second
    // test. In both cases the ending is already under way and encerrarPrograma is not called
    // again.
    if (ChamaLogin() || estadoPrograma(m_contexto).encerrando())
        return false;
    if (!m_contexto.sessao().logado()) {
        encerrarPrograma(m_contexto);
        return false;
    }
    return true;
}

void EntradaSistema::encerrarLeituras() {
    if (!m_leituras)
        return;
    try {
        // A failure is logged and not passed on, because this also runs from the scope guard,
        // where an exception leaving a destructor would terminate the program.
        m_leituras->commit(); // only reads: the commit just ends it
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -18: ") + e.mensagem());
    }
    m_leituras.reset();
}

bool EntradaSistema::CriaEmpresa() {
    Empresas& empresas = m_contexto.servico<Empresas>();
    if (empresas.alguma())
        return true;
    encerrarLeituras();
    EscolhasIniciais escolhas;
    {
        TFrmConfInicial conf;
        conf.pastaBackup = QDir(pastaPrograma()).filePath(QStringLiteral("backup"));
        conf.restaurar = [this](const QString& arquivo) {
            m_contexto.servico<admin::BackupRestauracao>().restaurar(arquivo);
        };
        executarModal(conf);
        // Closed, or a restore chosen (whatever its outcome): the program ends.
        if (conf.Tag < 0 || conf.Tag == 2)
            return false;
        if (conf.Tag == 1) {
            TerminalPrograma& terminal = m_contexto.servico<TerminalPrograma>();
            terminal.abrirConfiguracaoBanco();
            // The start made the local database before the choice; a shop that chose its network server
            // keeps no empty copy of it here.
            m_bancoDescartado = terminal.descartarBancoDaPrimeiraExecucao();
            return false;
        }
        // Copied out while the window still exists; the company window below needs the choices
        // after it is gone.
        escolhas = conf.escolhas();
    }
    m_contexto.servico<TerminalPrograma>().limparTerminais();
    {
        TfrmEmpresa empresa(m_contexto, empresas.novoCodigo());
        empresa.dadosFiscais(escolhas);
        executarModal(empresa);
    }
    // The database decides, not how the window was closed: a company must really have been saved.
    if (empresas.alguma())
        return true;
    Mensagens::atencao(QStringLiteral(
        "Não existe empresa cadastrada. O Sistema será fechado!\r\nEntre em contato com o suporte técnico!"));
    estadoPrograma(m_contexto).marcarEncerramento();
    return false;
}

bool EntradaSistema::ChamaLogin() {
    Usuarios& usuarios = m_contexto.servico<Usuarios>();
    if (!usuarios.algum()) {
        encerrarLeituras();
        Mensagens::informacao(QStringLiteral("Cadastre um usuário para acessar o Sistema!"));
        TFrmUsuarios cadastro(m_contexto);
        cadastro.layoutPrimeiroUsuario();
        cadastro.aUsuario = QStringLiteral("Novo");
        executarModal(cadastro);
        if (estadoPrograma(m_contexto).encerrando())
            return true; // cancelled: the program is ending
        if (!usuarios.algum()) {
            Mensagens::erro(QStringLiteral("Nenhum usuário foi cadastrado!\r\nO Sistema será fechado!"));
            encerrarPrograma(m_contexto);
            return true;
        }
    }
    {
        TfrmAcesso acesso(m_contexto);
        // Comes after the login window is built, so that what its constructor reads still falls in
        // the shared transaction, and before it waits.
        encerrarLeituras();
        executarModal(acesso);
    }
    m_loginEncerrou = estadoPrograma(m_contexto).encerrando();
    return false;
}

} // namespace ortaga::forms

// The main window's use of the update server: the program, the IBPT table and the supplier directory.

#include "uPrincipal.h"

#include "Atualizador.h"
#include "Dados.h"
#include "Empresas.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "Versao.h"
#include "uAtualiza.h"
#include "uConfig.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>

#include <atomic>

using ortaga::Mensagens;
using namespace ortaga::admin;

namespace {

// The update server's account for the running build.
ortaga::http::ContaFtp contaDoServidor() {
    return ConfigAtualizacao::ler(ortaga::pastaPrograma())
        .conta(TDados::GetBuildInfo(QCoreApplication::applicationFilePath()));
}

// Runs an update in its window (no button: it starts at once). True when it ended well.
bool executarAtualizacao(const QString& titulo, TFrmAtualiza::Trabalho trabalho) {
    TFrmAtualiza tela(titulo, std::move(trabalho));
    tela.BtnAtualizar->hide();
    tela.show();
    return tela.executar();
}

} // namespace

void TfrmPrincipal::verificarAtualizacaoPrograma(bool avisarSemNovidade) {
    const ConfigAtualizacao config = ConfigAtualizacao::ler(ortaga::pastaPrograma());
    const QString versao = TDados::GetBuildInfo(QCoreApplication::applicationFilePath());
    const ortaga::http::ContaFtp& conta = config.conta(versao);
    if (!conta.configurada()) {
        if (avisarSemNovidade)
            Mensagens::informacao(QStringLiteral("O servidor de atualização não está configurado."));
        return;
    }
    // One check at a time: the start's may still be waiting for the server when the menu asks.
    static std::atomic<bool> verificando{false};
    if (verificando.exchange(true)) {
        if (avisarSemNovidade)
            Mensagens::informacao(QStringLiteral("A verificação por atualizações já está em andamento."));
        return;
    }
    auto atualizador =
        std::make_shared<AtualizadorPrograma>(ortaga::pastaPrograma(), conta, config.chavePublica);
    // What follows the server's answer, on the window's thread.
    const auto continuar = [atualizador, versao, avisarSemNovidade](TfrmPrincipal& janela, bool nova,
                                                                    const QString& erro) {
        if (ortaga::forms::estadoPrograma(janela.m_contexto).encerrando())
            return;
        if (!erro.isEmpty()) {
            GravaLog(QStringLiteral("Erro -172: ") + erro);
            if (avisarSemNovidade)
                Mensagens::erro(QStringLiteral("Falha na conexão com o servidor FTP!\r\n") + erro +
                                QStringLiteral("\r\nEntre em contato com o suporte técnico."));
            return;
        }
        if (!nova) {
            if (avisarSemNovidade)
                Mensagens::informacao(QStringLiteral(
                    "Verificação por atualizações realizada.\r\nO Quibo PDV está na última versão!"));
            return;
        }
        if (!Mensagens::confirmacao(QStringLiteral(
                "Há uma atualização disponível que inclui melhorias e correções de erros importantes que "
                "é recomendada para todos os usuários.\r\nDeseja atualizar agora?"))) {
            // Declined at start: the sale screen opens no register until the next start-up.
            if (!avisarSemNovidade)
                janela.decidirPartida([](ortaga::Contexto::Partida& p) { p.versaoLibera = false; });
            return;
        }
        if (!executarAtualizacao(QStringLiteral(" Atualizador Automático"),
                                 [atualizador, versao](const ProgressoAtualizacao& p) {
                                     atualizador->progresso = p;
                                     atualizador->limparSobras();
                                     atualizador->atualizar(versao);
                                 }))
            return;
        Mensagens::informacao(QStringLiteral("Sistema atualizado com sucesso!\r\nAguarde o Quibo PDV ser "
                                             "reiniciado para efetivar a atualização"));
        if (const auto reiniciar = janela.reinicioPrograma())
            reiniciar();
    };
    // The server is asked off the window's thread, which stays usable however long the server takes (within
    // the program's time-outs); the answer comes back to it. A window closed meanwhile drops the answer.
    QThreadPool::globalInstance()->start(
        [janela = QPointer<TfrmPrincipal>(this), atualizador, versao, continuar] {
            bool nova = false;
            QString erro;
            try {
                nova = atualizador->haNovaVersao(versao);
            } catch (const std::exception& e) {
                erro = ortaga::mensagemDe(e);
            }
            verificando = false;
            // The pointer is read on the window's thread only, where the window may have been closed
            // meanwhile.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [janela, continuar, nova, erro] {
                    if (janela)
                        continuar(*janela, nova, erro);
                },
                Qt::QueuedConnection);
        });
}

void TfrmPrincipal::verificarAtualizacaoIBPT() {
    const ortaga::http::ContaFtp conta = contaDoServidor();
    if (!conta.configurada())
        return;
    auto atualizador =
        std::make_shared<AtualizadorIBPT>(m_contexto.conexao(), ortaga::pastaPrograma(), conta);
    QString publicada;
    try {
        if (!atualizador->haNovaVersao(atualizador->versaoLocal()))
            return;
        publicada = atualizador->versaoPublicada();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -180: ") + ortaga::mensagemDe(e));
        Mensagens::erro(
            QStringLiteral(
                "Não foi possível verificar a atualização da tabela IBPT (Lei Federal 12.741/12)!\r\n") +
            ortaga::mensagemDe(e));
        return;
    }
    if (!Mensagens::confirmacao(
            QStringLiteral("Há uma atualização disponível da tabela IBPT (Lei Federal 12.741/12) "
                           "versão ") +
            publicada + QStringLiteral("\r\nDeseja atualizar agora?")))
        return;
    const QString uf = campoEmpresa("UF");
    if (executarAtualizacao(QStringLiteral(" Atualizador IBPT/NCM"),
                            [atualizador, uf](const ProgressoAtualizacao& p) {
                                atualizador->progresso = p;
                                atualizador->atualizar(uf);
                            }))
        Mensagens::informacao(QStringLiteral("Tabela IBPT atualizada com sucesso!"));
}

void TfrmPrincipal::verificarAtualizacaoFornecedores() {
    const ortaga::http::ContaFtp conta = contaDoServidor();
    if (!conta.configurada())
        return;
    auto atualizador =
        std::make_shared<AtualizadorFornecedores>(m_contexto.conexao(), ortaga::pastaPrograma(), conta);
    QString publicada;
    try {
        if (!atualizador->haNovaVersao(&publicada))
            return;
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -181: ") + ortaga::mensagemDe(e));
        Mensagens::erro(
            QStringLiteral("Não foi possível verificar a atualização da tabela fornecedores!\r\n") +
            ortaga::mensagemDe(e) + QStringLiteral("\r\nEntre em contato com o suporte técnico."));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Há uma atualização disponível de fornecedores na versão ") +
                                publicada + QStringLiteral("\r\nDeseja atualizar agora?")))
        return;
    if (executarAtualizacao(QStringLiteral(" Atualizador Fornecedores"),
                            [atualizador](const ProgressoAtualizacao& p) {
                                atualizador->progresso = p;
                                atualizador->atualizar();
                            }))
        Mensagens::informacao(QStringLiteral("Tabela de fornecedores atualizada com sucesso!"));
}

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

// Asks the update server off the window's thread, which stays usable however long the server takes (within
// the program's time-outs); `continuar` gets the answer (or the failure's text) back on the window's thread.
// A window closed meanwhile drops the answer. `ocupado` keeps one question of a kind at a time.
template <class Resposta, class Pergunta, class Continuar>
void perguntarAoServidor(TfrmPrincipal* janela, std::atomic<bool>& ocupado, Pergunta pergunta,
                         Continuar continuar) {
    QThreadPool::globalInstance()->start([janela = QPointer<TfrmPrincipal>(janela), &ocupado,
                                          pergunta = std::move(pergunta),
                                          continuar = std::move(continuar)]() mutable {
        Resposta resposta{};
        QString erro;
        try {
            resposta = pergunta();
        } catch (const std::exception& e) {
            erro = ortaga::mensagemDe(e);
        }
        ocupado = false;
        // The pointer is read on the window's thread only, where the window may have been closed meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [janela, continuar, resposta, erro] {
                if (janela)
                    continuar(*janela, resposta, erro);
            },
            Qt::QueuedConnection);
    });
}

} // namespace

void TfrmPrincipal::verificarAtualizacaoPrograma(bool avisarSemNovidade) {
    const ConfigAtualizacao config = ConfigAtualizacao::ler(ortaga::pastaPrograma());
    const QString versao = TDados::GetBuildInfo(QCoreApplication::applicationFilePath());
    const ortaga::http::ContaFtp& conta = config.conta(versao);
    // At the start: what the update that installed this version left behind.
    if (!avisarSemNovidade)
        limparAtualizacaoConcluida(ortaga::pastaPrograma(), versao);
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
            // A published package that could not be verified was logged; asked from the menu, it is said.
            if (avisarSemNovidade && !atualizador->recusa().isEmpty())
                Mensagens::atencao(
                    QStringLiteral("Há uma versão publicada no servidor de atualização, mas o seu "
                                   "pacote não pôde ser verificado e não será instalado.\r\n") +
                    atualizador->recusa());
            else if (avisarSemNovidade)
                Mensagens::informacao(QStringLiteral(
                    "Verificação por atualizações realizada.\r\nO Quibo PDV está na última versão!"));
            return;
        }
        // Declined, the program goes on as it is: the registers open as before.
        if (!Mensagens::confirmacao(QStringLiteral(
                "Há uma atualização disponível que inclui melhorias e correções de erros importantes que "
                "é recomendada para todos os usuários.\r\nDeseja atualizar agora?")))
            return;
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
    perguntarAoServidor<bool>(
        this, verificando, [atualizador, versao] { return atualizador->haNovaVersao(versao); }, continuar);
}

void TfrmPrincipal::verificarAtualizacaoIBPT() {
    const ortaga::http::ContaFtp conta = contaDoServidor();
    if (!conta.configurada())
        return;
    static std::atomic<bool> verificando{false};
    if (verificando.exchange(true))
        return;
    auto atualizador =
        std::make_shared<AtualizadorIBPT>(m_contexto.conexao(), ortaga::pastaPrograma(), conta);
    // The table's version is read here, on the connection's thread; only the server is asked beside it.
    const QString local = atualizador->versaoLocal().trimmed();
    perguntarAoServidor<QString>(
        this, verificando, [atualizador] { return atualizador->versaoPublicada(); },
        [atualizador, local](TfrmPrincipal& janela, const QString& publicada, const QString& erro) {
            if (ortaga::forms::estadoPrograma(janela.m_contexto).encerrando())
                return;
            if (!erro.isEmpty()) {
                GravaLog(QStringLiteral("Erro -180: ") + erro);
                Mensagens::erro(QStringLiteral("Não foi possível verificar a atualização da tabela IBPT (Lei "
                                               "Federal 12.741/12)!\r\n") +
                                erro);
                return;
            }
            if (publicada == local)
                return;
            if (!Mensagens::confirmacao(
                    QStringLiteral("Há uma atualização disponível da tabela IBPT (Lei Federal 12.741/12) "
                                   "versão ") +
                    publicada + QStringLiteral("\r\nDeseja atualizar agora?")))
                return;
            const QString uf = janela.campoEmpresa("UF");
            if (executarAtualizacao(QStringLiteral(" Atualizador IBPT/NCM"),
                                    [atualizador, uf](const ProgressoAtualizacao& p) {
                                        atualizador->progresso = p;
                                        atualizador->atualizar(uf);
                                    }))
                Mensagens::informacao(QStringLiteral("Tabela IBPT atualizada com sucesso!"));
        });
}

void TfrmPrincipal::verificarAtualizacaoFornecedores() {
    const ortaga::http::ContaFtp conta = contaDoServidor();
    if (!conta.configurada())
        return;
    static std::atomic<bool> verificando{false};
    if (verificando.exchange(true))
        return;
    auto atualizador =
        std::make_shared<AtualizadorFornecedores>(m_contexto.conexao(), ortaga::pastaPrograma(), conta);
    // The question reads files and the server only; the table is written back on the window's thread.
    perguntarAoServidor<std::pair<bool, QString>>(
        this, verificando,
        [atualizador] {
            QString publicada;
            const bool nova = atualizador->haNovaVersao(&publicada);
            return std::pair<bool, QString>(nova, publicada);
        },
        [atualizador](TfrmPrincipal& janela, const std::pair<bool, QString>& resposta, const QString& erro) {
            if (ortaga::forms::estadoPrograma(janela.m_contexto).encerrando())
                return;
            if (!erro.isEmpty()) {
                GravaLog(QStringLiteral("Erro -181: ") + erro);
                Mensagens::erro(
                    QStringLiteral("Não foi possível verificar a atualização da tabela fornecedores!\r\n") +
                    erro + QStringLiteral("\r\nEntre em contato com o suporte técnico."));
                return;
            }
            if (!resposta.first)
                return;
            if (!Mensagens::confirmacao(QStringLiteral("Há uma atualização disponível de fornecedores na "
                                                       "versão ") +
                                        resposta.second + QStringLiteral("\r\nDeseja atualizar agora?")))
                return;
            if (executarAtualizacao(QStringLiteral(" Atualizador Fornecedores"),
                                    [atualizador](const ProgressoAtualizacao& p) {
                                        atualizador->progresso = p;
                                        atualizador->atualizar();
                                    }))
                Mensagens::informacao(QStringLiteral("Tabela de fornecedores atualizada com sucesso!"));
        });
}

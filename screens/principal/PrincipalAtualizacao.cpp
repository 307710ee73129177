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
#include <QPushButton>

using ortaga::Mensagens;
using namespace ortaga::admin;

void TfrmPrincipal::verificarAtualizacaoPrograma(bool avisarSemNovidade) {
    const ConfigAtualizacao config = ConfigAtualizacao::ler(ortaga::pastaPrograma());
    const QString versao = TDados::GetBuildInfo(QCoreApplication::applicationFilePath());
    const ortaga::http::ContaFtp& conta = config.conta(versao);
    if (!conta.configurada()) {
        if (avisarSemNovidade)
            Mensagens::informacao(QStringLiteral("O servidor de atualização não está configurado."));
        return;
    }
    auto atualizador =
        std::make_shared<AtualizadorPrograma>(ortaga::pastaPrograma(), conta, config.chavePublica);
    try {
        if (!atualizador->haNovaVersao(versao)) {
            if (avisarSemNovidade)
                Mensagens::informacao(QStringLiteral(
                    "Verificação por atualizações realizada.\r\nO Quibo PDV está na última versão!"));
            return;
        }
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -172: ") + ortaga::mensagemDe(e));
        if (avisarSemNovidade)
            Mensagens::erro(QStringLiteral("Falha na conexão com o servidor FTP!\r\n") +
                            ortaga::mensagemDe(e) +
                            QStringLiteral("\r\nEntre em contato com o suporte técnico."));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral(
            "Há uma atualização disponível que inclui melhorias e correções de erros importantes que "
            "é recomendada para todos os usuários.\r\nDeseja atualizar agora?")))
        return;
    TFrmAtualiza tela(QStringLiteral(" Atualizador Automático"),
                      [atualizador](const ProgressoAtualizacao& p) {
                          atualizador->progresso = p;
                          atualizador->limparSobras();
                          atualizador->atualizar();
                      });
    tela.show();
    tela.BtnAtualizar->hide();
    if (!tela.executar())
        return;
    Mensagens::informacao(QStringLiteral(
        "Sistema atualizado com sucesso!\r\nAguarde o Quibo PDV ser reiniciado para efetivar a atualização"));
    if (const auto reiniciar = reinicioDefinido())
        reiniciar();
}

void TfrmPrincipal::verificarAtualizacaoIBPT() {
    const ortaga::http::ContaFtp conta =
        ConfigAtualizacao::ler(ortaga::pastaPrograma())
            .conta(TDados::GetBuildInfo(QCoreApplication::applicationFilePath()));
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
    TFrmAtualiza tela(QStringLiteral(" Atualizador IBPT/NCM"),
                      [atualizador, uf](const ProgressoAtualizacao& p) {
                          atualizador->progresso = p;
                          atualizador->atualizar(uf);
                      });
    tela.BtnAtualizar->hide();
    tela.show();
    if (tela.executar())
        Mensagens::informacao(QStringLiteral("Tabela IBPT atualizada com sucesso!"));
}

void TfrmPrincipal::verificarAtualizacaoFornecedores() {
    const ortaga::http::ContaFtp conta =
        ConfigAtualizacao::ler(ortaga::pastaPrograma())
            .conta(TDados::GetBuildInfo(QCoreApplication::applicationFilePath()));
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
    TFrmAtualiza tela(QStringLiteral(" Atualizador Fornecedores"),
                      [atualizador](const ProgressoAtualizacao& p) {
                          atualizador->progresso = p;
                          atualizador->atualizar();
                      });
    tela.BtnAtualizar->hide();
    tela.show();
    if (tela.executar())
        Mensagens::informacao(QStringLiteral("Tabela de fornecedores atualizada com sucesso!"));
}

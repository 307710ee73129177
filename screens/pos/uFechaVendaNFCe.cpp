// The fiscal half of the closing window: F4 issues the sale's NFC-e, F3 issues it in off-line contingency.

#include "EmissaoNFCe.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ServicoNFCe.h"
#include "uEspera.h"
#include "uEstoque_FI_Insuficiente.h"
#include "uFechaVenda.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

using namespace ortaga;

void TfrmFechaVenda::ligarNFCe() {
    aoTransmitir = [this] { emitirNFCe(false); };
    aoContingencia = [this] { emitirNFCe(true); };
}

void TfrmFechaVenda::emitirNFCe(bool contingencia) {
    if (!TerminalCaixa) {
        const QString m = QStringLiteral("Terminal não é caixa PDV!");
        Mensagens::informacao(m);
        GravaLog(QStringLiteral("Erro -44: ") + m);
        return;
    }
    if (!qryVenda)
        return;
    btnTransmitir->setEnabled(false);
    btnOffline->setEnabled(false);
    const auto liberar = qScopeGuard([this] {
        btnTransmitir->setEnabled(true);
        btnOffline->setEnabled(true);
    });
    ProgressBar1->setVisible(true);
    progresso(0);

    pos_fiscal::TdmNFe dm(m_conexao, m_sessao.empresa);
    dm.aoConfigurar = m_contexto.servico<pos_fiscal::ServicoNFCe>().aoConfigurarModulo;
    dm.AoMudarStatus = esperaDaJanela(this);
    pos_fiscal::ParametrosEmissao p;
    p.empresa = m_sessao.empresa;
    p.terminal = nomeTerminal;
    p.usuario = m_sessao.login;
    p.turno = turno();
    p.instalacao.versao = QCoreApplication::applicationVersion().isEmpty()
                              ? QStringLiteral("1.0")
                              : QCoreApplication::applicationVersion();
    p.perguntarImpressao = vImprime;
    pos_fiscal::InterfaceEmissao ui;
    ui.informar = [](const QString& m) { Mensagens::informacao(m); };
    ui.avisar = [](const QString& m) { Mensagens::atencao(m); };
    ui.erro = [](const QString& m) { Mensagens::erro(m); };
    ui.confirmar = [](const QString& m) { return Mensagens::confirmacao(m); };
    ui.progresso = [this](int v) { progresso(v); };
    ui.estoqueInsuficiente = [this](int venda) {
        TfrmEstoque_FI_Insuficiente tela(m_conexao, venda, this);
        if (tela.qryItem.isEmpty())
            return false;
        forms::executarModal(tela);
        return tela.vMudouEstoque;
    };
    if (GavetaVisivel)
        ui.abrirGaveta = [this] { abrirGaveta(QStringLiteral("Erro -232: ")); };
    pos_fiscal::EmissaoNFCe emissao(m_conexao, dm, m_sessao, p, ui);
    const pos_fiscal::ResultadoEmissao r =
        contingencia ? emissao.Contingencia(qryVenda->codigo) : emissao.Transmitir(qryVenda->codigo);
    if (r.finalizou) {
        vFinalizou = true;
        accept();
    }
}

int recuperarNFCeInterrompidas(Contexto& contexto) {
    Conexao& conexao = contexto.conexao();
    const Sessao& sessao = contexto.sessao();
    const QString& terminal = contexto.terminal();
    try {
        pos_fiscal::TdmNFe dm(conexao, sessao.empresa);
        dm.aoConfigurar = contexto.servico<pos_fiscal::ServicoNFCe>().aoConfigurarModulo;
        pos_fiscal::ParametrosEmissao p;
        p.empresa = sessao.empresa;
        p.terminal = terminal;
        p.usuario = sessao.login;
        p.turno.usuario = sessao.usuario;
        pos_fiscal::EmissaoNFCe emissao(conexao, dm, sessao, p, {});
        return emissao.RecuperaPendentes();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -153: ") + e.mensagem());
        return 0;
    }
}

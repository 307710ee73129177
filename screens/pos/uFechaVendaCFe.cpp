// The fiscal half of the closing window for a SAT or MF-e company: F4 issues the sale's CF-e.
#include "EmissaoCFe.h"
#include "Erro.h"
#include "GravaLog.h"
#include "InstalacaoSat.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "uEstoque_FI_Insuficiente.h"
#include "uFechaVenda.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

using namespace ortaga;

void TfrmFechaVenda::ligarCFe() {
    aoTransmitir = [this] { emitirCFe(); };
}

void TfrmFechaVenda::emitirCFe() {
    if (!TerminalCaixa) {
        const QString m = QStringLiteral("Terminal não é caixa PDV!");
        Mensagens::informacao(m);
        GravaLog(QStringLiteral("Erro -44: ") + m);
        return;
    }
    if (!qryVenda)
        return;
    btnTransmitir->setEnabled(false);
    const auto liberar = qScopeGuard([this] { btnTransmitir->setEnabled(true); });
    ProgressBar1->setVisible(true);
    progresso(0);

    const QString pasta = pastaPrograma();
    pos_fiscal::TDMSat dm(
        m_conexao, m_sessao.empresa, nomeTerminal,
        pos_fiscal::lerInstalacaoSat(QDir(pasta).filePath(QStringLiteral("Configuracoes.ini")), pasta));
    dm.GravaLog = [](const QString& t) { GravaLog(t); };
    dm.Aviso = [](const QString& t) { Mensagens::atencao(t); };
    pos_fiscal::ParametrosCFe p;
    p.empresa = m_sessao.empresa;
    p.terminal = nomeTerminal;
    p.usuario = m_sessao.login;
    p.turno = turno();
    p.versao = QCoreApplication::applicationVersion();
    pos_fiscal::InterfaceEmissao ui;
    ui.informar = [](const QString& m) { Mensagens::informacao(m); };
    ui.avisar = [](const QString& m) { Mensagens::atencao(m); };
    ui.erro = [](const QString& m) { Mensagens::erro(m); };
    ui.progresso = [this](int v) { progresso(v); };
    ui.estoqueInsuficiente = [this](int venda) {
        TfrmEstoque_FI_Insuficiente tela(m_conexao, venda, this);
        if (tela.qryItem.isEmpty())
            return false;
        forms::executarModal(tela);
        return tela.vMudouEstoque;
    };
    pos_fiscal::EmissaoCFe emissao(m_conexao, dm, m_sessao, p, ui);
    const pos_fiscal::ResultadoCFe r = emissao.Transmitir(qryVenda->codigo);
    if (r.finalizou) {
        if (GavetaVisivel)
            abrirGaveta(QStringLiteral("Erro -234: "));
        vFinalizou = true;
        accept();
    }
}

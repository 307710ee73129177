#include "uFechaVenda.h"

#include "uFechaVendaFiscal.h"

#include "DMImpressao.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "PedidoA4.h"
#include "Recibos.h"
#include "TefVenda.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTime>
#include <QTimer>

// The payment window's finishing page: TEF, the fiscal commands' hooks, the order (F5) and the finishing
// (F6).

using namespace ortaga;
using namespace ortaga::pos;

void abrirGavetaDinheiro(TDMImpressao* impressao, const QString& codigoErro) {
    if (!impressao)
        return;
    try {
        impressao->ConfiguraImpressora();
        if (impressao->OrtaPosPrinter1.Ativo())
            impressao->OrtaPosPrinter1.AbrirGaveta();
    } catch (const Erro& e) {
        GravaLog(codigoErro + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao abrir a gaveta de dinheiro!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

void TfrmFechaVenda::abrirGaveta(const QString& codigoErro) {
    abrirGavetaDinheiro(impressora(), codigoErro);
}

bool TfrmFechaVenda::ChamaTEF() {
    const int venda = m_modelo.venda()->codigo;
    if (!m_tef) {
        if (m_servico.linhasTEF(venda).isEmpty())
            return true;
        Mensagens::erro(QStringLiteral("Não há cliente TEF instalado neste computador: o cartão não pode ser "
                                       "cobrado pelo TEF.\r\nReceba o cartão na maquininha ou desmarque "
                                       "\"Usa TEF\" no cadastro do terminal."));
        return false;
    }
    const std::function<void()> transmitir =
        m_aoTransmitir ? std::function<void()>([this] { Transmitir(); }) : std::function<void()>();
    return pos::ChamaTEF(m_servico, *m_tef, venda, m_modelo.terminal().tef, transmitir,
                         [this] { FechaTef(); })
        .aprovado;
}

void TfrmFechaVenda::FechaTef() {
    try {
        m_tef->FinalizarVenda();
        if (TDMImpressao* dm = impressora())
            imprimirRecibo(*dm, m_tef->linhasImpressao().join(QLatin1Char('\n')), QStringLiteral("tef.txt"),
                           false);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -239: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao imprimir!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

void TfrmFechaVenda::Transmitir() {
    if (!m_aoTransmitir)
        return;
    m_modelo.definirTransmitiu(true);
    m_modelo.definirTipoEmissao(QStringLiteral("ON"));
    m_aoTransmitir();
}

void TfrmFechaVenda::ligarNFCe() {
    m_aoTransmitir = [this] { emitirFiscal(false, false); };
    m_aoContingencia = [this] { emitirFiscal(false, true); };
}

void TfrmFechaVenda::ligarCFe() {
    m_aoTransmitir = [this] { emitirFiscal(true, false); };
}

void TfrmFechaVenda::emitirFiscal(bool cfe, bool contingencia) {
    if (!m_modelo.pedido().terminalCaixa) {
        const QString m = QStringLiteral("Terminal não é caixa PDV!");
        Mensagens::informacao(m);
        GravaLog(QStringLiteral("Erro -44: ") + m);
        return;
    }
    if (!m_modelo.venda())
        return;
    btnTransmitir->setEnabled(false);
    if (!cfe)
        btnOffline->setEnabled(false);
    const auto liberar = qScopeGuard([this, cfe] {
        btnTransmitir->setEnabled(true);
        if (!cfe)
            btnOffline->setEnabled(true);
    });
    ProgressBar1->setVisible(true);
    progresso(0);
    FechamentoFiscal fiscal{m_contexto, m_modelo, m_nfce, this, vImprime, [this](int v) { progresso(v); },
                            {}};
    if (m_modelo.pedido().gavetaVisivel)
        fiscal.abrirGaveta = [this](const QString& codigoErro) { abrirGaveta(codigoErro); };
    if (cfe ? emitirCFeDoFechamento(fiscal) : emitirNFCeDoFechamento(fiscal, contingencia)) {
        m_modelo.definirFinalizada(true);
        accept();
    }
}

void TfrmFechaVenda::Contingencia() {
    if (m_aoContingencia)
        m_aoContingencia();
}

void TfrmFechaVenda::ModoImpressao() {
    if (m_modelo.terminal().usaTef || m_modelo.terminal().usaPos || m_modelo.config().transmitirCartaoAuto)
        return;
    const QString flag = m_modelo.terminal().flag;
    if (flag == QLatin1String("O"))
        Contingencia();
    else if (flag == QLatin1String("N") && !m_modelo.transmitiu())
        Transmitir();
    else if (flag == QLatin1String("P"))
        btnPedidoClick();
    else if (flag == QLatin1String("F"))
        ActFinalizarExecute();
}

void TfrmFechaVenda::btnPedidoClick() {
    if (!m_modelo.venda() || m_modelo.finalizada())
        return;
    ClicouPedido = true;
    btnPedido->setEnabled(false);
    const auto fim = qScopeGuard([this] {
        ClicouPedido = false;
        btnPedido->setEnabled(true);
    });
    const int venda = m_modelo.venda()->codigo;
    progresso(0);
    progresso(25);
    m_modelo.definirTipoEmissao(QStringLiteral("OFF"));
    releTerminal();
    QCoreApplication::processEvents();
    if (m_modelo.terminal().usaGaveta && m_modelo.pedido().gavetaVisivel)
        abrirGaveta(QStringLiteral("Erro -245: "));
    progresso(50);
    if (!vImprime || Mensagens::confirmacao(QStringLiteral("Deseja imprimir o pedido?"))) {
        const QString tipo = m_modelo.terminal().tipoImpressora;
        if (tipo == QLatin1String("1")) {
            m_servico.gravarFormaPagamento(venda, m_servico.Parcelas(venda));
            ImprimeA4(m_conexao, m_sessao.empresa, venda, chkEntrega->isChecked(), this);
        } else if (tipo == QLatin1String("2") && impressora()) {
            OpcoesPedido opcoes;
            opcoes.terminalCaixa = m_modelo.terminal().caixa;
            opcoes.enderecoCliente = chkEntrega->isChecked();
            opcoes.gaveta = m_modelo.pedido().gavetaVisivel;
            opcoes.hora = QTime::currentTime();
            const int vias = std::max(1, m_modelo.terminal().vias);
            for (int i = 0; i < vias; ++i)
                ImprimePedido(*impressora(), m_conexao, m_sessao.empresa, venda, opcoes);
            if (vias == 1 && m_modelo.config().segundaViaNfce &&
                Mensagens::confirmacao(QStringLiteral("Deseja imprimir 2a via do DANFe NFCe?")))
                ImprimePedido(*impressora(), m_conexao, m_sessao.empresa, venda, opcoes);
            ImprimeTicket(*impressora(), m_conexao, m_sessao.empresa, venda);
        }
    }
    progresso(75);
    progresso(100);
    FinalizaPedido();
}

void TfrmFechaVenda::ActFinalizarExecute() {
    if (!m_modelo.venda() || m_modelo.finalizada())
        return;
    comando([this] {
        releTerminal();
        FinalizaPedido();
    });
}

void TfrmFechaVenda::FinalizaPedido() {
    finalizaPedido(false);
}

void TfrmFechaVenda::finalizaPedido(bool finalizada) {
    ProgressBar1->setVisible(true);
    progresso(0);
    m_modelo.definirTipoEmissao(QStringLiteral("OFF"));
    btnFinalizar->setEnabled(false);
    const auto habilitar = qScopeGuard([this] { btnFinalizar->setEnabled(true); });
    if (!finalizada)
        m_servico.finalizar(m_modelo.venda()->codigo, QStringLiteral("N"), turno());
    for (int p : {25, 50, 75, 100})
        progresso(p);
    m_modelo.definirFinalizada(true);
    accept();
}

void TfrmFechaVenda::FechaVenda(const QString& flag, std::optional<int> necf) {
    m_servico.fecharVenda(m_modelo.venda()->codigo, flag, turno(), necf);
}

void TfrmFechaVenda::ApagaFpgZerada() {
    m_servico.ApagaFpgZerada(m_modelo.venda()->codigo);
}

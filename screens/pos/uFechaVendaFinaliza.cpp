#include "uFechaVenda.h"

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
    const int venda = qryVenda->codigo;
    if (!tef) {
        if (m_servico.linhasTEF(venda).isEmpty())
            return true;
        Mensagens::erro(QStringLiteral("Não há cliente TEF instalado neste computador: o cartão não pode ser "
                                       "cobrado pelo TEF.\r\nReceba o cartão na maquininha ou desmarque "
                                       "\"Usa TEF\" no cadastro do terminal."));
        return false;
    }
    const std::function<void()> transmitir =
        aoTransmitir ? std::function<void()>([this] { Transmitir(); }) : std::function<void()>();
    return pos::ChamaTEF(m_servico, *tef, venda, m_terminal.tef, transmitir, [this] { FechaTef(); }).aprovado;
}

void TfrmFechaVenda::FechaTef() {
    try {
        tef->FinalizarVenda();
        if (TDMImpressao* dm = impressora())
            imprimirRecibo(*dm, tef->linhasImpressao().join(QLatin1Char('\n')), QStringLiteral("tef.txt"),
                           false);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -239: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao imprimir!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

void TfrmFechaVenda::Transmitir() {
    if (!aoTransmitir)
        return;
    m_transmitiu = true;
    TipoEmissao = QStringLiteral("ON");
    aoTransmitir();
}

void TfrmFechaVenda::Contingencia() {
    if (aoContingencia)
        aoContingencia();
}

void TfrmFechaVenda::ModoImpressao() {
    if (m_terminal.usaTef || m_terminal.usaPos || configuracao.transmitirCartaoAuto)
        return;
    const QString flag = m_terminal.flag;
    if (flag == QLatin1String("O"))
        Contingencia();
    else if (flag == QLatin1String("N") && !m_transmitiu)
        Transmitir();
    else if (flag == QLatin1String("P"))
        btnPedidoClick();
    else if (flag == QLatin1String("F"))
        ActFinalizarExecute();
}

void TfrmFechaVenda::btnPedidoClick() {
    if (!qryVenda || vFinalizou)
        return;
    ClicouPedido = true;
    btnPedido->setEnabled(false);
    const auto fim = qScopeGuard([this] {
        ClicouPedido = false;
        btnPedido->setEnabled(true);
    });
    const int venda = qryVenda->codigo;
    progresso(0);
    progresso(25);
    TipoEmissao = QStringLiteral("OFF");
    releTerminal();
    QCoreApplication::processEvents();
    if (m_terminal.usaGaveta && GavetaVisivel)
        abrirGaveta(QStringLiteral("Erro -245: "));
    progresso(50);
    if (!vImprime || Mensagens::confirmacao(QStringLiteral("Deseja imprimir o pedido?"))) {
        const QString tipo = m_terminal.tipoImpressora;
        if (tipo == QLatin1String("1")) {
            m_servico.gravarFormaPagamento(venda, m_servico.Parcelas(venda));
            ImprimeA4(m_conexao, m_sessao.empresa, venda, chkEntrega->isChecked(), this);
        } else if (tipo == QLatin1String("2") && impressora()) {
            OpcoesPedido opcoes;
            opcoes.terminalCaixa = m_terminal.caixa;
            opcoes.enderecoCliente = chkEntrega->isChecked();
            opcoes.gaveta = GavetaVisivel;
            opcoes.hora = QTime::currentTime();
            const int vias = std::max(1, m_terminal.vias);
            for (int i = 0; i < vias; ++i)
                ImprimePedido(*impressora(), m_conexao, m_sessao.empresa, venda, opcoes);
            if (vias == 1 && configuracao.segundaViaNfce &&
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
    if (!qryVenda || vFinalizou)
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
    TipoEmissao = QStringLiteral("OFF");
    btnFinalizar->setEnabled(false);
    const auto habilitar = qScopeGuard([this] { btnFinalizar->setEnabled(true); });
    if (!finalizada)
        m_servico.finalizar(qryVenda->codigo, QStringLiteral("N"), turno());
    for (int p : {25, 50, 75, 100})
        progresso(p);
    vFinalizou = true;
    accept();
}

void TfrmFechaVenda::FechaVenda(const QString& flag, std::optional<int> necf) {
    m_servico.fecharVenda(qryVenda->codigo, flag, turno(), necf);
}

void TfrmFechaVenda::ApagaFpgZerada() {
    m_servico.ApagaFpgZerada(qryVenda->codigo);
}

/*
 * Ends a sale from the payment window's last page, along three roads: a fiscal document, a printed
 * order or a plain finish. ligar chooses the fiscal actions, which Transmitir and Contingencia run
 * through emitirFiscal; the order road prints and then joins the plain one in finalizaPedido. Each
 * road marks the model as finished before accepting the dialog, and a road that fails earlier
 * leaves the window open. ChamaTEF stands apart: it charges the cards and reports approval without
 * closing anything. ModoImpressao picks a road from the model's setting, using the same methods as
 * the keys.
 */
#include "uFechaVendaFinaliza.h"

#include "uFechaVendaFiscal.h"

#include "Contexto.h"

#include "DMImpressao.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "PedidoA4.h"
#include "Recibos.h"
#include "TefVenda.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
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

// The printer is configured before Ativo is asked, and an inactive one is skipped silently. An
// Erro stops here, so a drawer that fails to open does not interrupt the closing that asked for
// it.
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

void FinalizaFechaVenda::abrirGaveta(const QString& codigoErro) {
    abrirGavetaDinheiro(impressora(), codigoErro);
}

// Needs a current sale. Without a TEF client the result depends on the sale's TEF lines: none
// means nothing to charge and true, one or more means a message and false.
bool FinalizaFechaVenda::ChamaTEF() {
    const int venda = m_modelo.venda()->codigo;
    if (!m_tef) {
        if (m_modelo.servico().linhasTEF(venda).isEmpty())
            return true;
        Mensagens::erro(QStringLiteral("Não há cliente TEF instalado neste computador: o cartão não pode ser "
                                       "cobrado pelo TEF.\r\nReceba o cartão na maquininha ou desmarque "
                                       "\"Usa TEF\" no cadastro do terminal."));
        return false;
    }
    // An empty function, not a lambda that does nothing, tells pos::ChamaTEF that no transmission
    // is set up.
    const std::function<void()> transmitir =
        m_aoTransmitir ? std::function<void()>([this] { Transmitir(); }) : std::function<void()>();
    return pos::ChamaTEF(m_modelo.servico(), *m_tef, venda, m_modelo.terminal().tef, transmitir,
                         [this] { FechaTef(); })
        .aprovado;
}

// Runs as a callback of pos::ChamaTEF, which is reached only with m_tef set. An Erro from
// finishing or printing is logged and shown here and does not travel back into the charge. Without
// a printer the slip is skipped, but FinalizarVenda has still run.
void FinalizaFechaVenda::FechaTef() {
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

void FinalizaFechaVenda::Transmitir() {
    if (!m_aoTransmitir)
        return;
    // Both marks are set before the action runs, so they remain even when the issue does not
    // finish the sale.
    m_modelo.definirTransmitiu(true);
    m_modelo.definirTipoEmissao(QStringLiteral("ON"));
    m_aoTransmitir();
}

// "N" gets both NFC-e actions; "S" and "M" get the CF-e transmission and no contingency. Any other
// kind sets nothing here, and actions defined earlier stay in place.
void FinalizaFechaVenda::ligar(const QString& tipoAplicativo) {
    if (tipoAplicativo == QLatin1String("N")) {
        m_aoTransmitir = [this] { emitirFiscal(false, false); };
        m_aoContingencia = [this] { emitirFiscal(false, true); };
    } else if (tipoAplicativo == QLatin1String("S") || tipoAplicativo == QLatin1String("M")) {
        m_aoTransmitir = [this] { emitirFiscal(true, false); };
    }
}

void FinalizaFechaVenda::emitirFiscal(bool cfe, bool contingencia) {
    if (!m_modelo.pedido().terminalCaixa) {
        const QString m = QStringLiteral("Terminal não é caixa PDV!");
        Mensagens::informacao(m);
        GravaLog(QStringLiteral("Erro -44: ") + m);
        return;
    }
    if (!m_modelo.venda())
        return;
    m_tela.btnTransmitir->setEnabled(false);
    if (!cfe)
        m_tela.btnOffline->setEnabled(false);
    // Gives the buttons back on every way out, including an exception. The CF-e road leaves
    // btnOffline alone, as it never disabled it.
    const auto liberar = qScopeGuard([this, cfe] {
        m_tela.btnTransmitir->setEnabled(true);
        if (!cfe)
            m_tela.btnOffline->setEnabled(true);
    });
    m_tela.ProgressBar1->setVisible(true);
    progresso(0);
    FechamentoFiscal fiscal{
        m_contexto, m_modelo, m_nfce, &m_janela, m_imprime, [this](int v) { progresso(v); }, {}};
    // The hook stays empty when the sale screen shows no drawer, and both issuing functions test
    // it before use.
    if (m_modelo.pedido().gavetaVisivel)
        fiscal.abrirGaveta = [this](const QString& codigoErro) { abrirGaveta(codigoErro); };
    // The contingency flag reaches only the NFC-e. A false result leaves the sale unfinished and
    // the window open for another try.
    if (cfe ? emitirCFeDoFechamento(fiscal) : emitirNFCeDoFechamento(fiscal, contingencia)) {
        m_modelo.definirFinalizada(true);
        m_janela.accept();
    }
}

void FinalizaFechaVenda::Contingencia() {
    if (m_aoContingencia)
        m_aoContingencia();
}

void FinalizaFechaVenda::ModoImpressao() {
    switch (m_modelo.impressao()) {
    case Impressao::Contingencia:
        Contingencia();
        break;
    case Impressao::Transmitir:
        Transmitir();
        break;
    case Impressao::Pedido:
        btnPedidoClick();
        break;
    case Impressao::Finalizar:
        ActFinalizarExecute();
        break;
    case Impressao::Nenhuma:
        break;
    }
}

// Prints the order and then finishes the sale through finalizaPedido. An Erro raised while
// printing skips that last call, so the sale is not finished here, and the guard still restores
// the button.
void FinalizaFechaVenda::btnPedidoClick() {
    if (!m_modelo.venda() || m_modelo.finalizada())
        return;
    // While this flag is on, progresso moves the bar without pausing. The guard clears it only at
    // the end, so the steps inside finalizaPedido are quick too.
    m_clicouPedido = true;
    m_tela.btnPedido->setEnabled(false);
    const auto fim = qScopeGuard([this] {
        m_clicouPedido = false;
        m_tela.btnPedido->setEnabled(true);
    });
    const int venda = m_modelo.venda()->codigo;
    progresso(0);
    progresso(25);
    m_modelo.definirTipoEmissao(QStringLiteral("OFF"));
    m_modelo.lerTerminalUmaVez();
    QCoreApplication::processEvents();
    // The terminal must use a drawer and the sale screen must show it.
    if (m_modelo.terminal().usaGaveta && m_modelo.pedido().gavetaVisivel)
        abrirGaveta(QStringLiteral("Erro -245: "));
    progresso(50);
    // With m_imprime on, the question is never asked. Answering no skips the paper only: the sale
    // is still finished below.
    if (!m_imprime || Mensagens::confirmacao(QStringLiteral("Deseja imprimir o pedido?"))) {
        const QString tipo = m_modelo.terminal().tipoImpressora;
        if (tipo == QLatin1String("1")) {
            // The A4 road stores the payment description from the sale's instalments before
            // printing.
            m_modelo.servico().gravarFormaPagamento(venda, m_modelo.servico().Parcelas(venda));
            ImprimeA4(m_contexto.conexao(), m_contexto.sessao().empresa, venda,
                      m_tela.chkEntrega->isChecked(), &m_janela);
        } else if (tipo == QLatin1String("2") && impressora()) {
            OpcoesPedido opcoes;
            opcoes.terminalCaixa = m_modelo.terminal().caixa;
            opcoes.enderecoCliente = m_tela.chkEntrega->isChecked();
            opcoes.gaveta = m_modelo.pedido().gavetaVisivel;
            opcoes.hora = QTime::currentTime();
            // A terminal set to 0 copies still prints one; one set to 3 prints three.
            const int vias = std::max(1, m_modelo.terminal().vias);
            for (int i = 0; i < vias; ++i)
                ImprimePedido(*impressora(), m_contexto.conexao(), m_contexto.sessao().empresa, venda,
                              opcoes);
            // The extra copy is offered only when a single one was printed, so a terminal with 2
            // or more copies never gets the question.
            if (vias == 1 && m_modelo.config().segundaViaNfce &&
                Mensagens::confirmacao(QStringLiteral("Deseja imprimir 2a via do DANFe NFCe?")))
                ImprimePedido(*impressora(), m_contexto.conexao(), m_contexto.sessao().empresa, venda,
                              opcoes);
            ImprimeTicket(*impressora(), m_contexto.conexao(), m_contexto.sessao().empresa, venda);
        }
    }
    progresso(75);
    progresso(100);
    finalizaPedido(false);
}

void FinalizaFechaVenda::ActFinalizarExecute() {
    if (!m_modelo.venda() || m_modelo.finalizada())
        return;
    // Inside comandoFechamento an Erro from the service is shown, accept is not reached and the
    // window stays open.
    comandoFechamento([this] {
        m_modelo.lerTerminalUmaVez();
        finalizaPedido(false);
    });
}

// Needs a current sale when `finalizada` is false, because its code goes to the service. The
// service call comes before the model is marked and the window accepted, so a failure there leaves
// both untouched.
void FinalizaFechaVenda::finalizaPedido(bool finalizada) {
    m_tela.ProgressBar1->setVisible(true);
    progresso(0);
    m_modelo.definirTipoEmissao(QStringLiteral("OFF"));
    m_tela.btnFinalizar->setEnabled(false);
    const auto habilitar = qScopeGuard([this] { m_tela.btnFinalizar->setEnabled(true); });
    if (!finalizada)
        m_modelo.servico().finalizar(m_modelo.venda()->codigo, QStringLiteral("N"), turno());
    for (int p : {25, 50, 75, 100})
        progresso(p);
    m_modelo.definirFinalizada(true);
    m_janela.accept();
}

FinalizaFechaVenda::FinalizaFechaVenda(Contexto& contexto, SessaoPagamento& modelo,
                                       pos_fiscal::ServicoNFCe& nfce, const TelaFechaVenda& tela,
                                       QDialog& janela)
    : m_contexto(contexto), m_modelo(modelo), m_nfce(nfce), m_tela(tela), m_janela(janela),
      m_tef(contexto.tef()) {}

// A printer set by definirImpressao wins over the context's. The result may be null, so callers
// test it.
TDMImpressao* FinalizaFechaVenda::impressora() const {
    if (m_impressao)
        return m_impressao;
    return m_contexto.temImpressao() ? &m_contexto.impressao() : nullptr;
}

Turno FinalizaFechaVenda::turno() const {
    return m_modelo.turno(m_contexto.sessao().usuario);
}

// Shows the value, then waits in a local event loop so the window keeps repainting. At the default
// 200 ms, the steps 0, 25, 50, 75 and 100 of a plain finish take about one second. A pause of 0 or
// less turns the waiting off.
void FinalizaFechaVenda::progresso(int valor) {
    m_tela.ProgressBar1->setValue(valor);
    if (m_clicouPedido || m_pausaProgressoMs <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(m_pausaProgressoMs, &espera, &QEventLoop::quit);
    espera.exec();
}

// Catches Erro only; other exceptions pass through. The log keeps the original text even when the
// user sees the friendlier printer message.
void comandoFechamento(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -33: ") + e.mensagem());
        if (e.mensagem().contains(QStringLiteral("Porta não definida")))
            Mensagens::erro(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(e.mensagem());
    }
}

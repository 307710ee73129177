/*
 * Builds the strip at the bottom of the sale screen and routes a click or shortcut on a command
 * label to the function registered under that label's object name. The constructor creates the
 * command labels first, because the footer layout takes their panel. Actions are registered later
 * through definirComando and looked up only when a label is triggered, so labels and actions can
 * be set up independently. Nothing here calls alinhar, so whoever shows, hides or retitles a label
 * must call it to have the places worked out again.
 */
#include "uPDVPainel.h"

#include "Formatos.h"
#include "GravaLog.h"
#include "uDefault.h"

#include <QColor>
#include <QDateTime>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

TPainelPDV::TPainelPDV(TfrmDefault* janela, std::function<void()> menuFiscal,
                       std::function<void()> estadoClicado)
    : QObject(janela), m_janela(janela) {
    montarComandos();
    montarRodape(std::move(menuFiscal), std::move(estadoClicado));
}

// Places fill column by column: n / 6 picks the column and n % 6 the row, so n = 13 gives column
// 2, row 1, the point (335, 16). The cap at 3 keeps the index inside the array, but n = 24 then
// gives (540, 0), the same point as n = 18, so at most 24 labels can be shown without sharing a
// place. n must not be negative.
QPoint TPainelPDV::posicaoBotao(int n) {
    static const int esquerda[] = {9, 170, 335, 540};
    static const int topo[] = {0, 16, 32, 48, 64, 80};
    return {esquerda[std::min(n / 6, 3)], topo[n % 6]};
}

// Click and shortcut both go through acionar, so its hidden and disabled checks hold for either.
// With t = 0 no key is registered here and the label only answers clicks.
TLabelComando* TPainelPDV::comando(const QString& nome, const QString& texto, int t,
                                   Qt::KeyboardModifiers mod) {
    auto* b = new TLabelComando(texto, m_pnBotoes);
    b->setObjectName(nome);
    b->definirTag(1);
    b->setCursor(Qt::PointingHandCursor);
    m_botoes << b;
    m_porNome.insert(nome, b);
    connect(b, &TLabelComando::clicado, this, [this, b] { acionar(b); });
    if (t)
        m_janela->tecla(t, mod, [this, b] { acionar(b); });
    return b;
}

void TPainelPDV::acionar(TLabelComando* botao) {
    // A hidden label does nothing; on a pre-sale terminal a disabled one does nothing either.
    if (botao->isHidden() || !botao->isEnabled())
        return;
    // The lookup is by exact object name, including case: the action for "BtnSuprimento" must be
    // registered with its capital B, unlike its neighbours.
    const auto acao = m_comandos.constFind(botao->objectName());
    if (acao == m_comandos.constEnd()) {
        GravaLog(QStringLiteral("Comando sem ação na tela de venda: ") + botao->objectName());
        return;
    }
    acao.value()();
}

void TPainelPDV::montarComandos() {
    // Bottom panel: the command labels (placed by alinhar), the register state and the messages.
    m_pnBotoes = new QWidget(m_janela);
    m_pnBotoes->setObjectName(QStringLiteral("pnBotoes"));
    // The labels are placed with move and not by a layout, so the panel gets no size from them and
    // needs a minimum of its own. The last row starts at 80, which fits in the height of 100.
    m_pnBotoes->setMinimumSize(720, 100);
    // The order of these calls is the order in which alinhar hands out places, so moving a line
    // moves the label on screen. The panel must already exist, since comando makes it the parent
    // of each label.
    comando(QStringLiteral("btnCaixa"), QStringLiteral("F2  Abrir Caixa"), 0);
    comando(QStringLiteral("btnVendedor"), QStringLiteral("F3  Vendedor"), Qt::Key_F3);
    comando(QStringLiteral("btnAvancada"), QStringLiteral("F4  Busca Avançada"), Qt::Key_F4);
    comando(QStringLiteral("btnImportar"), QStringLiteral("F5  Importar                   "), Qt::Key_F5);
    comando(QStringLiteral("btnCancVenda"), QStringLiteral("F6  Cancelar Venda     "), Qt::Key_F6);
    comando(QStringLiteral("btnFinaliza"), QStringLiteral("F7  Concluir Venda"), Qt::Key_F7);
    comando(QStringLiteral("btnResumo"), QStringLiteral("F8  Resumo Caixa"), Qt::Key_F8);
    comando(QStringLiteral("btnSangria"), QStringLiteral("F9  Retirada                    "), Qt::Key_F9);
    comando(QStringLiteral("BtnSuprimento"), QStringLiteral("F10  Suprimento        "), Qt::Key_F10);
    comando(QStringLiteral("btnRemoveProduto"), QStringLiteral("F11  Remover Item"), Qt::Key_F11);
    comando(QStringLiteral("btnDelItem"), QStringLiteral("Del  Excluir Item"), 0);
    comando(QStringLiteral("btnGaveta"), QStringLiteral("Ctrl+A  Abrir Gaveta"), Qt::Key_A,
            Qt::ControlModifier);
    comando(QStringLiteral("btnReceber"), QStringLiteral("Ctrl+R  Receber"), Qt::Key_R, Qt::ControlModifier);
    comando(QStringLiteral("btnBuscaPreco"), QStringLiteral("Ctrl+L  Busca Preço           "), Qt::Key_L,
            Qt::ControlModifier);
    comando(QStringLiteral("btnClientes"), QStringLiteral("Ctrl+C  Clientes"), Qt::Key_C,
            Qt::ControlModifier);
    comando(QStringLiteral("btnReimprimir"), QStringLiteral("Ctrl+I  Reimprimir NFCe"), Qt::Key_I,
            Qt::ControlModifier);
    comando(QStringLiteral("btnDesconto"), QStringLiteral("Ctrl+D  Desconto Item"), 0);
    comando(QStringLiteral("btnTef"), QStringLiteral("Ctrl+T  Administrativo TEF"), Qt::Key_T,
            Qt::ControlModifier);
    comando(QStringLiteral("btnImprimirPedidos"), QStringLiteral("Ctrl+S  Imprimir Pedido"), Qt::Key_S,
            Qt::ControlModifier);
    comando(QStringLiteral("btnImprimeItem"), QStringLiteral("Ctrl+E  Imprimir Item"), Qt::Key_E,
            Qt::ControlModifier);
    comando(QStringLiteral("btnTransferirMesa"), QStringLiteral("Ctrl+B  Transferir Mesa"), Qt::Key_B,
            Qt::ControlModifier);
    comando(QStringLiteral("btnAtualizaMesa"), QStringLiteral("Ctrl+M  Atualizar Mesas"), Qt::Key_M,
            Qt::ControlModifier);
    comando(QStringLiteral("btnAbrirMesa"), QStringLiteral("Ctrl+N  Abrir Mesa"), Qt::Key_N,
            Qt::ControlModifier);
    comando(QStringLiteral("btnConsultarVendas"), QStringLiteral("Ctrl+W Consultar Vendas"), Qt::Key_W,
            Qt::ControlModifier);
    comando(QStringLiteral("btnRelatoriosGerenciais"), QStringLiteral("Ctrl+G  Relatórios Gerenciais"),
            Qt::Key_G, Qt::ControlModifier);
    // This label starts disabled, so acionar ignores it until other code enables it.
    botao(QStringLiteral("btnDesconto"))->setEnabled(false);
}

void TPainelPDV::montarRodape(std::function<void()> menuFiscal, std::function<void()> estadoClicado) {
    m_estado = new TLabelComando(m_janela);
    m_estado->setObjectName(QStringLiteral("lblStatusCaixa"));
    QFont estado = m_estado->font();
    estado.setPointSize(estado.pointSize() * 3);
    estado.setBold(true);
    m_estado->setFont(estado);
    connect(m_estado, &TLabelComando::clicado, this, std::move(estadoClicado));
    m_mensagens = new QLabel(m_janela);
    m_mensagens->setObjectName(QStringLiteral("lblMensagens"));
    m_mensagens->setWordWrap(true);
    m_mensagens->setStyleSheet(QStringLiteral("color: rgb(225, 0, 0);"));
    m_mensagens->hide();
    auto* estadoCaixa = new QVBoxLayout;
    estadoCaixa->addWidget(m_estado);
    estadoCaixa->addWidget(m_mensagens);
    // The three labels differ only in object name and start hidden; the caller reaches them
    // through menuFiscal() to show them.
    for (int i = 0; i < 3; ++i) {
        auto* f = new TLabelComando(QStringLiteral("F1  MENU FISCAL"), m_janela);
        f->setObjectName(QStringLiteral("lblMenuFiscal%1").arg(i + 1));
        f->hide();
        // The callback is copied here, not moved, because each of the three connections needs its
        // own.
        connect(f, &TLabelComando::clicado, this, menuFiscal);
        m_menuFiscal << f;
        estadoCaixa->addWidget(f);
    }
    m_rodape = new QHBoxLayout;
    m_rodape->addWidget(m_pnBotoes);
    m_rodape->addLayout(estadoCaixa, 1);

    m_barra = new QStatusBar(m_janela);
    m_barra->setSizeGripEnabled(false);
    // Panels are addressed by their index in this list, so a width inserted before the fourth
    // would shift the clock, which writes to index 3.
    for (int largura : {150, 200, 150, 120, 250, 200, 200}) {
        auto* p = new QLabel(m_barra);
        p->setFixedWidth(largura);
        m_barra->addWidget(p);
        m_paineis << p;
    }

    // The first tick comes after one second, so the clock panel is empty until then. The timer is
    // a child of this object and ends with it.
    m_relogio = new QTimer(this);
    m_relogio->setInterval(1000);
    connect(m_relogio, &QTimer::timeout, this,
            [this] { m_paineis[3]->setText(formatarDataHora(QDateTime::currentDateTime())); });
    m_relogio->start();
}

// Registering a name again replaces its earlier action. The name isn't checked against the
// existing labels.
void TPainelPDV::definirComando(const QString& nome, std::function<void()> acao) {
    m_comandos.insert(nome, std::move(acao));
}

// QColor::name() gives #rrggbb, so QColor(225, 0, 0) becomes "color: #e10000;" and any
// transparency is dropped.
void TPainelPDV::mostrarEstado(const QString& texto, const QColor& cor) {
    m_estado->setText(texto);
    m_estado->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
}

// n advances only for labels that aren't hidden, so the ones after a hidden label move up: with
// the third hidden, the fourth takes place 2. isHidden tests the label's own flag, so this also
// works before the window is shown.
void TPainelPDV::alinhar() {
    int n = 0;
    for (TLabelComando* b : m_botoes)
        if (!b->isHidden()) {
            b->adjustSize(); // texts change with the register's state
            b->move(posicaoBotao(n++));
        }
}

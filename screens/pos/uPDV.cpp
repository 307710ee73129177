#include "uPDV.h"

#include "uPDVBalcao.h"
#include "uPDVDelivery.h"
#include "uPDVEntrada.h"
#include "uPDVMesas.h"

#include "DmNFe.h"
#include "Erro.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Rede.h"
#include "ServicoNFCe.h"
#include "uConsReceber.h"
#include "uFechaVenda.h"
#include "uFrmTEF.h"
#include "uMenuFiscal.h"
#include "uReimprimir.h"
#include "uSupervisor.h"

#include <QDateTime>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

const QColor Verde(0, 191, 0);
const QColor Vermelho(225, 0, 0);

// The PAF-NFC-e fiscal menu of a company of SC: F1 and the "F1  MENU FISCAL" labels.
void abrirMenuFiscal(TFrmPDV& pdv) {
    if (!pdv.sessaoVenda().empresaSC())
        return;
    TfrmMenuFiscal menu(static_cast<TfrmDefault&>(pdv).contexto(), &pdv);
    forms::executarModal(menu);
}

std::optional<QString> perguntarNumeroMesa(QWidget* pai) {
    bool ok = false;
    const QString t = QInputDialog::getText(pai, QStringLiteral("Mesa"), QStringLiteral("Número:"),
                                            QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

QLineEdit* campo(QWidget* pai, const QString& nome, const QString& texto = QString()) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

} // namespace

QPoint TFrmPDV::posicaoBotao(int n) {
    static const int esquerda[] = {9, 170, 335, 540};
    static const int topo[] = {0, 16, 32, 48, 64, 80};
    return {esquerda[std::min(n / 6, 3)], topo[n % 6]};
}

TFrmPDV::TFrmPDV(Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_contexto(contexto), m_sessao(contexto.sessao()),
      m_venda(contexto.servico<ServicoVenda>(), contexto.sessao()),
      m_item(m_venda, contexto.servico<ServicoVenda>()) {
    servicos(); // the receipts' checks, before the first sale is read
    setObjectName(QStringLiteral("FrmPDV"));
    setWindowTitle(QStringLiteral(" "));
    montarTela();
    montarRestaurante();
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair?");

    Habilitacoes();
    const QString terminal = m_contexto.terminal();
    m_venda.configuracao = servicos().configuracao(terminal);
    const QString tipo = m_venda.configuracao.tipoAplicativo();
    if (tipo == QLatin1String("S") || tipo == QLatin1String("M"))
        btnReimprimir->setText(QStringLiteral("Ctrl+I  Reimprimir CFe"));
    m_venda.definirModo(modoDoTexto(m_venda.configuracao.terminal.tipoPDV()));
    btnGaveta->setVisible(m_venda.configuracao.terminal.usaGaveta);
    for (TLabelComando* l : lblMenuFiscal)
        l->setVisible(m_venda.empresaSC());

    // The whole screen less the task bar, the title bar included: the window manager fits a maximised
    // window (a geometry of the available area put the status bar below the screen).
    setWindowState(windowState() | Qt::WindowMaximized);

    paineis[4]->setText(QStringLiteral("Terminal: ") + terminal.trimmed());
    paineis[6]->setText(QStringLiteral("Impressora: ") + m_venda.configuracao.terminal.modelo +
                        QStringLiteral(" - ") + m_venda.configuracao.terminal.porta);
    vLocalIP = enderecoLocal();
    vServer = m_contexto.conexao().servidor();
    if (!vServer.isEmpty() && vServer != QLatin1String("localhost") && vServer != vLocalIP)
        paineis[4]->setText(paineis[4]->text() + QStringLiteral(" | Servidor: ") + vServer);

    // Tabs offered by this computer's row: the counter wins, then delivery, then restaurant.
    m_mudandoPagina = true;
    const bool pdv = m_venda.configuracao.terminal.pdv;
    const bool restaurante = m_venda.configuracao.terminal.restaurante;
    const bool delivery = m_venda.configuracao.terminal.delivery;
    PgCtlPDV->setTabVisible(0, pdv);
    PgCtlPDV->setTabVisible(1, restaurante);
    PgCtlPDV->setTabVisible(2, delivery);
    if (restaurante) {
        PgCtlPDV->setCurrentIndex(1);
        btnFinaliza->setText(QStringLiteral("F7 Concluir Venda"));
    }
    if (delivery) {
        btnFinaliza->setText(QStringLiteral("F7 Preparar Pedido"));
        PgCtlPDV->setCurrentIndex(2);
        edtFone->clear();
    }
    if (pdv) {
        PgCtlPDV->setCurrentIndex(0);
        btnFinaliza->setText(QStringLiteral("F7 Concluir Venda"));
        m_venda.definirModo(ModoVenda::Balcao);
    }
    m_mudandoPagina = false;
    m_item.definirCaixaRapido(m_venda.caixaRapido());

    comandos.insert(QStringLiteral("btnCaixa"), [this] { btnCaixaClick(); });
    // The receivables of the open register: what is settled there is posted to this register's session.
    comandos.insert(QStringLiteral("btnReceber"), [this] {
        TfrmConsReceber lista(m_contexto, this, m_venda.lote());
        forms::executarModal(lista);
    });
    comandos.insert(QStringLiteral("btnCancVenda"), [this] { btnCancVendaClick(); });
    comandos.insert(QStringLiteral("btnResumo"), [this] { btnResumoClick(); });
    comandos.insert(QStringLiteral("btnConsultarVendas"), [this] { btnConsultarVendasClick(); });
    comandos.insert(QStringLiteral("btnImportar"), [this] { btnImportarClick(); });
    comandos.insert(QStringLiteral("btnSangria"), [this] { btnSangriaClick(); });
    comandos.insert(QStringLiteral("BtnSuprimento"), [this] { BtnSuprimentoClick(); });
    comandos.insert(QStringLiteral("btnFinaliza"), [this] {
        if (PgCtlPDV->currentWidget() == tabDelivery)
            paginaDelivery->btnFinalizaClick();
        else
            btnFinalizaClick();
    });
    comandos.insert(QStringLiteral("btnImprimeItem"), [this] { btnImprimeItemClick(); });
    comandos.insert(QStringLiteral("btnImprimirPedidos"), [this] { btnImprimirPedidosClick(); });
    comandos.insert(QStringLiteral("btnDelItem"), [this] { btnDelItemClick(); });
    comandos.insert(QStringLiteral("btnRemoveProduto"), [this] { btnRemoveProdutoClick(); });
    comandos.insert(QStringLiteral("btnVendedor"), [this] { btnVendedorClick(); });
    comandos.insert(QStringLiteral("btnAvancada"), [this] { m_entrada->buscaAvancada(); });
    comandos.insert(QStringLiteral("btnBuscaPreco"), [this] { m_entrada->buscaPreco(); });
    comandos.insert(QStringLiteral("btnClientes"), [this] { actClienteExecute(); });
    comandos.insert(QStringLiteral("btnTef"),
                    [this] { AdministrativoTEF(m_contexto, m_venda.configuracao.terminal.tef); });
    // The drawer of the terminal's receipt printer, after a supervisor's authorisation.
    comandos.insert(QStringLiteral("btnGaveta"), [this] {
        if (AutorizaSupervisor(m_contexto, QStringLiteral("MnPDV"), QStringLiteral("AUTORIZACAO"),
                               QStringLiteral("Abrir gaveta")))
            abrirGavetaDinheiro(m_contexto.temImpressao() ? &m_contexto.impressao() : nullptr,
                                QStringLiteral("Erro -234: "));
    });
    comandos.insert(QStringLiteral("btnReimprimir"),
                    [this] { abrirReimpressao(m_contexto, m_venda.configuracao.tipoAplicativo(), this); });
    // The commands without an action of their own.
    comandos.insert(QStringLiteral("btnDesconto"), [] {});
}

TFrmPDV::~TFrmPDV() = default;

TLabelComando* TFrmPDV::comando(const QString& nome, const QString& texto, int t, Qt::KeyboardModifiers mod) {
    auto* b = new TLabelComando(texto, findChild<QWidget*>(QStringLiteral("pnBotoes")));
    b->setObjectName(nome);
    b->Tag = 1;
    b->setCursor(Qt::PointingHandCursor);
    botoes << b;
    connect(b, &TLabelComando::clicado, this, [this, b] { acionar(b); });
    if (t)
        tecla(t, mod, [this, b] { acionar(b); });
    return b;
}

void TFrmPDV::acionar(TLabelComando* botao) {
    // A hidden label does nothing; on a pre-sale terminal a disabled one does nothing either.
    if (botao->isHidden() || !botao->isEnabled())
        return;
    const auto acao = comandos.constFind(botao->objectName());
    if (acao == comandos.constEnd()) {
        GravaLog(QStringLiteral("Comando sem ação na tela de venda: ") + botao->objectName());
        return;
    }
    acao.value()();
}

void TFrmPDV::montarTela() {
    montarAbas();
    montarEntradas();
    montarComandos();
    montarRodape();
    montarEntrada();
    // Keys of the screen itself.
    tecla(Qt::Key_F2, [this] {
        if (!btnCaixa->isHidden() && btnCaixa->isEnabled())
            btnCaixaClick();
    });
    tecla(Qt::Key_F12, [this] { m_entrada->focoProduto(); });
    tecla(Qt::Key_F1, [this] { abrirMenuFiscal(*this); });
}

void TFrmPDV::montarAbas() {
    PgCtlPDV = new QTabWidget(this);
    PgCtlPDV->setObjectName(QStringLiteral("PgCtlPDV"));
    TabPDV = new QWidget;
    tabRestaurante = new QWidget;
    tabDelivery = new QWidget;
    PgCtlPDV->addTab(TabPDV, QStringLiteral("PDV"));
    PgCtlPDV->addTab(tabRestaurante, QStringLiteral("Decks"));
    PgCtlPDV->addTab(tabDelivery, QStringLiteral("Delivery"));

    // Counter tab: its page (the item grid and the entry boxes); the screen reaches its widgets by name.
    TelaBalcaoPDV ligacao;
    ligacao.janela = this;
    ligacao.tomarBusca = [this](int linha) { m_entrada->tomarBusca(linha); };
    ligacao.clicarBusca = [this](int linha) { m_entrada->clicarBusca(linha); };
    ligacao.lerMaisBusca = [this] { m_entrada->lerMaisBusca(); };
    ligacao.abrirItem = [this](int linha) {
        m_item.linhaAtual = linha;
        DBGridPDblClick();
    };
    ligacao.cursorItem = [this](int linha) { m_item.linhaAtual = linha; };
    paginaBalcao = new TPaginaBalcao(std::move(ligacao), TabPDV);
    PanelPDV = paginaBalcao->PanelPDV;
    EdtProdutoP = paginaBalcao->EdtProdutoP;
    edtQtdP = paginaBalcao->edtQtdP;
    EdtPrecoP = paginaBalcao->EdtPrecoP;
    edtTotalItemP = paginaBalcao->edtTotalItemP;
    lblTotalGeralP = paginaBalcao->lblTotalGeralP;
    DBGridP = paginaBalcao->DBGridP;
    DBGridBuscaP = paginaBalcao->DBGridBuscaP;
}

void TFrmPDV::montarEntradas() {
    // Restaurant and delivery tabs: their entry fields (their tables and queues come with their own pages).
    const auto entrada = [](QWidget* aba, const QString& nomePainel,
                            std::initializer_list<QLineEdit**> campos, std::initializer_list<QString> nomes) {
        auto* painel = new QWidget(aba);
        painel->setObjectName(nomePainel);
        auto* l = new QHBoxLayout(painel);
        auto n = nomes.begin();
        for (QLineEdit** c : campos) {
            *c = campo(painel, *n++);
            l->addWidget(*c);
        }
        (new QVBoxLayout(aba))->addWidget(painel, 0, Qt::AlignTop);
        return painel;
    };
    pnRestaurante =
        entrada(tabRestaurante, QStringLiteral("pnRestaurante"), {&edtProdutoR, &EdtQtdR, &edtPrecoR},
                {QStringLiteral("edtProdutoR"), QStringLiteral("EdtQtdR"), QStringLiteral("edtPrecoR")});
    pnDelivery =
        entrada(tabDelivery, QStringLiteral("pnDelivery"), {&edtFone, &edtProdutoD, &edtQtdD, &edtPrecoD},
                {QStringLiteral("edtFone"), QStringLiteral("edtProdutoD"), QStringLiteral("edtQtdD"),
                 QStringLiteral("edtPrecoD")});
    TelaDeliveryPDV ligacao;
    ligacao.janela = this;
    ligacao.venda = &m_venda;
    ligacao.fone = edtFone;
    ligacao.produto = edtProdutoD;
    ligacao.qtd = edtQtdD;
    ligacao.preco = edtPrecoD;
    ligacao.abrirVenda = [this](int codigo) { AbreVenda(codigo); };
    ligacao.textoFinaliza = [this](const QString& texto) { btnFinaliza->setText(texto); };
    ligacao.alinharBotoes = [this] { AlinhaBotoes(); };
    ligacao.concluirVenda = [this] { btnFinalizaClick(); };
    ligacao.cancelarEntrada = [this] { cancelarEntrada(); };
    ligacao.contexto = [this] { return contexto(); };
    ligacao.cursorItem = [this] { return m_item.linhaAtual; };
    paginaDelivery = new TPaginaDelivery(std::move(ligacao), m_contexto, tabDelivery, pnDelivery);
    connect(paginaDelivery->DBGridD, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0)
            m_item.linhaAtual = linha;
    });
}

void TFrmPDV::montarComandos() {
    // Bottom panel: the command labels (placed by AlinhaBotoes), the register state and the messages.
    auto* pnBotoes = new QWidget(this);
    pnBotoes->setObjectName(QStringLiteral("pnBotoes"));
    pnBotoes->setMinimumSize(720, 100);
    btnCaixa = comando(QStringLiteral("btnCaixa"), QStringLiteral("F2  Abrir Caixa"), 0);
    btnVendedor = comando(QStringLiteral("btnVendedor"), QStringLiteral("F3  Vendedor"), Qt::Key_F3);
    btnAvancada = comando(QStringLiteral("btnAvancada"), QStringLiteral("F4  Busca Avançada"), Qt::Key_F4);
    btnImportar =
        comando(QStringLiteral("btnImportar"), QStringLiteral("F5  Importar                   "), Qt::Key_F5);
    btnCancVenda =
        comando(QStringLiteral("btnCancVenda"), QStringLiteral("F6  Cancelar Venda     "), Qt::Key_F6);
    btnFinaliza = comando(QStringLiteral("btnFinaliza"), QStringLiteral("F7  Concluir Venda"), Qt::Key_F7);
    btnResumo = comando(QStringLiteral("btnResumo"), QStringLiteral("F8  Resumo Caixa"), Qt::Key_F8);
    btnSangria =
        comando(QStringLiteral("btnSangria"), QStringLiteral("F9  Retirada                    "), Qt::Key_F9);
    BtnSuprimento =
        comando(QStringLiteral("BtnSuprimento"), QStringLiteral("F10  Suprimento        "), Qt::Key_F10);
    btnRemoveProduto =
        comando(QStringLiteral("btnRemoveProduto"), QStringLiteral("F11  Remover Item"), Qt::Key_F11);
    btnDelItem = comando(QStringLiteral("btnDelItem"), QStringLiteral("Del  Excluir Item"), 0);
    btnGaveta = comando(QStringLiteral("btnGaveta"), QStringLiteral("Ctrl+A  Abrir Gaveta"), Qt::Key_A,
                        Qt::ControlModifier);
    btnReceber = comando(QStringLiteral("btnReceber"), QStringLiteral("Ctrl+R  Receber"), Qt::Key_R,
                         Qt::ControlModifier);
    btnBuscaPreco = comando(QStringLiteral("btnBuscaPreco"), QStringLiteral("Ctrl+L  Busca Preço           "),
                            Qt::Key_L, Qt::ControlModifier);
    btnClientes = comando(QStringLiteral("btnClientes"), QStringLiteral("Ctrl+C  Clientes"), Qt::Key_C,
                          Qt::ControlModifier);
    btnReimprimir = comando(QStringLiteral("btnReimprimir"), QStringLiteral("Ctrl+I  Reimprimir NFCe"),
                            Qt::Key_I, Qt::ControlModifier);
    btnDesconto = comando(QStringLiteral("btnDesconto"), QStringLiteral("Ctrl+D  Desconto Item"), 0);
    btnTef = comando(QStringLiteral("btnTef"), QStringLiteral("Ctrl+T  Administrativo TEF"), Qt::Key_T,
                     Qt::ControlModifier);
    btnImprimirPedidos = comando(QStringLiteral("btnImprimirPedidos"),
                                 QStringLiteral("Ctrl+S  Imprimir Pedido"), Qt::Key_S, Qt::ControlModifier);
    btnImprimeItem = comando(QStringLiteral("btnImprimeItem"), QStringLiteral("Ctrl+E  Imprimir Item"),
                             Qt::Key_E, Qt::ControlModifier);
    btnTransferirMesa = comando(QStringLiteral("btnTransferirMesa"),
                                QStringLiteral("Ctrl+B  Transferir Mesa"), Qt::Key_B, Qt::ControlModifier);
    btnAtualizaMesa = comando(QStringLiteral("btnAtualizaMesa"), QStringLiteral("Ctrl+M  Atualizar Mesas"),
                              Qt::Key_M, Qt::ControlModifier);
    btnAbrirMesa = comando(QStringLiteral("btnAbrirMesa"), QStringLiteral("Ctrl+N  Abrir Mesa"), Qt::Key_N,
                           Qt::ControlModifier);
    btnConsultarVendas = comando(QStringLiteral("btnConsultarVendas"),
                                 QStringLiteral("Ctrl+W Consultar Vendas"), Qt::Key_W, Qt::ControlModifier);
    btnRelatoriosGerenciais =
        comando(QStringLiteral("btnRelatoriosGerenciais"), QStringLiteral("Ctrl+G  Relatórios Gerenciais"),
                Qt::Key_G, Qt::ControlModifier);
    btnDesconto->setEnabled(false);
}

void TFrmPDV::montarRodape() {
    lblStatusCaixa = new TLabelComando(this);
    lblStatusCaixa->setObjectName(QStringLiteral("lblStatusCaixa"));
    QFont estado = lblStatusCaixa->font();
    estado.setPointSize(estado.pointSize() * 3);
    estado.setBold(true);
    lblStatusCaixa->setFont(estado);
    connect(lblStatusCaixa, &TLabelComando::clicado, this, [this] {
        if (!btnCaixa->isHidden() && btnCaixa->isEnabled())
            btnCaixaClick();
    });
    lblMensagens = new QLabel(this);
    lblMensagens->setObjectName(QStringLiteral("lblMensagens"));
    lblMensagens->setWordWrap(true);
    lblMensagens->setStyleSheet(QStringLiteral("color: rgb(225, 0, 0);"));
    lblMensagens->hide();
    auto* estadoCaixa = new QVBoxLayout;
    estadoCaixa->addWidget(lblStatusCaixa);
    estadoCaixa->addWidget(lblMensagens);
    for (int i = 0; i < 3; ++i) {
        auto* f = new TLabelComando(QStringLiteral("F1  MENU FISCAL"), this);
        f->setObjectName(QStringLiteral("lblMenuFiscal%1").arg(i + 1));
        f->hide();
        connect(f, &TLabelComando::clicado, this, [this] { abrirMenuFiscal(*this); });
        lblMenuFiscal << f;
        estadoCaixa->addWidget(f);
    }
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(findChild<QWidget*>(QStringLiteral("pnBotoes")));
    rodape->addLayout(estadoCaixa, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    for (int largura : {150, 200, 150, 120, 250, 200, 200}) {
        auto* p = new QLabel(StatusBar1);
        p->setFixedWidth(largura);
        StatusBar1->addWidget(p);
        paineis << p;
    }

    auto* l = new QVBoxLayout(this);
    l->addWidget(PgCtlPDV, 1);
    l->addLayout(rodape);
    l->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { paineis[3]->setText(formatarDataHora(QDateTime::currentDateTime())); });
    Timer1->start();

    connect(PgCtlPDV, &QTabWidget::currentChanged, this, &TFrmPDV::PgCtlPDVChange);
}

void TFrmPDV::montarEntrada() {
    TelaEntradaPDV tela;
    tela.janela = this;
    tela.balcao = {EdtProdutoP, edtQtdP, EdtPrecoP, PanelPDV};
    tela.mesas = {edtProdutoR, EdtQtdR, edtPrecoR, pnRestaurante};
    tela.delivery = {edtProdutoD, edtQtdD, edtPrecoD, pnDelivery};
    tela.fone = edtFone;
    tela.observacao = paginaDelivery->edtObsD;
    tela.pagina = paginaBalcao;
    tela.aba = [this] {
        QWidget* pagina = PgCtlPDV->currentWidget();
        return pagina == tabRestaurante ? ModoVenda::Mesas
               : pagina == tabDelivery  ? ModoVenda::Delivery
                                        : ModoVenda::Balcao;
    };
    tela.mesa = [this] { return contexto().mesa; };
    tela.abrirVenda = [this](int codigo) { AbreVenda(codigo); };
    tela.concluirVenda = [this] { btnFinalizaClick(); };
    tela.buscarPeso = [this] { BuscaPeso(); };
    tela.itemGravado = [this] {
        if (m_item.linhaAtual >= 0)
            DBGridP->selectRow(m_item.linhaAtual);
        lblStatusCaixa->clear();
    };
    m_entrada = new TEntradaPDV(std::move(tela), m_item, m_venda, servicos(),
                                m_contexto.servico<catalogo::PesquisaProdutos>());
}

bool TFrmPDV::eventFilter(QObject* alvo, QEvent* evento) {
    if (m_entrada && m_entrada->filtrar(alvo, evento))
        return true;
    // Del removes the current item from the item grid or an empty product field; elsewhere the control
    // keeps the key (it deletes a character of a typed text).
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier && isVisible()) {
        QLineEdit* produto = m_entrada->campoProduto();
        if (alvo == DBGridP || alvo == paginaMesas->DBGridR ||
            (paginaDelivery && alvo == paginaDelivery->DBGridD) ||
            (alvo == produto && produto->text().isEmpty()))
            acionar(btnDelItem);
    }
    return TfrmDefault::eventFilter(alvo, evento);
}

ContextoVenda TFrmPDV::contexto() const {
    return m_venda.contexto(m_venda.modo() == ModoVenda::Mesas ? mesaAtual() : 0);
}

void TFrmPDV::montarRestaurante() {
    pedirNumeroMesa = perguntarNumeroMesa;
    TelaMesasPDV ligacao;
    ligacao.janela = this;
    ligacao.venda = &m_venda;
    ligacao.painelEntrada = pnRestaurante;
    ligacao.produto = edtProdutoR;
    ligacao.qtd = EdtQtdR;
    ligacao.preco = edtPrecoR;
    ligacao.abaAtiva = [this] { return PgCtlPDV->currentWidget() == tabRestaurante; };
    ligacao.abrirVenda = [this](int codigo) { AbreVenda(codigo); };
    ligacao.focoProduto = [this] { m_entrada->focoProduto(); };
    ligacao.contexto = [this] { return contexto(); };
    ligacao.cursorItem = [this] { return m_item.linhaAtual; };
    ligacao.pedirNumero = [this] { return pedirNumeroMesa(this); };
    paginaMesas = new TPaginaMesas(std::move(ligacao), m_contexto, tabRestaurante);
    // The line chosen in the table's item list is the one Del and the item ticket act on.
    connect(paginaMesas->DBGridR, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0)
            m_item.linhaAtual = linha;
    });
    comandos.insert(QStringLiteral("btnAbrirMesa"), [this] { paginaMesas->btnAbrirMesaClick(); });
    comandos.insert(QStringLiteral("btnAtualizaMesa"), [this] {
        if (!btnAtualizaMesa->isHidden())
            paginaMesas->btnAtualizaMesaClick();
    });
    comandos.insert(QStringLiteral("btnTransferirMesa"), [this] { paginaMesas->btnTransferirMesaClick(); });
    comandos.insert(QStringLiteral("btnRelatoriosGerenciais"), [this] { btnRelatoriosGerenciaisClick(); });
}

int TFrmPDV::mesaAtual() const {
    return paginaMesas ? paginaMesas->mesaAtual() : 0;
}

const Mesa* TFrmPDV::mesaSelecionada() const {
    return paginaMesas ? paginaMesas->mesaSelecionada() : nullptr;
}

ServicoVenda& TFrmPDV::servicos() {
    ServicoVenda& s = m_contexto.servico<ServicoVenda>();
    s.definirRecibos(m_contexto.recibosVenda());
    return s;
}

void TFrmPDV::mudarModo(ModoVenda modo) {
    m_venda.definirModo(modo);
    btnFinaliza->setText(m_venda.textoFinaliza());
}

void TFrmPDV::PosOnShow() {
    FormShow();
}

void TFrmPDV::FormShow() {
    lblStatusCaixa->clear();
    btnTef->setVisible(m_venda.configuracao.terminal.usaTef);
    btnDesconto->setVisible(false);
    tamanho();
    ConfiguraTipodecaixa();
    if (!PesquisaTipoTerminal())
        return;
    try {
        concluirFechamentoPendente();
        if (PgCtlPDV->isTabVisible(1))
            paginaMesas->Retaurante_abre_mesa();
        if (!m_venda.configuracao.terminalCaixa()) {
            HabilitaPreVenda();
        } else {
            const std::optional<pos::CaixaAberto> caixa = m_venda.lerCaixa();
            if (caixa) {
                m_venda.caixaAbertoEm(caixa->codigo, caixa->lote);
                btnCaixa->setText(QStringLiteral("F2 Fechar Caixa               "));
                btnCaixa->adjustSize(); // the longer text whole
                btnCaixa->Tag = 2;
                btnCaixa->setEnabled(true);
                habilitacampos(true);
            } else {
                m_venda.semCaixa();
                btnCaixa->setText(QStringLiteral("F2 Abrir Caixa                 "));
                btnCaixa->Tag = 1;
                habilitacampos(false);
                statusCaixa(QStringLiteral("CAIXA FECHADO"), Vermelho);
            }
        }
        VendaExiste();
        if (m_venda.caixaAberto() && DBGridP->rowCount() == 0)
            caixaLivre();
        if (!m_venda.configuracao.terminalCaixa())
            paineis[2]->setText(QStringLiteral("Vendedor: ") +
                                servicos().vendas().nomeVendedor(m_venda.venda().vendedor));

        const QString tipo = m_venda.configuracao.tipoAplicativo();
        if (tipo == QLatin1String("N"))
            paineis[5]->setText(painelFiscal(
                m_venda.configuracao, m_contexto.servico<pos_fiscal::ServicoNFCe>().ultimaNFCe(
                                          m_venda.configuracao.terminal.serie,
                                          static_cast<int>(m_venda.configuracao.terminal.numeracaoInicial))));
        // The boxes once per opening of the screen (a tab switch shows the screen again); the banner stays.
        const bool avisar = !std::exchange(m_avisou, true);
        if (m_venda.configuracao.homologacao()) {
            lblMensagens->setText(faixaHomologacao());
            lblMensagens->show();
            if (avisar)
                Mensagens::atencao(avisoHomologacao());
        }
        if (tipo == QLatin1String("N")) {
            if (const std::optional<QDate> emissao =
                    m_contexto.servico<pos_fiscal::ServicoNFCe>().contingenciaMaisAntiga()) {
                const QString aviso =
                    avisoContingencia(m_venda.configuracao.homologacao(), *emissao, QDate::currentDate());
                if (!aviso.isEmpty()) {
                    lblMensagens->setText(aviso);
                    lblMensagens->show();
                }
            }
        }
        if (avisar)
            for (const QString& aviso : avisosEmpresa(m_venda.configuracao))
                Mensagens::atencao(aviso);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    MostraCaixa();
    m_entrada->focoProduto();
}

void TFrmPDV::PgCtlPDVChange(int indice) {
    if (m_mudandoPagina)
        return;
    QWidget* pagina = PgCtlPDV->widget(indice);
    mudarModo(pagina == tabDelivery      ? ModoVenda::Delivery
              : pagina == tabRestaurante ? ModoVenda::Mesas
                                         : ModoVenda::Balcao);
    FormShow();
}

void TFrmPDV::habilitacampos(bool Value) {
    for (TLabelComando* b : {btnAvancada, BtnSuprimento, btnSangria, btnImportar, btnResumo, btnBuscaPreco,
                             btnDelItem, btnRemoveProduto, btnCancVenda, btnFinaliza, btnReceber})
        b->setVisible(Value);
    for (QWidget* w : {PanelPDV, pnRestaurante, pnDelivery, static_cast<QWidget*>(EdtProdutoP),
                       static_cast<QWidget*>(DBGridP)})
        w->setEnabled(Value);
    if (!PgCtlPDV->isTabVisible(1))
        pnRestaurante->setEnabled(false);
    if (!PgCtlPDV->isTabVisible(2))
        pnDelivery->setEnabled(false);
    btnConsultarVendas->setVisible(!btnCancVenda->isHidden());

    const ComandosModo c = m_venda.comandos(Value);
    btnImportar->setVisible(c.importar);
    btnRemoveProduto->setVisible(c.removerItem);
    btnAvancada->setVisible(c.buscaAvancada);
    btnImprimeItem->setVisible(c.imprimirItem);
    btnImprimirPedidos->setVisible(c.imprimirPedido);
    btnTransferirMesa->setVisible(c.mesas);
    btnAtualizaMesa->setVisible(c.mesas);
    btnAbrirMesa->setVisible(c.mesas);
    btnRelatoriosGerenciais->setVisible(c.mesas);
    AlinhaBotoes();
}

void TFrmPDV::AlinhaBotoes() {
    int n = 0;
    for (TLabelComando* b : botoes)
        if (!b->isHidden()) {
            b->adjustSize(); // texts change with the register's state
            b->move(posicaoBotao(n++));
        }
}

void TFrmPDV::tamanho() {
    paginaBalcao->tamanho();
}

void TFrmPDV::ConfiguraTipodecaixa() {
    m_entrada->configurarCampos(m_venda.precoBloqueado(m_sessao.supervisor));
}

bool TFrmPDV::PesquisaTipoTerminal() {
    const QString terminal = m_contexto.terminal();
    m_venda.configuracao.terminal = servicos().terminal(terminal);
    if (m_venda.configuracao.terminalCadastrado())
        return true;
    Mensagens::atencao(QStringLiteral("Terminal não cadastrado!\r\nEntre em contato com o suporte técnico."));
    if (!m_fechar) {
        m_fechar = true;
        QMetaObject::invokeMethod(
            this, [this] { fecharSemPerguntar(); }, Qt::QueuedConnection);
    }
    return false;
}

void TFrmPDV::MostraCaixa() {
    const std::optional<pos::CaixaAberto> caixa = m_venda.lerCaixa();
    if (!caixa) {
        setWindowTitle(QStringLiteral(" "));
        for (int i : {0, 1, 3})
            paineis[i]->clear();
        vConta.clear();
        return;
    }
    setWindowTitle(QStringLiteral(" PDV - Venda de Balcão | ") + caixa->descricao + QStringLiteral(" | ") +
                   caixa->dataAbertura.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(" | Tabela IBPT "));
    paineis[0]->setText(QStringLiteral("Conta: ") + caixa->descricao);
    paineis[1]->setText(QStringLiteral("Usuário: ") + m_sessao.login +
                        (m_sessao.supervisor ? QStringLiteral(" (Supervisor)") : QString()));
    vConta = caixa->descricao;
}

void TFrmPDV::HabilitaPreVenda() {
    setWindowTitle(QStringLiteral("PV - Pedido de Venda"));
    paineis[0]->setText(QStringLiteral("Pré-Venda"));
    paineis[1]->setText(QStringLiteral("Usuário: ") + m_sessao.login);
    habilitacampos(true);
    btnCaixa->Tag = 0;
    for (TLabelComando* b : {btnCaixa, btnImportar, btnResumo, btnSangria, BtnSuprimento})
        b->setEnabled(false);
}

void TFrmPDV::VendaExiste() {
    // On the restaurant tab the screen's sale is the selected table's, opened by occupying the table.
    if (m_venda.modo() == ModoVenda::Mesas) {
        m_venda.abrirVendaDoContexto(mesaAtual());
        mostrarItens();
        paginaMesas->Restaurante_Status_Mesa();
        return;
    }
    m_venda.abrirVendaDoContexto();
    mostrarItens();
    try {
        ConfiguraBalanca();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TFrmPDV::AbreVenda(int codigo) {
    m_venda.abrirVenda(codigo);
    mostrarItens();
}

void TFrmPDV::mostrarItens() {
    const QList<LinhaVenda>& itens = m_venda.itens();
    m_item.linhaAtual = itens.isEmpty() ? -1 : static_cast<int>(itens.size()) - 1;
    paginaBalcao->mostrarItens(itens, m_venda.venda().total);
    paginaMesas->mostrarItens();
    if (paginaDelivery && PgCtlPDV->currentWidget() == tabDelivery)
        paginaDelivery->mostrarPedido();
}

void TFrmPDV::statusCaixa(const QString& texto, const QColor& cor) {
    lblStatusCaixa->setText(texto);
    lblStatusCaixa->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
}

void TFrmPDV::caixaLivre() {
    statusCaixa(QStringLiteral("CAIXA LIVRE"), Verde);
}

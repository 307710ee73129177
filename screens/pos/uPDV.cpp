/*
 * Runs the sale screen: three tabs (counter, restaurant, delivery) that share one sale (m_venda),
 * one item cursor (m_item) and one command panel. The constructor builds the widgets, reads the
 * terminal's configuration, chooses the tabs and binds the panel's commands. The pages, the entry
 * and the till commands call back through structs of lambdas, so they don't need to know this
 * class. FormShow is the refresh that opening, a tab change and the till commands all go through;
 * it reads the terminal again, then the till, then the sale. Opening a sale ends in mostrarItens,
 * which resets the cursor and redraws the pages.
 */
#include "uPDV.h"

#include "uPDVBalcao.h"
#include "uPDVCaixa.h"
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

// The PAF-NFC-e fiscal menu of a company of SC: F1 and the "F1  MENU FISCAL" labels.
void abrirMenuFiscal(TFrmPDV& pdv) {
    // F1 stays bound for companies of other states, so the test has to be here; hiding the labels
    // would not stop the key.
    if (!pdv.sessaoVenda().empresaSC())
        return;
    // The cast reaches the base form's contexto(), which gives the application context. TFrmPDV
    // declares a contexto() of its own that returns the sale's context and hides the other.
    TfrmMenuFiscal menu(static_cast<TfrmDefault&>(pdv).contexto(), &pdv);
    forms::executarModal(menu);
}

std::optional<QString> perguntarNumeroMesa(QWidget* pai) {
    bool ok = false;
    const QString t = QInputDialog::getText(pai, QStringLiteral("Mesa"), QStringLiteral("Número:"),
                                            QLineEdit::Normal, QString(), &ok);
    // ok separates a cancelled box from an accepted empty text, which goes back as an empty string
    // for the caller to judge.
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

TFrmPDV::TFrmPDV(Contexto& contexto, const forms::ServicosPDV& dependencias, QWidget* parent,
                 const forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_contexto(contexto), m_sessao(contexto.sessao()),
      m_servicos(dependencias), m_venda(dependencias.venda, contexto.sessao()),
      m_item(m_venda, dependencias.venda), m_partida(partida) {
    servicos(); // the receipts' checks, before the first sale is read
    setObjectName(QStringLiteral("FrmPDV"));
    setWindowTitle(QStringLiteral(" "));
    montarTela();
    montarRestaurante();
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair?");

    Habilitacoes();
    const QString terminal = m_contexto.terminal();
    // Read before anything below: the mode, the drawer button, the status panels and the tabs all
    // come from this configuration.
    m_venda.configuracao = servicos().configuracao(terminal);
    const QString tipo = m_venda.configuracao.tipoAplicativo();
    if (tipo == QLatin1String("S") || tipo == QLatin1String("M"))
        btnReimprimir()->setText(QStringLiteral("Ctrl+I  Reimprimir CFe"));
    m_venda.definirModo(modoDoTexto(m_venda.configuracao.terminal.tipoPDV()));
    btnGaveta()->setVisible(m_venda.configuracao.terminal.usaGaveta);
    for (TLabelComando* l : lblMenuFiscal())
        l->setVisible(m_venda.empresaSC());

    // The whole screen less the task bar, the title bar included: the window manager fits a maximised
    // window (a geometry of the available area put the status bar below the screen).
    setWindowState(windowState() | Qt::WindowMaximized);

    paineis()[4]->setText(QStringLiteral("Terminal: ") + terminal.trimmed());
    paineis()[6]->setText(QStringLiteral("Impressora: ") + m_venda.configuracao.terminal.modelo +
                          QStringLiteral(" - ") + m_venda.configuracao.terminal.porta);
    const QString servidor = m_contexto.conexao().servidor();
    // The server is named only when it is another machine. With the database on localhost or on
    // this computer's own address, the panel keeps just the terminal.
    if (!servidor.isEmpty() && servidor != QLatin1String("localhost") && servidor != enderecoLocal())
        paineis()[4]->setText(paineis()[4]->text() + QStringLiteral(" | Servidor: ") + servidor);

    // Tabs offered by this computer's row; the screen opens on the session's choice among them.
    const TerminalPDV& linha = m_venda.configuracao.terminal;
    // Hiding the current tab or choosing another one emits currentChanged, and PgCtlPDVChange
    // would then change the mode and run FormShow in the middle of the constructor. The flag holds
    // it off until the tabs are settled.
    m_mudandoPagina = true;
    m_PgCtlPDV->setTabVisible(0, linha.pdv);
    m_PgCtlPDV->setTabVisible(1, linha.restaurante);
    m_PgCtlPDV->setTabVisible(2, linha.delivery);
    if (const std::optional<ModoVenda> aba = m_venda.abaInicial()) {
        m_PgCtlPDV->setCurrentWidget(abaDoModo(*aba));
        btnFinaliza()->setText(textoFinaliza(*aba));
        if (*aba == ModoVenda::Balcao)
            m_venda.definirModo(ModoVenda::Balcao);
    }
    m_mudandoPagina = false;
    m_item.definirCaixaRapido(m_venda.caixaRapido());

    m_painel->definirComando(QStringLiteral("btnCancVenda"), [this] { btnCancVendaClick(); });
    m_painel->definirComando(QStringLiteral("btnConsultarVendas"), [this] { btnConsultarVendasClick(); });
    m_painel->definirComando(QStringLiteral("btnImportar"), [this] { btnImportarClick(); });
    // The delivery tab finishes through its own page, which has concluirVenda to come back to
    // btnFinalizaClick; the other tabs go there directly. The tab is looked up at the click, so
    // one binding serves all three.
    m_painel->definirComando(QStringLiteral("btnFinaliza"), [this] {
        if (m_PgCtlPDV->currentWidget() == m_tabDelivery)
            m_paginaDelivery->btnFinalizaClick();
        else
            btnFinalizaClick();
    });
    m_painel->definirComando(QStringLiteral("btnImprimeItem"), [this] { btnImprimeItemClick(); });
    m_painel->definirComando(QStringLiteral("btnImprimirPedidos"), [this] { btnImprimirPedidosClick(); });
    m_painel->definirComando(QStringLiteral("btnDelItem"), [this] { btnDelItemClick(); });
    m_painel->definirComando(QStringLiteral("btnRemoveProduto"), [this] { btnRemoveProdutoClick(); });
    m_painel->definirComando(QStringLiteral("btnVendedor"), [this] { btnVendedorClick(); });
    m_painel->definirComando(QStringLiteral("btnAvancada"), [this] { m_entrada->buscaAvancada(); });
    m_painel->definirComando(QStringLiteral("btnBuscaPreco"), [this] { m_entrada->buscaPreco(); });
    m_painel->definirComando(QStringLiteral("btnClientes"), [this] { actClienteExecute(); });
    m_painel->definirComando(QStringLiteral("btnTef"),
                             [this] { AdministrativoTEF(m_contexto, m_venda.configuracao.terminal.tef); });
    m_painel->definirComando(QStringLiteral("btnReimprimir"), [this] {
        abrirReimpressao(m_contexto, m_servicos.nfce, m_venda.configuracao.tipoAplicativo(), this);
    });
    // The commands without an action of their own.
    m_painel->definirComando(QStringLiteral("btnDesconto"), [] {});
}

TFrmPDV::~TFrmPDV() = default;

void TFrmPDV::montarTela() {
    // The order matters: montarEntradas uses the tabs made here, montarEntrada takes the fields
    // and pages of both, and montarCaixa copies the m_painel pointer, so the panel must exist by
    // then.
    montarAbas();
    montarEntradas();
    m_painel = new TPainelPDV(
        this, [this] { abrirMenuFiscal(*this); }, [this] { comandoCaixa(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_PgCtlPDV, 1);
    l->addLayout(m_painel->rodape());
    l->addWidget(m_painel->barra());
    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged, and FormShow would run with no till or entry object to call.
    connect(m_PgCtlPDV, &QTabWidget::currentChanged, this, &TFrmPDV::PgCtlPDVChange);
    montarEntrada();
    montarCaixa();
    // Keys of the screen itself.
    tecla(Qt::Key_F2, [this] { comandoCaixa(); });
    tecla(Qt::Key_F12, [this] { m_entrada->focoProduto(); });
    tecla(Qt::Key_F1, [this] { abrirMenuFiscal(*this); });
}

void TFrmPDV::montarAbas() {
    m_PgCtlPDV = new QTabWidget(this);
    m_PgCtlPDV->setObjectName(QStringLiteral("PgCtlPDV"));
    m_TabPDV = new QWidget;
    m_tabRestaurante = new QWidget;
    m_tabDelivery = new QWidget;
    // The positions are fixed: 0 counter, 1 restaurant, 2 delivery. setTabVisible and isTabVisible
    // are called with these numbers elsewhere, so a tab inserted before the last one would shift
    // them.
    m_PgCtlPDV->addTab(m_TabPDV, QStringLiteral("PDV"));
    m_PgCtlPDV->addTab(m_tabRestaurante, QStringLiteral("Decks"));
    m_PgCtlPDV->addTab(m_tabDelivery, QStringLiteral("Delivery"));

    // Counter tab: its page (the item grid and the entry boxes); the screen reaches its widgets by name.
    TelaBalcaoPDV ligacao;
    // These lambdas capture the window, not m_entrada, which is still unset here and is created
    // later by montarEntrada. They read the member when called, so nothing may trigger them before
    // that.
    ligacao.janela = this;
    ligacao.tomarBusca = [this](int linha) { m_entrada->tomarBusca(linha); };
    ligacao.clicarBusca = [this](int linha) { m_entrada->clicarBusca(linha); };
    ligacao.lerMaisBusca = [this] { m_entrada->lerMaisBusca(); };
    ligacao.abrirItem = [this](int linha) {
        m_item.linhaAtual = linha;
        DBGridPDblClick();
    };
    ligacao.cursorItem = [this](int linha) { m_item.linhaAtual = linha; };
    m_paginaBalcao = new TPaginaBalcao(std::move(ligacao), m_TabPDV);
}

void TFrmPDV::montarEntradas() {
    // Restaurant and delivery tabs: their entry fields (their tables and queues come with their own pages).
    const auto entrada = [](QWidget* aba, const QString& nomePainel,
                            std::initializer_list<QLineEdit**> campos, std::initializer_list<QString> nomes) {
        auto* painel = new QWidget(aba);
        painel->setObjectName(nomePainel);
        auto* l = new QHBoxLayout(painel);
        auto n = nomes.begin();
        // Fields and names are paired by position, and each new edit is stored through the address
        // of the member that keeps it. The list of names must be at least as long as the list of
        // fields, or the iterator runs past its end.
        for (QLineEdit** c : campos) {
            *c = campo(painel, *n++);
            l->addWidget(*c);
        }
        (new QVBoxLayout(aba))->addWidget(painel, 0, Qt::AlignTop);
        return painel;
    };
    m_pnRestaurante =
        entrada(m_tabRestaurante, QStringLiteral("pnRestaurante"), {&m_edtProdutoR, &m_EdtQtdR, &m_edtPrecoR},
                {QStringLiteral("edtProdutoR"), QStringLiteral("EdtQtdR"), QStringLiteral("edtPrecoR")});
    m_pnDelivery = entrada(m_tabDelivery, QStringLiteral("pnDelivery"),
                           {&m_edtFone, &m_edtProdutoD, &m_edtQtdD, &m_edtPrecoD},
                           {QStringLiteral("edtFone"), QStringLiteral("edtProdutoD"),
                            QStringLiteral("edtQtdD"), QStringLiteral("edtPrecoD")});
    TelaDeliveryPDV ligacao;
    ligacao.janela = this;
    ligacao.venda = &m_venda;
    ligacao.servicos = &servicos();
    ligacao.fone = m_edtFone;
    ligacao.produto = m_edtProdutoD;
    ligacao.qtd = m_edtQtdD;
    ligacao.preco = m_edtPrecoD;
    ligacao.abrirVenda = [this](int codigo) { AbreVenda(codigo); };
    ligacao.textoFinaliza = [this](const QString& texto) { btnFinaliza()->setText(texto); };
    ligacao.alinharBotoes = [this] { m_painel->alinhar(); };
    ligacao.concluirVenda = [this] { btnFinalizaClick(); };
    ligacao.cancelarEntrada = [this] { cancelarEntrada(); };
    ligacao.contexto = [this] { return contexto(); };
    ligacao.cursorItem = [this] { return m_item.linhaAtual; };
    m_paginaDelivery = new TPaginaDelivery(std::move(ligacao), m_contexto, m_tabDelivery, m_pnDelivery);
    connect(m_paginaDelivery->DBGridD(), &QTableWidget::currentCellChanged, this, [this](int linha) {
        // Qt reports row -1 when the table loses its current cell, for example when it is emptied.
        // The cursor then keeps its value, which mostrarItens sets on its own.
        if (linha >= 0)
            m_item.linhaAtual = linha;
    });
}

void TFrmPDV::comandoCaixa() {
    // F2 and the panel both arrive here, so the key can do no more than the button. isHidden tells
    // whether the button itself was hidden, whereas isVisible would also be false while the window
    // is not on screen.
    if (!btnCaixa()->isHidden() && btnCaixa()->isEnabled())
        m_caixa->caixa();
}

void TFrmPDV::montarCaixa() {
    TelaCaixaPDV tela;
    tela.janela = this;
    tela.painel = m_painel;
    tela.habilitar = [this](bool sim) { habilitacampos(sim); };
    tela.contexto = [this] { return contexto(); };
    // Once the till is open the fields are enabled first, since Qt does not give the focus to a
    // disabled widget and the last step puts it in the product field. VendaExiste comes before
    // mostrarCaixa, so the till's state is drawn with the sale already loaded.
    tela.aberto = [this] {
        habilitacampos(true);
        caixaLivre();
        VendaExiste();
        m_caixa->mostrarCaixa();
        EdtProdutoP()->setFocus();
    };
    tela.mostrar = [this] { FormShow(); };
    tela.fechar = [this] { fecharSemPerguntar(); };
    m_caixa = new TCaixaPDVComandos(std::move(tela), m_venda, servicos(), m_servicos.receber, m_partida);
}

void TFrmPDV::montarEntrada() {
    TelaEntradaPDV tela;
    tela.janela = this;
    tela.balcao = {EdtProdutoP(), edtQtdP(), EdtPrecoP(), PanelPDV()};
    tela.mesas = {m_edtProdutoR, m_EdtQtdR, m_edtPrecoR, m_pnRestaurante};
    tela.delivery = {m_edtProdutoD, m_edtQtdD, m_edtPrecoD, m_pnDelivery};
    tela.fone = m_edtFone;
    tela.observacao = m_paginaDelivery->edtObsD();
    tela.pagina = m_paginaBalcao;
    // Answers from the tab in front, not from m_venda's mode. A page that is neither restaurant
    // nor delivery counts as the counter.
    tela.aba = [this] {
        QWidget* pagina = m_PgCtlPDV->currentWidget();
        return pagina == m_tabRestaurante ? ModoVenda::Mesas
               : pagina == m_tabDelivery  ? ModoVenda::Delivery
                                          : ModoVenda::Balcao;
    };
    tela.mesa = [this] { return contexto().mesa; };
    tela.abrirVenda = [this](int codigo) { AbreVenda(codigo); };
    tela.concluirVenda = [this] { btnFinalizaClick(); };
    tela.buscarPeso = [this] { BuscaPeso(); };
    tela.itemGravado = [this] {
        // -1 means there is no current item, so there is no row to select.
        if (m_item.linhaAtual >= 0)
            DBGridP()->selectRow(m_item.linhaAtual);
        lblStatusCaixa()->clear();
    };
    m_entrada = new TEntradaPDV(std::move(tela), m_item, m_venda, servicos(), m_servicos.produtos);
}

bool TFrmPDV::eventFilter(QObject* alvo, QEvent* evento) {
    // The entry fields see the event first and may consume it. The null test covers events that
    // arrive while the constructor is still building the screen, before montarEntrada has run.
    if (m_entrada && m_entrada->filtrar(alvo, evento))
        return true;
    // Del removes the current item from the item grid or an empty product field; elsewhere the control
    // keeps the key (it deletes a character of a typed text).
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier && isVisible()) {
        QLineEdit* produto = m_entrada->campoProduto();
        if (alvo == DBGridP() || alvo == m_paginaMesas->DBGridR() ||
            (m_paginaDelivery && alvo == m_paginaDelivery->DBGridD()) ||
            (alvo == produto && produto->text().isEmpty()))
            m_painel->acionar(btnDelItem());
    }
    return TfrmDefault::eventFilter(alvo, evento);
}

ContextoVenda TFrmPDV::contexto() const {
    // The table number counts only in restaurant mode. In the other modes 0 is passed, even if a
    // table is still selected on its page.
    return m_venda.contexto(m_venda.modo() == ModoVenda::Mesas ? mesaAtual() : 0);
}

void TFrmPDV::montarRestaurante() {
    m_pedirNumeroMesa = perguntarNumeroMesa;
    TelaMesasPDV ligacao;
    ligacao.janela = this;
    ligacao.venda = &m_venda;
    ligacao.servicos = &servicos();
    ligacao.painelEntrada = m_pnRestaurante;
    ligacao.produto = m_edtProdutoR;
    ligacao.qtd = m_EdtQtdR;
    ligacao.preco = m_edtPrecoR;
    ligacao.abaAtiva = [this] { return m_PgCtlPDV->currentWidget() == m_tabRestaurante; };
    ligacao.abrirVenda = [this](int codigo) { AbreVenda(codigo); };
    ligacao.focoProduto = [this] { m_entrada->focoProduto(); };
    ligacao.contexto = [this] { return contexto(); };
    ligacao.cursorItem = [this] { return m_item.linhaAtual; };
    // Reads m_pedirNumeroMesa at each call, so a function assigned to it later is the one used.
    ligacao.pedirNumero = [this] { return m_pedirNumeroMesa(this); };
    m_paginaMesas = new TPaginaMesas(std::move(ligacao), m_contexto, m_tabRestaurante);
    // The line chosen in the table's item list is the one Del and the item ticket act on.
    connect(m_paginaMesas->DBGridR(), &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0)
            m_item.linhaAtual = linha;
    });
    m_painel->definirComando(QStringLiteral("btnAbrirMesa"), [this] { m_paginaMesas->btnAbrirMesaClick(); });
    m_painel->definirComando(QStringLiteral("btnAtualizaMesa"), [this] {
        // The refresh command is ignored while its button is hidden, which habilitacampos does in
        // modes without tables.
        if (!btnAtualizaMesa()->isHidden())
            m_paginaMesas->btnAtualizaMesaClick();
    });
    m_painel->definirComando(QStringLiteral("btnTransferirMesa"),
                             [this] { m_paginaMesas->btnTransferirMesaClick(); });
    m_painel->definirComando(QStringLiteral("btnRelatoriosGerenciais"),
                             [this] { btnRelatoriosGerenciaisClick(); });
}

int TFrmPDV::mesaAtual() const {
    // 0 stands for no table. The page is created after montarTela, so the pointer can still be
    // null when something asks for the sale's context early.
    return m_paginaMesas ? m_paginaMesas->mesaAtual() : 0;
}

const Mesa* TFrmPDV::mesaSelecionada() const {
    return m_paginaMesas ? m_paginaMesas->mesaSelecionada() : nullptr;
}

ServicoVenda& TFrmPDV::servicos() {
    ServicoVenda& s = m_servicos.venda;
    // The receipts are set again at each access, so the service works with the ones the context
    // holds now. That is why the constructor can call this method just for its effect.
    s.definirRecibos(m_contexto.recibosVenda());
    return s;
}

void TFrmPDV::mudarModo(ModoVenda modo) {
    // The mode goes first, because textoFinaliza takes its text from it.
    m_venda.definirModo(modo);
    btnFinaliza()->setText(m_venda.textoFinaliza());
}

void TFrmPDV::PosOnShow() {
    FormShow();
}

// Runs many times in the life of the screen, so each step must bear repeating; what should happen
// once is guarded by m_avisou. An unregistered terminal ends it before the till or the sale is
// touched.
void TFrmPDV::FormShow() {
    lblStatusCaixa()->clear();
    btnTef()->setVisible(m_venda.configuracao.terminal.usaTef);
    btnDesconto()->setVisible(false);
    tamanho();
    ConfiguraTipodecaixa();
    if (!PesquisaTipoTerminal())
        return;
    try {
        // A closing left pending is concluded before the state is read, so what follows sees the
        // till after it. An Erro from here on skips the rest of the block, but the till is still
        // drawn and the focus still set below.
        m_caixa->concluirFechamentoPendente();
        if (m_PgCtlPDV->isTabVisible(1))
            m_paginaMesas->Retaurante_abre_mesa();
        // A terminal that is not a till goes to pre-sale and never reads the till's state; further
        // down its panel gets the seller's name.
        if (!m_venda.configuracao.terminalCaixa())
            m_caixa->preVenda();
        else
            m_caixa->lerEstado();
        VendaExiste();
        // The free-till banner needs both an open till and an empty item grid, so it must wait
        // until VendaExiste has filled the grid.
        if (m_venda.caixaAberto() && DBGridP()->rowCount() == 0)
            caixaLivre();
        if (!m_venda.configuracao.terminalCaixa())
            paineis()[2]->setText(QStringLiteral("Vendedor: ") +
                                  servicos().vendas().nomeVendedor(m_venda.venda().vendedor));

        const QString tipo = m_venda.configuracao.tipoAplicativo();
        if (tipo == QLatin1String("N"))
            mostrarUltimaNFCe();
        // The boxes once per opening of the screen (a tab switch shows the screen again); the banner stays.
        const bool avisar = !std::exchange(m_avisou, true);
        if (m_venda.configuracao.homologacao()) {
            lblMensagens()->setText(faixaHomologacao());
            lblMensagens()->show();
            if (avisar)
                Mensagens::atencao(avisoHomologacao());
        }
        if (tipo == QLatin1String("N")) {
            if (const std::optional<QDate> emissao = m_servicos.nfce.contingenciaMaisAntiga()) {
                const QString aviso =
                    avisoContingencia(m_venda.configuracao.homologacao(), *emissao, QDate::currentDate());
                // The contingency text shares the label with the homologation banner and replaces
                // it, which is why avisoContingencia is told about homologation. An empty text
                // leaves the label as it was.
                if (!aviso.isEmpty()) {
                    lblMensagens()->setText(aviso);
                    lblMensagens()->show();
                }
            }
        }
        if (avisar)
            for (const QString& aviso : avisosEmpresa(m_venda.configuracao))
                Mensagens::atencao(aviso);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    m_caixa->mostrarCaixa();
    m_entrada->focoProduto();
}

void TFrmPDV::mostrarUltimaNFCe() {
    const TerminalPDV& terminal = m_venda.configuracao.terminal;
    paineis()[5]->setText(painelFiscal(
        m_venda.configuracao,
        m_servicos.nfce.ultimaNFCe(terminal.serie, static_cast<int>(terminal.numeracaoInicial))));
}

// The inverse of the choice in PgCtlPDVChange; a new mode has to be added to both, or it falls
// back to the counter.
QWidget* TFrmPDV::abaDoModo(ModoVenda modo) const {
    return modo == ModoVenda::Mesas      ? m_tabRestaurante
           : modo == ModoVenda::Delivery ? m_tabDelivery
                                         : m_TabPDV;
}

void TFrmPDV::PgCtlPDVChange(int indice) {
    // Set while the constructor arranges the tabs; the mode and the first FormShow are handled
    // apart from this signal then.
    if (m_mudandoPagina)
        return;
    QWidget* pagina = m_PgCtlPDV->widget(indice);
    mudarModo(pagina == m_tabDelivery      ? ModoVenda::Delivery
              : pagina == m_tabRestaurante ? ModoVenda::Mesas
                                           : ModoVenda::Balcao);
    FormShow();
}

void TFrmPDV::habilitacampos(bool Value) {
    // First pass: the whole group follows Value. The mode's rules below then overrule some of
    // these buttons, so the order of the two passes cannot be swapped.
    for (TLabelComando* b :
         {btnAvancada(), BtnSuprimento(), btnSangria(), btnImportar(), btnResumo(), btnBuscaPreco(),
          btnDelItem(), btnRemoveProduto(), btnCancVenda(), btnFinaliza(), btnReceber()})
        b->setVisible(Value);
    for (QWidget* w : {PanelPDV(), m_pnRestaurante, m_pnDelivery, static_cast<QWidget*>(EdtProdutoP()),
                       static_cast<QWidget*>(DBGridP())})
        w->setEnabled(Value);
    // A tab this terminal does not offer keeps its entry panel disabled even when Value is true.
    if (!m_PgCtlPDV->isTabVisible(1))
        m_pnRestaurante->setEnabled(false);
    if (!m_PgCtlPDV->isTabVisible(2))
        m_pnDelivery->setEnabled(false);
    // Follows the cancel button set above. isHidden is used because before the window is shown
    // isVisible would be false for both.
    btnConsultarVendas()->setVisible(!btnCancVenda()->isHidden());

    const ComandosModo c = m_venda.comandos(Value);
    btnImportar()->setVisible(c.importar);
    btnRemoveProduto()->setVisible(c.removerItem);
    btnAvancada()->setVisible(c.buscaAvancada);
    btnImprimeItem()->setVisible(c.imprimirItem);
    btnImprimirPedidos()->setVisible(c.imprimirPedido);
    btnTransferirMesa()->setVisible(c.mesas);
    btnAtualizaMesa()->setVisible(c.mesas);
    btnAbrirMesa()->setVisible(c.mesas);
    btnRelatoriosGerenciais()->setVisible(c.mesas);
    // Last, because the panel is laid out from the buttons left visible.
    m_painel->alinhar();
}

void TFrmPDV::tamanho() {
    m_paginaBalcao->tamanho();
}

void TFrmPDV::ConfiguraTipodecaixa() {
    m_entrada->configurarCampos(m_venda.precoBloqueado(m_sessao.supervisor));
}

bool TFrmPDV::PesquisaTipoTerminal() {
    const QString terminal = m_contexto.terminal();
    // The terminal's row is read again on each refresh, so a change to its TEF or till settings is
    // picked up without reopening the screen. The visible tabs are not: the constructor sets them
    // once.
    m_venda.configuracao.terminal = servicos().terminal(terminal);
    if (m_venda.configuracao.terminalCadastrado())
        return true;
    Mensagens::atencao(QStringLiteral("Terminal não cadastrado!\r\nEntre em contato com o suporte técnico."));
    // FormShow can run again before the queued close is delivered, and m_fechar keeps a second one
    // from being posted. Queuing lets the current show handling finish before the window goes.
    if (!m_fechar) {
        m_fechar = true;
        QMetaObject::invokeMethod(
            this, [this] { fecharSemPerguntar(); }, Qt::QueuedConnection);
    }
    return false;
}

void TFrmPDV::VendaExiste() {
    // On the restaurant tab the screen's sale is the selected table's, opened by occupying the table.
    if (m_venda.modo() == ModoVenda::Mesas) {
        m_venda.abrirVendaDoContexto(mesaAtual());
        mostrarItens();
        m_paginaMesas->Restaurante_Status_Mesa();
        return;
    }
    m_venda.abrirVendaDoContexto();
    mostrarItens();
    // The scale is set up after the sale is on screen, with its own catch: a scale that fails
    // gives a message, and the sale remains usable.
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
    // The cursor goes to the last item, the one entered most recently: three items give 2, an
    // empty sale gives -1. It is set before the pages are redrawn because they read it through
    // cursorItem.
    m_item.linhaAtual = itens.isEmpty() ? -1 : static_cast<int>(itens.size()) - 1;
    m_paginaBalcao->mostrarItens(itens, m_venda.venda().total);
    m_paginaMesas->mostrarItens();
    // The delivery page is redrawn only while its tab is in front; a change to that tab comes back
    // here through FormShow and VendaExiste.
    if (m_paginaDelivery && m_PgCtlPDV->currentWidget() == m_tabDelivery)
        m_paginaDelivery->mostrarPedido();
}

void TFrmPDV::caixaLivre() {
    m_painel->mostrarEstado(QStringLiteral("CAIXA LIVRE"), Verde);
}

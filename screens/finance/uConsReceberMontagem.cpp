// The receivables and payables window's parts, built by its constructor, and its signals and keys.
#include "uConsReceber.h"

#include "uBoletos.h"

#include "Mensagens.h"
#include "Modal.h"
#include "Relatorios.h"
#include "TelasFinanceiroInterno.h"
#include "uBaixaReceber.h"
#include "uSupervisor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace ortaga::financeiro;

// The customer or supplier and the period.
QGroupBox* TfrmConsTitulos::montarFiltros() {
    // The same layout serves both sides. The flag only changes wording here, and the payables
    // caption carries F9 because ligarTeclas binds that key to this button on that side alone.
    const bool r = receber();
    // Filters.
    auto* filtros = new QGroupBox(QStringLiteral("F12 | Filtro"), this);
    // Left empty here. ligarEventos reads each item's data as an int person code, so whoever fills
    // the box must store the code as item data; an item without one reads as 0.
    cbPessoa = new QComboBox(filtros);
    cbPessoa->setObjectName(QStringLiteral("cbPessoa"));
    cbPessoa->setMinimumWidth(300);
    cbPessoa->setToolTip(r ? QStringLiteral("Selecione Cliente") : QStringLiteral("Selecione Fornecedor"));
    edtInicio = new QLineEdit(filtros);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QLineEdit(filtros);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    for (QLineEdit* e : {edtInicio, edtFim}) {
        // The mask keeps the slashes in the text, so a cleared field reads "//" and not an empty
        // string. It only restricts typing to digits: 31/02/2024 fits it, so a reader of these
        // fields still has to check the date.
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    // Read once so that both ends of the period come from the same day. Opened on 17 March, the
    // window proposes 1 March to 17 March.
    const QDate hoje = QDate::currentDate();
    edtInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    edtFim->setText(hoje.toString(kData));
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Período"), filtros);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    // ligarEventos connects neither this box nor the two dates, so changing them does not reload
    // the list by itself; the new period waits for the next filtering.
    chkPeriodo->setChecked(true);
    btnFiltrar = botao(r ? QStringLiteral("Filtrar Período") : QStringLiteral("F9 | Filtrar Período"),
                       "btnFiltrar", filtros);
    auto* hf = new QHBoxLayout(filtros);
    hf->addWidget(new QLabel(r ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), filtros));
    hf->addWidget(cbPessoa, 1);
    hf->addWidget(new QLabel(QStringLiteral("De"), filtros));
    hf->addWidget(edtInicio);
    hf->addWidget(new QLabel(QStringLiteral("Até"), filtros));
    hf->addWidget(edtFim);
    hf->addWidget(chkPeriodo);
    hf->addWidget(btnFiltrar);
    return filtros;
}

// The search box over the list.
void TfrmConsTitulos::montarLocalizar() {
    grpLocalizar = new QGroupBox(this);
    edtLoc = new QLineEdit(grpLocalizar);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    btnLimpar = botao(QStringLiteral("Limpar"), "btnLimpar", grpLocalizar);
    btnLimpar->setToolTip(QStringLiteral("Limpar filtro da pesquisa"));
    chkMarcar = new QCheckBox(QStringLiteral("Marcar todos"), grpLocalizar);
    chkMarcar->setObjectName(QStringLiteral("chkMarcar"));
    auto* hl = new QHBoxLayout(grpLocalizar);
    hl->addWidget(edtLoc, 1);
    hl->addWidget(btnLimpar);
    hl->addWidget(chkMarcar);
}

// The pages and the titles page: the grid, its tabs and the totals.
QWidget* TfrmConsTitulos::montarPaginaTitulos() {
    const bool r = receber();
    // Titles page.
    paginas = new QTabWidget(this);
    auto* pagTitulos = new QWidget(paginas);
    // Starts with no rows. The column count comes from the shared column enumeration, so a new
    // column belongs there and not in a number typed here.
    grade = new QTableWidget(0, QuantidadeColunasTitulo, pagTitulos);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The single current row is the title that the commands work on. Marks are a separate matter:
    // they go through m_servico, so many titles can be marked while one row is selected.
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->setAlternatingRowColors(false);
    tabSituacao = new QTabBar(pagTitulos);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    for (AbaSituacao a :
         {AbaSituacao::Todos, AbaSituacao::Abertas, AbaSituacao::Atrasadas, AbaSituacao::Quitadas})
        tabSituacao->addTab(tituloAba(m_lado, a));
    tabTipo = new QTabBar(pagTitulos);
    tabTipo->setObjectName(QStringLiteral("tabTipo"));
    for (const char* t : {"Todos", "Carteira", "Cheques", "Cartão", "Boleto"})
        tabTipo->addTab(QString::fromUtf8(t));
    // Payables hide the bar but still have it, so tabTipo is a valid pointer on both sides and
    // stays on index 0 where the user cannot reach it.
    tabTipo->setVisible(r);
    lblTotalAberto = new QLabel(pagTitulos);
    lblTotalAberto->setObjectName(QStringLiteral("lblTotalAberto"));
    lblTotalPago = new QLabel(pagTitulos);
    lblTotalPago->setObjectName(QStringLiteral("lblTotalPago"));
    lblRegistros = new QLabel(pagTitulos);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    auto* abas = new QHBoxLayout;
    abas->addWidget(tabSituacao);
    abas->addSpacing(20);
    abas->addWidget(tabTipo);
    abas->addStretch();
    abas->addWidget(lblRegistros);
    auto* totais = new QHBoxLayout;
    totais->addStretch();
    totais->addWidget(
        new QLabel(r ? QStringLiteral("TOTAL À RECEBER | ") : QStringLiteral("TOTAL À PAGAR|"), pagTitulos));
    totais->addWidget(lblTotalAberto);
    totais->addSpacing(30);
    totais->addWidget(
        new QLabel(r ? QStringLiteral("TOTAL RECEBIDO | ") : QStringLiteral("TOTAL PAGO | "), pagTitulos));
    totais->addWidget(lblTotalPago);
    auto* vt = new QVBoxLayout(pagTitulos);
    vt->addWidget(grade, 1);
    vt->addLayout(abas);
    vt->addLayout(totais);
    paginas->addTab(pagTitulos, r ? QStringLiteral("Contas à Receber") : QStringLiteral("Contas à Pagar"));
    // Returned because ligarTeclas needs the page to register the payables keys that belong to it.
    return pagTitulos;
}

// The settlements of the title shown.
QWidget* TfrmConsTitulos::montarPaginaBaixas() {
    // Settlements page.
    auto* pagBaixas = new QWidget(paginas);
    lblDetalhe = new QLabel(pagBaixas);
    lblDetalhe->setObjectName(QStringLiteral("lblDetalhe"));
    lblDetalhe->setWordWrap(true);
    // The six columns match the six labels set below; change the two together.
    gradeBaixas = new QTableWidget(0, 6, pagBaixas);
    gradeBaixas->setObjectName(QStringLiteral("gradeBaixas"));
    gradeBaixas->setHorizontalHeaderLabels(
        {QStringLiteral("Data do Pagamento"), QStringLiteral("Valor Parcela"), QStringLiteral("Juros"),
         QStringLiteral("Desconto"), QStringLiteral("Valor Recebido"), QStringLiteral("Cheque")});
    gradeBaixas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeBaixas->setSelectionMode(QAbstractItemView::SingleSelection);
    gradeBaixas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeBaixas->verticalHeader()->hide();
    gradeBaixas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* vb = new QVBoxLayout(pagBaixas);
    vb->addWidget(lblDetalhe);
    vb->addWidget(gradeBaixas, 1);
    // Needs paginas, which montarPaginaTitulos creates, so that method must run first. This order
    // also makes the titles page index 0 and this one index 1.
    paginas->addTab(pagBaixas, QStringLiteral("Desdobramentos de Parcelas"));
    return pagBaixas;
}

// The booklet's printing panel, hidden until F6.
void TfrmConsTitulos::montarCarne() {
    // Booklet panel.
    pnlCarne = new QGroupBox(QStringLiteral("Impressão | Carnê"), this);
    pnlCarne->setObjectName(QStringLiteral("pnlCarne"));
    btnCarneVisualizar = botao(QStringLiteral("Visualizar"), "btnCarneVisualizar", pnlCarne);
    btnCarneBobina = botao(QStringLiteral("Bobina"), "btnCarneBobina", pnlCarne);
    btnCarneSair = botao(QStringLiteral("Sair"), "btnCarneSair", pnlCarne);
    auto* hp = new QHBoxLayout(pnlCarne);
    hp->addWidget(btnCarneVisualizar);
    hp->addWidget(btnCarneBobina);
    hp->addWidget(btnCarneSair);
    hp->addStretch();
    // A child widget appears together with its window unless it was hidden explicitly, so without
    // this call the panel would be on screen from the start.
    pnlCarne->hide();
}

// The command buttons.
QWidget* TfrmConsTitulos::montarComandos() {
    const bool r = receber();
    // Commands.
    auto* comandos = new QWidget(this);
    // The keys in these captions are only text. The bindings are made in ligarTeclas, so moving a
    // command to another key means changing both places, for each side.
    btnNovo = botao(QStringLiteral("F2 | Novo"), "btnNovo", comandos);
    btnAlterar = botao(QStringLiteral("F3 | Alterar"), "btnAlterar", comandos);
    btnImprimir = botao(QStringLiteral("F4 | Imprimir"), "btnImprimir", comandos);
    btnAtualizar = botao(QStringLiteral("F5 | Atualizar"), "btnAtualizar", comandos);
    btnCarne = botao(QStringLiteral("F6 | Carnê"), "btnCarne", comandos);
    btnBoleto = botao(QStringLiteral("F7 | Boleto"), "btnBoleto", comandos);
    btnBaixar =
        botao(r ? QStringLiteral("F8 | Receber") : QStringLiteral("F7 | Baixar"), "btnBaixar", comandos);
    // Payables: F8 reverses a payment, so the batch settlement has a key of its own.
    btnLote = botao(r ? QStringLiteral("F9 | Baixar Lote") : QStringLiteral("F11 | Baixar Lote"), "btnLote",
                    comandos);
    btnEstornar = botao(r ? QStringLiteral("F11 | Estornar") : QStringLiteral("F8 | Estornar"), "btnEstornar",
                        comandos);
    auto* hc = new QHBoxLayout(comandos);
    // This order is the order on screen, and the stretch added afterwards keeps the buttons to the
    // left.
    for (QPushButton* b : {btnNovo, btnAlterar, btnImprimir, btnAtualizar, btnCarne, btnBoleto, btnBaixar,
                           btnLote, btnEstornar})
        hc->addWidget(b);
    hc->addStretch();
    // Both start hidden on either side. The layout gives hidden buttons no room, so the row closes
    // up around them.
    btnCarne->setVisible(false);
    btnBoleto->setVisible(false);
    return comandos;
}

// The buttons', grids' and filters' signals.
void TfrmConsTitulos::ligarEventos() {
    // Runs after all the parts are built, since it dereferences their pointers. Connecting last
    // also means that the tabs added and dates set during construction do not trigger Filtrar.
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnCarne, &QPushButton::clicked, this, [this] { btnCarneClick(); });
    connect(btnBoleto, &QPushButton::clicked, this, [this] { btnBoletoClick(); });
    // The default way to issue slips. The TdtmCBR object is a temporary that lives until
    // ImprimirBoletos returns. A replacement must be assigned after this method has run, or it is
    // overwritten here.
    imprimirBoletos = [this](const QList<int>& titulos) {
        TdtmCBR(m_cobranca, this).ImprimirBoletos(titulos, TdtmCBR::Receber);
    };
    connect(btnCarneVisualizar, &QPushButton::clicked, this, [this] { imprimirCarne(false); });
    connect(btnCarneBobina, &QPushButton::clicked, this, [this] { imprimirCarne(true); });
    connect(btnCarneSair, &QPushButton::clicked, pnlCarne, &QWidget::hide);
    connect(btnBaixar, &QPushButton::clicked, this, [this] { btnBaixarClick(); });
    connect(btnLote, &QPushButton::clicked, this, [this] { btnLoteClick(); });
    connect(btnEstornar, &QPushButton::clicked, this, [this] { btnEstornarClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    // textChanged also fires when code sets the text, not only on typing, so each change to the
    // box filters again. Filtrar gets its default 0 here, so no title is named to stay current.
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] { Filtrar(); });
    connect(tabTipo, &QTabBar::currentChanged, this, [this] { Filtrar(); });
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { escolherColuna(c); });
    connect(grade, &QTableWidget::cellClicked, this, [this](int linha, int) { cliqueTitulo(linha); });
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this] {
        if (idx != 0)
            btnAlterarClick();
    });
    // While m_preenchendo is set, changes of the current cell are ignored, so the details are not
    // rebuilt for each step of a refill. Code that sets the flag has to refresh the details itself
    // afterwards.
    connect(grade, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_preenchendo)
            mostrarDetalhe();
    });
    // Loads the next page shortly before the end: with a maximum of 90, from value 88 on. New rows
    // raise the maximum, so the condition stops holding until the user scrolls further down.
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v >= grade->verticalScrollBar()->maximum() - 2)
            carregarMais();
    });
    // Has no m_preenchendo guard, so atualizarEstado can run while this grid is being refilled and
    // must cope with there being no current settlement.
    connect(gradeBaixas, &QTableWidget::currentCellChanged, this, [this] { atualizarEstado(); });
    // activated fires only on a choice by the user, even of the same item again, so filling the
    // box or setting its index in code neither touches marks nor reloads.
    connect(cbPessoa, &QComboBox::activated, this, [this] {
        const int pessoa = cbPessoa->currentData().toInt();
        // Only a real person code reaches limparMarcas; an entry with code 0 just filters. The
        // call comes before Filtrar so that the list is read with the marks already updated.
        if (pessoa > 0)
            m_servico->limparMarcas(pessoa);
        Filtrar();
    });
    // clicked, unlike toggled, does not fire when code checks or clears the box, so resetting it
    // from code never writes marks.
    connect(chkMarcar, &QCheckBox::clicked, this, [this](bool marcar) {
        if (!direitos.editar)
            return;
        QList<int> codigos;
        for (const Titulo& t : todos())
            codigos << t.codigo;
        m_servico->marcarTodos(codigos, marcar, sessao().usuario);
        // Reads the list again after the write so the grid shows the new marks, and passes the
        // current title's code to stay on it; with an empty list there is no current title and 0
        // is passed.
        Filtrar(atual() ? atual()->codigo : 0);
    });
}

// The keys: receivables and payables put some commands on different keys.
void TfrmConsTitulos::ligarTeclas(QWidget* pagTitulos, QWidget* pagBaixas) {
    const bool r = receber();
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnImprimir);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    tecla(Qt::Key_F12, [this] { cbPessoa->setFocus(); });
    // The same key can mean different commands: F7 issues slips for receivables but settles for
    // payables, and F9 settles a batch on one side and filters on the other.
    if (r) {
        teclaBotao(Qt::Key_F6, btnCarne);
        teclaBotao(Qt::Key_F7, btnBoleto);
        teclaBotao(Qt::Key_F8, btnBaixar);
        teclaBotao(Qt::Key_F9, btnLote);
        teclaBotao(Qt::Key_F11, btnEstornar);
    } else {
        tecla(Qt::Key_F6, [this] { edtLoc->setFocus(); });
        // F7 and F11 are registered with the titles page and F8 with the settlements page, since a
        // payment is reversed from the list of settlements.
        teclaBotao(Qt::Key_F7, btnBaixar, pagTitulos);
        teclaBotao(Qt::Key_F8, btnEstornar, pagBaixas);
        teclaBotao(Qt::Key_F9, btnFiltrar);
        teclaBotao(Qt::Key_F11, btnLote, pagTitulos);
    }
    teclaEm(Qt::Key_Delete, grade, [this] { btnExcluirClick(); });
    // This binding names no widget, so the handler checks the focus itself. For receivables
    // Ctrl+Delete does nothing.
    tecla(Qt::Key_Delete, Qt::ControlModifier, [this] {
        if (!receber() && grade->hasFocus())
            btnExcluirClick(); // payables: with or without Ctrl; a settlement is never deleted from its grid
    });
    // Up and Down move the current row while the focus stays in the search box, and the move
    // refreshes the details through currentCellChanged. On the first row, max(0, -1) keeps row 0.
    teclaEm(Qt::Key_Up, edtLoc, [this] { grade->setCurrentCell(std::max(0, grade->currentRow() - 1), 1); });
    // With 50 rows, Down on row 49 gives min(49, 50) and stays there. With no current row, -1 + 1
    // picks row 0; in an empty grid the result is -1, which selects nothing.
    teclaEm(Qt::Key_Down, edtLoc,
            [this] { grade->setCurrentCell(std::min(grade->rowCount() - 1, grade->currentRow() + 1), 1); });
}

/*
 * Runs the NF-e list window: it lists notes by period, status tab, environment and search text,
 * and starts the commands on the selected note, from editing and cancelling to printing, e-mail
 * and the monthly package. The rows read by localiza stay in m_linhas, and a grid row number is
 * the index into it, which is how the commands find their note. Commands that need the fiscal
 * module build a new one with modulo, set it up with prepararModulo except for recovery, and drop
 * it when they end. Editing, cancelling, recovering and voiding end by reading the list again.
 * Rights are applied once, in the constructor, by hiding buttons, and the handlers of those
 * buttons refuse to run while theirs is hidden.
 */
#include "uConsNFe.h"

#include "GestaoNFe.h"
#include "GravaLog.h"
#include "ListaDocumentos.h"
#include "Mensagens.h"
#include "Modal.h"
#include "NumeracaoNFe.h"
#include "OrtaNFe.h"
#include "OrtaNFeDANFeRL.h"
#include "OrtaNFeNotasFiscais.h"
#include "Relatorios.h"
#include "Report.h"
#include "ReportPreview.h"
#include "TelasNFeInterno.h"
#include "TelasPedido.h"
#include "uEmail.h"
#include "uEspera.h"
#include "uNFe.h"
#include "uSupervisor.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Erro;
using ortaga::Mensagens;
using namespace ortaga::nfe;

namespace {

// The order is part of the filter: localiza sends the tab index plus one as the situation code, so
// "Cancelada" at index 2 is searched as "3". The tab handler in ligarComandos also tests indexes
// 3, 5 and 6. Inserting or moving a name changes what every later tab searches for.
const QStringList Situacoes = {QStringLiteral("Aberta"),      QStringLiteral("Transmitida"),
                               QStringLiteral("Cancelada"),   QStringLiteral("Duplicidade"),
                               QStringLiteral("Inutilizada"), QStringLiteral("Denegada"),
                               QStringLiteral("Contingência")};

// Default value of the exibirDanfe member, which danfe calls for the on-screen view. It blocks
// until the preview is closed, so the prepared report passed by reference lives long enough.
void previaDanfe(const ortaga::report::PreparedReport& r, QWidget* pai) {
    ortaga::report::ReportPreviewDialog previa(r, pai);
    previa.setWindowTitle(QStringLiteral("DANFe"));
    previa.exec();
}

} // namespace

// Builds the widgets, applies the rights, then loads the list. The order matters: montar must have
// created the buttons before they are hidden, Habilitacoes runs before direitos is read, and the
// dates and environment must be set before the list is read through them.
TfrmConsNFe::TfrmConsNFe(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), exibirDanfe(previaDanfe), fabricaDmNFe(dmNFePadrao),
      m_lista(contexto.servico<ortaga::nfe::ServicoNFe>().lista()),
      m_notas(contexto.servico<ortaga::nfe::ServicoNFe>().notas()), m_partida(partida) {
    setObjectName(QStringLiteral("frmConsNFe"));
    setWindowTitle(QStringLiteral("NF-e"));
    montar();
    Habilitacoes(QStringLiteral("MnNFe"));
    // Every command that changes data asks its right; a supervisor has them all.
    const bool incluir = sessao().supervisor || direitos.incluir;
    const bool editar = sessao().supervisor || direitos.editar;
    // Hiding a button is also what blocks its command. btnNovoClick, btnAlterarClick and the other
    // guarded handlers test isVisible, so a shortcut key or a double click on the list cannot get
    // past a missing right.
    btnNovo->setVisible(incluir);
    btnDuplicar->setVisible(incluir);
    btnAlterar->setVisible(editar);
    btnCancelar->setVisible(editar);
    btnRecuperar->setVisible(editar);
    btnCarta->setVisible(editar);
    btnInutilizar->setVisible(editar);
    btnFecharMes->setVisible(editar);
    // Clamped to 0 or 1, the two entries the code counts on, so a stored 5 selects 1 and a
    // negative value selects 0. Setting the index from code does not emit activated, so this line
    // does not read the list.
    cbAmbiente->setCurrentIndex(qBound(0, m_notas.empresa().ambiente, 1));
    btnLimparClick();
    // Opens sorted by series and number, descending.
    m_coluna = ColunaNFe::Numero;
    // The flag starts as ascending on the column about to be "clicked", so the simulated title
    // click below is what turns the order to descending. Starting it as true would open the list
    // the other way round.
    m_descendente = false;
    tituloClicado(static_cast<int>(ColunaNFe::Numero));
}

// Creates the widgets and lays them out, and connects the signals last. That order keeps
// half-built state away from the handlers, since localiza reads the dates, the environment box,
// the tab bar and the grid.
void TfrmConsNFe::montar() {
    resize(1280, 660);
    tabSituacao = new QTabBar(this);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    // QTabBar emits currentChanged when its first tab goes in. Nothing is connected yet, so
    // localiza does not run here while edtInicio and the grid are still missing.
    for (const QString& s : Situacoes)
        tabSituacao->addTab(s);

    edtInicio = new QDateEdit(this);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtFim = new QDateEdit(this);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    edtFim->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar Período"), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    lblLoc = new QLabel(QStringLiteral("Localizar"), this);
    edtLoc = new QLineEdit(this);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    // An NF-e access key has 44 digits, so a whole key can be typed or pasted into the search.
    edtLoc->setMaxLength(44);
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    cbAmbiente = ortaga::forms::comboAmbiente("cbAmbiente", this);
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLimpar->setToolTip(QStringLiteral("Limpar filtro da pesquisa"));
    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("F12  | Filtrar  -  Período de      até")), 0, 0, 1, 2);
    filtro->addWidget(edtInicio, 1, 0);
    filtro->addWidget(edtFim, 1, 1);
    filtro->addWidget(btnFiltrar, 1, 2);
    filtro->addWidget(lblLoc, 0, 3);
    filtro->addWidget(edtLoc, 1, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Ambiente")), 0, 4);
    filtro->addWidget(cbAmbiente, 1, 4);
    filtro->addWidget(btnLimpar, 1, 5);
    filtro->setColumnStretch(3, 1);

    pgLista = new QTabWidget(this);
    pgLista->setObjectName(QStringLiteral("pgLista"));
    // The twelve columns are the ColunaNFe values 0 to 11. The titles below, the cells filled in
    // localiza and the column passed to tituloClicado all rely on that numbering, so a new column
    // must be added in each place at the same position.
    gridNFe = new QTableWidget(0, 12, this);
    gridNFe->setObjectName(QStringLiteral("gridNFe"));
    QStringList titulos;
    for (int c = 0; c < 12; ++c)
        titulos << tituloColunaNFe(static_cast<ColunaNFe>(c));
    gridNFe->setHorizontalHeaderLabels(titulos);
    // The commands act on one whole note, taken from currentRow, so selection is by row and
    // limited to a single one.
    gridNFe->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridNFe->setSelectionMode(QAbstractItemView::SingleSelection);
    gridNFe->horizontalHeader()->setSectionResizeMode(static_cast<int>(ColunaNFe::Cliente),
                                                      QHeaderView::Stretch);
    pgLista->addTab(gridNFe, QStringLiteral("Vendas"));
    gridItens = new QTableWidget(0, 8, this);
    gridItens->setObjectName(QStringLiteral("gridItensNFe"));
    gridItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Cód. Barras"),
                                          QStringLiteral("Código"), QStringLiteral("Descrição"),
                                          QStringLiteral("Quantidade"), QStringLiteral("Und."),
                                          QStringLiteral("Preço"), QStringLiteral("Valor Item")});
    gridItens->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    pgLista->addTab(gridItens, QStringLiteral("Itens"));
    memValidacao = new QPlainTextEdit(this);
    memValidacao->setObjectName(QStringLiteral("memValidacao"));
    memValidacao->setReadOnly(true);
    // This is the third page, index 2. ligarComandos shows and hides it by that number, so a page
    // added before it would move the target.
    pgLista->addTab(memValidacao, QStringLiteral("Validação"));

    // The key field, its copy button and the layout come ready from a shared helper. The two
    // totals are appended to the same line, and mostrarAtual fills the key later.
    const ortaga::forms::LinhaChave rodape = ortaga::forms::linhaChave(QStringLiteral("CHAVE NFe:"), this);
    edtChave = rodape.chave;
    btnCopiarChave = rodape.copiar;
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblItem = new QLabel(this);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    rodape.layout->addWidget(lblTotal);
    rodape.layout->addWidget(lblItem);

    // Shared maker for the command buttons. The texts are decoded as UTF-8 because some hold
    // accents, as in "F10 | Relatório", while the object names are plain ASCII.
    const auto botao = [this](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        // In a dialog a QPushButton is an automatic default and can be pressed by Enter typed in
        // another field. Turning that off keeps Enter in the search box from starting a command
        // such as cancelling.
        b->setAutoDefault(false);
        return b;
    };
    // The key shown in each text is only a label. The binding itself is made in ligarComandos, so
    // a change of key has to be made in both places.
    btnNovo = botao("F2 | Novo", "btnNovo");
    btnAlterar = botao("F3 | Alterar", "btnAlterar");
    btnCancelar = botao("F4 | Cancelar", "btnCancelar");
    btnInutilizar = botao("F5 | Inutilizar", "btnInutilizar");
    btnRecuperar = botao("F6 | Recuperar", "btnRecuperar");
    btnVisualizar = botao("F8 | Visualizar", "btnVisualizar");
    btnVisualizar->setToolTip(QStringLiteral("Visualizar DANFe"));
    btnEmail = botao("F9 | E-mail", "btnEmail");
    btnImprimir = botao("F7 | Imprimir", "btnImprimir");
    btnRelatorio = botao("F10 | Relatório", "btnRelatorio");
    btnDuplicar = botao("Duplicar", "btnDuplicar");
    btnCarta = botao("Carta Correção", "btnCarta");
    btnFecharMes = botao("Fechar Mês", "btnFecharMes");
    auto* comandos = new QGridLayout;
    int posicao = 0;
    // Six buttons to a row: btnVisualizar at position 5 lands in row 0, column 5, and btnEmail at
    // position 6 starts row 1 at column 0. The order of this list is the order on screen.
    for (QPushButton* b : {btnNovo, btnAlterar, btnCancelar, btnInutilizar, btnRecuperar, btnVisualizar,
                           btnEmail, btnImprimir, btnRelatorio, btnDuplicar, btnCarta, btnFecharMes}) {
        comandos->addWidget(b, posicao / 6, posicao % 6);
        ++posicao;
    }

    // Has to come before the main layout, which places the three pages, and before ligarComandos,
    // which connects their buttons.
    montarPaginas();

    auto* v = new QVBoxLayout(this);
    v->addLayout(comandos);
    v->addWidget(pagInutilizacao);
    v->addWidget(pagCarta);
    v->addWidget(pagPacote);
    v->addLayout(filtro);
    v->addWidget(tabSituacao);
    // The list takes the spare height, so a page opened above it takes its room from the grid and
    // leaves the other controls at their own size.
    v->addWidget(pgLista, 1);
    v->addLayout(rodape.layout);

    ligarComandos();
}

// The pages shown above the list on demand: voiding, correction letter, the month's package.
void TfrmConsNFe::montarPaginas() {
    // The buttons are created with the window as parent, but adding one to a group box layout
    // moves it into that box. Hiding a page therefore hides its buttons too.
    const auto botao = [this](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    // The voiding page is built by a shared helper, and the members below are pointers to widgets
    // it made. btnInutilizaClick fills them and btnInutilizarClick reads them.
    const ortaga::forms::PaginaInutilizacao inutilizacao = ortaga::forms::paginaInutilizacao(
        "pagInutilizacao", true, "btnEnviarInutilizacao", "btnFecharInutilizacao", this);
    pagInutilizacao = inutilizacao.pagina;
    edtAno = inutilizacao.ano;
    edtModelo = inutilizacao.modelo;
    edtSerie = inutilizacao.serie;
    edtInicial = inutilizacao.inicial;
    edtFinal = inutilizacao.final;
    edtJustificativa = inutilizacao.justificativa;
    btnEnviarInutilizacao = inutilizacao.enviar;
    btnFecharInutilizacao = inutilizacao.fechar;

    pagCarta = new QGroupBox(QStringLiteral("Carta de Correção"), this);
    pagCarta->setObjectName(QStringLiteral("pagCarta"));
    memCorrecao = new QPlainTextEdit(pagCarta);
    memCorrecao->setObjectName(QStringLiteral("memCorrecao"));
    memCorrecao->setMaximumHeight(80);
    btnEnviarCarta = botao("Enviar", "btnEnviarCarta");
    btnFecharCarta = botao("Fechar", "btnFecharCarta");
    auto* lc = new QGridLayout(pagCarta);
    lc->addWidget(new QLabel(QStringLiteral("  Descrição da Correção"), pagCarta), 0, 0, 1, 2);
    lc->addWidget(memCorrecao, 1, 0, 2, 1);
    lc->addWidget(btnEnviarCarta, 1, 1);
    lc->addWidget(btnFecharCarta, 2, 1);
    lc->setColumnStretch(0, 1);
    // Each page built here starts hidden and is shown by its command. The handlers that act from a
    // page test its isVisible, so visibility doubles as the "page is open" flag.
    pagCarta->hide();

    pagPacote = new QGroupBox(QStringLiteral("Gerar PDF/XML"), this);
    pagPacote->setObjectName(QStringLiteral("pagPacote"));
    edtEmail = new QComboBox(pagPacote);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    // The accountant's address can be picked from the stored ones or typed in. Button1Click reads
    // currentText, so a typed address is used without being in the list.
    edtEmail->setEditable(true);
    edtArquivo = new QLineEdit(pagPacote);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    // The two paths are written by btnGerarClick and BitBtn1Click and are not typed by the user.
    // Button1Click tests the file named in edtArquivo before sending.
    edtArquivo->setReadOnly(true);
    edtRelatorio = new QLineEdit(pagPacote);
    edtRelatorio->setObjectName(QStringLiteral("edtRelatorio"));
    edtRelatorio->setReadOnly(true);
    btnGerarPacote = botao("Gerar", "btnGerarPacote");
    btnEnviarPacote = botao("Enviar E-mail", "btnEnviarPacote");
    btnSairPacote = botao("Sair", "btnSairPacote");
    barraPacote = new QProgressBar(pagPacote);
    barraPacote->setObjectName(QStringLiteral("barraPacote"));
    auto* lp = new QGridLayout(pagPacote);
    lp->addWidget(new QLabel(QStringLiteral("E-mail Contador"), pagPacote), 0, 0);
    lp->addWidget(edtEmail, 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Arquivo"), pagPacote), 1, 0);
    lp->addWidget(edtArquivo, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("Caminho Relatório"), pagPacote), 2, 0);
    lp->addWidget(edtRelatorio, 2, 1);
    lp->addWidget(btnGerarPacote, 0, 2);
    lp->addWidget(btnEnviarPacote, 1, 2);
    lp->addWidget(btnSairPacote, 2, 2);
    lp->addWidget(barraPacote, 3, 0, 1, 3);
    lp->setColumnStretch(1, 1);
    pagPacote->hide();
    btnWhats = botao("Ctrl+E Enviar", "btnWhats");
    btnWhats->hide();
}

// Connects buttons, keys, filters and the grid to the handlers. It runs at the end of montar
// because the lambdas use widgets that must exist by then.
void TfrmConsNFe::ligarComandos() {
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnDuplicar, &QPushButton::clicked, this, [this] { btnDuplicarClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
    connect(btnRecuperar, &QPushButton::clicked, this, [this] { btnRecuperarClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizaClick(); });
    connect(btnEnviarInutilizacao, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
    connect(btnFecharInutilizacao, &QPushButton::clicked, this, [this] { pagInutilizacao->hide(); });
    connect(btnCarta, &QPushButton::clicked, this, [this] { BtnCCeClick(); });
    connect(btnEnviarCarta, &QPushButton::clicked, this, [this] { btnCorrecaoClick(); });
    connect(btnFecharCarta, &QPushButton::clicked, this, [this] { pagCarta->hide(); });
    // Fechar Mês opens the package page through btnGerarClick. The page's own Gerar button runs
    // BitBtn1Click, which builds the package, and Enviar runs Button1Click.
    connect(btnFecharMes, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnGerarPacote, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnEnviarPacote, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnSairPacote, &QPushButton::clicked, this, [this] { pagPacote->hide(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { btnEmailClick(); });
    connect(btnWhats, &QPushButton::clicked, this, [this] { btnWhatsClick(); });
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F5, btnInutilizar);
    teclaBotao(Qt::Key_F6, btnRecuperar);
    teclaBotao(Qt::Key_F7, btnImprimir);
    teclaBotao(Qt::Key_F8, btnVisualizar);
    teclaBotao(Qt::Key_F9, btnEmail);
    teclaBotao(Qt::Key_F10, btnRelatorio);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    // btnWhats stays hidden, so the key calls the handler itself, and btnWhatsClick has no
    // visibility test that would stop it.
    tecla(Qt::Key_E, Qt::ControlModifier, [this] { btnWhatsClick(); });
    // Ctrl+Delete pressed in the list is bound to an empty handler, so it changes nothing there.
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [] {}, gridNFe);

    // The true marks a search asked for by the user. Commands that merely refresh the list after
    // their work pass false.
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(true); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    // textEdited fires for typing but not for changes made from code, so edtLoc->clear in
    // btnLimparClick does not cause a second reading. The activated signal of cbAmbiente behaves
    // the same way.
    connect(edtLoc, &QLineEdit::textEdited, this, [this] { localiza(); });
    ortaga::forms::moverComSetas(*this, edtLoc, gridNFe);
    connect(cbAmbiente, &QComboBox::activated, this, [this] { localiza(); });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this](int t) {
        // Rejections show on the tabs of notes the authority refused or did not see.
        const bool erros = t == 3 || t == 5 || t == 6;
        // With "Denegada" (index 5) current, both columns and the validation page show; going back
        // to "Aberta" (index 0) hides them. The cells are filled on every tab, so this changes
        // what is seen and not what is read.
        gridNFe->setColumnHidden(static_cast<int>(ColunaNFe::CStat), !erros);
        gridNFe->setColumnHidden(static_cast<int>(ColunaNFe::XMotivo), !erros);
        pgLista->setTabVisible(2, erros);
        localiza();
    });
    connect(gridNFe->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { tituloClicado(c); });
    // Moving to another row, by mouse or arrows, refreshes the key, the validation text and the
    // items of the selected note.
    connect(gridNFe, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    // A double click goes through btnAlterarClick and not straight to Altera, so the check on the
    // edit button also covers it.
    connect(gridNFe, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    connect(btnCopiarChave, &QPushButton::clicked, this,
            [this] { ortaga::forms::copiarTexto(edtChave->text().trimmed()); });
    // The window opens on the first tab, which is not one of the rejection tabs, so the validation
    // page starts hidden.
    pgLista->setTabVisible(2, false);
}

// Reads the notes for the current filters and rebuilds the grid from them. Sorting is part of the
// filter, so the rows arrive in order and grid row N is always m_linhas[N]. Sorting or hiding rows
// in the widget itself would make the commands act on the wrong note.
void TfrmConsNFe::localiza() {
    FiltroNFe f;
    f.empresa = sessao().empresa;
    f.ambiente = cbAmbiente->currentIndex();
    f.inicio = edtInicio->date();
    f.fim = edtFim->date();
    // Tab indexes count from 0 and the situation codes from 1, so the first tab searches for "1"
    // and the last, index 6, for "7".
    f.situacao = QString::number(tabSituacao->currentIndex() + 1);
    f.coluna = m_coluna;
    f.descendente = m_descendente;
    f.texto = edtLoc->text();
    f.porParte = m_notas.empresa().pesquisaPorParte;
    try {
        m_linhas = m_lista.listar(f);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -150: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
        // After a failed reading the rest still runs with no rows, so the grid empties and the
        // totals show nothing left over from the previous search.
        m_linhas.clear();
    }
    Currency total;
    // The row count is set before the cells because setItem needs the row to exist. It also drops
    // surplus rows when the new result is shorter.
    gridNFe->setRowCount(m_linhas.size());
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int l = 0; l < m_linhas.size(); ++l) {
        const LinhaNFe& n = m_linhas[l];
        total += n.total;
        // The cells must stay in ColunaNFe order, since k is used directly as the column. A cstat
        // of 0 shows as blank. setItem takes ownership of each new cell and deletes the one it
        // replaces.
        const QList<QTableWidgetItem*> c = {celula(n.serie),
                                            celula(QString::number(n.numero), direita),
                                            celula(n.emissao.toString(QStringLiteral("dd/MM/yyyy"))),
                                            celula(n.saida.toString(QStringLiteral("dd/MM/yyyy"))),
                                            celula(formatarDocumento(n.cnpj)),
                                            celula(n.razao),
                                            celula(n.chave),
                                            celula(n.protocolo),
                                            celula(n.total.toBrazilian(2), direita),
                                            celula(n.cstat > 0 ? QString::number(n.cstat) : QString()),
                                            celula(n.xmotivo),
                                            celula(n.arquivo)};
        for (int k = 0; k < c.size(); ++k)
            gridNFe->setItem(l, k, c[k]);
    }
    lblTotal->setText(QStringLiteral("TOTAL  | %1").arg(total.toBrazilian(2)));
    lblItem->setText(ortaga::forms::textoRegistros(m_linhas.size()));
    if (!m_linhas.isEmpty())
        gridNFe->setCurrentCell(0, 0);
    // Called directly because currentCellChanged is not emitted when the current cell was already
    // the first one, and the row may now hold another note. It also clears the details when the
    // list is empty.
    mostrarAtual();
}

// Checks the period and then reads the list; doBotao tells listarPeriodo whether the user asked
// for it. A start and end on the same day pass, and so does an end of today. When a check fails
// the list is left as it was and the focus goes to the date to correct.
void TfrmConsNFe::btnFiltrarClick(bool doBotao) {
    const QDate inicio = edtInicio->date();
    const QDate fim = edtFim->date();
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido!"));
        edtInicio->setFocus();
        return;
    }
    if (inicio > fim) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser menor que a inicial!"));
        edtFim->setFocus();
        return;
    }
    if (fim > QDate::currentDate()) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser maior que a data atual!"));
        edtFim->setFocus();
        return;
    }
    ortaga::forms::listarPeriodo(
        doBotao,
        [this] {
            // The callback reports back whether the result was empty, which is all that
            // listarPeriodo learns about the list from this window.
            localiza();
            return m_linhas.isEmpty();
        },
        edtLoc);
}

// Resets the period and the search text, then reads the list once. On 18 March the period becomes
// 1 to 18 March. The status tab, the environment and the sort order are kept.
void TfrmConsNFe::btnLimparClick() {
    btnLimpar->setEnabled(false);
    const QDate hoje = QDate::currentDate();
    edtInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtFim->setDate(hoje);
    edtLoc->clear();
    localiza();
    edtInicio->setFocus();
    btnLimpar->setEnabled(true);
}

// Handles a click on a column title, and the constructor's opening sort as well. The work is done
// by ordenarPorTitulo, which is given the titles, the search label and field, and the callback
// that reads the list.
void TfrmConsNFe::tituloClicado(int coluna) {
    const auto escolhida = static_cast<ColunaNFe>(coluna);
    // The member is an enum and the helper works with an int, so a local copy is passed and the
    // chosen column is stored back in the callback.
    int atual = static_cast<int>(m_coluna);
    // Issue date and total pass true where the other columns pass false. The last argument is the
    // start date field for number and issue date, and the search field otherwise; its cast is
    // needed because the two widgets are of different types.
    ortaga::forms::ordenarPorTitulo(
        coluna, atual, m_descendente, gridNFe,
        [](int c) { return tituloColunaNFe(static_cast<ColunaNFe>(c)); }, lblLoc, edtLoc,
        escolhida == ColunaNFe::Emissao || escolhida == ColunaNFe::Total,
        [this, escolhida] {
            // Must be stored before localiza runs, because the filter takes its column from
            // m_coluna.
            m_coluna = escolhida;
            localiza();
        },
        escolhida == ColunaNFe::Numero || escolhida == ColunaNFe::Emissao ? static_cast<QWidget*>(edtInicio)
                                                                          : edtLoc);
}

// Returns 0 when no row is current or the row lies outside m_linhas. BtnCCeClick and
// btnCorrecaoClick read 0 as "nothing selected".
int TfrmConsNFe::codigoAtual() const {
    const int l = gridNFe->currentRow();
    return l >= 0 && l < m_linhas.size() ? m_linhas[l].codigo : 0;
}

// Fills the details of the current row. The key and validation text come from m_linhas, while the
// items are read through m_notas on each call. With no valid row everything is emptied, so details
// of a note that left the list do not stay on screen.
void TfrmConsNFe::mostrarAtual() {
    const int l = gridNFe->currentRow();
    const bool tem = l >= 0 && l < m_linhas.size();
    ortaga::forms::mostrarChave(edtChave, btnCopiarChave, tem ? m_linhas[l].chave : QString());
    memValidacao->setPlainText(tem ? m_linhas[l].erroValidacao : QString());
    const std::vector<ItemNFe> itens = tem ? m_notas.itens(m_linhas[l].codigo) : std::vector<ItemNFe>();
    gridItens->setRowCount(static_cast<int>(itens.size()));
    for (int k = 0; k < static_cast<int>(itens.size()); ++k) {
        const ItemNFe& i = itens[static_cast<std::size_t>(k)];
        const QStringList c = {
            QString::number(i.item), i.codBarra, QString::number(i.idProduto), i.descricao,
            i.qtd.toBrazilian(3),    i.unidade,  i.preco.toBrazilian(3),       i.total.toBrazilian(2)};
        for (int j = 0; j < c.size(); ++j)
            gridItens->setItem(k, j, celula(c[j]));
    }
}

// Creates the note first and then opens the editor on its code, so a refusal by criar ends in a
// message with no editor opened. The guard also covers F2 pressed while the command is disabled.
void TfrmConsNFe::btnNovoClick() {
    if (!btnNovo->isVisible() || !btnNovo->isEnabled())
        return;
    btnNovo->setEnabled(false);
    try {
        const int codigo = m_notas.criar(QDateTime::currentDateTime());
        TfrmCadNFe tela(contexto(), codigo, this, m_partida);
        ortaga::forms::executarModal(tela);
    } catch (const Erro& e) {
        Mensagens::informacao(e.mensagem());
    }
    // Reads the list directly, without the period checks, and also after a refusal.
    localiza();
    btnNovo->setEnabled(true);
}

// Entry for F3, the button and the double click. The right is tested here and not in Altera, which
// btnDuplicarClick also calls for a user who may include but not edit.
void TfrmConsNFe::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !btnAlterar->isEnabled())
        return;
    if (m_linhas.isEmpty())
        return;
    Altera(codigoAtual());
}

// Opens the editor on a given note, which need not be in the list, as with a fresh copy. The note
// is read again so that its present situation decides, not the one the list had when it was
// loaded.
void TfrmConsNFe::Altera(int codigo) {
    const auto nota = m_notas.ler(codigo);
    if (!nota)
        return;
    // An empty text means the situation allows editing; otherwise the text itself is the message
    // for the user.
    if (const QString recusa = ListaNFe::recusaAlterar(nota->situacao); !recusa.isEmpty()) {
        Mensagens::informacao(recusa);
        return;
    }
    btnAlterar->setEnabled(false);
    {
        // The inner block destroys the editor before the list is read again and the button comes
        // back.
        TfrmCadNFe tela(contexto(), codigo, this, m_partida);
        tela.vPessoa = nota->nome.toUpper();
        ortaga::forms::executarModal(tela);
    }
    btnFiltrarClick(false);
    btnAlterar->setEnabled(true);
}

void TfrmConsNFe::btnDuplicarClick() {
    if (!btnDuplicar->isVisible() || m_linhas.isEmpty())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja duplicar a NFe selecionada?")))
        return;
    int copia = 0;
    try {
        // Duplicates the selected note and gets the code of the copy. On failure the method
        // returns, so Altera runs only with a code that duplicar gave back.
        copia = m_lista.duplicar(codigoAtual(), QDateTime::currentDateTime());
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -151: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
        return;
    }
    Altera(copia);
}

// Prints the rows already in m_linhas, so the report matches the list on screen, filters and order
// included, with no new search.
void TfrmConsNFe::btnRelatorioClick() {
    if (m_linhas.isEmpty())
        return;
    btnRelatorio->setEnabled(false);
    try {
        // The names are matched by position with the values passed to addRow below, eleven of
        // each. Adding a field means adding its value at the same place.
        const QStringList campos = {QStringLiteral("SERIE"),        QStringLiteral("NUMERO"),
                                    QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_SAIDA"),
                                    QStringLiteral("CNPJ"),         QStringLiteral("RAZAO"),
                                    QStringLiteral("CHAVE"),        QStringLiteral("PROTOCOLO"),
                                    QStringLiteral("TOTAL"),        QStringLiteral("VIRTUAL_SITUACAO"),
                                    QStringLiteral("TTOTAL")};
        Currency total;
        // Summed in a pass of its own because every row carries the grand total in TTOTAL. With
        // notes of 10.00 and 5.50, both rows must say 15.50, and that is not known until the last
        // note has been added.
        for (const LinhaNFe& n : m_linhas)
            total += n.total;
        auto dados = std::make_shared<ortaga::report::MemoryDataset>(campos);
        for (const LinhaNFe& n : m_linhas)
            dados->addRow({n.serie, n.numero, n.emissao, n.saida, formatarDocumento(n.cnpj), n.razao, n.chave,
                           n.protocolo, n.total.toString(2), textoSituacao(n.situacao), total.toString(2)});
        ortaga::report::Report relatorio;
        relatorio.load(QStringLiteral("ListadeNFe.fr3"));
        relatorio.setDataset(QStringLiteral("frxDBDataset1"), dados);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        ortaga::forms::mostrarRelatorio(relatorio, this);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -152: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    btnRelatorio->setEnabled(true);
}

// Hands the selected note to recuperar with a new module. Unlike the other module commands it does
// not call prepararModulo.
void TfrmConsNFe::btnRecuperarClick() {
    if (!btnRecuperar->isVisible() || !btnRecuperar->isEnabled() || m_linhas.isEmpty())
        return;
    btnRecuperar->setEnabled(false);
    try {
        auto dm = modulo();
        m_notas.recuperar(*dm, codigoAtual());
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -153: ") + e.mensagem());
        // The support hint depends on the exact text of the message. If the wording changes where
        // it is thrown, the plain message is shown instead.
        if (e.mensagem() == QStringLiteral("Erro XML não encontrado"))
            Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
        else
            Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -153: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    btnRecuperar->setEnabled(true);
    // Runs after success and failure alike, since the note's situation may have changed and moved
    // it to another tab.
    btnFiltrarClick(false);
}

void TfrmConsNFe::btnVisualizarClick() {
    danfe(false);
}

void TfrmConsNFe::btnImprimirClick() {
    danfe(true);
}

// Shared by printing and viewing. The XML is fetched first for both; then printing goes through
// the data module and viewing through a local component with exibirDanfe. Just the button in use
// is disabled, and it is enabled again after an error too.
void TfrmConsNFe::danfe(bool imprimir) {
    QPushButton* botao = imprimir ? btnImprimir : btnVisualizar;
    const int linha = gridNFe->currentRow();
    if (!botao->isEnabled() || linha < 0 || linha >= m_linhas.size())
        return;
    QString xml;
    try {
        xml = m_notas.xmlDanfe(m_linhas[linha].codigo);
    } catch (const Erro& e) {
        GravaLog(e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
        return;
    }
    // An empty XML without an error ends the command quietly, before the button is disabled.
    if (xml.isEmpty())
        return;
    botao->setEnabled(false);
    try {
        if (imprimir) {
            // The data module prints on this terminal's A4 DANFE and, for an authorised NF-e on a terminal
            // that prints on paper, also writes its PDF into the NF-e PDF folder.
            auto dm = modulo();
            prepararModulo(*dm);
            // Set before ImprimirNFe so the print goes out without a preview window.
            dm->DANFeA4NFe().MostraPreview = false;
            dm->ImprimirNFe(xml, m_linhas[linha].situacao, QStringLiteral("NFe"));
        } else {
            // The print outlives the component it is linked to.
            ortaga::fiscal::danfe::TOrtaNFeDANFeRL danfe;
            ortaga::fiscal::nfe::TOrtaNFe componente;
            componente.SetDANFE(&danfe);
            // Must be set before Preparar, which builds the page from this object. It comes from
            // the situation in the list and not from the XML.
            danfe.NFeCancelada = m_linhas[linha].situacao == situacao::Cancelada;
            componente.NotasFiscais().LoadFromString(xml);
            // Each note found in the XML gets its own preview, shown one after the other, because
            // exibirDanfe by default blocks until it is closed.
            for (int i = 0; i < componente.NotasFiscais().Count(); ++i)
                exibirDanfe(danfe.Preparar(componente.NotasFiscais()[i].NFe(), false), this);
            componente.SetDANFE(nullptr);
        }
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        GravaLog(QStringLiteral("Erro -253: ") + m);
        Mensagens::erro(QStringLiteral("Erro ao imprimir!\r\n") + m +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    botao->setEnabled(true);
}

// When the window is shown, warns about notes that share a number within a series, and changes
// nothing itself. A failure of this check is logged without a message, so it does not get in the
// way of using the list.
void TfrmConsNFe::PosOnShow() {
    try {
        const QStringList repetidos = familia().numerosRepetidos();
        if (repetidos.isEmpty())
            return;
        // The message lists at most the first 20 entries, so with 35 repeated numbers 15 are left
        // out. The log receives the same shortened text.
        const QString texto =
            QStringLiteral("Há NF-e gravadas com o mesmo número na mesma série:\n%1\nConfira a "
                           "situação de cada uma na SEFAZ; as novas NF-e não repetem número.")
                .arg(repetidos.mid(0, 20).join(QLatin1Char('\n')));
        GravaLog(QStringLiteral("Erro -273: ") + texto);
        Mensagens::atencao(texto);
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -273: ") + e.mensagem());
    }
}

// Makes a data module for one command. The caller owns it, and it is destroyed when the command's
// unique_ptr goes out of scope. Creation goes through fabricaDmNFe, so another factory can be put
// in place of dmNFePadrao, and the status callback is tied to this window.
std::unique_ptr<ortaga::pos_fiscal::TdmNFe> TfrmConsNFe::modulo() {
    auto dm = fabricaDmNFe(contexto());
    dm->AoMudarStatus = esperaDaJanela(this);
    return dm;
}

// Configures the module and then its A4 printer, each in its own try, so a failure in the first
// does not skip the second. Standard exceptions are logged and shown here and not passed on:
// callers carry on with the module in whatever state it reached.
void TfrmConsNFe::prepararModulo(ortaga::pos_fiscal::TdmNFe& dm) {
    try {
        dm.ConfiguraNFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        GravaLog(QStringLiteral("Erro -157: ") + m);
        Mensagens::erro(QStringLiteral("Erro: ") + m +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    try {
        dm.ImpressoraA4NFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        GravaLog(QStringLiteral("Erro -155: ") + m);
        // Recognised by its text: a printer port that is not defined gives a warning to check the
        // printer, while other failures show the raw message with the support hint.
        if (m.contains(QStringLiteral("Porta não definida")))
            Mensagens::atencao(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(QStringLiteral("Erro: ") + m +
                            QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

// Cancels the selected note. The steps are the row check, confirmation, a supervisor's
// authorisation when the user is not one, a valid justification, and then Cancelar. Giving up at
// any of them sends nothing.
void TfrmConsNFe::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !btnCancelar->isEnabled())
        return;
    const int linha = gridNFe->currentRow();
    if (linha < 0 || linha >= m_linhas.size()) {
        Mensagens::informacao(QStringLiteral("Nenhum registro encontrado!"));
        return;
    }
    // A copy, because btnFiltrarClick replaces m_linhas and a reference into it would be left
    // dangling.
    const LinhaNFe nota = m_linhas[linha];
    if (nota.situacao == situacao::Cancelada) {
        // A cancellation whose reversal was cut short is finished now; nothing goes to the authority.
        try {
            // True means there was a pending reversal and it has now been completed. False means
            // nothing was pending, and the user is told that the note is already cancelled.
            if (familia().concluirEstorno(nota.codigo)) {
                btnFiltrarClick(false);
                Mensagens::informacao(QStringLiteral("O estorno da NF-e cancelada foi concluído."));
                return;
            }
        } catch (const ortaga::Erro& e) {
            GravaLog(QStringLiteral("Erro -250: ") + e.mensagem());
            Mensagens::erro(e.mensagem());
            return;
        }
        Mensagens::informacao(QStringLiteral("NF-e ja´foi cancelada!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Confirmar o cancelamento da NF-e?")))
        return;
    if (!sessao().supervisor) {
        // Both conditions are needed: the dialog must be accepted and must have identified an
        // authoriser with a positive code.
        TFrmSupervisor s(contexto(), this);
        if (ortaga::forms::executarModal(s) != QDialog::Accepted || s.autorizador <= 0)
            return;
    }
    btnCancelar->setEnabled(false);
    try {
        auto dm = modulo();
        prepararModulo(*dm);
        // A justification the authority would refuse is said so and asked again with the text typed.
        std::optional<QString> justificativa = ortaga::forms::pedirJustificativa(this);
        while (justificativa) {
            const QString r = recusaJustificativa(*justificativa, true);
            if (r.isEmpty())
                break;
            Mensagens::atencao(r);
            justificativa = ortaga::forms::pedirJustificativa(this, *justificativa);
        }
        if (justificativa) {
            // Returns how many instalments with money received were kept in accounts receivable.
            // With 2 the message mentions 2 parcelas; with 0 it is the plain success text.
            const int ficaram = familia().gestao(*dm).Cancelar(nota.codigo, *justificativa);
            btnFiltrarClick(false);
            Mensagens::informacao(
                ficaram > 0
                    ? QStringLiteral("Cancelamento da NF-e realizado com sucesso!\r\n%1 parcela(s) com "
                                     "valor recebido foram mantidas no Contas a Receber.")
                          .arg(ficaram)
                    : QStringLiteral("Cancelamento da NF-e realizado com sucesso!"));
        }
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -250: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -250: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    btnCancelar->setEnabled(true);
    // Also reached after an error or when the justification was given up, so the list shows the
    // stored state in those cases too.
    btnFiltrarClick(false);
}

// Opens the voiding page with its defaults and sends nothing; btnInutilizarClick does the sending.
// The other two pages are hidden first, so one page at a time is open.
void TfrmConsNFe::btnInutilizaClick() {
    if (!btnInutilizar->isVisible() || !btnInutilizar->isEnabled())
        return;
    pagPacote->hide();
    pagCarta->hide();
    edtAno->setText(QString::number(QDate::currentDate().year()));
    // 55 is the model code of the NF-e, and btnInutilizarClick refuses anything else.
    edtModelo->setText(QStringLiteral("55"));
    // The company's NF-e series: the one the placeholders are stored in.
    edtSerie->setText(m_notas.empresa().serie);
    edtInicial->clear();
    edtFinal->clear();
    edtJustificativa->setText(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"));
    pagInutilizacao->show();
    edtInicial->setFocus();
}

// Sends the number range typed on the page. It requires the page to be open, a configured folder
// for the voiding files and the user's confirmation, in that order.
void TfrmConsNFe::btnInutilizarClick() {
    if (!btnInutilizar->isVisible() || !pagInutilizacao->isVisible())
        return;
    auto dm = modulo();
    const auto config = familia().configuracao();
    // Tests that a configuration exists and its folder path is filled in; it does not look for the
    // folder on disk.
    if (!config || config->pathInuNFe.trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("Pasta arquivos de inutilização não existe!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Confirma a inutilização dos números não usados no período?")))
        return;
    btnInutilizar->setEnabled(false);
    try {
        prepararModulo(*dm);
        // Thrown inside the try so that it is logged and shown by the same handler as a failure in
        // Inutilizar.
        if (edtModelo->text().trimmed() != QLatin1String("55"))
            throw Erro(QStringLiteral("Modelo inválido para NF-e!"));
        // toInt gives 0 for blank or non-numeric text, so an empty start number reaches Inutilizar
        // as 0. The success message appears only when the call returns true.
        if (familia().gestao(*dm).Inutilizar(edtJustificativa->text(), edtSerie->text(),
                                             edtAno->text().toInt(), edtInicial->text().toInt(),
                                             edtFinal->text().toInt(), QDate::currentDate()))
            Mensagens::informacao(QStringLiteral("Inutilização realizada com sucesso!"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -248: ") + m);
        Mensagens::erro(m);
    }
    // The page closes whatever the result, and reopening it restores the default values.
    pagInutilizacao->hide();
    btnInutilizar->setEnabled(true);
    btnFiltrarClick(false);
}

// Opens an empty correction letter page for the selected note. The package page closes even when
// no note is selected; the voiding page closes only once there is one.
void TfrmConsNFe::BtnCCeClick() {
    if (!btnCarta->isVisible() || !btnCarta->isEnabled())
        return;
    pagPacote->hide();
    if (codigoAtual() == 0) {
        Mensagens::informacao(QStringLiteral("Nenhum registro encontrado!"));
        return;
    }
    pagInutilizacao->hide();
    memCorrecao->clear();
    pagCarta->show();
    memCorrecao->setFocus();
}

// Registers the correction for the row that is current at the moment of sending, because the code
// is read here and not when the page was opened. The page is not closed afterwards, so after an
// error the typed text is still there to be corrected.
void TfrmConsNFe::btnCorrecaoClick() {
    const int codigo = codigoAtual();
    if (!pagCarta->isVisible() || !btnEnviarCarta->isEnabled() || codigo == 0)
        return;
    btnEnviarCarta->setEnabled(false);
    try {
        auto dm = modulo();
        prepararModulo(*dm);
        const CartaCorrecao c =
            familia().gestao(*dm).Corrigir(codigo, memCorrecao->toPlainText(), QDate::currentDate());
        Mensagens::informacao(QStringLiteral("Carta de correção nº %1 registrada!").arg(c.sequencia));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnEnviarCarta->setEnabled(true);
}

// Opens the package page and fills in the addresses and paths; the files are made later by
// BitBtn1Click. With no address registered it stops before the paths are filled, leaving the page
// open.
void TfrmConsNFe::btnGerarClick() {
    if (!btnFecharMes->isVisible() || !btnFecharMes->isEnabled())
        return;
    pagInutilizacao->hide();
    pagCarta->hide();
    pagPacote->show();
    auto dm = modulo();
    prepararModulo(*dm);
    edtEmail->clear();
    // The box was just cleared, so the first address added becomes the current one and the test
    // below sees it.
    edtEmail->addItems(m_notas.emailsContadores());
    if (edtEmail->currentText().trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("E-mail do contador não cadastrado!"));
        return;
    }
    // The paths depend on the start date alone. Changing edtInicio while the page is open does not
    // update these fields until the package is generated or the page is opened again.
    const CaminhosPacote c = familia().pacote(*dm).caminhos(edtInicio->date());
    edtArquivo->setText(c.zip);
    edtRelatorio->setText(c.pastaRelatorio);
}

// Writes the PDF report for the whole period, for both BitBtn1Click and Button1Click. Its rows
// come from the package and not from m_linhas, so the status tab and search text do not narrow it.
// Unlike the list report, it carries no grand total.
void TfrmConsNFe::gerarRelatorio(PacoteNFe& pacote, const CaminhosPacote& c) {
    const QStringList campos = {
        QStringLiteral("NUMERO"),   QStringLiteral("DATA_EMISSAO"),     QStringLiteral("CHAVE"),
        QStringLiteral("SITUACAO"), QStringLiteral("VIRTUAL_SITUACAO"), QStringLiteral("PROTOCOLO"),
        QStringLiteral("TOTAL")};
    auto dados = std::make_shared<ortaga::report::MemoryDataset>(campos);
    for (const LinhaRelatorioNFe& l : pacote.relatorio(edtInicio->date(), edtFim->date()))
        dados->addRow({l.numero, l.emissao, l.chave, l.situacao, textoSituacao(l.situacao).left(20),
                       l.protocolo, l.total.toString(2)});
    ortaga::report::Report relatorio;
    relatorio.load(QStringLiteral("RelNFE.fr3"));
    relatorio.setDataset(QStringLiteral("frxDBDataset2"), dados);
    relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
    // Creates the folder with any missing parents before the PDF is written into it; an existing
    // folder is accepted as it is.
    QDir().mkpath(c.pastaRelatorio);
    relatorio.prepare().writePdf(c.relatorio);
}

// Builds the month's package in order: XML files, PDF report, then the zip. An error at one step
// skips the rest, and the paths on the page stay unchanged.
void TfrmConsNFe::BitBtn1Click() {
    if (!pagPacote->isVisible() || !btnGerarPacote->isEnabled())
        return;
    auto dm = modulo();
    // The package is made from *dm, so dm has to stay declared before it: locals are destroyed in
    // reverse order and the module then outlives the package.
    PacoteNFe pacote = familia().pacote(*dm);
    if (const QString r = pacote.recusa(edtInicio->date(), edtFim->date()); !r.isEmpty()) {
        Mensagens::informacao(r);
        return;
    }
    btnGerarPacote->setEnabled(false);
    try {
        prepararModulo(*dm);
        const QString pasta = pacote.gerarXmls(edtInicio->date(), edtFim->date(), [this](int feitas, int de) {
            barraPacote->setMaximum(de);
            barraPacote->setValue(feitas);
            // Lets the window repaint the bar during the long loop. Clicks and keys are handled
            // here as well, which is why btnGerarPacote is disabled beforehand.
            QCoreApplication::processEvents();
        });
        const CaminhosPacote c = pacote.caminhos(edtInicio->date());
        gerarRelatorio(pacote, c);
        // With no folder returned the zip step is skipped; the report has already been written by
        // then.
        if (!pasta.isEmpty())
            PacoteNFe::compactar(pasta, c.zip);
        edtArquivo->setText(c.zip);
        edtRelatorio->setText(c.pastaRelatorio);
        Mensagens::informacao(QStringLiteral("Compactação concluída!"));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -158: ") + ortaga::mensagemDe(e));
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnGerarPacote->setEnabled(true);
}

// Sends the package to the address on the page. The zip must already exist, perhaps from an
// earlier session, since btnGerarClick fills in its path too. The checks are one if/else chain so
// that each outcome reaches the line that enables the button again.
void TfrmConsNFe::Button1Click() {
    if (!pagPacote->isVisible() || !btnEnviarPacote->isEnabled())
        return;
    btnEnviarPacote->setEnabled(false);
    if (edtEmail->currentText().trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("E-mail do contador não cadastrado!"));
    } else if (!QFileInfo::exists(edtArquivo->text())) {
        Mensagens::informacao(QStringLiteral("Arquivo não existe!"));
    } else {
        try {
            auto dm = modulo();
            prepararModulo(*dm);
            PacoteNFe pacote = familia().pacote(*dm);
            const CaminhosPacote c = pacote.caminhos(edtInicio->date());
            // The report is written again just before sending, so the PDF reflects the notes as
            // they are now. The zip is not rebuilt here.
            gerarRelatorio(pacote, c);
            pacote.enviar(pacote.conta(), edtEmail->currentText(), c, edtInicio->date());
            Mensagens::informacao(QStringLiteral("E-mail enviado com sucesso!"));
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -159: ") + ortaga::mensagemDe(e));
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    btnEnviarPacote->setEnabled(true);
}

// Opens the e-mail window for the selected note with the recipient, subject and text filled in.
// The account, the customer's address and the XML are checked first, so the window does not open
// without one of them.
void TfrmConsNFe::btnEmailClick() {
    const int linha = gridNFe->currentRow();
    if (!btnEmail->isVisible() || !btnEmail->isEnabled() || linha < 0 || linha >= m_linhas.size())
        return;
    const TEmail& conta = contexto().email();
    // Server, port, user and password must all be filled in; one blank field is enough to stop.
    if (conta.servidor.trimmed().isEmpty() || conta.porta.trimmed().isEmpty() ||
        conta.usuario.trimmed().isEmpty() || conta.Senha.trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("Configuração inválida do provedor/conta de e-mail!"));
        return;
    }
    const LinhaNFe nota = m_linhas[linha];
    if (nota.email.trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("E-mail do cliente não encontrado!"));
        return;
    }
    QString xml;
    try {
        xml = m_notas.xmlDanfe(nota.codigo);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -296: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
        return;
    }
    if (xml.isEmpty())
        return;
    TFrmEmail email(contexto(), this);
    email.vNumero = nota.numero;
    email.vNome = m_notas.empresa().fantasia;
    email.vTipo = QStringLiteral("NFE");
    email.eNotaFiscal = true;
    email.AnexaArquivo = false;
    // The note is loaded into the e-mail window's own component, so no data module is created
    // here.
    email.NFe().NotasFiscais().LoadFromString(xml);
    email.edtEmail->setText(nota.email.trimmed());
    email.EdtAssunto->setText(QStringLiteral("NF-e nº%1").arg(nota.numero));
    email.edtMensagem->setText(QStringLiteral("Segue em anexo XML e DANFe da NF-e nº %1").arg(nota.numero));
    ortaga::forms::executarModal(email);
}

// Writes the note's DANFe as a PDF, asks for the number and hands both to enfileirarWhatsApp. The
// PDF comes first, so the user is not asked for a number when there is nothing to send.
void TfrmConsNFe::btnWhatsClick() {
    const int linha = gridNFe->currentRow();
    if (linha < 0 || linha >= m_linhas.size())
        return;
    const LinhaNFe nota = m_linhas[linha];
    try {
        const QString xml = m_notas.xmlDanfe(nota.codigo);
        if (xml.isEmpty())
            return;
        auto dm = modulo();
        prepararModulo(*dm);
        // Emptied before loading so that index 0 below is certain to be this note.
        dm->OrtaNFe().NotasFiscais().Clear();
        dm->OrtaNFe().NotasFiscais().LoadFromString(xml);
        ortaga::fiscal::danfe::TOrtaNFeDANFeRL& danfe = dm->DANFeA4NFe();
        danfe.ImprimirDANFEPDF(&dm->OrtaNFe().NotasFiscais()[0].NFe());
        // The path is read after printing because the DANFe object reports the file it wrote. An
        // empty path or a missing file ends the command without a message.
        const QString pdf = danfe.ArquivoPDFEscrito();
        if (pdf.isEmpty() || !QFileInfo::exists(pdf))
            return;
        QString proposta;
        // Keeps the digits alone, so "(00) 90000-0000" is proposed as "00900000000". Without any
        // digit the box opens empty.
        for (QChar ch : nota.whatsapp)
            if (ch.isDigit())
                proposta += ch;
        QInputDialog pergunta(this);
        pergunta.setObjectName(QStringLiteral("WhatsApp"));
        pergunta.setWindowTitle(QStringLiteral("Digite o número do WhatsApp"));
        pergunta.setLabelText(QStringLiteral("Número:"));
        pergunta.setTextValue(proposta);
        // Closing the box without accepting falls back to the proposed number, and the send is
        // still queued. A number typed by the user is trimmed but not reduced to its digits.
        const QString numero = ortaga::forms::executarModal(pergunta) == QDialog::Accepted
                                   ? pergunta.textValue().trimmed()
                                   : proposta;
        familia().enfileirarWhatsApp(numero, nota.codigo, pdf, m_notas.empresa().razao, nota.razao,
                                     QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

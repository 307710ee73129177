/*
 * Lets the user edit one service order, with its header, its service and part lines and its
 * discounts, and holds the small window that picks a product variant. The order lives in m_os and
 * the lines of the current tab in m_itens, whose index is also the grid row. A line edit goes
 * through celulaAlterada and gravarLinha to the service at once, then FiltraOS reloads the grid;
 * header fields wait in the widgets until lerCabecalho copies them before a write. m_carregando
 * marks filling by code, and m_alterado tells whether the header still has to be saved.
 */
#include "uCadOS.h"

#include "Dados.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ReferenciasPessoa.h"
#include "TelasOSInterno.h"
#include "TelasPedido.h"
#include "uCadPessoa.h"
#include "uCadProduto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::os;
using ortaga::forms::botao;
using ortaga::forms::buscarClientes;
using ortaga::forms::campoTexto;
using ortaga::forms::celulaItem;
using ortaga::forms::lerBrasileiro;
using ortaga::forms::textoQtd;

namespace {

const QString kHora = QStringLiteral("HH:mm");

// Text that is not a full date, such as an empty mask, gives an invalid QDate. That prints as an
// empty string again, so a blank date survives the trip from field to order and back.
QDate dataDe(const QLineEdit* e) {
    return QDate::fromString(e->text(), kData);
}

QTime lerHora(const QLineEdit* e) {
    return QTime::fromString(e->text(), kHora);
}

// The name goes through QLatin1String, so it has to be plain ASCII.
QLabel* valor(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

} // namespace

TFrmGradeOS::TFrmGradeOS(ortaga::Contexto& contexto, const QList<GradeOS>& grades, QWidget* parent)
    : TfrmDefault(contexto, parent), m_grades(grades) {
    setObjectName(QStringLiteral("FrmGradeOS"));
    setWindowTitle(QStringLiteral("Grade de Produto"));
    resize(420, 300);
    grdGrade = new QTableWidget(static_cast<int>(grades.size()), 2, this);
    grdGrade->setObjectName(QStringLiteral("grdGrade"));
    grdGrade->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Preço")});
    grdGrade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdGrade->verticalHeader()->hide();
    grdGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row r shows grades[r], and escolher relies on that to find the choice, so the table must not
    // be sorted.
    for (int r = 0; r < grades.size(); ++r) {
        grdGrade->setItem(r, 0, new QTableWidgetItem(grades[r].descricao));
        auto* p = new QTableWidgetItem(grades[r].preco.toBrazilian(2));
        p->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdGrade->setItem(r, 1, p);
    }
    // Selects the first variant so that Enter works without a prior click.
    if (!grades.isEmpty())
        grdGrade->setCurrentCell(0, 0);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdGrade);
    connect(grdGrade, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
    // Return is the key of the main block and Enter the one of the keypad, so both are bound.
    teclaEm(Qt::Key_Return, grdGrade, [this] { escolher(); });
    teclaEm(Qt::Key_Enter, grdGrade, [this] { escolher(); });
}

// The result is stored before accept(), since ChamaGrade reads idGrade and aPreco once the modal
// run ends. With no valid row the window stays open and nothing is set.
void TFrmGradeOS::escolher() {
    const int r = grdGrade->currentRow();
    if (r < 0 || r >= m_grades.size())
        return;
    idGrade = m_grades[r].codigo;
    aPreco = m_grades[r].preco;
    accept();
}

// ---------------------------------------------------------------------------------------------------------

TfrmCadOS::TfrmCadOS(ortaga::Contexto& contexto, Modo modo, int codigo, QWidget* parent,
                     const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_modo(modo), m_servico(contexto.servico<ortaga::os::OrdensServico>()),
      m_pessoas(contexto.servico<ortaga::pessoas::ServicoPessoas>().pessoas()), m_partida(partida) {
    setObjectName(QStringLiteral("frmCadOS"));
    setWindowTitle(QStringLiteral("Lançamento OS"));
    // The search mode and the technicians are loaded before FiltraOS runs, which needs them to
    // decide which cells can be edited and to fill the technician boxes. montar comes before the
    // order is shown because mostrarCabecalho writes into its widgets.
    m_porParte = m_servico.pesquisaPorParte();
    m_tecnicos = m_pessoas.tecnicos();
    montar();
    if (modo == Modo::Novo) {
        m_os = m_servico.novo(QDateTime::currentDateTime());
    } else {
        // An order that is not found throws out of the constructor, so whoever creates the window
        // has to be ready for the exception.
        const std::optional<OrdemServico> o = m_servico.abrir(codigo);
        if (!o)
            throw ortaga::Erro(QStringLiteral("OS não encontrada!"));
        m_os = *o;
        // Remembers the stored customer name. While the field still holds it, pesquisarClientes
        // keeps the list closed and GetCliente leaves the customer alone.
        vPessoa = m_os.NOME;
    }
    const bool editavel = modo != Modo::Visualizar;
    // As the quote editor: what was typed in the header and not saved is not dropped without a question.
    if (editavel)
        confirmacaoSaida = QStringLiteral("Deseja Sair da Tela?");
    // Disabling a panel disables what it contains, so the discount fields and the service buttons
    // follow pnlTotais and pnlServico.
    for (QWidget* w : std::initializer_list<QWidget*>{btnFinalizar, pnlTotais, pnlServico, pgcDados,
                                                      btnGravar, btnProdutos, btnPessoas})
        w->setEnabled(editavel);
    // View mode reads the lines, never writes them.
    grdItens->setEditTriggers(editavel
                                  ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    btnProdutos->setVisible(m_partida.liberaProduto);
    mostrarCabecalho();
    FiltraOS();
    // An unsaved order counts as changed even with nothing typed, so F2 stores it instead of just
    // reporting success. This comes last, after the fields have been filled.
    m_alterado = !m_os.gravado;
}

// Creates the widgets first, lays them out, and connects signals at the end. A new field also
// needs its place in mostrarCabecalho, lerCabecalho and ligarCampos, or it will not be shown,
// saved or noticed as changed.
void TfrmCadOS::montar() {
    resize(1100, 690);
    pgcDados = new QTabWidget(this);
    pgcDados->setObjectName(QStringLiteral("pgcDados"));

    montarDados();
    auto* equipamento = new QWidget(pgcDados);
    edtDescricao = campoTexto("edtDescricao", 50, equipamento);
    edtMarca = campoTexto("edtMarca", 30, equipamento);
    edtModelo = campoTexto("edtModelo", 30, equipamento);
    edtNumeroSerie = campoTexto("edtNumeroSerie", 30, equipamento);
    edtAno = campoTexto("edtAno", 4, equipamento);
    // Accepts nothing or up to four digits, so toInt() in lerCabecalho gives a number from 0 to
    // 9999, with 0 for an empty field.
    edtAno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtAno));
    auto* ge = new QGridLayout(equipamento);
    const QList<std::pair<const char*, QWidget*>> eq = {{"Descrição", edtDescricao},
                                                        {"Marca", edtMarca},
                                                        {"Modelo", edtModelo},
                                                        {"Número de Série", edtNumeroSerie},
                                                        {"Ano", edtAno}};
    for (int i = 0; i < eq.size(); ++i) {
        ge->addWidget(new QLabel(QString::fromUtf8(eq[i].first), equipamento), 0, i);
        ge->addWidget(eq[i].second, 1, i);
    }
    ge->setColumnStretch(0, 3);
    ge->setRowStretch(2, 1);
    pgcDados->addTab(equipamento, QStringLiteral("Equipamento"));
    memProblema = new QPlainTextEdit(pgcDados);
    memProblema->setObjectName(QStringLiteral("memProblema"));
    pgcDados->addTab(memProblema, QStringLiteral("Defeito/Problema"));
    memObs = new QPlainTextEdit(pgcDados);
    memObs->setObjectName(QStringLiteral("memObs"));
    pgcDados->addTab(memObs, QStringLiteral("Observações"));
    pgcDados->setMaximumHeight(230);

    // A bare tab bar over a single grid: changing tab reloads the same table with the other kind
    // of line. The order of the tabs matters, as tipoAba reads index 1 as parts and the code that
    // switches tab uses the same numbers.
    tabLinhas = new QTabBar(this);
    tabLinhas->setObjectName(QStringLiteral("tabLinhas"));
    tabLinhas->addTab(QStringLiteral("Serviços"));
    tabLinhas->addTab(QStringLiteral("Peças"));
    tabLinhas->setFocusPolicy(Qt::NoFocus);
    // The seven columns have to agree with the Col constants and with the loop over blank cells in
    // FiltraOS.
    grdItens = new QTableWidget(0, 7, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels(
        {QStringLiteral("Cód."), QStringLiteral("Descrição"), QStringLiteral("Qtd."), QStringLiteral("Preço"),
         QStringLiteral("Total"), QStringLiteral("Técnico"), QStringLiteral("Concluído Em")});
    grdItens->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    grdItens->setColumnWidth(ColTecnico, 170);
    grdItens->verticalHeader()->hide();
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);

    pnlServico = new QWidget(this);
    auto* grpCodigo =
        new QGroupBox(QStringLiteral("F11 | Passe o Código de Barras para Adicionar Item"), pnlServico);
    EdtProduto = campoTexto("EdtProduto", 40, grpCodigo);
    auto* hc = new QHBoxLayout(grpCodigo);
    hc->addWidget(EdtProduto);
    btnIniciar = botao("F6  Iniciar Serviço", "btnIniciar", pnlServico);
    btnFinalizarServico = botao("F7 Finalizar Serviço", "btnFinalizarServico", pnlServico);
    auto* hs = new QHBoxLayout(pnlServico);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(grpCodigo, 1);
    hs->addWidget(btnIniciar);
    hs->addWidget(btnFinalizarServico);

    montarTotais();
    btnGravar = botao("F2 | Gravar", "btnGravar", this);
    btnFinalizar = botao("F3 - Finalizar", "btnFinalizar", this);
    btnProdutos = botao("F4 | Produtos", "btnProdutos", this);
    btnPessoas = botao("F5 | Pessoas", "btnPessoas", this);
    btnSair = botao("Esc | Sair", "btnSair", this);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnGravar, btnFinalizar, btnProdutos, btnPessoas})
        hb->addWidget(b);
    hb->addStretch();
    hb->addWidget(btnSair);

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcDados);
    v->addWidget(tabLinhas);
    v->addWidget(grdItens, 1);
    v->addWidget(pnlServico);
    v->addWidget(pnlTotais);
    v->addLayout(hb);

    // Connected after the widgets exist: a tab bar emits currentChanged when its first tab is
    // added, which would otherwise call FiltraOS before there was a grid.
    ligarComandos();
    ligarCampos();
    ligarClientes();
}

// The first tab: the order's header and its customer.
void TfrmCadOS::montarDados() {
    auto* dados = new QWidget(pgcDados);
    edtCodigo = campoTexto("edtCodigo", 10, dados);
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    cbAtendente = new QComboBox(dados);
    cbAtendente->setObjectName(QStringLiteral("cbAtendente"));
    // The blank entry carries code 0 and sits at index 0, where mostrarCabecalho falls back when
    // the stored attendant is not in the list.
    cbAtendente->addItem(QString(), 0);
    for (const ortaga::ItemLista& a : m_pessoas.atendentes())
        cbAtendente->addItem(a.texto, a.codigo.toInt());
    edtDataInicio = campoTexto("edtDataInicio", 10, dados, QStringLiteral("99/99/9999"));
    edtHoraInicio = campoTexto("edtHoraInicio", 5, dados, QStringLiteral("99:99"));
    edtPrevisao = campoTexto("edtPrevisao", 10, dados, QStringLiteral("99/99/9999"));
    edtDocumento = campoTexto("edtDocumento", 20, dados);
    edtFone1 = campoTexto("edtFone1", 14, dados);
    edtDataTermino = campoTexto("edtDataTermino", 10, dados, QStringLiteral("99/99/9999"));
    edtHoraTermino = campoTexto("edtHoraTermino", 5, dados, QStringLiteral("99:99"));
    edtNome = campoTexto("edtNome", 50, dados);
    grdClientes = new QTableWidget(0, 2, dados);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientes->setHorizontalHeaderLabels({QStringLiteral("Razão Social"), QStringLiteral("CPF/CNPJ")});
    grdClientes->setColumnWidth(0, 450);
    grdClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without focus of its own, the list leaves the cursor in edtNome. The arrow keys there keep
    // moving the selection, and a click on a row does not end the edit and trigger GetCliente
    // early.
    grdClientes->setFocusPolicy(Qt::NoFocus);
    grdClientes->verticalHeader()->hide();
    grdClientes->setMaximumHeight(100);
    // Stays hidden until pesquisarClientes has matches to show.
    grdClientes->hide();
    auto* g = new QGridLayout(dados);
    const auto rotulo = [dados](const char* t) { return new QLabel(QString::fromUtf8(t), dados); };
    // The position in this list is the grid column, with the label in row 0 and the field in row
    // 1. The customer list below spans the same nine columns.
    const QList<std::pair<const char*, QWidget*>> linha1 = {
        {"Número", edtCodigo},          {"Atendente", cbAtendente},        {"Data Início", edtDataInicio},
        {"Hora início", edtHoraInicio}, {"Previsão Entrega", edtPrevisao}, {"Documento", edtDocumento},
        {"Fone 1", edtFone1},           {"Data Término", edtDataTermino},  {"Hora Término", edtHoraTermino}};
    for (int i = 0; i < linha1.size(); ++i) {
        g->addWidget(rotulo(linha1[i].first), 0, i);
        g->addWidget(linha1[i].second, 1, i);
    }
    g->addWidget(rotulo("Cliente | Razão Social ou CNPJ"), 2, 0, 1, 4);
    g->addWidget(edtNome, 3, 0, 1, 6);
    g->addWidget(grdClientes, 4, 0, 1, 9);
    g->setColumnStretch(1, 2);
    pgcDados->addTab(dados, QStringLiteral("Dados da OS"));
}

void TfrmCadOS::montarTotais() {
    // The labels are results and the four edit fields are input; mostrarTotais fills both. The
    // layouts move them into the group boxes, which belong to pnlTotais, so that disabling the
    // panel still reaches the discounts.
    pnlTotais = new QWidget(this);
    lblSubtotal = valor("lblSubtotal", pnlTotais);
    lblSubtotalPecas = valor("lblSubtotalPecas", pnlTotais);
    lblSubtotalServicos = valor("lblSubtotalServicos", pnlTotais);
    edtPercPecas = campoTexto("edtPercPecas", 8, pnlTotais);
    edtDescPecas = campoTexto("edtDescPecas", 14, pnlTotais);
    edtPercServicos = campoTexto("edtPercServicos", 8, pnlTotais);
    edtDescServicos = campoTexto("edtDescServicos", 14, pnlTotais);
    lblTotalPecas = valor("lblTotalPecas", pnlTotais);
    lblTotalServicos = valor("lblTotalServicos", pnlTotais);
    lblTotalGeral = valor("lblTotalGeral", pnlTotais);
    auto* gSub = new QGroupBox(QStringLiteral("SubTotal"), pnlTotais);
    auto* l1 = new QGridLayout(gSub);
    l1->addWidget(new QLabel(QStringLiteral("Geral:")), 0, 0);
    l1->addWidget(lblSubtotal, 0, 1);
    l1->addWidget(new QLabel(QStringLiteral("Peças:")), 1, 0);
    l1->addWidget(lblSubtotalPecas, 1, 1);
    l1->addWidget(new QLabel(QStringLiteral("Serviços:")), 2, 0);
    l1->addWidget(lblSubtotalServicos, 2, 1);
    auto* gDesc = new QGroupBox(QStringLiteral("Descontos"), pnlTotais);
    auto* l2 = new QGridLayout(gDesc);
    l2->addWidget(new QLabel(QStringLiteral("%")), 0, 1);
    l2->addWidget(new QLabel(QStringLiteral("R$")), 0, 2);
    l2->addWidget(new QLabel(QStringLiteral("Peças:")), 1, 0);
    l2->addWidget(edtPercPecas, 1, 1);
    l2->addWidget(edtDescPecas, 1, 2);
    l2->addWidget(new QLabel(QStringLiteral("Serviços:")), 2, 0);
    l2->addWidget(edtPercServicos, 2, 1);
    l2->addWidget(edtDescServicos, 2, 2);
    auto* gTot = new QGroupBox(QStringLiteral("Total"), pnlTotais);
    auto* l3 = new QGridLayout(gTot);
    l3->addWidget(new QLabel(QStringLiteral("Peças:")), 0, 0);
    l3->addWidget(lblTotalPecas, 0, 1);
    l3->addWidget(new QLabel(QStringLiteral("Serviços :")), 1, 0);
    l3->addWidget(lblTotalServicos, 1, 1);
    l3->addWidget(new QLabel(QStringLiteral("Geral: ")), 2, 0);
    l3->addWidget(lblTotalGeral, 2, 1);
    auto* ht = new QHBoxLayout(pnlTotais);
    ht->setContentsMargins(0, 0, 0, 0);
    ht->addWidget(gSub);
    ht->addWidget(gDesc);
    ht->addWidget(gTot);
    ht->addStretch();
}

void TfrmCadOS::ligarComandos() {
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(btnIniciar, &QPushButton::clicked, this, [this] { btnIniciarClick(); });
    connect(btnFinalizarServico, &QPushButton::clicked, this, [this] { btnFinalizarServicoClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] {
        // click() on a hidden button still emits clicked, so visibility is tested here and not
        // left to the button. Otherwise a shortcut could open the product form when m_partida does
        // not release it.
        if (btnProdutos->isVisible() && btnProdutos->isEnabled())
            TFrmCadProduto::incluir(contexto(), {}, this);
    });
    connect(btnPessoas, &QPushButton::clicked, this, [this] {
        if (btnPessoas->isVisible() && btnPessoas->isEnabled()) {
            TfrmCadPessoa::incluir(contexto(), {{QStringLiteral("CLI"), QStringLiteral("S")}}, this);
            // The person just added may be a technician, so the list is read again and the grid
            // rebuilt with new boxes, on the same row.
            m_tecnicos = m_pessoas.tecnicos();
            FiltraOS(grdItens->currentRow());
        }
    });
    teclaBotao(Qt::Key_F2, btnGravar);
    teclaBotao(Qt::Key_F3, btnFinalizar);
    teclaBotao(Qt::Key_F4, btnProdutos);
    teclaBotao(Qt::Key_F5, btnPessoas);
    teclaBotao(Qt::Key_F6, btnIniciar);
    teclaBotao(Qt::Key_F7, btnFinalizarServico);
    tecla(Qt::Key_F11, [this] {
        if (EdtProduto->isEnabled())
            EdtProduto->setFocus();
    });
    teclaEm(Qt::Key_Return, EdtProduto, [this] { InsereItem(); });
    teclaEm(Qt::Key_Enter, EdtProduto, [this] { InsereItem(); });
    teclaEm(Qt::Key_Delete, grdItens, [this] { excluirItem(); });
    // Code that changes the tab itself blocks this signal, because it reloads the grid on its own
    // afterwards.
    connect(tabLinhas, &QTabBar::currentChanged, this, [this] { FiltraOS(); });
    // itemChanged also fires when code writes a cell, which is why FiltraOS blocks the grid's
    // signals while filling it.
    connect(grdItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* c) { celulaAlterada(c); });
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this] { botoesServico(); });
}

void TfrmCadOS::ligarCampos() {
    // textEdited reports typing and not setText, so loading the order does not mark it as changed.
    // edtNome is left out because its text reaches the order through GetCliente, which sets the
    // flag itself.
    for (QLineEdit* e : {edtDataInicio, edtHoraInicio, edtPrevisao, edtDocumento, edtFone1, edtDataTermino,
                         edtHoraTermino, edtDescricao, edtMarca, edtModelo, edtNumeroSerie, edtAno})
        connect(e, &QLineEdit::textEdited, this, [this] { m_alterado = true; });
    for (QPlainTextEdit* m : {memProblema, memObs})
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            // A plain text edit has no signal for typing alone, and setPlainText fires this one
            // too, so the loading flag tells them apart.
            if (!m_carregando)
                m_alterado = true;
        });
    connect(cbAtendente, &QComboBox::activated, this, [this] { m_alterado = true; });
    // editingFinished comes on Enter and on leaving the field, even with the text unchanged; the
    // handlers compare with m_os to see whether there is something to do.
    connect(edtPercPecas, &QLineEdit::editingFinished, this, [this] { sairPercentual(); });
    connect(edtPercServicos, &QLineEdit::editingFinished, this, [this] { sairPercentual(); });
    connect(edtDescPecas, &QLineEdit::editingFinished, this, [this] { sairDesconto(); });
    connect(edtDescServicos, &QLineEdit::editingFinished, this, [this] { sairDesconto(); });
}

void TfrmCadOS::ligarClientes() {
    connect(edtNome, &QLineEdit::textEdited, this, [this] { pesquisarClientes(); });
    const auto mover = [this](int passo) {
        // isHidden looks at the list's own flag, so the answer does not depend on whether the tab
        // or window around it is on screen.
        if (grdClientes->isHidden() || grdClientes->rowCount() == 0)
            return;
        // The clamp stops at both ends. With three rows and row 2 current, Down stays on 2; with
        // no current row (-1), Down or Up lands on 0.
        grdClientes->setCurrentCell(
            std::clamp(grdClientes->currentRow() + passo, 0, grdClientes->rowCount() - 1), 0);
    };
    teclaEm(Qt::Key_Down, edtNome, [mover] { mover(1); });
    teclaEm(Qt::Key_Up, edtNome, [mover] { mover(-1); });
    // Moving the focus ends the edit and calls GetCliente a second time, but the first call has
    // hidden the list by then, so the second changes nothing.
    const auto escolher = [this] {
        GetCliente();
        focusNextChild();
    };
    teclaEm(Qt::Key_Return, edtNome, escolher);
    teclaEm(Qt::Key_Enter, edtNome, escolher);
    connect(grdClientes, &QTableWidget::cellDoubleClicked, this, [this] { GetCliente(); });
    connect(edtNome, &QLineEdit::editingFinished, this, [this] { GetCliente(); });
}

TipoItemOS TfrmCadOS::tipoAba() const {
    return tabLinhas->currentIndex() == 1 ? TipoItemOS::Peca : TipoItemOS::Servico;
}

// Copies m_os into the widgets, the reverse of lerCabecalho. m_carregando stays set throughout so
// that filling the two memo fields does not count as a change.
void TfrmCadOS::mostrarCabecalho() {
    m_carregando = true;
    edtCodigo->setText(QString::number(m_os.CODIGO));
    // findData gives -1 for an attendant no longer listed, and max turns that into the blank entry
    // at 0.
    cbAtendente->setCurrentIndex(std::max(0, cbAtendente->findData(m_os.FK_ATENDENDE)));
    edtDataInicio->setText(m_os.DATA_INICIO.toString(kData));
    edtHoraInicio->setText(m_os.HORA_INICIO.toString(kHora));
    edtPrevisao->setText(m_os.PREVISAO_ENTREGA.toString(kData));
    edtDocumento->setText(m_os.DOCUMENTO);
    edtFone1->setText(m_os.FONE1);
    edtDataTermino->setText(m_os.DATA_TERMINO.toString(kData));
    edtHoraTermino->setText(m_os.HORA_TERMINO.toString(kHora));
    edtNome->setText(m_os.NOME);
    edtDescricao->setText(m_os.DESCRICAO);
    edtMarca->setText(m_os.MARCA);
    edtModelo->setText(m_os.MODELO);
    edtNumeroSerie->setText(m_os.NUMERO_SERIE);
    edtAno->setText(m_os.ANO > 0 ? QString::number(m_os.ANO) : QString());
    memProblema->setPlainText(m_os.PROBLEMA);
    memObs->setPlainText(m_os.OBSERVACOES);
    mostrarTotais();
    m_carregando = false;
}

// Calculates on a copy, so showing the totals does not alter the order. It also rewrites the
// discount fields from m_os, which is how a refused entry disappears. Parts of 200,00 with 20,00
// off and services of 100,00 show 180,00, 100,00 and a general total of 280,00.
void TfrmCadOS::mostrarTotais() {
    OrdemServico o = m_os;
    calcularTotais(o);
    lblSubtotal->setText(o.SUBTOTAL.toBrazilian(2));
    lblSubtotalPecas->setText(o.SUBTOTAL_PECAS.toBrazilian(2));
    lblSubtotalServicos->setText(o.SUBTOTAL_SERVICOS.toBrazilian(2));
    edtPercPecas->setText(o.DESC_PERC_PECAS.toBrazilian(2));
    edtDescPecas->setText(o.VL_DESC_PECAS.toBrazilian(2));
    edtPercServicos->setText(o.DESC_PERC_SERVICOS.toBrazilian(2));
    edtDescServicos->setText(o.VL_DESC_SERVICOS.toBrazilian(2));
    lblTotalPecas->setText((o.SUBTOTAL_PECAS - o.VL_DESC_PECAS).toBrazilian(2));
    lblTotalServicos->setText((o.SUBTOTAL_SERVICOS - o.VL_DESC_SERVICOS).toBrazilian(2));
    lblTotalGeral->setText((o.SUBTOTAL - o.VL_DESC_PECAS - o.VL_DESC_SERVICOS).toBrazilian(2));
}

// Has to run before a write that passes the header to the service, or typed values would be
// missing from it. Customer code, name and discounts are not read here: GetCliente, sairPercentual
// and sairDesconto put them into m_os. Phone, problem and notes keep their case; the other texts
// are stored in capitals.
void TfrmCadOS::lerCabecalho() {
    m_os.FK_ATENDENDE = cbAtendente->currentData().toInt();
    m_os.DATA_INICIO = dataDe(edtDataInicio);
    m_os.HORA_INICIO = lerHora(edtHoraInicio);
    m_os.PREVISAO_ENTREGA = dataDe(edtPrevisao);
    m_os.DOCUMENTO = edtDocumento->text().trimmed().toUpper();
    m_os.FONE1 = edtFone1->text().trimmed();
    m_os.DATA_TERMINO = dataDe(edtDataTermino);
    m_os.HORA_TERMINO = lerHora(edtHoraTermino);
    m_os.DESCRICAO = edtDescricao->text().trimmed().toUpper();
    m_os.MARCA = edtMarca->text().trimmed().toUpper();
    m_os.MODELO = edtModelo->text().trimmed().toUpper();
    m_os.NUMERO_SERIE = edtNumeroSerie->text().trimmed().toUpper();
    m_os.ANO = edtAno->text().toInt();
    m_os.PROBLEMA = memProblema->toPlainText();
    m_os.OBSERVACOES = memObs->toPlainText();
}

// Rebuilds the grid from the stored lines of the current tab, which also wipes a rejected or
// half-typed cell. An editable order gets one blank row at the end for a new line: three lines
// give four rows, and row 3 is beyond m_itens. An order not yet saved has no lines to ask for.
void TfrmCadOS::FiltraOS(int selecionar) {
    m_carregando = true;
    const QSignalBlocker bloqueio(grdItens);
    m_itens = m_os.gravado ? m_servico.itens(m_os.CODIGO, tipoAba()) : QList<ItemOS>();
    const bool editavel = m_modo != Modo::Visualizar;
    grdItens->setRowCount(static_cast<int>(m_itens.size()) + (editavel ? 1 : 0));
    const auto celula = [this](int r, int c, const QString& t, bool edita, bool direita = false) {
        celulaItem(grdItens, r, c, t, edita, direita);
    };
    for (int r = 0; r < grdItens->rowCount(); ++r) {
        // Setting the row count keeps the widgets of rows that remain, so a technician box from
        // the last load could otherwise sit on what is now the blank row.
        grdItens->removeCellWidget(r, ColTecnico);
        if (r >= m_itens.size()) {
            // On the blank row a product can be entered by description, or by code too when the
            // search is not by part. Quantity and price have to wait until the line exists.
            for (int c = 0; c < 7; ++c)
                celula(r, c, QString(), (c == ColCodigo && !m_porParte) || c == ColDescricao);
            continue;
        }
        const ItemOS& i = m_itens[r];
        celula(r, ColCodigo, i.FK_PRODUTO > 0 ? QString::number(i.FK_PRODUTO) : QString(),
               editavel && !m_porParte, true);
        celula(r, ColDescricao, i.DISCRIMINACAO, editavel);
        celula(r, ColQtd, textoQtd(i.QTD), editavel, true);
        celula(r, ColPreco, i.PRECO.toBrazilian(2), editavel, true);
        celula(r, ColTotal, i.TOTAL.toBrazilian(2), false, true);
        QString tecnico;
        // The name is written into the cell as well, since view mode has no box to show it. A
        // technician missing from the list leaves it empty.
        for (const ortaga::ItemLista& t : m_tecnicos)
            if (t.codigo.toInt() == i.FK_FUNCIONARIO)
                tecnico = t.texto;
        celula(r, ColTecnico, tecnico, false);
        celula(r, ColConcluido, i.DATA_TERMINO.toString(kData), false);
        if (editavel) {
            auto* cb = new QComboBox(grdItens);
            cb->setObjectName(QStringLiteral("cbTecnico%1").arg(r));
            cb->addItem(QString(), 0);
            for (const ortaga::ItemLista& t : m_tecnicos)
                cb->addItem(t.texto, t.codigo.toInt());
            cb->setCurrentIndex(std::max(0, cb->findData(i.FK_FUNCIONARIO)));
            connect(cb, &QComboBox::activated, this, [this, r, cb](int) {
                // The line is copied and the box read before gravarLinha, because that call
                // reloads the grid and replaces both m_itens and this very box.
                if (r < m_itens.size()) {
                    ItemOS item = m_itens[r];
                    item.FK_FUNCIONARIO = cb->currentData().toInt();
                    gravarLinha(r, item);
                }
            });
            grdItens->setCellWidget(r, ColTecnico, cb);
        }
    }
    // A row outside the grid is ignored. The cursor lands on the quantity, the cell usually typed
    // next.
    if (selecionar >= 0 && selecionar < grdItens->rowCount())
        grdItens->setCurrentCell(selecionar, ColQtd);
    m_carregando = false;
    // The grid's signals are still blocked here, so the change of current row has not updated the
    // buttons.
    botoesServico();
}

// A service in state "A" can be finished, and one in another state can be started; parts and the
// blank row get neither. In view mode the buttons stay disabled even after setEnabled(true),
// because their panel is disabled.
void TfrmCadOS::botoesServico() {
    const int r = grdItens->currentRow();
    const bool servico = r >= 0 && r < m_itens.size() && m_itens[r].TIPO == QLatin1String("S");
    const QString s = servico ? m_itens[r].SITUACAO : QString();
    btnIniciar->setEnabled(servico && s != QLatin1String("A"));
    btnFinalizarServico->setEnabled(servico && s == QLatin1String("A"));
}

// Common end of the line edits: header and line go to the service together, which is why the
// header no longer counts as changed afterwards. After an error the grid is still reloaded, so it
// shows what is stored and not what was typed.
void TfrmCadOS::gravarLinha(int linha, ItemOS item) {
    lerCabecalho();
    try {
        m_servico.gravarItem(m_os, item);
        m_alterado = false;
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // The code is shown again because saving the first line can be what stores a new order.
    edtCodigo->setText(QString::number(m_os.CODIGO));
    mostrarTotais();
    // A line goes to the tab of its kind.
    if (item.CODIGO > 0 && item.TIPO != letraTipoItemOS(tipoAba())) {
        // Blocked so that the tab change does not cause a reload of its own just before the one
        // below.
        const QSignalBlocker b(tabLinhas);
        tabLinhas->setCurrentIndex(item.TIPO == QLatin1String("P") ? 1 : 0);
    }
    FiltraOS(linha);
    // The line may have another row after the reload or the change of tab, so it is found again by
    // its code.
    for (int r = 0; r < m_itens.size(); ++r)
        if (m_itens[r].CODIGO == item.CODIGO)
            grdItens->setCurrentCell(r, ColQtd);
}

// Asks for the variant of a product that has them, and takes over its price too. If the window is
// closed without a choice, the item keeps the variant and price it came with.
void TfrmCadOS::ChamaGrade(ItemOS& item) {
    const std::optional<ProdutoOS> p = m_servico.produto(item.FK_PRODUTO);
    if (!p || !p->temGrade)
        return;
    TFrmGradeOS grade(contexto(), m_servico.grades(item.FK_PRODUTO), this);
    ortaga::forms::executarModal(grade);
    if (grade.idGrade > 0) {
        item.FK_GRADE = grade.idGrade;
        item.PRECO = grade.aPreco;
    }
}

// Turns one typed cell into a changed copy of its line and hands it to gravarLinha. An entry that
// cannot be used ends in FiltraOS, which puts the stored text back. A row beyond m_itens is the
// blank one and starts from an empty item.
void TfrmCadOS::celulaAlterada(QTableWidgetItem* celula) {
    // Without this test, cells written while loading would be saved as if the user had typed them.
    if (m_carregando || m_modo == Modo::Visualizar)
        return;
    const int r = celula->row();
    const bool nova = r >= m_itens.size();
    ItemOS item;
    if (!nova)
        item = m_itens[r];
    const QString texto = celula->text().trimmed();
    const auto recusar = [this, r](const QString& m) {
        Mensagens::erro(m);
        FiltraOS(r);
    };
    switch (celula->column()) {
    case ColCodigo:
    case ColDescricao: {
        if (texto.isEmpty())
            return FiltraOS(r);
        bool numero = false;
        // A whole number is taken as a product code in either column, so "5" typed as a
        // description looks up product 5. Text such as "5A" does not convert and is searched for
        // by description.
        const int codigo = texto.toInt(&numero);
        std::optional<ProdutoOS> p;
        if (numero && codigo > 0) {
            p = m_servico.produto(codigo);
        } else if (celula->column() == ColDescricao) {
            const QList<ProdutoOS> achados =
                m_servico.produtos(texto.toUpper(), tipoAba() == TipoItemOS::Servico);
            if (!achados.isEmpty()) {
                // Several products may match; the first one found is used.
                p = achados.first();
            } else if (!nova && m_porParte && item.FK_PRODUTO > 0) {
                // The line's own description, typed over the product's.
                item.DISCRIMINACAO = texto.toUpper();
                return gravarLinha(r, item);
            }
        }
        if (!p)
            return recusar(QStringLiteral("Produto não encontrado!"));
        item.FK_PRODUTO = p->codigo;
        item.DISCRIMINACAO = p->descricao;
        item.PRECO = p->preco;
        // The variant belonged to the previous product, so it is cleared before ChamaGrade may set
        // a new one.
        item.FK_GRADE = 0;
        ChamaGrade(item);
        return gravarLinha(r, item);
    }
    case ColQtd: {
        // The blank row has no product yet, so a quantity typed there is dropped by the reload.
        if (nova)
            return FiltraOS(r);
        const std::optional<Quantidade> q = lerBrasileiro<Quantidade>(texto);
        if (!q)
            return recusar(QStringLiteral("Quantidade Inválida!"));
        item.QTD = *q;
        // A new quantity asks for the variant again, and the chosen variant's price replaces the
        // one on the line.
        ChamaGrade(item);
        return gravarLinha(r, item);
    }
    case ColPreco: {
        if (nova)
            return FiltraOS(r);
        const std::optional<Currency> p = lerBrasileiro<Currency>(texto);
        if (!p)
            return recusar(QStringLiteral("Valor Inválido!"));
        item.PRECO = *p;
        return gravarLinha(r, item);
    }
    default:
        return;
    }
}

// Adds a line from the code box. The service works out the product from the text and returns the
// stored line, whose kind decides the tab. On failure the text stays in the box to be corrected;
// on success the box is emptied and keeps the focus for the next reading.
void TfrmCadOS::InsereItem() {
    if (!pnlServico->isEnabled())
        return;
    const QString texto = EdtProduto->text().trimmed();
    // Enter on an empty box leaves the lines and goes to the start time on the first tab.
    if (texto.isEmpty()) {
        pgcDados->setCurrentIndex(0);
        edtHoraInicio->setFocus();
        return;
    }
    lerCabecalho();
    try {
        const ItemOS i = m_servico.InsereItem(m_os, texto);
        m_alterado = false;
        const QSignalBlocker b(tabLinhas);
        tabLinhas->setCurrentIndex(i.TIPO == QLatin1String("P") ? 1 : 0);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    edtCodigo->setText(QString::number(m_os.CODIGO));
    mostrarTotais();
    FiltraOS(static_cast<int>(m_itens.size()));
    // m_itens has been reloaded by now, so its size is the new one: going from two lines to three
    // puts the cursor on row 2.
    if (!m_itens.isEmpty())
        grdItens->setCurrentCell(static_cast<int>(m_itens.size()) - 1, ColQtd);
    EdtProduto->clear();
    EdtProduto->setFocus();
}

void TfrmCadOS::excluirItem() {
    if (m_modo == Modo::Visualizar)
        return;
    const int r = grdItens->currentRow();
    // The blank row has no stored line to delete.
    if (r < 0 || r >= m_itens.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja Excluir Item?")))
        return;
    lerCabecalho();
    try {
        m_servico.excluirItem(m_os, m_itens[r].CODIGO);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarTotais();
    // Moves to the row above the deleted one: from row 2 to row 1, and from row 0 to the row that
    // takes its place. The reload also happens when the deletion failed.
    FiltraOS(std::max(0, r - 1));
}

// Starts the current service, or starts it again when it was finished (state "F"), which changes
// only the question asked here. Text returned by the service is a notice for the user, while a
// failure arrives as an exception. The grid is reloaded after either, and the buttons follow the
// new state.
void TfrmCadOS::btnIniciarClick() {
    const int r = grdItens->currentRow();
    if (!btnIniciar->isEnabled() || r < 0 || r >= m_itens.size() || m_itens[r].TIPO != QLatin1String("S"))
        return;
    const bool reinicio = m_itens[r].SITUACAO == QLatin1String("F");
    if (!Mensagens::confirmacao(reinicio ? QStringLiteral("Tem certeza que Reiniciar Serviço?")
                                         : QStringLiteral("Tem certeza que Iniciar Serviço?")))
        return;
    try {
        const QString m = m_servico.iniciarServico(m_os, m_itens[r].CODIGO, QDateTime::currentDateTime());
        if (!m.isEmpty())
            Mensagens::informacao(m);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    FiltraOS(r);
}

void TfrmCadOS::btnFinalizarServicoClick() {
    const int r = grdItens->currentRow();
    // No test of the kind is needed, as botoesServico enables this button for service lines alone.
    if (!btnFinalizarServico->isEnabled() || r < 0 || r >= m_itens.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que Finalizar Serviço?")))
        return;
    try {
        const QString m = m_servico.finalizarServico(m_os, m_itens[r].CODIGO, QDateTime::currentDateTime());
        if (!m.isEmpty())
            Mensagens::informacao(m);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    FiltraOS(r);
}

// The field the user typed is the one kept: a side whose box was only passed through keeps both its
// figures, and the other figure of a typed side follows the typed one.
void TfrmCadOS::sairPercentual() {
    if (m_carregando || m_modo == Modo::Visualizar)
        return;
    const std::optional<Currency> pp = lerBrasileiro<Currency>(edtPercPecas->text());
    const std::optional<Currency> ps = lerBrasileiro<Currency>(edtPercServicos->text());
    const Currency cem = Currency::fromInt(100);
    // Both fields are checked together, whichever was left, and each has to lie between 0 and 100
    // inclusive.
    if (!pp || !ps || *pp < Currency() || *ps < Currency() || *pp > cem || *ps > cem) {
        Mensagens::erro(QStringLiteral("Desconto Inválido!"));
        return mostrarTotais();
    }
    const bool pecas = *pp != m_os.DESC_PERC_PECAS;
    const bool servicos = *ps != m_os.DESC_PERC_SERVICOS;
    // Typing "10" over 10,00 is no change; the redraw just restores the usual format.
    if (!pecas && !servicos)
        return mostrarTotais();
    // The calculation covers parts and services at once, so it runs on a copy and the side that
    // was typed is copied back.
    OrdemServico o = m_os;
    o.DESC_PERC_PECAS = *pp;
    o.DESC_PERC_SERVICOS = *ps;
    descontosDePercentuais(o);
    if (pecas) {
        m_os.DESC_PERC_PECAS = o.DESC_PERC_PECAS;
        m_os.VL_DESC_PECAS = o.VL_DESC_PECAS;
    }
    if (servicos) {
        m_os.DESC_PERC_SERVICOS = o.DESC_PERC_SERVICOS;
        m_os.VL_DESC_SERVICOS = o.VL_DESC_SERVICOS;
    }
    m_alterado = true;
    mostrarTotais();
}

// The counterpart of sairPercentual: here the amount is typed and the percentage follows. Nothing
// reaches m_os until the copy has passed calcularTotais, so a refused amount leaves the order as
// it was.
void TfrmCadOS::sairDesconto() {
    if (m_carregando || m_modo == Modo::Visualizar)
        return;
    const std::optional<Currency> dp = lerBrasileiro<Currency>(edtDescPecas->text());
    const std::optional<Currency> ds = lerBrasileiro<Currency>(edtDescServicos->text());
    if (!dp || !ds) {
        Mensagens::erro(QStringLiteral("Desconto Inválido!"));
        return mostrarTotais();
    }
    const bool pecas = *dp != m_os.VL_DESC_PECAS;
    const bool servicos = *ds != m_os.VL_DESC_SERVICOS;
    if (!pecas && !servicos)
        return mostrarTotais();
    OrdemServico o = m_os;
    o.VL_DESC_PECAS = *dp;
    o.VL_DESC_SERVICOS = *ds;
    if (const std::optional<QString> erro = calcularTotais(o)) {
        Mensagens::erro(*erro);
        return mostrarTotais();
    }
    percentuaisDeDescontos(o);
    // percentuaisDeDescontos recalculates both sides, so the percentage of the side not typed is
    // put back.
    if (!pecas)
        o.DESC_PERC_PECAS = m_os.DESC_PERC_PECAS;
    if (!servicos)
        o.DESC_PERC_SERVICOS = m_os.DESC_PERC_SERVICOS;
    m_os = o;
    m_alterado = true;
    mostrarTotais();
}

// Runs at each keystroke in the name. The list opens when there are matches and the text differs
// from the stored customer, compared in capitals. Row r of the list is m_clientes[r], which
// GetCliente depends on.
void TfrmCadOS::pesquisarClientes() {
    const QString t = edtNome->text().toUpper();
    buscarClientes(
        t, m_porParte, [this](const QString& n, const QString& d) { return m_pessoas.clientes(n, d); },
        m_clientes, grdClientes);
    grdClientes->setVisible(t != vPessoa && !m_clientes.isEmpty());
}

// Takes the selected customer into the order, provided the list is open, a row is current and the
// name was changed. setText does not emit textEdited, so filling in the name starts no new search.
// Document and phone are put in their fields, and reach m_os later through lerCabecalho.
void TfrmCadOS::GetCliente() {
    const int r = grdClientes->currentRow();
    const QString texto = edtNome->text().trimmed();
    if (!grdClientes->isHidden() && r >= 0 && r < m_clientes.size() && texto.toUpper() != vPessoa) {
        const ortaga::pessoas::ClienteBusca& c = m_clientes[r];
        m_os.FK_CLIENTE = c.codigo;
        m_os.NOME = c.razao;
        edtNome->setText(c.razao);
        edtDocumento->setText(c.ie);
        edtFone1->setText(c.celular1);
        m_alterado = true;
    }
    grdClientes->hide();
}

void TfrmCadOS::btnGravarClick() {
    if (!btnGravar->isEnabled())
        return;
    // Lines are stored as they are edited, so with an unchanged header there is nothing left to
    // write and the message alone is shown.
    if (m_alterado) {
        if (!Mensagens::confirmacao(QStringLiteral("Deseja salvar OS?")))
            return;
        lerCabecalho();
        try {
            m_servico.gravarCabecalho(m_os);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
            // m_alterado is still true here, so the next F2 tries to save again.
            return;
        }
        m_alterado = false;
        // Shows the header as it was stored, with its code and the texts in capitals.
        mostrarCabecalho();
        FiltraOS();
    }
    Mensagens::simples(QStringLiteral("OS salva com sucesso!"));
}

void TfrmCadOS::btnFinalizarClick() {
    if (!btnFinalizar->isEnabled())
        return;
    // Disabled while the questions and the saving run, so a second F3 returns at the test above.
    // The destructor of volta enables the button again on whichever path leaves the method,
    // exceptions included.
    btnFinalizar->setEnabled(false);
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnFinalizar};
    // The order of the two tests matters: an unsaved order is turned away before its lines are
    // looked up.
    if (!m_os.gravado || m_servico.itens(m_os.CODIGO).isEmpty()) {
        Mensagens::simples(QStringLiteral("Informe os Itens da OS!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que FINALIZAR OS?")))
        return;
    lerCabecalho();
    try {
        m_servico.finalizar(m_os, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    // The order is already stored, so the window closes without the question set in
    // confirmacaoSaida.
    fecharSemPerguntar();
}

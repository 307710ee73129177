/*
 * Shows the entries of the customers' account on three pages and opens a dialog to add or change
 * one. The filter button, the search text, a page change and a header click lead to localiza,
 * which reads the filter from the widgets, queries the service and refills the current grid. The
 * result is kept in m_lista, shared by grid, totals and printout, where grid row r stands for
 * m_lista.linhas[r]. Changing or deleting first passes the service's refusal and the supervisor,
 * and the list is loaded again afterwards. The dialog has a debit form and a payment form, and
 * closes as accepted once the service has taken the entry.
 */
#include "uFichaCliente.h"

#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PainelLista.h"
#include "Relatorios.h"
#include "TelasFinanceiroInterno.h"
#include "uSupervisor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::financeiro;

namespace {

// Indexed by the numeric value of ColunaFicha, so the order here has to follow the enum. A new
// enum value needs its title in the same place.
const char* const kTitulos[] = {"Código", "Emissão", "Cliente", "Histórico", "Entrada", "Saída"};
// Widths of the columns of the page of all rows, in per cent of the screen.
const double kLargurasFicha[] = {5.8, 5.8, 30, 30, 7, 7};

QString titulo(ColunaFicha c) {
    return QString::fromUtf8(kTitulos[static_cast<int>(c)]);
}

// The position in these lists is the column number in the grid. Headers, cells and header clicks
// all go through them, so columns can be reordered here alone, except that the widths of the page
// of all rows are kept separately by position.
const QList<ColunaFicha> kAberto{ColunaFicha::Codigo, ColunaFicha::Emissao, ColunaFicha::Cliente,
                                 ColunaFicha::Historico, ColunaFicha::Saida};
const QList<ColunaFicha> kTodos{ColunaFicha::Codigo,    ColunaFicha::Emissao, ColunaFicha::Cliente,
                                ColunaFicha::Historico, ColunaFicha::Entrada, ColunaFicha::Saida};
const QList<ColunaFicha> kPagos{ColunaFicha::Codigo, ColunaFicha::Emissao, ColunaFicha::Cliente,
                                ColunaFicha::Historico, ColunaFicha::Entrada};

// Indexes other than 0 and 1 get the paid columns. gradeAtual falls back in the same way, so grid
// and columns stay matched. The lists are constants, so the returned reference stays valid.
const QList<ColunaFicha>& colunasDe(int pagina) {
    return pagina == 0 ? kAberto : pagina == 1 ? kTodos : kPagos;
}

// Amounts are formatted with two decimals whatever their value, so a zero appears as a number, not
// as a blank cell. The switch has no default, which lets a compiler warn when a new column is not
// handled.
QString texto(const LinhaFicha& l, ColunaFicha c) {
    switch (c) {
    case ColunaFicha::Codigo:
        return QString::number(l.codigo);
    case ColunaFicha::Emissao:
        return l.emissao.toString(kData);
    case ColunaFicha::Cliente:
        return l.cliente;
    case ColunaFicha::Historico:
        return l.historico;
    case ColunaFicha::Entrada:
        return l.entrada.toBrazilian(2);
    case ColunaFicha::Saida:
        return l.saida.toBrazilian(2);
    }
    return {};
}

// Buttons in a dialog are auto-default in Qt, so Enter in a text box could press one of them.
// Turning that off leaves Enter free while the user types.
QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Item data is an int here and the first item is blank with code 0. findData gives -1 for an
// unknown code, which max turns into the blank item: with codes 3 and 7, `atual` 7 selects index 2
// and `atual` 9 selects index 0.
QComboBox* lista(QWidget* pai, const char* nome, const ortaga::Lista& itens, int atual) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->addItem(QString(), 0);
    for (const ortaga::ItemLista& i : itens)
        c->addItem(i.texto, i.codigo.toInt());
    c->setCurrentIndex(std::max(0, c->findData(atual)));
    return c;
}

} // namespace

TfrmFichaCliente::TfrmFichaCliente(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmFichaCliente"));
    setWindowTitle(QStringLiteral("Ficha de Clientes"));
    resize(1000, 600);

    grpFiltro = new QGroupBox(QStringLiteral("F12 Filtro"), this);
    edtInicio = new QLineEdit(grpFiltro);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QLineEdit(grpFiltro);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    // With this mask the text keeps its slashes even when nothing is typed, so an empty box reads
    // as an invalid date, not as an empty string.
    for (QLineEdit* e : {edtInicio, edtFim}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    btnFiltrar = botao("Filtrar Período", "btnFiltrar", grpFiltro);
    lblLocalizar = new QLabel(grpFiltro);
    edtLoc = new QLineEdit(grpFiltro);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    auto* hf = new QHBoxLayout(grpFiltro);
    hf->addWidget(new QLabel(QStringLiteral("De"), grpFiltro));
    hf->addWidget(edtInicio);
    hf->addWidget(new QLabel(QStringLiteral("Até"), grpFiltro));
    hf->addWidget(edtFim);
    hf->addWidget(btnFiltrar);
    hf->addSpacing(20);
    hf->addWidget(lblLocalizar);
    hf->addWidget(edtLoc, 1);

    pgcFicha = new QTabWidget(this);
    pgcFicha->setObjectName(QStringLiteral("pgcFicha"));
    // Makes the grid of one page. The page number is captured by value, so header clicks keep
    // using the columns of their own grid.
    const auto grade = [this](const char* nome, int pagina) {
        auto* g = new QTableWidget(this);
        g->setObjectName(QLatin1String(nome));
        g->verticalHeader()->hide();
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setColumnCount(static_cast<int>(colunasDe(pagina).size()));
        for (int i = 0; i < colunasDe(pagina).size(); ++i)
            g->setHorizontalHeaderItem(i, new QTableWidgetItem(titulo(colunasDe(pagina)[i])));
        pintarGrade(g, QColor(231, 235, 241), QColor(245, 249, 250), QColor(192, 192, 192), Qt::black, true);
        // The clicked number means different things per page: column 4 is Saida on the open page
        // and Entrada on the other two.
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, pagina](int c) { escolherColuna(colunasDe(pagina)[c]); });
        // The button does not exist yet when this lambda is made; it is read at the time of the
        // double click, when the constructor has finished.
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
            if (btnAlterar->isVisible())
                btnAlterarClick();
        });
        return g;
    };
    grdAberto = grade("grdAberto", 0);
    grdTodos = grade("grdTodos", 1);
    grdPagos = grade("grdPagos", 2);
    pgcFicha->addTab(grdAberto, QStringLiteral("Em aberto"));

    // This page wraps its grid in a widget to put the totals below it, while the other two tabs
    // are the grids themselves. The tab's current widget is therefore not a reliable way to reach
    // the grid; gradeAtual is.
    auto* todos = new QWidget(this);
    auto* vt = new QVBoxLayout(todos);
    vt->setContentsMargins(0, 0, 0, 0);
    vt->addWidget(grdTodos, 1);
    auto* totais = new QHBoxLayout;
    const auto rotulo = [todos](const char* nome) {
        auto* l = new QLabel(todos);
        l->setObjectName(QLatin1String(nome));
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        return l;
    };
    lblSaldoAnterior = rotulo("lblSaldoAnterior");
    lblEntrada = rotulo("lblEntrada");
    lblSaida = rotulo("lblSaida");
    lblSaldo = rotulo("lblSaldo");
    totais->addWidget(new QLabel(QStringLiteral("SALDO ANTERIOR | "), todos));
    totais->addWidget(lblSaldoAnterior);
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("ENTRADA |"), todos));
    totais->addWidget(lblEntrada);
    totais->addSpacing(20);
    totais->addWidget(new QLabel(QStringLiteral("SAÍDA |"), todos));
    totais->addWidget(lblSaida);
    totais->addSpacing(20);
    totais->addWidget(new QLabel(QStringLiteral("SALDO |"), todos));
    totais->addWidget(lblSaldo);
    vt->addLayout(totais);
    pgcFicha->addTab(todos, QStringLiteral("Todos"));
    pgcFicha->addTab(grdPagos, QStringLiteral("Pagos"));

    auto* botoes = new QHBoxLayout;
    btnNovo = botao("F2 | Novo", "btnNovo", this);
    btnAlterar = botao("F3 | Alterar", "btnAlterar", this);
    btnImprimir = botao("F4 | Imprimir", "btnImprimir", this);
    btnAtualizar = botao("F5 | Atualizar", "btnAtualizar", this);
    btnReceber = botao("F6 | Receber", "btnReceber", this);
    btnExcluir = botao("Del | Excluir", "btnExcluir", this);
    for (QPushButton* b : {btnNovo, btnAlterar, btnImprimir, btnAtualizar, btnReceber, btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();

    auto* v = new QVBoxLayout(this);
    v->addWidget(grpFiltro);
    v->addWidget(pgcFicha, 1);
    v->addLayout(botoes);

    // The connections come after the tabs are added. Adding the first tab changes the current
    // page, and an earlier connection would run localiza before the labels and remaining widgets
    // exist.
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { localiza(); });
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(pgcFicha, &QTabWidget::currentChanged, this, [this] { localiza(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnReceber, &QPushButton::clicked, this, [this] { btnReceberClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnImprimir);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnReceber);
    tecla(Qt::Key_F7, [this] { edtLoc->setFocus(); });
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    // Del deletes from a grid; in a text box it keeps deleting characters.
    for (QTableWidget* g : {grdAberto, grdTodos, grdPagos})
        teclaEm(Qt::Key_Delete, g, [this] { btnExcluirClick(); });

    // The period starts as the first of the current month up to today: on the 18th it covers 18
    // days. Setting the dates runs no query, because they are read when localiza runs.
    const QDate hoje = QDate::currentDate();
    edtInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    edtFim->setText(hoje.toString(kData));

    // Has to come before the four lines below, which read the rights. The handlers later test the
    // buttons' visibility, so hiding a button here also blocks its action. Receiving follows the
    // right to edit, not the right to add.
    Habilitacoes(QStringLiteral("MNFichadeCliente"));
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
    btnReceber->setVisible(direitos.editar);
    btnExcluir->setVisible(direitos.excluir);
    // Only sets the header texts; the first query waits for PosOnShow.
    titulos();
}

// setCurrentIndex signals a change only when another page was current, so it cannot be relied on
// to load the data. escolherColuna runs localiza in both cases.
void TfrmFichaCliente::PosOnShow() {
    pgcFicha->setCurrentIndex(0);
    escolherColuna(ColunaFicha::Cliente);
    edtLoc->setFocus();
}

// Column widths follow the window: at 1000 pixels a 30 per cent column gets 300 and a 7 per cent
// one gets 70. The resize call in the constructor does no harm before grdTodos exists, because Qt
// holds back the resize event of a hidden window until it is shown.
void TfrmFichaCliente::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    // The 6 must match both kLargurasFicha and the column count of the page of all rows.
    for (int i = 0; i < 6; ++i)
        grdTodos->setColumnWidth(i, static_cast<int>(width() * kLargurasFicha[i] / 100));
}

// The tab index is cast straight to PaginaFicha, so the order of the tabs has to follow that enum.
// A date that cannot be read goes on as an invalid QDate. pesquisaPorParte is left to localiza,
// which reads it inside its try block.
FiltroFicha TfrmFichaCliente::filtro() const {
    FiltroFicha f;
    f.empresa = sessao().empresa;
    f.inicio = QDate::fromString(edtInicio->text(), kData);
    f.fim = QDate::fromString(edtFim->text(), kData);
    f.coluna = idx;
    f.busca = edtLoc->text();
    f.pagina = static_cast<PaginaFicha>(pgcFicha->currentIndex());
    return f;
}

QTableWidget* TfrmFichaCliente::gradeAtual() const {
    const int p = pgcFicha->currentIndex();
    return p == 0 ? grdAberto : p == 1 ? grdTodos : grdPagos;
}

// Gives null when no row is current. The pointer leads into m_lista and goes stale as soon as
// localiza replaces the list, so callers copy what they need beyond that point.
const LinhaFicha* TfrmFichaCliente::atual() const {
    const int r = gradeAtual()->currentRow();
    return r >= 0 && r < m_lista.linhas.size() ? &m_lista.linhas[r] : nullptr;
}

// Marks the chosen column in the three grids at once, so the mark is right after a page change
// too. A page without that column, such as the paid page for Saida, gets no mark, and the label
// below still names it.
void TfrmFichaCliente::titulos() {
    for (int p = 0; p < 3; ++p) {
        QTableWidget* g = p == 0 ? grdAberto : p == 1 ? grdTodos : grdPagos;
        for (int i = 0; i < colunasDe(p).size(); ++i) {
            const bool escolhida = colunasDe(p)[i] == idx;
            QTableWidgetItem* h = g->horizontalHeaderItem(i);
            // The text is built from the plain title each time, so the marker does not pile up and
            // vanishes from the column chosen before.
            h->setText(escolhida ? QStringLiteral(">>") + titulo(colunasDe(p)[i]) : titulo(colunasDe(p)[i]));
            QFont f = h->font();
            f.setBold(escolhida);
            h->setFont(f);
        }
    }
    lblLocalizar->setText(QStringLiteral("Localizar <<") + titulo(idx) + QStringLiteral(">>"));
}

// idx is set first because both calls read it, for the mark and for the filter.
void TfrmFichaCliente::escolherColuna(ColunaFicha coluna) {
    idx = coluna;
    titulos();
    localiza();
}

// The single place where the list is loaded. It remembers the selected entry, queries, clears the
// grids, fills the current one and updates the totals.
void TfrmFichaCliente::localiza() {
    // The code is copied now because the pointer dies with the old list. After a page change the
    // new grid is still empty, so there is no current entry and the code is 0.
    const LinhaFicha* l = atual();
    const int codigo = l ? l->codigo : 0;
    try {
        FiltroFicha f = filtro();
        f.pesquisaPorParte = m_servico.pesquisaPorParte();
        m_lista = m_servico.listar(f);
    } catch (const std::exception& e) {
        // After a failure the list is emptied, so old rows and totals do not stay on screen under
        // a filter they do not belong to.
        m_lista = {};
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // m_lista holds the rows of the current page alone. Rows left in another grid would be paired
    // with the wrong entries by atual(), so the hidden grids are emptied too.
    for (QTableWidget* g : {grdAberto, grdTodos, grdPagos})
        g->setRowCount(0);
    preencher(gradeAtual(), codigo);
    lblEntrada->setText(m_lista.entradas.toBrazilian(2));
    lblSaida->setText(m_lista.saidas.toBrazilian(2));
    lblSaldoAnterior->setText(m_lista.saldoAnterior.toBrazilian(2));
    lblSaldo->setText(m_lista.saldo().toBrazilian(2));
}

// Writes the rows in the order of m_lista, which the row lookup in atual() depends on; sorting the
// grid itself would break that link.
void TfrmFichaCliente::preencher(QTableWidget* grade, int codigo) {
    const QList<ColunaFicha>& colunas = colunasDe(pgcFicha->currentIndex());
    // Keeps the grid's own signals quiet until the function returns. The view still updates,
    // because its model is a separate object.
    const QSignalBlocker bloqueio(grade);
    grade->setRowCount(static_cast<int>(m_lista.linhas.size()));
    // Selection starts at the first row, or at -1 when there are no rows. With entries 12, 15 and
    // 18 and 15 selected before, the loop moves it to row 1; if 15 has been deleted, row 0 stays
    // selected.
    int atual = m_lista.linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_lista.linhas.size(); ++r) {
        const LinhaFicha& l = m_lista.linhas[r];
        for (int c = 0; c < colunas.size(); ++c) {
            auto* item = new QTableWidgetItem(texto(l, colunas[c]));
            if (colunas[c] == ColunaFicha::Entrada || colunas[c] == ColunaFicha::Saida ||
                colunas[c] == ColunaFicha::Codigo)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(r, c, item);
        }
        if (l.codigo == codigo)
            atual = r;
    }
    if (atual >= 0)
        grade->setCurrentCell(atual, 0);
}

void TfrmFichaCliente::btnAtualizarClick() {
    localiza();
}

// The handler tests the visibility itself, so calling it directly does not get round the missing
// right.
void TfrmFichaCliente::btnNovoClick() {
    if (!btnNovo->isVisible())
        return;
    TfrmCadFichaCliente tela(contexto(), m_servico, m_servico.novo(QDate::currentDate()), this);
    ortaga::forms::executarModal(tela);
    // The list is loaded again even when the dialog was cancelled, since its result is not looked
    // at.
    localiza();
}

// The payment starts as a fresh entry made from today's date. The selected row plays no part, so
// the customer is chosen in the dialog.
void TfrmFichaCliente::btnReceberClick() {
    if (!btnReceber->isVisible())
        return;
    TfrmCadFichaClieR tela(contexto(), m_servico, m_servico.novo(QDate::currentDate()), this);
    ortaga::forms::executarModal(tela);
    localiza();
}

// The order of the gates matters: the service's refusal comes before the supervisor, so nobody is
// asked to authorise a change that would be refused anyway.
void TfrmFichaCliente::btnAlterarClick() {
    if (!btnAlterar->isVisible())
        return;
    btnAlterar->setEnabled(false);
    // The destructor enables the button again on each way out, the early returns and exceptions
    // included. A plain call at the end would be skipped by them.
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnAlterar};
    const LinhaFicha* l = atual();
    if (!l)
        return;
    const QString recusa = m_servico.recusaAlteracao(l->codigo);
    if (!recusa.isEmpty()) {
        Mensagens::atencao(recusa);
        return;
    }
    if (!AutorizaSupervisor(contexto(), QStringLiteral("MNFichadeCliente"), QStringLiteral("ALTERAR"),
                            QStringLiteral("Alterar lançamento da ficha nº ") + QString::number(l->codigo)))
        return;
    // A copy, so what the dialog is built from does not depend on m_lista staying unchanged.
    const LinhaFicha linha = *l;
    // The entry itself decides the form: a debit opens the form for the outgoing amount, the rest
    // open the payment form.
    if (linha.debito()) {
        TfrmCadFichaCliente tela(contexto(), m_servico, m_servico.lancamento(linha), this);
        ortaga::forms::executarModal(tela);
    } else {
        TfrmCadFichaClieR tela(contexto(), m_servico, m_servico.lancamento(linha), this);
        ortaga::forms::executarModal(tela);
    }
    localiza();
}

// Three gates in order: the service's refusal, the supervisor, then the user's confirmation. The
// question comes last, directly before the deletion.
void TfrmFichaCliente::btnExcluirClick() {
    if (!btnExcluir->isVisible())
        return;
    btnExcluir->setEnabled(false);
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnExcluir};
    const LinhaFicha* l = atual();
    if (!l)
        return;
    // Copied so that the steps below work on the number and not on a pointer into the list.
    const int codigo = l->codigo;
    const QString recusa = m_servico.recusaExclusao(codigo);
    if (!recusa.isEmpty()) {
        Mensagens::atencao(recusa);
        return;
    }
    if (!AutorizaSupervisor(contexto(), QStringLiteral("MNFichadeCliente"), QStringLiteral("EXCLUIR"),
                            QStringLiteral("Excluir lançamento da ficha nº ") + QString::number(codigo)))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja realmente excluir lançamento")))
        return;
    try {
        m_servico.excluir(codigo);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Runs after a failed deletion too, so the grid shows what is stored. The deleted code is no
    // longer found, and the first row becomes current.
    localiza();
}

// Prints m_lista as last loaded, without a new query. Dates changed but not yet applied with the
// filter button do not affect the rows.
void TfrmFichaCliente::btnImprimirClick() {
    btnImprimir->setEnabled(false);
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnImprimir};
    // The names and the values in addRow are paired by position, so a field added to one needs its
    // value at the same place in the other.
    auto dados = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{QStringLiteral("CODIGO"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("FKPESSOA"),
                    QStringLiteral("RAZAO"), QStringLiteral("HISTORICO"), QStringLiteral("DOCUMENTO"),
                    QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"), QStringLiteral("FKVENDA"),
                    QStringLiteral("TENTRADA"), QStringLiteral("TSAIDA")});
    // The period totals are repeated in every row, so the template can take them from whichever
    // record it stands on. A sale number of 0 becomes a null value, not a printed zero.
    for (const LinhaFicha& l : m_lista.linhas)
        dados->addRow({l.codigo, l.emissao, l.pessoa, l.cliente, l.historico, l.documento,
                       QVariant::fromValue(l.entrada), QVariant::fromValue(l.saida),
                       l.venda > 0 ? QVariant(l.venda) : QVariant(), QVariant::fromValue(m_lista.entradas),
                       QVariant::fromValue(m_lista.saidas)});
    // This dataset has one row with the balance before the period. The closing balance goes
    // separately, as the variable SALDO, taken from the label's text.
    auto saldo = std::make_shared<ortaga::report::MemoryDataset>(QStringList{QStringLiteral("SALDO")});
    saldo->addRow({QVariant::fromValue(m_lista.saldoAnterior)});
    // Searching "ana" by customer gives " FILTRO:ana | ORDENADO: Cliente"; with a blank search box
    // the first part is left out.
    QString parametro;
    if (!edtLoc->text().trimmed().isEmpty())
        parametro = QStringLiteral(" FILTRO:") + edtLoc->text().trimmed();
    parametro += QStringLiteral(" | ORDENADO: ") + titulo(idx);
    try {
        ortaga::report::Report relatorio;
        relatorio.load(QStringLiteral("RelFicha.fr3"));
        relatorio.setDataset(QStringLiteral("frxDBCaixa"), dados);
        relatorio.setDataset(QStringLiteral("frxDBSaldo"), saldo);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        relatorio.setVariable(QStringLiteral("PARAMETRO"), parametro);
        relatorio.setVariable(QStringLiteral("SALDO"), lblSaldo->text());
        ortaga::forms::mostrarRelatorio(relatorio, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}

// ---------------------------------------------------------------------------------------------------------

TfrmCadFichaCliente::TfrmCadFichaCliente(ortaga::Contexto& contexto, FichaCliente& servico,
                                         LancamentoFicha lancamento, QWidget* parent)
    : TfrmCadFichaCliente(contexto, servico, std::move(lancamento), false, parent) {}

// One constructor builds both forms, with `pagamento` choosing titles, lists, rows and the amount
// to edit. The public one passes false. The service is held by reference and has to outlive the
// dialog.
TfrmCadFichaCliente::TfrmCadFichaCliente(ortaga::Contexto& contexto, FichaCliente& servico,
                                         LancamentoFicha lancamento, bool pagamento, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(servico), m_lancamento(std::move(lancamento)),
      m_pagamento(pagamento) {
    setObjectName(pagamento ? QStringLiteral("frmCadFichaClieR") : QStringLiteral("frmCadFichaCliente"));
    setWindowTitle(pagamento ? QStringLiteral("Receber Ficha de Clientes")
                             : QStringLiteral("Cadastro de Ficha de Clientes"));
    resize(560, pagamento ? 380 : 260);
    // The parameter was moved into the member above and is no longer usable, so the widgets are
    // filled from the member.
    const LancamentoFicha& l = m_lancamento;

    // A new entry has no number yet, so 0 is shown as an empty box.
    edtCodigo = new QLineEdit(l.codigo > 0 ? QString::number(l.codigo) : QString(), this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtEmissao = new QLineEdit(l.emissao.toString(kData), this);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    // A payment keeps the date it came with: the box is locked, and saving does not read it.
    edtEmissao->setReadOnly(pagamento);
    if (!pagamento)
        edtEmissao->setInputMask(QStringLiteral("99/99/9999"));
    cbCliente = lista(this, "cbCliente", servico.clientes(), l.pessoa);
    // The debit form gets empty lists, which saves three service calls. The combos are still
    // created, so their pointers are valid in both forms.
    cbPlano = lista(this, "cbPlano", pagamento ? servico.planos() : ortaga::Lista{}, l.plano);
    cbConta = lista(this, "cbConta", pagamento ? servico.contas() : ortaga::Lista{}, l.conta);
    cbForma = lista(this, "cbForma", pagamento ? servico.formas() : ortaga::Lista{}, l.forma);
    // The same box edits the incoming amount for a payment and the outgoing one for a debit.
    // btnGravarClick makes the matching choice when it writes the value back.
    const Currency valor = pagamento ? l.entrada : l.saida;
    edtValor = new QLineEdit(valor.toBrazilian(2), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setMaxLength(18);
    edtDocumento = new QLineEdit(l.documento, this);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(10);
    edtHistorico = new QLineEdit(l.historico, this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(50);
    btnGravar = botao("F5 | Gravar", "btnGravar", this);
    btnCancelar = botao("Esc | Cancelar", "btnCancelar", this);

    auto* f = new QFormLayout;
    f->addRow(QString::fromUtf8(pagamento ? "Código:" : "Código"), edtCodigo);
    f->addRow(QString::fromUtf8(pagamento ? "Emissão:" : "Emissão"), edtEmissao);
    f->addRow(QStringLiteral("Cliente"), cbCliente);
    if (pagamento) {
        f->addRow(QStringLiteral("Tipo de Contas:"), cbPlano);
        f->addRow(QStringLiteral("Conta de Destino:"), cbConta);
        f->addRow(QStringLiteral("Forma de Pagamento:"), cbForma);
        f->addRow(QStringLiteral("Valor Recebido:"), edtValor);
        f->addRow(QStringLiteral("Número Cheque:"), edtDocumento);
        f->addRow(QStringLiteral("Histórico:"), edtHistorico);
    } else {
        // These widgets belong to the dialog but to no layout row in this form. Without hiding
        // them Qt would draw them over the dialog's top left corner.
        for (QWidget* w : std::initializer_list<QWidget*>{cbPlano, cbConta, cbForma, edtDocumento})
            w->hide();
        f->addRow(QStringLiteral("Histórico"), edtHistorico);
        f->addRow(QStringLiteral("Saída"), edtValor);
    }
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnGravar);
    b->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addStretch();
    v->addLayout(b);

    confirmacaoSaida = QStringLiteral("Tem Certeza de que deseja sair da ficha de clientes?");
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F5, btnGravar);
}

// Works on a copy that starts from the loaded entry, so fields without a widget keep their values
// and a rejected attempt leaves m_lancamento as it was.
void TfrmCadFichaCliente::btnGravarClick() {
    LancamentoFicha l = m_lancamento;
    l.pessoa = cbCliente->currentData().toInt();
    l.historico = edtHistorico->text();
    // A text that is not a number becomes zero here, and judging the amount is left to the
    // service.
    const Currency valor = Currency::parse(edtValor->text().trimmed()).value_or(Currency());
    if (m_pagamento) {
        l.plano = cbPlano->currentData().toInt();
        l.conta = cbConta->currentData().toInt();
        l.forma = cbForma->currentData().toInt();
        l.documento = edtDocumento->text();
        l.entrada = valor;
        // Clearing the outgoing side keeps a payment from carrying two amounts.
        l.saida = Currency();
    } else {
        const QDate emissao = QDate::fromString(edtEmissao->text(), kData);
        // The mask checks digits, not the calendar: 31/02 fits it but gives an invalid date.
        // Returning here leaves the dialog open with the other input intact.
        if (!emissao.isValid()) {
            Mensagens::atencao(QStringLiteral("Data inválida!"));
            edtEmissao->setFocus();
            return;
        }
        l.emissao = emissao;
        l.saida = valor;
    }
    // There are two ways to fail: an exception for an error while saving, and a filled value for a
    // refused entry that also names the field to correct. Empty means it was saved.
    std::optional<RecusaFicha> recusa;
    try {
        recusa = m_pagamento ? m_servico.gravarPagamento(l, QDate::currentDate(), QTime::currentTime())
                             : m_servico.gravarDebito(l);
    } catch (const std::exception& e) {
        // The project's own error type carries a ready QString, while other exceptions give bytes
        // that are read as UTF-8.
        const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
        const QString texto = erro ? erro->mensagem() : QString::fromUtf8(e.what());
        // Logged before the message box, which waits for the user.
        GravaLog(objectName() + QStringLiteral(": ") + texto);
        Mensagens::erro(texto);
        return;
    }
    if (recusa) {
        Mensagens::atencao(recusa->mensagem);
        using Campo = RecusaFicha::Campo;
        // The casts give the branches a common type, since the conditional operator cannot join a
        // combo and a text box pointer by itself. A field not listed falls to the amount box.
        QWidget* foco = recusa->campo == Campo::Cliente     ? static_cast<QWidget*>(cbCliente)
                        : recusa->campo == Campo::Plano     ? static_cast<QWidget*>(cbPlano)
                        : recusa->campo == Campo::Conta     ? static_cast<QWidget*>(cbConta)
                        : recusa->campo == Campo::Forma     ? static_cast<QWidget*>(cbForma)
                        : recusa->campo == Campo::Historico ? static_cast<QWidget*>(edtHistorico)
                                                            : static_cast<QWidget*>(edtValor);
        foco->setFocus();
        return;
    }
    // Reached only after a successful save. The member takes over what was sent before accept()
    // ends the dialog.
    m_lancamento = l;
    accept();
}

/*
 * Builds the common part of the receipt list windows from a model of titles, widths and tabs, and
 * ties its controls to the handlers. Typing in the search box calls localiza() directly, while
 * filtering, clearing and title clicks hand it to helpers in forms as a callback. The concrete
 * window implements localiza() and aoMudarLinha(), the second being called when the current cell
 * of the documents' grid changes. The free functions prepare and fill the two grids and check the
 * typed period before a listing.
 */
#include "TelaCupons.h"

#include "Mensagens.h"
#include "Modal.h"
#include "TelasPedido.h"
#include "uDefault.h"
#include "uSupervisor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ortaga::cupons {

// Also used for the ICMS base and rate, so a percentage is shown with two decimals like a sum of
// money.
QString dinheiro(Currency v) {
    return formatarBrasileiro(v.exato(), 2);
}

// The caller owns the new item until setItem() hands it to a table.
QTableWidgetItem* celula(const QString& texto, bool direita) {
    auto* i = new QTableWidgetItem(texto);
    // Replaces the default flags, so the cell can be selected and copied from but not edited,
    // whatever the grid's edit triggers are.
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

void prepararDocumentos(QTableWidget* g, const QStringList& titulos) {
    // The columns must exist before the labels are set, because Qt labels only the columns already
    // there. The count follows the titles, so each row's texts must come in the same order.
    g->setColumnCount(static_cast<int>(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->setStyleSheet(
        QStringLiteral("QTableWidget { background: rgb(245,248,250); alternate-background-color: "
                       "rgb(231,236,241); } QTableWidget::item:selected { background: "
                       "rgb(192,192,192); color: black; font-weight: bold; }"));
    g->verticalHeader()->hide();
}

// The order of these 20 titles is a contract: mostrarItens() fills the cells by position and
// larguraItens() addresses columns 17 to 19 by number. A column added or moved here has to be
// changed there too.
void prepararItens(QTableWidget* g) {
    g->setColumnCount(20);
    g->setHorizontalHeaderLabels(
        {QStringLiteral("Item"),      QStringLiteral("Cód. Barras"), QStringLiteral("Código"),
         QStringLiteral("Descrição"), QStringLiteral("Quantidade"),  QStringLiteral("Und."),
         QStringLiteral("Preço"),     QStringLiteral("Valor Item"),  QStringLiteral("Desconto"),
         QStringLiteral("Acréscimo"), QStringLiteral("Total"),       QStringLiteral("NCM"),
         QStringLiteral("CEST"),      QStringLiteral("CFOP"),        QStringLiteral("ST"),
         QStringLiteral("CST"),       QStringLiteral("CSOSN"),       QStringLiteral("BC ICMS"),
         QStringLiteral("ICMS (%)"),  QStringLiteral("Val. ICMS")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
}

// The sum is of the items' `total`, the figure of the Total column, and not of `valorItem`. It is
// added up in the same pass that fills the rows.
Currency mostrarItens(QTableWidget* g, const QList<pos_fiscal::ItemNFCeLista>& itens) {
    // Going through zero rows drops the old cells and the current position, so nothing of the
    // receipt shown before remains.
    g->setRowCount(0);
    g->setRowCount(static_cast<int>(itens.size()));
    Currency total;
    for (int r = 0; r < itens.size(); ++r) {
        const pos_fiscal::ItemNFCeLista& i = itens[r];
        total += i.total;
        // A text's position is its column, and the alignment test below counts on it: 4 to 10 are
        // figures except 5, the unit, 11 to 16 are codes kept to the left, and 17 to 19 are
        // figures again. Quantity alone takes three decimals.
        const QStringList t{QString::number(i.item),
                            i.codBarra,
                            QString::number(i.produto),
                            i.descricao,
                            formatarBrasileiro(i.qtd.exato(), 3),
                            i.unidade,
                            dinheiro(i.preco),
                            dinheiro(i.valorItem),
                            dinheiro(i.desconto),
                            dinheiro(i.outros),
                            dinheiro(i.total),
                            i.ncm,
                            i.cest,
                            i.cfop,
                            i.st,
                            i.cst,
                            i.csosn,
                            dinheiro(i.baseIcms),
                            dinheiro(i.aliqIcms),
                            dinheiro(i.valorIcms)};
        // Numbers right-aligned: item, code, quantity, values and the ICMS figures.
        for (int c = 0; c < t.size(); ++c)
            g->setItem(r, c, celula(t[c], c == 0 || c == 2 || (c >= 4 && c != 5 && c <= 10) || c >= 17));
    }
    return total;
}

// int() cuts the fraction: with a window 1366 wide, column 18 gets 54 (from 54.64) and columns 17
// and 19 get 68.
void larguraItens(QTableWidget* g, int w) {
    g->setColumnWidth(17, int(w * 0.05));
    g->setColumnWidth(18, int(w * 0.04));
    g->setColumnWidth(19, int(w * 0.05));
}

// The authorization is not stored here, so a user who is no supervisor is asked again at the next
// call.
bool supervisorAutoriza(TfrmDefault& tela) {
    if (tela.sessao().supervisor)
        return true;
    TFrmSupervisor s(tela.contexto(), &tela);
    // Both conditions are needed: a cancelled dialog refuses, and so does an accepted one that
    // names nobody in `autorizador`.
    return forms::executarModal(s) == QDialog::Accepted && s.autorizador > 0;
}

bool conferirPeriodo(TfrmDefault& tela, QLineEdit* inicio, QLineEdit* fim) {
    const pos_fiscal::ChecagemPeriodo c =
        pos_fiscal::checarPeriodo(inicio->text(), fim->text(), QDate::currentDate());
    // Comes before the message: when the supervisor refuses, the function ends with no message of
    // its own and the focus stays where it was.
    if (c.pedeSupervisor && !supervisorAutoriza(tela))
        return false;
    // Any message stops the listing, even one that is not an error; `erro` only chooses how it is
    // shown. The focus then goes to the end of the period the check points at.
    if (!c.mensagem.isEmpty()) {
        if (c.erro)
            Mensagens::erro(c.mensagem);
        else
            Mensagens::informacao(c.mensagem);
        (c.focoFim ? fim : inicio)->setFocus();
        return false;
    }
    return true;
}

} // namespace ortaga::cupons

using namespace ortaga;

// The model is copied into the window because resizing, sorting and clearing read it long after
// construction.
TfrmListaCupons::TfrmListaCupons(Contexto& contexto, const cupons::ModeloListaCupons& modelo, QWidget* parent)
    : TfrmDefault(contexto, parent), m_modelo(modelo) {
    const forms::FiltroDocumentos filtro = forms::filtroDocumentos(modelo.filtro, modelo.tamanhoBusca, this);
    lblLocalizar = filtro.localizar;
    edtLoc = filtro.busca;
    maskInicio = filtro.inicio;
    maskFim = filtro.fim;
    btnFiltrar = filtro.filtrar;
    btnLimpar = filtro.limpar;
    linhaFiltro = filtro.linha;

    TabSet1 = new QTabBar(this);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    for (const QString& a : modelo.abas)
        TabSet1->addTab(a);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Made without a parent; PageControl1 takes ownership when addTab() receives the page below.
    // The same goes for tsItens.
    tsVendas = new QWidget;
    DBGrid1 = new QTableWidget(tsVendas);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    cupons::prepararDocumentos(DBGrid1, modelo.titulos);
    (new QVBoxLayout(tsVendas))->addWidget(DBGrid1);
    tsItens = new QWidget;
    DBGrid2 = new QTableWidget(tsItens);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    cupons::prepararItens(DBGrid2);
    lblTotalItens = new QLabel(QStringLiteral("0,00"), tsItens);
    lblTotalItens->setObjectName(QStringLiteral("lblTotalItens"));
    lblTotalNota = new QLabel(QStringLiteral("0,00"), tsItens);
    lblTotalNota->setObjectName(QStringLiteral("lblTotalNota"));
    layoutItens = new QVBoxLayout(tsItens);
    layoutItens->addWidget(DBGrid2);
    linhaTotais = new QHBoxLayout;
    linhaTotais->addStretch();
    linhaTotais->addWidget(new QLabel(QStringLiteral("Total Itens (Sem Desconto)"), tsItens));
    linhaTotais->addWidget(lblTotalItens);
    linhaTotais->addWidget(new QLabel(QStringLiteral("Total (Sem Desconto)"), tsItens));
    linhaTotais->addWidget(lblTotalNota);
    layoutItens->addLayout(linhaTotais);
    PageControl1->addTab(tsVendas, QStringLiteral("Vendas"));
    PageControl1->addTab(tsItens, QStringLiteral("Itens"));

    // The key line is filled here but not put into layoutTela: the concrete window decides where
    // it stands.
    const forms::LinhaChave chave = forms::linhaChave(modelo.rotuloChave, this);
    barraChave = chave.layout;
    edtChave = chave.chave;
    btnCopiarChave = chave.copiar;
    // Inside a dialog a push button may become the default one, and Enter would then copy the key.
    btnCopiarChave->setAutoDefault(false);
    lblTotal = new QLabel(QStringLiteral("0,00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    if (modelo.registrosAntesDoTotal)
        barraChave->addWidget(lblRegistros);
    barraChave->addWidget(new QLabel(QStringLiteral("TOTAL  |"), this));
    barraChave->addWidget(lblTotal);
    if (!modelo.registrosAntesDoTotal)
        barraChave->addWidget(lblRegistros);

    layoutTela = new QVBoxLayout(this);
    layoutTela->addWidget(filtro.grupo);
    layoutTela->addWidget(TabSet1);
    // The stretch of 1 gives the spare height to the pages, not to the frame or the tabs.
    layoutTela->addWidget(PageControl1, 1);

    forms::mesAteHoje(maskInicio, maskFim);

    // The signals are connected only after the controls are built and the period is filled,
    // because localiza() and aoMudarLinha() are pure virtual and must not be reached while this
    // constructor runs.
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(true); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { DBGrid1TitleClick(c); });
    // Fires for a move between columns of the same row too. mostrarDocumentos() blocks the grid's
    // signals while it fills, so after using it the window has to show the first row itself.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { aoMudarLinha(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { PageControl1->setCurrentWidget(tsItens); });
    connect(btnCopiarChave, &QPushButton::clicked, this,
            [this] { forms::copiarTexto(edtChave->text().trimmed()); });
    // The arrows in the search box walk the list.
    forms::moverComSetas(*this, edtLoc, DBGrid1);
}

// The handlers are lambdas connected with this window as their context object, so disconnecting by
// receiver removes them without keeping any connection handle.
TfrmListaCupons::~TfrmListaCupons() {
    // The controls outlive the window's own part: what they signal while going must not reach its handlers.
    for (QObject* o : std::initializer_list<QObject*>{edtLoc, TabSet1, PageControl1, DBGrid1, DBGrid2})
        QObject::disconnect(o, nullptr, this, nullptr);
}

// Column widths are shares of the window's width, so they are worked out again at every resize.
void TfrmListaCupons::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    tamanho();
}

// A share of 0.1 in a window 1366 wide gives 136. Columns with share 0, or beyond the end of the
// list, keep the width they have.
void TfrmListaCupons::tamanho() {
    const int w = width();
    for (int c = 0; c < m_modelo.larguras.size(); ++c)
        if (m_modelo.larguras[c] > 0)
            DBGrid1->setColumnWidth(c, int(w * m_modelo.larguras[c]));
    cupons::larguraItens(DBGrid2, w);
}

// Choosing the column already in use turns the direction round, so starting from ascending on
// column 1 ends in descending. Setting `descendente` to true here would give the opposite order.
void TfrmListaCupons::ordenarPeloNumero() {
    idx = 1;
    descendente = false;
    DBGrid1TitleClick(1);
}

// With the model's default columns, 2 (date) and 9 (total) raise the flag that empties the search,
// and only the date sends the focus to the start of the period instead of the search box.
void TfrmListaCupons::DBGrid1TitleClick(int coluna) {
    forms::ordenarPorTitulo(
        coluna, idx, descendente, DBGrid1, [this](int c) { return m_modelo.titulos.value(c); }, lblLocalizar,
        edtLoc, coluna == m_modelo.colunaData || coluna == m_modelo.colunaTotal, [this] { localiza(); },
        coluna == m_modelo.colunaData ? maskInicio : edtLoc);
}

// A period that is refused leaves the list as it was, since localiza() is not reached.
void TfrmListaCupons::btnFiltrarClick(bool doBotao) {
    if (!cupons::conferirPeriodo(*this, maskInicio, maskFim))
        return;
    forms::listarPeriodo(
        doBotao,
        [this] {
            // Has to run before the rows are counted: the returned value tells the helper whether
            // the new listing came out empty.
            localiza();
            return DBGrid1->rowCount() == 0;
        },
        edtLoc);
}

// The clearing itself is done by the helper; the model only decides whether the focus ends on the
// period or on the search box.
void TfrmListaCupons::btnLimparClick() {
    forms::limparFiltro(
        btnLimpar, maskInicio, maskFim, edtLoc, [this] { localiza(); },
        m_modelo.limparFocaPeriodo ? maskInicio : edtLoc);
}

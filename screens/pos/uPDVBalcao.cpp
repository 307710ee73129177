/*
 * Builds the counter tab's panel and turns what the cashier does in its two grids into calls to
 * the functions handed in as `m_tela`. The item grid and the search grid share one place in the
 * layout, and showing one hides the other. Rows come in from the caller as lists and are written
 * out as text, so a grid event passes back just a row number, which the caller must match to its
 * own list. The column order is repeated in the titles, in the cell arrays and in the width
 * samples, and the three must change together.
 */
#include "uPDVBalcao.h"

#include "EntradaItem.h"

#include "uDefault.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

QLineEdit* campoBalcao(QWidget* pai, const QString& nome, const QString& texto = QString()) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

} // namespace

// Being a QObject child of the tab, the page is destroyed with it. The widgets must be built
// before they are connected, since `ligar` uses the grids at once.
TPaginaBalcao::TPaginaBalcao(TelaBalcaoPDV tela, QWidget* aba)
    : QObject(aba), m_tela(std::move(tela)), m_aba(aba) {
    montar();
    ligar();
}

void TPaginaBalcao::montar() {
    m_PanelPDV = new QWidget(m_aba);
    m_PanelPDV->setObjectName(QStringLiteral("PanelPDV"));
    m_DBGridP = new QTableWidget(0, 8, m_PanelPDV);
    m_DBGridP->setObjectName(QStringLiteral("DBGridP"));
    m_DBGridP->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtd"),
         QStringLiteral("Un"), QStringLiteral("Preço"), QStringLiteral("Desconto"), QStringLiteral("Total")});
    m_DBGridP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGridP->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These seven columns are filled by position in `preencherBusca` and measured by position in
    // `tamanho`.
    m_DBGridBuscaP = new QTableWidget(0, 7, m_PanelPDV);
    m_DBGridBuscaP->setObjectName(QStringLiteral("DBGridBuscaP"));
    m_DBGridBuscaP->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                               QStringLiteral("Preço"), QStringLiteral("Estoque"),
                                               QStringLiteral("Und"), QStringLiteral("Local"),
                                               QStringLiteral("Est.Fiscal")});
    m_DBGridBuscaP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGridBuscaP->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGridBuscaP->setSelectionMode(QAbstractItemView::SingleSelection);
    // The explicit hide makes `buscaVisivel` answer false from the start, even before the window
    // is shown.
    m_DBGridBuscaP->hide();
    m_EdtProdutoP = campoBalcao(m_PanelPDV, QStringLiteral("EdtProdutoP"));
    m_edtQtdP = campoBalcao(m_PanelPDV, QStringLiteral("edtQtdP"), QStringLiteral("1"));
    m_EdtPrecoP = campoBalcao(m_PanelPDV, QStringLiteral("EdtPrecoP"), QStringLiteral("0,00"));
    m_edtTotalItemP = campoBalcao(m_PanelPDV, QStringLiteral("edtTotalItemP"), QStringLiteral("0,00"));
    // The cashier cannot type here; the text is set by `totalItem` and `limparEntrada`.
    m_edtTotalItemP->setReadOnly(true);
    m_lblTotalGeralP = new QLabel(QStringLiteral("0,00"), m_PanelPDV);
    m_lblTotalGeralP->setObjectName(QStringLiteral("lblTotalGeralP"));
    m_lblTotalGeralP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = m_lblTotalGeralP->font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    m_lblTotalGeralP->setFont(grande);
    // Entry boxes take 21, 21, 22 and 36 hundredths of the panel's width.
    auto* Panel10 = new QHBoxLayout;
    // The scale code finds the "Quantidade" and "Preço" captions by their text to turn them into
    // per-kilogram ones, so renaming them here means changing `TFrmPDV::OrtaBAL1LePeso` too.
    const std::pair<QString, QWidget*> grupos[] = {{QStringLiteral("Quantidade"), m_edtQtdP},
                                                   {QStringLiteral("Preço"), m_EdtPrecoP},
                                                   {QStringLiteral("Total Item"), m_edtTotalItemP},
                                                   {QStringLiteral("Total da Venda"), m_lblTotalGeralP}};
    const int partes[] = {21, 21, 22, 36};
    for (int i = 0; i < 4; ++i) {
        auto* g = new QVBoxLayout;
        g->addWidget(new QLabel(grupos[i].first, m_PanelPDV));
        g->addWidget(grupos[i].second);
        Panel10->addLayout(g, partes[i]);
    }
    auto* lp = new QVBoxLayout(m_PanelPDV);
    lp->addWidget(new QLabel(QStringLiteral("Produto"), m_PanelPDV));
    lp->addWidget(m_EdtProdutoP);
    // Both grids have the same stretch and a hidden widget takes no room in a layout, so whichever
    // is shown fills the whole space.
    lp->addWidget(m_DBGridP, 1);
    lp->addWidget(m_DBGridBuscaP, 1);
    lp->addLayout(Panel10);
    (new QVBoxLayout(m_aba))->addWidget(m_PanelPDV);
}

void TPaginaBalcao::ligar() {
    // Double click and the Enter keys share this path; it reads the grid's current row, which is
    // -1 when there is none.
    const auto tomarLinha = [this] { m_tela.tomarBusca(m_DBGridBuscaP->currentRow()); };
    connect(m_DBGridBuscaP, &QTableWidget::cellDoubleClicked, this, tomarLinha);
    // The next rows of the search when its grid is scrolled to the end.
    connect(m_DBGridBuscaP->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // A list that fits without scrolling has maximum 0 and value 0, and the first test keeps
        // it from asking for more. With a maximum of 40, value 39 does nothing and 40 asks for the
        // next rows.
        if (v > 0 && v >= m_DBGridBuscaP->verticalScrollBar()->maximum())
            m_tela.lerMaisBusca();
    });
    connect(m_DBGridBuscaP, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // Covers arrow keys and selection from code: with 50 rows, reaching row 49 asks for more.
        // An emptied grid reports row -1, which would pass the second test (-1 >= -1), hence the
        // first one.
        if (linha >= 0 && linha >= m_DBGridBuscaP->rowCount() - 1)
            m_tela.lerMaisBusca();
    });
    // Qt reports the main Enter key and the keypad's as different keys, so both are registered.
    for (int k : {Qt::Key_Return, Qt::Key_Enter})
        m_tela.janela->teclaEm(k, m_DBGridBuscaP, tomarLinha);
    connect(m_DBGridBuscaP, &QTableWidget::cellClicked, this,
            [this](int linha) { m_tela.clicarBusca(linha); });
    connect(m_DBGridP, &QTableWidget::cellDoubleClicked, this,
            [this](int linha) { m_tela.abrirItem(linha); });
    connect(m_DBGridP, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // The current row becomes -1 when the grid loses its last row, and that is not passed on.
        if (linha >= 0)
            m_tela.cursorItem(linha);
    });
}

namespace {

// Each figure column as wide as the largest value it shows (`amostras`, or its title) and a margin; column
// `texto` takes what is left of the grid's width, whatever the screen, on one line.
void ajustarColunas(QTableWidget* g, const QStringList& amostras, int texto) {
    // The titles may use another font than the cells, so each text is measured with its own.
    const QFontMetrics fm = g->fontMetrics();
    const QFontMetrics fmTitulo = g->horizontalHeader()->fontMetrics();
    const int margem = fm.horizontalAdvance(QStringLiteral("00")) +
                       2 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    g->setWordWrap(false);
    QHeaderView* cabecalho = g->horizontalHeader();
    for (int i = 0; i < g->columnCount(); ++i) {
        if (i == texto) {
            cabecalho->setSectionResizeMode(i, QHeaderView::Stretch);
            continue;
        }
        const QString titulo = g->horizontalHeaderItem(i) ? g->horizontalHeaderItem(i)->text() : QString();
        // With a sample 60 pixels wide, a title of 75 and a margin of 18, the column gets 93. A
        // column without a sample falls back to its title's width, because `value` gives an empty
        // string past the end of the list.
        const int largura =
            std::max(fm.horizontalAdvance(amostras.value(i)), fmTitulo.horizontalAdvance(titulo)) + margem;
        // Fixed sections cannot be dragged by the user, so the computed width stays until the next
        // call.
        cabecalho->setSectionResizeMode(i, QHeaderView::Fixed);
        g->setColumnWidth(i, largura);
    }
}

} // namespace

// Widths are measured with the fonts in force at the call, so a later font change needs another
// call. The empty sample in each list holds the place of the stretched description column and
// keeps the other samples on their own columns.
void TPaginaBalcao::tamanho() {
    // The largest values a sale and a product search show.
    ajustarColunas(m_DBGridP,
                   {QStringLiteral("999"), QStringLiteral("99999999"), QString(),
                    QStringLiteral("99.999,999"), QStringLiteral("UNID"), QStringLiteral("99.999,99"),
                    QStringLiteral("99.999,99"), QStringLiteral("999.999,99")},
                   2);
    ajustarColunas(m_DBGridBuscaP,
                   {QStringLiteral("99999999"), QString(), QStringLiteral("99.999,99"),
                    QStringLiteral("-99.999,999"), QStringLiteral("UNID"), QStringLiteral("PRATELEIRA 00"),
                    QStringLiteral("-99.999,999")},
                   1);
}

void TPaginaBalcao::mostrarItens(const QList<LinhaVenda>& itens, Currency total) {
    // Removing the row that holds the current cell moves that cell, so `cursorItem` may be called
    // from inside this line, before the new texts are written.
    m_DBGridP->setRowCount(static_cast<int>(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const LinhaVenda& l = itens[i];
        const QString celulas[] = {QString::number(l.item),
                                   QString::number(l.produto),
                                   l.descricao,
                                   paraMoeda(l.quantidade).toBrazilian(3),
                                   l.unidade,
                                   l.preco.toBrazilian(2),
                                   l.desconto.toBrazilian(2),
                                   l.valor.toBrazilian(2)};
        // The grid owns its cells, and setting a new one deletes the one it replaces, so rewriting
        // every row does not leak.
        for (int c = 0; c < 8; ++c)
            m_DBGridP->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    m_lblTotalGeralP->setText(total.toBrazilian(2));
}

void TPaginaBalcao::selecionarItem(int linha) {
    m_DBGridP->selectRow(linha);
}

// Hiding the search returns early and leaves its old rows in the hidden grid; the next showing
// rewrites them from row 0. A negative `cursor` selects nothing, while selecting the last row also
// triggers the request for more rows made in `ligar`.
void TPaginaBalcao::mostrarBusca(bool mostrar, const QList<ProdutoVenda>& produtos, int cursor) {
    m_DBGridBuscaP->setVisible(mostrar);
    m_DBGridP->setVisible(!mostrar);
    if (!mostrar)
        return;
    preencherBusca(produtos, 0);
    if (cursor >= 0)
        m_DBGridBuscaP->selectRow(cursor);
}

bool TPaginaBalcao::buscaVisivel() const {
    // Asks whether the grid itself was hidden, not whether it is on screen: `isVisible` would be
    // false whenever another tab is in front or the window is not yet shown.
    return !m_DBGridBuscaP->isHidden();
}

// `produtos` is the whole list, not just the new rows, because its size sets the row count. When a
// list of 50 grows to 80, `de` = 50 writes rows 50 to 79 and leaves the earlier cells alone.
void TPaginaBalcao::preencherBusca(const QList<ProdutoVenda>& produtos, int de) {
    m_DBGridBuscaP->setRowCount(static_cast<int>(produtos.size()));
    for (int i = de; i < produtos.size(); ++i) {
        const ProdutoVenda& p = produtos[i];
        const QString valores[] = {QString::number(p.codigo), p.descricao, p.VIRTUAL_PRECO.toBrazilian(2),
                                   textoCurto(p.qtdAtual, 3), p.unidade,   p.localizacao,
                                   textoCurto(p.qtdFiscal, 3)};
        for (int c = 0; c < 7; ++c)
            m_DBGridBuscaP->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
}

void TPaginaBalcao::selecionarBusca(int linha) {
    m_DBGridBuscaP->selectRow(linha);
}

void TPaginaBalcao::totalItem(Currency total) {
    m_edtTotalItemP->setText(total.toBrazilian(2));
}

// Restores the same starting texts as `montar`; the product field and the sale's total are not
// touched.
void TPaginaBalcao::limparEntrada() {
    m_edtQtdP->setText(QStringLiteral("1"));
    m_EdtPrecoP->setText(QStringLiteral("0,00"));
    m_edtTotalItemP->setText(QStringLiteral("0,00"));
}

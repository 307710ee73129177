/*
 * Builds the parts a period-filtered document list is assembled from and leaves the query itself
 * to the derived window. The filter button and each edit in the search box end in `localiza()`,
 * which the derived class implements; it can read the dates through `periodo` and hand its rows to
 * `preencher`. `idx` is the shared sort state: it indexes the titles and the grid columns alike,
 * and `marcarTitulos` has to run again after it changes. `montarFiltro` and `montarGrade` must
 * come before the methods that use their widgets, since those pointers are null until then.
 */
#include "uListaFiscal.h"

#include "Erro.h"
#include "LargurasColunas.h"
#include "Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Used both to write the starting dates and to read the typed ones, so it has to stay in step with
// the 99/99/9999 input mask.
const QString kData = QStringLiteral("dd/MM/yyyy");

// Rows painted alternately, the selected one grey with black bold text.
class Pintura : public QStyledItemDelegate {
public:
    Pintura(bool textoAzul, QObject* pai) : QStyledItemDelegate(pai), m_textoAzul(textoAzul) {}
    // The base call comes first because it fills the option from the item; the colours set after
    // it would otherwise be overwritten. Row 0 gets the darker tint, row 1 the lighter one, and so
    // on by parity.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (o->state & QStyle::State_Selected) {
            o->font.setBold(true);
            o->backgroundBrush = QColor(192, 192, 192);
            o->palette.setColor(QPalette::HighlightedText, Qt::black);
            // Set without a colour group, so it covers the active and inactive states: the
            // selected row keeps its grey when the window loses activation.
            o->palette.setColor(QPalette::Highlight, QColor(192, 192, 192));
        } else {
            o->backgroundBrush = i.row() % 2 == 0 ? QColor(231, 236, 241) : QColor(245, 248, 250);
            if (m_textoAzul)
                o->palette.setColor(QPalette::Text, QColor(0, 0, 128));
        }
    }
    // Any row may become the selected one, drawn bold: values are measured so.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The option arrives const, so a copy is marked as selected. The base measurement goes
        // through `initStyleOption`, which then makes the font bold, and a column sized this way
        // does not cut text when its row is selected.
        QStyleOptionViewItem selecionada = o;
        selecionada.state |= QStyle::State_Selected;
        return QStyledItemDelegate::sizeHint(selecionada, i);
    }

private:
    bool m_textoAzul;
};

} // namespace

TfrmListaFiscal::TfrmListaFiscal(ortaga::Contexto& contexto, const QStringList& titulos, QWidget* parent)
    : TfrmDefault(contexto, parent), m_titulos(titulos) {}

QPushButton* TfrmListaFiscal::botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai ? pai : this);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter typed in an edit
    // could then press one of them.
    b->setAutoDefault(false);
    b->setMinimumSize(70, 44);
    return b;
}

QLineEdit* TfrmListaFiscal::edicao(const char* nome, QWidget* pai, int tamanho, bool digitos) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    // The pattern also accepts an empty text, so a digits-only edit can still be blank when
    // `inteiro` reads it.
    if (digitos)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// Surrounding blanks are dropped before converting: " 12 " gives 12. An empty text, letters, or a
// number beyond the int range such as 2147483648 throws, so callers need a handler for `Erro`.
int TfrmListaFiscal::inteiro(const QLineEdit* e) {
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    if (!ok)
        throw ortaga::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(e->text()));
    return n;
}

void TfrmListaFiscal::montarFiltro(int tamanho, bool maiusculas) {
    filtro = new QGroupBox(QStringLiteral("F12 Filtro"), this);
    edtDataInicial = new QLineEdit(filtro);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QLineEdit(filtro);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QLineEdit* e : {edtDataInicial, edtDataFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    const QDate hoje = QDate::currentDate();
    // On 17 March the period starts as day 01 to day 17 of March.
    edtDataInicial->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    edtDataFinal->setText(hoje.toString(kData));
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar Período"), filtro);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setAutoDefault(false);
    lblLocalizar = new QLabel(QStringLiteral("Localizar"), filtro);
    edtPesquisa = new QLineEdit(filtro);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setMaxLength(tamanho);
    auto* lf = new QHBoxLayout(filtro);
    lf->addWidget(new QLabel(QStringLiteral("Período de"), filtro));
    lf->addWidget(edtDataInicial);
    lf->addWidget(new QLabel(QStringLiteral("até"), filtro));
    lf->addWidget(edtDataFinal);
    lf->addWidget(btnFiltrar);
    lf->addWidget(lblLocalizar);
    lf->addWidget(edtPesquisa, 1);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        localiza();
        edtPesquisa->setFocus();
    });
    // `textEdited` fires for the user's typing only, so the `setText` below does not enter this
    // handler again. That call moves the cursor to the end, hence the saved position: a letter
    // typed in the middle leaves the cursor where it was. The list is rebuilt last, when the box
    // already holds the upper-case text.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this, maiusculas](const QString& t) {
        if (maiusculas && t != t.toUpper()) {
            const int pos = edtPesquisa->cursorPosition();
            edtPesquisa->setText(t.toUpper());
            edtPesquisa->setCursorPosition(pos);
        }
        localiza();
    });
}

void TfrmListaFiscal::montarGrade(bool textoAzul) {
    // One column per title, in the same order, which is what lets `idx` serve for both.
    grid = new QTableWidget(0, static_cast<int>(m_titulos.size()), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setItemDelegate(new Pintura(textoAzul, grid));
}

// Call it after `montarFiltro`, because the edits are passed by their current pointer values. The
// grid is looked up only when a key is pressed. The arrows stop at both ends: with 5 rows, Down on
// row 4 stays on 4. On an empty grid the computed row is out of range and Qt ignores it.
void TfrmListaFiscal::teclasLista() {
    tecla(Qt::Key_F12, [this] { edtDataInicial->setFocus(); });
    teclaEm(Qt::Key_Up, edtPesquisa, [this] { grid->selectRow(qMax(0, grid->currentRow() - 1)); });
    teclaEm(Qt::Key_Down, edtPesquisa,
            [this] { grid->selectRow(qMin(grid->rowCount() - 1, grid->currentRow() + 1)); });
    teclaEm(Qt::Key_Return, edtDataInicial, [this] { edtDataFinal->setFocus(); });
    teclaEm(Qt::Key_Return, edtDataFinal, [this] { btnFiltrar->setFocus(); });
}

void TfrmListaFiscal::marcarTitulos() {
    // Taken from the header and not from a title item, so the bold of an earlier sort column is
    // not carried over.
    const QFont normal = grid->horizontalHeader()->font();
    for (int i = 0; i < m_titulos.size(); ++i) {
        auto* item = new QTableWidgetItem((i == idx ? QStringLiteral(">>") : QString()) + m_titulos[i]);
        QFont f = normal;
        f.setBold(i == idx);
        item->setFont(f);
        grid->setHorizontalHeaderItem(i, item);
    }
    // `value` yields an empty text if `idx` is outside the titles, where the index operator would
    // be invalid.
    lblLocalizar->setText(QStringLiteral("Localizar <<") + m_titulos.value(idx) + QStringLiteral(">>"));
}

// Both outputs are written even when the result is false, so they may hold invalid dates then.
// "31/02/2024" fits the input mask but is no date, and ends in the message.
bool TfrmListaFiscal::periodo(QDate& de, QDate& ate) const {
    de = QDate::fromString(edtDataInicial->text(), kData);
    ate = QDate::fromString(edtDataFinal->text(), kData);
    if (de.isValid() && ate.isValid())
        return true;
    ortaga::Mensagens::atencao(QStringLiteral("Informe um período válido (dd/mm/aaaa)!"));
    return false;
}

// `codigos` runs parallel to `linhas`: entry r is the code of row r. With codes 7, 9, 12 and
// `anterior` 9, row 1 is selected; with 8, row 0. If a code repeats, the last row bearing it wins.
// A `direita` that matches no column leaves the default alignment everywhere.
bool TfrmListaFiscal::preencher(const QList<QStringList>& linhas, const QList<int>& codigos, int anterior,
                                int direita) {
    // Going through zero drops the old items and the old current row before the new ones arrive.
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(linhas.size()));
    int linhaAnterior = -1;
    for (int r = 0; r < linhas.size(); ++r) {
        for (int c = 0; c < linhas[r].size(); ++c) {
            auto* item = new QTableWidgetItem(linhas[r][c]);
            if (c == direita)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        if (codigos.value(r) == anterior)
            linhaAnterior = r;
    }
    // Done before the exit for an empty list, so it runs in both cases.
    ortaga::forms::medirColunasAgora(grid);
    if (linhas.isEmpty())
        return false;
    grid->selectRow(linhaAnterior >= 0 ? linhaAnterior : 0);
    return true;
}

void TfrmListaFiscal::larguras(const QList<double>& partes) {
    const int w = width();
    // Adding 0.5 rounds to the nearest pixel: a quarter of 810 is 202.5 and becomes 203. The
    // window's width is read once, so a later resize needs another call.
    for (int i = 0; i < partes.size(); ++i)
        grid->setColumnWidth(i, int(w * partes[i] + 0.5));
}

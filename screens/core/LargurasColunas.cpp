/*
 * Widens table columns that are too narrow for their title or contents. A guard object attached to
 * the table reacts to two sources: a resized section is corrected at once, while model changes are
 * gathered into one measurement run from the event loop. Both end in alargar(), which enlarges a
 * column when needed and never shrinks it. The guard is found again by its object name, which
 * keeps it to one per table and lets medirColunasAgora() reach it.
 */
#include "LargurasColunas.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace ortaga::forms {

namespace {

// The width of a column's title drawn bold, as the lists draw the title of their ordering column (which any
// column becomes on a click), with the header's margins and a little room.
int tituloNegrito(QTableView* grade, int coluna) {
    const QHeaderView* h = grade->horizontalHeader();
    const QAbstractItemModel* m = grade->model();
    const QVariant fonte = m->headerData(coluna, Qt::Horizontal, Qt::FontRole);
    QFont negrito = fonte.canConvert<QFont>() ? fonte.value<QFont>() : h->font();
    negrito.setBold(true);
    const QString titulo = m->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
    // An untitled column asks for no room here, so its header hint and its values decide the
    // width.
    if (titulo.isEmpty())
        return 0;
    const int margem = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // The margin counts on both sides: a title 50 pixels wide with a margin of 4 needs 50 + 8 + 4
    // = 62.
    return QFontMetrics(negrito).horizontalAdvance(titulo) + 2 * margem + 4;
}

// The width a column's title and its values shown need. sizeHintForColumn is public in QAbstractItemView.
int necessaria(QTableView* grade, int coluna) {
    const QAbstractItemView* lista = grade;
    return std::max({grade->horizontalHeader()->sectionSizeHint(coluna), tituloNegrito(grade, coluna),
                     lista->sizeHintForColumn(coluna)});
}

bool ajustavel(const QHeaderView* h, int coluna) {
    // Without the size test, a column collapsed to width 0 would be widened and show up again.
    if (h->isSectionHidden(coluna) || h->sectionSize(coluna) <= 0)
        return false;
    const QHeaderView::ResizeMode modo = h->sectionResizeMode(coluna);
    return modo == QHeaderView::Interactive || modo == QHeaderView::Fixed;
}

// Child of the table it watches, and so deleted with it. It has no Q_OBJECT macro, which is why
// lookups search for a plain QObject by name.
class Guarda : public QObject {
public:
    static constexpr const char* Nome = "guardaColunasLegiveis";
    explicit Guarda(QTableView* grade) : QObject(grade), m_grade(grade) {
        setObjectName(QLatin1String(Nome));
        QHeaderView* h = grade->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this](int coluna, int, int) { alargar(coluna); });
        ligarModelo();
    }

    void todas() {
        // Cleared first so that a direct call also cancels a queued measurement: the timer still
        // fires but finds the flag down and does nothing.
        m_pendente = false;
        if (!m_grade || !m_grade->model())
            return;
        ligarModelo(); // a model set after the window was shown
        for (int c = 0; c < m_grade->model()->columnCount(); ++c)
            alargar(c);
    }

private:
    void ligarModelo() {
        QAbstractItemModel* m = m_grade->model();
        // Stopping at a model already connected keeps its signals from being connected twice,
        // since todas() comes through here on every run.
        if (!m || m == m_modelo)
            return;
        m_modelo = m;
        const auto depois = [this] { agendar(); };
        connect(m, &QAbstractItemModel::modelReset, this, depois);
        connect(m, &QAbstractItemModel::rowsInserted, this, depois);
        connect(m, &QAbstractItemModel::dataChanged, this, depois);
        connect(m, &QAbstractItemModel::layoutChanged, this, depois);
        connect(m, &QAbstractItemModel::headerDataChanged, this, depois);
        connect(m, &QAbstractItemModel::columnsInserted, this, depois);
    }
    void agendar() {
        if (m_pendente)
            return;
        // A burst of changes costs one measurement: after 200 rowsInserted signals in a row, only
        // the first starts a timer. The zero delay lets the current work finish before the columns
        // are measured.
        m_pendente = true;
        QTimer::singleShot(0, this, [this] {
            if (m_pendente)
                todas();
        });
    }
    void alargar(int coluna) {
        if (m_ajustando || !m_grade)
            return;
        QHeaderView* h = m_grade->horizontalHeader();
        if (!ajustavel(h, coluna))
            return;
        const int precisa = necessaria(m_grade, coluna);
        if (h->sectionSize(coluna) >= precisa)
            return;
        // resizeSection() emits sectionResized, which leads back into this method. If the window
        // sets 50 where 80 is needed, the width goes to 80 and the nested call returns at the
        // flag.
        m_ajustando = true;
        h->resizeSection(coluna, precisa);
        m_ajustando = false;
    }

    QPointer<QTableView> m_grade;
    // Becomes null when the model is destroyed, so a new model at the same address is not mistaken
    // for one already connected.
    QPointer<QAbstractItemModel> m_modelo;
    bool m_ajustando = false;
    bool m_pendente = false;
};

} // namespace

void manterColunasLegiveis(QTableView* grade) {
    // Only direct children are searched, so the guard of a table nested inside this one does not
    // count.
    if (!grade || grade->findChild<QObject*>(QLatin1String(Guarda::Nome), Qt::FindDirectChildrenOnly))
        return;
    auto* g = new Guarda(grade);
    g->todas();
}

void medirColunasAgora(QTableView* grade) {
    if (!grade)
        return;
    // The cast relies on the name alone, so no other direct child of the table may use it.
    if (auto* g = static_cast<Guarda*>(
            grade->findChild<QObject*>(QLatin1String(Guarda::Nome), Qt::FindDirectChildrenOnly)))
        g->todas();
}

} // namespace ortaga::forms

#include "LargurasColunas.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace ortaga::forms {

namespace {

// The width a column's title and its values shown need. sizeHintForColumn is public in QAbstractItemView.
int necessaria(QTableView* grade, int coluna) {
    const QAbstractItemView* lista = grade;
    return std::max(grade->horizontalHeader()->sectionSizeHint(coluna), lista->sizeHintForColumn(coluna));
}

bool ajustavel(const QHeaderView* h, int coluna) {
    if (h->isSectionHidden(coluna) || h->sectionSize(coluna) <= 0)
        return false;
    const QHeaderView::ResizeMode modo = h->sectionResizeMode(coluna);
    return modo == QHeaderView::Interactive || modo == QHeaderView::Fixed;
}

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
        m_pendente = true;
        QTimer::singleShot(0, this, [this] { todas(); });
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
        m_ajustando = true;
        h->resizeSection(coluna, precisa);
        m_ajustando = false;
    }

    QPointer<QTableView> m_grade;
    QPointer<QAbstractItemModel> m_modelo;
    bool m_ajustando = false;
    bool m_pendente = false;
};

} // namespace

void manterColunasLegiveis(QTableView* grade) {
    if (!grade || grade->findChild<QObject*>(QLatin1String(Guarda::Nome), Qt::FindDirectChildrenOnly))
        return;
    auto* g = new Guarda(grade);
    g->todas();
}

} // namespace ortaga::forms

/*
 * Offers the variants of a product in a two-column table and leaves the chosen code in idGrade.
 * Table row and list index are the same number, which both the price signal and escolher rely on,
 * so the table must not be sorted on its own. Moving between rows emits the price; a double click
 * or Enter goes through escolher.
 */
#include "uGrade.h"

#include "Conexao.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;

TFrmGrade::TFrmGrade(ortaga::Contexto& contexto, QList<catalogo::LinhaGrade> grades, QWidget* parent)
    : TfrmDefault(contexto, parent), m_grades(std::move(grades)) {
    setObjectName(QStringLiteral("FrmGrade"));
    setWindowTitle(QStringLiteral("Grade de Produto"));
    DBGrid1 = new QTableWidget(static_cast<int>(m_grades.size()), 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Preço")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < m_grades.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_grades[i].descricao));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_grades[i].preco.toBrazilian(2)));
    }
    (new QVBoxLayout(this))->addWidget(DBGrid1);
    resize(360, 300);
    // Qt reports row -1 when no cell is current, hence the range check before the list is read.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < m_grades.size())
            emit linhaMudou(m_grades[linha].preco);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
    // Qt has separate codes for the main Return key and the keypad Enter.
    teclaEm(Qt::Key_Return, DBGrid1, [this] { escolher(); });
    teclaEm(Qt::Key_Enter, DBGrid1, [this] { escolher(); });
    // An empty list has no current row, so escolher then closes with idGrade still 0.
    if (!m_grades.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TFrmGrade::escolher() {
    const int linha = DBGrid1->currentRow();
    if (linha >= 0 && linha < m_grades.size())
        idGrade = m_grades[linha].codigo;
    accept();
}

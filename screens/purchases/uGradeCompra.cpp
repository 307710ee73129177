/*
 * Lets the user spread a purchase item's quantity over the product's grade, with a quantity and a
 * price for each row. The cells hold the edited values: grade() reads them into a copy of the
 * list, and both the running sum and the closing check use that result. Closing goes through
 * reject(), which keeps the dialog open while recusaGrade() returns a refusal.
 */
#include "uGradeCompra.h"

#include "Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga::compras;
using ortaga::Currency;

TFrmGradeCo::TFrmGradeCo(ortaga::Contexto& contexto, Quantidade qtdItem, QList<GradeCompra> grade,
                         QWidget* parent)
    : TfrmDefault(contexto, parent), m_qtdItem(qtdItem), m_grade(std::move(grade)) {
    setObjectName(QStringLiteral("FrmGradeCo"));
    setWindowTitle(QStringLiteral("Compra | Grade de Produto"));
    resize(480, 400);
    grid = new QTableWidget(static_cast<int>(m_grade.size()), 3, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QStringLiteral("Preço")});
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 0; i < m_grade.size(); ++i) {
        // The description is read-only because grade() does not read this column back.
        auto* d = new QTableWidgetItem(m_grade[i].descricao);
        d->setFlags(d->flags() & ~Qt::ItemIsEditable);
        grid->setItem(i, 0, d);
        grid->setItem(i, 1, new QTableWidgetItem(m_grade[i].qtd.toBrazilian(3)));
        grid->setItem(i, 2, new QTableWidgetItem(m_grade[i].preco.toBrazilian(2)));
    }
    lblQtdItem = new QLabel(qtdItem.toBrazilian(3), this);
    lblQtdItem->setObjectName(QStringLiteral("lblQtdItem"));
    lblQtdGrade = new QLabel(this);
    lblQtdGrade->setObjectName(QStringLiteral("lblQtdGrade"));
    btnFechar = new QPushButton(QStringLiteral("Esc | Fechar"), this);
    // Otherwise Enter in the dialog could press this button and close it while the user is still
    // typing.
    btnFechar->setAutoDefault(false);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Quantidade Item"), this));
    rodape->addWidget(lblQtdItem);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Quantidade Grade"), this));
    rodape->addWidget(lblQtdGrade);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grid, 1);
    v->addLayout(rodape);
    v->addWidget(btnFechar, 0, Qt::AlignRight);
    // Connected only after the cells are filled: somar() reads columns 1 and 2 of each row through
    // grade(), and a cell not yet set would be a null item.
    connect(grid, &QTableWidget::itemChanged, this, [this] { somar(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    somar();
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 1);
}

// Leaves m_grade as it was given, so a caller must use the returned list. A quantity typed as "-2"
// comes back as 0.
QList<GradeCompra> TFrmGradeCo::grade() const {
    QList<GradeCompra> r = m_grade;
    for (int i = 0; i < r.size(); ++i) {
        const auto q = Quantidade::parse(grid->item(i, 1)->text().trimmed());
        const auto p = Currency::parse(grid->item(i, 2)->text().trimmed());
        // Negative or unreadable values count as 0.
        r[i].qtd = q && *q > Quantidade() ? q->rounded(3) : Quantidade();
        r[i].preco = p && *p > Currency() ? p->rounded(2) : Currency();
    }
    return r;
}

void TFrmGradeCo::somar() {
    Quantidade soma;
    for (const GradeCompra& g : grade())
        soma += g.qtd;
    lblQtdGrade->setText(soma.toBrazilian(3));
}

void TFrmGradeCo::reject() {
    // Moving the current cell commits an editor still open.
    const QModelIndex atual = grid->currentIndex();
    // Setting the same index again would change nothing, so the current cell is cleared first and
    // then restored. This must happen before grade() reads the cells, or the last typed value
    // would be missed.
    grid->setCurrentIndex(QModelIndex());
    grid->setCurrentIndex(atual);
    const QString recusa = recusaGrade(m_qtdItem, grade());
    if (!recusa.isEmpty()) {
        ortaga::Mensagens::erro(recusa);
        return;
    }
    // Closing ends as Accepted even though it came through reject(), because the grade has passed
    // the check by now.
    QDialog::done(QDialog::Accepted);
}

/*
 * Shows a seller picker whose list is read again whenever the typed text changes. PosOnShow and
 * the text field both go through Localiza, which refills m_vendedores and the grid row for row, so
 * a grid row number is also the index with which escolher copies the code and the name out before
 * it accepts the window. A caller that sets idVendedor before showing it finds that seller already
 * selected.
 */
#include "uConsVendedor.h"

#include "SessaoVenda.h"
#include "Vendas.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;

TFrmConsVendedor::TFrmConsVendedor(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_vendas(contexto.conexao()) {
    setObjectName(QStringLiteral("FrmConsVendedor"));
    setWindowTitle(QStringLiteral("Lista de Vendedores"));
    edtLoc = new QLineEdit(this);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("NOME")});
    DBGrid1->setColumnWidth(0, 300);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* l = new QVBoxLayout(this);
    l->addWidget(edtLoc);
    l->addWidget(DBGrid1);
    resize(304, 416);
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { Localiza(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
    tecla(Qt::Key_Return, [this] { escolher(); });
    tecla(Qt::Key_Enter, [this] { escolher(); });
    const auto mover = [this](int passo) {
        const int linha = std::clamp(DBGrid1->currentRow() + passo, 0, DBGrid1->rowCount() - 1);
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(linha, 0);
    };
    // The arrows are tied to the search field, so the list can be walked without leaving the
    // typing; Up on the first row and Down on the last stay where they are.
    teclaEm(Qt::Key_Up, edtLoc, [mover] { mover(-1); });
    teclaEm(Qt::Key_Down, edtLoc, [mover] { mover(1); });
}

void TFrmConsVendedor::PosOnShow() {
    Localiza();
    edtLoc->setFocus();
}

void TFrmConsVendedor::Localiza() {
    m_vendedores = m_vendas.vendedores(edtLoc->text());
    DBGrid1->setRowCount(static_cast<int>(m_vendedores.size()));
    // -1 stands for an empty result, where no row is made current. Otherwise the first row is the
    // fallback and a row whose code equals idVendedor replaces it: if the third seller matches,
    // atual ends as 2.
    int atual = m_vendedores.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_vendedores.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_vendedores[i].nome));
        if (m_vendedores[i].codigo == idVendedor)
            atual = i;
    }
    if (atual >= 0)
        DBGrid1->setCurrentCell(atual, 0);
}

void TFrmConsVendedor::escolher() {
    // No row (the filter found nothing): the seller stays as it came in.
    const int linha = DBGrid1->currentRow();
    if (linha >= 0 && linha < m_vendedores.size()) {
        idVendedor = m_vendedores[linha].codigo;
        vNome = m_vendedores[linha].nome;
    }
    accept();
}

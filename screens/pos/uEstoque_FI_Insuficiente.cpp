/*
 * Lists the items of a sale that lack fiscal stock and, by the button or F5, has them replaced by
 * substitutes. The list is read once, in the constructor. A successful replacement sets
 * vMudouEstoque and accepts the window, while a refused one shows the reason and leaves it open
 * for another try.
 */
#include "uEstoque_FI_Insuficiente.h"

#include "Erro.h"
#include "Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;

// The connection is kept by reference and used again by btnCorrigirClick, so it must outlive the
// window.
TfrmEstoque_FI_Insuficiente::TfrmEstoque_FI_Insuficiente(Conexao& conexao, int venda, QWidget* parent)
    : QDialog(parent), m_conexao(conexao), m_venda(venda) {
    setObjectName(QStringLiteral("frmEstoque_FI_Insuficiente"));
    setWindowTitle(QStringLiteral("Lista de Produtos com Estoque Fiscal Insuficiente"));
    auto* l = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList titulos{QStringLiteral("Item"),       QStringLiteral("Código"),
                              QStringLiteral("Descrição"),  QStringLiteral("Qtd"),
                              QStringLiteral("Qtd.Fiscal"), QStringLiteral("Preço"),
                              QStringLiteral("Total")};
    grid->setColumnCount(int(titulos.size()));
    grid->setHorizontalHeaderLabels(titulos);
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    l->addWidget(grid);
    btnCorrigir = new QPushButton(QStringLiteral("F5  Corrigir Produtos"), this);
    l->addWidget(btnCorrigir);
    connect(btnCorrigir, &QPushButton::clicked, this, [this] { btnCorrigirClick(); });

    qryItem = pos_fiscal::itensSemEstoqueFiscal(m_conexao, m_venda);
    grid->setRowCount(int(qryItem.size()));
    for (int r = 0; r < qryItem.size(); ++r) {
        const auto& i = qryItem[r];
        // Follows the order of titulos: quantities with three places, prices and totals with two.
        const QStringList valores{QString::number(i.item), QString::number(i.produto), i.descricao,
                                  i.qtd.toBrazilian(3),    i.qtdFiscal.toBrazilian(3), i.preco.toBrazilian(2),
                                  i.total.toBrazilian(2)};
        for (int c = 0; c < valores.size(); ++c) {
            auto* item = new QTableWidgetItem(valores[c]);
            // From column 3 on the cells are quantities and money, aligned right so that their
            // digits line up.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    resize(900, 400);
}

void TfrmEstoque_FI_Insuficiente::btnCorrigirClick() {
    // Since keyPressEvent asks isEnabled before acting on F5, this holds off the key as well as
    // the click while the replacement runs. An Erro turns it on again; after success the window
    // closes.
    btnCorrigir->setEnabled(false);
    vMudouEstoque = false;
    try {
        pos_fiscal::substituirSemEstoque(m_conexao, m_venda);
    } catch (const Erro& e) {
        btnCorrigir->setEnabled(true);
        Mensagens::erro(e.mensagem());
        return;
    }
    vMudouEstoque = true;
    Mensagens::informacao(QStringLiteral("Produtos alterados com sucesso!"));
    accept();
}

// F5 is swallowed even while the button is off. Other keys go to QDialog, whose Esc rejects the
// window.
void TfrmEstoque_FI_Insuficiente::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        if (btnCorrigir->isEnabled())
            btnCorrigirClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

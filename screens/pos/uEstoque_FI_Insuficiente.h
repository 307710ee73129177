#pragma once

#include "Conexao.h"
#include "TelasFiscaisPDV.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// The sale's items short of fiscal stock, before its NFC-e is issued: F5 gives each a substitute product
// with fiscal stock (all or none), Esc closes. vMudouEstoque tells the issue that the items were replaced.
class TfrmEstoque_FI_Insuficiente : public QDialog {
    Q_OBJECT
public:
    TfrmEstoque_FI_Insuficiente(ortaga::Conexao& conexao, int venda, QWidget* parent = nullptr);

    QList<ortaga::pos_fiscal::ItemSemEstoque> qryItem;
    QTableWidget* grid;
    QPushButton* btnCorrigir;
    bool vMudouEstoque = false;

    void btnCorrigirClick(); // F5

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ortaga::Conexao& m_conexao;
    int m_venda;
};

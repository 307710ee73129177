#pragma once

#include "uDefault.h"

class QLabel;
class QPushButton;
class QTabWidget;

// "Forma de Pagamento": the payment of the sale screen's sale. The sale screen sets the fields below, opens
// the sale with abrirVenda and shows the window; vFinalizou tells it afterwards whether the sale was
// concluded.
class TfrmFechaVenda : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmFechaVenda(ortaga::Sessao& sessao, QWidget* parent = nullptr);

    QString vPessoa;
    int Tag = 1; // 2: closing with price tables
    bool vFinalizou = false;
    QTabWidget* PageControl1; // payment page, finishing page
    QTabWidget* PageControl2; // "Totais", "Informações Adicionais"
    QWidget* JVDBGrid1;
    QWidget* pngeral;
    QWidget* Totais;
    QWidget* pnTaxaEntrega;
    QLabel* lblTotal;
    QPushButton* btnFinalizar;
    QPushButton* btnCancelar;

    // Opens the sale (and, on a cashier, its items) by its code.
    void abrirVenda(int codigo, bool comItens = true);
    int codigoVenda() const { return m_venda; }

private:
    int m_venda = 0;
};

#pragma once

#include "uDefault.h"

#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The sales of a period with their items ("Consultar Vendas"). The caller reads Tag afterwards: 0 nothing
// chosen, 1 change the chosen sale, 2 cancel it; and the chosen sale's CODIGO and TELA.
class TfrmConsVendas : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmConsVendas(const ortaga::Sessao& sessao, QWidget* parent = nullptr);

    int Tag = 0;

    QLineEdit* edtInicio; // "dd/mm/yyyy"
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QTableWidget* grdVendas;
    QTableWidget* grdItens;
    QLabel* lblRegistros;
    QPushButton* btnAlterar;  // "F3 | Alterar"
    QPushButton* btnCancelar; // "F4 | Cancelar"

    // The sale on the grid's current row (empty when there is none).
    QVariantMap vendaAtual() const;
    int codigo() const;
    QString tela() const;

    void btnFiltrarClick();
    void escolher(int tag);

private:
    void mostrarVendas();
    void mostrarItens();
    void pintar();

    QList<QVariantMap> m_vendas;
    QList<QVariantMap> m_itens;
};

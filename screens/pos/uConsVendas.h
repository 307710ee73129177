#pragma once

#include "ResumoCaixa.h"
#include "uDefault.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The sales of a period with their items ("Consultar Vendas"). The caller reads Tag afterwards: 0 nothing
// chosen, 1 change the chosen sale, 2 cancel it; and the chosen sale's CODIGO and TELA.
class TfrmConsVendas : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmConsVendas(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    int Tag = 0;

    QLineEdit* edtInicio; // "dd/mm/yyyy"
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QTableWidget* grdVendas;
    QTableWidget* grdItens;
    QLabel* lblRegistros;
    QPushButton* btnAlterar;  // "F3 | Alterar"
    QPushButton* btnCancelar; // "F4 | Cancelar"

    // The sale on the grid's current row (codigo 0 when there is none).
    ortaga::pos::VendaConsulta vendaAtual() const;
    int codigo() const;
    QString tela() const;

    void btnFiltrarClick();
    void escolher(int tag);
    // Only a look at the sales of a fixed period (the cash book's): the dates and the filter are locked,
    // nothing is chosen to be changed or cancelled.
    void somenteConsulta(const QDate& inicio, const QDate& fim);

private:
    void mostrarVendas();
    void mostrarItens();
    void pintar();

    QList<ortaga::pos::VendaConsulta> m_vendas;
    QList<ortaga::pos::ItemConsulta> m_itens;
    bool m_somenteConsulta = false;
};

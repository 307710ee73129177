#pragma once

#include "ResumoCaixa.h"
#include "uDefault.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The sales list's widgets.
struct TelaConsVendas {
    QLineEdit* edtInicio = nullptr; // "dd/mm/yyyy"
    QLineEdit* edtFim = nullptr;
    QPushButton* btnFiltrar = nullptr;
    QTableWidget* grdVendas = nullptr;
    QTableWidget* grdItens = nullptr;
    QLabel* lblRegistros = nullptr;
    QPushButton* btnAlterar = nullptr;  // "F3 | Alterar"
    QPushButton* btnCancelar = nullptr; // "F4 | Cancelar"
};

// The sales of a period with their items ("Consultar Vendas"). The caller reads escolha() afterwards (nothing
// chosen, change the chosen sale, or cancel it) and the chosen sale's CODIGO and TELA.
class TfrmConsVendas : public TfrmDefault, private TelaConsVendas {
    Q_OBJECT
public:
    enum class Escolha { Nenhuma, Alterar, Cancelar };

    // `resumos`: the sales and their items, read through it.
    TfrmConsVendas(ortaga::Contexto& contexto, ortaga::pos::ResumosCaixa& resumos, QWidget* parent = nullptr);

    Escolha escolha() const { return m_escolha; }
    // The widgets, for the tests that drive them.
    const TelaConsVendas& campos() const { return *this; }

    // The sale on the grid's current row (codigo 0 when there is none).
    ortaga::pos::VendaConsulta vendaAtual() const;
    int codigo() const;
    QString tela() const;

    void btnFiltrarClick();
    void escolher(Escolha escolha);
    // Only a look at the sales of a fixed period (the cash book's): the dates and the filter are locked,
    // nothing is chosen to be changed or cancelled.
    void somenteConsulta(const QDate& inicio, const QDate& fim);

private:
    void mostrarVendas();
    void mostrarItens();
    void pintar();

    QList<ortaga::pos::VendaConsulta> m_vendas;
    QList<ortaga::pos::ItemConsulta> m_itens;
    ortaga::pos::ResumosCaixa& m_resumos;
    bool m_somenteConsulta = false;
    Escolha m_escolha = Escolha::Nenhuma;
};

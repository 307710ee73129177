#pragma once

#include "CadastroCaixa.h"
#include "PainelLista.h"
#include "uDefault.h"

#include <QDate>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The cash book: the movements of a period, of one account or all, with the live search on the sort column,
// the period's totals, the balance before it and at its end; printing; new, changed and deleted hand-made
// rows. Rows made by sales, purchases, settlements, transfers or register closings are refused here.
class TfrmCaixa : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmCaixa(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtDataInicial;
    QLineEdit* edtDataFinal;
    QPushButton* btnFiltrar; // "Filtrar Período" (F9)
    QComboBox* cbConta;      // F12
    PainelLista* lista;
    QLabel* lblTituloSaldoAnterior;
    QLabel* lblSaldoAnterior;
    QLabel* lblEntrada;
    QLabel* lblSaida;
    QLabel* lblSaldo;
    QPushButton* btnNovo;      // F2
    QPushButton* btnAlterar;   // F3
    QPushButton* btnImprimir;  // F4
    QPushButton* btnAtualizar; // F5
    QPushButton* btnConsultar; // F6
    QPushButton* btnExcluir;   // Del

    ortaga::financeiro::CadastroCaixa& cadastro() { return *m_cadastro; }

    void btnFiltrarClick();
    void btnNovoClick();
    void btnAlterarClick();
    void btnImprimirClick();
    void btnAtualizarClick();
    void btnConsultarClick();
    void btnExcluirClick();

    // Each time the tab comes to the front: the account list again and the list with it.
    Q_INVOKABLE void FormActivate();

    // The sales list of the sale screens, shown for the period (F6); the family that owns it hands it to the
    // context at start. "F6 | Consultar" is shown only once it is given.
    struct ConsultaVendas {
        std::function<void(ortaga::Contexto&, QWidget* pai, const QDate& inicio, const QDate& fim)> mostrar;
    };
    const ConsultaVendas* consultarVendas() const;

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void carregarContas();
    void mostrarTotais();
    ortaga::financeiro::ColunaCaixa colunaAtual() const;

    std::unique_ptr<ortaga::financeiro::CadastroCaixa> m_cadastro;
};

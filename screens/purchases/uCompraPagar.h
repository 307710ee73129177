#pragma once

#include "Compras.h"
#include "uDefault.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Contas à Pagar - Parcelas": splits the total of a purchase being finished into instalments after an
// optional cash down payment. Nothing is written here: the finalisation writes what was concluded together
// with the stock. F2 generates, F3 clears the list, F4 cancels, F5 concludes.
class TfrmCPParcela : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCPParcela(ortaga::Contexto& contexto, int compra, ortaga::Currency total, QWidget* parent = nullptr);

    QLineEdit* edtSubTotal;
    QLineEdit* edtEntrada; // "Entrada(Dinheiro)"
    QLineEdit* edtTotal;
    QLineEdit* edtParcelas;
    QLineEdit* edtIntervalo;
    QTableWidget* grid; // Documento, Vencimento, Valor
    QLabel* lblTotalParcelas;
    QPushButton* BtnGerar;
    QPushButton* BtnExcluir;
    QPushButton* btnVoltar;
    QPushButton* btnAvancar;

    void BtnGerarClick();
    void BtnExcluirClick();
    void btnAvancarClick();

    // Set when the clerk concluded: the purchase may close with this.
    std::optional<ortaga::compras::Parcelamento> resultado;

private:
    void atualizarTotal();
    void mostrar(const QList<ortaga::financeiro::ParcelaCompra>& parcelas);
    QList<ortaga::financeiro::ParcelaCompra> parcelasDaGrade(bool* ok) const;
    void somar();

    int m_compra;
    ortaga::Currency m_subtotal;
};

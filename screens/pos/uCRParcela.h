#pragma once

#include "FechaVenda.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The dialogs the closing opens for a payment line that needs the cashier's choice: the instalments of a
// credit sale and the account of a deposit. Each returns the choice; the closing service posts it with the
// rest of the sale's money.

// What the payment window asks of the instalments window: the sale, the amount to split and the method's
// proposal.
struct PedidoParcelas {
    int venda = 0;
    ortaga::Currency valor;
    int parcelas = 1;
    int intervalo = 0; // days between instalments
};

class TfrmCRParcela : public QDialog {
    Q_OBJECT
public:
    // The instalments of `pedido`, its proposal in the fields.
    explicit TfrmCRParcela(const PedidoParcelas& pedido, QWidget* parent = nullptr);
    explicit TfrmCRParcela(QWidget* parent = nullptr);

    QLineEdit* edtParcelas;
    QLineEdit* edtIntervalo;
    QTableWidget* grade; // Documento, Vencimento, Valor
    QLabel* lblTotal;
    QLabel* lblTotalParcelas;
    QPushButton* btnGerar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnBoleto;
    QPushButton* btnConcluir;

    // True once the cashier concluded; `parcelas` then holds what was accepted.
    bool vChamaImpressao = false;
    QList<ortaga::pos::Parcela> parcelas;
    // "F5|Boleto" concluded: the closing issues the instalments' slips once it has posted them.
    bool emitirBoletos = false;

    void btnGerarClick();
    void btnExcluirClick();
    void btnConcluirClick();
    void btnBoletoClick();
    // The rows of the grid as instalments; false (with the message shown) when one cannot be read.
    bool lerGrade(QList<ortaga::pos::Parcela>& lidas);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostrar(const QList<ortaga::pos::Parcela>& lista);
    void somar();
    // The check of "F7|Concluir" and "F5|Boleto"; false (with the message shown) when the grid can't go.
    bool conferir(QList<ortaga::pos::Parcela>& lidas);
    PedidoParcelas m_pedido;
    bool m_mostrado = false;
};

class TFrmContaDeposito : public QDialog {
    Q_OBJECT
public:
    // `valor`: the deposit shown; `proposta`: the account chosen at first (none when 0 or not listed).
    TFrmContaDeposito(const QList<std::pair<int, QString>>& contas, ortaga::Currency valor = {},
                      int proposta = 0, QWidget* parent = nullptr);

    QComboBox* cbConta; // starts with no account chosen
    QLabel* lblValor;
    QPushButton* btnConcluir;
    QPushButton* btnCancelar;

    bool PodeFechar = false;      // a button was used: the window may close
    bool vChamaImpressao = false; // "F4|Concluir" chose an account; "F5|Cancelar" leaves it false
    int conta = 0;                // the account chosen

    void btnConcluirClick();
    void btnCancelarClick();
    // Only the two buttons close the window.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ortaga::Currency m_valor;
};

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

// The instalments window's widgets; the window builds and connects them.
struct TelaCRParcela {
    QLineEdit* edtParcelas = nullptr;
    QLineEdit* edtIntervalo = nullptr;
    QTableWidget* grade = nullptr; // Documento, Vencimento, Valor
    QLabel* lblTotal = nullptr;
    QLabel* lblTotalParcelas = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnBoleto = nullptr;
    QPushButton* btnConcluir = nullptr;
};

// The instalments window's answer.
struct ParcelasAceitas {
    // True once the cashier concluded; `parcelas` then holds what was accepted.
    bool vChamaImpressao = false;
    QList<ortaga::pos::Parcela> parcelas;
    // "F5|Boleto" concluded: the closing issues the instalments' slips once it has posted them.
    bool emitirBoletos = false;
};

class TfrmCRParcela : public QDialog, private TelaCRParcela {
    Q_OBJECT
public:
    // The instalments of `pedido`, its proposal in the fields.
    explicit TfrmCRParcela(const PedidoParcelas& pedido, QWidget* parent = nullptr);
    explicit TfrmCRParcela(QWidget* parent = nullptr);

    const ParcelasAceitas& resultado() const { return m_resultado; }
    // The widgets, for the tests that drive them.
    const TelaCRParcela& tela() const { return *this; }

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
    ParcelasAceitas m_resultado;
    bool m_mostrado = false;
};

// The deposit window's widgets; the window builds and connects them.
struct TelaContaDeposito {
    QComboBox* cbConta = nullptr; // starts with no account chosen
    QLabel* lblValor = nullptr;
    QPushButton* btnConcluir = nullptr;
    QPushButton* btnCancelar = nullptr;
};

// The deposit window's answer.
struct ContaDepositoEscolhida {
    bool vChamaImpressao = false; // "F4|Concluir" chose an account; "F5|Cancelar" leaves it false
    int conta = 0;                // the account chosen
};

class TFrmContaDeposito : public QDialog, private TelaContaDeposito {
    Q_OBJECT
public:
    // `valor`: the deposit shown; `proposta`: the account chosen at first (none when 0 or not listed).
    TFrmContaDeposito(const QList<std::pair<int, QString>>& contas, ortaga::Currency valor = {},
                      int proposta = 0, QWidget* parent = nullptr);

    const ContaDepositoEscolhida& resultado() const { return m_resultado; }
    // A button was used: the window may close.
    bool podeFechar() const { return PodeFechar; }
    // The widgets, for the tests that drive them.
    const TelaContaDeposito& tela() const { return *this; }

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
    ContaDepositoEscolhida m_resultado;
    bool PodeFechar = false;
};

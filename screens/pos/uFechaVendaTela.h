#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QWidget;

// The payment window's widgets, built on the window given: the payment page (customer, price table,
// discount, surcharge, delivery fee, the payment lines and the value field, CPF and remarks) and the
// finishing page (its keys and progress). Only widgets: the window connects them and fills them from its
// model.
struct TelaFechaVenda {
    void montar(QDialog* janela);

    // Pages and panels.
    QStackedWidget* PageControl1 = nullptr; // 0 payment (TabPrecoNormal), 1 finishing (TabFinaliza)
    QWidget* TabPrecoNormal = nullptr;
    QWidget* TabFinaliza = nullptr;
    QTabWidget* PageControl2 = nullptr; // 0 "Totais", 1 "Informações Adicionais"
    QWidget* Totais = nullptr;
    QWidget* pngeral = nullptr;
    QWidget* pnCliente = nullptr;
    QWidget* pnTabela = nullptr;
    QWidget* pnSubtotal = nullptr;
    QWidget* pnDesconto = nullptr;
    QWidget* pnAcrescimo = nullptr;
    QWidget* pnTaxaEntrega = nullptr;
    QWidget* pnRateio = nullptr;

    QComboBox* cbCliente = nullptr;
    QComboBox* cbTabela = nullptr;
    QLabel* lblSubtotal = nullptr;
    QLineEdit* edtPercentual = nullptr;
    QLineEdit* edtDesconto = nullptr;
    QLineEdit* edtPercAcrescimo = nullptr;
    QLineEdit* edtAcrescimo = nullptr;
    QLineEdit* edtFrete = nullptr;
    QLabel* lblTotal = nullptr;
    QLineEdit* edtDivisor = nullptr;
    QLabel* lblRateio = nullptr;
    QTableWidget* JVDBGrid1 = nullptr; // Tecla, Forma, Valor
    QLineEdit* edtValor = nullptr;
    QLabel* lblRestante = nullptr;
    QLabel* lblTroco = nullptr;
    QLabel* lblCPF = nullptr;
    QLineEdit* edtCPF = nullptr;
    QPlainTextEdit* memoObs = nullptr;
    QPushButton* btnConcluir = nullptr;
    QPushButton* btnCancelar = nullptr;

    QLabel* lblVenda = nullptr;
    QLabel* lblTrocoFinal = nullptr;
    QCheckBox* chkEntrega = nullptr;
    QPushButton* btnOffline = nullptr;
    QPushButton* btnTransmitir = nullptr;
    QPushButton* btnPedido = nullptr;
    QPushButton* btnFinalizar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    void montarPaginaPagamento();
    void montarPaginaFinaliza();
};

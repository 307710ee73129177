#pragma once

#include "FechaVenda.h"
#include "Sessao.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

// The payment window of the sale screen: one line per payment method, the amount typed on each, what is
// still to pay and the change, the sale's discount, surcharge, price table, delivery fee, customer, CPF and
// remarks. Concluir posts the sale's money through the closing service; leaving without finishing reverses
// what was posted. No SQL here: FechaVenda owns it.
class TfrmFechaVenda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFechaVenda(ortaga::Sessao& sessao, QWidget* parent = nullptr);

    // Set by the sale screen before showing.
    QString vPessoa;           // the sale's NOME
    int Tag = 1;               // 1 normal closing, 2 closing by price table
    bool TerminalCaixa = true; // a pre-sale terminal hides the payment grid
    bool Delivery = false;     // delivery mode: the delivery fee is apportioned too
    // Opens the window's sale and its items on the sale's code.
    void AbreVenda(int codigo);

    // Read by the sale screen afterwards: the sale was concluded here.
    bool vFinalizou = false;

    // The closing road that follows the postings (stock, fiscal receipt, printing). When it is not set, the
    // window is finished once the money is posted. It returns true when the sale was finished.
    std::function<bool(TfrmFechaVenda&)> aoConcluir;
    // The finishing page's commands, set by the fiscal and printing half.
    std::function<void()> aoContingencia, aoTransmitir, aoPedido, aoFinalizar;

    // Window state.
    bool vInsereFPG = false;
    bool vSetas = false;
    bool vLoop = false;
    bool vImprime = false;
    bool ClicouPedido = false;
    QString TipoEmissao;
    ortaga::Currency FTotalCartao;

    // Pages and panels.
    QStackedWidget* PageControl1; // 0 payment (TabPrecoNormal), 1 finishing (TabFinaliza)
    QWidget* TabPrecoNormal;
    QWidget* TabFinaliza;
    QTabWidget* PageControl2; // 0 "Totais", 1 "Informações Adicionais"
    QWidget* Totais;
    QWidget* pngeral;
    QWidget* pnCliente;
    QWidget* pnTabela;
    QWidget* pnSubtotal;
    QWidget* pnDesconto;
    QWidget* pnAcrescimo;
    QWidget* pnTaxaEntrega;
    QWidget* pnRateio;

    QComboBox* cbCliente;
    QComboBox* cbTabela;
    QLabel* lblSubtotal;
    QLineEdit* edtPercentual;
    QLineEdit* edtDesconto;
    QLineEdit* edtPercAcrescimo;
    QLineEdit* edtAcrescimo;
    QLineEdit* edtFrete;
    QLabel* lblTotal;
    QLineEdit* edtDivisor;
    QLabel* lblRateio;
    QTableWidget* JVDBGrid1; // Tecla, Forma, Valor
    QLineEdit* edtValor;
    QLabel* lblRestante;
    QLabel* lblTroco;
    QLabel* lblCPF;
    QLineEdit* edtCPF;
    QPlainTextEdit* memoObs;
    QPushButton* btnConcluir;
    QPushButton* btnCancelar;

    QLabel* lblVenda;
    QLabel* lblTrocoFinal;
    QCheckBox* chkEntrega;
    QPushButton* btnOffline;
    QPushButton* btnTransmitir;
    QPushButton* btnPedido;
    QPushButton* btnFinalizar;
    QProgressBar* ProgressBar1;

    // What the window shows and works on.
    std::optional<ortaga::pos::VendaFechamento> qryVenda;
    QList<ortaga::pos::LinhaPagamento> qryVendasFPG;
    ortaga::pos::SomaPagamentos qrySomaFPG;
    ortaga::pos::ConfigFechamento configuracao;
    ortaga::Currency valorRestante() const { return m_restante; }
    ortaga::Currency troco() const;

    // Commands.
    void FormShow();
    void btnConcluirClick();
    void btnCancelarClick();
    void MudarLinha(int linha);      // the current line moves, carrying the amount
    void LinhaPorTecla(QChar tecla); // A..Z choose a line
    void Setas(bool abaixo);         // Down/Up move the whole total to the next/previous line
    void GravarValorDigitado();      // the value field posted on the current line
    void DescontoPercentualSaida();
    void DescontoValorSaida();
    void AcrescimoPercentualSaida();
    void AcrescimoValorSaida();
    void TabelaEscolhida(int indice);
    void ClienteEscolhido(int indice);
    void DividirConta();
    void LiberarFrete(); // F7

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montarTela();
    void recarregarLinhas(int linhaAtual = -1);
    void mostrarVenda();
    void gravarVenda();
    // A field of the sale left: its value read, the field's rule applied, the row saved and the lines
    // prefilled again (only on a cashier when `geraSoNoCaixa`).
    void aplicar(QLineEdit* campo, ortaga::Currency ortaga::pos::VendaFechamento::*destino,
                 const std::function<void(ortaga::pos::VendaFechamento&)>& regra, bool geraSoNoCaixa);
    bool decidirPendencias(ortaga::pos::Decisoes& decisoes);
    int linhaAtual() const;
    void mostrarPagamento();

    ortaga::Sessao& m_sessao;
    ortaga::pos::FechaVenda m_servico;
    ortaga::Currency m_restante;
    int m_linhaAnterior = -1;
    bool m_mostrada = false;
};

#pragma once

#include "ConfiguracaoPDV.h"
#include "Contexto.h"
#include "FechaVenda.h"
#include "Sessao.h"

#include <QVariantMap>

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

namespace ortaga::pos {
class ClienteTEF;
class TDMImpressao;
} // namespace ortaga::pos

// What the sale screen asks of its payment window: the sale, its customer, and what may be edited there.
struct Pagamento {
    int venda = 0;
    QString cliente;            // the sale's NOME
    bool tabelaPreco = false;   // closed by price table: the table is chosen instead of discount/surcharge
    bool terminalCaixa = true;  // a cashier pays here; a pre-sale terminal only adds the remarks
    bool delivery = false;      // the delivery fee is apportioned too
    bool taxaEntrega = false;   // the sale has a delivery fee to show and edit
    int caixa = 0;              // the open register of the sale screen
    int lote = 0;               // its shift
    bool gavetaVisivel = false; // the sale screen shows its drawer button
};

// What the payment window answers.
struct PagamentoConcluido {
    bool finalizada = false; // the sale was concluded there
};

// The payment window of the sale screen: one line per payment method, the amount typed on each, what is
// still to pay and the change, the sale's discount, surcharge, price table, delivery fee, customer, CPF and
// remarks. Concluir checks the payment and the customer, posts the sale's money through the closing service
// and moves to the finishing page: the fiscal receipt (F3/F4, the fiscal half's hooks), the order (F5) or
// finishing without a receipt (F6). Leaving without finishing reverses what was posted and undoes the card
// charges not yet confirmed. No SQL here: FechaVenda owns it.
class TfrmFechaVenda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFechaVenda(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    // Opens the payment of `pedido` modally and answers how it ended; an error raised inside is shown.
    static PagamentoConcluido pagar(ortaga::Contexto& contexto, const Pagamento& pedido);
    // The window set up for `pedido` (its sale read), before it is shown.
    void abrir(const Pagamento& pedido);

    // Set by the sale screen before showing.
    QString vPessoa;            // the sale's NOME
    int Tag = 1;                // 1 normal closing, 2 closing by price table
    bool TerminalCaixa = true;  // a pre-sale terminal hides the payment grid
    bool Delivery = false;      // delivery mode: the delivery fee is apportioned too
    int idCaixa = 0;            // the open register of the sale screen
    int Lote = 0;               // its shift
    bool GavetaVisivel = false; // the sale screen shows its drawer button
    // This computer's terminal row name (VENDAS_TERMINAIS.NOME).
    QString nomeTerminal;
    // The TEF client of this computer (the context's).
    ortaga::pos::ClienteTEF* tef = nullptr;
    // The receipt printer; the context's when not set.
    ortaga::pos::TDMImpressao* impressao = nullptr;
    // Pause of each step of the finishing progress bar.
    int pausaProgressoMs = 200;
    // Opens the window's sale and its items on the sale's code.
    void AbreVenda(int codigo);

    // Read by the sale screen afterwards: the sale was concluded here.
    bool vFinalizou = false;

    // The fiscal receipt's commands (F3 contingency, F4 transmit), set by the fiscal half: they close the
    // sale with FechaVenda("S") and ApagaFpgZerada, set vFinalizou and close the window; failures are raised.
    // Unset, their buttons stay hidden.
    std::function<void()> aoContingencia, aoTransmitir;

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

    // The finishing page.
    bool ChamaTEF();
    void FechaTef();
    // Undoes the card charges approved but not confirmed; false (the error shown) when the manager could not.
    bool DesfazTEF();
    // F6 on a terminal with TEF: the CPF typed by the customer on the pin pad goes to the sale's CPF_NOTA.
    void CPFPeloPinPad();
    void ModoImpressao();
    void btnPedidoClick();      // F5
    void ActFinalizarExecute(); // F6
    void FinalizaPedido();
    void Transmitir();   // F4; the closing road itself transmits once at most
    void Contingencia(); // F3
    // For the fiscal half: closes the sale with its flag (and the receipt's number), and drops the unused
    // lines.
    void FechaVenda(const QString& flag, std::optional<int> necf = {});
    void ApagaFpgZerada();
    // Sets F4 and F3 to issue the sale's NFC-e (the company issues NFC-e).
    void ligarNFCe();
    void ligarCFe(); // SAT or MF-e company: F4 issues the CF-e

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montarTela();
    void montarPaginaPagamento();
    void montarPaginaFinaliza();
    void ligarSinais();
    // The payment with the sale as the window holds it.
    ortaga::pos::PagamentoVenda& pagamento();
    // Concluir's first step: the amount of the value field on its line, the sale read again with the
    // window's remarks and CPF. False when it could not (the error shown).
    bool prepararConclusao(bool valorDoCampo);
    void recarregarLinhas(int linhaAtual = -1);
    void mostrarVenda();
    // The sale row with the window's fields; with `gerar` the lines prefilled again in the same write.
    void gravarVenda(bool gerar = false);
    // The value field's amount for the current line (a wrong amount is told and the rest to pay taken);
    // none without a current line.
    std::optional<ortaga::pos::ValorLinha> valorDigitado();
    void erroValor(const QString& codigo, const QString& mensagem);
    // The finishing page's end: the progress, and the sale finished here unless `finalizada` (finished with
    // its closing already).
    void finalizaPedido(bool finalizada);
    // A field of the sale left: its value read, the field's rule applied, the row saved and the lines
    // prefilled again (only on a cashier when `geraSoNoCaixa`).
    void aplicar(QLineEdit* campo, ortaga::Currency ortaga::pos::VendaFechamento::*destino,
                 const std::function<void(ortaga::pos::VendaFechamento&)>& regra, bool geraSoNoCaixa);
    bool decidirPendencias(ortaga::pos::Decisoes& decisoes);
    // The slips of the instalments whose window asked for them ("F5|Boleto"), once the sale is posted.
    void emitirBoletos(int venda);
    // Concluir; `valorDoCampo`: the value field's amount is saved on its line first (F10 or Enter there).
    void concluir(bool valorDoCampo);
    void fecharNoCaixa(); // steps of the road on a cash register, guarded by btnConcluirClick
    bool liberaSupervisor();
    bool autorizarAviso(const QString& aviso);
    void releTerminal();
    ortaga::pos::TDMImpressao* impressora() const;
    void abrirGaveta(const QString& codigoErro);
    void progresso(int valor);
    void comando(const std::function<void()>& acao);
    ortaga::pos::Turno turno() const;
    int linhaAtual() const;
    void mostrarPagamento();

    void emitirNFCe(bool contingencia);
    void emitirCFe();

    ortaga::Contexto& m_contexto;
    ortaga::Sessao& m_sessao;
    ortaga::Conexao& m_conexao;
    ortaga::pos::FechaVenda& m_servico;
    // The typed amounts, kept here until Concluir (or leaving) stores them.
    ortaga::pos::PagamentoVenda m_pagamento;
    bool m_pagamentoAberto = false;
    ortaga::Currency m_restante;
    bool m_mostrada = false;
    bool m_transmitiu = false;
    ortaga::pos::TerminalPDV m_terminal;
    QStringList m_boletos; // payment kinds (CARTAO) whose instalments get slips
};

// Pulses the drawer of the terminal's receipt printer (nothing without one); a failure is logged after
// `codigoErro` and shown.
void abrirGavetaDinheiro(ortaga::pos::TDMImpressao* impressao, const QString& codigoErro);

// At start: NFC-e whose send was cut short before the answer was stored are asked for by key; an authorised
// one is recorded and its sale closed. Never raises.
int recuperarNFCeInterrompidas(ortaga::Contexto& contexto);

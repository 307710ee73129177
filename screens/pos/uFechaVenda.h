#pragma once

#include "Contexto.h"
#include "Sessao.h"
#include "SessaoPagamento.h"
#include "uFechaVendaFinaliza.h"
#include "uFechaVendaFiscal.h"
#include "uFechaVendaTela.h"

#include <QDialog>

#include <functional>

namespace ortaga::pos {
class ClienteTEF;
class TDMImpressao;
} // namespace ortaga::pos
namespace ortaga::financeiro {
class Cobranca;
}

// The services the payment window works with, handed in by the window that opens it.
struct ServicosFechamento {
    ortaga::pos::FechaVenda& fechamento;    // the closing's SQL, shared by the closings of a run
    ortaga::financeiro::Cobranca& cobranca; // the slips of the instalments
    ortaga::pos_fiscal::ServicoNFCe& nfce;  // the NFC-e component's settings
};

// The sale screen's request and the window's answer.
using Pagamento = ortaga::pos::Pagamento;
using PagamentoConcluido = ortaga::pos::PagamentoConcluido;

// The payment window of the sale screen: one line per payment method, the amount typed on each, what is
// still to pay and the change, the sale's discount, surcharge, price table, delivery fee, customer, CPF and
// remarks. Concluir checks the payment and the customer, posts the sale's money through the closing service
// and moves to the finishing page: the fiscal receipt (F3/F4, the fiscal half's hooks), the order (F5) or
// finishing without a receipt (F6). Leaving without finishing reverses what was posted and undoes the card
// charges not yet confirmed. The state and the payment rules are the model's (pos::SessaoPagamento); no SQL
// here: FechaVenda owns it.
class TfrmFechaVenda : public QDialog, private TelaFechaVenda {
    Q_OBJECT
public:
    TfrmFechaVenda(ortaga::Contexto& contexto, const ServicosFechamento& servicos, QWidget* parent = nullptr);

    // Opens the payment of `pedido` modally and answers how it ended; an error raised inside is shown.
    static PagamentoConcluido pagar(ortaga::Contexto& contexto, const ServicosFechamento& servicos,
                                    const Pagamento& pedido);
    // The window set up for `pedido` (its sale read), before it is shown.
    void abrir(const Pagamento& pedido);

    // The model: the request, the sale and its lines, how the window ended.
    ortaga::pos::SessaoPagamento& modelo() { return m_modelo; }
    const ortaga::pos::SessaoPagamento& modelo() const { return m_modelo; }
    PagamentoConcluido resultado() const { return m_modelo.resultado(); }
    // The widgets, for the tests that drive them.
    const TelaFechaVenda& tela() const { return *this; }

    // The TEF client of this computer (the context's when not set).
    ortaga::pos::ClienteTEF* tef() const { return m_finaliza.tef(); }
    void definirTef(ortaga::pos::ClienteTEF* tef) { m_finaliza.definirTef(tef); }
    // The receipt printer; the context's when not set.
    void definirImpressao(ortaga::pos::TDMImpressao* impressao) { m_finaliza.definirImpressao(impressao); }
    // Pause of each step of the finishing progress bar.
    void definirPausaProgresso(int ms) { m_finaliza.definirPausaProgresso(ms); }
    // The fiscal receipt's commands (F3 contingency, F4 transmit) in place of the fiscal half's: they close
    // the sale themselves; failures are raised.
    void definirContingencia(std::function<void()> acao) { m_finaliza.definirContingencia(std::move(acao)); }
    void definirTransmissao(std::function<void()> acao) { m_finaliza.definirTransmissao(std::move(acao)); }

    // Opens the window's sale and its items on the sale's code.
    void AbreVenda(int codigo);
    ortaga::Currency valorRestante() const { return m_modelo.restante(); }
    ortaga::Currency troco() const { return m_modelo.troco(); }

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

    // Undoes the card charges approved but not confirmed; false (the error shown) when the manager could not.
    bool DesfazTEF();
    // F6 on a terminal with TEF: the CPF typed by the customer on the pin pad goes to the sale's CPF_NOTA.
    void CPFPeloPinPad();
    void ActFinalizarExecute() { m_finaliza.ActFinalizarExecute(); } // F6 of the finishing page

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void ligarSinais();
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
    ortaga::pos::Turno turno() const;
    int linhaAtual() const;
    void mostrarPagamento();

    ortaga::Contexto& m_contexto;
    ortaga::Sessao& m_sessao;
    ortaga::Conexao& m_conexao;
    ortaga::pos::FechaVenda& m_servico;
    ortaga::financeiro::Cobranca& m_cobranca;
    ortaga::pos_fiscal::ServicoNFCe& m_nfce;
    ortaga::pos::SessaoPagamento m_modelo;
    FinalizaFechaVenda m_finaliza; // the finishing page
    // The window's own flags while it fills itself or moves lines.
    bool vInsereFPG = false;
    bool vSetas = false;
    bool vLoop = false;
    bool m_mostrada = false;
};

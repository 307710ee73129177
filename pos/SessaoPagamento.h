#pragma once

#include "ConfiguracaoPDV.h"
#include "FechaVenda.h"

#include <QString>
#include <QStringList>

#include <optional>

// The payment window's model: what the sale screen asks (the request), the sale and its payment lines as the
// cashier types them, the rules that decide what an amount typed means, what is still to pay, the change and
// whether the kinds typed cover the bill, and how the closing ends on this terminal. No widgets: the window
// shows what this says and hands it the cashier's commands; the closing's SQL stays in FechaVenda.
namespace ortaga::pos {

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

// How the finishing page goes on by itself after Concluir, by the terminal's FLAG.
enum class Impressao { Nenhuma, Contingencia, Transmitir, Pedido, Finalizar };

// The keys the finishing page offers.
struct TeclasFinaliza {
    bool contingencia = false; // F3
    bool transmitir = false;   // F4
    bool pedido = false;       // F5
    bool finalizar = false;    // F6
};

class SessaoPagamento {
public:
    // `terminal`: this computer's row name (VENDAS_TERMINAIS.NOME). The company's settings are read here,
    // once per window.
    SessaoPagamento(FechaVenda& servico, QString terminal);

    FechaVenda& servico() { return m_servico; }
    const ConfigFechamento& config() const { return m_config; }
    const QString& nomeTerminal() const { return m_nomeTerminal; }
    void definirNomeTerminal(const QString& nome) { m_nomeTerminal = nome; }

    // The request the window was opened with; its fields are what the sale screen allows.
    const Pagamento& pedido() const { return m_pedido; }
    Pagamento& pedido() { return m_pedido; }
    Turno turno(int usuario) const { return {m_pedido.caixa, m_pedido.lote, usuario}; }

    // The sale as the window shows and edits it (none before one is read).
    const std::optional<VendaFechamento>& venda() const { return m_venda; }
    std::optional<VendaFechamento>& venda() { return m_venda; }
    void lerVenda(int codigo) { m_venda = m_servico.lerVenda(codigo); }

    // The payment lines with what was typed, the sale carried along as edited.
    PagamentoVenda& pagamento();
    // The same as it stands (the sale as last carried along).
    PagamentoVenda& emCurso() { return m_pagamento; }
    const PagamentoVenda& linhas() const { return m_pagamento; }
    // Opening: the lines the sale gets (nothing written); false before a sale is read.
    bool abrirPagamento();
    bool pagamentoAberto() const { return m_pagamentoAberto; }

    // An amount typed in the value field for line `linha` (an index): none without such a line; a text
    // that is no amount, or a negative one, is `recusado` and stands for what is still to pay.
    struct Digitado {
        ValorLinha valor;
        bool recusado = false;
    };
    std::optional<Digitado> digitado(int linha, const QString& texto) const;
    Currency restante() const { return m_venda ? m_pagamento.restante() : Currency(); }
    Currency troco() const { return m_venda ? m_pagamento.troco() : Currency(); }

    // Concluir's checks that need no dialog, in the order the cashier meets them: something still to pay,
    // no customer, no seller. Empty when the sale may go on.
    QString recusaConclusao() const;
    // A discount or surcharge above the company's limit needs a supervisor.
    bool descontoAcimaDoLimite() const;
    bool acrescimoAcimaDoLimite() const;
    // Why the lines as typed cannot close the sale on a register (what recusaPagamento says); empty when they
    // can.
    QString recusaLinhas() const {
        return m_venda ? recusaPagamento(m_pagamento.somas(), m_venda->total) : QString();
    }

    // This computer's terminal row, read once per closing (at the opening), and again only when asked.
    const TerminalPDV& terminal() const { return m_terminal; }
    void lerTerminal();
    void lerTerminalUmaVez() {
        if (!m_terminalLido)
            lerTerminal();
    }
    // A register that finishes at once without a fiscal receipt finishes the sale with its money.
    bool finalizaJa() const;
    // What the finishing page does by itself after Concluir.
    Impressao impressao() const;
    // The finishing page's keys, with the fiscal commands this window has.
    TeclasFinaliza teclas(bool temContingencia, bool temTransmitir) const;

    // The card lines' total taken at Concluir (credit and debit kinds).
    Currency totalCartao() const { return m_totalCartao; }
    void tomarTotalCartao() { m_totalCartao = m_pagamento.soma({QStringLiteral("C"), QStringLiteral("E")}); }

    // How the window ended.
    bool finalizada() const { return m_finalizada; }
    void definirFinalizada(bool f) { m_finalizada = f; }
    PagamentoConcluido resultado() const { return {m_finalizada}; }
    bool transmitiu() const { return m_transmitiu; }
    void definirTransmitiu(bool t) { m_transmitiu = t; }
    // "ON" once transmitted, "OFF" for an order or a plain finish.
    const QString& tipoEmissao() const { return m_tipoEmissao; }
    void definirTipoEmissao(const QString& tipo) { m_tipoEmissao = tipo; }

    // Payment kinds (CARTAO) whose instalments get slips, once the sale is posted.
    QStringList& boletos() { return m_boletos; }

private:
    FechaVenda& m_servico;
    QString m_nomeTerminal;
    ConfigFechamento m_config;
    Pagamento m_pedido;
    std::optional<VendaFechamento> m_venda;
    PagamentoVenda m_pagamento;
    bool m_pagamentoAberto = false;
    TerminalPDV m_terminal;
    bool m_terminalLido = false;
    Currency m_totalCartao;
    bool m_finalizada = false;
    bool m_transmitiu = false;
    QString m_tipoEmissao;
    QStringList m_boletos;
};

} // namespace ortaga::pos

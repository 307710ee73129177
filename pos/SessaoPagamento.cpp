/*
 * Keeps one sale and its payment lines while the cashier pays, and answers what the window may do
 * next. The sale is read first, abrirPagamento then fetches its lines, and pagamento() carries
 * later edits of the sale into them. The answers on how the closing ends depend on the terminal
 * row, so lerTerminal has to run before them.
 */
#include "SessaoPagamento.h"

#include "Caixas.h"

namespace ortaga::pos {

SessaoPagamento::SessaoPagamento(FechaVenda& servico, QString terminal)
    : m_servico(servico), m_nomeTerminal(std::move(terminal)), m_config(servico.configuracao()) {}

// The sale is held twice: m_venda is the copy being edited and overwrites the one beside the lines
// here. emCurso() and linhas() skip this step and can show the older sale.
PagamentoVenda& SessaoPagamento::pagamento() {
    if (m_venda)
        m_pagamento.venda = *m_venda;
    return m_pagamento;
}

bool SessaoPagamento::abrirPagamento() {
    if (!m_venda)
        return false;
    m_pagamento = m_servico.abrirPagamento(m_venda->codigo, m_config);
    m_pagamentoAberto = true;
    // The sale that came with the lines replaces the session's, so both copies start out equal.
    m_venda = m_pagamento.venda;
    return true;
}

std::optional<SessaoPagamento::Digitado> SessaoPagamento::digitado(int l, const QString& texto) const {
    if (l < 0 || l >= m_pagamento.linhas.size())
        return std::nullopt;
    Digitado d;
    d.valor.linha = m_pagamento.linhas[l].codigo;
    const std::optional<Currency> valor = lerValor(texto);
    // Zero is accepted as typed. With 30.00 still to pay, "-5" gives 30.00 with `recusado` set.
    d.recusado = !valor || *valor < Currency();
    d.valor.valor = d.recusado ? restante() : *valor;
    return d;
}

QString SessaoPagamento::recusaConclusao() const {
    if (!m_venda)
        return {};
    // Measures against the total of the edited sale, so a changed discount counts even before
    // pagamento() has carried it over.
    if (valorRestante(m_venda->total, m_pagamento.somas().total) > Currency())
        return QStringLiteral("Valor recebido é menor que o valor total da venda!");
    if (m_venda->nomeCliente.isEmpty())
        return QStringLiteral("Selecione um cliente!");
    if (m_venda->nomeVendedor.isEmpty())
        return QStringLiteral("Selecione um vendedor!");
    return {};
}

bool SessaoPagamento::descontoAcimaDoLimite() const {
    return m_venda && acimaDoLimite(m_venda->percentual, m_config.descontoMaximo);
}

bool SessaoPagamento::acrescimoAcimaDoLimite() const {
    return m_venda && acimaDoLimite(m_venda->percentualAcrescimo, m_config.acrescimoMaximo);
}

void SessaoPagamento::lerTerminal() {
    m_terminal = m_servico.terminal(m_nomeTerminal);
    m_terminalLido = true;
}

// Same conditions as the Finalizar answer of impressao(); a change to one belongs in the other.
bool SessaoPagamento::finalizaJa() const {
    return !m_terminal.usaTef && !m_terminal.usaPos && !m_config.transmitirCartaoAuto &&
           m_terminal.flag == QLatin1String("F");
}

Impressao SessaoPagamento::impressao() const {
    if (m_terminal.usaTef || m_terminal.usaPos || m_config.transmitirCartaoAuto)
        return Impressao::Nenhuma;
    const QString& flag = m_terminal.flag;
    if (flag == QLatin1String("O"))
        return Impressao::Contingencia;
    // Once transmitted, "N" falls through to Nenhuma, so the page does not start a second
    // transmission by itself.
    if (flag == QLatin1String("N") && !m_transmitiu)
        return Impressao::Transmitir;
    if (flag == QLatin1String("P"))
        return Impressao::Pedido;
    if (flag == QLatin1String("F"))
        return Impressao::Finalizar;
    return Impressao::Nenhuma;
}

TeclasFinaliza SessaoPagamento::teclas(bool temContingencia, bool temTransmitir) const {
    const QString& aplicativo = m_config.tipoAplicativo;
    TeclasFinaliza t;
    t.contingencia = temContingencia && m_terminal.exibeF3 && aplicativo != QLatin1String("S") &&
                     aplicativo != QLatin1String("M");
    t.transmitir = temTransmitir && m_terminal.exibeF4;
    // Without a fiscal command on this terminal the sale must still be finishable with the page's keys:
    // the order receipt (F5) or a plain finish (F6).
    t.pedido = !t.contingencia && !t.transmitir;
    t.finalizar = t.pedido;
    return t;
}

} // namespace ortaga::pos

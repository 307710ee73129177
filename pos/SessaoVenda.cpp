/*
 * Maps the sale modes to their stored texts, groups the sale services over one connection, and
 * keeps the state of the sale screen: mode, register, sale row and lines. SessaoVenda answers from
 * that state and from `configuracao`, which its owner has to fill first, and hands storage work to
 * the services of ServicoVenda. The current mode decides which row is opened and which text goes
 * into its context. The sale and its lines are a copy in memory, so a change made through a
 * service shows only after the sale is read again.
 */
#include "SessaoVenda.h"

#include "BackupBanco.h"
#include "Erro.h"
#include "Recibos.h"

namespace ortaga::pos {

QString textoModo(ModoVenda modo) {
    switch (modo) {
    case ModoVenda::Mesas:
        return TelaRestaurante;
    case ModoVenda::Delivery:
        return TelaDelivery;
    case ModoVenda::Balcao:
        break;
    }
    return TelaPDV;
}

// The match is exact, case included: "DELIVERY" gives Delivery, while "Delivery" ends up as
// Balcao.
ModoVenda modoDoTexto(const QString& texto) {
    if (texto == TelaRestaurante)
        return ModoVenda::Mesas;
    if (texto == TelaDelivery)
        return ModoVenda::Delivery;
    return ModoVenda::Balcao;
}

ServicoVenda::ServicoVenda(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_caixas(conexao), m_mesas(conexao, sessao), m_delivery(conexao),
      m_comandas(conexao), m_pagamentosTef(conexao) {
    // Vendas takes its receipts at construction, so it sits in an optional: it starts here without
    // receipts and definirRecibos can build it anew.
    m_vendas.emplace(conexao, nullptr);
}

ConfiguracaoPDV ServicoVenda::configuracao(const QString& terminal) {
    return carregarConfiguracao(m_conexao, m_sessao.empresa, terminal);
}

TerminalPDV ServicoVenda::terminal(const QString& nome) {
    return carregarTerminal(m_conexao, nome);
}

bool ServicoVenda::vendaEncerrada(int codigo) {
    // The pos:: prefix is needed: inside the class the plain name finds this one-argument member,
    // which hides the free function.
    return pos::vendaEncerrada(m_conexao, codigo);
}

void ServicoVenda::exigirVendaNaoEncerrada(int codigo) {
    pos::exigirVendaNaoEncerrada(m_conexao, codigo);
}

bool ServicoVenda::imprimirItem(TDMImpressao& impressao, int venda, int linha) {
    return ImprimeItem(impressao, m_conexao, m_sessao.empresa, venda, linha);
}

QString ServicoVenda::portaBar(const QString& terminal) {
    return portaBarTerminal(m_conexao, m_sessao.empresa, terminal);
}

QString ServicoVenda::backupBanco(const QString& pastaPrograma, const QDateTime& momento) {
    return pos::backupBanco(m_conexao, pastaPrograma, momento);
}

PedidoA4 ServicoVenda::pedidoA4(int venda) {
    return lerPedidoA4(m_conexao, venda);
}

// The pointer is kept but not owned. A different one replaces the whole Vendas object, dropping
// whatever the old one held; the same one leaves it untouched.
void ServicoVenda::definirRecibos(RecibosVenda* recibos) {
    if (recibos == m_recibos)
        return;
    m_recibos = recibos;
    m_vendas.emplace(m_conexao, recibos);
}

SessaoVenda::SessaoVenda(ServicoVenda& servicos, const Sessao& sessao)
    : m_servicos(servicos), m_sessao(sessao) {}

QString textoFinaliza(ModoVenda modo) {
    return modo == ModoVenda::Delivery ? QStringLiteral("F7 Preparar Pedido")
                                       : QStringLiteral("F7 Concluir Venda");
}

std::optional<ModoVenda> SessaoVenda::abaInicial() const {
    const TerminalPDV& t = configuracao.terminal;
    if (t.pdv)
        return ModoVenda::Balcao;
    if (t.delivery)
        return ModoVenda::Delivery;
    if (t.restaurante)
        return ModoVenda::Mesas;
    return std::nullopt;
}

QString SessaoVenda::perguntaCancelamento() const {
    switch (m_modo) {
    case ModoVenda::Mesas:
        return QStringLiteral("Deseja cancelar a mesa?\r\n");
    case ModoVenda::Delivery:
        return QStringLiteral("Deseja cancelar o pedido?\r\n");
    case ModoVenda::Balcao:
        break;
    }
    return QStringLiteral("Deseja cancelar a venda?\r\n");
}

// `habilitado` matters at the counter only, and there just for importing and removing; the search
// stays available without it. On the tables and in delivery both are off whatever is passed.
ComandosModo SessaoVenda::comandos(bool habilitado) const {
    const bool balcao = m_modo == ModoVenda::Balcao;
    ComandosModo c;
    c.importar = balcao && habilitado;
    c.removerItem = balcao && habilitado;
    c.buscaAvancada = balcao;
    c.imprimirItem = !balcao;
    c.imprimirPedido = !balcao;
    c.mesas = m_modo == ModoVenda::Mesas;
    return c;
}

void SessaoVenda::caixaAbertoEm(int caixa, int lote) {
    m_caixa = caixa;
    m_lote = lote;
    m_caixaAberto = true;
}

void SessaoVenda::semCaixa() {
    m_caixa = 0;
    m_lote = 0;
    m_caixaAberto = false;
}

// Only reads: the result is not stored in the session. The caller passes it on through
// caixaAbertoEm, or calls semCaixa when there is none.
std::optional<CaixaAberto> SessaoVenda::lerCaixa() {
    return m_servicos.caixas().SituacaoCaixa(m_sessao.usuario, configuracao.terminal.nome);
}

ContextoVenda SessaoVenda::contexto(int mesa) const {
    ContextoVenda c;
    c.usuario = m_sessao.usuario;
    c.empresa = m_sessao.empresa;
    c.tela = textoModo(m_modo);
    c.terminalCaixa = terminalCaixa();
    c.caixa = m_caixa;
    c.lote = m_lote;
    // A table number passed in another mode is dropped here, so it cannot reach a counter or
    // delivery sale.
    if (m_modo == ModoVenda::Mesas)
        c.mesa = mesa;
    return c;
}

void SessaoVenda::abrirVenda(int codigo) {
    m_venda = m_servicos.vendas().AbreVenda(codigo, textoModo(m_modo));
    // Tests the code that came back, not the one asked for: a sale of another mode comes back as
    // 0, and its lines must not be shown.
    m_itens = m_venda.codigo == 0 ? QList<LinhaVenda>() : m_servicos.vendas().itens(m_venda.codigo);
}

// On the tables, no table or a free one leads to abrirVenda(0), which empties the session.
// VendaExiste is kept for the other modes because it makes a row when it finds none.
void SessaoVenda::abrirVendaDoContexto(int mesa) {
    if (m_modo == ModoVenda::Mesas)
        abrirVenda(mesa > 0 ? m_servicos.mesas().vendaAberta(mesa) : 0);
    else
        abrirVenda(m_servicos.vendas().VendaExiste(contexto()));
}

// The check comes before the service is built, so a refusal stores nothing. m_itens is not updated
// here; recarregar() brings the new line in.
int SessaoVenda::inserirItem(const RegrasItem& regras, const ProdutoVenda& produto, NovoItem item) {
    if (!podeDigitarItens())
        throw RecusaItem(QStringLiteral("Caixa fechado! Abra o caixa para registrar itens."),
                         RecusaItem::Tipo::Aviso);
    return m_servicos.itens(regras).InsereItem(produto, item);
}

RegrasItem SessaoVenda::regrasItem() const {
    const ConfiguracaoPDV& c = configuracao;
    RegrasItem r;
    r.prefixoBalanca = c.parametros.prefixoBalanca;
    r.modeloBalanca = c.parametros.modeloBalanca;
    r.checaEstoqueFiscal = c.empresa.checaEstoqueFiscal;
    r.pesquisaPorParte = c.empresa.pesquisaPorParte;
    r.bloquearEstoque = c.empresa.bloquearEstoqueNegativo;
    r.descontoProdutoPromo = c.empresa.descontoProdutoPromo;
    r.uf = c.empresa.uf;
    return r;
}

bool SessaoVenda::supervisorParaExcluir() const {
    return configuracao.empresa.excluiPdv;
}

bool SessaoVenda::empresaSC() const {
    return configuracao.empresa.uf == QLatin1String("SC");
}

bool SessaoVenda::precoBloqueado(bool supervisor) const {
    return configuracao.empresa.bloquearPreco && !supervisor;
}

bool SessaoVenda::lerPeso() const {
    return configuracao.empresa.lerPeso;
}

bool SessaoVenda::tabelaPreco() const {
    return configuracao.empresa.tabelaPreco;
}

std::optional<bool> SessaoVenda::caixaRapido() const {
    return configuracao.empresa.caixaRapido;
}

bool SessaoVenda::nfce() const {
    return configuracao.tipoAplicativo() == QLatin1String("N");
}

// An unset customer and a stored 0 both give 0 here; clientePadraoDefinido() tells them apart.
int SessaoVenda::clientePadrao() const {
    return configuracao.parametros.clientePadrao.value_or(0);
}

bool SessaoVenda::clientePadraoDefinido() const {
    return configuracao.parametros.clientePadrao.has_value();
}

void SessaoVenda::exigirFechamento(const Mesa* mesa) const {
    // The null test has to come first, since `mesa` is null when no table is selected. Other modes
    // ignore the pointer and go straight to the check of the sale.
    if (m_modo == ModoVenda::Mesas && (!mesa || !mesa->ocupada()))
        throw Erro(QStringLiteral("Mesa não está ocupada!"));
    exigirVendaNaoEncerrada(m_servicos.conexao(), m_venda.codigo);
}

QString SessaoVenda::prepararFechamento() {
    const QString nome = m_servicos.vendas().prepararFechamento(m_venda.codigo, textoModo(m_modo),
                                                                configuracao.empresa.taxaEntrega);
    recarregar();
    return nome;
}

// Works on the code and context handed in, not on m_venda, and leaves the session as it was: the
// caller opens the returned code. With 0 there is no next row to open.
int SessaoVenda::concluirPago(int codigo, const ContextoVenda& contexto) {
    if (!terminalCaixa())
        m_servicos.vendas().FecharPrevenda(codigo, contexto);
    return m_servicos.vendas().FinalizaVenda(codigo, contexto);
}

RecusaCancelamento SessaoVenda::recusaCancelamento() const {
    // Without a sale row the answer is given here and the service is not asked.
    return m_venda.codigo > 0 ? m_servicos.vendas().podeCancelar(m_venda.codigo)
                              : RecusaCancelamento::VendaInexistente;
}

bool SessaoVenda::cancelamentoPedeSupervisor() const {
    return m_servicos.vendas().cancelamentoExigeSupervisor(
        m_venda.codigo, supervisorParaExcluir() ? QStringLiteral("S") : QString());
}

// Asks neither recusaCancelamento() nor cancelamentoPedeSupervisor(), so the caller goes through
// both first. The session still holds the sale as last read afterwards.
void SessaoVenda::cancelar() {
    m_servicos.vendas().CancelaVenda(m_venda.codigo, m_sessao);
}

} // namespace ortaga::pos

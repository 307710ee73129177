#include "SessaoVenda.h"

#include "Erro.h"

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

ModoVenda modoDoTexto(const QString& texto) {
    if (texto == TelaRestaurante)
        return ModoVenda::Mesas;
    if (texto == TelaDelivery)
        return ModoVenda::Delivery;
    return ModoVenda::Balcao;
}

namespace {

struct LetraSituacao {
    SituacaoVenda::Valor valor;
    char letra;
};
constexpr LetraSituacao Letras[] = {
    {SituacaoVenda::Valor::Aberta, 'X'},    {SituacaoVenda::Valor::Finalizada, 'F'},
    {SituacaoVenda::Valor::PreVenda, 'G'},  {SituacaoVenda::Valor::Cancelada, 'C'},
    {SituacaoVenda::Valor::Aprovacao, 'A'}, {SituacaoVenda::Valor::Producao, 'P'},
    {SituacaoVenda::Valor::Entrega, 'E'},
};

} // namespace

std::optional<SituacaoVenda> SituacaoVenda::daLetra(const QString& letra) {
    const QString t = letra.trimmed();
    if (t.size() != 1)
        return std::nullopt;
    for (const LetraSituacao& l : Letras)
        if (t[0] == QLatin1Char(l.letra))
            return SituacaoVenda(l.valor);
    return std::nullopt;
}

QString SituacaoVenda::letra() const {
    for (const LetraSituacao& l : Letras)
        if (l.valor == m_valor)
            return QString(QLatin1Char(l.letra));
    return QStringLiteral("X");
}

bool SituacaoVenda::podeIrPara(SituacaoVenda destino) const {
    using V = Valor;
    const V d = destino.m_valor;
    if (d == V::Cancelada)
        return m_valor != V::Cancelada;
    switch (m_valor) {
    case V::Aberta:
        return d == V::Finalizada || d == V::PreVenda || d == V::Aprovacao || d == V::Producao;
    case V::PreVenda:
    case V::Finalizada:
        return d == V::Aberta;
    case V::Aprovacao:
        return d == V::Producao;
    case V::Producao:
        return d == V::Entrega;
    case V::Entrega:
    case V::Cancelada:
        break;
    }
    return false;
}

ServicoVenda::ServicoVenda(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_caixas(conexao), m_mesas(conexao, sessao), m_delivery(conexao),
      m_comandas(conexao), m_pagamentosTef(conexao) {
    m_vendas.emplace(conexao, nullptr);
}

void ServicoVenda::definirRecibos(RecibosVenda* recibos) {
    if (recibos == m_recibos)
        return;
    m_recibos = recibos;
    m_vendas.emplace(m_conexao, recibos);
}

SessaoVenda::SessaoVenda(ServicoVenda& servicos, const Sessao& sessao)
    : m_servicos(servicos), m_sessao(sessao) {}

QString SessaoVenda::textoFinaliza() const {
    return m_modo == ModoVenda::Delivery ? QStringLiteral("F7 Preparar Pedido")
                                         : QStringLiteral("F7 Concluir Venda");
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

std::optional<CaixaAberto> SessaoVenda::lerCaixa() {
    return m_servicos.caixas().SituacaoCaixa(m_sessao.usuario);
}

ContextoVenda SessaoVenda::contexto(int mesa) const {
    ContextoVenda c;
    c.usuario = m_sessao.usuario;
    c.empresa = m_sessao.empresa;
    c.tela = textoModo(m_modo);
    c.terminalCaixa = terminalCaixa();
    c.caixa = m_caixa;
    c.lote = m_lote;
    if (m_modo == ModoVenda::Mesas)
        c.mesa = mesa;
    return c;
}

void SessaoVenda::abrirVenda(int codigo) {
    m_venda = m_servicos.vendas().AbreVenda(codigo, textoModo(m_modo));
    m_itens = m_venda.codigo == 0 ? QList<LinhaVenda>() : m_servicos.vendas().itens(m_venda.codigo);
}

void SessaoVenda::abrirVendaDoContexto(int mesa) {
    if (m_modo == ModoVenda::Mesas)
        abrirVenda(mesa > 0 ? m_servicos.mesas().vendaAberta(mesa) : 0);
    else
        abrirVenda(m_servicos.vendas().VendaExiste(contexto()));
}

int SessaoVenda::inserirItem(const RegrasItem& regras, const ProdutoVenda& produto, NovoItem item) {
    if (!podeDigitarItens())
        throw RecusaItem(QStringLiteral("Caixa fechado! Abra o caixa para registrar itens."),
                         RecusaItem::Tipo::Aviso);
    return m_servicos.itens(regras).InsereItem(produto, item);
}

RegrasItem SessaoVenda::regrasItem() const {
    const ConfiguracaoPDV& c = configuracao;
    RegrasItem r;
    r.prefixoBalanca = c.parametro("PREFIXO_BALANCA");
    r.modeloBalanca = c.parametro("MODELO_BALANCA").toInt();
    r.checaEstoqueFiscal = c.campoEmpresa("CHECA_ESTOQUE_FISCAL") != QLatin1String("N");
    r.pesquisaPorParte = c.campoEmpresa("PESQUISA_POR_PARTE") == QLatin1String("S");
    r.bloquearEstoque = c.campoEmpresa("BLOQUEAR_ESTOQUE_NEGATIVO") == QLatin1String("S");
    r.descontoProdutoPromo = c.campoEmpresa("DESCONTO_PROD_PROMO") == QLatin1String("S");
    r.uf = c.campoEmpresa("UF");
    return r;
}

bool SessaoVenda::supervisorParaExcluir() const {
    return configuracao.campoEmpresa("EXCLUI_PDV") == QLatin1String("S");
}

bool SessaoVenda::empresaSC() const {
    return configuracao.campoEmpresa("UF") == QLatin1String("SC");
}

bool SessaoVenda::precoBloqueado(bool supervisor) const {
    return configuracao.campoEmpresa("BLOQUEAR_PRECO") == QLatin1String("S") && !supervisor;
}

bool SessaoVenda::lerPeso() const {
    return configuracao.campoEmpresa("LER_PESO") == QLatin1String("S");
}

bool SessaoVenda::tabelaPreco() const {
    return configuracao.campoEmpresa("TABELA_PRECO") == QLatin1String("S");
}

std::optional<bool> SessaoVenda::caixaRapido() const {
    const QString v = configuracao.campoEmpresa("CAIXA_RAPIDO");
    if (v == QLatin1String("S"))
        return true;
    if (v == QLatin1String("N"))
        return false;
    return std::nullopt;
}

bool SessaoVenda::nfce() const {
    return configuracao.tipoAplicativo() == QLatin1String("N");
}

int SessaoVenda::clientePadrao() const {
    return configuracao.parametros.value(QStringLiteral("CLIENTE_PADRAO")).toInt();
}

bool SessaoVenda::clientePadraoDefinido() const {
    return !configuracao.parametros.value(QStringLiteral("CLIENTE_PADRAO")).isNull();
}

void SessaoVenda::exigirFechamento(const Mesa* mesa) const {
    if (m_modo == ModoVenda::Mesas && (!mesa || !mesa->ocupada()))
        throw Erro(QStringLiteral("Mesa não está ocupada!"));
    exigirVendaNaoEncerrada(m_servicos.conexao(), m_venda.codigo);
}

QString SessaoVenda::prepararFechamento() {
    const QString nome = m_servicos.vendas().prepararFechamento(m_venda.codigo, textoModo(m_modo),
                                                                configuracao.campoEmpresa("TAXA_ENTREGA"));
    recarregar();
    return nome;
}

} // namespace ortaga::pos

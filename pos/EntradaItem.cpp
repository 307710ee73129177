/*
 * Turns what the cashier types into a sale line. A search fills the product list and puts the
 * cursor on its first row; the entry boxes are worked out from that row, and novoItem joins it
 * with the typed texts, the chosen variant and the serial before inserir passes it to the session.
 * With no row under the cursor, preenchimento and descricaoTomada give nothing and inserir returns
 * 0. The item rules are asked of the session at each use, not kept here.
 */
#include "EntradaItem.h"

#include <algorithm>

namespace ortaga::pos {

// Zeros are cut only after a comma, so a whole number such as 100 keeps its own. With three
// places, 1.25 goes from "1,250" to "1,25", and 3 from "3,000" through "3," to "3".
QString textoCurto(Decimal<6> valor, int casas) {
    QString t = valor.toBrazilian(casas);
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

QString descricaoLinhaVenda(const LinhaVenda& l) {
    const std::optional<Decimal<6>> q = Decimal<6>::parse(l.quantidade); // stored with a decimal point
    const QString qtd = q ? textoCurto(*q, 3) : l.quantidade;
    return QStringLiteral("Item %1 - %2, quantidade %3").arg(l.item).arg(l.descricao.trimmed(), qtd);
}

EntradaItem::EntradaItem(SessaoVenda& venda, ServicoVenda& servicos) : m_venda(venda), m_servicos(servicos) {}

ItensVenda EntradaItem::itens() const {
    return m_servicos.itens(m_venda.regrasItem());
}

// The pointer is into m_produtos: lerMais or a new search may move or replace the rows, so fetch
// it again after them rather than keep it.
const ProdutoVenda* EntradaItem::produtoAtual() const {
    return m_cursor >= 0 && m_cursor < m_produtos.size() ? &m_produtos[m_cursor] : nullptr;
}

bool EntradaItem::tomar(int linha) {
    if (linha < 0 || linha >= m_produtos.size())
        return false;
    m_cursor = linha;
    return true;
}

int EntradaItem::lerMais() {
    if (m_restante.fim())
        return -1;
    // The row count before the read is the index of the first new row: with 100 rows held, that is
    // 100. Rows read earlier stay listed when a read fails.
    const int de = static_cast<int>(m_produtos.size());
    try {
        m_produtos += m_restante.proximas(LinhasPorVez);
    } catch (...) {
        m_restante = {};
        throw;
    }
    return m_produtos.size() > de ? de : -1;
}

void EntradaItem::esquecerBusca() {
    m_produtos.clear();
    m_restante = {};
    m_cursor = -1;
    m_textoBuscado.clear();
}

void EntradaItem::pesquisarCodBarra(const QString& pesquisa, const QString& entrada) {
    const Quantidade q = analisarEntrada(entrada).quantidade();
    // Without this, lerMais would append rows left from an earlier description search to the
    // barcode result.
    m_restante = {};
    m_produtos = itens().PesquisaCodBarra(pesquisa, entrada, q);
    m_cursor = m_produtos.isEmpty() ? -1 : 0;
    m_textoBuscado = entrada;
    if (const ProdutoVenda* p = produtoAtual(); p && p->kit())
        m_servicos.vendas().ValidaComboFiscal(p->codigo);
}

void EntradaItem::pesquisarDescricao(const QString& texto, int codigo, const QString& entrada,
                                     Quantidade qtdCampo) {
    const EntradaProduto e = analisarEntrada(entrada);
    const Quantidade q = e.temQuantidade() ? e.quantidade() : qtdCampo;
    m_restante = {};
    m_restante = itens().abrirPesquisaDescricao(texto, codigo, q);
    m_produtos = m_restante.proximas(LinhasPorVez);
    m_cursor = m_produtos.isEmpty() ? -1 : 0;
    m_textoBuscado = entrada;
}

std::optional<Preenchimento> EntradaItem::preenchimento(const QString& entrada, Quantidade qtdCampo) const {
    const ProdutoVenda* p = produtoAtual();
    if (!p)
        return std::nullopt;
    return BuscaPreco(*p, entrada, qtdCampo, m_venda.regrasItem());
}

std::optional<QString> EntradaItem::descricaoTomada(const QString& entrada) const {
    const ProdutoVenda* p = produtoAtual();
    if (entrada.trimmed().isEmpty() || rapido() || !p)
        return std::nullopt;
    return p->descricao;
}

void EntradaItem::seguirPrecoVariavel() {
    if (m_venda.caixaRapido() != true)
        return;
    const ProdutoVenda* p = produtoAtual();
    // A variable-price product switches the mode off; any other product, or none, switches it back
    // on.
    m_caixaRapido = !(p && p->precoVariavel);
}

bool EntradaItem::precoFixo(const QString& entrada) const {
    if (m_venda.caixaRapido() == true)
        return true;
    const ProdutoVenda* p = produtoAtual();
    return p && p->codigo != 0 && !entrada.trimmed().isEmpty();
}

Currency EntradaItem::precoGrade() {
    return m_grade > 0 ? itens().precoGrade(m_grade) : Currency();
}

void EntradaItem::baixarSerial(const QString& serie) {
    // Cleared first, so a refused serial or a product without one does not leave the previous
    // item's number behind.
    m_serie = 0;
    const ProdutoVenda* p = produtoAtual();
    if (!p || !p->serial)
        return;
    m_serie = itens().BaixaSerial(p->codigo, serie);
}

void EntradaItem::limparEscolhas() {
    m_grade = 0;
    m_serie = 0;
}

NovoItem EntradaItem::novoItem(const QString& entrada, const QString& observacao, const QString& preco,
                               const QString& quantidade, int mesa) const {
    NovoItem item;
    item.venda = m_venda.codigoVenda();
    item.mesa = mesa;
    item.entrada = entrada;
    item.observacao = observacao;
    // A price that cannot be read counts as 0, and such a quantity as 1.
    item.preco = lerNumero(preco).value_or(Decimal<6>()).to<Currency>(Rounding::HalfAwayFromZero);
    item.quantidade = lerNumero(quantidade).value_or(Quantidade::fromInt(1));
    if (const ProdutoVenda* p = produtoAtual()) {
        // A variant still being chosen (-1) is stored as 0, and a choice left from another product
        // is dropped when this one has no variants.
        item.grade = p->temGrade() ? std::max(m_grade, 0) : 0;
        item.serial = p->serial ? m_serie : 0;
    }
    item.etapa = etapa;
    return item;
}

int EntradaItem::inserir(const NovoItem& item) {
    const ProdutoVenda* p = produtoAtual();
    if (!p)
        return 0;
    return m_venda.inserirItem(m_venda.regrasItem(), *p, item);
}

void EntradaItem::apontarLinha(int codigo) {
    const QList<LinhaVenda>& linhas = m_venda.itens();
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].codigo == codigo)
            linhaAtual = i;
}

} // namespace ortaga::pos

#pragma once

#include "SessaoVenda.h"

#include "PesquisaProdutos.h"

#include <QList>
#include <QString>

#include <optional>

namespace ortaga::pos {

// Shortest decimal form with at most `casas` places: "3", "1,25".
QString textoCurto(Decimal<6> valor, int casas);
// "Item 2 - CERVEJA, quantidade 1": the line as a question about it names it.
QString descricaoLinhaVenda(const LinhaVenda& linha);

// The item being typed at the sale screen, without its widgets: the product search's rows (read as the
// cashier scrolls) and the one under the cursor, the text they were looked up with, the variant and serial
// chosen, the fast-cashier state, the sale's stage and its current line. The screen's entry fields show what
// it holds and hand it what is typed; the checks and the storage are the item service's.
class EntradaItem {
public:
    EntradaItem(SessaoVenda& venda, ServicoVenda& servicos);

    // Rows of a description search read at once (the others as the cashier scrolls to them).
    static constexpr int LinhasPorVez = 100;

    // The search's rows read so far and the one under the cursor (null when none).
    const QList<ProdutoVenda>& produtos() const { return m_produtos; }
    int cursor() const { return m_cursor; }
    const ProdutoVenda* produtoAtual() const;
    // The row `linha` taken; false outside the list.
    bool tomar(int linha);
    // Reads the next rows of the description search; the index of the first row read, or -1 when none
    // were left. A failed read ends the search and raises.
    int lerMais();
    // The search forgotten (after the product's form changed it).
    void esquecerBusca();

    // Digits: by barcode, reference or code for the entry `entrada` (a kit's fiscal combination is checked).
    void pesquisarCodBarra(const QString& pesquisa, const QString& entrada);
    // By description from entry `entrada`; its quantity prefix, else `qtdCampo`, prices the rows. `codigo` >
    // 0 restricts to that product.
    void pesquisarDescricao(const QString& texto, int codigo, const QString& entrada, Quantidade qtdCampo);

    // The entry text the rows were last looked up with: a text changed since is looked up again before
    // anything is stored from it.
    bool buscado(const QString& entrada) const { return entrada.trimmed() == m_textoBuscado.trimmed(); }
    void definirBuscado(const QString& entrada) { m_textoBuscado = entrada; }

    // What the entry boxes show for the current product (none without one).
    std::optional<Preenchimento> preenchimento(const QString& entrada, Quantidade qtdCampo) const;
    // The description the entry takes on Enter: the current product's, unless the fast cashier is on.
    std::optional<QString> descricaoTomada(const QString& entrada) const;

    // Fast cashier (CAIXA_RAPIDO): the quantity typed with the code, the price as registered; off for a
    // variable-price product while it is entered. Unset when the company says neither.
    std::optional<bool> caixaRapido() const { return m_caixaRapido; }
    void definirCaixaRapido(std::optional<bool> ligado) { m_caixaRapido = ligado; }
    bool rapido() const { return m_caixaRapido == true; }
    // The company's fast cashier follows the current product (PrecoVariavel).
    void seguirPrecoVariavel();
    // The price of the current product is not typed: fast cashier, or a product found for a typed text.
    bool precoFixo(const QString& entrada) const;

    // The variant chosen (0 none, -1 while its window is open) and its price (0 when it has none).
    int grade() const { return m_grade; }
    void definirGrade(int grade) { m_grade = grade; }
    Currency precoGrade();
    // The serial typed for the current product (RecusaItem when it cannot be sold); without a serial product
    // nothing is asked.
    void baixarSerial(const QString& serie);
    void esquecerSerial() { m_serie = 0; }
    // The variant and serial forgotten (a new item begins).
    void limparEscolhas();

    // The sale's stage (Pagamento while its payment window is open) and its current line (-1 none).
    EtapaVenda etapa = EtapaVenda::Itens;
    int linhaAtual = -1;

    // The line typed: the current product with the texts of the price and quantity; `mesa` the table's.
    NovoItem novoItem(const QString& entrada, const QString& observacao, const QString& preco,
                      const QString& quantidade, int mesa) const;
    // Stores it in the session's sale (RecusaItem when refused); the line's code, 0 when nothing was stored.
    int inserir(const NovoItem& item);
    // The session's line `codigo` becomes the current one (none of that code: unchanged).
    void apontarLinha(int codigo);

private:
    ItensVenda itens() const;

    SessaoVenda& m_venda;
    ServicoVenda& m_servicos;
    QList<ProdutoVenda> m_produtos;
    int m_cursor = -1;
    catalogo::LinhasPesquisa<ProdutoVenda> m_restante;
    QString m_textoBuscado;
    std::optional<bool> m_caixaRapido;
    int m_grade = 0;
    int m_serie = 0;
};

} // namespace ortaga::pos

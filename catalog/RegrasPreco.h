#pragma once

#include "Cadastro.h"
#include "Conexao.h"
#include "Currency.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// How a product's cost, cost surcharge, margin and sale price follow a purchase or a new margin, the price
// tables and the bulk re-pricing. Two margins live side by side: on the sale price (AjustaPreco and the
// bulk re-pricing) and on the cost (AjustaCusto). Prices are rounded to cents, halves away from zero, from
// the exact value (no binary floating point on the way).
namespace ortaga::catalogo {

// Margins and surcharges in percent, exact to ten places (as MARGEM keeps them).
using Percentual = Decimal<10>;

// Round2 of costs: purchase price plus `percentual` % of it.
Currency custoComAcrescimo(Currency compra, Currency percentual);
// Round2 of the surcharge that takes `compra` to `custo`, in percent; nullopt without a purchase price.
std::optional<Currency> acrescimoDoCusto(Currency compra, Currency custo);
// Margin on the sale price: 100 - custo x 100 / venda; nullopt without a sale price.
std::optional<Percentual> margemSobreVenda(Currency custo, Currency venda);
// Markup on the cost: venda x 100 / custo - 100; nullopt without a cost. ForaDaFaixa beyond 99999999%.
std::optional<Percentual> margemSobreCusto(Currency venda, Currency custo);
// Round2 of the price that gives `margem` % on the sale price: custo / ((100 - margem) / 100); nullopt
// for a margin of 100.
std::optional<Currency> vendaPorMargem(Currency custo, Percentual margem);

// The services a purchase and the price screens call on PRODUTO. Each write commits unless a transaction of
// the caller is open, which it then joins (and a failure leaves for the caller to roll back).
class PrecosProduto {
public:
    // `usuario`: the login name written into the price history.
    PrecosProduto(Conexao& conexao, QString usuario);

    // A purchase's cost and new sale price (sale price 0 keeps the current one). Logs "Erro -292" and throws
    // Erro on failure; nothing is written then.
    void AjustaPreco(int produto, int compra, Currency custo, Currency venda);
    // A purchase's purchase price and cost price. Logs "Erro -294" and throws Erro on failure, so that the
    // purchase does not finish with the cost unchanged; nothing is written then.
    void AjustaCusto(int produto, Currency compra, Currency custo);
    // DATA_PRECO of the product becomes today.
    void AlteraDataPreco(int produto);
    // Appends the price to PROD_ULTIMOS_PRECOS; false when it could not be stored.
    bool GravaUltimoPreco(int produto, Currency preco);

private:
    Conexao& m_conexao;
    QString m_usuario;
};

// Price tables (TABELA_PRECO) of the session's company: a new table is active with no surcharge; the
// description is required; the list searches the code, the description or a surcharge of at least the
// typed number.
class TabelasPreco : public CadastroRegistros {
public:
    TabelasPreco(Conexao& conexao, const Sessao& sessao);
    QList<Registro> listarRegistros(const PedidoLista& pedido) override;

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;
};

// The bulk re-pricing of active products that have a brand and a group.
class AjustePrecoMassa {
public:
    struct Filtro {
        QString marca;  // brand description; empty or "TODOS": every brand
        QString grupo;  // group description; empty or "TODOS": every group
        QString coluna; // CODIGO, REFERENCIA, CODBARRA or DESCRICAO
        QString busca;  // typed text; empty: no search condition
    };
    // A listed product with the margin and price it would get.
    struct Linha {
        int codigo = 0;
        QString referencia, codbarra, descricao;
        Currency prCusto, percCusto, prCusto2, prVenda;
        Percentual margem;
        Percentual margemNova;
        Currency prVendaNovo;
        bool margemPropria = true; // the preview kept the row's own margin (no new margin typed)
    };
    // The columns of a row typed in the grid.
    enum class Coluna { PrCompra, PercCusto, Margem, PrVenda };

    AjustePrecoMassa(Conexao& conexao, const Sessao& sessao);

    // "TODOS" and the descriptions of MARCA or GRUPO in order.
    QStringList marcas();
    QStringList grupos();
    QList<Linha> listar(const Filtro& filtro);
    // The typed new margin: 0 keeps each row's own. Throws ErroCampo for text that is no number or a
    // margin of 100 or more.
    static Percentual lerMargem(const QString& texto);
    // Fills the new margin and price of every row (a margin of 100 keeps the current price).
    static void calcular(QList<Linha>& linhas, Percentual margemNova);
    // Stores one value typed in the grid for `produto`, against the product's row as it is now: only that
    // column, and PR_CUSTO2 with "Pr.Compra" or "% Custo" (purchase price plus the surcharge). A cost above
    // the sale price is refused (Erro), and text that is no number ("Valor inválido: …"). DATA_PRECO follows
    // when the sale price changed. Returns the row as stored.
    Linha alterar(int produto, Coluna coluna, const QString& texto);
    // Stores every row's new margin and price in order, writing only MARGEM and PR_VENDA: the price
    // previewed, or, when the product's cost (or its own margin, when no new margin was typed) changed since
    // the list was read, the price of the margin on the current cost. Stops with Erro at the first row priced
    // below its cost (the rows before it stay stored). Returns the number of rows stored.
    int aplicar(const QList<Linha>& linhas);

private:
    QStringList descricoes(const QString& tabela);
    Conexao& m_conexao;
    Sessao m_sessao;
};

// A product of the report of changed prices.
struct PrecoAlterado {
    int codigo = 0;
    QString descricao;
    QString localizacao;
    Currency precoVenda; // PR_VENDA
};

// Products of the company whose sale price changed within the period (no period: any DATA_PRECO), by
// location and description.
QList<PrecoAlterado> produtosPrecoAlterado(Conexao& conexao, int empresa, std::optional<QDate> de,
                                           std::optional<QDate> ate);
// The report's PARAMETRO: "PERÍODO DE dd/mm/yyyy ATÉ dd/mm/yyyy", empty without a period.
QString parametroPeriodo(std::optional<QDate> de, std::optional<QDate> ate);

} // namespace ortaga::catalogo

#pragma once

#include "Conexao.h"
#include "Produto.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ortaga::catalogo {

// A product of the stock lists (negative, minimum, stock count).
struct ProdutoEstoque {
    int codigo = 0;
    QString codBarra;
    QString descricao;
    QString unidade;
    Quantidade atual{};  // QTD_ATUAL
    Quantidade minimo{}; // QTD_MIN
    Currency custo;      // PR_CUSTO
    Currency venda;      // PR_VENDA
};

// A variant line of the grid stock list: the product and one of its variants (none: the product has no
// variant rows, and only the product's fields are filled).
struct GradeEstoque {
    int codigo = 0;
    QString descricao;
    QString grade; // the variant's description
    std::optional<Quantidade> quantidade;
    std::optional<Currency> preco;
};

// A kit (PRODUTO.COMPOSICAO "S") of the kit list, and one of its components.
struct KitProduto {
    int codigo = 0;
    QString descricao;
    Quantidade atual{};
    Currency venda;
};
struct ComponenteKit {
    std::optional<int> produto; // ID_PRODUTO
    QString descricao;          // the component's (empty when the product is gone)
    std::optional<Quantidade> quantidade;
    std::optional<Currency> preco;
};

// A product of the expiry list, with the totals of its stock at cost and at sale price and its group's name.
struct ProdutoValidade {
    QDate validade;
    int codigo = 0;
    QString codBarra;
    QString descricao;
    QString referencia;
    QString unidade;
    Quantidade atual{};
    Currency custo;
    Currency venda;
    Currency totalCompra; // QTD_ATUAL * PR_CUSTO
    Currency totalVenda;  // QTD_ATUAL * PR_VENDA
    QString grupo;
};

// The product lists the main window prints, by description.
class RelatoriosProdutos {
public:
    explicit RelatoriosProdutos(const Conexao& conexao);

    std::vector<ProdutoEstoque> estoqueNegativo(); // stock below zero
    std::vector<ProdutoEstoque> estoqueMinimo();   // under the minimum stock
    std::vector<ProdutoEstoque> conferencia();     // active products, for a stock count
    std::vector<GradeEstoque> estoqueGrade();      // products with a size grid, one line per variant
    std::vector<KitProduto> kits();
    // The components of kit `kit`, by description.
    std::vector<ComponenteKit> componentes(int kit);
    // Products whose validity date is on or before `limite` (past dates included).
    std::vector<ProdutoValidade> produtosAVencer(const QDate& limite);

private:
    std::vector<ProdutoEstoque> produtos(const char* sql);

    const Conexao& m_conexao;
};

} // namespace ortaga::catalogo

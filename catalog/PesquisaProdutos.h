#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Produto.h"
#include "SatelitesProduto.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace ortaga::catalogo {

// The filters of the detailed product search of the sale screen; blank ones are left out.
struct FiltroPesquisaDetalhada {
    QString codigo{};
    QString descricao{};
    QString referencia{};
    QString aplicacao{};
    QString marca{};
    QString codigoBarras{};
};

// Columns of the linking search, in the order of its list.
enum class ColunaVinculo { Codigo = 0, CodigoBarras = 1, Descricao = 2 };

// A row of the detailed search.
struct ProdutoPesquisado {
    int codigo = 0;
    QString descricao;
    QString marca;
    Currency precoVenda;
    Quantidade estoque; // QTD_ATUAL
};

// A row of the linking search; the code, group and price are what it hands back.
struct ProdutoVinculado {
    int codigo = 0;
    QString codigoBarras;
    QString descricao;
    int grupo = 0;
    Currency precoVenda;
};

// The product the price look-up shows.
struct PrecoConsultado {
    int codigo = 0;
    QString descricao;
    QString codigoBarras;
    Currency precoVenda;
};

// Product searches: the sale screen's detailed search and the linking search of the supplier XML reader,
// with the removal of a link that the same supplier made to the chosen product under another code. Every
// typed text reaches the queries as a bound value; "%" and "_" typed match themselves.
class PesquisaProdutos {
public:
    explicit PesquisaProdutos(Conexao& conexao) : m_conexao(conexao) {}

    // Active products of every company (only those with stock above zero when `soComEstoque`), filtered by
    // each filter that is not blank (AND), by description.
    // Description and brand match from the start, or anywhere when `porParte`. A code that is no number
    // finds nothing.
    QList<ProdutoPesquisado> detalhada(const FiltroPesquisaDetalhada& filtro, bool porParte,
                                       bool soComEstoque);

    // Products of every company, active or not, whose chosen column starts with the text (the description
    // anywhere when `porParte`; the code by its first 10 characters), ordered by that column. A blank text
    // lists them all.
    QList<ProdutoVinculado> vinculo(ColunaVinculo coluna, const QString& texto, bool porParte);

    // The price look-up: the first product (by code) of the company whose barcode, description or reference
    // starts with the text; nullopt when none.
    std::optional<PrecoConsultado> consultaPreco(int empresa, const QString& texto);

    // The variants of a product by description, for a sale to choose one.
    QList<LinhaGrade> grades(int produto);

    // The supplier already links `produtoLocal` under a supplier code other than `produtoFornecedor`.
    bool vinculadoEmOutroCodigo(int fornecedor, const QString& produtoFornecedor, int produtoLocal);
    // Removes the first such link; the caller then links the product under the new code.
    void removerVinculoAnterior(int fornecedor, const QString& produtoFornecedor, int produtoLocal);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::catalogo

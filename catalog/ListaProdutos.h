#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Produto.h"
#include "Sessao.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ortaga::catalogo {

// Columns of the product list, in the order of its grid.
enum class ColunaLista {
    Codigo = 0,
    Referencia,
    CodigoBarras,
    Descricao,
    Grupo,
    Localizacao,
    Preco,
    Estoque,
    Unidade,
    QtdFiscal,
    Ncm,
    Cest,
    Cfop,
    CstIcms,
    Csosn,
    St,
    AliqIcms,
    PisCofins,
    Iat,
    Ippt
};

enum class SituacaoLista { Ativos = 0, Inativos = 1, Todos = 2 };

// One search of the list: the search column (also the sort column), what is typed, the status tab and the
// group chosen (0: any). `ordenar` false leaves the rows in the engine's order.
struct FiltroLista {
    ColunaLista coluna = ColunaLista::Descricao;
    QString texto;
    SituacaoLista situacao = SituacaoLista::Ativos;
    int grupo = 0;
    bool ordenar = true;
    bool decrescente = false;
};

// A row of the list as the grid and the spreadsheet export read it.
struct LinhaProduto {
    int codigo = 0;
    QString referencia, codigoBarras, descricao, grupo, localizacao, unidade;
    Currency precoVenda, precoCusto;
    Quantidade estoque, estoqueMinimo, estoqueFiscal;
    QString ncm, cest, cfop, cstIcms, csosn, situacaoTributaria, aliqIcms, csts, iat, ippt, tipo;
    QString tipoAlimento; // TIPO_ALIMENTO: "B" a bar item, anything else the kitchen's
    bool pesavel = false;
    bool composicao = false;

    // At or below its minimum stock (the red dot).
    bool abaixoDoMinimo() const { return estoque <= estoqueMinimo; }
};

// The company settings the list follows.
struct EmpresaLista {
    int codigo = 0;
    QString uf;
    int crt = 0;
    bool pesquisaPorParte = false;
    bool exibeEstoqueFiscal = false;
};

// The rows the grid shows first and how many pass the filter: known at once when the rows do not fill the
// page, otherwise left to contar().
struct PaginaLista {
    QList<LinhaProduto> linhas;
    std::optional<int> total;
};

struct GrupoLista {
    int codigo = 0;
    QString descricao;
};

// A domain whose rows record products (sales, purchases): whether any of them points at a product, said as
// the refusal to delete it says it. The domains above the catalog implement it; the program hands them to the
// list.
class ReferenciasProduto {
public:
    virtual ~ReferenciasProduto() = default;
    // The refusal ("Produto não pode ser excluído. Produto vinculado à uma venda!") when a row of this domain
    // refers to product `codigo`; nullopt otherwise. Runs in the delete's transaction.
    virtual std::optional<QString> vinculo(Conexao& conexao, int codigo) = 0;
};

// The domains' checks, asked in this order before the catalog's own (kit component, variant).
using ListaReferenciasProduto = std::vector<std::shared_ptr<ReferenciasProduto>>;

// The product list's data side: the search with its filters and order, the active groups, the delete with
// its reference checks, the duplicate and the refresh of missing row digests. Typed text always reaches the
// database as a bound value.
class ListaProdutos {
public:
    // One made without `referencias` keeps a product only by the catalog's own rows and the database's.
    ListaProdutos(Conexao& conexao, const Sessao& sessao, ListaReferenciasProduto referencias = {});

    EmpresaLista empresa();
    QList<GrupoLista> grupos();
    // The products of the session's company that pass the filter, in its order; `quantos` > 0 reads that
    // many from row `primeiro` (from 0) on, so a grid fetches what it shows.
    QList<LinhaProduto> listar(const FiltroLista& filtro, int primeiro = 0, int quantos = 0);
    // How many products pass the filter.
    int contar(const FiltroLista& filtro);
    // The first `quantos` rows, as a keystroke in the search box reads them, with their count when they do
    // not fill the page (counting every match of a common text would cost more than the rows).
    PaginaLista pagina(const FiltroLista& filtro, int quantos);

    // The first reference that keeps the product from being deleted, as the message shown; empty when none.
    QString impedimentoExclusao(int codigo);
    // Deletes the product after the checks; throws Erro with the check's message or the database's refusal.
    void excluir(int codigo);

    // A copy of the product under a new key, with its kit components, in one transaction. The copy has no
    // stock (real, fiscal or initial), a description with " NOVO", its key as reference, no barcode (unless
    // "SEM GTIN") and its own row digests. Returns the new key; throws Erro on failure.
    int duplicar(int codigo, const QDate& hoje);

    // Fills the missing IAT, IPPT, PRECO_NDECIMAL and row digests of the products `codigos`, each row
    // committed on its own. Stops at the first failure (throws Erro); returns the rows changed.
    int completarDigestos(const QList<int>& codigos, const QDate& hoje);

private:
    // A search by part of the reference, barcode or description reads its products from the pieces kept of
    // the descriptions and references instead of every product: three disjoint parts (the description holds
    // the text; only the reference does; only the barcode starts with it), each read along its own index in
    // the direction asked.
    struct Pedacos {
        QString descricao;  // the piece read from the descriptions'
        QString referencia; // and from the references' (empty: the text is longer than any reference)
        QString padrao;     // the LIKE pattern of the text anywhere
        QString texto;
    };
    std::optional<Pedacos> pedacos(const FiltroLista& filtro, const EmpresaLista& e);
    QList<LinhaProduto> listarPorPedacos(const Pedacos& p, const FiltroLista& filtro, const EmpresaLista& e,
                                         int primeiro, int quantos);
    int contarPorPedacos(const Pedacos& p, const FiltroLista& filtro, const EmpresaLista& e);
    // In another order: the products of the rarest pieces and the barcodes, sorted (few of them).
    QList<LinhaProduto> listarCandidatos(const Pedacos& p, const FiltroLista& filtro, const EmpresaLista& e,
                                         int primeiro, int quantos);
    // How many products the parts may hold (the pieces' rows, the barcodes starting with the text), counted
    // up to just past `limite`; the pieces become the rarest by those counts.
    int candidatos(Pedacos& p, int limite);
    // The rarest pieces by the pieces' rows counted up to just past `limite` (cached).
    void escolherPedacos(Pedacos& p, int limite);
    int contagemAte(const char* tabela, const QString& pedaco, int limite);
    int codigosBarras(const QString& texto);
    // By part of the location: from the location's pieces, one read along its index either way.
    bool porPedacosDaLocalizacao(const FiltroLista& filtro, const EmpresaLista& e) const;
    QList<LinhaProduto> listarPorLocalizacao(const FiltroLista& filtro, const EmpresaLista& e, int primeiro,
                                             int quantos);
    int contarPorLocalizacao(const FiltroLista& filtro, const EmpresaLista& e);
    // FROM and WHERE of those, with their values.
    QString deLocalizacao(const FiltroLista& filtro, const EmpresaLista& e, Parametros& v);
    int frequencia(const char* tabela, const QString& pedaco);

    // The list's SELECT with its bound values; nullopt when nothing can match (a code that is no number).
    std::optional<std::pair<QString, Parametros>> consulta(const FiltroLista& filtro, const EmpresaLista& e);
    // A page of the list's own statement (none when the filter lists nothing).
    QList<LinhaProduto> listarPelaConsulta(const FiltroLista& filtro, const EmpresaLista& e, int primeiro,
                                           int quantos);

    Conexao& m_conexao;
    const Sessao& m_sessao;
    ListaReferenciasProduto m_referencias;
    // Rows holding each piece, per table, counted once: they only choose what is read.
    QHash<QString, int> m_frequencias;
};

} // namespace ortaga::catalogo

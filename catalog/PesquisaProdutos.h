#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Leitura.h"
#include "Produto.h"
#include "SatelitesProduto.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <limits>
#include <memory>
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

// The piece of a typed text that a search by part reads its products from: its rarest run of three characters
// (at most six runs, spread over the text, are counted with `frequencia`), or the text itself when it has one
// or two characters; empty for an empty text. Every product holding the text holds this piece.
QString pedacoMaisRaro(const QString& texto, const std::function<int(const QString&)>& frequencia);
// How many rows of the piece table `tabela` (a constant name) hold `pedaco`, counted up to 200: past that a
// piece is common, and which common one leads matters little.
int frequenciaPedaco(Conexao& conexao, const char* tabela, const QString& pedaco);

// The links of a supplier's product codes to the shop's products, kept by the purchases: what the linking
// search asks before it links a product under a new code. The program hands the purchases' one in.
class VinculosFornecedor {
public:
    virtual ~VinculosFornecedor() = default;
    // The supplier already links `produtoLocal` under a supplier code other than `produtoFornecedor`.
    virtual bool vinculadoEmOutroCodigo(Conexao& conexao, int fornecedor, const QString& produtoFornecedor,
                                        int produtoLocal) = 0;
    // Removes the first such link; the caller then links the product under the new code.
    virtual void removerVinculoAnterior(Conexao& conexao, int fornecedor, const QString& produtoFornecedor,
                                        int produtoLocal) = 0;
};

// The rows of a search in the order of the whole list, read as they are asked for: a list shows its first
// rows at once and reads the next ones as the user scrolls to them. Reading to the end gives the same rows
// in the same order as reading the whole list at once.
template <class Linha> class LinhasPesquisa {
public:
    using Ler = std::function<Linha(const Leitura&)>;
    LinhasPesquisa() = default;
    LinhasPesquisa(std::unique_ptr<Leitura> leitura, Ler ler) : m_leitura(std::move(leitura)), m_ler(ler) {}

    // Up to `quantas` more rows; fewer at the end of the list.
    QList<Linha> proximas(int quantas) {
        QList<Linha> r;
        while (m_leitura && r.size() < quantas) {
            if (!m_leitura->proximo()) {
                m_leitura.reset();
                break;
            }
            r.append(m_ler(*m_leitura));
        }
        return r;
    }
    QList<Linha> restantes() { return proximas(std::numeric_limits<int>::max()); }
    // Every row was read.
    bool fim() const { return !m_leitura; }

private:
    std::unique_ptr<Leitura> m_leitura;
    Ler m_ler;
};

// Product searches: the sale screen's detailed search and the linking search of the supplier XML reader.
// Every typed text reaches the queries as a bound value; "%" and "_" typed match themselves.
class PesquisaProdutos {
public:
    explicit PesquisaProdutos(Conexao& conexao) : m_conexao(conexao) {}

    // Active products of every company (only those with stock above zero when `soComEstoque`), filtered by
    // each filter that is not blank (AND), by description.
    // Description and brand match from the start, or anywhere when `porParte`. A code that is no number
    // finds nothing.
    QList<ProdutoPesquisado> detalhada(const FiltroPesquisaDetalhada& filtro, bool porParte,
                                       bool soComEstoque);
    // The same rows, read as they are asked for.
    LinhasPesquisa<ProdutoPesquisado> abrirDetalhada(const FiltroPesquisaDetalhada& filtro, bool porParte,
                                                     bool soComEstoque);

    // Products of every company, active or not, whose chosen column starts with the text (the description
    // anywhere when `porParte`; the code by its first 10 characters), ordered by that column. A blank text
    // lists them all.
    QList<ProdutoVinculado> vinculo(ColunaVinculo coluna, const QString& texto, bool porParte);
    // The same rows, read as they are asked for.
    LinhasPesquisa<ProdutoVinculado> abrirVinculo(ColunaVinculo coluna, const QString& texto, bool porParte);

    // The price look-up: the first product (by code) of the company whose barcode, description or reference
    // starts with the text; nullopt when none.
    std::optional<PrecoConsultado> consultaPreco(int empresa, const QString& texto);

    // The variants of a product by description, for a sale to choose one.
    QList<LinhaGrade> grades(int produto);

private:
    // Where a search by part of the description reads its products: those holding the text's rarest run of
    // three characters, or the text itself when it has one or two; empty along the description index.
    struct BuscaParte {
        QString trigrama;
        // The rows are wanted in description order, which the run gives from its index.
        bool ordenada = false;
        bool daOrdemDoTrigrama() const { return ordenada && !trigrama.isEmpty(); }
        // The statement's FROM for the products, as alias P, and the value it binds.
        QString origem() const;
        Parametros parametros() const;
    };
    BuscaParte buscaParte(const QString& texto);
    // Products holding the run, kept per search: the count only chooses what is read, never which rows are
    // found.
    int frequencia(const QString& trigrama);

    Conexao& m_conexao;
    QHash<QString, int> m_frequencias;
};

} // namespace ortaga::catalogo

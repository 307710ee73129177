#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Produto.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ortaga::catalogo {

// What a purchase item takes from its product.
struct ProdutoCompra {
    int codigo = 0;
    QString descricao, codbarra, referencia;
    QString cste, cstipi, csosn;
    Currency prCusto, prVenda;
    Currency margem;
    Currency aliqPis, aliqCof;
    bool grade = false; // GRADE "S"
    int grupo = 0;
    QString unidade;
};

// A unit conversion (CONVERSAO_UNIDADE): "M" multiplies by the factor, "D" divides.
struct ConversaoUnidade {
    QString tipo;
    Currency fator;
};

// One variant of a product as a purchase item splits its quantity over it.
struct VarianteCompra {
    int codigo = 0;
    QString descricao;
};

// The accented vowels of either case (and ç, Ç, ü, Ü) as plain upper-case letters (Ç keeps its cedilla), the
// letters a to z upper-cased; every other character unchanged. Products registered from fiscal XML keep
// their description in this form.
QString semAcentos(const QString& texto);

// The product reads of the purchase screens.
class ProdutosCompra {
public:
    explicit ProdutosCompra(const Conexao& conexao) : m_conexao(conexao) {}

    // The company's products, by description.
    QList<ProdutoCompra> daEmpresa(int empresa);
    std::optional<ProdutoCompra> ler(int codigo);
    // The products of these codes (any company) that exist, by code; a few statements for any number.
    QHash<int, ProdutoCompra> ler(const QList<int>& codigos);
    // The product whose barcode is exactly `codigoBarras` (of the company first); nullopt when none.
    std::optional<ProdutoCompra> porCodigoBarras(const QString& codigoBarras, int empresa);
    // The first product (any company, by code) whose description, in the form of semAcentos, is that of
    // `descricao`; with a `codigoBarras`, also of exactly that barcode.
    std::optional<int> porDescricao(const QString& descricao, const QString& codigoBarras = QString());
    // The variants of a product marked GRADE "S", by key; empty for any other product.
    QList<VarianteCompra> variantes(int produto);
    // Codes of the active CFOPs.
    QStringList cfopsAtivos();
    // Units (UNIDADE): whether the code exists, and a new one (joins the caller's transaction).
    bool unidadeExiste(const QString& codigo);
    void criarUnidade(const QString& codigo, const QString& descricao);
    // The conversion from `origem` to `destino` (exact codes), or nullopt.
    std::optional<ConversaoUnidade> conversao(const QString& origem, const QString& destino);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::catalogo

#pragma once

#include "Currency.h"
#include "Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace ortaga::catalogo {

// Stock quantities: six decimals, as the stock columns keep them.
using Quantidade = Decimal<6>;
// A quantity as the database hands it over (exact text); null and anything that is no number read as 0.
Quantidade quantidadeDe(const QVariant& valor);

// The 12 values of PRODUTO.TIPO, in list order; readers use the first two characters.
extern const QStringList TiposItem;
inline const QString TipoPadrao = QStringLiteral("00-MERCADORIA PARA REVENDA");
inline const QString SemGtin = QStringLiteral("SEM GTIN");

// "S" is yes; anything else, null included, is no.
bool marcado(const QVariant& flag);

// What a new product takes from its company (EMPRESA).
struct EmpresaProduto {
    int codigo = 0;
    QString uf;
    QVariant lucroPadrao; // MARGEM
    QVariant cfop, csosn, cstIcms, aliqIcms;
    QVariant cfopExterno, csosnExterno, cstExterno, aliqIcmsExterno;
    QVariant cstEntrada, cstSaida, cstIpi;
    QVariant aliqPis, aliqCof, aliqIpi;
};

// The fields of a product that the edit form shows, named after the row's columns.
enum class CampoProduto {
    // basic data
    codigo,
    login,
    dtCadastro,
    dtAlterado,
    descricao,
    codBarra,
    prefixoBalanca,
    referencia,
    tipo,
    localizacao,
    complemento,
    unidade,
    marca,
    grupo,
    // prices and stock
    prCusto,
    percCusto,
    prCusto2,
    margem,
    prVenda,
    qtdAtacado,
    precoAtacado,
    qtdMin,
    qtdAtual,
    dataValidade,
    desconto,
    pesoB,
    pesoL,
    diasValidade,
    ncm,
    cest,
    iat,
    ippt,
    // flags
    produtoPesado,
    combustivel,
    composicao,
    efiscal,
    ativo,
    fabricado,
    fracionado,
    grade,
    serial,
    restaurante,
    servico, // a service: its stock never moves
    // taxes
    origem,
    situacaoTributaria,
    cfop,
    cstIcms,
    csosn,
    aliqIcm,
    cfopExterno,
    cstExterno,
    csosnExterno,
    aliqIcmsExterno,
    codBeneficio,
    motivoDesoneracao,
    fcp,
    reducaoBase,
    mvaNormal,
    mva,
    icmsDiferido,
    tributacaoMonofasica,
    cstIpi,
    aliqIpi,
    cste,
    csts,
    aliqPis,
    aliqCof,
    aliqCbs,
    aliqIbs,
    aliqIs,
    cstCbs,
    cstIbs,
    cstIs,
    cTrib,
    // promotion, picture, restaurant, fuel
    inicioPromocao,
    fimPromocao,
    precoPromoVarejo,
    precoPromoAtacado,
    foto,
    qtdSabores,
    tipoAlimento, // "B": a table's ticket sends the item to the bar; anything else to the kitchen
    anp,
    glp,
    gnn,
    gni,
    pesoLiq,
    adRemIcmsRet,
};

// What a field holds: a text (codes included), a whole number, money or a rate (four decimals), a quantity,
// a date, a yes/no flag or the picture's bytes.
enum class TipoCampo { Texto, Inteiro, Moeda, Qtde, Data, Flag, Bytes };

// One PRODUTO row: its columns by name (upper case, values as the database gives them: NUMERIC as exact
// text), the defaults of a new product, the rules every save keeps and the two
// row digests. Products (Produtos.h) reads and writes it.
class Produto {
public:
    Produto() = default;
    explicit Produto(QVariantMap colunas) : m_colunas(std::move(colunas)) {}

    // A row as the database hands it over (texts without trailing blanks): a type of the list that ends in a
    // blank gets it back, so that the record holds what is stored.
    static Produto daLinha(QVariantMap colunas);
    // A new product of `empresa` with key `codigo` and the defaults of a product created today.
    static Produto criar(int codigo, const EmpresaProduto& empresa, const QDate& hoje);

    QVariant valor(const QString& coluna) const { return m_colunas.value(coluna.toUpper()); }
    QString texto(const QString& coluna) const { return valor(coluna).toString(); }
    // A NUMERIC column (or a number set in code) as an exact number of four decimals; null reads as 0.
    Currency numero(const QString& coluna) const;
    bool flag(const QString& coluna) const { return marcado(valor(coluna)); }
    void definir(const QString& coluna, const QVariant& v) { m_colunas.insert(coluna.toUpper(), v); }
    // Money and quantities are kept as exact text, as the database hands them over.
    void definir(const QString& coluna, Currency v) { definir(coluna, QVariant(v.toString(4))); }
    void definir(const QString& coluna, Quantidade v) { definir(coluna, QVariant(v.toString())); }
    const QVariantMap& colunas() const { return m_colunas; }

    // The typed fields. Each reads and writes its column; an empty field is the column's null (a text
    // reads as a null QString, a number as nullopt, a date as a null QDate). A field read with the getter of
    // another kind is a programming error (asserted).
    static TipoCampo tipo(CampoProduto campo);
    // The field that a column holds, for messages that name the column; nullopt when no field does.
    static std::optional<CampoProduto> campoDaColuna(const QString& coluna);
    QString texto(CampoProduto campo) const;
    void definirTexto(CampoProduto campo, const QString& v);
    std::optional<int> inteiro(CampoProduto campo) const;
    void definirInteiro(CampoProduto campo, std::optional<int> v);
    std::optional<Currency> moeda(CampoProduto campo) const;
    void definirMoeda(CampoProduto campo, std::optional<Currency> v);
    std::optional<Quantidade> quantidade(CampoProduto campo) const;
    void definirQuantidade(CampoProduto campo, std::optional<Quantidade> v);
    QDate data(CampoProduto campo) const;
    void definirData(CampoProduto campo, const QDate& v);
    bool flag(CampoProduto campo) const;
    void definirFlag(CampoProduto campo, bool v);
    QByteArray foto() const;
    void definirFoto(const QByteArray& v);

    int codigo() const { return valor(QStringLiteral("CODIGO")).toInt(); }
    int empresa() const { return valor(QStringLiteral("EMPRESA")).toInt(); }
    QString descricao() const { return texto(QStringLiteral("DESCRICAO")); }
    QString unidade() const { return texto(QStringLiteral("UNIDADE")); }
    Currency precoVenda() const { return numero(QStringLiteral("PR_VENDA")); }
    Quantidade estoque() const { return quantidadeDe(valor(QStringLiteral("QTD_ATUAL"))); }
    Quantidade estoqueFiscal() const { return quantidadeDe(valor(QStringLiteral("QTD_FISCAL"))); }
    bool servico() const { return flag(QStringLiteral("SERVICO")); }
    bool kit() const { return flag(QStringLiteral("COMPOSICAO")); }
    bool fabricado() const { return flag(QStringLiteral("FABRICADO")); }
    bool temGrade() const { return flag(QStringLiteral("GRADE")); }
    bool temSerial() const { return flag(QStringLiteral("SERIAL")); }
    bool ativo() const { return flag(QStringLiteral("ATIVO")); }

    // The first rule of the record that the row breaks, as the message shown to the user; empty when none.
    QString violacao() const;

    // Values every save settles: an empty barcode is "SEM GTIN", an empty reference the code, no price
    // decimals mean 2, negative prices and costs are 0, unset MARGEM, ALIQ_IS and FRACIONADO take 0, 0 and
    // "N"; DATA_PRECO is today for a new product or a changed price; a new product keeps its first stock in
    // ESTOQUE_INICIAL.
    void prepararGravacao(const QDate& hoje, bool novo, const QVariant& precoAnterior);

    // Row digests: lower-case hexadecimal SHA-256 of the digest prefix and the fields of each.
    QString hash() const;
    QString hashEst() const;
    void atualizarDigestos();

    // Cost price: purchase price plus the extra costs in percent, rounded to 2 decimals.
    static Currency custoComPercentual(Currency precoCompra, Currency percentualCustos);
    // Sale price that leaves `margem` percent of itself as profit: cost / ((100 - margem) / 100), rounded to
    // 2 decimals from the exact quotient. Margins of 100 or more have no price (zero).
    static Currency precoPelaMargem(Currency custo, Currency margem);

private:
    QVariantMap m_colunas;
};

} // namespace ortaga::catalogo

/*
 * Builds the catalogue's datasets from their names and SQL, with table and key for those given
 * them. The constructor also attaches the hooks: groups and fiscal benefits get their key just
 * before an insertion is posted, and opening qryProdutos reopens its lookups. The hooks hold the
 * connection by reference and this object by pointer, so the connection must outlive them and the
 * object must stay at its address.
 */
#include "ConjuntosProdutos.h"

#include "Numerador.h"

namespace ortaga::catalogo {

namespace {

// Without tabela and chaves the dataset gets an empty table name and no key columns. The texts are
// read as Latin-1, so an accented letter typed in a UTF-8 source would come out wrong; keep them
// ASCII.
std::unique_ptr<ConjuntoDados> novo(Conexao& c, const char* nome, const char* sql, const char* tabela = "",
                                    QStringList chaves = {}) {
    return std::make_unique<ConjuntoDados>(c, QString::fromLatin1(nome), QString::fromLatin1(sql),
                                           QString::fromLatin1(tabela), std::move(chaves));
}

// The product list's totals of the stock at cost and at sale price, and the names of group and supplier.
constexpr char SqlProdutosComTotais[] =
    "SELECT P.*, P.QTD_ATUAL * P.PR_CUSTO AS TOTAL_COMPRA, P.QTD_ATUAL * P.PR_VENDA AS TOTAL_VENDA, "
    "G.DESCRICAO AS GRUPO_SL, F.RAZAO AS FORNECEDOR_SL FROM PRODUTO P LEFT JOIN GRUPO G ON G.CODIGO = "
    "P.GRUPO "
    "LEFT JOIN PESSOA F ON F.CODIGO = P.ULTFORN";

} // namespace

// Joins the situation and its rate with a decimal comma: "T" with 18 gives "T18,00". A NULL, zero
// or negative rate leaves the situation alone, "T".
QString ConjuntosProdutos::situacaoTributaria(const QVariant& situacao, const QVariant& aliquotaIcms) {
    const Currency aliquota = aliquotaIcms.isNull() ? Currency() : paraMoeda(aliquotaIcms);
    if (aliquota <= Currency())
        return situacao.toString();
    return situacao.toString() + aliquota.toString(2).replace(QLatin1Char('.'), QLatin1Char(','));
}

ConjuntosProdutos::ConjuntosProdutos(Conexao& conexao) {
    // Makes a hook for one table. The table name is copied into it, because the hook runs long
    // after this constructor has returned.
    auto chaveAntesDoPrimeiroPost = [&conexao](const char* tabela) {
        return [&conexao, t = QString::fromLatin1(tabela)](ConjuntoDados& d) {
            // Only an insertion takes a new key; an edited row must keep the CODIGO it is stored
            // under.
            if (d.estado() == ConjuntoDados::Estado::Inserindo)
                d.definir(QStringLiteral("CODIGO"), proximaChave(conexao, t, QStringLiteral("CODIGO")));
        };
    };

    qryProdutos =
        novo(conexao, "qryProdutos",
             "SELECT P.*, G.DESCRICAO AS GRUPO_SL FROM PRODUTO P LEFT JOIN GRUPO G ON G.CODIGO = P.GRUPO "
             "WHERE P.EMPRESA = :ID /*where*/");
    // ST is computed from two fields of the row and is no column of the query, so both must stay
    // in the SELECT; P.* brings them.
    qryProdutos->calculados[QStringLiteral("ST")] = [](const ConjuntoDados& d) {
        return QVariant(situacaoTributaria(d.campo(QStringLiteral("SITUACAO_TRIBUTARIA")),
                                           d.campo(QStringLiteral("ALIQ_ICM"))));
    };
    // The product screens' lookups of groups, units and suppliers follow the products.
    qryProdutos->aposAbrir = [this](ConjuntoDados&) {
        // These datasets are created further down. That works because the hook reads the members
        // when qryProdutos opens, not when it is assigned, so qryProdutos must not be opened
        // before the constructor ends.
        qryGrupo->reabrir();
        qryUnidade->reabrir();
        qryFornecedor->reabrir();
    };

    qryGrupo =
        novo(conexao, "qryGrupo", "SELECT * FROM GRUPO /*where*/ ORDER BY DESCRICAO", "GRUPO", {"CODIGO"});
    qryGrupo->antesPostar = chaveAntesDoPrimeiroPost("GRUPO");
    qryGrupo->commitAposAlterar = true;

    qryUnidade = novo(conexao, "qryUnidade", "SELECT * FROM UNIDADE ORDER BY DESCRICAO");
    qryFornecedor = novo(conexao, "qryFornecedor",
                         "SELECT CODIGO, RAZAO, UF, CNPJ FROM PESSOA WHERE FORN = 'S' ORDER BY RAZAO");
    qryMarca = novo(conexao, "qryMarca", "SELECT * FROM MARCA ORDER BY DESCRICAO");
    qryPrincipio = novo(conexao, "qryPrincipio", "SELECT * FROM PRINCIPIO_ATIVO ORDER BY DESCRICAO");
    qryCSOSN = novo(conexao, "qryCSOSN", "SELECT * FROM CSOSN ORDER BY CODIGO");
    qryCSTE = novo(conexao, "qryCSTE", "SELECT * FROM CTS_PIS_COFINS ORDER BY CODIGO");
    qryDesoneracao = novo(conexao, "qryDesoneracao", "SELECT * FROM MOTIVO_DESONERACAO ORDER BY CODIGO");

    qryBeneficio =
        novo(conexao, "qryBeneficio", "SELECT * FROM BENEFICIO_FISCAL /*where*/ ORDER BY ABREVIATURA",
             "BENEFICIO_FISCAL", {"CODIGO"});
    qryBeneficio->antesPostar = chaveAntesDoPrimeiroPost("BENEFICIO_FISCAL");
    qryBeneficio->commitAposAlterar = true;

    // The shared SELECT stops before any WHERE, so each dataset appends its own filter and order.
    // Its left joins keep products without a group or supplier, and a total is NULL when the
    // quantity or the price is NULL.
    qryProd =
        std::make_unique<ConjuntoDados>(conexao, QStringLiteral("qryProd"),
                                        QString::fromLatin1(SqlProdutosComTotais) +
                                            QStringLiteral(" WHERE P.EMPRESA = :ID ORDER BY P.DESCRICAO"));
    // Unlike qryProd, there is no company filter: products of all companies are listed.
    qryPesqProd = std::make_unique<ConjuntoDados>(conexao, QStringLiteral("qryPesqProd"),
                                                  QString::fromLatin1(SqlProdutosComTotais) +
                                                      QStringLiteral(" ORDER BY P.DESCRICAO"));
    qryPesqProduto = novo(conexao, "qryPesqProduto",
                          "SELECT CODIGO, CODBARRA, DESCRICAO, PR_VENDA FROM PRODUTO ORDER BY DESCRICAO");
    qryAjustaPreco =
        novo(conexao, "qryAjustaPreco", "SELECT * FROM PRODUTO WHERE CODIGO = :COD", "PRODUTO", {"CODIGO"});
    // The condition matches nothing as long as no row has code -1, so the dataset opens empty but
    // with the table's columns. No key hook is attached here, unlike for groups and benefits.
    qryAcerta = novo(conexao, "qryAcerta", "SELECT * FROM ACERTA_ESTOQUE WHERE CODIGO = -1", "ACERTA_ESTOQUE",
                     {"CODIGO"});
}

} // namespace ortaga::catalogo

/*
 * Runs fixed SELECT statements on the product tables and turns each result row into a plain
 * struct, ready for a printed list. The three lists of ProdutoEstoque share one row-reading method
 * and differ only in their WHERE clause; the other lists read their own columns. Nothing is
 * cached: a call queries the connection again and returns an empty vector when no row matches. The
 * object keeps only a reference to the connection, which must outlive it.
 */
#include "RelatoriosProdutos.h"

namespace ortaga::catalogo {

namespace {

// Keeps a NULL column apart from a stored 0: a variant with quantity 0 yields a value of 0, while
// a product without variant rows yields nothing. A plain Quantidade could not tell the two apart.
std::optional<Quantidade> quantidadeOuNada(const Consulta& c, const QString& coluna) {
    return c.nulo(coluna) ? std::nullopt : std::optional<Quantidade>(quantidadeDe(c.valor(coluna)));
}

// The same for money: the price of an outer join without a match stays absent instead of showing
// as a price of zero.
std::optional<Currency> moedaOuNada(const Consulta& c, const QString& coluna) {
    return c.nulo(coluna) ? std::nullopt : std::optional<Currency>(c.moeda(coluna));
}

} // namespace

RelatoriosProdutos::RelatoriosProdutos(const Conexao& conexao) : m_conexao(conexao) {}

// The statement must return the eight columns read below, under these names. The braces fill
// ProdutoEstoque by position, so a new order of its fields has to be followed here: QTD_ATUAL and
// QTD_MIN have the same type, and swapping them would still compile.
std::vector<ProdutoEstoque> RelatoriosProdutos::produtos(const char* sql) {
    Consulta c(m_conexao, QLatin1String(sql));
    c.executar();
    std::vector<ProdutoEstoque> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("CODBARRA")), c.texto(QStringLiteral("DESCRICAO")),
                     c.texto(QStringLiteral("UNIDADE")), quantidadeDe(c.valor(QStringLiteral("QTD_ATUAL"))),
                     quantidadeDe(c.valor(QStringLiteral("QTD_MIN"))), c.moeda(QStringLiteral("PR_CUSTO")),
                     c.moeda(QStringLiteral("PR_VENDA"))});
    return r;
}

std::vector<ProdutoEstoque> RelatoriosProdutos::estoqueNegativo() {
    return produtos(
        "SELECT CODIGO, CODBARRA, DESCRICAO, UNIDADE, QTD_ATUAL, QTD_MIN, PR_CUSTO, PR_VENDA FROM "
        "PRODUTO WHERE QTD_ATUAL < 0 ORDER BY DESCRICAO");
}

// Strictly below: with a minimum of 5, a stock of 4 is listed and a stock of 5 is not. A row where
// either quantity is NULL is left out, since the comparison is then not true.
std::vector<ProdutoEstoque> RelatoriosProdutos::estoqueMinimo() {
    return produtos(
        "SELECT CODIGO, CODBARRA, DESCRICAO, UNIDADE, QTD_ATUAL, QTD_MIN, PR_CUSTO, PR_VENDA FROM "
        "PRODUTO WHERE QTD_ATUAL < QTD_MIN ORDER BY DESCRICAO");
}

// The ATIVO filter belongs to this list alone; the negative and minimum lists also return inactive
// products.
std::vector<ProdutoEstoque> RelatoriosProdutos::conferencia() {
    return produtos(
        "SELECT CODIGO, CODBARRA, DESCRICAO, UNIDADE, QTD_ATUAL, QTD_MIN, PR_CUSTO, PR_VENDA FROM "
        "PRODUTO WHERE ATIVO = 'S' ORDER BY DESCRICAO");
}

std::vector<GradeEstoque> RelatoriosProdutos::estoqueGrade() {
    // The outer join keeps a grid product that has no variants as one line without quantity and
    // price; an inner join would drop it. A product with three variants gives three lines that
    // repeat its code and description.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT PRO.CODIGO, PRO.DESCRICAO, PG.DESCRICAO AS GRADE, PG.QTD, PG.PRECO FROM "
                       "PRODUTO PRO LEFT JOIN PRODUTO_GRADE PG ON PG.FK_PRODUTO = PRO.CODIGO WHERE "
                       "PRO.GRADE = 'S' ORDER BY PRO.DESCRICAO"));
    c.executar();
    std::vector<GradeEstoque> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("DESCRICAO")), c.texto(QStringLiteral("GRADE")),
                     quantidadeOuNada(c, QStringLiteral("QTD")), moedaOuNada(c, QStringLiteral("PRECO"))});
    return r;
}

std::vector<KitProduto> RelatoriosProdutos::kits() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, QTD_ATUAL, PR_VENDA FROM PRODUTO WHERE "
                                         "COMPOSICAO = 'S' ORDER BY DESCRICAO"));
    c.executar();
    std::vector<KitProduto> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("DESCRICAO")), quantidadeDe(c.valor(QStringLiteral("QTD_ATUAL"))),
                     c.moeda(QStringLiteral("PR_VENDA"))});
    return r;
}

std::vector<ComponenteKit> RelatoriosProdutos::componentes(int kit) {
    // FK_PRODUTO is the kit and ID_PRODUTO the component, so the join fetches the component's
    // description. It is an outer join so that a component whose product row no longer exists
    // still shows with its quantity and price.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT PC.ID_PRODUTO, PRO.DESCRICAO, PC.QUANTIDADE, PC.PRECO FROM "
                       "PRODUTO_COMPOSICAO PC LEFT JOIN PRODUTO PRO ON PRO.CODIGO = PC.ID_PRODUTO WHERE "
                       "PC.FK_PRODUTO = :K ORDER BY PRO.DESCRICAO"));
    c.bind(QStringLiteral(":K"), kit).executar();
    std::vector<ComponenteKit> r;
    while (c.proximo())
        r.push_back({c.nulo(QStringLiteral("ID_PRODUTO"))
                         ? std::nullopt
                         : std::optional<int>(static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO")))),
                     c.texto(QStringLiteral("DESCRICAO")), quantidadeOuNada(c, QStringLiteral("QUANTIDADE")),
                     moedaOuNada(c, QStringLiteral("PRECO"))});
    return r;
}

std::vector<ProdutoValidade> RelatoriosProdutos::produtosAVencer(const QDate& limite) {
    // The database multiplies the totals: a stock of 3 at a cost of 2.50 gives a TOTAL_COMPRA of
    // 7.50. A product without a validity date does not match, because NULL <= :DATA is not true.
    // The join to GRUPO is outer so that a product without a group stays in the list.
    Consulta c(
        m_conexao,
        QStringLiteral(
            "SELECT PRO.DATA_VALIDADE, PRO.CODIGO, PRO.CODBARRA, PRO.DESCRICAO, PRO.REFERENCIA, "
            "PRO.UNIDADE, PRO.QTD_ATUAL, PRO.PR_CUSTO, PRO.PR_VENDA, (PRO.QTD_ATUAL * PRO.PR_CUSTO) "
            "TOTAL_COMPRA, (PRO.QTD_ATUAL * PRO.PR_VENDA) TOTAL_VENDA, GR.DESCRICAO GRUPO_SL FROM "
            "PRODUTO PRO LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO WHERE PRO.DATA_VALIDADE <= :DATA"));
    c.bind(QStringLiteral(":DATA"), limite).executar();
    std::vector<ProdutoValidade> r;
    while (c.proximo())
        r.push_back({c.valor(QStringLiteral("DATA_VALIDADE")).toDate(),
                     static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("CODBARRA")), c.texto(QStringLiteral("DESCRICAO")),
                     c.texto(QStringLiteral("REFERENCIA")), c.texto(QStringLiteral("UNIDADE")),
                     quantidadeDe(c.valor(QStringLiteral("QTD_ATUAL"))), c.moeda(QStringLiteral("PR_CUSTO")),
                     c.moeda(QStringLiteral("PR_VENDA")), c.moeda(QStringLiteral("TOTAL_COMPRA")),
                     c.moeda(QStringLiteral("TOTAL_VENDA")), c.texto(QStringLiteral("GRUPO_SL"))});
    return r;
}

} // namespace ortaga::catalogo

/*
 * Runs the product reports over three seeded products and compares codes, order and field values
 * with figures worked out by hand. SetUp inserts the rows again for each test, with one product in
 * negative stock, one below its minimum and one inactive. Tests that need variants, kits or expiry
 * dates add them with SQL before reading the report, so the order of those statements and the
 * report calls matters.
 */
#include "RelatoriosProdutos.h"
#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

class RelatoriosProdutosTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SC");
        // No ATIVO is given here, yet the stock check list must count this product as active.
        inserirProduto(1, "DESCRICAO, QTD_ATUAL, QTD_MIN, CODBARRA, PR_CUSTO, PR_VENDA",
                       "'FEIJAO', -4.5, 2, '789', 6.1, 8.99");
        inserirProduto(2, "DESCRICAO, QTD_ATUAL, QTD_MIN, ATIVO", "'ARROZ', 12, 20, 'S'");
        inserirProduto(3, "DESCRICAO, QTD_ATUAL, ATIVO", "'CAMISETA', 10, 'N'");
    }
    // Keeps the order of the report, so comparing the result checks the sorting as well as the
    // choice of rows.
    template <class L> static QStringList codigos(const L& linhas) {
        QStringList r;
        for (const auto& l : linhas)
            r << QString::number(l.codigo);
        return r;
    }
};

// Each stock list keeps to its rows, by description, with the product's fields in their places.
TEST_F(RelatoriosProdutosTest, ListasDeEstoqueComOsCamposDoProduto) {
    RelatoriosProdutos r(conexao());
    EXPECT_EQ(codigos(r.estoqueNegativo()), QStringList{"1"});
    // Both are under their minimum, -4.5 against 2 and 12 against 20; ARROZ sorts before FEIJAO,
    // hence 2 before 1.
    EXPECT_EQ(codigos(r.estoqueMinimo()), (QStringList{"2", "1"}));
    EXPECT_EQ(codigos(r.conferencia()), (QStringList{"2", "1"})) << "the inactive product is left out";
    const ProdutoEstoque p = r.estoqueNegativo().at(0);
    EXPECT_EQ(p.descricao, "FEIJAO");
    EXPECT_EQ(p.codBarra, "789");
    EXPECT_EQ(p.unidade, "UN");
    EXPECT_EQ(p.atual, q("-4.5"));
    EXPECT_EQ(p.minimo, q("2"));
    EXPECT_EQ(p.custo, *Currency::parse("6.1"));
    EXPECT_EQ(p.venda, *Currency::parse("8.99"));
}

// A grid product without variant rows still has its line, with no variant; kits list their components by
// description, a component without a price with none.
TEST_F(RelatoriosProdutosTest, GradeEKitsComLinhasSemPar) {
    exec("UPDATE PRODUTO SET GRADE = 'S' WHERE CODIGO IN (1, 3)");
    // Only product 3 gets a variant; product 1 is flagged but has none. CAMISETA sorts before
    // FEIJAO, so the line with a variant comes first.
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 3, 'AZUL P', 4, "
         "49.9)");
    RelatoriosProdutos r(conexao());
    const std::vector<GradeEstoque> grade = r.estoqueGrade();
    ASSERT_EQ(grade.size(), 2u);
    EXPECT_EQ(grade[0].codigo, 3);
    EXPECT_EQ(grade[0].grade, "AZUL P");
    EXPECT_EQ(grade[0].quantidade, q("4"));
    EXPECT_EQ(grade[0].preco, *Currency::parse("49.9"));
    EXPECT_EQ(grade[1].codigo, 1);
    EXPECT_FALSE(grade[1].quantidade.has_value());
    EXPECT_FALSE(grade[1].preco.has_value());

    exec("UPDATE PRODUTO SET COMPOSICAO = 'S' WHERE CODIGO = 3");
    // FK_PRODUTO is the kit and ID_PRODUTO the component.
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO) VALUES (3, 1, 2, 6.1)");
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO) VALUES (3, 2, 0.5, "
         "NULL)");
    ASSERT_EQ(codigos(r.kits()), QStringList{"3"});
    EXPECT_EQ(r.kits().at(0).atual, q("10"));
    const std::vector<ComponenteKit> c = r.componentes(3);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].produto, 2);
    EXPECT_EQ(c[0].descricao, "ARROZ");
    EXPECT_EQ(c[0].quantidade, q("0.5"));
    EXPECT_FALSE(c[0].preco.has_value());
    EXPECT_EQ(c[1].descricao, "FEIJAO");
    EXPECT_EQ(c[1].preco, *Currency::parse("6.1"));
    // Product 1 is a component of kit 3 but has no components itself, which gives an empty list
    // and no error.
    EXPECT_TRUE(r.componentes(1).empty());
}

// Past dates and the limit itself are listed, with the stock's totals at cost and sale price.
TEST_F(RelatoriosProdutosTest, ValidadeAteOLimiteComTotais) {
    exec("UPDATE PRODUTO SET DATA_VALIDADE = '2026-01-10' WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET DATA_VALIDADE = '2026-01-01' WHERE CODIGO = 2");
    exec("UPDATE PRODUTO SET DATA_VALIDADE = '2026-01-11' WHERE CODIGO = 3");
    const std::vector<ProdutoValidade> v = RelatoriosProdutos(conexao()).produtosAVencer(QDate(2026, 1, 10));
    QStringList lidos;
    for (const ProdutoValidade& p : v)
        lidos << QString::number(p.codigo);
    // Sorted here because this test checks which products are listed, not their order.
    lidos.sort();
    EXPECT_EQ(lidos, (QStringList{"1", "2"}));
    for (const ProdutoValidade& p : v)
        if (p.codigo == 1) {
            EXPECT_EQ(p.validade, QDate(2026, 1, 10));
            // Negative stock gives negative totals: -4.5 x 6.1 = -27.45, and -4.5 x 8.99 =
            // -40.455, whose third decimal must not be rounded away.
            EXPECT_EQ(p.totalCompra, *Currency::parse("-27.45"));
            EXPECT_EQ(p.totalVenda, *Currency::parse("-40.455"));
        }
}

} // namespace

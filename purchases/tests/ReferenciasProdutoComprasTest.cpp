/*
 * Checks, against a test database, how purchases hold on to products: a purchase item blocks a
 * product's deletion, and a supplier's link ties a product to that supplier's code. The fixture
 * seeds four products, and each test adds the purchase or link rows it needs. Deletion is tried
 * both by asking the check directly and through the product list that is given it.
 */
#include "ReferenciasProdutoCompras.h"
#include "BancoTeste.h"
#include "ListaProdutos.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;

namespace {

class ReferenciasProdutoComprasTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // inserts would run on a database that failed to set up.
        if (HasFatalFailure())
            return;
        // The codes 1, 12 and 120 begin with one another, so a comparison by prefix instead of by
        // whole value would show up.
        for (int p : {1, 2, 12, 120})
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO) VALUES (:P, 1, 'P' || :P, 1, "
                 "'2026-01-01', 0, 0, 1, 0, 2, 0, 0, 20, 0, 0, 0, 0, 'N')",
                 {{":P", p}});
        // The same company as the seeded products.
        sessao.empresa = 1;
    }
    Sessao sessao;
};

// A bought product cannot be deleted through the list, with the purchase's refusal, after a sale's check that
// finds nothing; one never bought goes.
TEST_F(ReferenciasProdutoComprasTest, ProdutoCompradoNaoSaiDaLista) {
    // An item row alone is enough for the refusal; this test inserts no COMPRA row for purchase
    // 10.
    exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, CFOP, CST_ICM, QTD, "
         "VL_UNITARIO, "
         "VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, VL_IPI, BASE_PIS, "
         "ALIQ_PIS, "
         "VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO, QTD_DEVOLVIDA) VALUES (1, "
         "10, 1, "
         "1, 1, '1102', '000', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    ReferenciasProdutoCompras compras;
    EXPECT_EQ(compras.vinculo(conexao(), 1),
              QString::fromUtf8("Produto não pode ser excluído. Produto vinculado à uma compra!"));
    // No value means that purchases do not stand in the way.
    EXPECT_EQ(compras.vinculo(conexao(), 2), std::nullopt);
    catalogo::ListaProdutos lista(conexao(), sessao, {std::make_shared<ReferenciasProdutoCompras>()});
    try {
        lista.excluir(1);
        // Reached only if excluir returns without throwing; FAIL records the failure and leaves
        // the test.
        FAIL() << "bought product deleted";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Produto não pode ser excluído. Produto vinculado à uma compra!"));
    }
    lista.excluir(2);
    // The result "1" shows both outcomes: the refused product is still there and product 2 is
    // gone.
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM PRODUTO WHERE CODIGO IN (1, 2)").toString(), "1");
}

// A supplier's link of a product under another of its codes is found and only that supplier's goes.
TEST_F(ReferenciasProdutoComprasTest, VinculoAnteriorDoFornecedorRemovido) {
    // Two suppliers link the same product 12, each under its own code, so the removal below can be
    // seen to touch just one.
    exec("INSERT INTO XMLPRODUTO (ID_FORNECEDOR, ID_PRODUTO_FORN, ID_PRODUTO_LOCAL, FKEMPRESA) VALUES (9, "
         "'A1', 12, 1)");
    exec("INSERT INTO XMLPRODUTO (ID_FORNECEDOR, ID_PRODUTO_FORN, ID_PRODUTO_LOCAL, FKEMPRESA) VALUES (8, "
         "'B1', 12, 1)");
    VinculosFornecedorCompras vinculos;
    EXPECT_FALSE(vinculos.vinculadoEmOutroCodigo(conexao(), 9, "A1", 12)) << "the same code is no conflict";
    // Product 120 has no link, although 12 has.
    EXPECT_FALSE(vinculos.vinculadoEmOutroCodigo(conexao(), 9, "A2", 120));
    // The quotes must stay part of the code searched for; spliced into the SQL, the condition
    // could match the rows of product 12.
    EXPECT_FALSE(vinculos.vinculadoEmOutroCodigo(conexao(), 9, "' OR '1'='1", 120));
    ASSERT_TRUE(vinculos.vinculadoEmOutroCodigo(conexao(), 9, "A2", 12));
    // Takes the new code A2, yet the row that goes is the one under the old code A1.
    vinculos.removerVinculoAnterior(conexao(), 9, "A2", 12);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM XMLPRODUTO").toInt(), 1) << "only this supplier's old link goes";
    EXPECT_EQ(escalar("SELECT ID_FORNECEDOR FROM XMLPRODUTO").toInt(), 8);
}

} // namespace

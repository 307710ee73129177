/*
 * Checks product lookups by code and barcode, a direct stock change and the return of a sold
 * serial number. SetUp gives products 1 and 2 the same barcode and a stock of 5, but product 2 is
 * a service, so the tests can tell them apart.
 */
#include "AuxiliaresProduto.h"
#include "CatalogoTeste.h"

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

class AuxiliaresProdutoTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SC");
        inserirProduto(1, "DESCRICAO, CODBARRA, QTD_ATUAL", "'CAFÉ', '7891000100103', 5");
        inserirProduto(2, "CODBARRA, SERVICO, QTD_ATUAL", "'7891000100103', 'S', 5");
        aux = std::make_unique<AuxiliaresProduto>(conexao());
    }
    std::unique_ptr<AuxiliaresProduto> aux;
};

TEST_F(AuxiliaresProdutoTest, BuscasPorCodigoEBarra) {
    EXPECT_EQ(aux->BuscaDescricaoProduto(1), QStringLiteral("CAFÉ"));
    EXPECT_EQ(aux->BuscaDescricaoProduto(9), "");
    EXPECT_EQ(aux->BuscaDescricaoProdutoBarra("7891000100103"), QStringLiteral("CAFÉ"));
    EXPECT_EQ(aux->BuscaDescricaoProdutoBarra("' OR ''='"), "");
    // Both products carry this barcode; the code returned is the non-service product's.
    EXPECT_EQ(aux->buscacodigoProduto("7891000100103"), 1);
    try {
        // An unknown barcode raises an error here, while the description lookups return an empty
        // string.
        aux->buscacodigoProduto("0000");
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Produto não encontrado!"));
    }
}

TEST_F(AuxiliaresProdutoTest, AcertoDiretoDoEstoqueESerialDevolvido) {
    {
        // The block ends the transaction before the stock is read; without the commit both changes
        // would be rolled back.
        Transacao t(conexao());
        // The amount is signed and added: 5 - 1.5 = 3.5. The service below stays at 5.
        aux->AtualizaEstoque(1, *Quantidade::parse("-1.5"));
        aux->AtualizaEstoque(2, *Quantidade::parse("-1.5"));
        t.commit();
    }
    EXPECT_EQ(texto("SELECT LIST(QTD_ATUAL) FROM (SELECT QTD_ATUAL FROM PRODUTO ORDER BY CODIGO)"),
              "3.500000,5.000000");

    exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE, DOC_SAIDA, SITUACAO, DATA_BAIXA) "
         "VALUES (1, 1, 'ABC', 'VENDA 7', 'V', '2026-01-05')");
    exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE, DOC_SAIDA) VALUES (2, 1, 'DEF', "
         "'VENDA 8')");
    // Serial 1 loses its document, status and date, giving "---"; serial 2 of the same product
    // keeps "VENDA 8".
    aux->estornaserial(1);
    EXPECT_EQ(
        texto("SELECT LIST(COALESCE(DOC_SAIDA, '-') || COALESCE(SITUACAO, '-') || COALESCE(DATA_BAIXA, '-')) "
              "FROM (SELECT * FROM PRODUTO_SERIAL ORDER BY CODIGO)"),
        "---,VENDA 8--");
}

} // namespace

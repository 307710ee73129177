/*
 * Checks the product form's data sets against a test database: the tax status text, the product
 * list with its lookup lists, and the keys given to new groups and benefits. Parameters are set
 * before a set is opened, and edits go through inserir or editar, definir and then postar.
 * Companies 1 and 2 both exist, so filtering by company can be seen.
 */
#include "ConjuntosProdutos.h"
#include "CatalogoTeste.h"

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

class ConjuntosProdutosTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SC");
        inserirEmpresa(2, "SC");
    }
};

// Needs no fixture, since situacaoTributaria is called without a connection.
TEST(SituacaoTributaria, TextoDaSituacaoComAAliquotaQuandoPositiva) {
    struct Caso {
        QVariant situacao, aliquota;
        const char* esperado;
    };
    // Only a positive rate is appended, with two decimals and a comma: 18 gives "T18,00" and 7.005
    // rounds up to "T7,01". Zero, negative and null leave the letter alone.
    const Caso casos[] = {
        {"T", 18.0, "T18,00"},  {"T", 0.0, "T"},       {"F", -1.0, "F"},
        {"I", QVariant(), "I"}, {"T", 7.005, "T7,01"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConjuntosProdutos::situacaoTributaria(c.situacao, c.aliquota).toStdString(), c.esperado);
}

TEST_F(ConjuntosProdutosTest, ProdutosDaEmpresaComGrupoSTEListasRecarregadas) {
    ConjuntosProdutos c(conexao());
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'BEBIDAS', 'S')");
    inserirProduto(1, "SITUACAO_TRIBUTARIA, ALIQ_ICM", "'T', 18");
    // Belongs to company 2, so the list opened with ID 1 leaves it out.
    inserirProduto(2, "EMPRESA, GRUPO", "2, 9");
    c.qryProdutos->parametro("ID", 1);
    c.qryProdutos->abrir();
    ASSERT_EQ(c.qryProdutos->quantidade(), 1);
    EXPECT_EQ(c.qryProdutos->texto("GRUPO_SL"), "BEBIDAS");
    EXPECT_EQ(c.qryProdutos->texto("ST"), "T18,00");
    // Opening the products has also opened the three lookup lists.
    EXPECT_TRUE(c.qryGrupo->aberto() && c.qryUnidade->aberto() && c.qryFornecedor->aberto());
    EXPECT_EQ(c.qryGrupo->quantidade(), 1);

    // A typed search reaches the list as a bound value.
    c.qryProdutos->filtro().texto("P.DESCRICAO", "PRODUTO 1' OR '1'='1", FiltroSql::Busca::Inicio);
    // The filter applies when the query runs again. Product 1's description starts with the part
    // before the quote, so zero rows shows that the whole text was compared.
    c.qryProdutos->reabrir();
    EXPECT_EQ(c.qryProdutos->quantidade(), 0);
}

TEST_F(ConjuntosProdutosTest, GrupoEBeneficioNovosRecebemChaveNoPrimeiroPostEGravam) {
    ConjuntosProdutos c(conexao());
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 4, 'BEBIDAS', 'S')");
    c.qryGrupo->abrir();
    c.qryGrupo->inserir();
    EXPECT_TRUE(c.qryGrupo->campo("CODIGO").isNull()) << "a row appended and cancelled takes no key";
    c.qryGrupo->definir("EMPRESA", 1);
    c.qryGrupo->definir("DESCRICAO", "LIMPEZA");
    c.qryGrupo->definir("ATIVO", "S");
    c.qryGrupo->postar();
    // The highest group key was 4, so the new row gets 5 when posted.
    EXPECT_EQ(c.qryGrupo->campo("CODIGO").toInt(), 5);
    EXPECT_FALSE(conexao().emTransacao());
    // An edit keeps the key.
    c.qryGrupo->editar();
    c.qryGrupo->definir("DESCRICAO", "HIGIENE");
    c.qryGrupo->postar();
    EXPECT_EQ(texto("SELECT LIST(CODIGO || DESCRICAO) FROM (SELECT * FROM GRUPO ORDER BY CODIGO)"),
              "4BEBIDAS,5HIGIENE");

    c.qryBeneficio->abrir();
    c.qryBeneficio->inserir();
    c.qryBeneficio->definir("ABREVIATURA", "SC850001");
    c.qryBeneficio->postar();
    // The table was empty, so numbering starts at 1.
    EXPECT_EQ(texto("SELECT CODIGO || ABREVIATURA FROM BENEFICIO_FISCAL"), "1SC850001");
}

} // namespace

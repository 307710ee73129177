#include "ServicoCatalogo.h"
#include "AcertosEstoque.h"
#include "CatalogoTeste.h"
#include "Contexto.h"

#include <QStringList>

#include <string>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// Companies 1 and 2, each with two products for the scale (one of them without a scale code), and company
// 2 weighing by unit.
class ServicoCatalogoTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP");
        inserirEmpresa(2, "SP");
        const char* colunas = "EMPRESA, DESCRICAO, PREFIXO_BALANCA, ATIVO, EFISCAL";
        inserirProduto(1, colunas, "1, 'BANANA', '2', 'S', 'S'");
        inserirProduto(2, colunas, "1, 'ABACATE', NULL, 'S', 'S'");
        inserirProduto(3, colunas, "2, 'QUEIJO', '2', 'S', 'S'");
        inserirProduto(4, colunas, "2, 'PRESUNTO', '2', 'S', 'S'");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_BALANCA) VALUES (2, 2)");
        contexto->sessao().empresa = 1;
    }
    template <class L> static std::string codigos(const L& lista) {
        QStringList r;
        for (const auto& p : lista)
            r << QString::number(p.codigo);
        return r.join(QLatin1Char(' ')).toStdString();
    }
};

// The service a context keeps reads the session's company at each call: a user who changes company sees
// that company's products and scale, not those of the company of its first use.
TEST_F(ServicoCatalogoTest, ServicoQueOContextoGuardaSegueAEmpresaDaSessao) {
    const ServicoCatalogo& catalogo = contexto->servico<ServicoCatalogo>();
    EXPECT_EQ(codigos(catalogo.produtosDaEmpresa()), "2 1"); // by description
    EXPECT_EQ(codigos(catalogo.produtosBalanca()), "1");
    EXPECT_FALSE(catalogo.tipoBalanca().has_value());

    contexto->sessao().empresa = 2;
    EXPECT_EQ(&contexto->servico<ServicoCatalogo>(), &catalogo);
    EXPECT_EQ(codigos(catalogo.produtosDaEmpresa()), "4 3");
    EXPECT_EQ(codigos(catalogo.produtosBalanca()), "3 4"); // by code
    EXPECT_EQ(catalogo.tipoBalanca(), 2);

    contexto->sessao().empresa = 3; // no such company
    EXPECT_TRUE(catalogo.produtosDaEmpresa().empty());
    EXPECT_TRUE(catalogo.produtosBalanca().empty());
}

// The stock adjustments a context keeps search descriptions the way the session's company of each call
// does (from the start, or anywhere in the text).
TEST_F(ServicoCatalogoTest, AcertosQueOContextoGuardaSeguemAEmpresaDaSessao) {
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = CASE CODIGO WHEN 2 THEN 'S' ELSE 'N' END");
    const QDate hoje(2026, 12, 18);
    exec("INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (1, 1, :D, 'E', 3, "
         "0)",
         {{":D", hoje}});
    AcertosEstoque& acertos = contexto->servico<AcertosEstoque>();
    const auto achados = [&] {
        return acertos.listar(ModoAcerto::Real, hoje, hoje, 2, QStringLiteral("NANA"), false).size();
    };
    EXPECT_EQ(achados(), 0);
    contexto->sessao().empresa = 2;
    EXPECT_EQ(achados(), 1);
    contexto->sessao().empresa = 1;
    EXPECT_EQ(achados(), 0);
}

} // namespace

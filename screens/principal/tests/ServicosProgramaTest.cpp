/*
 * Imports a quote into a sale, cancels the sale and reads the quote's SITUACAO back, twice over
 * the same database. The first round runs while a ServicosPrograma object is alive, the second
 * after its scope has ended, so the object's lifetime is the only difference that matters. Both
 * rounds share the company parameters, the product, the session and the sale context set up at the
 * start.
 */
#include "TelasFixture.h"

#include "ImportacaoVenda.h"
#include "ServicosPrograma.h"
#include "Vendas.h"

using namespace ortaga;

namespace ortaga::test {
namespace {

// The program's services hand the sales what a cancel gives back: a sale brought from a quote and then
// cancelled leaves the quote finalised and importable again; once those services are gone nothing is given
// back.
class ServicosProgramaTest : public TelasTest {};

TEST_F(ServicosProgramaTest, VendaCanceladaDevolveOOrcamentoDeQueVeio) {
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO) VALUES "
         "(1, 0, 0, 'N')");
    exec(
        "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
        "ULT_COMPRA_ANTERIOR, "
        "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
        "ALIQ_PIS, ALIQ_COF, CODBARRA, ATIVO) VALUES (1, 1, 'CAMISA', 1, CURRENT_DATE, 0, 0, 1, 0, 10, 0, 0, "
        "10, 0, 0, 0, 0, '789', 'S')");
    const auto orcamento = [this](int codigo) {
        exec("INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, CLIENTE, SUBTOTAL, DESCONTO, TOTAL, SITUACAO) "
             "VALUES (:C, CURRENT_DATE, 1, 'MARIA', 20, 0, 20, 'F')",
             {{":C", codigo}});
        // The item agrees with its quote: 2 units at 10 make the total of 20, and FK_PRODUTO 1 is
        // the product inserted above.
        exec("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, QTD, PRECO, TOTAL) VALUES "
             "(:C, :C2, 1, 1, 2, 10, 20)",
             {{":C", codigo}, {":C2", codigo}});
    };
    const auto venda = [this](int codigo) {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, "
             "SUBTOTAL, "
             "DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES (:C, 'X', 1, 1, 'PDV', CURRENT_DATE, 0, 0, 0, 0, 0)",
             {{":C", codigo}});
    };
    Sessao sessao;
    sessao.empresa = 1;
    sessao.usuario = 1;
    pos::ContextoVenda ctx;
    ctx.usuario = 1;
    ctx.empresa = 1;
    const auto situacao = [this](int codigo) {
        return escalar("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = :C", {{":C", codigo}}).toString();
    };
    orcamento(8);
    venda(50);
    {
        // Neither class below receives this object, so its effect reaches them through state
        // outside their arguments and lasts until the closing brace.
        forms::ServicosPrograma servicos(*contexto);
        os::ImportacaoVenda(conexao(), sessao).importarOrcamento(8, 50, ctx, false);
        // The quote starts as 'F', so without this check the final 'F' would also pass if the
        // import had done nothing.
        ASSERT_EQ(situacao(8), "I");
        pos::Vendas(conexao()).CancelaVenda(50, sessao);
        EXPECT_EQ(situacao(8), "F");
    }
    // New codes keep this round independent of the quote and sale already used.
    orcamento(9);
    venda(51);
    os::ImportacaoVenda(conexao(), sessao).importarOrcamento(9, 51, ctx, false);
    pos::Vendas(conexao()).CancelaVenda(51, sessao);
    EXPECT_EQ(situacao(9), "I") << "without the program's services the sales give nothing back";
}

} // namespace
} // namespace ortaga::test

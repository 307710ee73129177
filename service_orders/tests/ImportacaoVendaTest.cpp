/*
 * Imports finalised quotes and service orders into an open sale, then checks what reached the
 * sale, its source and the stock. The fixture builds the company, the products and sale 50; a test
 * adds its quote or order, runs os::ImportacaoVenda with the shared session and context, and reads
 * the outcome back with SQL. The two sources treat stock differently: a quote's products leave
 * during the import, while an order's parts had already left when its lines were stored. A quote
 * is marked 'I' once imported, whereas an order stays bound through the live sale that carries it.
 */
#include "ImportacaoVenda.h"
#include "CatalogoTeste.h"
#include "Erro.h"
#include "OSTesteComum.h"
#include "Orcamentos.h"
#include "OrdensServico.h"
#include "Vendas.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
QT_END_NAMESPACE

namespace ortaga::test {
namespace {

// Date given to the quotes and used as both ends of the listing period, so the listings do not
// depend on the day the tests run.
const QDate kHoje(2026, 5, 11);

// Company 1 (default customer 1, seller 2), products 1 (10,00, stock 10) and 2 (stock 10), the screen's open
// sale 50 of user 3 on register 7, batch 12.
class ImportacaoVendaTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // tested here before touching a database that may not be ready.
        if (HasFatalFailure())
            return;
        inserirEmpresa(1, "SP");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE) "
             "VALUES (1, 1, 2, 'N', 0)");
        inserirProduto(1, "DESCRICAO, PR_VENDA, QTD_ATUAL, CODBARRA", "'CAMISA', 10, 10, '789'");
        inserirProduto(2, "DESCRICAO, PR_VENDA, QTD_ATUAL", "'BERMUDA', 20, 10");
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, "
             "SUBTOTAL, "
             "DESCONTO, ACRESCIMO, FRETE, TOTAL, ID_CLIENTE, FK_VENDEDOR) VALUES (50, 'X', 3, 1, 'PDV', "
             "CURRENT_DATE, 0, 0, 0, 0, 0, 1, 0)");
        sessao.empresa = 1;
        sessao.usuario = 3;
        ctx.usuario = 3;
        ctx.empresa = 1;
        ctx.caixa = 7;
        ctx.lote = 12;
    }
    // Stores a quote already finalised ('F'). SUBTOTAL is fixed at 100 whatever lines follow, and
    // the total is computed in the statement: a discount of "10" gives 90. The discount is bound
    // under two names because it appears twice in the SQL.
    void orcamento(int codigo, int cliente, const char* desconto) {
        exec(
            "INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, FK_CLIENTE, CLIENTE, FKVENDEDOR, OBS, SUBTOTAL, "
            "DESCONTO, TOTAL, SITUACAO) VALUES (:C, :D, 1, :CLI, 'MARIA <corte>', 4, 'ENTREGAR SEXTA', 100, "
            ":DE, "
            "100 - :DE2, 'F')",
            {{":C", codigo},
             {":D", kHoje},
             {":CLI", cliente},
             {":DE", QString::fromLatin1(desconto)},
             {":DE2", QString::fromLatin1(desconto)}});
    }
    // The code doubles as the line's ITEM, so lines sort in the order of their codes. TOTAL is
    // stored as 0, which means the amounts expected in the sale can only come from quantity times
    // price.
    void itemOrcamento(int codigo, int orcamento, int produto, const char* qtd, const char* preco) {
        exec("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, QTD, PRECO, TOTAL) VALUES "
             "(:C, "
             ":O, :I, :P, :Q, :PR, 0)",
             {{":C", codigo},
              {":O", orcamento},
              {":I", codigo},
              {":P", produto},
              {":Q", QString::fromLatin1(qtd)},
              {":PR", QString::fromLatin1(preco)}});
    }
    // The column expression is pasted into the SQL text, so pass literals only; the sale's code is
    // bound. Concatenating columns lets one comparison cover several values, but a single NULL
    // turns the whole text into NULL.
    QString venda(const char* colunas, int codigo = 50) {
        return texto(
            QStringLiteral("SELECT %1 FROM VENDAS_MASTER WHERE CODIGO = :C").arg(QLatin1String(colunas)),
            {{":C", codigo}});
    }
    // Concatenating '' makes the database format the number, which is why the expected texts carry
    // six decimal places, as in "10.000000".
    QString estoque(int produto) {
        return texto("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = :P", {{":P", produto}});
    }
    // Returns the message of an Erro, or an empty string when nothing was thrown. Exceptions of
    // other types pass through and fail the test.
    QString mensagemDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return {};
    }
    Sessao sessao;
    pos::ContextoVenda ctx;
};

// Follows one quote through its import and a refused second attempt. Lines of 4 x 10 and 3 x 20
// make 100,00; the discount of 10,00 is 10 % and leaves 90,00.
TEST_F(ImportacaoVendaTest, OrcamentoComDescontoEntraNaVendaUmaVezSo) {
    orcamento(8, 0, "10");
    itemOrcamento(1, 8, 1, "4", "10");
    itemOrcamento(2, 8, 2, "3", "20");
    os::ImportacaoVenda imp(conexao(), sessao);
    ASSERT_EQ(imp.orcamentos(kHoje, kHoje).size(), 1);
    imp.importarOrcamento(8, 50, ctx, false);
    EXPECT_EQ(venda("SUBTOTAL || '/' || DESCONTO || '/' || TOTAL || '/' || PERCENTUAL"),
              "100.00/10.00/90.00/10.00");
    // The seller is the quote's 4, not the company's default 2, whereas customer 0 falls back to
    // the default customer 1.
    EXPECT_EQ(venda("ID_CLIENTE || '|' || FK_VENDEDOR || '|' || NOME || '|' || OBSERVACOES"),
              "1|4|MARIA <corte>|ENTREGAR SEXTA")
        << "sem cliente no orçamento, o cliente padrão";
    EXPECT_EQ(texto("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = 8"), "I");
    // Each line carries its share of the discount: 40,00 and 60,00 of 100,00.
    EXPECT_EQ(texto("SELECT LIST(VDESCONTO || '/' || TOTAL, ' ') FROM (SELECT VDESCONTO, TOTAL FROM "
                    "VENDAS_DETALHE WHERE FKVENDA = 50 ORDER BY ITEM)"),
              "4.00/36.00 6.00/54.00");
    // 10 - 4 and 10 - 3: the stock leaves with the import itself.
    EXPECT_EQ(estoque(1) + " " + estoque(2), "6.000000 7.000000");
    EXPECT_TRUE(imp.orcamentos(kHoje, kHoje).isEmpty());
    EXPECT_EQ(mensagemDe([&] { imp.importarOrcamento(8, 50, ctx, false); }),
              "Não permitido Importar Orçamento já Importado.");
    // Still two lines: the refused attempt added nothing to the sale.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = 50").toInt(), 2);
}

// The sale records the quote it was brought from; cancelled, it gives the quote back, finalised and
// importable again, its stock back. A quote another live sale still carries stays imported.
TEST_F(ImportacaoVendaTest, VendaCanceladaDevolveOOrcamento) {
    orcamento(8, 0, "10");
    itemOrcamento(1, 8, 1, "4", "10");
    os::ImportacaoVenda imp(conexao(), sessao);
    imp.importarOrcamento(8, 50, ctx, false);
    EXPECT_EQ(venda("FKORCAMENTO"), "8");
    orcamentos::OrcamentosDaVenda origens;
    pos::definirOrigensVenda(&origens);
    // The registered pointer outlives this test's scope unless it is reset. The destructor does so
    // even when an ASSERT returns early, and since desfaz is declared after origens it runs while
    // origens still exists.
    struct Desfaz {
        ~Desfaz() { pos::definirOrigensVenda(nullptr); }
    } desfaz;
    pos::Vendas(conexao()).CancelaVenda(50, sessao);
    EXPECT_EQ(texto("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = 8"), "F");
    EXPECT_EQ(estoque(1), "10.000000");
    ASSERT_EQ(imp.orcamentos(kHoje, kHoje).size(), 1);
    EXPECT_NO_THROW(orcamentos::Orcamentos(conexao(), 1).abrirParaAlterar(8));

    exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, SUBTOTAL, "
         "DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES (51, 'X', 3, 1, 'PDV', CURRENT_DATE, 0, 0, 0, 0, 0)");
    imp.importarOrcamento(8, 51, ctx, false);
    // 4 x 10 less 10 is 30,00: the total follows the imported lines, not the 100 stored as the
    // quote's subtotal.
    EXPECT_EQ(venda("FKORCAMENTO || '|' || TOTAL", 51), "8|30.00");
    EXPECT_EQ(texto("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = 8"), "I");
    // Sale 50, cancelled long ago, gives nothing back while 51 carries the quote.
    EXPECT_FALSE(orcamentos::Orcamentos(conexao(), 1).devolverDeVendaCancelada(8));
    EXPECT_EQ(texto("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = 8"), "I");
}

// One import kept for the context's life works for the company the session has at each call.
TEST_F(ImportacaoVendaTest, ImportacaoSegueAEmpresaDaSessao) {
    orcamento(8, 0, "10");
    itemOrcamento(1, 8, 1, "4", "10");
    os::ImportacaoVenda imp(conexao(), sessao);
    ASSERT_EQ(imp.orcamentos(kHoje, kHoje).size(), 1);
    // Only the session changes; ctx.empresa stays 1, so the refusal below shows that the quote is
    // looked up by the session's company.
    sessao.empresa = 2;
    EXPECT_TRUE(imp.orcamentos(kHoje, kHoje).isEmpty()) << "another company's quote is not offered";
    EXPECT_EQ(mensagemDe([&] { imp.importarOrcamento(8, 50, ctx, false); }), "Orçamento não encontrado!");
    EXPECT_EQ(texto("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = 8"), "F");
    sessao.empresa = 1;
    EXPECT_EQ(imp.orcamentos(kHoje, kHoje).size(), 1);
}

// A line the sale refuses undoes the whole import: the quote stays finalised, the sale and the stock as they
// were (the sale's own line and its stock included, though the import was asked to delete it).
TEST_F(ImportacaoVendaTest, FalhaNoMeioNaoDeixaMetadeImportada) {
    orcamento(9, 0, "5");
    itemOrcamento(1, 9, 1, "2", "10");
    itemOrcamento(2, 9, 99, "1", "20"); // product gone
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, TOTAL, OS) "
         "VALUES (1, 50, 1, 2, 1, 20, 20, 20, 'N')");
    // The line above was inserted with plain SQL, which moves no stock, so the unit it sold is
    // taken off by hand.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 9 WHERE CODIGO = 2");
    os::ImportacaoVenda imp(conexao(), sessao);
    EXPECT_EQ(mensagemDe([&] { imp.importarOrcamento(9, 50, ctx, true); }), "Produto 99 não encontrado!");
    EXPECT_EQ(texto("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = 9"), "F");
    EXPECT_EQ(venda("ID_CLIENTE || '|' || FK_VENDEDOR || '|' || COALESCE(NOME, '-')"), "1|0|-");
    EXPECT_EQ(estoque(1) + " " + estoque(2), "10.000000 9.000000");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = 50").toInt(), 1);

    // Deleting the sale's lines first gives their stock back.
    exec("DELETE FROM ORCAMENTO_ITEM WHERE CODIGO = 2");
    imp.importarOrcamento(9, 50, ctx, true);
    // Product 1 sells 2 (10 to 8), and product 2 gets back the unit of the deleted line (9 to 10).
    EXPECT_EQ(estoque(1) + " " + estoque(2), "8.000000 10.000000");
    EXPECT_EQ(venda("SUBTOTAL || '/' || DESCONTO || '/' || TOTAL"), "20.00/5.00/15.00");
}

// The part leaves stock once, when the order's line is stored, and the import must not take it
// again. The order can then enter another sale only after the one carrying it is cancelled.
TEST_F(ImportacaoVendaTest, OrdemDeServicoEntraSemMoverEstoqueEUmaVezPorVendaViva) {
    os::OrdensServico servico(conexao(), sessao);
    os::OrdemServico o = servico.novo(QDateTime(kHoje, QTime(9, 0)));
    o.FK_CLIENTE = 1;
    servico.gravarCabecalho(o);
    os::ItemOS i;
    i.FK_PRODUTO = 1;
    i.DISCRIMINACAO = QStringLiteral("CAMISA");
    i.QTD = catalogo::Quantidade::fromInt(3);
    i.PRECO = Currency::fromInt(10);
    servico.gravarItem(o, i);
    servico.finalizar(o, QDateTime(kHoje, QTime(10, 0)));
    // Written straight to the row because gravarCabecalho refuses a service discount on an order
    // without services. The sale must add both discounts: 2 + 1,50 = 3,50, leaving 26,50 of 30,00.
    exec("UPDATE OS_MASTER SET VL_DESC_PECAS = 2, VL_DESC_SERVICOS = 1.5 WHERE CODIGO = :C",
         {{":C", o.CODIGO}});
    ASSERT_EQ(estoque(1), "7.000000") << "a peça saiu na OS";

    os::ImportacaoVenda imp(conexao(), sessao);
    ASSERT_EQ(imp.ordens(kHoje, kHoje).size(), 1);
    imp.importarOS(o.CODIGO, 50, ctx, false);
    EXPECT_EQ(estoque(1), "7.000000") << "a importação não move estoque de novo";
    // The 'S' in OS marks a line that came from a service order; the fixture's ordinary sale line
    // has 'N'.
    EXPECT_EQ(texto("SELECT QTD || '|' || VALOR_ITEM || '|' || OS FROM VENDAS_DETALHE WHERE FKVENDA = 50"),
              "3.000|30.00|S");
    EXPECT_EQ(venda("FK_OS || '|' || ID_CLIENTE || '|' || FK_VENDEDOR || '|' || DESCONTO || '|' || TOTAL"),
              QString::number(o.CODIGO) + "|1|2|3.50|26.50");

    exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, SUBTOTAL, DESCONTO, "
         "ACRESCIMO, "
         "FRETE, TOTAL) VALUES (51, 'X', 3, 1, 'PDV', 0, 0, 0, 0, 0)");
    EXPECT_EQ(mensagemDe([&] { imp.importarOS(o.CODIGO, 51, ctx, false); }),
              "OS já foi importada para o Pedido nº50");
    EXPECT_EQ(mensagemDe([&] { imp.importarOS(o.CODIGO + 1, 51, ctx, false); }), "OS não encontrada!");
    // Cancelling the sale frees the order for another.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'C' WHERE CODIGO = 50");
    // An empty message means the import went through. The first sale was cancelled by changing its
    // SITUACAO alone, so that status is enough to free the order.
    EXPECT_EQ(mensagemDe([&] { imp.importarOS(o.CODIGO, 51, ctx, false); }), "");
    // And the order cannot be cancelled while a live sale carries it.
    EXPECT_THROW(servico.cancelar(o.CODIGO), Erro);
}

// Sale 50 is moved from 'X' to 'F' before the import. The refusal must leave the quote finalised
// and the stock at 10, so that the quote can still go into another sale.
TEST_F(ImportacaoVendaTest, VendaQueNaoEstaAbertaNaoRecebeImportacao) {
    orcamento(8, 0, "0");
    itemOrcamento(1, 8, 1, "1", "10");
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = 50");
    os::ImportacaoVenda imp(conexao(), sessao);
    // Checks that an Erro with some text came, without tying the test to its wording.
    EXPECT_FALSE(mensagemDe([&] { imp.importarOrcamento(8, 50, ctx, false); }).isEmpty());
    EXPECT_EQ(texto("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = 8"), "F");
    EXPECT_EQ(estoque(1), "10.000000");
}

} // namespace
} // namespace ortaga::test

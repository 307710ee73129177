/*
 * Exercises the quote service against a test database: lines and totals, the discount spread, the
 * status changes, the list filter, the WhatsApp queue, the receipt and the link to the session's
 * company. Most tests build a stored quote with comItens, act on it through a fresh service and
 * then read the tables by SQL, so they check what was written and not only what the object in
 * memory says. Some states, such as "I", are set directly by SQL to reach them without a sale.
 */
#include "Orcamentos.h"
#include "CatalogoTeste.h"
#include "Erro.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using catalogo::Quantidade;
using orcamentos::ItemOrcamento;
using orcamentos::Orcamento;
using orcamentos::Orcamentos;

// Takes amounts with a decimal point. The parse result is used unchecked, so pass only text that
// is a valid number.
Currency m(const char* s) {
    return *Currency::parse(QString::fromLatin1(s));
}

// Expects an Erro with exactly this message; an exception of another type passes through and fails
// the test by itself. The do/while makes it one statement, and a comma in `expr` outside
// parentheses would split it into two arguments.
#define EXPECT_ERRO(expr, esperado)                                                                          \
    do {                                                                                                     \
        try {                                                                                                \
            expr;                                                                                            \
            ADD_FAILURE() << "no error: " << #expr;                                                          \
        } catch (const Erro& e) {                                                                            \
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(esperado));                                            \
        }                                                                                                    \
    } while (0)

// Company 1 (default seller 2), sellers 2 and 3, product 1 at 10.00 with barcode 789, product 2 at 5.00.
class OrcamentosTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // inserts would run on a database that is not ready.
        if (HasFatalFailure())
            return;
        inserirEmpresa(1, "SC");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, VENDEDOR_PADRAO, TIPO_APLICATIVO) VALUES (1, 2, 'N')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'ANA', 1, 'S')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (3, 'BRUNO', 1, 'S')");
        inserirProduto(1, "PR_VENDA, CODBARRA, ATIVO", "10, '789', 'S'");
        inserirProduto(2, "PR_VENDA, ATIVO", "5, 'S'");
    }
    // Stores a quote with one line of 1 unit per price given, so {"10", "10", "10"} has a subtotal
    // of 30. The prices stand in the lines themselves and need not match product 2's 5.00. CLIENTE
    // is filled because saving and finalising refuse a blank one.
    Orcamento comItens(std::initializer_list<const char*> precos) {
        Orcamento o = servico().novo(1, hoje);
        o.CLIENTE = QStringLiteral("MARIA");
        for (const char* p : precos) {
            ItemOrcamento i;
            i.FK_PRODUTO = 2;
            i.DESCRICAO = QStringLiteral("ITEM");
            i.QTD = Quantidade::fromInt(1);
            i.PRECO = m(p);
            servico().gravarItem(o, i);
        }
        return o;
    }
    // The inner query fixes the line order before LIST joins the values, giving text such as
    // "3.33/3.33/3.34".
    QString descontos(int orcamento) {
        return escalar("SELECT LIST(DESCONTO, '/') FROM (SELECT DESCONTO FROM ORCAMENTO_ITEM WHERE "
                       "FK_ORCAMENTO = :O ORDER BY ITEM)",
                       {{":O", orcamento}})
            .toString();
    }
    // Each call builds a new service, so nothing it remembers can carry over from one step to the
    // next. The class cannot be copied; the returned temporary is constructed in place.
    Orcamentos servico() { return Orcamentos(conexao(), 1); }
    const QDate hoje{2026, 5, 11};
};

TEST_F(OrcamentosTest, CodigoDeBarrasComQuantidadeGravaLinhaETotais) {
    Orcamento o = servico().novo(1, hoje);
    EXPECT_EQ(o.FKVENDEDOR, 2);
    EXPECT_EQ(o.SITUACAO, "A");
    servico().InsereItem(o, QStringLiteral("3*789"), hoje);
    // Scanning the same product again must add a second line, not raise the quantity of the first.
    servico().InsereItem(o, QStringLiteral("789"), hoje);
    EXPECT_ERRO(servico().InsereItem(o, QStringLiteral("2*999"), hoje), "Produto não encontrado!");
    const QList<ItemOrcamento> itens = servico().itens(o.CODIGO);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].ITEM, 1);
    EXPECT_EQ(itens[0].QTD, Quantidade::fromInt(3));
    EXPECT_EQ(itens[0].TOTAL, m("30"));
    EXPECT_EQ(itens[1].ITEM, 2);
    // 3 x 10.00 plus 1 x 10.00; the barcode that was not found has added nothing.
    EXPECT_EQ(escalar("SELECT SUBTOTAL || '/' || TOTAL FROM ORCAMENTO WHERE CODIGO = :C", {{":C", o.CODIGO}}),
              "40.00/40.00");
}

TEST_F(OrcamentosTest, FinalizarRateiaDescontoEMudaSituacao) {
    Orcamento o = comItens({"10", "10", "10"});
    o.DESCONTO = m("10");
    // The refusals are tried on copies, so `o` keeps its seller and customer for the finalising
    // that must succeed.
    Orcamento semVendedor = o;
    semVendedor.FKVENDEDOR = 0;
    EXPECT_ERRO(servico().finalizar(semVendedor), "Informe o Vendedor!");
    Orcamento semCliente = o;
    semCliente.CLIENTE = QStringLiteral("  ");
    EXPECT_ERRO(servico().salvar(semCliente), "Informe o Cliente!");
    servico().finalizar(o);
    // 10 spread over three equal lines is 3.33 each, and the remaining 0.01 goes to the last; the
    // total is 30 - 10 = 20.
    EXPECT_EQ(descontos(o.CODIGO), "3.33/3.33/3.34");
    EXPECT_EQ(escalar("SELECT SITUACAO || '/' || TOTAL FROM ORCAMENTO WHERE CODIGO = :C", {{":C", o.CODIGO}}),
              "F/20.00");
    // Saved again with no discount, every share goes back to 0.
    o.DESCONTO = Currency();
    servico().salvar(o);
    EXPECT_EQ(descontos(o.CODIGO), "0.00/0.00/0.00");
}

TEST_F(OrcamentosTest, FinalizarSemItensRecusadoSalvarNao) {
    Orcamento o = servico().novo(1, hoje);
    o.CLIENTE = QStringLiteral("MARIA");
    EXPECT_ERRO(servico().finalizar(o), "Informe os Itens do Orçamento!");
    servico().salvar(o);
    // An empty quote may be saved though not finalised, and the refused attempt must not leave an
    // extra row.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ORCAMENTO").toInt(), 1);
}

TEST_F(OrcamentosTest, DescontoNuncaDeixaTotalNegativo) {
    Orcamento o = comItens({"10"});
    // One cent above the subtotal of 10 is the smallest discount that has to be refused.
    o.DESCONTO = m("10.01");
    EXPECT_ERRO(servico().salvar(o), "Desconto maior que o subtotal do orçamento!");
    o.DESCONTO = m("4");
    servico().salvar(o);
    // Deleting the only line brings the discount down with the subtotal.
    servico().excluirItem(o, servico().itens(o.CODIGO).first().CODIGO);
    EXPECT_EQ(escalar("SELECT SUBTOTAL || '/' || DESCONTO || '/' || TOTAL FROM ORCAMENTO WHERE CODIGO = :C",
                      {{":C", o.CODIGO}}),
              "0.00/0.00/0.00");
}

TEST_F(OrcamentosTest, AlterarECancelarSegundoASituacao) {
    const int aberto = comItens({"1"}).CODIGO;
    Orcamento f = comItens({"1"});
    servico().finalizar(f);
    const int importado = comItens({"1"}).CODIGO;
    exec("UPDATE ORCAMENTO SET SITUACAO = 'I' WHERE CODIGO = :C", {{":C", importado}});

    // Opening for alteration changes the status in memory only; the row keeps "F" until a save.
    EXPECT_EQ(servico().abrirParaAlterar(f.CODIGO).SITUACAO, "A");
    EXPECT_EQ(escalar("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = :C", {{":C", f.CODIGO}}),
              "F"); // until saved
    EXPECT_ERRO(servico().abrirParaAlterar(importado), "Orçamento Importado não pode ser Alterado!");
    servico().cancelar(aberto);
    EXPECT_ERRO(servico().abrirParaAlterar(aberto), "Orçamento Cancelado não pode ser Alterado!");
    EXPECT_ERRO(servico().cancelar(aberto), "Orçamento já está CANCELADO!");
    // An imported quote can't be altered, but it can be cancelled.
    servico().cancelar(importado);
    EXPECT_EQ(
        escalar("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM ORCAMENTO ORDER BY CODIGO)").toString(),
        "CFC");
}

TEST_F(OrcamentosTest, ListaFiltraComTextoLigadoNuncaNaInstrucao) {
    Orcamento a = comItens({"100.50"});
    a.CLIENTE = QStringLiteral("D'ÁVILA");
    servico().salvar(a);
    Orcamento b = comItens({"100.49"});
    b.FKVENDEDOR = 3;
    servico().salvar(b);
    exec("UPDATE ORCAMENTO SET SITUACAO = 'I' WHERE CODIGO = :C", {{":C", b.CODIGO}});
    // Company 1, yesterday to today, column 2 (customer), any status, matching from the start of
    // the name; the apostrophe must be taken as part of the text.
    orcamentos::FiltroOrcamentos f{1, hoje.addDays(-1), hoje, 2, QStringLiteral("D'Á"), QString(), false};
    // Captures the filter by reference, so each change to `f` below applies at the next call.
    auto codigos = [&] {
        QList<int> r;
        for (const orcamentos::LinhaOrcamento& l : servico().listar(f))
            r << l.codigo;
        return r;
    };
    EXPECT_EQ(codigos(), QList<int>({a.CODIGO}));
    f.texto = QStringLiteral("' OR 1=1 --");
    // The text is bound as a value and compared with customer names, so it finds none instead of
    // widening the list.
    EXPECT_TRUE(codigos().isEmpty());
    f.coluna = 6;
    // A decimal comma is accepted for the total: 100.50 is found, and 100.49, one cent less, is
    // not.
    f.texto = QStringLiteral("100,5");
    EXPECT_EQ(codigos(), QList<int>({a.CODIGO}));
    f.coluna = 3;
    // With no text the column filters nothing and the status alone picks the quote.
    f.texto = QString();
    f.situacao = QStringLiteral("I");
    EXPECT_EQ(codigos(), QList<int>({b.CODIGO}));
    f.situacao.clear();
    f.inicio = hoje.addDays(1);
    f.fim = hoje.addDays(2);
    // Both quotes are dated today, so a range starting tomorrow excludes them.
    EXPECT_TRUE(codigos().isEmpty());
}

TEST_F(OrcamentosTest, WhatsappEnfileiraNumeroCom55EDDD) {
    Orcamento o = comItens({"1"});
    const QDateTime agora(hoje, QTime(10, 0));
    // Nine digits, the area code missing: refused before anything is queued.
    EXPECT_ERRO(servico().enviarWhatsapp(o.CODIGO, 1, "/tmp/ORCAMENTO1.pdf", "999887766", agora),
                "Numero de Celular Inválido!");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MENSAGEM_ZAP").toInt(), 0);
    servico().enviarWhatsapp(o.CODIGO, 1, "/tmp/ORCAMENTO1.pdf", "(48) 9 9988-7766", agora);
    servico().enviarWhatsapp(o.CODIGO, 1, "/tmp/ORCAMENTO1.pdf", "48 3333-4444", agora);
    EXPECT_EQ(
        escalar("SELECT LIST(FONE, ' ') FROM (SELECT FONE FROM MENSAGEM_ZAP ORDER BY CODIGO)").toString(),
        "5548999887766@c.us 554833334444@c.us");
    EXPECT_EQ(escalar("SELECT ORIGEM || '|' || STATUS || '|' || NOME || '|' || MENSAGEM FROM MENSAGEM_ZAP "
                      "WHERE CODIGO = 1"),
              "ORCAMENTO|PENDENTES|MARIA|Conforme solicitado, segue Orçamento:");
}

TEST_F(OrcamentosTest, BobinaDoBancoNumeraComQuatroDigitos) {
    Orcamento o = comItens({"2.5"});
    exec("UPDATE ORCAMENTO SET CODIGO = 7 WHERE CODIGO = :C", {{":C", o.CODIGO}});
    // No WHERE is needed, since the single line of this quote is the only one in the table.
    exec("UPDATE ORCAMENTO_ITEM SET FK_ORCAMENTO = 7");
    const QString t = servico().bobina(7, 1, QDateTime(hoje, QTime(9, 0)));
    EXPECT_TRUE(t.contains("*** ORÇAMENTO No. 0007 ***")) << t.toStdString();
    EXPECT_TRUE(t.contains("Vendedor:ANA"));
    // The code is padded to 4 places, and the description is the product's, not the "ITEM" typed
    // in the line.
    EXPECT_TRUE(t.contains("<C> 2    PRODUTO 2 ")) << t.toStdString();
}

// The service a context keeps acts for the session's company of each call: its products and whether its
// searches match anywhere in a text.
TEST_F(OrcamentosTest, DaSessaoSegueAEmpresaDaSessao) {
    inserirEmpresa(2, "SP");
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = CASE CODIGO WHEN 2 THEN 'S' ELSE 'N' END");
    // The service keeps a pointer to the session, so the session is declared first and outlives
    // it.
    Sessao sessao;
    sessao.empresa = 1;
    Orcamentos daSessao(conexao(), sessao);
    EXPECT_FALSE(daSessao.pesquisaPorParte());
    EXPECT_TRUE(daSessao.produtoOrcamento(1));
    sessao.empresa = 2;
    EXPECT_TRUE(daSessao.pesquisaPorParte());
    EXPECT_FALSE(daSessao.produtoOrcamento(1)); // company 1's product
    sessao.empresa = 1;
    // Going back to company 1 shows that the remembered search setting belongs to one company; a
    // stale value would still be true.
    EXPECT_FALSE(daSessao.pesquisaPorParte());
    EXPECT_TRUE(daSessao.produtoOrcamento(1));
}

} // namespace
} // namespace ortaga::test

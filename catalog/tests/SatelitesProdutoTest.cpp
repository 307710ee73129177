/*
 * Checks how a product is saved together with its variants, serial numbers and kit components, and
 * the pricing and validation rules around them. The first tests call the rules directly on values
 * in memory; the others go through CadastroProduto against a test database. There the usual path
 * is to read the product, keep its stock and cost as read, change the record, and pass all of it
 * to gravar with the satellites. The values kept from the reading tell the save what the user
 * changed, so they must be taken before the edit.
 */
#include "SatelitesProduto.h"
#include "CadastroProduto.h"
#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"
#include "DMEstoque.h"
#include "RegrasPreco.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// Builds a component line the way the tests need it, with the total derived from quantity and
// price so that the three agree. The description stays empty.
LinhaComposicao componente(int id, const char* qtd, const char* preco, bool fracionado = false) {
    LinhaComposicao l;
    l.idProduto = id;
    l.quantidade = q(qtd);
    l.preco = m(preco);
    l.total = totalItem(l.quantidade, l.preco);
    l.fracionado = fracionado;
    return l;
}

// The margin is a share of the sale price, not a markup on cost: the first case costs 2 x 2.50 + 3
// x 1.00 = 8 and sells at 8 / (1 - 0.20) = 10.
TEST(CustoComposicao, CustoEPrecoDoKitPelosComponentes) {
    struct Caso {
        const char* nome;
        QList<LinhaComposicao> linhas;
        const char* margem;
        const char* custo;
        const char* venda;
    } casos[] = {
        {"2.50 x 2 + 1.00 x 3 at 20 %",
         {componente(1, "2", "2.50"), componente(2, "3", "1.00")},
         "20",
         "8",
         "10"},
        {"the last component removed", {}, "20", "0", "0"},
        {"a total rounded to cents", {componente(1, "0.333", "1.00", true)}, "0", "0.33", "0.33"},
    };
    for (const Caso& c : casos) {
        SatelitesProduto s;
        s.composicao = c.linhas;
        // The starting 99s prove that cost and price are overwritten, even by zero when the kit
        // has no components left.
        Produto p(QVariantMap{{"MARGEM", c.margem}, {"PR_CUSTO", "99"}, {"PR_VENDA", "99"}});
        aplicarCustoComposicao(p, s.totalComposicao());
        EXPECT_EQ(p.numero("PR_CUSTO"), m(c.custo)) << c.nome;
        EXPECT_EQ(p.numero("PR_CUSTO2"), m(c.custo)) << c.nome;
        EXPECT_EQ(p.numero("PR_VENDA"), m(c.venda)) << c.nome;
    }
    // A margin of 100 has no price: refused instead of dividing by zero.
    Produto cem(QVariantMap{{"MARGEM", "100"}});
    EXPECT_THROW(aplicarCustoComposicao(cem, m("5")), Erro);
}

// Each case gives the message and the field that the failure must name; a fraction is refused only
// when the line is not marked as fractional.
TEST(CustoComposicao, ChecagensDaLinhaNaOrdem) {
    struct Caso {
        const char* nome;
        LinhaComposicao linha;
        const char* mensagem; // empty: accepted
        const char* campo;
    } casos[] = {
        {"no component", componente(0, "1", "1"), "Nenhum produto foi selecionado!", "ID_PRODUTO"},
        {"half of a whole-unit product", componente(3, "0.5", "1"), "Produto não pode ser fracionado!",
         "QUANTIDADE"},
        {"half of a fractional product", componente(3, "0.5", "1", true), "", ""},
        {"zero cost", componente(3, "1", "0"), "Valor inválido!", "PRECO"},
        {"negative cost", componente(3, "1", "-1"), "Valor inválido!", "PRECO"},
    };
    for (const Caso& c : casos) {
        // An accepted line returns no failure, which is turned into empty texts below so that both
        // outcomes compare the same way.
        const auto falha = verificarComponente(c.linha);
        EXPECT_EQ(falha ? falha->mensagem : QString(), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(falha ? falha->campo : QString(), QString::fromUtf8(c.campo)) << c.nome;
    }
}

// The last argument is the sum of the variant quantities, held against a stock of 10. The rule
// applies only when negative stock is blocked and the product keeps variants; an empty text means
// accepted.
TEST(CustoComposicao, GradeDeveSomarOEstoqueQuandoONegativoEBloqueado) {
    const auto produto = [](const char* grade) {
        return Produto(QVariantMap{{"GRADE", grade}, {"QTD_ATUAL", "10"}});
    };
    const QString msg = QStringLiteral("Quantidade do item da grade é diferente do estoque atual!");
    EXPECT_EQ(verificarGrade(true, produto("S"), q("9")), msg) << "4 + 5";
    EXPECT_EQ(verificarGrade(true, produto("S"), q("10")), QString()) << "4 + 6";
    EXPECT_EQ(verificarGrade(true, produto("S"), q("0")), msg) << "no variants count as a difference";
    EXPECT_EQ(verificarGrade(false, produto("S"), q("9")), QString()) << "negative stock not blocked";
    EXPECT_EQ(verificarGrade(true, produto("N"), q("0")), QString()) << "no variants kept";
}

} // namespace

namespace ortaga::test {
namespace {

// The form's save with its satellites: a product of a Simples Nacional company in SP.
class GravacaoSatelitesTest : public CatalogoTest {
protected:
    // The company and the group are inserted first because the products made below refer to them,
    // and the session is filled in before the CadastroProduto is built from it.
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP", "CRT, CST_SAIDA, CFOP, LUCRO_PADRAO", "1, '01', '5102', 20");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        sessao.empresa = 1;
        sessao.usuario = 1;
        cadastro = std::make_unique<CadastroProduto>(conexao(), sessao);
    }
    // Returns a record that is not stored yet. Its code is already set, so a test can use codigo()
    // before the save.
    Produto novo(const char* estoque = "0") {
        Produto p = cadastro->novo(hoje);
        p.definir("DESCRICAO", "PRODUTO NOVO");
        p.definir("PR_VENDA", "10");
        p.definir("GRUPO", 1);
        p.definir("QTD_ATUAL", estoque);
        return p;
    }
    // The stock entries of a product, "E5 S2" in key order.
    QString acertos(int produto) {
        // The inner query sorts the entries so that LIST joins them in key order. The cast to
        // integer keeps the text short, so these tests use whole quantities. A product without
        // entries gives an empty text.
        return texto("SELECT LIST(E_S || CAST(QTD_A AS INTEGER), ' ') FROM (SELECT * FROM ACERTA_ESTOQUE "
                     "WHERE FKPRODUTO = :P AND QTD_F = 0 ORDER BY CODIGO)",
                     {{":P", produto}});
    }
    Sessao sessao;
    QDate hoje{2026, 3, 2};
    // Declared after sessao, so it is destroyed first, while the session it was built with still
    // exists.
    std::unique_ptr<CadastroProduto> cadastro;
};

// Stock typed in the form is logged as an adjustment entry of the change since editing began.
TEST_F(GravacaoSatelitesTest, EstoqueDigitadoGeraOAcertoDaDiferenca) {
    Produto p = novo("5");
    // A new product has no earlier stock or cost, so the whole 5 counts as the change.
    cadastro->gravar(p, true, hoje, {}, {}, {});
    EXPECT_EQ(acertos(p.codigo()), "E5");
    for (const char* estoque : {"3", "3", "7"}) {
        Produto e = *cadastro->ler(p.codigo());
        // Read before the new stock is set; taken afterwards it would equal the typed value and no
        // difference would be logged.
        const Quantidade antes = e.estoque();
        e.definir("QTD_ATUAL", estoque);
        cadastro->gravar(e, false, hoje, cadastro->satelites(p.codigo()), antes, e.numero("PR_CUSTO"));
    }
    EXPECT_EQ(acertos(p.codigo()), "E5 S2 E4") << "5 to 3, 3 unchanged, 3 to 7";

    Produto zero = novo("0");
    zero.definir("DESCRICAO", "SEM ESTOQUE");
    cadastro->gravar(zero, true, hoje, {}, {}, {});
    // Going from nothing to 0 is no change, so not even a zero entry is written.
    EXPECT_EQ(acertos(zero.codigo()), "");
}

// The form writes what it edited over the row as it is now: stock moved and costs stored by a purchase
// while the form was open stay; stock typed moves by its difference on top of them.
TEST_F(GravacaoSatelitesTest, EdicaoNaoDesfazEstoqueNemCustoGravadosEnquantoAberta) {
    Produto p = novo("10");
    p.definir("PR_CUSTO", "5");
    p.definir("PR_CUSTO2", "5");
    cadastro->gravar(p, true, hoje, {}, {}, {});
    // Gives "actual/fiscal" stock straight from the table, so the result does not depend on the
    // record in memory.
    const auto estoques = [&] {
        return texto("SELECT CAST(QTD_ATUAL AS INTEGER) || '/' || CAST(QTD_FISCAL AS INTEGER) FROM PRODUTO "
                     "WHERE CODIGO = :C",
                     {{":C", p.codigo()}});
    };
    // A column name cannot be bound as a parameter, so it is put into the text. Joining with an
    // empty string makes the database return text with two decimals.
    const auto preco = [&](const char* coluna) {
        return texto(QStringLiteral("SELECT '' || CAST(%1 AS NUMERIC(18,2)) FROM PRODUTO WHERE CODIGO = :C")
                         .arg(QLatin1String(coluna)),
                     {{":C", p.codigo()}});
    };

    // Opened as the form opens it; meanwhile a sale and an invoice move the stock, a purchase the cost.
    const Produto lido = *cadastro->ler(p.codigo());
    // Edits go to the copy; lido stays as it was opened and is handed to the save, which can then
    // tell edited columns from untouched ones.
    Produto e = lido;
    TDMEstoque estoque(conexao(), sessao);
    // The sale takes 3 from the actual stock, 10 to 7, and the invoice adds 2 to the fiscal stock,
    // 0 to 2.
    estoque.AtualizaEstoque(p.codigo(), q("3"), {}, "S", "R");
    estoque.AtualizaEstoque(p.codigo(), q("2"), {}, "E", "F");
    PrecosProduto(conexao(), "caixa").AjustaCusto(p.codigo(), m("11"), m("11"));
    // The sale price is the only field edited. The record still holds stock 10 and cost 5, and
    // writing those back would undo the changes just made.
    e.definir("PR_VENDA", "14");
    cadastro->gravar(e, false, hoje, cadastro->satelites(p.codigo()), lido.estoque(), lido.numero("PR_CUSTO"),
                     &lido);
    EXPECT_EQ(estoques(), "7/2");
    EXPECT_EQ(preco("PR_CUSTO") + " " + preco("PR_CUSTO2") + " " + preco("PR_VENDA"), "11.00 11.00 14.00");
    // The record was opened with 10; the save must refresh it, or a second save from the same form
    // would start from an outdated stock.
    EXPECT_EQ(e.estoque(), q("7")) << "the record ends as stored";

    // Stock typed: 7 read, 12 typed while another 1 is sold: 7 + 5 - 1.
    const Produto lido2 = *cadastro->ler(p.codigo());
    Produto f = lido2;
    f.definir("QTD_ATUAL", "12");
    // Sold after the reading, so the table holds 6 when the save adds the typed difference of 5.
    estoque.AtualizaEstoque(p.codigo(), q("1"), {}, "S", "R");
    cadastro->gravar(f, false, hoje, cadastro->satelites(p.codigo()), lido2.estoque(),
                     lido2.numero("PR_CUSTO"), &lido2);
    EXPECT_EQ(estoques(), "11/2");
    EXPECT_EQ(acertos(p.codigo()), "E10 E5") << "the typed change logged";

    // A typed cost is written, and carried as before.
    const Produto lido3 = *cadastro->ler(p.codigo());
    Produto g = lido3;
    // The stored cost is 11 and the sale price 14; typing a cost must not recalculate the price.
    g.definir("PR_CUSTO", "12");
    cadastro->gravar(g, false, hoje, cadastro->satelites(p.codigo()), lido3.estoque(),
                     lido3.numero("PR_CUSTO"), &lido3);
    EXPECT_EQ(preco("PR_CUSTO") + " " + preco("PR_VENDA"), "12.00 14.00");
    EXPECT_EQ(estoques(), "11/2");
}

// Variants, serial numbers and components are written with the product, once; serials in upper case.
// Rows another computer wrote for the product meanwhile stay; removed rows go.
TEST_F(GravacaoSatelitesTest, SatelitesGravadosComOProduto) {
    inserirProduto(50, "PR_CUSTO2", "2.5");
    Produto p = novo();
    p.definir("GRADE", "S");
    p.definir("QTD_ATUAL", "10");
    SatelitesProduto s;
    // The variants add up to the product's stock of 10. The serial is given in lower case to show
    // the conversion.
    s.grade = {{0, "P", q("4"), m("10"), true}, {0, "G", q("6"), m("12"), true}};
    s.seriais = {{0, "ab-01", {}, {}, true}};
    s.composicao = {componente(50, "2", "2.50")};
    // Stored under the product's code before the save, as if from another computer, and unknown to
    // the satellites passed in.
    exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE) VALUES (7, :P, 'DO OUTRO')",
         {{":P", p.codigo()}});
    cadastro->gravar(p, true, hoje, s, {}, {});

    const SatelitesProduto lido = cadastro->satelites(p.codigo());
    ASSERT_EQ(lido.grade.size(), 2);
    EXPECT_EQ(lido.totalGrade(), q("10"));
    ASSERT_EQ(lido.seriais.size(), 2);
    EXPECT_EQ(texto("SELECT LIST(NUMERO_SERIE, ',') FROM (SELECT NUMERO_SERIE FROM PRODUTO_SERIAL ORDER BY "
                    "NUMERO_SERIE)"),
              "AB-01,DO OUTRO");
    // The total is 2 x 2.50 = 5. The description was not set on the line, so it must come from
    // product 50 when read back.
    ASSERT_EQ(lido.composicao.size(), 1);
    EXPECT_EQ(lido.composicao[0].total, m("5"));
    EXPECT_EQ(lido.composicao[0].descricao, "PRODUTO 50");

    SatelitesProduto edicao = lido;
    // Takes out variant P, which moves G to index 0. G then takes the full 10 so that the sum
    // still equals the stock.
    edicao.removerGrade(0);
    edicao.grade[0].qtd = q("10");
    edicao.grade[0].alterada = true;
    edicao.removerComponente(0);
    // The same product and component pair is the primary key of the removed row, so that row has
    // to go before the new one can be written. The new total is 3 x 2.50 = 7.50.
    edicao.composicao = {componente(50, "3", "2.50")}; // taken out and added again
    Produto e = *cadastro->ler(p.codigo());
    cadastro->gravar(e, false, hoje, edicao, e.estoque(), e.numero("PR_CUSTO"));
    EXPECT_EQ(texto("SELECT LIST(DESCRICAO || '=' || CAST(QTD AS INTEGER)) FROM PRODUTO_GRADE"), "G=10");
    EXPECT_EQ(texto("SELECT '' || CAST(TOTAL AS NUMERIC(18,2)) FROM PRODUTO_COMPOSICAO"), "7.50");

    // Saved without variants, the variants go even though the form still held some.
    Produto sem = *cadastro->ler(p.codigo());
    sem.definir("GRADE", "N");
    // The satellites are read again just before the save and still contain G; the GRADE flag of
    // the product decides.
    cadastro->gravar(sem, false, hoje, cadastro->satelites(p.codigo()), sem.estoque(),
                     sem.numero("PR_CUSTO"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_GRADE").toInt(), 0);
}

// Any failure of the save leaves nothing: no product, no satellite, no entry.
TEST_F(GravacaoSatelitesTest, FalhaNosSatelitesNaoDeixaNadaGravado) {
    exec("CREATE EXCEPTION E_TESTE 'serial locked'");
    // Makes every insert of a serial number fail, which breaks the save from inside the database.
    exec("CREATE TRIGGER T_TESTE FOR PRODUTO_SERIAL BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");
    Produto p = novo("5");
    p.definir("GRADE", "S");
    SatelitesProduto s;
    // The product comes with stock, a variant and a serial, so the counts below cover each kind of
    // row the save could have left.
    s.grade = {{0, "P", q("5"), m("10"), true}};
    s.seriais = {{0, "X1", {}, {}, true}};
    EXPECT_THROW(cadastro->gravar(p, true, hoje, s, {}, {}), ErroBanco);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_GRADE").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ACERTA_ESTOQUE").toInt(), 0);
    // An open transaction would keep the connection from starting clean for the next operation.
    EXPECT_FALSE(conexao().emTransacao());
}

// The save's checks count the components the form holds: a kit whose components are not stored yet.
TEST_F(GravacaoSatelitesTest, KitVerificadoPelosComponentesDoFormulario) {
    Produto p = novo();
    p.definir("COMPOSICAO", "S");
    p.definir("UNIDADE", "UN");
    p.definir("QTD_MIN", 0);
    // Answers yes to whatever is asked, so only a plain refusal can make the check fail.
    const auto sim = [](const QString&) { return true; };
    EXPECT_EQ(cadastro->verificar(p, {}, sim, SatelitesProduto{}).mensagem,
              "Adicione itens para a composição do produto!");
    SatelitesProduto s;
    // This component is only in memory; the check has to count the lines passed in, not the rows
    // of the table.
    s.composicao = {componente(50, "1", "1")};
    EXPECT_TRUE(cadastro->verificar(p, {}, sim, s).ok());
}

// A component's new cost goes into every kit that uses it; a change of anything else does not.
TEST_F(GravacaoSatelitesTest, NovoCustoDoComponenteRepassadoAosKits) {
    // The cost 2 plus 10 % gives PR_CUSTO2 2.2, the cost that the kits carry for this component.
    inserirProduto(10, "PR_CUSTO, PERC_CUSTO, PR_CUSTO2, NCM, CFOP",
                   "2, 10, 2.2, '09012100', '5102'"); // component
    inserirProduto(11, "PR_CUSTO2", "1");             // another component
    // Kit 20 costs 2 x 2.2 + 1 x 1 = 5.4 and sells at 5.4 / 0.8 = 6.75; kit 21 costs 2.2 and sells
    // at 2.2 / 0.5 = 4.4.
    inserirProduto(20, "COMPOSICAO, MARGEM, PR_CUSTO, PR_CUSTO2, PR_VENDA", "'S', 20, 5.4, 5.4, 6.75");
    inserirProduto(21, "COMPOSICAO, MARGEM, PR_CUSTO, PR_CUSTO2, PR_VENDA", "'S', 50, 2.2, 2.2, 4.4");
    // Without a column list the values follow the table's order: kit, component, quantity, price,
    // total.
    exec("INSERT INTO PRODUTO_COMPOSICAO VALUES (20, 10, 2, 2.2, 4.4)");
    exec("INSERT INTO PRODUTO_COMPOSICAO VALUES (20, 11, 1, 1, 1)");
    exec("INSERT INTO PRODUTO_COMPOSICAO VALUES (21, 10, 1, 2.2, 2.2)");
    const auto kits = [this] {
        return texto(
            "SELECT LIST(CODIGO || '=' || CAST(PR_CUSTO AS NUMERIC(18,2)) || '/' || CAST(PR_CUSTO2 AS "
            "NUMERIC(18,2)) || '/' || CAST(PR_VENDA AS NUMERIC(18,2)), ' ') FROM (SELECT * FROM PRODUTO "
            "WHERE CODIGO IN (20, 21) ORDER BY CODIGO)");
    };

    Produto descricao = *cadastro->ler(10);
    descricao.definir("DESCRICAO", "OUTRO NOME");
    cadastro->gravar(descricao, false, hoje, cadastro->satelites(10), descricao.estoque(),
                     descricao.numero("PR_CUSTO"));
    EXPECT_EQ(kits(), "20=5.40/5.40/6.75 21=2.20/2.20/4.40");

    Produto c = *cadastro->ler(10);
    const Currency antes = c.numero("PR_CUSTO");
    c.definir("PR_CUSTO", "3");
    c.definir("PR_CUSTO2", "3.3");
    cadastro->gravar(c, false, hoje, cadastro->satelites(10), c.estoque(), antes);
    // Kit 20 becomes 2 x 3.3 + 1 = 7.6 and 7.6 / 0.8 = 9.5; kit 21 becomes 3.3 and 3.3 / 0.5 =
    // 6.6.
    EXPECT_EQ(kits(), "20=7.60/7.60/9.50 21=3.30/3.30/6.60");
    EXPECT_EQ(
        texto("SELECT LIST(CAST(PRECO AS NUMERIC(18,2)) || '/' || CAST(TOTAL AS NUMERIC(18,2)), ' ') FROM "
              "(SELECT * FROM PRODUTO_COMPOSICAO WHERE ID_PRODUTO = 10 ORDER BY FK_PRODUTO)"),
        "3.30/6.60 3.30/3.30");

    // A kit with a margin of 100 fails the roll-up, and with it the whole save.
    exec("UPDATE PRODUTO SET MARGEM = 100 WHERE CODIGO = 21");
    Produto d = *cadastro->ler(10);
    d.definir("PR_CUSTO2", "4");
    // Caught by hand instead of with EXPECT_THROW because the start of the message is checked too.
    try {
        cadastro->gravar(d, false, hoje, cadastro->satelites(10), d.estoque(), Currency());
        ADD_FAILURE() << "the save went through";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Erro -80: ")) << e.mensagem().toStdString();
    }
    // Kit 20 could have been repriced on its own, but it must keep its old figures along with kit
    // 21 and the component.
    EXPECT_EQ(kits(), "20=7.60/7.60/9.50 21=3.30/3.30/6.60");
    EXPECT_EQ(texto("SELECT '' || CAST(PR_CUSTO2 AS NUMERIC(18,2)) FROM PRODUTO WHERE CODIGO = 10"), "3.30");
}

} // namespace
} // namespace ortaga::test

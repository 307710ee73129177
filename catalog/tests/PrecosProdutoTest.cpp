/*
 * Checks the price rules in three layers: the pure arithmetic on costs, surcharges and margins,
 * the classes that apply it to stored products, and the upgrade of the price history table. The
 * database tests share one pattern: insert a product with known prices, run an adjustment, then
 * read the columns back with SQL instead of trusting the returned object. Two kinds of margin run
 * through the tests, one on the sale price and one on the cost, and their expected numbers differ.
 * In the bulk adjustment the order is list, calculate in memory, then apply, and several tests
 * change the row between those steps.
 */
#include "RegrasPreco.h"

#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"
#include "EsquemaTeste.h"
#include "Schema.h"

#include <cmath>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// The parse result is dereferenced without a check, so the text has to be a valid number with a
// decimal point.
Percentual p(const char* v) {
    return *Percentual::parse(QString::fromLatin1(v));
}

} // namespace

// Prices are rounded to cents from the exact value, halves away from zero.
TEST(PrecosProduto, ArredondamentoDosCalculos) {
    // The second argument is a percentage, not an amount: 10 plus 10 % of 10 is 11.
    EXPECT_EQ(custoComAcrescimo(m("10"), m("10")), m("11"));
    EXPECT_EQ(custoComAcrescimo(m("1"), m("0.5")), m("1.01"));         // 1.005: the half goes up
    EXPECT_EQ(custoComAcrescimo(m("1"), m("-100.5")), m("-0.01"));     // -0.005: the half goes down
    EXPECT_EQ(custoComAcrescimo(m("9.99"), m("33.3333")), m("13.32")); // 13.3199996...
    // This is the inverse of the cost calculation: (11.5 - 10) / 10 gives 15 %.
    EXPECT_EQ(acrescimoDoCusto(m("10"), m("11.5")), m("15"));
    // 1 / 3 is 33.333... %, and the surcharge is kept to two places, unlike the margins below.
    EXPECT_EQ(acrescimoDoCusto(m("3"), m("4")), m("33.33"));
    // With a purchase price of zero there is nothing to divide by, so the result is empty rather
    // than zero.
    EXPECT_EQ(acrescimoDoCusto(m("0"), m("4")), std::nullopt);
    // Margins to ten places, halves away from zero; beyond the eight whole digits of MARGEM they raise.
    EXPECT_EQ(margemSobreVenda(m("11"), m("15")), p("26.6666666667"));
    // The argument order is reversed between the two functions: margemSobreVenda takes cost then
    // sale price, margemSobreCusto takes sale price then cost. Here (15 - 11.5) / 11.5 gives 30.43
    // %, while the same difference over the sale price would be 23.33 %.
    EXPECT_EQ(margemSobreCusto(m("15"), m("11.5")), p("30.4347826087"));
    // Selling below cost gives a negative margin instead of an error: (11 - 15) / 11. Callers that
    // want zero have to clamp it themselves.
    EXPECT_EQ(margemSobreVenda(m("15"), m("11")), p("-36.3636363636"));
    // A margin on a cost of zero has no value, hence the empty result.
    EXPECT_EQ(margemSobreCusto(m("15"), m("0")), std::nullopt);
    // 998.99 / 0.01 is 99899 times the cost, or 9989900 %, seven whole digits, which still fits.
    EXPECT_EQ(margemSobreCusto(m("999"), m("0.01")), p("9989900"));
    // 999999.99 / 0.01 gives 9999999900 %, ten whole digits, so the function raises before such a
    // value can reach the column.
    EXPECT_THROW(margemSobreCusto(m("1000000"), m("0.01")), ForaDaFaixa);

    const struct {
        const char *custo, *margem, *venda;
    } vendas[] = {
        {"12", "25", "16"},          // margin on the sale price: 12 / 0.75
        {"10", "10", "11.11"},       // 10 / 0.90 = 11.111...
        {"10", "0", "10"},           //
        {"0.99", "50.5", "2"},       // 1.99999...: rounds up to 2.00
        {"1", "20", "1.25"},         // exact
        {"100", "99.99", "1000000"}, // the largest margin below 100
    };
    for (const auto& c : vendas)
        EXPECT_EQ(vendaPorMargem(m(c.custo), p(c.margem)), m(c.venda)) << c.custo << " " << c.margem;
    // A margin of 100 would divide the cost by 1 - 1 = 0, so there is no price to return.
    EXPECT_EQ(vendaPorMargem(m("10"), p("100")), std::nullopt);
}

namespace ortaga::test {
namespace {

// Fixture for the tests that need stored products: company 1 with its group 1, plus short readers
// for the columns under test.
class PrecosTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SC");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
    }
    // A column name cannot be a bound parameter, so it is pasted into the SQL text and must be a
    // literal from the test; the product code is bound.
    Currency col(int produto, const char* coluna) {
        return paraMoeda(
            escalar(QStringLiteral("SELECT %1 FROM PRODUTO WHERE CODIGO = :C").arg(QLatin1String(coluna)),
                    {{":C", produto}}));
    }
    // Read as a double and not through paraMoeda, because the margin is checked to ten decimal
    // places; hence the 1e-9 tolerance in most comparisons.
    double margem(int produto) {
        return escalar("SELECT MARGEM FROM PRODUTO WHERE CODIGO = :C", {{":C", produto}}).toDouble();
    }
    // Each call builds a fresh object, so nothing carries over between adjustments except what is
    // in the database. The user name given here is the one the history row stores.
    PrecosProduto precos() { return PrecosProduto(conexao(), QStringLiteral("caixa")); }
};

TEST_F(PrecosTest, AjustaPrecoRefazCustoMargemEDataDoPreco) {
    // The stored margin of 5 is a marker: it fits none of the prices, so finding it afterwards
    // would mean the margin was not recalculated.
    inserirProduto(1, "PERC_CUSTO, PR_VENDA, MARGEM", "10, 12, 5");
    // The stored surcharge of 10 % turns the purchase price 10 into cost 11.00, and the margin is
    // on the sale price: (15 - 11) / 15 = 26.67 %. The second argument, 77, ends up in ULT_COMPRA.
    precos().AjustaPreco(1, 77, m("10"), m("15"));
    EXPECT_EQ(col(1, "PR_CUSTO"), m("10.00"));
    EXPECT_EQ(col(1, "PR_CUSTO2"), m("11.00"));
    EXPECT_EQ(col(1, "PR_VENDA"), m("15.00"));
    EXPECT_NEAR(margem(1), 26.6666666667, 1e-9);
    EXPECT_EQ(col(1, "ULT_COMPRA"), m("77"));
    EXPECT_EQ(escalar("SELECT DATA_PRECO FROM PRODUTO WHERE CODIGO = 1").toDate(), QDate::currentDate());

    // Sale price 0 keeps the price, recomputes the margin from it and leaves DATA_PRECO alone.
    inserirProduto(2, "PERC_CUSTO, PR_VENDA, MARGEM", "0, 20, 5");
    // 10.005 with no surcharge rounds up to 10.01, and the margin uses that rounded cost: (20 -
    // 10.01) / 20 = 49.95 %.
    precos().AjustaPreco(2, 78, m("10.005"), m("0"));
    EXPECT_EQ(col(2, "PR_CUSTO2"), m("10.01"));
    EXPECT_EQ(col(2, "PR_VENDA"), m("20.00"));
    EXPECT_NEAR(margem(2), 49.95, 1e-9);
    EXPECT_TRUE(escalar("SELECT DATA_PRECO FROM PRODUTO WHERE CODIGO = 2").isNull());

    // A product code that does not exist raises instead of updating zero rows silently.
    EXPECT_THROW(precos().AjustaPreco(99, 1, m("1"), m("2")), Erro);
}

// Here the caller supplies the cost and the surcharge is derived from it, the reverse of
// AjustaPreco, and the margin is taken on the cost: in the first case 3.5 / 11.5 = 30.43 %.
TEST_F(PrecosTest, AjustaCustoRefazAcrescimoEMargemSobreOCusto) {
    const struct {
        const char* nome;
        // percAntes is the surcharge stored before the call. It matters when the given cost is
        // zero: 10 plus the stored 20 % gives cost 12.00 and margin 3 / 12 = 25 %. A given cost
        // replaces it, even with zero when that cost is below the purchase price.
        const char *percAntes, *venda, *compra, *custo;
        const char *perc, *custo2;
        double margem;
    } casos[] = {
        {"exemplo", "0", "15", "10", "11.5", "15.00", "11.50", 30.4347826087},
        {"custo abaixo da compra: acréscimo zero", "7", "15", "10", "9", "0.00", "9.00", 66.6666666667},
        {"custo zero usa o acréscimo", "20", "15", "10", "0", "20.00", "12.00", 25},
        {"venda abaixo do custo: margem zero", "0", "10", "10", "11", "10.00", "11.00", 0},
        {"markup de 10% sobre 10,00", "0", "11", "10", "10", "0.00", "10.00", 10},
    };
    int codigo = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has its own product, so no result depends on the case before. The starting
        // margin of 1 is not an expected value in the table, so a margin left untouched would
        // show.
        inserirProduto(++codigo, "PERC_CUSTO, PR_VENDA, MARGEM",
                       QStringLiteral("%1, %2, 1").arg(QLatin1String(c.percAntes), QLatin1String(c.venda)));
        precos().AjustaCusto(codigo, m(c.compra), m(c.custo));
        EXPECT_EQ(col(codigo, "PERC_CUSTO"), m(c.perc));
        EXPECT_EQ(col(codigo, "PR_CUSTO2"), m(c.custo2));
        // The sale price must come out as it went in; a new cost moves the surcharge and the
        // margin but not the price.
        EXPECT_EQ(col(codigo, "PR_VENDA"), m(c.venda));
        EXPECT_NEAR(margem(codigo), c.margem, 1e-9);
    }
}

// A failure stops the caller: the purchase's own transaction rolls back with the product as it was.
TEST_F(PrecosTest, FalhaDoAjustaCustoChegaAoChamadorENadaFicaGravado) {
    // A surcharge of -100 is what leads to the failure: with cost 0 passed in, the stored
    // surcharge is used and the cost becomes zero. PR_CUSTO2 = 3 is a marker for the check after
    // the rollback.
    inserirProduto(1, "PERC_CUSTO, PR_VENDA, MARGEM, PR_CUSTO2", "-100, 15, 7, 3");
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 2, 'OUTRO', 'S')");
    try {
        // The transaction object lives inside the try block, so the exception destroys it
        // uncommitted before the handler runs, and the reads below see the state after the
        // rollback.
        Transacao compra(conexao());
        // An unrelated change in the same transaction shows that the caller's own work is undone
        // too, not just the product update.
        conexao().executar("UPDATE GRUPO SET DESCRICAO = 'ALTERADO' WHERE CODIGO = 2");
        precos().AjustaCusto(1, m("10"), m("0")); // cost 10 - 100 % = 0: no margin on it
        compra.commit();
        ADD_FAILURE() << "AjustaCusto não falhou";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains("Preço de custo zero")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(col(1, "PR_CUSTO2"), m("3.00"));
    // The insert above does not set PR_CUSTO, so 1.00 is the value the row started with; a partial
    // update would have left 10.00.
    EXPECT_EQ(col(1, "PR_CUSTO"), m("1.00"));
    EXPECT_EQ(texto("SELECT DESCRICAO FROM GRUPO WHERE CODIGO = 2"), "OUTRO");
    EXPECT_THROW(precos().AjustaCusto(99, m("1"), m("1")), Erro);
}

TEST_F(PrecosTest, HistoricoDePrecosPassaDoLimiteDoSmallint) {
    // 32767 is the largest SMALLINT, so the next history key, 32768, needs a wider column.
    exec("INSERT INTO PROD_ULTIMOS_PRECOS (CODIGO, FKPRODUTO, ULTIMO_PRECO) VALUES (32767, 1, 1)");
    ASSERT_TRUE(precos().GravaUltimoPreco(5, m("12.34")));
    EXPECT_EQ(texto("SELECT FKPRODUTO || '/' || ULTIMO_PRECO || '/' || USUARIO FROM PROD_ULTIMOS_PRECOS "
                    "WHERE CODIGO = 32768"),
              "5/12.34/caixa");
}

TEST_F(PrecosTest, TabelasDePrecoDaEmpresaPesquisaPorAcrescimoMinimo) {
    inserirEmpresa(2, "SC");
    // The last member is the company: the rows below are stored for different companies by
    // changing just that value.
    Sessao sessao{1, "caixa", false, 1};
    TabelasPreco tabelas(conexao(), sessao);
    // A new record starts active, bound to the session's company and with a surcharge of zero; the
    // description is left for the user, which is why saving it untouched fails.
    const Registro nova = tabelas.novo();
    EXPECT_EQ(nova.value("ATIVO").toString(), "S");
    EXPECT_EQ(nova.value("FKEMPRESA").toInt(), 1);
    EXPECT_EQ(*Currency::parse(nova.value("ACRESCIMO").toString()), Currency());
    try {
        tabelas.gravar(nova, {});
        ADD_FAILURE() << "gravou sem descrição";
    } catch (const ErroCampo& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Digite a Descrição!"));
        // The error carries the column name as well as the text, so a form can tell which field it
        // concerns.
        EXPECT_EQ(e.campo(), "DESCRICAO");
    }
    const struct {
        int empresa;
        const char *descricao, *acrescimo;
    } linhas[] = {{1, "ATACADO", "2,5"}, {1, "VAREJO", "2.49"}, {1, "PRAZO", "10"}, {2, "OUTRA", "50"}};
    // Each row is created and saved under a session of its own company, since novo takes FKEMPRESA
    // from the session. The surcharges mix decimal comma and point, and both have to be read as
    // numbers.
    for (const auto& l : linhas) {
        Registro r = TabelasPreco(conexao(), {1, "caixa", false, l.empresa}).novo();
        r["DESCRICAO"] = l.descricao;
        r["ACRESCIMO"] = l.acrescimo;
        TabelasPreco(conexao(), {1, "caixa", false, l.empresa}).gravar(r, {});
    }
    // Results are sorted by description and joined, so one string comparison checks both the rows
    // found and their order.
    const auto descricoes = [&](const char* coluna, const char* valor) {
        QStringList r;
        for (const Registro& l :
             tabelas.listar({{{coluna, CondicaoLista::Tipo::Inicio, valor}}, "DESCRICAO"}))
            r << l.value("DESCRICAO").toString();
        return r.join(',');
    };
    // For ACRESCIMO the search text is a minimum, not a prefix: 2.5 and 10 qualify, 2.49 does not.
    // OUTRA, with 50, is missing because it belongs to company 2.
    EXPECT_EQ(descricoes("ACRESCIMO", "2,5"), "ATACADO,PRAZO");
    EXPECT_EQ(descricoes("ACRESCIMO", ""), "ATACADO,PRAZO,VAREJO");
    // Text that is not a number finds nothing, whereas empty text sets no minimum.
    EXPECT_EQ(descricoes("ACRESCIMO", "x"), "");
    // Other text columns match by prefix, regardless of case.
    EXPECT_EQ(descricoes("DESCRICAO", "va"), "VAREJO");
    EXPECT_EQ(descricoes("DESCRICAO", "' OR 1=1 --"), "");
    EXPECT_EQ(descricoes("CODIGO", "abc"), "");
}

TEST_F(PrecosTest, AjusteEmMassaCalculaAplicaEParaNoProdutoAbaixoDoCusto) {
    exec("INSERT INTO MARCA (CODIGO, DESCRICAO) VALUES (1, 'ACME')");
    exec("INSERT INTO MARCA (CODIGO, DESCRICAO) VALUES (2, 'BETA')");
    // The margin is on the sale price, so these values agree with each other: 12 / 0.80 = 15.
    inserirProduto(1, "FK_MARCA, PR_CUSTO2, PR_VENDA, MARGEM", "1, 12, 15, 20");
    inserirProduto(2, "FK_MARCA, PR_CUSTO2, PR_VENDA, MARGEM", "1, 10, 11, 10");
    inserirProduto(3, "FK_MARCA, PR_CUSTO2, PR_VENDA, MARGEM", "2, 10, 11, 10");
    inserirProduto(4, "PR_CUSTO2, PR_VENDA, MARGEM", "10, 11, 10"); // no brand: never listed
    // Product 5 has a brand but is inactive, so it must stay out of the lists as well.
    inserirProduto(5, "FK_MARCA, PR_CUSTO2, PR_VENDA, MARGEM, ATIVO", "1, 10, 11, 10, 'N'");
    AjustePrecoMassa ajuste(conexao(), {1, "caixa", false, 1});
    EXPECT_EQ(ajuste.marcas(), QStringList({"TODOS", "ACME", "BETA"}));

    QList<AjustePrecoMassa::Linha> linhas = ajuste.listar({"ACME", "TODOS", "CODIGO", ""});
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].prVendaNovo, m("15")); // own margin of 20 on 12.00
    // calcular works on the list in memory with no connection, so this is a preview: 12 / 0.75 =
    // 16 and 10 / 0.75 = 13.33. The table is unchanged until aplicar.
    AjustePrecoMassa::calcular(linhas, AjustePrecoMassa::lerMargem("25,00"));
    EXPECT_EQ(linhas[0].prVendaNovo, m("16"));
    EXPECT_EQ(linhas[1].prVendaNovo, m("13.33"));
    EXPECT_EQ(ajuste.listar({"TODOS", "TODOS", "CODIGO", "3"}).size(), 1);
    // Products 1, 2 and 3 match; 4 has no brand and 5 is inactive.
    EXPECT_EQ(ajuste.listar({"TODOS", "TODOS", "DESCRICAO", "PRODUTO"}).size(), 3);
    // A code search that is not a plain number gives an empty list.
    EXPECT_TRUE(ajuste.listar({"TODOS", "TODOS", "CODIGO", "1 OR 1=1"}).isEmpty());

    // The return value is the number of rows stored.
    EXPECT_EQ(ajuste.aplicar(linhas), 2);
    EXPECT_EQ(col(1, "PR_VENDA"), m("16.00"));
    EXPECT_EQ(col(2, "PR_VENDA"), m("13.33"));
    EXPECT_EQ(margem(1), 25.0);
    EXPECT_EQ(escalar("SELECT DATA_PRECO FROM PRODUTO WHERE CODIGO = 2").toDate(), QDate::currentDate());

    // A row priced below its cost stops the run there; the rows before it stay stored.
    QList<AjustePrecoMassa::Linha> todas = ajuste.listar({"TODOS", "TODOS", "CODIGO", ""});
    ASSERT_EQ(todas.size(), 3);
    AjustePrecoMassa::calcular(todas, AjustePrecoMassa::lerMargem("50"));
    // Overwriting the calculated price puts the second row below its cost of 10, while the first,
    // at 12 / 0.50 = 24, remains valid.
    todas[1].prVendaNovo = m("1");
    EXPECT_THROW(ajuste.aplicar(todas), Erro);
    // Row 1 was stored before the failure, row 2 is the one refused, and row 3 was not reached, so
    // it still has its original 11.00.
    EXPECT_EQ(col(1, "PR_VENDA"), m("24.00"));
    EXPECT_EQ(col(2, "PR_VENDA"), m("13.33"));
    EXPECT_EQ(col(3, "PR_VENDA"), m("11.00"));

    const struct {
        const char* texto;
        const char* erro;
    } margens[] = {{"abc", "Margem de lucro inválida!"},
                   {"100", "Margem de lucro deve ser inferior a 100"},
                   {"150,5", "Margem de lucro deve ser inferior a 100"}};
    for (const auto& c : margens) {
        try {
            AjustePrecoMassa::lerMargem(QString::fromLatin1(c.texto));
            ADD_FAILURE() << c.texto;
        } catch (const ErroCampo& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro));
        }
    }
    // Zero is accepted, and calcular takes it to mean that each row keeps its own margin.
    EXPECT_EQ(AjustePrecoMassa::lerMargem("0,00"), Percentual());
}

// "Aplicar" works on the row as it is now: a cost stored after the list was read stays, and the new price is
// the margin on that cost; only the margin and the price are written.
TEST_F(PrecosTest, AplicarUsaOCustoAtualENaoODaLista) {
    exec("INSERT INTO MARCA (CODIGO, DESCRICAO) VALUES (1, 'ACME')");
    inserirProduto(1, "FK_MARCA, PR_CUSTO, PR_CUSTO2, PR_VENDA, MARGEM", "1, 10, 10, 12, 20");
    inserirProduto(2, "FK_MARCA, PR_CUSTO, PR_CUSTO2, PR_VENDA, MARGEM", "1, 10, 10, 12.50, 20");
    AjustePrecoMassa ajuste(conexao(), {1, "caixa", false, 1});
    QList<AjustePrecoMassa::Linha> linhas = ajuste.listar({"TODOS", "TODOS", "CODIGO", ""});
    ASSERT_EQ(linhas.size(), 2);
    // The preview is worked out on cost 10 for both rows: 10 / 0.70 = 14.29.
    AjustePrecoMassa::calcular(linhas, AjustePrecoMassa::lerMargem("30"));
    precos().AjustaCusto(1, m("11"), m("11")); // a purchase, after the list was read
    EXPECT_EQ(ajuste.aplicar(linhas), 2);
    EXPECT_EQ(col(1, "PR_CUSTO"), m("11"));
    EXPECT_EQ(col(1, "PR_CUSTO2"), m("11"));
    // 11 / 0.70 = 15.714..., from the cost after the purchase. Writing the previewed 14.29 would
    // have sold at a lower margin than the 30 % stored.
    EXPECT_EQ(col(1, "PR_VENDA"), m("15.71"));
    EXPECT_EQ(margem(1), 30.0);
    EXPECT_EQ(col(2, "PR_VENDA"), m("14.29")) << "the price previewed, its cost unchanged";

    // Each row keeping its own margin takes the margin as it is now.
    linhas = ajuste.listar({"TODOS", "TODOS", "CODIGO", ""});
    AjustePrecoMassa::calcular(linhas, AjustePrecoMassa::lerMargem("0"));
    // Changed after the preview, which used the 30 % stored by the first run. The price must
    // follow the new margin: 10 / 0.50 = 20.
    exec("UPDATE PRODUTO SET MARGEM = 50 WHERE CODIGO = 2");
    ajuste.aplicar(linhas);
    EXPECT_EQ(col(2, "PR_VENDA"), m("20"));
    EXPECT_EQ(margem(2), 50.0);
}

// A value typed in the grid is written alone, against the row as it is now: the purchase price and the
// surcharge also give the cost price; a cost above the sale price or text that is no number writes nothing.
TEST_F(PrecosTest, EdicaoNaGradeGravaSoOEditadoERefazOCusto) {
    exec("INSERT INTO MARCA (CODIGO, DESCRICAO) VALUES (1, 'ACME')");
    inserirProduto(1, "FK_MARCA, PR_CUSTO, PERC_CUSTO, PR_CUSTO2, PR_VENDA, MARGEM", "1, 10, 0, 10, 20, 50");
    AjustePrecoMassa ajuste(conexao(), {1, "caixa", false, 1});
    using C = AjustePrecoMassa::Coluna;
    // A sale price of 0 keeps the 20 and leaves DATA_PRECO empty, which the check further down
    // relies on.
    precos().AjustaPreco(1, 5, m("8"), m("0")); // a purchase after the list was read: cost 8

    AjustePrecoMassa::Linha l = ajuste.alterar(1, C::PercCusto, "10");
    EXPECT_EQ(col(1, "PR_CUSTO"), m("8")) << "the purchase's price stays";
    EXPECT_EQ(col(1, "PR_CUSTO2"), m("8.80"));
    EXPECT_EQ(l.prCusto2, m("8.80"));
    // The surcharge typed in the step before is reused: 12 plus 10 % gives 13.20.
    l = ajuste.alterar(1, C::PrCompra, "12,00");
    EXPECT_EQ(col(1, "PR_CUSTO2"), m("13.20"));
    EXPECT_EQ(col(1, "PERC_CUSTO"), m("10"));
    // Cost edits must not count as a price change; the date is set by the sale price edit that
    // follows.
    EXPECT_TRUE(escalar("SELECT DATA_PRECO FROM PRODUTO WHERE CODIGO = 1").isNull());
    ajuste.alterar(1, C::PrVenda, "25");
    EXPECT_EQ(col(1, "PR_VENDA"), m("25"));
    EXPECT_EQ(escalar("SELECT DATA_PRECO FROM PRODUTO WHERE CODIGO = 1").toDate(), QDate::currentDate());
    // Editing the margin alone does not recalculate the price: 13.20 / 0.60 would be 22, yet 25
    // stays.
    ajuste.alterar(1, C::Margem, "40");
    EXPECT_EQ(margem(1), 40.0);
    EXPECT_EQ(col(1, "PR_VENDA"), m("25"));

    EXPECT_THROW(ajuste.alterar(1, C::PrCompra, "30"), Erro) << "cost 33.00 above the price";
    EXPECT_THROW(ajuste.alterar(1, C::PrVenda, "1'; DELETE FROM PRODUTO --"), Erro);
    // Both refused edits must leave the row exactly as the last accepted one did.
    EXPECT_EQ(col(1, "PR_CUSTO2"), m("13.20"));
    EXPECT_EQ(col(1, "PR_VENDA"), m("25"));
}

TEST_F(PrecosTest, RelatorioDePrecosAlterados) {
    inserirEmpresa(2, "SC");
    inserirProduto(1, "DATA_PRECO, LOCALIZACAO", "'2026-03-10', 'B'");
    inserirProduto(2, "DATA_PRECO, LOCALIZACAO", "'2020-01-01', 'A'");
    // Product 3 has no price date, so it is left out even when the period is open at both ends.
    inserirProduto(3, "LOCALIZACAO", "'A'");
    // Product 4 falls inside the March period but belongs to company 2.
    inserirProduto(4, "DATA_PRECO, EMPRESA", "'2026-03-10', 2");
    // An empty bound leaves that end of the period open.
    const auto codigos = [&](std::optional<QDate> de, std::optional<QDate> ate) {
        QStringList r;
        for (const PrecoAlterado& l : produtosPrecoAlterado(conexao(), 1, de, ate))
            r << QString::number(l.codigo);
        return r.join(',');
    };
    EXPECT_EQ(codigos(std::nullopt, std::nullopt), "2,1");
    EXPECT_EQ(codigos(QDate(2026, 3, 1), QDate(2026, 3, 31)), "1");
    const QList<PrecoAlterado> alterados =
        produtosPrecoAlterado(conexao(), 1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(alterados.size(), 1);
    EXPECT_EQ(alterados[0].descricao, "PRODUTO 1");
    EXPECT_EQ(alterados[0].localizacao, "B");
    EXPECT_EQ(alterados[0].precoVenda, Currency::fromInt(2));
    // The heading shows day before month, and is empty when there is no period.
    EXPECT_EQ(parametroPeriodo(QDate(2026, 3, 1), QDate(2026, 3, 31)),
              QString::fromUtf8("PERÍODO DE 01/03/2026 ATÉ 31/03/2026"));
    EXPECT_EQ(parametroPeriodo(std::nullopt, std::nullopt), "");
}

// A database made when the history key was SMALLINT is upgraded to a key that cannot run out.
class PrecosAtualizacaoTest : public EsquemaTest {};

TEST_F(PrecosAtualizacaoTest, ChaveSmallintAntigaViraBigint) {
    // Rebuilds the table in its old shape, then fills the key to the SMALLINT limit, so the insert
    // after the upgrade succeeds only if the column was really widened.
    exec("DROP TABLE PROD_ULTIMOS_PRECOS");
    exec("CREATE TABLE PROD_ULTIMOS_PRECOS (CODIGO SMALLINT NOT NULL PRIMARY KEY, FKPRODUTO INTEGER, "
         "ULTIMO_PRECO DECIMAL(15,2), DT_ULTIMO_PRECO DATE, USUARIO VARCHAR(10))");
    exec("INSERT INTO PROD_ULTIMOS_PRECOS (CODIGO, FKPRODUTO, ULTIMO_PRECO) VALUES (32767, 1, 1)");
    atualizar();
    EXPECT_EQ(colunasCriadas(conexao(), "PROD_ULTIMOS_PRECOS").value("CODIGO"), "BIGINT!");
    ASSERT_TRUE(PrecosProduto(conexao(), "caixa").GravaUltimoPreco(1, *Currency::parse("2")));
    // The old row survives the upgrade and numbering continues from it: 32767 + 1.
    EXPECT_EQ(escalar("SELECT MAX(CODIGO) FROM PROD_ULTIMOS_PRECOS").toLongLong(), 32768);
}

// A database without the history gets it from the upgrade at start, and then the row; storing a price
// creates no table itself, it only reports that it could not store it.
TEST_F(PrecosAtualizacaoTest, BancoSemHistoricoGanhaATabelaNaAtualizacao) {
    exec("DROP TABLE PROD_ULTIMOS_PRECOS");
    // A missing table is reported as false, not as an exception, so the caller must look at the
    // result.
    EXPECT_FALSE(PrecosProduto(conexao(), "caixa").GravaUltimoPreco(6, *Currency::parse("1")));
    EXPECT_FALSE(tabelaExiste(conexao(), "PROD_ULTIMOS_PRECOS"));
    atualizar();
    ASSERT_TRUE(PrecosProduto(conexao(), "caixa").GravaUltimoPreco(6, *Currency::parse("1")));
    EXPECT_EQ(escalar("SELECT FKPRODUTO FROM PROD_ULTIMOS_PRECOS").toInt(), 6);
}

} // namespace
} // namespace ortaga::test

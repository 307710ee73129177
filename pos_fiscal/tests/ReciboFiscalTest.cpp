/*
 * Builds receipts from sales and compares the stored header and items with amounts worked out by
 * hand. Most tests seed sales through the fixture, call construir and read NFCE_MASTER and
 * NFCE_DETALHE back as text, so the decimals are compared too. The order of the builds matters
 * wherever numbers are checked, because a new receipt takes the next number of its series. Other
 * tests ask the settings reader, the query for the greatest number or the sharing function
 * directly; the last of these needs no database.
 */
#include "PosFiscalTesteComum.h"
#include "ReciboTeste.h"

#include "BancoModelo.h"

using namespace ortaga;
using namespace ortaga::pos_fiscal;

namespace ortaga::test {
namespace {

TEST_F(ReciboTest, NumbersFollowTheSeriesFromTheTerminalsInitialNumber) {
    vendaCom(1, "10");
    linha(1, 1, 1, "1", "10", "10");
    vendaCom(2, "10");
    linha(2, 2, 1, "1", "10", "10");
    const int a = construir(1);
    const int b = construir(2);
    EXPECT_EQ(cabecalho(a, "NUMERO"), "500");
    EXPECT_EQ(cabecalho(b, "NUMERO"), "501");
    EXPECT_EQ(cabecalho(a, "SITUACAO"), "O");
    EXPECT_EQ(cabecalho(a, "MODELO"), "65");
    EXPECT_EQ(cabecalho(a, "SERIE"), "1");
    // Compared by length because the value is not fixed; read as text, it must have all eight
    // characters.
    EXPECT_EQ(cabecalho(a, "CNF").size(), 8);

    // The initial-number flag: used once, then the series goes on from its greatest number.
    exec("UPDATE VENDAS_TERMINAIS SET USAR_NUMERO_INICIAL = 'S', NUMERACAO_INICIAL = 1000");
    // Sales 3 and 4 are built in this order on purpose: the first jumps from 501 to 1000 and turns
    // the flag back to 'N', the second goes on from the series' greatest number, 1001. Were the
    // flag left on, the second would ask for 1000 again.
    vendaCom(3, "10");
    linha(3, 3, 1, "1", "10", "10");
    vendaCom(4, "10");
    linha(4, 4, 1, "1", "10", "10");
    EXPECT_EQ(cabecalho(construir(3), "NUMERO"), "1000");
    EXPECT_EQ(texto("SELECT USAR_NUMERO_INICIAL FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA01'"), "N");
    EXPECT_EQ(cabecalho(construir(4), "NUMERO"), "1001");
}

// Header keys come from the connection's block: one after the other, the table's greatest plus one. A header
// written into that range by other means makes the next receipt take the key after the table's greatest.
TEST_F(ReciboTest, HeaderKeysFollowOneAnotherAndStepOverAHeaderWrittenAside) {
    for (int v = 1; v <= 3; ++v) {
        vendaCom(v, "10");
        linha(v, v, 1, "1", "10", "10");
    }
    const int a = construir(1);
    const int b = construir(2);
    // Each construir makes its own ReciboFiscal, so the sequence has to outlive that object.
    EXPECT_EQ(b, a + 1);
    // Takes the very key the next receipt would use. Series '9' keeps this row out of the
    // numbering of series 1, so only the key is disturbed.
    exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, MODELO, SITUACAO, FKEMPRESA) VALUES (:C, 1, '9', "
         "'65', 'O', 1)",
         {{":C", b + 1}});
    const int c = construir(3);
    // With a = 1 and b = 2 the row written aside holds 3, and the receipt gets 4.
    EXPECT_EQ(c, b + 2);
    EXPECT_EQ(cabecalho(c, "FK_VENDA"), "3");
    // The collision of keys costs no number: 500, 501 and then 502.
    EXPECT_EQ(cabecalho(c, "NUMERO"), "502");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM NFCE_MASTER WHERE FK_VENDA IN (1, 2, 3)"), "3");
}

TEST_F(ReciboTest, FirstNumberOfAnEmptyInitialIsOneAndAHostileTerminalNameFindsNothing) {
    exec("UPDATE VENDAS_TERMINAIS SET NUMERACAO_INICIAL = NULL");
    vendaCom(1, "10");
    linha(1, 1, 1, "1", "10", "10");
    // Without an initial number, an empty series starts at 1 instead of failing.
    EXPECT_EQ(cabecalho(construir(1), "NUMERO"), "1");
    vendaCom(2, "10");
    // The quotes are part of the name looked for, and no terminal is called that.
    EXPECT_THROW(construir(2, "CAIXA01' OR '1'='1"), Erro);
}

// The series' greatest number, read for every receipt, comes from the top of the series' numbers alone: a
// plan that also gathers the series from another index (MAX over the series did) made each receipt slower as
// the history grew.
TEST_F(ReciboTest, NextNumberReadsTheTopOfTheSeriesNotTheWholeSeries) {
    const QString plano = planoConsulta(conexao(), kSqlMaiorNumeroDaSerie);
    // ORDER means that Firebird walks the index in its own order, so the first entry answers. The
    // whole text is compared, so a plan that adds an INDEX part fails as well.
    EXPECT_EQ(plano.toStdString(), "PLAN (NFCE_MASTER ORDER DX_NFCE_MASTER_SERIE)");
}

TEST_F(ReciboTest, GreatestNumberOfASeriesIgnoresOtherSeriesCompaniesAndEmptyNumbers) {
    EXPECT_EQ(maiorNumeroDaSerie(conexao(), "1", 1), 0) << "no receipt yet";
    struct Recibo {
        int codigo;
        QVariant numero;
        const char* serie;
        int empresa;
    };
    // In series 1 of company 1 the numbers are 7, 9, none and 8. The greatest is neither the first
    // nor the last written, so taking the latest row would give 8 instead of 9.
    for (const Recibo& r : {Recibo{1, 7, "1", 1}, Recibo{2, 9, "1", 1}, Recibo{3, QVariant(), "1", 1},
                            Recibo{4, 50, "2", 1}, Recibo{5, 80, "1", 2}, Recibo{6, 8, "1", 1}})
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, FKEMPRESA, SITUACAO) VALUES (:C, :N, :S, :E, "
             "'T')",
             {{":C", r.codigo}, {":N", r.numero}, {":S", QString::fromLatin1(r.serie)}, {":E", r.empresa}});
    EXPECT_EQ(maiorNumeroDaSerie(conexao(), "1", 1), 9);
    EXPECT_EQ(maiorNumeroDaSerie(conexao(), "2", 1), 50);
    EXPECT_EQ(maiorNumeroDaSerie(conexao(), "1", 2), 80);
    EXPECT_EQ(maiorNumeroDaSerie(conexao(), "3", 1), 0);
    exec("INSERT INTO NFCE_MASTER (CODIGO, SERIE, FKEMPRESA, SITUACAO) VALUES (7, '4', 1, 'O')");
    // An empty number must not come out on top of the ordering or as an error; it counts as no
    // number, the same as a series without receipts.
    EXPECT_EQ(maiorNumeroDaSerie(conexao(), "4", 1), 0) << "a series whose only receipt has no number";
    EXPECT_EQ(maiorNumeroDaSerie(conexao(), "1' OR '1'='1", 1), 0);
}

TEST_F(ReciboTest, SettingsComeFromTheTerminalTheCompanyAndItsSettingsRows) {
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S', AMBIENTE = 1");
    exec("UPDATE EMPRESA SET CRT = 1, EXIBE_ESTOQUE_FISCAL = 'S'");
    pos_fiscal::ReciboFiscal r(conexao());
    ConfigRecibo c = r.lerConfig(1, QStringLiteral("CAIXA01"));
    EXPECT_EQ(c.serie, QStringLiteral("1"));
    EXPECT_EQ(c.numeracaoInicial, QStringLiteral("500"));
    EXPECT_FALSE(c.usarNumeroInicial);
    EXPECT_EQ(c.uf, QStringLiteral("SP"));
    // CRT 1 is the Simples Nacional regime; the fixture had set 3.
    EXPECT_TRUE(c.simples());
    EXPECT_TRUE(c.estoqueFiscal);
    EXPECT_EQ(c.tipoAplicativo, QStringLiteral("S"));
    EXPECT_EQ(c.ambiente, 1);

    exec("DELETE FROM VENDAS_PARAMETROS");
    // The same object is asked again and must see the deleted row, so the settings are read on
    // each call. What comes from the company, such as the state, stays.
    c = r.lerConfig(1, QStringLiteral("CAIXA01"));
    EXPECT_TRUE(c.tipoAplicativo.isEmpty()) << "no settings row";
    EXPECT_EQ(c.ambiente, 0);
    EXPECT_EQ(c.uf, QStringLiteral("SP"));

    struct Caso {
        int empresa;
        const char* terminal;
        const char* mensagem;
    };
    for (const Caso& k : {Caso{1, "CAIXA09", "Terminal CAIXA09 não cadastrado."},
                          Caso{8, "CAIXA01", "Empresa 8 não cadastrada."}}) {
        try {
            r.lerConfig(k.empresa, QString::fromUtf8(k.terminal));
            // Reached only when no exception came; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << k.mensagem;
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(k.mensagem));
        }
    }
}

// Building a sale a second time must give back the same header, with its key, number and code, and
// write only items and amounts anew. The sale is changed in between so that old and new content
// can be told apart.
TEST_F(ReciboTest, RebuildKeepsTheHeaderAndReplacesTheItems) {
    vendaCom(1, "30");
    linha(1, 1, 1, "1", "10", "10");
    linha(2, 1, 4, "2", "10", "20");
    const int a = construir(1);
    const QString numero = cabecalho(a, "NUMERO");
    const QString cnf = cabecalho(a, "CNF");
    EXPECT_EQ(itens(a, "ITEM"), "1/2");
    exec("DELETE FROM VENDAS_DETALHE WHERE CODIGO = 1");
    exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 20, TOTAL = 20 WHERE CODIGO = 1");
    // The terminal moves to another series before the rebuild, so a header that took the current
    // series would be caught below.
    exec("UPDATE VENDAS_TERMINAIS SET SERIE = '2'");
    EXPECT_EQ(construir(1), a);
    EXPECT_EQ(cabecalho(a, "NUMERO"), numero);
    EXPECT_EQ(cabecalho(a, "CNF"), cnf);
    EXPECT_EQ(cabecalho(a, "SERIE"), "1") << "the number belongs to the series it was taken in";
    EXPECT_EQ(itens(a, "ID_PRODUTO"), "4");
    EXPECT_EQ(cabecalho(a, "SUBTOTAL"), "20.00");
    EXPECT_EQ(cabecalho(a, "TOTAL"), "20.00");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFCE_MASTER").toInt(), 1);
}

TEST_F(ReciboTest, KitSpreadsTheSaleDiscountOverItsComponents) {
    vendaCom(1, "30", "1");
    linha(1, 1, 10, "1", "30", "30", "1");
    const int a = construir(1);
    EXPECT_EQ(itens(a, "ID_PRODUTO"), "11/12/13");
    // The components are worth 20.00, 5.00 and 5.00, so 1.00 splits into 0.666, 0.166 and 0.166.
    // Rounded, these would add up to 1.01; the 20.00 item gives up the extra cent and the sum is
    // exact.
    EXPECT_EQ(itens(a, "VDESCONTO"), "0.66/0.17/0.17");
    EXPECT_EQ(cabecalho(a, "DESCONTO"), "1.00");
    EXPECT_EQ(cabecalho(a, "TOTAL"), "29.00");
}

TEST_F(ReciboTest, KitBelowItsComponentsCarriesTheDifferenceAsDiscount) {
    vendaCom(1, "27");
    linha(1, 1, 10, "1", "27", "27");
    const int a = construir(1);
    // The components add up to 30.00 and the kit was sold at 27.00. The 3.00 between them is
    // shared by value, and the ICMS base follows: 20.00 - 2.00 = 18.00, which at 18% gives 3.24.
    EXPECT_EQ(itens(a, "VDESCONTO"), "2.00/0.50/0.50");
    EXPECT_EQ(itens(a, "BASE_ICMS"), "18.00/4.50/4.50");
    EXPECT_EQ(itens(a, "VALOR_ICMS"), "3.24/0.81/0.81");
    EXPECT_EQ(cabecalho(a, "TOTAL"), "27.00");
}

TEST_F(ReciboTest, KitQuantityRepeatsItsComponents) {
    struct Caso {
        const char* qtd;
        const char* itens;
    };
    int venda = 1;
    // Two kits repeat the three components as six separate items numbered 1 to 6, instead of
    // doubling the quantity of three.
    for (const Caso& k : {Caso{"2", "1/2/3/4/5/6"}, Caso{"0.5", ""}}) {
        vendaCom(venda, "60");
        linha(venda, venda, 10, k.qtd, "30", "60");
        EXPECT_EQ(itens(construir(venda), "ITEM"), k.itens) << k.qtd;
        ++venda;
    }
}

TEST_F(ReciboTest, TwoKitsEachCarryTheirOwnDifference) {
    inserirProduto(20, "COMPOSICAO", "'S'");
    componente(20, 11, "10");
    componente(20, 12, "10");
    // Kit 10 sold at 27 (3 below its components), kit 20 twice at 18 (2 below each time): 7.00 of the kits
    // and 1.00 of the sale's discount spread over items worth 70.00.
    vendaCom(1, "63", "1");
    linha(1, 1, 10, "1", "27", "27");
    linha(2, 1, 20, "2", "18", "36", "1");
    const int a = construir(1);
    // 8.00 over 70.00 gives the 20.00 item 2.2857, each 5.00 item 0.57 and each 10.00 item 1.14.
    // The rounded shares make 7.99, and the missing cent goes to the 20.00 item: 2.30. The
    // discount of the second line is thus borne by the first kit too.
    EXPECT_EQ(itens(a, "VDESCONTO"), "2.30/0.57/0.57/1.14/1.14/1.14/1.14");
    EXPECT_EQ(cabecalho(a, "DESCONTO"), "8.00");
    EXPECT_EQ(cabecalho(a, "TOTAL"), "62.00");
}

TEST_F(ReciboTest, ItemsAlwaysAddUpToTheTotal) {
    struct Caso {
        const char* totalVenda;
        const char* total;
        const char* desconto;
    };
    int venda = 1;
    // The lines are worth 99.93. A sale total of 99.90 is met by a discount of 0.03; a total of
    // 100.00, above the lines, is not followed, and the receipt stays at 99.93.
    for (const Caso& k : {Caso{"99.90", "99.90", "0.03"}, Caso{"100.00", "99.93", "0.00"}}) {
        vendaCom(venda, "99.93", "0", k.totalVenda);
        linha(venda * 10, venda, 1, "1", "33.31", "33.31");
        linha(venda * 10 + 1, venda, 4, "1", "66.62", "66.62");
        const int a = construir(venda);
        EXPECT_EQ(cabecalho(a, "TOTAL"), k.total) << k.totalVenda;
        EXPECT_EQ(cabecalho(a, "DESCONTO"), k.desconto) << k.totalVenda;
        // The sum is taken from the stored items, so rounding in any of them would show against
        // the header.
        EXPECT_EQ(texto("SELECT SUM(TOTAL) || '' FROM NFCE_DETALHE WHERE FKVENDA = :C", {{":C", a}}), k.total)
            << k.totalVenda;
        ++venda;
    }
}

TEST_F(ReciboTest, CancelledLinesNeverReachTheReceipt) {
    for (const char* uf : {"SC", "SP"}) {
        exec("UPDATE EMPRESA SET UF = :U", {{":U", QString::fromLatin1(uf)}});
        // Tells the two states apart by their second letter, SC as sale 1 and SP as sale 2, so
        // each round has its own sale and line codes.
        const int v = uf[1] == 'C' ? 1 : 2;
        vendaCom(v, "10");
        linha(v * 10, v, 1, "1", "10", "10");
        linha(v * 10 + 1, v, 4, "1", "5", "5", "0", "S");
        EXPECT_EQ(itens(construir(v), "ID_PRODUTO"), "1") << uf;
    }
}

TEST_F(ReciboTest, TaxesByRegime) {
    exec("UPDATE PRODUTO SET ALIQ_ICM = 18, ALIQ_PIS = 1.65, ALIQ_COF = 7.6, NCM = '22021000' WHERE CODIGO = "
         "1");
    // The municipal rate is deliberately not a number and must count as zero. The national and
    // imported rates differ, so the expected 13.45 shows which one was used.
    exec("INSERT INTO IBPT (CODIGO, NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, MUNICIPAL, FONTE, VERSAO, "
         "CHAVE) VALUES ('22021000', '13.45', '15.45', '18.00', 'x', 'IBPT', '25.1.A', 'ABC')");
    struct Caso {
        int crt;
        const char* aliq;
        const char* base;
        const char* valor;
        const char* totalIcms;
    };
    int v = 1;
    // The base is 110.00 - 10.00 = 100.00, so each tax amount equals its rate. Only CRT 3 shows
    // ICMS; for 1 and 4 its rate, base and value are zero, while PIS and COFINS stay the same.
    for (const Caso& k :
         {Caso{3, "18.0000", "100.00", "18.00", "18.00"}, Caso{1, "0.0000", "0.00", "0.00", "0.00"},
          Caso{4, "0.0000", "0.00", "0.00", "0.00"}}) {
        exec("UPDATE EMPRESA SET CRT = :C", {{":C", k.crt}});
        vendaCom(v, "110", "10");
        linha(v, v, 1, "1", "110", "110", "10");
        // Made here instead of through construir, because the IBPT data is asked of the same
        // object after the build.
        pos_fiscal::ReciboFiscal r(conexao());
        const int a = r.ImportaPedido(v, QStringLiteral("CAIXA01"));
        EXPECT_EQ(itens(a, "ALIQ_ICMS"), k.aliq) << k.crt;
        EXPECT_EQ(itens(a, "BASE_ICMS"), k.base) << k.crt;
        EXPECT_EQ(itens(a, "VALOR_ICMS"), k.valor) << k.crt;
        EXPECT_EQ(cabecalho(a, "TOTALICMS"), k.totalIcms) << k.crt;
        EXPECT_EQ(itens(a, "VALOR_PIS_ICMS"), "1.65");
        EXPECT_EQ(itens(a, "VALOR_COFINS_ICMS"), "7.60");
        EXPECT_EQ(itens(a, "TRIB_FED") + " " + itens(a, "TRIB_EST") + " " + itens(a, "TRIB_MUN"),
                  "13.45 18.00 0.00");
        EXPECT_EQ(r.ibpt().versao, "25.1.A");
        ++v;
    }
}

TEST_F(ReciboTest, SubstituteOfTheFiscalStockIsSoldAsOneUnit) {
    exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'S'");
    inserirProduto(30, "DESCRICAO, ID_PRODUTO_SIMILAR", "'SUBSTITUTO', 1");
    vendaCom(1, "20");
    linha(1, 1, 4, "2", "10", "20");
    exec("UPDATE VENDAS_DETALHE SET ID_PRODUTO_SIMILAR = 30 WHERE CODIGO = 1");
    const int a = construir(1);
    EXPECT_EQ(itens(a, "DESCRICAO_PROD"), "SUBSTITUTO");
    // The line sold 2 at 10.00. The substitute takes its whole value as the price of a single
    // unit, so the total is kept at 20.00.
    EXPECT_EQ(itens(a, "QTD") + " " + itens(a, "PRECO"), "1.000 20.00");
}

TEST(RateioRecibo, SharesAddUpAndANothingBaseTakesNothing) {
    QList<ItemRecibo> itens(3);
    itens[0].valorItem = c("20");
    itens[1].valorItem = c("5");
    itens[2].valorItem = c("5");
    // The last argument chooses the field that receives the shares: desconto when true, outros
    // when false.
    ratearItens(itens, c("1"), true);
    EXPECT_EQ(itens[0].desconto.toString(2) + "/" + itens[1].desconto.toString(2) + "/" +
                  itens[2].desconto.toString(2),
              "0.66/0.17/0.17");
    QList<ItemRecibo> zero(2);
    // Both items are worth zero, so there is no proportion to share by; the amount is dropped and
    // no division by zero happens.
    ratearItens(zero, c("1"), false);
    EXPECT_TRUE(zero[0].outros.isZero() && zero[1].outros.isZero());
    QList<ItemRecibo> nenhum;
    // No assertion follows: with an empty list, returning normally is the whole check.
    ratearItens(nenhum, c("1"), true);
}

} // namespace
} // namespace ortaga::test

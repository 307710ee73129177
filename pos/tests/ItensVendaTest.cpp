/*
 * Checks how a typed or scanned entry becomes a stored sale line, and what that line does to stock
 * and to the totals of its sale. The first tests exercise the rounding, parsing, price and label
 * rules without a database. The fixture then runs the whole path against one: analisarEntrada()
 * splits the entry, PesquisaCodBarra() finds the product, BuscaPreco() fills quantity and price,
 * and InsereItem() stores the line on sale 50. Results are read back with SQL as text, so the
 * stored number of places is compared too. A business refusal arrives as RecusaItem and is kept
 * apart from other errors, and some tests open a second connection to act as another terminal.
 */
#include "ItensVenda.h"
#include "DigestoRegistro.h"
#include "PosTesteComum.h"
#include "VendasTeste.h"

#include <QRegularExpression>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// An exact half goes to the even cent: 2.345 gives 2.34 and 2.355 gives 2.36. Anything past the
// half rounds away from zero, so 2.3451 gives 2.35. The values are parsed with six places because
// the digit after the half decides the result; cutting it off earlier would turn 2.3451 into a
// tie.
TEST(RoundABNTTest, MeioExatoVaiAoParAcimaDoMeioSobe) {
    const std::pair<const char*, const char*> casos[] = {
        {"2.345", "2.34"},   {"2.355", "2.36"},    {"2.3451", "2.35"}, {"2.3449", "2.34"},
        {"-2.345", "-2.34"}, {"-2.3451", "-2.35"}, {"0.005", "0.00"},  {"9.995", "10.00"}};
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(RoundABNT(*Decimal<6>::parse(QString::fromLatin1(valor))).toString(), esperado) << valor;
    EXPECT_EQ(valorLinha(q("3"), m("3.33")).toString(), "9.99");
}

// A comma makes the dots before it thousands separators, as in "1.234,56". Without a comma a
// single dot is the decimal point and repeated dots are thousands, so "12.50" is twelve and a half
// while "1.234.567" is over a million. Exponents, letters, a second comma and empty text give no
// value.
TEST(LerNumeroTest, CampoLidoComoOCaixaEscreveu) {
    const std::pair<const char*, const char*> casos[] = {{"12.50", "12.500000"},
                                                         {"12,50", "12.500000"},
                                                         {"1.234,56", "1234.560000"},
                                                         {"1.234.567", "1234567.000000"},
                                                         {"3", "3.000000"},
                                                         {"abc", ""},
                                                         {"1e3", ""},
                                                         {"", ""},
                                                         {"1,2,3", ""}};
    for (const auto& [texto, esperado] : casos) {
        const auto n = lerNumero(QString::fromLatin1(texto));
        // A failed read compares as empty text, which no number can produce since each prints with
        // six places.
        EXPECT_EQ(n ? n->toString() : QString(), esperado) << texto;
    }
}

// Underscore and comma go as well as the usual separators, but letters stay: "a_b,c" becomes
// "abc".
TEST(TiraPontosTest, SoSobramOsDigitosDeTelefonesEDocumentos) {
    EXPECT_EQ(TiraPontos("(48) 99123-4567"), "48991234567");
    EXPECT_EQ(TiraPontos("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(TiraPontos("a_b,c"), "abc");
    // Every bit of the mask has to be present: 0x21 contains 0x20, but it lacks the 0x02 that 0x22
    // also asks for.
    EXPECT_TRUE(TemAtributo(0x21, 0x20));
    EXPECT_FALSE(TemAtributo(0x21, 0x22));
}

TEST(EntradaProdutoTest, PrefixoDeQuantidadeEPesquisa) {
    struct Caso {
        const char *texto, *pesquisa, *quantidade;
        bool temQtd;
    };
    // The text before the star is the quantity and the text after it the search. An unreadable
    // quantity, as in "X*123", falls back to 1 yet still counts as given; with nothing before the
    // star the quantity is also 1 but counts as not given.
    const Caso casos[] = {{"3*7891234567895", "7891234567895", "3.000000", true},
                          {" 1,5*ARROZ ", "ARROZ", "1.500000", true},
                          {"7891234567895", "7891234567895", "1.000000", false},
                          {"X*123", "123", "1.000000", true},
                          {"*123", "123", "1.000000", false}};
    for (const Caso& c : casos) {
        const EntradaProduto e = analisarEntrada(QString::fromLatin1(c.texto));
        EXPECT_EQ(e.vPesquisa, c.pesquisa) << c.texto;
        EXPECT_EQ(e.quantidade().toString(), c.quantidade) << c.texto;
        EXPECT_EQ(e.temQuantidade(), c.temQtd) << c.texto;
    }
}

TEST(PrecoRegraTest, PromocaoEAtacado) {
    const QDate hoje(2026, 6, 10);
    // Prices as text, as the rule reads them from a product row. The wholesale threshold is
    // inclusive: 4 units pay 10.00 and 5 pay 8.00. No promotion dates are set yet, so the two
    // promotion prices must be ignored here.
    QVariantMap p{{"PR_VENDA", "10.00"},
                  {"PRECO_ATACADO", "8.00"},
                  {"QTD_ATACADO", "5.000"},
                  {"PRECO_PROMO_VAREJO", "9.00"},
                  {"PRECO_PROMO_ATACADO", "7.00"}};
    EXPECT_EQ(precoRegra(p, q("4"), hoje).toString(), "10.00") << "abaixo do atacado";
    EXPECT_EQ(precoRegra(p, q("5"), hoje).toString(), "8.00") << "atacado exato";
    // Both ends of a promotion are inclusive, so one that starts and ends today is running. The
    // same threshold of 5 then picks between its two prices: 9.00 for 1 unit, 7.00 for 5.
    p["INICIO_PROMOCAO"] = hoje;
    p["FIM_PROMOCAO"] = hoje;
    EXPECT_EQ(precoRegra(p, q("1"), hoje).toString(), "9.00") << "promoção de hoje";
    EXPECT_EQ(precoRegra(p, q("5"), hoje).toString(), "7.00");
    p["FIM_PROMOCAO"] = hoje.addDays(-1);
    EXPECT_FALSE(emPromocao(p, hoje)) << "acabou ontem";
    // The two dates are not treated alike when missing: no start means already begun, while no end
    // means no promotion at all.
    p["INICIO_PROMOCAO"] = QVariant();
    p["FIM_PROMOCAO"] = hoje;
    EXPECT_TRUE(emPromocao(p, hoje)) << "sem início";
    p["FIM_PROMOCAO"] = QVariant();
    EXPECT_FALSE(emPromocao(p, hoje)) << "sem fim";
    // A threshold of 0 switches wholesale off. Compared as a plain number, any quantity would
    // reach it and 500 units would pay 8.00.
    p["QTD_ATACADO"] = "0";
    EXPECT_EQ(precoRegra(p, q("500"), hoje).toString(), "10.00") << "sem faixa de atacado";
}

// What the sale reads of a product row: texts trimmed, only "S" sets a flag, the kit and variant marks keep
// "N" apart from unset, and a product without a unit row has no unit places (stored as null).
TEST(ProdutoVendaTest, LinhaLidaComoRegistro) {
    // A null that still carries the type int, unlike the invalid QVariant() used for the text
    // columns. Converted with toInt() it would read 0, which is a valid number of places, so the
    // reader has to test for null first.
    const QVariant nulo(QMetaType(QMetaType::Int));
    const struct {
        const char* nome;
        QVariantMap linha;
        bool kit, grade, gradeN, serial, servico;
        const char* descricao;
        std::optional<int> nDecimal;
        int precoNDecimal;
    } casos[] = {
        {"vazia", {}, false, false, false, false, false, "", std::nullopt, 0},
        {"kit com grade",
         {{"DESCRICAO", "  CESTA  "},
          {"COMPOSICAO", "S"},
          {"GRADE", "S"},
          {"SERIAL", "N"},
          {"N_DECIMAL", 3},
          {"PRECO_NDECIMAL", 4}},
         true,
         true,
         false,
         false,
         false,
         "CESTA",
         3,
         4},
        {"simples sem grade",
         {{"COMPOSICAO", "N"}, {"GRADE", "N"}, {"SERIAL", "S"}, {"SERVICO", "s"}, {"N_DECIMAL", 0}},
         false,
         false,
         true,
         true,
         false,
         "",
         0,
         0},
        {"nulos",
         {{"COMPOSICAO", QVariant()}, {"GRADE", QVariant()}, {"N_DECIMAL", nulo}},
         false,
         false,
         false,
         false,
         false,
         "",
         std::nullopt,
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ProdutoVenda p = ProdutoVenda::daLinha(c.linha);
        EXPECT_EQ(p.kit(), c.kit);
        EXPECT_EQ(p.temGrade(), c.grade);
        // The raw mark is checked apart from temGrade(), which is false both for "N" and for an
        // unset column.
        EXPECT_EQ(p.grade == QLatin1String("N"), c.gradeN);
        EXPECT_EQ(p.serial, c.serial);
        EXPECT_EQ(p.servico, c.servico);
        EXPECT_EQ(p.descricao, QString::fromUtf8(c.descricao));
        EXPECT_EQ(p.nDecimal, c.nDecimal);
        EXPECT_EQ(p.precoNDecimal, c.precoNDecimal);
    }
}

// In these 13-digit labels the five digits before the last one carry the value: 2000001 01250 5
// holds 01250. modeloBalanca decides whether they mean a quantity or an amount of money, and the
// product's unit decides how a quantity is scaled.
TEST(BuscaPrecoTest, EtiquetasDeBalanca) {
    RegrasItem r;
    r.prefixoBalanca = "2";
    ProdutoVenda kg = ProdutoVenda::daLinha({{"PREFIXO_BALANCA", "200001"}, {"UNIDADE", "KG"}});
    kg.VIRTUAL_PRECO = m("3.30");
    ProdutoVenda un = ProdutoVenda::daLinha({{"PREFIXO_BALANCA", "200001"}, {"UNIDADE", "UN"}});
    un.VIRTUAL_PRECO = m("3.30");
    // Model 1 reads the digits as a quantity: 01250 is 1.250 for a product sold in KG and 1250 for
    // one sold in UN.
    r.modeloBalanca = 1;
    Preenchimento p = BuscaPreco(kg, "2000001012505", q("1"), r);
    EXPECT_EQ(p.quantidade.toString(3), "1.250");
    EXPECT_EQ(p.total.toString(), "4.12") << "3.30 x 1.25 = 4.125, meio vai ao par";
    EXPECT_EQ(BuscaPreco(un, "2000001012505", q("1"), r).quantidade.toString(3), "1250.000");
    EXPECT_THROW(BuscaPreco(kg, "20000010A2505", q("1"), r), Erro) << "dígitos ilegíveis recusados";
    // A blank among the five digits is refused like a letter, not skipped; skipping it would sell
    // some other weight.
    EXPECT_THROW(BuscaPreco(kg, "2000001 12505", q("1"), r), Erro);
    // Model 3 reads the digits as the amount to pay, and the quantity follows from the price:
    // 00990 is 9.90, and 9.90 / 3.30 gives 3.
    r.modeloBalanca = 3;
    p = BuscaPreco(un, "2000001009905", q("1"), r);
    EXPECT_EQ(p.total.toString(), "9.90");
    EXPECT_EQ(p.quantidade.toString(3), "3.000");
    EXPECT_EQ(p.textoQuantidade, "3");
    // A minus sign in the value part must not be read as part of a number, which would give a
    // negative amount.
    EXPECT_THROW(BuscaPreco(un, "2000001-09905", q("1"), r), Erro);
    // Quantity prefix outside a label.
    ProdutoVenda simples = ProdutoVenda::daLinha({{"UNIDADE", "UN"}});
    // This product has no scale prefix, so the model still set in the rules plays no part: the
    // typed 3 replaces the quantity 1 passed in, and 3 x 2.50 gives 7.50.
    simples.VIRTUAL_PRECO = m("2.50");
    p = BuscaPreco(simples, "3*789", q("1"), r);
    EXPECT_EQ(p.quantidade.toString(3) + "|" + p.total.toString(), "3.000|7.50");
}

// Holds an open sale 50 and a product 1 that can be found by barcode. Product 1 starts with 10 in
// stock and costs 2.00, and the expected stocks and totals below are counted from there.
class ItensVendaTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // The base SetUp() may have stopped at a fatal assertion, which doesn't stop this function
        // by itself.
        if (HasFatalFailure())
            return;
        exec("UPDATE PRODUTO SET CODBARRA = '7891234567895', REFERENCIA = 'REF-1' WHERE CODIGO = 1");
        venda(50);
    }
    // Builds a new service with the rules as they are at the time of the call, so a test changes
    // regras first and asks for the service afterwards.
    ItensVenda servico() { return ItensVenda(conexao(), sessao, regras); }
    // What the screen does on Enter: look-up, fill, store.
    int passar(const QString& entrada, const char* preco = nullptr) {
        return passarEm(conexao(), entrada, preco);
    }
    // Runs the scan on the given connection, which lets a test sell from a second terminal. The
    // result is -1 when no product is found, 0 when InsereItem() writes nothing, and otherwise the
    // key of the new line; refusals are thrown. A given price replaces the one found by
    // BuscaPreco(), as if typed by the user.
    int passarEm(Conexao& c, const QString& entrada, const char* preco = nullptr) {
        ItensVenda s(c, sessao, regras);
        const EntradaProduto e = analisarEntrada(entrada);
        const QList<ProdutoVenda> achados = s.PesquisaCodBarra(e.vPesquisa, entrada, e.quantidade());
        if (achados.isEmpty())
            return -1;
        const Preenchimento p = BuscaPreco(achados.first(), entrada, q("1"), regras);
        NovoItem item;
        item.venda = 50;
        item.entrada = entrada;
        item.preco = preco ? m(preco) : p.preco;
        item.quantidade = p.quantidade;
        item.etapa = pos::EtapaVenda::Itens;
        return s.InsereItem(achados.first(), item);
    }
    // Reads one column as the database prints it, so "3.000" proves the stored scale as well as
    // the value. Null joined with '' stays null and becomes "nulo", which keeps it apart from an
    // empty text. The column name goes into the SQL because a name can't be a parameter; the key
    // is bound.
    QString linha(int codigo, const char* coluna) {
        return texto(QStringLiteral("SELECT COALESCE(%1 || '', 'nulo') FROM VENDAS_DETALHE WHERE CODIGO = :C")
                         .arg(QLatin1String(coluna)),
                     {{":C", codigo}});
    }
    // Passed to BuscaPreco() and to each service the fixture builds, so changing it in a test
    // affects the scans that follow.
    RegrasItem regras;
};

TEST_F(ItensVendaTest, QuantidadeAntesDoCodigoDeBarrasGravaEBaixaEstoque) {
    // 3 units at 2.00 make 6.00, and the stock goes from 10 to 7.
    const int c = passar("3*7891234567895");
    ASSERT_GT(c, 0);
    EXPECT_EQ(linha(c, "QTD"), "3.000");
    EXPECT_EQ(linha(c, "VALOR_ITEM") + "|" + linha(c, "TOTAL"), "6.00|6.00");
    EXPECT_EQ(linha(c, "ITEM") + linha(c, "CANCELADO") + linha(c, "COD_BARRA"), "1N7891234567895");
    EXPECT_EQ(linha(c, "HASH"), "nulo") << "fora de SC";
    // What the line copies of the product and of its unit.
    EXPECT_EQ(linha(c, "DESCRICAO_PROD") + "|" + linha(c, "UNIDADE") + "|" + linha(c, "N_DECIMAL") + "|" +
                  linha(c, "PRECO_NDECIMAL") + "|" + linha(c, "VALOR_CUSTO") + "|" + linha(c, "E_MEDIO"),
              "PRODUTO 1|UN|0|2|1.00|nulo");
    EXPECT_EQ(estoque(1), "7.000000");
    EXPECT_EQ(campo(50, "SUBTOTAL") + "|" + campo(50, "TOTAL"), "6.00|6.00");
}

// A line typed with no sale (the table moved away meanwhile) is stored with the key it was given, stock
// and all: totalling a sale that is not there must not undo the line's transaction.
TEST_F(ItensVendaTest, LinhaSemVendaGravaComAChaveDevolvida) {
    ItensVenda s = servico();
    const QList<ProdutoVenda> achados = s.PesquisaCodBarra("7891234567895", "7891234567895", q("1"));
    ASSERT_FALSE(achados.isEmpty());
    NovoItem item;
    // Sale 0 exists nowhere; the line must keep this 0 in FKVENDA and still take its 2 units from
    // the stock of 10.
    item.venda = 0;
    item.entrada = "7891234567895";
    item.preco = m("2");
    item.quantidade = q("2");
    item.etapa = pos::EtapaVenda::Itens;
    const int c = s.InsereItem(achados.first(), item);
    ASSERT_GT(c, 0);
    EXPECT_EQ((linha(c, "FKVENDA") + "|" + linha(c, "QTD")).toStdString(), "0|2.000");
    EXPECT_EQ(estoque(1).toStdString(), "8.000000");
    // The line's own transaction has to be closed by now, or the connection's later work would
    // become part of it.
    EXPECT_FALSE(conexao().emTransacao());
}

// Totalling a sale that is gone inside a caller's transaction leaves that transaction as it was.
TEST_F(ItensVendaTest, TotalDeVendaAusenteNaTransacaoDoChamadorNaoDesfazONaoConfirmado) {
    {
        Transacao t(conexao());
        // This uncommitted freight is the witness: had the failed totalling rolled back the
        // caller's work, the 3.00 read after the commit would be gone.
        exec("UPDATE VENDAS_MASTER SET FRETE = 3 WHERE CODIGO = 50");
        const TotaisVenda r = Vendas(conexao()).CalculaTotalVenda(999999);
        EXPECT_TRUE(r.total.isZero());
        EXPECT_TRUE(conexao().emTransacao()) << "a transação do chamador continua aberta";
        t.commit();
    }
    EXPECT_EQ(campo(50, "FRETE").toStdString(), "3.00");
}

TEST_F(ItensVendaTest, CodigoDeBarrasAntesDeReferenciaAntesDeCodigo) {
    // Product 789123 has the first six digits of product 1's barcode as its code, and a lower barcode.
    inserirProduto(789123, "CODBARRA, QTD_ATUAL", "'0001', 10");
    // The reference of product 6 is the code of product 1, so searching "1" shows which of the two
    // is tried first.
    inserirProduto(6, "REFERENCIA, QTD_ATUAL", "'1', 10");
    ItensVenda s = servico();
    // Gives 0 when nothing is found, a value no product in this test has as its code.
    auto codigoDe = [&](const char* t) {
        const QList<ProdutoVenda> r = s.PesquisaCodBarraGeral(QString::fromLatin1(t), q("1"));
        return r.isEmpty() ? 0 : r.first().codigo;
    };
    EXPECT_EQ(codigoDe("7891234567895"), 1);
    EXPECT_EQ(codigoDe("7891239999999"), 0) << "código de barras desconhecido não cai no código 789123";
    EXPECT_EQ(codigoDe("1"), 6) << "referência antes do código";
    EXPECT_EQ(codigoDe("789123"), 789123);
    // Twenty digits don't fit an int. The search has to find nothing; a wrapped number could hit
    // some other product.
    EXPECT_EQ(codigoDe("99999999999999999999"), 0);
    EXPECT_EQ(passar("7891239999999"), -1);
}

TEST_F(ItensVendaTest, PesquisaPorDescricaoTomaOTextoLiteral) {
    exec("UPDATE PRODUTO SET DESCRICAO = 'ARROZ 5KG' WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET DESCRICAO = 'FEIJAO ARROZ' WHERE CODIGO = 4");
    // By default the text must open the description, so 'FEIJAO ARROZ' is not found until
    // pesquisaPorParte is on.
    EXPECT_EQ(servico().PesquisaDescricao("ARROZ", 0, q("1")).size(), 1);
    // The percent sign is a LIKE wildcard in SQL; taken as such it would list every description.
    EXPECT_TRUE(servico().PesquisaDescricao("%", 0, q("1")).isEmpty());
    EXPECT_TRUE(servico().PesquisaDescricao("A' OR '1'='1", 0, q("1")).isEmpty());
    regras.pesquisaPorParte = true;
    EXPECT_EQ(servico().PesquisaDescricao("ARROZ", 0, q("1")).size(), 2);
    // Without fiscal stock checking only products with real stock are found.
    regras.checaEstoqueFiscal = false;
    // Product 4 matches by text but has no stock left, which leaves product 1 alone in the result.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 0 WHERE CODIGO = 4");
    EXPECT_EQ(servico().PesquisaDescricao("ARROZ", 0, q("1")).size(), 1);
}

TEST_F(ItensVendaTest, LimiteDeDescontoSobreOPrecoDeLista) {
    // 10% of 20.00 allows 2.00 off, so 18.00 is the lowest price accepted and 17.99 is one cent
    // too low.
    exec("UPDATE PRODUTO SET PR_VENDA = 20, DESCONTO = 10 WHERE CODIGO = 1");
    EXPECT_GT(passar("7891234567895", "18.00"), 0);
    try {
        passar("7891234567895", "17.99");
        // Reached when the call above doesn't throw, which would otherwise let the test pass
        // without checking anything.
        ADD_FAILURE() << "17,99 passou";
    } catch (const RecusaItem& r) {
        EXPECT_EQ(r.mensagem(), "Desconto máximo para este produto é de 10%");
    }
    // A list price of 0 leaves nothing to divide by: no limit, no failure.
    exec("UPDATE PRODUTO SET PR_VENDA = 0 WHERE CODIGO = 1");
    EXPECT_GT(passar("7891234567895", "5.00"), 0);
    // In promotion without discounts on promotions: below the promotion price is refused.
    exec("UPDATE PRODUTO SET PR_VENDA = 20, PRECO_PROMO_VAREJO = 15, FIM_PROMOCAO = CURRENT_DATE WHERE "
         "CODIGO = 1");
    // 15.50 is 22.5% below the list price of 20 and still passes: during a promotion the floor is
    // its price of 15, not the product's 10% limit.
    EXPECT_GT(passar("7891234567895", "15.50"), 0);
    EXPECT_THROW(passar("7891234567895", "14.99"), RecusaItem);
}

TEST_F(ItensVendaTest, PrecoQuantidadeEUnidadeForaDosLimitesNaoGravam) {
    struct Caso {
        const char *entrada, *preco;
        bool grava;
    };
    exec("UPDATE PRODUTO SET QTD_ATUAL = 100000 WHERE CODIGO = 1");
    // Each limit is tested on both sides. 999999 is the highest price and 9999 the highest
    // quantity accepted; one cent or one thousandth more is refused, and so is a price or a
    // quantity of 0.
    const Caso casos[] = {{"7891234567895", "999999", true},      {"7891234567895", "999999.01", false},
                          {"7891234567895", "0", false},          {"9999*7891234567895", "1", true},
                          {"9999,001*7891234567895", "1", false}, {"0*7891234567895", "1", false}};
    for (const Caso& c : casos) {
        bool gravou = false;
        try {
            // A refusal counts as not stored. Any other kind of error isn't caught here and fails
            // the test, so a database failure can't pass for a limit.
            gravou = passar(QString::fromLatin1(c.entrada), c.preco) > 0;
        } catch (const RecusaItem&) {
        }
        EXPECT_EQ(gravou, c.grava) << c.entrada << " " << c.preco;
    }
    exec("UPDATE PRODUTO SET UNIDADE = '' WHERE CODIGO = 1");
    EXPECT_THROW(passar("7891234567895"), RecusaItem);
    // 0 and not -1: the product is found but the entry stores nothing. The unit is still blank
    // from the step above, so the star is noticed before the unit is checked; otherwise this call
    // would throw.
    EXPECT_EQ(passar("*7891234567895"), 0) << "texto com * na frente nada grava";
}

TEST_F(ItensVendaTest, EstoqueBloqueadoRecusaSemGravar) {
    regras.bloquearEstoque = true;
    EXPECT_THROW(passar("11*7891234567895"), RecusaItem);
    // Selling the whole stock of 10 is allowed; the block starts at the first unit beyond it. The
    // single row counted next shows that the refused 11 left nothing behind.
    EXPECT_GT(passar("10*7891234567895"), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE").toInt(), 1);
    regras.bloquearEstoque = false;
    // The stock is already at 0, so these 2 units take it to -2.
    EXPECT_GT(passar("2*7891234567895"), 0) << "sem bloqueio o estoque fica negativo";
    EXPECT_EQ(estoque(1), "-2.000000");
}

TEST_F(ItensVendaTest, EmSCCadaLinhaLevaSeuDigesto) {
    regras.uf = "SC";
    const int c = passar("7891234567895");
    const QString hash = linha(c, "HASH");
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(hash).hasMatch()) << hash.toStdString();
    // The digest is rebuilt from the line's values in their text form, with a decimal comma and
    // two places. Changing that format on one side alone gives a different digest.
    EXPECT_EQ(hash, digestoRegistro({"1", "PRODUTO 1", "1,00", "UN", "2,00", "0", "0", "2"}));
}

TEST_F(ItensVendaTest, AtacadoRecalculaValorTotalEDigesto) {
    regras.uf = "SC";
    // The threshold of 3 lies between the two lines: 2 units keep 2.00, while 4 units get 1.50.
    // Both scans pass in 2.00, so the lower price has to come from InsereItem(). The lines aren't
    // added together, although they make 6 units.
    exec("UPDATE PRODUTO SET PRECO_ATACADO = 1.50, QTD_ATACADO = 3 WHERE CODIGO = 1");
    const int pequena = passar("2*7891234567895", "2.00");
    const int grande = passar("4*7891234567895", "2.00");
    EXPECT_EQ(linha(pequena, "PRECO"), "2.00") << "cada linha pela sua quantidade";
    EXPECT_EQ(linha(grande, "PRECO") + "|" + linha(grande, "VALOR_ITEM") + "|" + linha(grande, "TOTAL"),
              "1.50|6.00|6.00");
    // The digest must carry the new price of 1,50; computed before the price changed it would
    // contradict the stored line.
    EXPECT_EQ(linha(grande, "HASH"),
              digestoRegistro({"1", "PRODUTO 1", "4,00", "UN", "1,50", "0", "0", "2"}));
    // 2 x 2.00 plus 4 x 1.50 makes 10.00.
    EXPECT_EQ(campo(50, "SUBTOTAL"), "10.00");
}

TEST_F(ItensVendaTest, FalhaNoEstoqueNaoDeixaALinhaGravada) {
    exec("CREATE EXCEPTION EX_TESTE 'estoque travado'");
    // Makes any update of a product fail, and with it the stock movement. The line and its stock
    // share one transaction, so the line has to disappear too.
    exec("CREATE TRIGGER TR_TESTE FOR PRODUTO BEFORE UPDATE AS BEGIN EXCEPTION EX_TESTE; END");
    try {
        passar("7891234567895");
        ADD_FAILURE() << "gravou";
    } catch (const RecusaItem&) {
        ADD_FAILURE() << "não é recusa";
    } catch (const Erro& e) {
        // A technical failure carries the support notice at its end. The handler for refusals
        // stands first so that this error isn't mistaken for one.
        EXPECT_TRUE(e.mensagem().endsWith("\r\nEntre em contato com o suporte técnico!"))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE").toInt(), 0);
    EXPECT_EQ(campo(50, "SUBTOTAL"), "0.00");
}

TEST_F(ItensVendaTest, NumeroDoItemReusaOUltimoRemovido) {
    const int a = passar("7891234567895");
    const int b = passar("7891234567895");
    const int c = passar("7891234567895");
    ItensVenda s = servico();
    s.excluirItem(c, pos::EtapaVenda::Itens);
    EXPECT_EQ(linha(passar("7891234567895"), "ITEM"), "3");
    s.excluirItem(b, pos::EtapaVenda::Itens);
    EXPECT_EQ(linha(passar("7891234567895"), "ITEM"), "4");
    EXPECT_EQ(linha(a, "ITEM"), "1");
    // Five lines were stored and two removed, so three units are out: 10 - 3.
    EXPECT_EQ(estoque(1), "7.000000") << "removidas voltam ao estoque";
}

TEST_F(ItensVendaTest, KitGravaComposicaoEBaixaComponentes) {
    exec("UPDATE PRODUTO SET CODBARRA = '333' WHERE CODIGO = 3");
    // Kit 3 takes 2 units of product 4, so 3 kits record 6 and leave 4 of its 10 in stock.
    const int c = passar("3*333");
    ASSERT_GT(c, 0);
    EXPECT_EQ(texto("SELECT ID_PRODUTO || ':' || QTD || ':' || QTD_DEVOLVIDA FROM VENDAS_COMPOSICAO WHERE "
                    "FK_VENDA_DETALHE = :L",
                    {{":L", c}}),
              "4:6.000:0.000");
    EXPECT_EQ(estoque(4), "4.000000");
    EXPECT_EQ(estoque(3), "0.000000") << "o kit não se move";
    servico().excluirItem(c, pos::EtapaVenda::Itens);
    EXPECT_EQ(estoque(4), "10.000000") << "removido, os componentes voltam";

    regras.bloquearEstoque = true;
    // With 5 components left, 3 kits would need 6 and are refused, while 2 kits need 4 and pass.
    // The block looks at the components, since the stock of the kit itself is 0 throughout.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 5 WHERE CODIGO = 4");
    try {
        passar("3*333");
        ADD_FAILURE() << "3 kits com 5 componentes";
    } catch (const RecusaItem& r) {
        EXPECT_EQ(r.mensagem(), "Estoque insuficiente dos itens da composição deste produto!");
    }
    EXPECT_GT(passar("2*333"), 0);
}

TEST_F(ItensVendaTest, SerialVendidoUmaVezELiberadoAoRemover) {
    exec("UPDATE PRODUTO SET SERIAL = 'S' WHERE CODIGO = 1");
    exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE) VALUES (70, 1, 'ABC123')");
    exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE) VALUES (71, 4, 'OUTRO')");
    ItensVenda s = servico();
    // The number must match exactly and belong to the product: a different case, a leading blank,
    // the serial of product 4 and a text with SQL quotes all end in the same refusal.
    for (const char* desconhecido : {"abc123", " ABC123", "OUTRO", "X' OR '1'='1"}) {
        try {
            s.BaixaSerial(1, QString::fromLatin1(desconhecido));
            ADD_FAILURE() << desconhecido;
        } catch (const RecusaItem& r) {
            EXPECT_EQ(r.mensagem(), "Serial não foi encontrado!") << desconhecido;
        }
    }
    const int serial = s.BaixaSerial(1, "ABC123");
    EXPECT_EQ(serial, 70);
    const ProdutoVenda p = *s.produto(1, q("1"));
    // Filled by position: the sixth value is the variant and the seventh the serial. Both are
    // plain numbers, so swapping them would compile and sell the wrong thing.
    NovoItem item{50, "7891234567895", {}, m("2"), q("1"), 0, serial, 0, pos::EtapaVenda::Itens};
    const int linhaVendida = s.InsereItem(p, item);
    EXPECT_EQ(linha(linhaVendida, "ID_SERIAL"), "70");
    // The sold mark comes with the sale's number, which BaixaSerial() is never given, so it is
    // InsereItem() that ties the serial to sale 50.
    EXPECT_EQ(texto("SELECT SITUACAO || DOC_SAIDA FROM PRODUTO_SERIAL WHERE CODIGO = 70"), "V50");
    EXPECT_THROW(s.BaixaSerial(1, "ABC123"), RecusaItem) << "já vendido";
    // InsereItem() checks the serial again by itself. A caller that still holds key 70 from an
    // earlier look-up can't sell it twice, and the count that follows shows no second line was
    // written.
    EXPECT_THROW(s.InsereItem(p, item), RecusaItem) << "nem gravado direto";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE").toInt(), 1);
    // Removing the line has to undo the sold mark, or the returned item could never be sold again.
    s.excluirItem(linhaVendida, pos::EtapaVenda::Itens);
    EXPECT_EQ(s.BaixaSerial(1, "ABC123"), 70) << "livre de novo";
}

TEST_F(ItensVendaTest, GradeBaixaAVarianteEConfereSeuEstoque) {
    exec("UPDATE PRODUTO SET GRADE = 'S' WHERE CODIGO = 1");
    exec(
        "INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (80, 1, 'P', 2, 7.50)");
    ItensVenda s = servico();
    EXPECT_EQ(s.precoGrade(80).toString(), "7.50");
    const ProdutoVenda p = *s.produto(1, q("1"));
    regras.bloquearEstoque = true;
    // Built after the block was switched on. The variant has 2 in stock and product 1 has 10, so
    // refusing 3 units proves that the variant's own stock is compared.
    ItensVenda bloqueado = servico();
    EXPECT_THROW(
        bloqueado.InsereItem(p, NovoItem{50, "X", {}, m("7.50"), q("3"), 80, 0, 0, pos::EtapaVenda::Itens}),
        RecusaItem);
    EXPECT_GT(
        bloqueado.InsereItem(p, NovoItem{50, "X", {}, m("7.50"), q("2"), 80, 0, 0, pos::EtapaVenda::Itens}),
        0);
    EXPECT_EQ(texto("SELECT QTD || '' FROM PRODUTO_GRADE WHERE CODIGO = 80"), "0.000");
}

TEST_F(ItensVendaTest, LinhaCanceladaSaiDosTotais) {
    const int a = passar("7891234567895", "3.00");
    passar("7891234567895", "2.00");
    ItensVenda s = servico();
    // Cancelling keeps the row and marks it, unlike excluirItem(), which deletes it and returns
    // the stock.
    s.cancelarItem(a);
    EXPECT_EQ(linha(a, "CANCELADO"), "S");
    // The flag says whether cancelled lines count: 2.00 without the line of 3.00 and 5.00 with it.
    EXPECT_EQ(s.somaItens(50, false).toString() + "|" + s.somaItens(50, true).toString(), "2.00|5.00");
    EXPECT_EQ(campo(50, "SUBTOTAL"), "2.00");
    EXPECT_EQ(estoque(1), "8.000000") << "cancelar não mexe no estoque";
}

// Another terminal holds a change of product 1's stock while a line of it is stored or removed here: the
// operation waits, meets the conflict and runs again on fresh data instead of failing.
TEST_F(ItensVendaTest, EstoqueMovidoPorOutroTerminalRefazAOperacao) {
    // Starts a thread that changes product 1's stock on its own connection, signals, and keeps the
    // transaction open for a while before committing. The promise is held by reference, so the
    // caller must keep it alive until the thread is joined.
    const auto outroTerminal = [this](std::promise<void>& segurando) {
        return std::thread([this, &segurando] {
            try {
                Conexao outra("OutroTerminal");
                outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
                outra.conectar();
                Transacao t(outra);
                outra.executar("UPDATE PRODUTO SET QTD_ATUAL = QTD_ATUAL - 2 WHERE CODIGO = 1");
                // Signalled after the update and before the commit: from here on the row is held,
                // so the operation on the other side is bound to meet it.
                segurando.set_value();
                // Long enough for the other side to reach the held row. With an immediate commit
                // the conflict might never happen and the test would prove nothing.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                t.commit();
            } catch (const Erro& e) {
                ADD_FAILURE() << e.mensagem().toStdString();
                segurando.set_value();
            }
        });
    };
    // The other terminal always finishes, also when the operation here fails.
    const auto comOutroTerminal = [&](const std::function<void()>& operacao) {
        std::promise<void> segurando;
        std::thread outro = outroTerminal(segurando);
        segurando.get_future().wait();
        try {
            operacao();
        } catch (const Erro& e) {
            ADD_FAILURE() << e.mensagem().toStdString();
        }
        // Errors of type Erro are caught above so that this line is still reached: destroying a
        // std::thread that was not joined ends the whole program.
        outro.join();
    };
    int c = 0;
    comOutroTerminal([&] { c = passar("7891234567895"); });
    ASSERT_GT(c, 0);
    EXPECT_EQ(estoque(1), "7.000000") << "10 - 2 do outro terminal - 1 desta linha";
    // One line's worth of 2.00: the repeated attempt must not leave the sale counting the first
    // one as well.
    EXPECT_EQ(campo(50, "SUBTOTAL"), "2.00");

    comOutroTerminal([&] { servico().excluirItem(c, pos::EtapaVenda::Itens); });
    EXPECT_EQ(estoque(1), "6.000000") << "7 - 2 do outro terminal + 1 que volta";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE").toInt(), 0);
}

TEST_F(ItensVendaTest, ForaDaTelaDeVendaNadaGrava) {
    ItensVenda s = servico();
    const ProdutoVenda p = *s.produto(1, q("1"));
    // Outside the item stage InsereItem() returns 0 without throwing, so a late scan is ignored
    // quietly instead of showing a refusal.
    EXPECT_EQ(s.InsereItem(p, NovoItem{50, "X", {}, m("2"), q("1"), 0, 0, 0, pos::EtapaVenda::Pagamento}), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE").toInt(), 0);
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

TEST_F(VendasTest, FechamentoGuardaPagamentosDeCartaoETaxaSoParaEntrega) {
    Vendas vendas(conexao());
    struct Caso {
        const char* nome;
        const char* tela;
        const char* retirar;
        const char* frete;
    };
    // The fee of 7,00 is charged when the sale comes from the delivery screen and the customer
    // doesn't pick it up. The other two sales end with a freight of 0.00.
    const Caso casos[] = {{"entrega", "DELIVERY", "False", "7.00"},
                          {"retirada no balcão", "DELIVERY", "True", "0.00"},
                          {"balcão", "PDV", "False", "0.00"}};
    int codigo = 60;
    for (const Caso& c : casos) {
        // Creates sales 61, 62 and 63; the first two are used again for the payments below.
        venda(++codigo, "X", 3, c.tela);
        exec("UPDATE VENDAS_MASTER SET RETIRAR_BALCAO = :R WHERE CODIGO = :C",
             {{":R", QString::fromLatin1(c.retirar)}, {":C", codigo}});
        item(codigo * 10, codigo, 1, "1", "10.00");
        vendas.prepararFechamento(codigo, QString::fromLatin1(c.tela), "7,00");
        EXPECT_EQ(campo(codigo, "FRETE"), c.frete) << c.nome;
        // The total is the line's 10.00 plus the expected freight: 17.00 for the delivery and
        // 10.00 for the others.
        EXPECT_EQ(campo(codigo, "TOTAL"), (Currency::fromInt(10) + *Currency::parse(c.frete)).toString())
            << c.nome;
    }
    // The card payment of sale 61 (FEZ_TEF 'S') survives both ways. Its other payment is deleted
    // when the flag is true and kept with a value of 0 when it is false. Payment 3 belongs to sale
    // 62 and must not change.
    for (bool caixa : {true, false}) {
        exec("DELETE FROM VENDAS_FPG");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, VALOR, FEZ_TEF) VALUES (1, 61, 5, 'S')");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, VALOR, FEZ_TEF) VALUES (2, 61, 5, 'N')");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, VALOR, FEZ_TEF) VALUES (3, 62, 5, 'N')");
        vendas.limparPagamentos(61, caixa);
        // The inner query sorts the rows so that LIST joins them by key and the text can be
        // compared as a whole.
        EXPECT_EQ(texto("SELECT LIST(CODIGO || FEZ_TEF || VALOR, ' ') FROM (SELECT * FROM VENDAS_FPG ORDER "
                        "BY CODIGO)"),
                  caixa ? "1S5.00 3N5.00" : "1S5.00 2N0.00 3N5.00")
            << (caixa ? "caixa" : "pré-venda");
    }
}

TEST_F(VendasTest, ExcluirItemZeraDescontoSoDaVendaComum) {
    Vendas vendas(conexao());
    venda(70);
    venda(71);
    // FKORCAMENTO links sale 71 to a quote, and that alone sets it apart from sale 70: it keeps
    // its discount of 1.00 and ends at 9.00, while sale 70 loses its discount and ends at 10.00.
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 1, FKORCAMENTO = 9 WHERE CODIGO = 71");
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 1 WHERE CODIGO = 70");
    for (int v : {70, 71}) {
        item(v * 10, v, 1, "1", "10.00");
        vendas.zerarDescontoAposExclusao(v);
    }
    EXPECT_EQ(campo(70, "DESCONTO") + "|" + campo(70, "TOTAL"), "0.00|10.00");
    EXPECT_EQ(campo(71, "DESCONTO") + "|" + campo(71, "TOTAL"), "1.00|9.00");
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

// What a line stores and what the stock moves come from one rounding: the typed quantity to the 3 places of
// QTD, the typed price to the 2 of PRECO.
TEST_F(ItensVendaTest, QuantidadeEPrecoArredondadosUmaVezParaOQueSeGravaESeMove) {
    ItensVenda s = servico();
    const QList<ProdutoVenda> achados = s.PesquisaCodBarra("7891234567895", "7891234567895", q("1"));
    ASSERT_FALSE(achados.isEmpty());
    auto inserir = [&](const char* quantidade, const char* preco) {
        NovoItem item;
        item.venda = 50;
        item.entrada = "7891234567895";
        item.preco = m(preco);
        item.quantidade = *Quantidade::parse(QString::fromLatin1(quantidade));
        item.etapa = pos::EtapaVenda::Itens;
        return s.InsereItem(achados.first(), item);
    };
    struct Caso {
        const char *quantidade, *preco;
        const char *qtd, *precoGravado, *valor, *estoque;
    };
    // Exact halves go up here, unlike in RoundABNT(): 1.2345 becomes 1.235 and 1.005 becomes 1.01.
    // The value is then computed from the rounded numbers. In the last case 2.001 x 1.01 gives
    // 2.02, whereas the typed 2.0005 x 1.005 would give 2.01 and disagree with the stored columns.
    const Caso casos[] = {
        {"1.2345", "2", "1.235", "2.00", "2.47", "8.765000"},
        {"1", "1.005", "1.000", "1.01", "1.01", "9.000000"}, // PRECO and VALOR_ITEM from the same price
        {"2.0005", "1.005", "2.001", "1.01", "2.02", "7.999000"},
    };
    for (const Caso& c : casos) {
        const int codigo = inserir(c.quantidade, c.preco);
        ASSERT_GT(codigo, 0) << c.quantidade;
        EXPECT_EQ(linha(codigo, "QTD") + "|" + linha(codigo, "PRECO") + "|" + linha(codigo, "VALOR_ITEM"),
                  QStringLiteral("%1|%2|%3").arg(c.qtd, c.precoGravado, c.valor))
            << c.quantidade << " x " << c.preco;
        EXPECT_EQ(estoque(1), c.estoque) << c.quantidade;
        // Removing the line brings the stock back to 10, so each case starts from the same place
        // and any thousandth lost on the way shows up.
        s.excluirItem(codigo, pos::EtapaVenda::Itens);
        EXPECT_EQ(estoque(1), "10.000000") << "removida, volta exatamente o que saiu: " << c.quantidade;
    }
    // A quantity that rounds to nothing stores no line and moves no stock.
    try {
        // 0.0004 is above zero as typed, so a check made before rounding to three places would let
        // it through.
        inserir("0.0004", "2");
        ADD_FAILURE() << "0,0004 gravou uma linha de 0,000";
    } catch (const RecusaItem& r) {
        EXPECT_EQ(r.mensagem(), "Produto com a quantidade inválida!");
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE").toInt(), 0);
    EXPECT_EQ(estoque(1), "10.000000");
}

// A kit line comes back as its components were when it was sold, not as the kit is made today.
TEST_F(ItensVendaTest, KitRemovidoOuCanceladoDevolveOQueAVendaRegistrou) {
    exec("UPDATE PRODUTO SET CODBARRA = '333' WHERE CODIGO = 3");
    const int removida = passar("1*333");
    ASSERT_GT(removida, 0);
    EXPECT_EQ(estoque(4), "8.000000");
    // Sold as 2 units of product 4, the kit now asks for 5. The removal must return the 2 kept in
    // VENDAS_COMPOSICAO; going by the new recipe would raise the stock from 8 to 13.
    exec("UPDATE PRODUTO_COMPOSICAO SET QUANTIDADE = 5 WHERE FK_PRODUTO = 3");
    servico().excluirItem(removida, pos::EtapaVenda::Itens);
    EXPECT_EQ(estoque(4), "10.000000") << "o kit mudou depois da venda";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_COMPOSICAO").toInt(), 0) << "sai com a linha";

    const int cancelada = passar("1*333"); // 5 components now
    ASSERT_GT(cancelada, 0);
    EXPECT_EQ(estoque(4), "5.000000");
    // The same trap in the other direction, this time through CancelaVenda(): the sale took 5, and
    // returning the new quantity of 1 would leave the stock at 6.
    exec("UPDATE PRODUTO_COMPOSICAO SET QUANTIDADE = 1 WHERE FK_PRODUTO = 3");
    Vendas(conexao()).CancelaVenda(50, sessao);
    EXPECT_EQ(estoque(4), "10.000000");
}

// The state is checked and changed in one statement: a second cancel (another terminal's list) returns no
// stock.
TEST_F(ItensVendaTest, CancelarDuasVezesDevolveOEstoqueUmaVez) {
    ASSERT_GT(passar("2*7891234567895"), 0);
    EXPECT_EQ(estoque(1), "8.000000");
    // Cancelling is tried on a finished sale here; in the kit test above the sale was still open.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = 50");
    Vendas(conexao()).CancelaVenda(50, sessao);
    EXPECT_EQ(estoque(1), "10.000000");
    try {
        Vendas(conexao()).CancelaVenda(50, sessao);
        ADD_FAILURE() << "cancelou de novo";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Esta venda já foi cancelada!");
    }
    EXPECT_EQ(estoque(1), "10.000000") << "não 12";
    EXPECT_EQ(campo(50, "SITUACAO"), "C");
}

// A finished or cancelled sale takes no new line and loses none: it changes only through its cancel.
TEST_F(ItensVendaTest, VendaEncerradaNaoRecebeNemPerdeLinhas) {
    // This number hides the fixture's linha() helper inside the test, so the checks below read the
    // table through escalar().
    const int linha = passar("7891234567895");
    ASSERT_GT(linha, 0);
    for (const char* situacao : {"F", "C"}) {
        exec("UPDATE VENDAS_MASTER SET SITUACAO = :S WHERE CODIGO = 50",
             {{":S", QString::fromLatin1(situacao)}});
        // Each way of changing the lines runs against both closed states, and all three must give
        // the same message.
        for (const auto& [nome, acao] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"inserir", [&] { passar("7891234567895"); }},
                 {"excluir", [&] { servico().excluirItem(linha, pos::EtapaVenda::Itens); }},
                 {"cancelar item", [&] { servico().cancelarItem(linha); }}}) {
            try {
                acao();
                ADD_FAILURE() << nome << " numa venda " << situacao;
            } catch (const RecusaItem& r) {
                EXPECT_EQ(r.mensagem(), VendaNaoAberta) << nome;
            }
        }
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE CANCELADO = 'N'").toInt(), 1)
            << situacao;
        EXPECT_EQ(estoque(1), "9.000000") << situacao;
    }
}

// Two terminals of one user numbering the same sale: a line number is taken once.
TEST_F(ItensVendaTest, NumeroDoItemUnicoNaVenda) {
    const int a = passar("7891234567895");
    ASSERT_GT(a, 0);
    EXPECT_THROW(
        conexao().executar("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD) VALUES "
                           "(900, 50, 1, 1, 1)"),
        ErroBanco);
    EXPECT_EQ(linha(passar("7891234567895"), "ITEM"), "2");
}

// The totals each stored line leaves on the sale are those a recomputation from the lines finds: with
// discount, surcharge and freight on the sale, a cancelled line, and a line worth nothing.
TEST_F(ItensVendaTest, TotaisDeixadosPorCadaLinhaSaoOsDoRecalculo) {
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 1.00, ACRESCIMO = 0.35, FRETE = 2.00 WHERE CODIGO = 50");
    const auto totais = [&] {
        return campo(50, "SUBTOTAL") + "|" + campo(50, "TOTAL") + "|" + campo(50, "PERCENTUAL") + "|" +
               campo(50, "PERCENTUAL_ACRESCIMO") + "|" + campo(50, "DESCONTO");
    };
    struct Caso {
        const char* entrada;
        const char* preco;
        const char* esperado;
    };
    // The first line is worth 0.001 x 0.01, which rounds to 0.00. With nothing to sum the total is
    // 0.00 even though the sale has a freight of 2.00; from the second line on the freight counts
    // again, so 3.00 becomes 5.00. The discount and surcharge cleared by the first line don't come
    // back.
    const Caso casos[] = {
        // Nothing to sum: discount and surcharge go.
        {"0,001*7891234567895", "0.01", "0.00|0.00|0.00|0.00|0.00"},
        {"7891234567895", "3.00", "3.00|5.00|0.00|0.00|0.00"},
        {"3*7891234567895", "2.15", "9.45|11.45|0.00|0.00|0.00"},
        {"7891234567895", "1234.56", "1244.01|1246.01|0.00|0.00|0.00"},
    };
    for (const Caso& c : casos) {
        ASSERT_GT(passar(QString::fromLatin1(c.entrada), c.preco), 0) << c.entrada;
        // Taken before the recomputation, so these are the totals InsereItem() itself left behind.
        // The full recalculation that follows must not change any of them.
        const QString guardado = totais();
        EXPECT_EQ(guardado, QString::fromLatin1(c.esperado)) << c.entrada;
        Vendas(conexao()).CalculaTotalVenda(50);
        EXPECT_EQ(totais(), guardado) << c.entrada;
    }
    // Amounts put on the sale afterwards weigh on the next line's totals.
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 12.34, ACRESCIMO = 0.07 WHERE CODIGO = 50");
    // The cancelled 7.77 drops out again, and the next 0.33 brings the subtotal to 1244.34. The
    // total is 1244.34 - 12.34 + 0.07 + 2.00 = 1234.07, and the percentages are 0.99 for the
    // discount and 0.01 for the surcharge.
    servico().cancelarItem(passar("7891234567895", "7.77"));
    ASSERT_GT(passar("7891234567895", "0.33"), 0);
    EXPECT_EQ(totais(), "1244.34|1234.07|0.99|0.01|12.34");
    Vendas(conexao()).CalculaTotalVenda(50);
    EXPECT_EQ(totais(), "1244.34|1234.07|0.99|0.01|12.34");
}

// A refused line gives its key back: one computer alone keeps the keys dense. A row written with the next
// key by something other than the key service does not stop the scan.
TEST_F(ItensVendaTest, ChaveDaLinhaRecusadaVoltaEChaveOcupadaNaoParaAVenda) {
    const int primeira = passar("7891234567895");
    ASSERT_GT(primeira, 0);
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = 50");
    EXPECT_THROW(passar("7891234567895"), RecusaItem);
    // Puts the sale back in its open state so that the next scan is accepted and shows which key
    // it receives.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 50");
    EXPECT_EQ(passar("7891234567895"), primeira + 1);

    // Takes the key that comes next, and line number 90, without the service knowing. The
    // following scan has to move past that key and continues the numbering at 91.
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, VALOR_ITEM, CANCELADO) VALUES "
         "(:C, 50, 90, 1, 1, 0, 'N')",
         {{":C", primeira + 2}});
    const int depois = passar("7891234567895", "4.00");
    EXPECT_GT(depois, primeira + 2);
    EXPECT_EQ(linha(depois, "VALOR_ITEM") + "|" + linha(depois, "ITEM"), "4.00|91");
    // 2.00 + 2.00 + 4.00; the row written directly is worth 0 and moved no stock, so three units
    // are out.
    EXPECT_EQ(campo(50, "SUBTOTAL"), "8.00");
    EXPECT_EQ(estoque(1), "7.000000");
}

// Another terminal works on the same sale while a line is stored here, its transaction still open when the
// scan starts: a finished sale refuses the line with nothing written; a line of another waiter at the same
// table counts in the totals of both. Whichever reaches the sale first, the outcome is the same.
TEST_F(ItensVendaTest, OutroTerminalNaMesmaVendaAoMesmoTempo) {
    // outro runs on the second connection inside its open transaction. The remaining fields tell
    // whether the line stored here is refused and what subtotal and stock are left once both sides
    // are done.
    struct Caso {
        const char* nome;
        std::function<void(Conexao&)> outro;
        bool recusada;
        const char* subtotal;
        const char* estoque;
    };
    const Caso casos[] = {
        {"finaliza",
         [](Conexao& c) { c.executar("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = 50"); }, true,
         "3.00", "9.000000"},
        {"outra linha", [this](Conexao& c) { ASSERT_GT(passarEm(c, "7891234567895", "5.00"), 0); }, false,
         "10.00", "7.000000"},
    };
    for (const Caso& caso : casos) {
        // Both cases share sale 50 and product 1, so lines, stock, state and totals are put back
        // before each one.
        exec("DELETE FROM VENDAS_DETALHE");
        exec("UPDATE PRODUTO SET QTD_ATUAL = 10 WHERE CODIGO = 1");
        exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X', SUBTOTAL = 0, TOTAL = 0 WHERE CODIGO = 50");
        ASSERT_GT(passar("7891234567895", "3.00"), 0);
        Conexao outra("OutroTerminal");
        outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        outra.conectar();
        // Kept in an optional so that the transaction can be committed and then destroyed while
        // the thread is still running, not at the end of the loop body.
        std::optional<Transacao> t(std::in_place, outra);
        caso.outro(outra);
        // This terminal's connection lives in its own thread, as database connections must.
        std::promise<QString> resultado;
        // Hands its outcome back as text: "gravada", or the message of the refusal or error. An
        // exception leaving the thread function would end the program.
        std::thread aqui([&] {
            try {
                Conexao propria("EsteTerminal");
                propria.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
                propria.conectar();
                passarEm(propria, "7891234567895", "2.00");
                resultado.set_value("gravada");
            } catch (const RecusaItem& r) {
                resultado.set_value(r.mensagem());
            } catch (const Erro& e) {
                resultado.set_value(e.mensagem());
            }
        });
        // Committed without waiting for the thread, which may not have reached the sale yet or may
        // already be blocked on it; both orders have to give the expected result.
        t->commit();
        t.reset();
        aqui.join();
        EXPECT_EQ(resultado.get_future().get().toStdString(),
                  (caso.recusada ? VendaNaoAberta : QString("gravada")).toStdString())
            << caso.nome;
        // When the other terminal adds a line, 3.00 + 5.00 + 2.00 gives 10.00. A total worked out
        // from a stale read would miss one of the amounts.
        EXPECT_EQ(campo(50, "SUBTOTAL"), caso.subtotal) << caso.nome;
        EXPECT_EQ(estoque(1), caso.estoque) << caso.nome;
        // The refused case keeps just the first line; the other one has the first line and one
        // from each terminal.
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE").toInt(), caso.recusada ? 1 : 3) << caso.nome;
    }
}

// The sale screen's refresh reads what was committed, by this terminal or another one, with the values as
// stored.
TEST_F(ItensVendaTest, AtualizacaoDaTelaLeLinhasETotalComoGravados) {
    // 2.5 x 1.99 is 4.975, stored as 4.98; with the other terminal's 0.10 the sale must show 5.08.
    ASSERT_GT(passar("2,5*7891234567895", "1.99"), 0);
    Conexao outra("OutroGarcom");
    outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outra.conectar();
    ASSERT_GT(passarEm(outra, "7891234567895", "0.10"), 0);
    Vendas vendas(conexao());
    const VendaAberta v = vendas.AbreVenda(50, "PDV");
    EXPECT_EQ(v.codigo, 50);
    EXPECT_EQ(v.total.toString(2), "5.08");
    QStringList linhas;
    // The quantity is already text and is shown with its three stored places, while price and
    // value are printed with two.
    for (const LinhaVenda& l : vendas.itens(50))
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(l.item)
                      .arg(l.produto)
                      .arg(l.descricao, l.quantidade, l.unidade, l.preco.toString(2), l.valor.toString(2));
    EXPECT_EQ(linhas.join(" / "), "1 1 PRODUTO 1 2.500 UN 1.99 4.98 / 2 1 PRODUTO 1 1.000 UN 0.10 0.10");
}

} // namespace
} // namespace ortaga::test

namespace ortaga::pos {
namespace {

// A scanner reads into whatever field has the focus: in the quantity, a run of digits longer than any
// quantity is a product code, also after the quantity the field held.
TEST(ItensVendaEntrada, CodigoLidoNaQuantidade) {
    // Seven digits are enough for a code and six are not. Blanks around the text are ignored, but
    // a comma or a letter rules a code out. When the text begins with what the field held before,
    // that part is removed first: "1" followed by 7891000315507 gives the 13 digits.
    // "27891000315507" doesn't begin with "1" and stays whole.
    const struct {
        const char* texto;
        const char* antes;
        const char* codigo;
    } casos[] = {{"7891000315507", "", "7891000315507"},
                 {"78910003", "", "78910003"},
                 {" 7891000315507 ", "", "7891000315507"},
                 {"1234567", "", "1234567"},
                 {"17891000315507", "1", "7891000315507"},
                 {"27891000315507", "1", "27891000315507"},
                 {"123456", "", ""},
                 {"3", "1", ""},
                 {"2,5", "", ""},
                 {"", "", ""},
                 {"12345678,5", "", ""},
                 {"7891A00315507", "", ""},
                 {"1", "1", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(codigoNaQuantidade(QString::fromLatin1(c.texto), QString::fromLatin1(c.antes)),
                  QString::fromLatin1(c.codigo))
            << c.texto << " / " << c.antes;
}

} // namespace
} // namespace ortaga::pos

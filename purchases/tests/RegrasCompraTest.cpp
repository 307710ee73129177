/*
 * Exercises the purchase rules as free functions on values held in memory, with no fixture or
 * state shared between tests. An item goes through recalcularValores and then calcularImpostos;
 * somarItens gathers items into a Compra, and totalCompra combines the header amounts. The recusa
 * functions answer with the message for the user, where empty text means accepted, so the exact
 * wording is compared. lerChave and custoItem return an optional that stays empty when the input
 * gives no result.
 */
#include "RegrasCompra.h"
#include "ComprasTesteComum.h"
#include "OrtaDFeUtil.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;

namespace {

TEST(RegrasCompraTest, IcmsCstNeedsThreeDigitsAnOriginUpToEightAndAKnownSituation) {
    // The first digit is the origin and the last two the situation: 841 passes with origin 8, 941
    // fails on the origin and 045 on the situation. "-41" has the right length, so length alone is
    // not enough.
    const struct {
        const char* cst;
        bool valido;
    } casos[] = {{"041", true},  {"141", true},  {"760", true},   {"090", true},  {"841", true},
                 {"045", false}, {"41", false},  {"0410", false}, {"941", false}, {"...", false},
                 {"", false},    {"0A1", false}, {"-41", false}};
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCST(QString::fromLatin1(c.cst)), c.valido) << c.cst;
}

TEST(RegrasCompraTest, AValidAccessKeyGivesModelSeriesNumberAndTheFiscalFlag) {
    const QString chave =
        fiscal::OrtaDFeUtil::GerarChaveAcesso(42, QDateTime(QDate(2026, 5, 4), QTime(10, 0)),
                                              QStringLiteral("11222333000181"), 1, 1234, 1, 12345678);
    ASSERT_EQ(chave.size(), 44);
    const auto d = lerChave(chave.toLower());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->modelo, "55");
    // The series keeps its leading zeros, while the note number loses those of its field in the
    // key.
    EXPECT_EQ(d->serie, "001");
    EXPECT_EQ(d->nrNota, "1234");
    EXPECT_TRUE(d->fiscal);

    QString errada = chave;
    // The last digit is the check digit; swapping it for a different one keeps 44 digits, so the
    // refusal comes from the checksum and not from the length.
    errada[43] = errada[43] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    for (const QString& k : {errada, chave.left(43), QStringLiteral("X") + chave.mid(1), QString()})
        EXPECT_FALSE(lerChave(k)) << k.toStdString();
}

TEST(RegrasCompraTest, TypedItemTaxesAndTheHeaderTotal) {
    ItemCompra i;
    i.qtd = q("2");
    i.vlUnitario = PrecoUnitario::fromInt(100);
    i.prMargem = m("30");
    recalcularValores(i);
    i.aliqPis = m("1.65");
    i.aliqCof = m("7.6");
    i.aliqIpi = m("5");
    i.aliqSt = m("12");
    calcularImpostos(i);
    EXPECT_EQ(i.vlItem, m("200"));
    EXPECT_EQ(i.baseIcms, m("200"));
    for (Currency base : {i.basePis, i.baseCof, i.baseIpi, i.baseSt})
        EXPECT_EQ(base, m("200"));
    // Each tax is the rate on the full 200: 1.65% gives 3.30, 7.6% gives 15.20. ST is 12% of the
    // same base, 24.00, with no ICMS deducted.
    EXPECT_EQ(i.vlPis, m("3.30"));
    EXPECT_EQ(i.vlCof, m("15.20"));
    EXPECT_EQ(i.vlIpi, m("10.00"));
    EXPECT_EQ(i.vlSt, m("24.00"));

    // Without an ST or IPI rate the item has neither base, and the header's sums stay 0.
    ItemCompra semSt = i;
    // The copy still holds the base of 200 and the ST of 24.00 computed above, so the zeros below
    // show that a recalculation clears old results.
    semSt.aliqIpi = Currency();
    semSt.aliqSt = Currency();
    calcularImpostos(semSt);
    EXPECT_EQ(semSt.baseSt, Currency());
    EXPECT_EQ(semSt.vlSt, Currency());
    EXPECT_EQ(semSt.baseIpi, Currency());
    EXPECT_EQ(semSt.basePis, m("200"));
    Compra somada;
    somarItens(somada, {semSt});
    EXPECT_EQ(somada.baseSt, Currency());
    EXPECT_EQ(somada.baseIpi, Currency());
    // PIS and COFINS do not add to the total.
    EXPECT_EQ(somada.total, m("200"));

    Compra c;
    c.subtotal = m("100");
    c.totalIpi = m("10");
    c.frete = m("5");
    c.despesas = m("2");
    c.seguro = m("1");
    c.totalSt = m("7");
    c.desconto = m("3");
    // 100 + 10 + 5 + 2 + 1 + 7 - 3 = 122.
    EXPECT_EQ(totalCompra(c), m("122"));
}

TEST(RegrasCompraTest, SuggestionMarginAndValueLimits) {
    // The margin is on the selling price, not on the cost: 70 / (1 - 0.30) = 100. At a margin of
    // 100 the divisor would be zero, hence the exclusive limit below.
    EXPECT_EQ(sugestaoVenda(PrecoUnitario::fromInt(70), m("30")), m("100.00"));
    EXPECT_EQ(sugestaoVenda(*PrecoUnitario::parse("10"), m("33.333")), m("15.00"));
    EXPECT_EQ(recusaMargem(m("99.99")), "");
    EXPECT_EQ(recusaMargem(m("100")), "Margem de lucro deve ser inferior a 100!");
    EXPECT_EQ(recusaMargem(m("150")), "Margem de lucro deve ser inferior a 100!");
    EXPECT_EQ(recusaMargem(m("-1")), "Valor inválido!");

    const struct {
        const char* qtd;
        const char* valor;
        const char* msg;
    } casos[] = {{"9999", "10", ""},
                 {"0", "0", ""},
                 {"10000", "10", "Quantidade maior que o permitido!"},
                 {"-1", "10", "Quantidade inválida!"},
                 {"1", "-0.01", "Valor inválido!"},
                 {"1", "999999", ""},
                 {"1", "999999.01", "Valor maior que o permitido!"}};
    for (const auto& c : casos)
        EXPECT_EQ(recusaQuantidadeValor(q(c.qtd), m(c.valor)), QString::fromUtf8(c.msg))
            << c.qtd << " " << c.valor;
}

TEST(RegrasCompraTest, VariantSplitMustMatchTheItemUnlessItIsZero) {
    const auto grade = [](std::initializer_list<const char*> qs) {
        QList<GradeCompra> r;
        for (const char* x : qs)
            r << GradeCompra{0, 0, QString(), q(x), Currency()};
        return r;
    };
    const QString msg = QStringLiteral(" Quantidade do Item diferente da quantidade da Grade!");
    EXPECT_EQ(recusaGrade(q("10"), grade({"3", "4", "3"})), "");
    EXPECT_EQ(recusaGrade(q("10"), grade({"3", "4", "2"})), msg);
    // A split that sums to zero counts as not filled in and is accepted, although it differs from
    // 10.
    EXPECT_EQ(recusaGrade(q("10"), grade({"0", "0", "0"})), "");
    EXPECT_EQ(recusaGrade(q("2.5"), grade({"1.5", "1"})), "");
    EXPECT_EQ(recusaGrade(q("2"), grade({"1.5", "1"})), msg);
}

TEST(RegrasCompraTest, InstalmentsShareTheValueAndTheFirstTakesTheRemainder) {
    const QDate hoje(2026, 3, 1);
    const auto tres = gerarParcelas(57, m("100"), 3, 30, hoje);
    ASSERT_EQ(tres.size(), 3);
    EXPECT_EQ(tres[0].doc, "57/1");
    EXPECT_EQ(tres[2].doc, "57/3");
    // 100 / 3 rounds to 33.33, three of which make 99.99; the missing cent goes to the first.
    EXPECT_EQ(tres[0].valor, m("33.34"));
    EXPECT_EQ(tres[1].valor, m("33.33"));
    EXPECT_EQ(tres[2].valor, m("33.33"));
    EXPECT_EQ(tres[0].vencimento, hoje.addDays(30));
    EXPECT_EQ(tres[2].vencimento, hoje.addDays(90));

    const auto depoisDaEntrada = gerarParcelas(57, m("90"), 3, 30, hoje);
    for (const auto& p : depoisDaEntrada)
        EXPECT_EQ(p.valor, m("30"));
    // Nothing to pay gives no instalments, rather than instalments of zero.
    EXPECT_TRUE(gerarParcelas(57, Currency(), 3, 30, hoje).isEmpty());
    EXPECT_TRUE(gerarParcelas(57, m("-1"), 3, 30, hoje).isEmpty());
}

TEST(RegrasCompraTest, ItemCostCarriesDiscountAndExtraCostsPerUnit) {
    ItemCompra i;
    i.qtd = q("10");
    i.vlUnitario = PrecoUnitario::fromInt(20);
    i.desconto = m("5");
    i.vlSt = m("8");
    i.vlIpi = m("6");
    i.frete = m("3");
    i.despesa = m("2");
    i.seguro = m("1");
    const auto c = custoItem(i);
    ASSERT_TRUE(c);
    // 20 - 5 / 10 = 19.50; the charges 8 + 6 + 3 + 2 + 1 add 20 / 10 = 2.00 per unit.
    EXPECT_EQ(c->liquido, m("19.50"));
    EXPECT_EQ(c->total, m("21.50"));
    // A zero quantity has no unit cost, so callers must test the result before reading it.
    i.qtd = Quantidade();
    EXPECT_FALSE(custoItem(i));
}

} // namespace

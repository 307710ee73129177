/*
 * Tests the fixed-point template at several numbers of places, along with the exact number type
 * and the formatters built on it. The tests are mostly tables whose rows carry the input and the
 * expected text or raw value, and a failing row prints its input or name. They follow a value from
 * parsing through conversion and products to display text and raw bytes. Results outside the
 * 64-bit raw range must raise or be refused.
 */
#include "Currency.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ortaga::Currency;

using ortaga::Decimal;
using ortaga::ForaDaFaixa;
using ortaga::NumeroExato;
using ortaga::Rounding;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(Decimal, TenPlacesForUnitPricesParseAndPrintExactly) {
    using Preco = Decimal<10>;
    // `r` is the rounding used while parsing; the last two members are the same value printed in
    // plain and in Brazilian form.
    struct Case {
        const char* texto;
        Rounding r;
        const char* simples;
        const char* brasileiro;
    };
    // The text 1.234,56789012345 has eleven places, so its last 5 decides: rounding ends in 235,
    // cutting off in 234. The value -0,00000000004 rounds to zero and loses its minus sign, while
    // 1e-10 is exactly one raw unit.
    const Case cases[] = {
        {"0.1234567891", Rounding::HalfAwayFromZero, "0.1234567891", "0,1234567891"},
        {"1.234,56789012345", Rounding::HalfAwayFromZero, "1234.5678901235", "1.234,5678901235"},
        {"1.234,56789012345", Rounding::TowardZero, "1234.5678901234", "1.234,5678901234"},
        {"-0,00000000005", Rounding::HalfAwayFromZero, "-0.0000000001", "-0,0000000001"},
        {"-0,00000000004", Rounding::HalfAwayFromZero, "0.0000000000", "0,0000000000"},
        {"922337203.6854775807", Rounding::HalfAwayFromZero, "922337203.6854775807",
         "922.337.203,6854775807"},
        {"1e-10", Rounding::HalfAwayFromZero, "0.0000000001", "0,0000000001"},
    };
    for (const auto& c : cases) {
        const auto v = Preco::parse(QString::fromLatin1(c.texto), c.r);
        // Stops the test on a failed parse, since the lines below read the value.
        ASSERT_TRUE(v.has_value()) << c.texto;
        EXPECT_EQ(v->toString(), QLatin1String(c.simples)) << c.texto;
        EXPECT_EQ(v->toBrazilian(), QLatin1String(c.brasileiro)) << c.texto;
    }
    // The largest ten-place value is 922337203.6854775807: one more is refused, not wrapped.
    for (const char* fora : {"922337203.6854775808", "1000000000", "-922337204"})
        EXPECT_FALSE(Preco::parse(QString::fromLatin1(fora)).has_value()) << fora;
    // Fewer places can be asked for when printing; the value itself keeps all ten.
    EXPECT_EQ(Preco::parse("3.3333333333")->toString(4), "3.3333");
    // Text is read digit by digit, so the final 5 is an exact half and rounds up. A double cannot
    // hold 4.005 exactly.
    EXPECT_EQ(Decimal<2>::parse("4.005")->toString(), "4.01");
}

TEST(Decimal, ValuesOutOfRangeRaiseInsteadOfWrapping) {
    // The largest amount, 922337203685477.5807: adding anything to it leaves the range.
    const Currency maximo = Currency::fromRaw(INT64_MAX);
    const Currency um = Currency::fromInt(1);
    // Each action is wrapped in a function so that it raises inside EXPECT_THROW and not while the
    // table is being built.
    struct Case {
        const char* nome;
        std::function<void()> f;
    };
    // Each row ends above INT64_MAX in raw units. The integer 1e15 needs 1e19 at four places, and
    // widening 1e9 to ten places needs the same, against a limit of about 9.22e18. Dividing by 0.5
    // doubles the largest amount. Rounding that amount to whole units would give 922337203685478,
    // just past the top.
    const Case cases[] = {
        // 1e15 x 10,000 wrapped to -922337203685477.5808 before.
        {"double 1e15", [] { Currency::fromDouble(1e15); }},
        {"double -1e15", [] { Currency::fromDouble(-1e15); }},
        {"double NaN", [] { Currency::fromDouble(kNaN); }},
        {"double +inf", [] { Currency::fromDouble(kInf); }},
        {"double -inf", [] { Currency::fromDouble(-kInf); }},
        {"int", [] { Currency::fromInt(1'000'000'000'000'000); }},
        {"sum", [&] { (void)(maximo + um); }},
        {"difference", [&] { (void)(-maximo - um); }},
        {"+=",
         [&] {
             // Works on a copy, because the rows after this one still use `maximo` by reference.
             Currency c = maximo;
             c += um;
         }},
        {"product", [&] { (void)(maximo * Currency::fromInt(2)); }},
        {"product by integer", [&] { (void)(um * 1'000'000'000'000'000); }},
        {"quotient", [&] { (void)(maximo / Currency::parse("0.5").value()); }},
        {"ten places from double", [] { Decimal<10>::fromDouble(1e9); }},
        {"widening", [] { Currency::fromInt(1'000'000'000).to<Decimal<10>>(); }},
        {"rounding up at the top", [&] { maximo.rounded(0); }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.f(), ForaDaFaixa) << c.nome;
    // The table checks only the type of the error; this reads its message. That the call does
    // raise is already covered by the first row.
    try {
        Currency::fromDouble(1e15);
    } catch (const ForaDaFaixa& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Valor fora da faixa aceita: 1000000000000000"));
    }
    // The edges themselves are fine.
    EXPECT_EQ(Currency::fromDouble(922337203685477.0).toString(0), "922337203685477");
    // Subtracting first keeps the intermediate result in range; adding first would raise.
    EXPECT_EQ((maximo - um + um), maximo);
    EXPECT_EQ((-maximo).raw(), -INT64_MAX);
}

TEST(Decimal, ConversionsNameTheirRounding) {
    const auto preco = Decimal<10>::parse("2.3456789012").value();
    // The places after the fourth are 789012, more than half a unit, so the two roundings differ
    // in the last digit.
    EXPECT_EQ(preco.to<Currency>(Rounding::HalfAwayFromZero), Currency::parse("2.3457"));
    EXPECT_EQ(preco.to<Currency>(Rounding::TowardZero), Currency::parse("2.3456"));
    // Half away from zero treats a negative value as the mirror of the positive one.
    EXPECT_EQ((-preco).to<Currency>(Rounding::HalfAwayFromZero), Currency::parse("-2.3457"));
    // Widening is exact and needs no rounding.
    EXPECT_EQ(Currency::parse("-12.3456")->to<Decimal<10>>().toString(), "-12.3456000000");
    // Going from two places to four multiplies the raw value by 100: 750 becomes 75000.
    EXPECT_EQ(Decimal<2>::parse("7.5")->to<Currency>().toString(4), "7.5000");
    // Going to fewer places can lose digits, so the rounding is named: 7.555 is an exact half and
    // goes up.
    EXPECT_EQ(Currency::parse("7.555")->to<Decimal<2>>(Rounding::HalfAwayFromZero).toString(), "7.56");
}

TEST(Decimal, ProductOfQuantityAndUnitPriceInTheAmountsPlaces) {
    // Quantity has four places, price ten and total two, so the raw product carries fourteen
    // places before it is rounded.
    struct Case {
        const char* quantidade;
        const char* preco;
        Rounding r;
        const char* total;
    };
    // Rounding happens once, on the exact product: 3 x 1.3333333333 is 3.9999999999 and gives
    // 4.00. The product 2.5 x 0.0100000001 is 0.02500000025, which gives 0.03 or 0.02 according to
    // the rounding. The row -1.5 x 0.01 is -0.015, a half that moves away from zero. In the last
    // row the raw product is about 5e26, too large for 64 bits.
    const Case cases[] = {
        {"3", "1.3333333333", Rounding::HalfAwayFromZero, "4.00"},
        {"2.5", "0.0100000001", Rounding::HalfAwayFromZero, "0.03"},
        {"2.5", "0.0100000001", Rounding::TowardZero, "0.02"},
        {"-1.5", "0.01", Rounding::HalfAwayFromZero, "-0.02"},
        // 5e12: far beyond Decimal<10>, within Currency; the product never leaves 128 bits.
        {"1000000", "5000000.1234567891", Rounding::HalfAwayFromZero, "5000000123456.79"},
    };
    for (const auto& c : cases) {
        const auto q = Currency::parse(QString::fromLatin1(c.quantidade)).value();
        const auto p = Decimal<10>::parse(QString::fromLatin1(c.preco)).value();
        EXPECT_EQ(ortaga::produto<Decimal<2>>(q, p, c.r).toString(), QLatin1String(c.total))
            << c.quantidade << " x " << c.preco;
    }
    // The value 5e12 fits in an amount, but at ten places it would need a raw value of 5e22.
    EXPECT_THROW(ortaga::produto<Decimal<10>>(Currency::fromInt(1000000), Decimal<10>::fromInt(5000000),
                                              Rounding::HalfAwayFromZero),
                 ForaDaFaixa);
}

TEST(FormatoNumero, PlainBrazilianAndGrouped) {
    // The number is `raw` divided by ten to the power `casas`; `decimais` is how many places are
    // printed.
    struct Case {
        std::int64_t raw;
        int casas;
        int decimais;
        char decimal;
        char milhar; // 0: none
        const char* esperado;
    };
    // Printing fewer places rounds: 9999950 at four places is 999.995 and becomes 1.000,00, and
    // -1234567891.2355 at three places ends in ,236. Printing more places pads with zeros, as 5
    // becomes 5.000. With eighteen places INT64_MAX is only 9.223372036854775807, hence 9.22.
    const Case cases[] = {
        {12345000, 4, 2, '.', 0, "1234.50"},
        {12345000, 4, 2, ',', '.', "1.234,50"},
        {-12345678912345, 4, 2, ',', '.', "-1.234.567.891,23"},
        {-12345678912355, 4, 3, ',', '.', "-1.234.567.891,236"},
        {9999950, 4, 2, ',', '.', "1.000,00"},
        {-49, 4, 2, ',', '.', "0,00"}, // no minus on a value that rounds to zero
        {5, 1, 0, '.', 0, "1"},
        {5, 0, 3, '.', 0, "5.000"},
        {123, 2, 10, '.', 0, "1.2300000000"},
        {INT64_MAX, 4, 4, ',', '.', "922.337.203.685.477,5807"},
        {-INT64_MAX, 0, 0, '.', ',', "-9,223,372,036,854,775,807"},
        {INT64_MAX, 18, 2, '.', 0, "9.22"},
        {0, 18, 0, '.', 0, "0"},
    };
    // A `milhar` of 0 becomes a null QChar, which asks for no grouping.
    for (const auto& c : cases)
        EXPECT_EQ(ortaga::formatarNumero(NumeroExato{c.raw, c.casas}, c.decimais, QLatin1Char(c.decimal),
                                         c.milhar ? QChar(QLatin1Char(c.milhar)) : QChar()),
                  QLatin1String(c.esperado))
            << c.raw << " " << c.casas << " " << c.decimais;
}

TEST(FormatoNumero, DisplayMasks) {
    // `mascara` is the pattern applied to `valor`, and `esperado` uses the Brazilian separators.
    struct Case {
        const char* valor;
        const char* mascara;
        const char* esperado;
    };
    // In a mask the comma switches grouping on wherever it stands among the digits, and the point
    // marks the decimals. A 0 forces a digit, so 7 under 000 gives 007, while # drops it when it
    // is not needed: 0.5 under #.## gives ,5. Other characters are copied, and the minus of a
    // negative value goes before them, as in -R$ 12,30. The percent sign does not scale the
    // number: 50 stays 50,0 %.
    const Case cases[] = {
        {"1234.5", ",0.00", "1.234,50"},
        {"-1234.567", ",0.00", "-1.234,57"},
        {"0", ",0.00", "0,00"},
        {"-0.004", ",0.00", "0,00"},
        {"1234567.8912", "###,0.000", "1.234.567,891"},
        {"12.5", "#,##0.00", "12,50"},
        {"12.5", "0.##", "12,5"},
        {"12", "0.##", "12"},
        {"0.5", "#.##", ",5"},
        {"7", "000", "007"},
        {"1234.5", "0", "1235"},
        {"12.3", "-,0.00", "-12,30"},
        {"12.3", "+,0.00", "+12,30"},
        {"-12.3", "R$ ,0.00", "-R$ 12,30"},
        {"50", "0.0 %", "50,0 %"},
        {"0.00005", "0.0000", "0,0001"},
    };
    for (const auto& c : cases) {
        const auto v = ortaga::internal::numeroDeTexto(QString::fromLatin1(c.valor));
        ASSERT_TRUE(v.has_value()) << c.valor;
        EXPECT_EQ(ortaga::formatarMascara(*v, QString::fromLatin1(c.mascara)), QString::fromUtf8(c.esperado))
            << c.valor << " with " << c.mascara;
    }
    // Here the output separators are passed in and swapped, while the mask keeps its own comma and
    // point: the mask says where separators go, not which characters they are.
    EXPECT_EQ(ortaga::formatarMascara(NumeroExato{12345, 2}, QStringLiteral(",0.00"), QLatin1Char('.'),
                                      QLatin1Char(',')),
              QStringLiteral("123.45"));
}

// The byte writers of the file writers give the same text as the screens' formatter, and the digits form
// (no separator) keeps the places as implied decimals.
TEST(FormatoNumero, ByteWritersMatchTheTextForms) {
    // Every mask meets every value, so 6 x 6 = 36 pairs are compared. The masks cover optional
    // digits, grouping and text on either side of the number.
    for (const char* mascara : {"#0.00", "#,##0.00", "0.0##", "#0.00000", "R$ ,0.00", "0.0 %"}) {
        const ortaga::MascaraNumero m{QString::fromLatin1(mascara)};
        // The values include one that rounds to zero from below and one large enough to need
        // several groups.
        for (const char* valor : {"0", "-0.004", "1234567.891", "-2.5", "0.000125", "92233720368547.5807"}) {
            const NumeroExato v(valor);
            char buf[160];
            // The writer returns the end of what it wrote, and the length is taken from that
            // pointer, not from a terminator.
            const char* fim = m.escrever(buf, v, ',', '.');
            EXPECT_EQ(QString::fromLatin1(buf, fim - buf),
                      ortaga::formatarMascara(v, QString::fromLatin1(mascara)))
                << valor << " with " << mascara;
        }
    }
    // `decimais` is the number of implied places at the end of the digits.
    struct Digitos {
        const char* valor;
        int decimais;
        const char* esperado;
    };
    // The digits are the value with the point left out: 0.5 at two places is 050, keeping its
    // leading zero, and -12.345 rounds to -1235. A value that rounds to zero has no sign. The row
    // with twenty places gives 21 digits, more than a 64-bit integer can hold.
    const Digitos digitos[] = {{"0.5", 2, "050"},       {"12.34", 2, "1234"},
                               {"-12.345", 2, "-1235"}, {"-0.004", 2, "000"},
                               {"7", 0, "7"},           {"1.5", 20, "150000000000000000000"}};
    for (const auto& d : digitos) {
        char buf[100];
        // The final 0 asks for no decimal separator.
        const char* fim = ortaga::internal::escreverNumero(buf, NumeroExato(d.valor), d.decimais, 0);
        EXPECT_EQ(QByteArray(buf, fim - buf), QByteArray(d.esperado)) << d.valor;
    }
    // Exact decimals with their own places: equality by value, never from binary floating point.
    EXPECT_EQ(NumeroExato("2.50"), NumeroExato(ortaga::Currency::fromRaw(25000)));
    // Equal to the four-place amount above, yet it still prints with the two places it was written
    // with.
    EXPECT_EQ(NumeroExato("2.50").toString(), QStringLiteral("2.50"));
    // Exponent form is refused here, although Currency::parse accepts it.
    EXPECT_FALSE(NumeroExato::parse(u"1e5"));
    // Eighteen places is the limit: ten to the nineteenth does not fit in a signed 64-bit integer.
    EXPECT_THROW(NumeroExato::fromRaw(1, 19), ortaga::Erro);
}

TEST(Decimal, ExactValueOfWhatAVariantHolds) {
    // `esperado` holds the raw value and its number of places; nullopt means that the variant
    // holds no usable number.
    struct Case {
        const char* nome;
        QVariant valor;
        std::optional<std::pair<std::int64_t, int>> esperado;
    };
    // A double is taken as its short decimal text, so 1.005 is 1005 with three places and not its
    // long binary expansion. A text with twenty places is rounded to eighteen, which turns
    // ...678|90 into ...679. Null, dates, NaN and words give no number, which keeps them apart
    // from a real zero.
    const Case cases[] = {
        {"Currency", QVariant::fromValue(Currency::fromRaw(10050)), std::pair<std::int64_t, int>{10050, 4}},
        {"Decimal<10>", QVariant::fromValue(Decimal<10>::fromRaw(7)), std::pair<std::int64_t, int>{7, 10}},
        {"int", QVariant(42), std::pair<std::int64_t, int>{42, 0}},
        {"double as written", QVariant(1.005), std::pair<std::int64_t, int>{1005, 3}},
        {"text", QVariant(QStringLiteral("1.234,5")), std::pair<std::int64_t, int>{12345, 1}},
        {"text with 20 places", QVariant(QStringLiteral("0.12345678901234567890")),
         std::pair<std::int64_t, int>{123456789012345679, 18}},
        {"NaN", QVariant(kNaN), std::nullopt},
        {"not a number", QVariant(QStringLiteral("abc")), std::nullopt},
        {"null", QVariant(), std::nullopt},
        {"date", QVariant(QDate(2024, 1, 1)), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = ortaga::numeroExato(c.valor);
        // Presence is compared first and stops the test on a mismatch; the pair is read only when
        // both sides have a value.
        ASSERT_EQ(v.has_value(), c.esperado.has_value()) << c.nome;
        if (v) {
            EXPECT_EQ(v->raw, c.esperado->first) << c.nome;
            EXPECT_EQ(v->casas, c.esperado->second) << c.nome;
        }
    }
    // Display code that still asks a variant for a double gets one.
    EXPECT_DOUBLE_EQ(QVariant::fromValue(Currency::fromRaw(12345)).toDouble(), 1.2345);
    // Five raw units at ten places are 5e-10, so the conversion applies the scale of the type
    // held.
    EXPECT_DOUBLE_EQ(QVariant::fromValue(Decimal<10>::fromRaw(5)).toDouble(), 5e-10);
}

// Constants of the types stay compile-time values.
static_assert(Currency::fromRaw(700).raw() == 700);
// The comparison too must work at compile time, or the build fails.
static_assert(Currency::fromRaw(1) < Currency::fromRaw(2));
// The scale is ten to the number of places, and raw values are multiples of its inverse.
static_assert(Decimal<10>::Scale == 10'000'000'000);

/*
 * Pins down the four-place money type: parsing, rounding, printing, arithmetic and range. Most
 * checks go through parse, so a fault there shows up in several tests at once. Expected raw values
 * count ten-thousandths.
 */
#include "Currency.h"

#include <gtest/gtest.h>

using ortaga::Currency;

TEST(Currency, ParsesBothDecimalSeparatorsExactly) {
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    // "1.234,56" and "1,234.56" give the same amount: the last separator marks the decimals and
    // the other one groups. A fifth place is rounded, so 0.00005 becomes one unit and 0.00004
    // becomes zero.
    const Case cases[] = {
        {"0", 0},
        {"1234.5", 12345000},
        {"1.234,56", 12345600},
        {"1,234.56", 12345600},
        {"-0,25", -2500},
        {"0.00005", 1},
        {"0.00004", 0},
        {"-0.00005", -1},
        {"12", 120000},
        {"  7,1  ", 71000},
        {",5", 5000},
        // exponent form, as the database driver returns small NUMERIC values
        {"1e-04", 1},
        {"-2.5E-03", -25},
        {"1.5e3", 15000000},
        {"0e0", 0},
    };
    for (const auto& c : cases) {
        auto v = Currency::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    // Refused for repeated separators, a double sign, an exponent without digits or without a
    // number before it, a value out of range, and a decimal comma combined with an exponent.
    for (const char* bad : {"", "abc", "1.2.3,4,5", "--1", "1e", "e5", "1e99", "1,5e2"})
        EXPECT_FALSE(Currency::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Currency, RoundsHalfAwayFromZeroAndTruncatesTowardZero) {
    EXPECT_EQ(Currency::parse("2.345")->rounded(2), *Currency::parse("2.35"));
    EXPECT_EQ(Currency::parse("-2.345")->rounded(2), *Currency::parse("-2.35"));
    EXPECT_EQ(Currency::parse("2.3449")->rounded(2), *Currency::parse("2.34"));
    EXPECT_EQ(Currency::parse("2.349")->truncated(2), *Currency::parse("2.34"));
    EXPECT_EQ(Currency::parse("-2.349")->truncated(2), *Currency::parse("-2.34"));
    // The double sum lies slightly above 0.3; rounding to four places removes the excess.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
}

TEST(Currency, FormatsPlainAndBrazilian) {
    const Currency v = *Currency::parse("-1234567.891");
    EXPECT_EQ(v.toString(2), "-1234567.89");
    EXPECT_EQ(v.toBrazilian(2), "-1.234.567,89");
    // The carry runs through every digit and adds a thousands separator.
    EXPECT_EQ(Currency::parse("999.995")->toBrazilian(2), "1.000,00");
    EXPECT_EQ(Currency::parse("0.5")->toString(0), "1");
    EXPECT_EQ(Currency().toBrazilian(2), "0,00");
    EXPECT_EQ(Currency::fromInt(3).toString(4), "3.0000");
}

TEST(Currency, MultipliesAndDividesWithFourDecimals) {
    const Currency price = *Currency::parse("3.3333");
    // The price has already lost its further places, so three times 3.3333 is 9.9999 and not 10.
    EXPECT_EQ((price * Currency::fromInt(3)).toString(4), "9.9999");
    EXPECT_EQ((Currency::fromInt(10) / Currency::fromInt(3)).toString(4), "3.3333");
    // The quotient -0.66666... rounds away from zero in the fourth place.
    EXPECT_EQ((Currency::fromInt(-2) / Currency::fromInt(3)).toString(4), "-0.6667");
    EXPECT_THROW(Currency::fromInt(1) / Currency(), ortaga::Erro);
}

TEST(Currency, TextAtTheTopOfTheRangeIsRefusedNotWrapped) {
    EXPECT_EQ(Currency::parse("922337203685477.5807")->raw(), INT64_MAX);
    // The accepted range is symmetric: -INT64_MAX is the lowest raw value, so negating an amount
    // always fits. Among the refused texts, the one ending in .58075 is above the top only after
    // its fifth place is rounded.
    EXPECT_EQ(Currency::parse("-922337203685477,5807")->raw(), -INT64_MAX);
    // Before, these wrapped round to large negative amounts.
    for (const char* fora :
         {"922337203685477.5808", "922337203685477.58075", "-922337203685477.5808", "99999999999999999999"})
        EXPECT_FALSE(Currency::parse(QString::fromLatin1(fora)).has_value()) << fora;
}

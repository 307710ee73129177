#pragma once

#include <QString>
#include <cstdint>

class Currency;

namespace ortaga::sped::internal {

// Exact decimal number: value = digits x 10^exponent (digits without leading zeros, "" for zero).
struct Decimal {
    bool negative = false;
    QString digits;
    int exponent = 0;

    static Decimal fromCurrency(const Currency& value);
    static Decimal fromInt(std::int64_t value);
    // Shortest decimal text that reads back as the same double: 0.1 stays 0.1, not 0.1000000000000000055.
    static Decimal fromDouble(double value);

    bool isZero() const { return digits.isEmpty(); }
};

// Integer and fraction digits of `value` rounded to `decimals` places, halves away from zero.
// `intPart` has no leading zeros ("" for zero); `fracPart` has exactly `decimals` digits.
struct FixedDigits {
    bool negative = false;
    QString intPart;
    QString fracPart;
    bool isZero() const;
};
FixedDigits roundFixed(const Decimal& value, int decimals);

// Plain fixed text: optional "-", at least one integer digit, `separator` and the decimals (none when 0).
QString formatFixed(const Decimal& value, int decimals, QChar separator);

// Numeric mask: "0" digit always written, "#" digit written when significant, "." place of the decimal
// separator, "," thousands grouping in the integer part. Other characters are copied as they stand.
QString formatMask(const Decimal& value, const QString& mask, QChar decimalSep, QChar groupSep);

} // namespace ortaga::sped::internal

#pragma once

#include <Currency.h>

#include <QString>
#include <QVariant>
#include <optional>

// Brazilian texts of report values.
namespace ortaga::report::internal {

// Exact decimal of number text: "1234.56", "-0,5", "1e-04" (as drivers write small NUMERIC values).
std::optional<Currency> parseDecimalText(const QString& text);

// Exact decimal of a number value (integers, double, Currency, Decimal, numeric text), at four places;
// nullopt otherwise, and for a value beyond Currency's range.
std::optional<Currency> toDecimal(const QVariant& value);

// Text of a value under a format code (see Report.h); an empty format gives the default text of its type.
QString formatValue(const QVariant& value, const QString& format);

} // namespace ortaga::report::internal

#pragma once

#include <Currency.h>

#include <QString>
#include <QVariant>
#include <optional>

// Brazilian texts of report values.
namespace ortaga::report::internal {

// Exact decimal of a number value (integers, double, Currency, numeric text); nullopt otherwise.
std::optional<Currency> toDecimal(const QVariant& value);

// Text of a value under a format code (see Report.h); an empty format gives the default text of its type.
QString formatValue(const QVariant& value, const QString& format);

} // namespace ortaga::report::internal

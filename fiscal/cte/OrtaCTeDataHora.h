#pragma once

// Date-times of the CT-e layout with their zone designator: read keeping the offset, written with it.

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::cte::internal {

// "2025-03-10T14:05:00-03:00" keeps the offset, "…Z" gives UTC, a text without a zone gives local time;
// a date alone gives its midnight. Empty text gives a null value; text that is no date raises EOrtaException.
QDateTime LerDataHora(const QString& texto);
// "yyyy-MM-ddTHH:mm:ss" followed by the value's offset ("-03:00", "+00:00"); empty for a null value.
QString FormatarDataHora(const QDateTime& valor);

} // namespace ortaga::fiscal::cte::internal

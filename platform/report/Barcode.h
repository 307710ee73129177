#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace ortaga::report {

// The bars of a Code 128 symbol (numbers of even length in code set C) spread over `area`, each bar a
// rectangle of the area's height; no quiet zone and no human-readable text. Throws ReportError when the
// text cannot be encoded.
QList<QRectF> code128Bars(const QString& text, const QRectF& area);

} // namespace ortaga::report

#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace ortaga::report {

// The bars of a Code 128 symbol (numbers of even length in code set C) spread over `area`, each bar a
// rectangle of the area's height; no quiet zone and no human-readable text. Throws ReportError when the
// text cannot be encoded.
QList<QRectF> code128Bars(const QString& text, const QRectF& area);
// The bars of an Interleaved 2 of 5 symbol (an even number of digits, no check digit added: the bank-slip
// bar code) spread over `area`; no quiet zone and no text. Throws ReportError for other text.
QList<QRectF> interleaved2of5Bars(const QString& digits, const QRectF& area);
// The dark modules of a QR code (error correction M) of the text in UTF-8, without a byte-order mark (the
// reader sees exactly the text), in a square of `side` at `topLeft`, one rectangle per run of dark modules
// on a row. Throws ReportError when the text cannot be encoded.
QList<QRectF> qrCodeModules(const QString& text, const QPointF& topLeft, double side);

} // namespace ortaga::report

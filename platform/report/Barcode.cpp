/*
 * Turns text into bar code geometry: filled rectangles in the caller's units, with nothing drawn
 * here. The two linear symbologies share linearBars, which lets zint encode and then stretches the
 * result over the area; the QR code goes through qrencode and is scanned row by row. Text that
 * cannot be encoded ends in a ReportError.
 */
#include "Barcode.h"

#include "ReportError.h"

#include <memory>
#include <qrencode.h>
#include <zint.h>

namespace ortaga::report {

namespace {

QList<QRectF> linearBars(int symbology, const QString& text, const QRectF& area) {
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw ReportError(QStringLiteral("Sem memória para o código de barras."));
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    const QByteArray data = text.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings and still leave a usable symbol. The width check also
    // keeps the division below from dividing by zero.
    if (rc >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0)
        throw ReportError(QStringLiteral("Código de barras inválido (%1): %2")
                              .arg(text, QString::fromLatin1(symbol->errtxt)));
    QList<QRectF> bars;
    // Zint's units are stretched to fill the width exactly: a symbol 200 units wide over 50 mm
    // gives 0.25 mm per unit. Zint's own heights are ignored.
    const double scale = area.width() / symbol->vector->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        bars.append(QRectF(area.left() + r->x * scale, area.top(), r->width * scale, area.height()));
    return bars;
}

} // namespace

QList<QRectF> code128Bars(const QString& text, const QRectF& area) {
    return linearBars(BARCODE_CODE128, text, area);
}

QList<QRectF> interleaved2of5Bars(const QString& digits, const QRectF& area) {
    // The symbology encodes digits in pairs, one in the bars and one in the spaces between them,
    // so an odd count is refused here.
    if (digits.isEmpty() || digits.size() % 2 != 0)
        throw ReportError(
            QStringLiteral("Código de barras inválido (%1): número par de dígitos esperado").arg(digits));
    for (QChar c : digits)
        if (!c.isDigit())
            throw ReportError(QStringLiteral("Código de barras inválido (%1): só dígitos").arg(digits));
    return linearBars(BARCODE_C25INTER, digits, area);
}

QList<QRectF> qrCodeModules(const QString& text, const QPointF& topLeft, double side) {
    const QByteArray data = text.toUtf8();
    if (data.isEmpty())
        throw ReportError(QStringLiteral("QR Code sem conteúdo."));
    // Version 0 lets the library choose the smallest symbol that holds the text.
    std::unique_ptr<QRcode, void (*)(QRcode*)> qr(QRcode_encodeString8bit(data.constData(), 0, QR_ECLEVEL_M),
                                                  QRcode_free);
    if (!qr)
        throw ReportError(QStringLiteral("Não foi possível gerar o QR Code (%1 bytes).").arg(data.size()));
    // A quiet zone of four modules around the symbol, inside the square.
    const int n = qr->width;
    // The smallest symbol has 21 modules: with a side of 29 each module measures 1, and the first
    // starts 4 in from the edge.
    const double modulo = side / (n + 8);
    QList<QRectF> dark;
    for (int y = 0; y < n; ++y) {
        int x = 0;
        while (x < n) {
            // Only the lowest bit tells dark from light; the other bits of the byte carry
            // qrencode's own information.
            if (!(qr->data[y * n + x] & 1)) {
                ++x;
                continue;
            }
            const int inicio = x;
            while (x < n && (qr->data[y * n + x] & 1))
                ++x;
            dark.append(QRectF(topLeft.x() + (inicio + 4) * modulo, topLeft.y() + (y + 4) * modulo,
                               (x - inicio) * modulo, modulo));
        }
    }
    return dark;
}

} // namespace ortaga::report

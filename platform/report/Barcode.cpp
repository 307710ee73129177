#include "Barcode.h"

#include "ReportError.h"

#include <memory>
#include <zint.h>

namespace ortaga::report {

QList<QRectF> code128Bars(const QString& text, const QRectF& area) {
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw ReportError(QStringLiteral("Sem memória para o código de barras."));
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    const QByteArray data = text.toLatin1();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (rc >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0)
        throw ReportError(QStringLiteral("Código de barras inválido (%1): %2")
                              .arg(text, QString::fromLatin1(symbol->errtxt)));
    QList<QRectF> bars;
    const double scale = area.width() / symbol->vector->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        bars.append(QRectF(area.left() + r->x * scale, area.top(), r->width * scale, area.height()));
    return bars;
}

} // namespace ortaga::report

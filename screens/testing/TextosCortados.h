#pragma once

#include "PreparedReport.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <memory>

namespace ortaga::test {

// Texts of a prepared report that do not fit their box and are cut when drawn: a single-line text wider
// than its box, or a wrapped text taller than its box (or with a word wider than it). Measured as the
// report layer lays texts out: 0.5 mm of padding on each side.
inline QStringList textosCortados(const report::PreparedReport& r) {
    constexpr double dpi = 1200.0;
    static const std::unique_ptr<QImage> referencia = [] {
        auto i = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
        i->setDotsPerMeterX(qRound(dpi / 0.0254));
        i->setDotsPerMeterY(qRound(dpi / 0.0254));
        return i;
    }();
    const auto px = [](double mm) { return mm * dpi / 25.4; };
    QStringList cortados;
    for (int p = 0; p < r.pageCount(); ++p) {
        for (const report::PreparedItem& item : r.pages[p]) {
            if (item.kind != report::PreparedItem::Text || !item.style)
                continue;
            const QString texto = r.itemText(item, p);
            if (texto.trimmed().isEmpty())
                continue;
            const QFontMetricsF fm(item.style->font, referencia.get());
            const double largura = px(item.rect.width() - 1.0);
            bool cortado;
            if (item.style->wrap) {
                const QRectF caixa =
                    fm.boundingRect(QRectF(0, 0, largura, 1e7), item.style->align | Qt::TextWordWrap, texto);
                cortado = caixa.height() > px(item.rect.height()) + 1 || caixa.width() > largura + 1;
            } else {
                cortado = fm.horizontalAdvance(texto) > largura + 1;
            }
            if (cortado)
                cortados << QStringLiteral("p%1: %2").arg(p + 1).arg(texto);
        }
    }
    return cortados;
}

} // namespace ortaga::test

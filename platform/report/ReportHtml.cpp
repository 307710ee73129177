// The prepared pages as one HTML file: each page a box of its paper size, each item placed in mm where
// the PDF draws it, pictures embedded as PNG, so the file opens alone in any browser.
#include "PreparedReport.h"
#include "ReportError.h"

#include <QBuffer>
#include <QSaveFile>

namespace ortaga::report {

namespace {

// QString::number ignores the locale and writes a decimal point, which CSS requires; a comma would
// void the whole declaration.
QString mm(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString cor(const QColor& c) {
    // The name carries no alpha, so a translucent colour comes out opaque.
    return c.isValid() ? c.name(QColor::HexRgb) : QStringLiteral("#000000");
}

QString caixa(const QRectF& r) {
    // CSS rejects a negative width or height, so those are held at zero. Items whose rectangle may
    // run backwards, such as lines, have to be put in order before they come here.
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(r.left()), mm(r.top()), mm(std::max(0.0, r.width())), mm(std::max(0.0, r.height())));
}

QString texto(const PreparedItem& item, const QString& valor) {
    // The style is dereferenced without a check, so a text item must carry one.
    const TextStyle& s = *item.style;
    QString css = caixa(item.rect);
    // The family sits in single quotes inside a double-quoted attribute. toHtmlEscaped covers the
    // double quote but leaves the single one, which would end the name early, so it is removed.
    const QString familia = s.font.family().toHtmlEscaped().replace(QLatin1Char('\''), QString());
    // A font sized in pixels reports a point size of -1; such fonts get 8 points.
    css += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
               .arg(familia, QString::number(s.font.pointSizeF() > 0 ? s.font.pointSizeF() : 8, 'f', 1),
                    cor(s.color));
    if (s.font.bold())
        css += QStringLiteral("font-weight:bold;");
    if (s.font.italic())
        css += QStringLiteral("font-style:italic;");
    if (s.font.underline())
        css += QStringLiteral("text-decoration:underline;");
    if (s.fill.isValid())
        css += QStringLiteral("background:%1;").arg(cor(s.fill));
    css += (s.align & Qt::AlignRight)     ? QStringLiteral("text-align:right;")
           : (s.align & Qt::AlignHCenter) ? QStringLiteral("text-align:center;")
           : (s.align & Qt::AlignJustify) ? QStringLiteral("text-align:justify;")
                                          : QStringLiteral("text-align:left;");
    // Both modes keep runs of blanks and line breaks; only pre-wrap also breaks lines at the box's
    // width.
    css += (s.wrap || s.lines) ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    // Borders share the text's colour. The page's "t" class sets border-box, so they take room
    // inside the item's rectangle instead of enlarging it.
    const QString borda = QStringLiteral("%1 solid %2;").arg(mm(s.borderWidth), cor(s.color));
    if (s.borders & Qt::LeftEdge)
        css += QStringLiteral("border-left:") + borda;
    if (s.borders & Qt::RightEdge)
        css += QStringLiteral("border-right:") + borda;
    if (s.borders & Qt::TopEdge)
        css += QStringLiteral("border-top:") + borda;
    if (s.borders & Qt::BottomEdge)
        css += QStringLiteral("border-bottom:") + borda;
    // Paragraph separators and CRLF become plain line feeds, which the white-space modes above
    // show as line breaks.
    QString t = valor;
    t.replace(QChar(0x2029), QLatin1Char('\n')).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Both values go in with one arg call. Chained calls would search the inserted text again and
    // replace a "%2" that belongs to it.
    return QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(css, t.toHtmlEscaped());
}

QString imagem(const PreparedItem& item) {
    if (item.image.isNull())
        return QString();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    item.image.save(&b, "PNG");
    // "contain" fits the whole picture in the box and may leave part of it empty; "fill" stretches
    // it to the box's shape.
    const QString ajuste =
        item.keepRatio ? QStringLiteral("object-fit:contain;") : QStringLiteral("object-fit:fill;");
    return QStringLiteral(
               "<img style=\"position:absolute;%1%2\" alt=\"\" src=\"data:image/png;base64,%3\">\n")
        .arg(caixa(item.rect), ajuste, QString::fromLatin1(png.toBase64()));
}

QString linha(const PreparedItem& item) {
    // Lines of the layer run horizontally or vertically; a slanted one is drawn as an SVG.
    const QRectF& r = item.rect;
    const QString c = cor(item.color);
    // qFuzzyCompare is of no use when one side is zero, so 1 is added to both. The line is then a
    // box of no height whose top border is the stroke; min and abs cover a line drawn from right
    // to left.
    if (qFuzzyCompare(r.top() + 1, r.bottom() + 1))
        return QStringLiteral("<div style=\"position:absolute;%1border-top:%2 solid %3;\"></div>\n")
            .arg(caixa(QRectF(std::min(r.left(), r.right()), r.top(), std::abs(r.width()), 0)),
                 mm(item.penWidth), c);
    if (qFuzzyCompare(r.left() + 1, r.right() + 1))
        return QStringLiteral("<div style=\"position:absolute;%1border-left:%2 solid %3;\"></div>\n")
            .arg(caixa(QRectF(r.left(), std::min(r.top(), r.bottom()), 0, std::abs(r.height()))),
                 mm(item.penWidth), c);
    // The viewBox has the box's size in mm, so coordinates and stroke width are in mm too. A line
    // from (50,10) to (20,30) gets a box at (20,10) of 30 by 20 and runs from (30,0) to (0,20),
    // keeping its slant.
    const QRectF n = r.normalized();
    return QStringLiteral("<svg style=\"position:absolute;%1overflow:visible\" viewBox=\"0 0 %2 %3\" "
                          "preserveAspectRatio=\"none\"><line x1=\"%4\" y1=\"%5\" x2=\"%6\" y2=\"%7\" "
                          "stroke=\"%8\" stroke-width=\"%9\"/></svg>\n")
        .arg(caixa(n), QString::number(n.width()), QString::number(n.height()),
             QString::number(r.left() - n.left()), QString::number(r.top() - n.top()),
             QString::number(r.right() - n.left()), QString::number(r.bottom() - n.top()), c,
             QString::number(item.penWidth));
}

QString retangulo(const PreparedItem& item) {
    // With border-box the outline stays within the rectangle, whatever the pen width.
    QString css =
        caixa(item.rect) +
        QStringLiteral("border:%1 solid %2;box-sizing:border-box;").arg(mm(item.penWidth), cor(item.color));
    if (item.fill.isValid())
        css += QStringLiteral("background:%1;").arg(cor(item.fill));
    return QStringLiteral("<div style=\"position:absolute;%1\"></div>\n").arg(css);
}

} // namespace

QByteArray PreparedReport::toHtml() const {
    // Points to millimetres over the full sheet, margins included: 595 by 842 points gives about
    // 210 by 297 mm.
    const QSizeF papel = pageLayout().fullRectPoints().size() * (25.4 / 72.0);
    // The stylesheet is part of the string arg works on, so a percent sign followed by a digit in
    // it would be taken for a placeholder.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>%1</title>\n<style>\n"
                                  "body{margin:0;background:#808080}\n"
                                  ".p{position:relative;overflow:hidden;background:#fff;margin:4mm auto}\n"
                                  ".t{position:absolute;overflow:hidden;box-sizing:border-box;"
                                  "padding:0 0.5mm;line-height:1.15}\n"
                                  "@media print{body{background:#fff}.p{margin:0;page-break-after:always}}\n"
                                  "</style>\n</head>\n<body>\n")
                       .arg((pdfTitle.isEmpty() ? displayTitle() : pdfTitle).toHtmlEscaped());
    for (int p = 0; p < pageCount(); ++p) {
        html += QStringLiteral("<div class=\"p\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(papel.width()), mm(papel.height()));
        // The boxes are all positioned and have no z-index, so a later item covers an earlier one
        // and the order of the page's items has to be kept.
        for (const PreparedItem& item : pages[p]) {
            switch (item.kind) {
            case PreparedItem::Text:
                // The text is asked for with the page index, so one item can read differently from
                // page to page.
                html += texto(item, itemText(item, p));
                break;
            case PreparedItem::Line:
                html += linha(item);
                break;
            case PreparedItem::Rect:
                html += retangulo(item);
                break;
            case PreparedItem::Image:
                html += imagem(item);
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

void PreparedReport::writeHtml(const QString& path) const {
    const QByteArray html = toHtml();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure at any
    // of the three steps leaves an existing file as it was. The order matters: commit must come
    // after a complete write.
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit())
        throw ReportError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

} // namespace ortaga::report

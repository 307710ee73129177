/*
 * Sends laid-out pages to a painter, a PDF or a CSV. Item positions stay in millimetres until
 * paintPage scales them to the resolution of its device, so the same pages suit any painter.
 * writePdf paints each page into a PDF held in memory, adds the keywords to those bytes and only
 * then writes the file. writeSpreadsheet paints nothing: it rebuilds rows and columns from the
 * positions of the text items. Both take texts through itemText, which fills in the page marks,
 * and both save through QSaveFile, so a failed write leaves an existing file as it was.
 */
#include "PreparedReport.h"

#include "ReportError.h"
#include "ReportInterno.h"
#include "ReportTemplate.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <map>
#include <optional>

namespace ortaga::report {

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray pdfTextString(const QString& text) {
    QByteArray hex("<FEFF");
    // Or-ing 0x10000 forces five hex digits and mid(1) drops the first, which keeps leading zeros:
    // "A" is 0x10041, then "0041". Characters beyond the basic plane come out as their two
    // surrogates, as UTF-16 needs.
    for (QChar c : text)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}
} // namespace

namespace internal {
// QPdfWriter has no keywords: they go into a copy of its document information dictionary, added as an
// incremental update (new object, xref section and trailer pointing back at the first one).
bool appendPdfKeywords(QByteArray& pdf, const QString& keywords) {
    // The last trailer is the one in force. A "startxref" found before it means the layout is not
    // the expected one, and the bytes are left untouched.
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (trailer < 0 || start < trailer)
        return false;
    const QByteArray dict = pdf.mid(trailer, start - trailer);
    // Reads the first integer after a key of the trailer, so "/Info 2 0 R" gives 2; -1 when the
    // key is absent or no number follows.
    auto ref = [&](const char* key) {
        const qsizetype i = dict.indexOf(key);
        if (i < 0)
            return -1;
        bool ok = false;
        const int n = dict.mid(i + qstrlen(key)).trimmed().split(' ').value(0).toInt(&ok);
        return ok ? n : -1;
    };
    const int info = ref("/Info");
    const int size = ref("/Size");
    const int root = ref("/Root");
    bool ok = false;
    // The number after "startxref" (9 characters) is the byte offset of the existing xref section.
    // It becomes /Prev, through which a reader finds all the objects that are not replaced.
    const qint64 prev = pdf.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (info < 0 || size <= info || root < 0 || !ok)
        return false;
    const QByteArray head = QByteArray::number(info) + " 0 obj";
    // The newline in front keeps a search for "2 0 obj" from matching inside "12 0 obj".
    const qsizetype obj = pdf.lastIndexOf("\n" + head);
    const qsizetype open = obj < 0 ? -1 : pdf.indexOf("<<", obj);
    const qsizetype close = open < 0 ? -1 : pdf.indexOf(">>\nendobj", open);
    if (close < 0)
        return false;
    QByteArray update = "\n";
    // One past the present end, because the update opens with a newline: the offset must point at
    // the object number itself.
    const qint64 offset = pdf.size() + 1;
    // The copy stops before the closing ">>", so /Keywords lands inside the dictionary with the
    // existing entries kept. The object keeps its number, which is why /Size can stay the same.
    update +=
        head + "\n" + pdf.mid(open, close - open) + "/Keywords " + pdfTextString(keywords) + "\n>>\nendobj\n";
    // Taken before the xref text is appended, so it is the offset of the word "xref" that
    // startxref has to give.
    const qint64 xref = pdf.size() + update.size();
    // An xref entry is exactly 20 bytes: ten digits of offset, five of generation, the letter and
    // a two-character line end. The space before the newline is part of that length.
    update += "xref\n" + QByteArray::number(info) + " 1\n" +
              QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \ntrailer\n<< /Size " +
              QByteArray::number(size) + " /Root " + QByteArray::number(root) + " 0 R /Info " +
              QByteArray::number(info) + " 0 R /Prev " + QByteArray::number(prev) + " >>\nstartxref\n" +
              QByteArray::number(xref) + "\n%%EOF\n";
    pdf += update;
    return true;
}
} // namespace internal

QString PreparedReport::displayTitle() const {
    if (!title.trimmed().isEmpty())
        return title.trimmed();
    // Falls back on the name up to its first dot: "vendas.modelo.xml" gives "vendas".
    return name.section(QLatin1Char('.'), 0, 0);
}

QSizeF PreparedReport::pageSizeMm() const {
    if (!customPageSizeMm.isEmpty())
        return customPageSizeMm;
    return internal::Template::pageSize(orientation);
}

QPageLayout PreparedReport::pageLayout() const {
    // The custom size already states width and height as they are, so the orientation is not
    // applied to it.
    if (!customPageSizeMm.isEmpty())
        return QPageLayout(QPageSize(customPageSizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// `page` counts from 0 and is printed from 1. The page count is read at the time of the call, so
// the pages must all be in place before any text is asked for.
QString PreparedReport::itemText(const PreparedItem& item, int page) const {
    if (!item.pageMarks)
        return item.text;
    QString text = item.text;
    text.replace(internal::PageMark, QString::number(page + 1));
    text.replace(internal::PagesMark, QString::number(pageCount()));
    return text;
}

void PreparedReport::paintPage(QPainter& painter, int page) const {
    if (page < 0 || page >= pages.size())
        return;
    const QPaintDevice* device = painter.device();
    // Device units per millimetre: at 600 dpi, 600 / 25.4 is about 23.6, so a 210 mm page is about
    // 4961 units wide.
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;
    auto toDevice = [&](const QRectF& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };
    auto pen = [&](const QColor& color, double widthMm) {
        QPen p(color.isValid() ? color : QColor(Qt::black));
        // At least one device unit: 0.2 mm is about 4.7 units at 600 dpi but only 0.76 at 96 dpi,
        // which is raised to 1.
        p.setWidthF(std::max(1.0, widthMm * sx));
        // Flat caps end a line at its end points; square ones would lengthen it by half the pen's
        // width at each end.
        p.setCapStyle(Qt::FlatCap);
        return p;
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::optional<QFont> fonte; // the painter's font, set again only when it changes
    for (const PreparedItem& item : pages[page]) {
        const QRectF r = toDevice(item.rect);
        switch (item.kind) {
        case PreparedItem::Text: {
            // A text item must carry a style: the pointer is followed without a check.
            const TextStyle& style = *item.style;
            if (style.fill.isValid())
                painter.fillRect(r, style.fill);
            const QString text = itemText(item, page);
            if (!text.isEmpty()) {
                if (!fonte || *fonte != style.font) {
                    fonte = style.font;
                    painter.setFont(style.font);
                }
                painter.setPen(style.color);
                const QRectF inner = r.adjusted(kTextPadding * sx, 0, -kTextPadding * sx, 0);
                // Wrapping wins over `lines`. With neither, TextSingleLine treats line breaks in
                // the text as spaces.
                const int flags = style.align | (style.wrap    ? Qt::TextWordWrap
                                                 : style.lines ? 0
                                                               : Qt::TextSingleLine);
                painter.drawText(inner, flags, text);
            }
            // Borders follow the full rectangle, not the padded one, and are drawn even when the
            // text is empty.
            if (style.borders) {
                painter.setPen(pen(style.color, style.borderWidth));
                if (style.borders & Qt::LeftEdge)
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                if (style.borders & Qt::RightEdge)
                    painter.drawLine(r.topRight(), r.bottomRight());
                if (style.borders & Qt::TopEdge)
                    painter.drawLine(r.topLeft(), r.topRight());
                if (style.borders & Qt::BottomEdge)
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
            break;
        }
        case PreparedItem::Line:
            painter.setPen(pen(item.color, item.penWidth));
            painter.drawLine(QPointF(item.rect.left() * sx, item.rect.top() * sy),
                             QPointF(item.rect.right() * sx, item.rect.bottom() * sy));
            break;
        case PreparedItem::Rect:
            // A see-through border draws nothing: without a pen the PDF gets a plain filled rectangle
            // instead of the outline of a stroke.
            if (item.color.isValid() && item.color.alpha() == 0)
                painter.setPen(Qt::NoPen);
            else
                painter.setPen(pen(item.color, item.penWidth));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            // The painter is shared by the items that follow, so the brush does not outlive this
            // one.
            painter.setBrush(Qt::NoBrush);
            break;
        case PreparedItem::Image: {
            QRectF target = r;
            if (item.keepRatio && !item.image.isNull()) {
                // The picture is scaled to the largest size that fits and centred: 200 x 100
                // pixels in a 40 x 40 mm square become 40 x 20 mm, with 10 mm free above and
                // below.
                QSizeF size = item.image.size();
                size.scale(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft(), size);
                target.moveCenter(r.center());
            }
            painter.drawImage(target, item.image);
            break;
        }
        }
    }
    painter.restore();
}

void PreparedReport::writePdf(const QString& path) const {
    QByteArray pdf;
    {
        // The inner block ends the painter and destroys the writer and the buffer before `pdf` is
        // read: the trailer that the keywords need is written only when painting ends.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pageLayout());
        writer.setResolution(600);
        writer.setTitle(pdfTitle.isEmpty() ? name : pdfTitle);
        writer.setCreator(QStringLiteral("Ortaga"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
        for (int i = 0; i < pageCount(); ++i) {
            // The writer starts with a page already open, so a new one is asked for only between
            // pages.
            if (i > 0)
                writer.newPage();
            paintPage(painter, i);
        }
        painter.end();
    }
    if (!pdfKeywords.isEmpty() && !internal::appendPdfKeywords(pdf, pdfKeywords))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    // The target is opened only once the whole document is ready, and replaced only by commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw ReportError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

void PreparedReport::writeSpreadsheet(const QString& path) const {
    struct Cell {
        double x;
        QString text;
    };
    // Lines in printing order, each with its texts.
    QList<QList<Cell>> lines;
    QList<double> lefts, otherLefts; // columns come from the rows and their heads when there are any
    // Rounding makes texts that are almost aligned share a key: 10.1 and 10.2 both give 10.0,
    // while 10.3 gives 10.5. Halves are exact in a double, so equal keys compare equal in the maps
    // and in unique().
    auto key = [](double mm) { return qRound(mm * 2) / 2.0; }; // half-millimetre grid
    for (int p = 0; p < pageCount(); ++p) {
        // band instance -> (line top -> cells)
        std::map<int, std::map<double, QList<Cell>>> bands;
        for (const PreparedItem& item : pages[p]) {
            if (item.kind != PreparedItem::Text || item.repeated || item.bandKind == BandKind::PageFooter ||
                (item.bandKind == BandKind::PageHeader && p > 0))
                continue;
            const double x = key(item.rect.left());
            bands[item.band][key(item.rect.top())].append({x, itemText(item, p)});
            (item.bandKind == BandKind::Record || item.bandKind == BandKind::Header ? lefts : otherLefts)
                .append(x);
        }
        for (auto& [band, byTop] : bands)
            for (auto& [top, cells] : byTop) {
                std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.x < b.x; });
                lines.append(cells);
            }
    }
    if (lefts.isEmpty())
        lefts = otherLefts;
    std::sort(lefts.begin(), lefts.end());
    // unique() drops only neighbouring duplicates, and the binary search below needs order too, so
    // the sort comes first.
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());

    auto quote = [](QString text) {
        // U+2029 is Qt's paragraph separator; it becomes a plain newline before the test, so such
        // a text gets its quotes. A quote inside is doubled: a"b is written "a""b".
        text.replace(QChar(0x2029), '\n');
        if (text.contains(';') || text.contains('"') || text.contains('\n') || text.contains('\r'))
            return '"' + text.replace('"', QStringLiteral("\"\"")) + '"';
        return text;
    };
    QByteArray out("\xEF\xBB\xBF");
    for (const auto& cells : lines) {
        QStringList columns(std::max<qsizetype>(1, lefts.size()));
        for (const Cell& c : cells) {
            // The column whose left edge is the nearest at or before the text.
            const int col =
                std::max(0, int(std::upper_bound(lefts.begin(), lefts.end(), c.x) - lefts.begin()) - 1);
            // Texts that fall into the same column are joined by a space, from left to right
            // because the cells are sorted.
            columns[col] = columns[col].isEmpty() ? c.text : columns[col] + ' ' + c.text;
        }
        // Empty columns at the end are dropped, so lines may have different numbers of fields;
        // empty ones in between stay and hold the positions.
        while (!columns.isEmpty() && columns.last().isEmpty())
            columns.removeLast();
        for (QString& c : columns)
            c = quote(c);
        out += columns.join(';').toUtf8() + "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw ReportError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

} // namespace ortaga::report

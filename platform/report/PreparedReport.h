#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace ortaga::report {

enum class BandKind {
    Title,
    PageHeader,
    Header,
    GroupHeader,
    Record,
    GroupFooter,
    Footer,
    Summary,
    PageFooter
};

struct TextStyle {
    QFont font;
    QColor color = Qt::black;
    QColor fill; // invalid: no background
    int align = Qt::AlignLeft | Qt::AlignTop;
    int borders = 0; // Qt::Edge flags
    double borderWidth = 0.2;
    bool wrap = false;
    bool lines = false; // without wrap: the text's own line breaks still break lines
};

// One thing drawn on a page; positions in mm from the page's top-left corner.
struct PreparedItem {
    enum Kind { Text, Line, Rect, Image };
    Kind kind = Text;
    QRectF rect; // a line runs from topLeft to bottomRight
    QString text;
    std::shared_ptr<const TextStyle> style;
    QImage image;
    QColor color = Qt::black;
    QColor fill;
    double penWidth = 0.2;
    bool keepRatio = true;
    bool pageMarks = false; // text holds page number or page count marks
    int band = 0;           // band instance, in printing order
    BandKind bandKind = BandKind::Record;
    bool repeated = false; // a header or master row printed again on a new page
};

// The laid-out pages of a report, ready for any output.
class PreparedReport {
public:
    QString name;
    QString title; // the report's name for its reader; displayTitle() falls back on the file name
    QString displayTitle() const;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // A paper of its own (a receipt roll), in mm; empty: A4 in the orientation above.
    QSizeF customPageSizeMm;
    // PDF document information: the title (empty: the report's name) and the keywords (none when empty).
    QString pdfTitle;
    QString pdfKeywords;
    QList<QList<PreparedItem>> pages;

    int pageCount() const { return int(pages.size()); }
    QSizeF pageSizeMm() const;
    QPageLayout pageLayout() const;

    // Text of an item with its page marks filled in.
    QString itemText(const PreparedItem& item, int page) const;

    // Draws one page (0-based) on a painter whose device has its own resolution; origin at the page's corner.
    void paintPage(QPainter& painter, int page) const;

    // Outputs; each throws ReportError.
    void writePdf(const QString& path) const;
    // CSV with ";" in UTF-8 with a byte-order mark (what spreadsheet programs in Brazil open as they are):
    // one line per printed line of the bands (page headers of the first page only, no page footers, no
    // repeated headers); the columns are the left edges of the record and header texts, any other text
    // goes into the column it starts in.
    void writeSpreadsheet(const QString& path) const;
    // One HTML page holding every page at its paper size, texts placed as printed, pictures embedded.
    QByteArray toHtml() const;
    void writeHtml(const QString& path) const;
};

namespace internal {
// Private-use characters that stand for the page number and page count until a page is drawn.
inline constexpr QChar PageMark = QChar(0xE000);
inline constexpr QChar PagesMark = QChar(0xE001);
// Adds the keywords to the document information of a PDF written by QPdfWriter; false when the file
// does not have the expected trailer.
bool appendPdfKeywords(QByteArray& pdf, const QString& keywords);
} // namespace internal

} // namespace ortaga::report

#pragma once

#include "PreparedReport.h"

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>

// The parsed form of a template file; see Report.h for the file format.
namespace ortaga::report::internal {

enum class Builtin { None, Page, Pages, Date, Time, Line };
enum class Aggregate { None, Sum, Count, Avg, Min, Max };

struct Expr {
    enum Kind { Literal, Field, Name, Total };
    Kind kind = Literal;
    QString text;    // literal text
    QString dataset; // Field and Total (empty for a single name)
    QString field;   // Field and Total (empty for COUNT(ds)); Name: the name
    Builtin builtin = Builtin::None;
    Aggregate aggregate = Aggregate::None;
    QString format;
    int line = 0;
};

struct TextTemplate {
    QList<Expr> parts;
    bool constant() const { return parts.isEmpty() || (parts.size() == 1 && parts[0].kind == Expr::Literal); }
};

struct Item {
    PreparedItem::Kind kind = PreparedItem::Text;
    QRectF rect; // mm in the band; a line from topLeft to bottomRight
    TextTemplate text;
    std::shared_ptr<TextStyle> style;
    QString imageDataset, imageField; // picture or path from a field
    TextTemplate imageFile;           // path (may hold expressions)
    QColor color = Qt::black;
    QColor fill;
    double penWidth = 0.2;
    bool keepRatio = true;
    int line = 0;
};

struct Band {
    bool present = false;
    BandKind kind = BandKind::Record;
    double height = 0;
    bool newPageBefore = false;
    bool newPageAfter = false;
    bool repeat = false;
    QList<Item> items;
    int line = 0;
};

struct Group {
    TextTemplate key;
    Band header, footer;
    int line = 0;
};

struct Section {
    QString dataset;
    bool printIfEmpty = false; // header and footer also when the dataset has no rows
    QStringList masterFields, detailFields;
    Band header, record, footer;
    QList<Group> groups;
    std::shared_ptr<Section> detail;
    int line = 0;
};

struct Template {
    QString name;    // file name, for messages
    QString caption; // the title attribute: what the user reads as the report's name (empty: none)
    QString folder;  // for relative picture paths
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    Band title, pageHeader, pageFooter, summary;
    QList<std::shared_ptr<Section>> sections;
    // Rows of cells whose fixed widths pass the printable width (each as "linha N: ..."); they print cut.
    QStringList overflows;

    static QSizeF pageSize(QPageLayout::Orientation orientation);
    double contentWidth() const;
};

// Throws ReportError naming the file and line.
std::shared_ptr<Template> parseTemplate(const QByteArray& xml, const QString& name, const QString& folder);

// Text with bracketed expressions; throws ReportError on a malformed expression.
TextTemplate parseText(const QString& text, int line, const QString& defaultFormat,
                       const QString& templateName);

bool isValidFormat(const QString& format);

} // namespace ortaga::report::internal

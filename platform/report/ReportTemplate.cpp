/*
 * Turns the XML of a report template into a Template tree, or throws a ReportError that names the
 * template and a line. parseTemplate() makes a Parser for one document, and run() reads the
 * attributes of the report element before its children, because the bands need the page's
 * orientation and margins to work out default widths. The parser moves forward through the XML
 * once, so an element's attributes and line must be taken before its content is read. Style and
 * format pass down as copies, while text goes through parseText(), which splits it into literals
 * and bracketed expressions.
 */
#include "ReportTemplate.h"

#include "ReportError.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>

namespace ortaga::report::internal {

namespace {

// checkAttributes() accepts these names on top of an element's own list when its style argument is
// true. inherit() reads the same names; one added here but not there would be accepted and then
// have no effect.
const QSet<QString> kStyleAttributes = {"font",        "size", "bold",  "italic", "underline",
                                        "color",       "fill", "align", "valign", "border",
                                        "borderWidth", "wrap", "format"};

// Style and default format handed down from report to band to cells to item.
struct Inherited {
    TextStyle style;
    QString format;
};

// Errors in a template all leave through this throw. Since it never returns, functions such as
// flag() can end on an error call with no return value after it.
[[noreturn]] void fail(const QString& name, int line, const QString& message) {
    throw ReportError(
        QStringLiteral("Erro no modelo de relatório %1, linha %2: %3").arg(name).arg(line).arg(message));
}

// Holds the reader, the name used in messages and the template being filled. The reader cannot go
// back, so one Parser serves one call of run().
class Parser {
public:
    Parser(const QByteArray& xml, const QString& name) : m_xml(xml), m_name(name) {}

    std::shared_ptr<Template> run(const QString& folder);

private:
    // Reports at the reader's present position. Where the reader has already moved past the
    // culprit, as with a section that lacks its record, call fail() with the line saved earlier.
    [[noreturn]] void error(const QString& message) { fail(m_name, line(), message); }
    int line() const { return int(m_xml.lineNumber()); }

    void checkAttributes(const QSet<QString>& allowed, bool style);
    QString attr(const QString& name) const { return m_xml.attributes().value(name).toString(); }
    bool has(const QString& name) const { return m_xml.attributes().hasAttribute(name); }
    double number(const QString& name, double fallback);
    bool flag(const QString& name, bool fallback);
    QColor color(const QString& name, const QColor& fallback);
    Inherited inherit(const Inherited& outer);

    void readBand(Band& band, BandKind kind, const Inherited& outer, bool header = false,
                  bool repeatDefault = false);
    std::shared_ptr<Section> readSection(const Inherited& outer, bool detail);
    void readGroup(Section& section, const Inherited& outer);
    void readCells(Band& band, const Inherited& outer);
    Item readText(const Inherited& style, double x, double y, double w, double h);
    void readChildrenEnd(); // element must be empty
    bool nextChild();

    QXmlStreamReader m_xml;
    QString m_name;
    std::shared_ptr<Template> m_template;
};

// Moves to the next child of the current element. After true the reader is on the child's start
// tag, and the caller must consume that child up to its end tag before calling again, or
// grandchildren would be taken for siblings. After false the reader is on the parent's own end
// tag. Comments and blank text are skipped.
bool Parser::nextChild() {
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isStartElement())
            return true;
        if (m_xml.isEndElement())
            return false;
        // Indentation between elements is fine, but stray words are refused, so text typed outside
        // a text or cell element is not silently lost.
        if (m_xml.isCharacters() && !m_xml.isWhitespace())
            error(QStringLiteral("texto fora de um elemento: \"%1\"").arg(m_xml.text().toString().trimmed()));
    }
    // atEnd() also turns true on malformed or truncated XML, so without this test a broken file
    // would look like an element with no more children.
    if (m_xml.hasError())
        error(m_xml.errorString());
    return false;
}

// Consumes the end tag of a line, rect or image. It is needed even when the element is written as
// empty, because the reader still reports an end element that nextChild() in the caller would take
// for the band's own.
void Parser::readChildrenEnd() {
    if (nextChild())
        error(QStringLiteral("elemento inesperado <%1>").arg(m_xml.name().toString()));
}

// Refuses unknown attributes, so a misspelt name stops the parse instead of leaving a default in
// place unnoticed.
void Parser::checkAttributes(const QSet<QString>& allowed, bool style) {
    for (const auto& a : m_xml.attributes()) {
        const QString n = a.name().toString();
        if (!allowed.contains(n) && !(style && kStyleAttributes.contains(n)))
            error(QStringLiteral("atributo desconhecido '%1' em <%2>").arg(n, m_xml.name().toString()));
    }
}

// A missing attribute gives the fallback; one that is present must be a number of zero or more, so
// an empty value is an error. The fallback itself is not checked.
double Parser::number(const QString& name, double fallback) {
    if (!has(name))
        return fallback;
    bool ok = false;
    const double v = attr(name).trimmed().toDouble(&ok);
    if (!ok || v < 0)
        error(QStringLiteral("valor inválido para '%1': \"%2\"").arg(name, attr(name)));
    return v;
}

bool Parser::flag(const QString& name, bool fallback) {
    if (!has(name))
        return fallback;
    const QString v = attr(name).trimmed().toLower();
    if (v == "true" || v == "1")
        return true;
    if (v == "false" || v == "0")
        return false;
    error(QStringLiteral("valor inválido para '%1': \"%2\" (use true ou false)").arg(name, attr(name)));
}

// Tells a missing attribute from an emptied one: with no fill attribute the inherited colour
// stays, while fill="none" or fill="" returns an invalid QColor and so drops the inherited one.
QColor Parser::color(const QString& name, const QColor& fallback) {
    if (!has(name))
        return fallback;
    const QString v = attr(name).trimmed();
    if (v.isEmpty() || v == "none")
        return QColor();
    QColor c(v);
    if (!c.isValid())
        error(QStringLiteral("cor inválida para '%1': \"%2\"").arg(name, v));
    return c;
}

// Works on a copy of the outer style and replaces just what the current element states, so
// siblings do not affect each other. It reads the attributes under the reader, hence it must run
// before nextChild() or readText() moves on.
Inherited Parser::inherit(const Inherited& outer) {
    Inherited in = outer;
    TextStyle& s = in.style;
    if (has("font"))
        s.font.setFamily(attr("font"));
    if (has("size")) {
        const double size = number("size", 9);
        // number() lets zero through, which is no usable point size, so it is refused here.
        if (size <= 0)
            error(QStringLiteral("tamanho de fonte inválido"));
        s.font.setPointSizeF(size);
    }
    s.font.setBold(flag("bold", s.font.bold()));
    s.font.setItalic(flag("italic", s.font.italic()));
    s.font.setUnderline(flag("underline", s.font.underline()));
    s.color = color("color", s.color);
    s.fill = color("fill", s.fill);
    if (has("align")) {
        static const QHash<QString, int> aligns = {{"left", Qt::AlignLeft},
                                                   {"center", Qt::AlignHCenter},
                                                   {"right", Qt::AlignRight},
                                                   {"justify", Qt::AlignJustify}};
        const QString v = attr("align").trimmed().toLower();
        if (!aligns.contains(v))
            error(QStringLiteral("alinhamento inválido: \"%1\"").arg(attr("align")));
        // One integer holds both directions. Keeping the vertical bits and replacing the
        // horizontal ones lets a cell with align="right" inside a band with valign="center" end up
        // as AlignRight | AlignVCenter. The valign branch does the reverse.
        s.align = (s.align & Qt::AlignVertical_Mask) | aligns.value(v);
    }
    if (has("valign")) {
        static const QHash<QString, int> aligns = {
            {"top", Qt::AlignTop}, {"center", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}};
        const QString v = attr("valign").trimmed().toLower();
        if (!aligns.contains(v))
            error(QStringLiteral("alinhamento vertical inválido: \"%1\"").arg(attr("valign")));
        s.align = (s.align & Qt::AlignHorizontal_Mask) | aligns.value(v);
    }
    if (has("border")) {
        static const QHash<QString, int> edges = {
            {"left", Qt::LeftEdge},
            {"top", Qt::TopEdge},
            {"right", Qt::RightEdge},
            {"bottom", Qt::BottomEdge},
            {"all", Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge},
            {"none", 0}};
        // The list replaces the inherited borders and does not add to them: under a band with
        // border="all", a cell with border="left bottom" has just those two edges. An empty value
        // or "none" leaves 0.
        int borders = 0;
        for (const QString& part : attr("border").toLower().split(' ', Qt::SkipEmptyParts)) {
            if (!edges.contains(part))
                error(QStringLiteral("borda inválida: \"%1\"").arg(part));
            borders |= edges.value(part);
        }
        s.borders = borders;
    }
    s.borderWidth = number("borderWidth", s.borderWidth);
    s.wrap = flag("wrap", s.wrap);
    if (has("format")) {
        in.format = attr("format").trimmed().toUpper();
        // An empty format attribute is allowed and clears the inherited format, unlike an empty
        // format after the bar in an expression, which parseExpression() refuses.
        if (!in.format.isEmpty() && !isValidFormat(in.format))
            error(QStringLiteral("formato desconhecido: \"%1\"").arg(attr("format")));
    }
    return in;
}

// Reads the whole document and returns the finished template. Any error throws, so a partly filled
// template never reaches the caller.
std::shared_ptr<Template> Parser::run(const QString& folder) {
    m_template = std::make_shared<Template>();
    m_template->name = m_name;
    m_template->folder = folder;
    if (!nextChild()) {
        if (m_xml.hasError())
            error(m_xml.errorString());
        error(QStringLiteral("arquivo vazio"));
    }
    if (m_xml.name() != QLatin1String("report"))
        error(QStringLiteral("o elemento principal deve ser <report>"));
    checkAttributes({"orientation", "margins", "paper", "title"}, true);
    m_template->caption = attr("title").trimmed();
    if (has("paper") && attr("paper").trimmed().compare("A4", Qt::CaseInsensitive) != 0)
        error(QStringLiteral("papel não suportado: \"%1\" (apenas A4)").arg(attr("paper")));
    if (has("orientation")) {
        const QString o = attr("orientation").trimmed().toLower();
        if (o == "landscape")
            m_template->orientation = QPageLayout::Landscape;
        else if (o != "portrait")
            error(QStringLiteral("orientação inválida: \"%1\" (portrait ou landscape)")
                      .arg(attr("orientation")));
    }
    // Accepts one number for all four sides or four in the order left, top, right, bottom, which
    // is also the argument order of QMarginsF. "10" gives 10 mm all round, "20 10 15 10" gives 20
    // left and 15 right, and two or three numbers are an error.
    if (has("margins")) {
        QList<double> m;
        for (const QString& part : attr("margins").split(' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            m << part.toDouble(&ok);
            if (!ok || m.last() < 0)
                error(QStringLiteral("margens inválidas: \"%1\"").arg(attr("margins")));
        }
        if (m.size() == 1)
            m_template->margins = QMarginsF(m[0], m[0], m[0], m[0]);
        else if (m.size() == 4)
            m_template->margins = QMarginsF(m[0], m[1], m[2], m[3]);
        else
            error(QStringLiteral("margens inválidas: \"%1\" (esquerda topo direita base)")
                      .arg(attr("margins")));
    }
    // Starting point of the inheritance chain: Arial at 9 points, then whatever the report element
    // sets. The bands and sections below start from this result.
    Inherited base;
    base.style.font = QFont(QStringLiteral("Arial"));
    base.style.font.setPointSizeF(9);
    base = inherit(base);

    while (nextChild()) {
        const QString n = m_xml.name().toString();
        Band* band = nullptr;
        BandKind kind{};
        if (n == "pageHeader")
            band = &m_template->pageHeader, kind = BandKind::PageHeader;
        else if (n == "title")
            band = &m_template->title, kind = BandKind::Title;
        else if (n == "summary")
            band = &m_template->summary, kind = BandKind::Summary;
        else if (n == "pageFooter")
            band = &m_template->pageFooter, kind = BandKind::PageFooter;
        // The four page-level bands are single fields of the template, so a second one would add
        // its items to the first; the present flag catches that. Sections go into a list, so
        // masterData may occur several times.
        if (band) {
            if (band->present)
                error(QStringLiteral("<%1> repetido").arg(n));
            readBand(*band, kind, base);
        } else if (n == "masterData") {
            m_template->sections << readSection(base, false);
        } else {
            error(QStringLiteral("elemento desconhecido <%1>").arg(n));
        }
    }
    // The loop above stops at the end tag of the root. Reading on to the end of the document
    // brings out errors in what follows it.
    while (!m_xml.hasError() && !m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isStartElement())
            error(QStringLiteral("elemento fora de <report>"));
    }
    if (m_xml.hasError())
        error(m_xml.errorString());
    const QSizeF page = Template::pageSize(m_template->orientation);
    const QMarginsF& mg = m_template->margins;
    if (mg.left() + mg.right() >= page.width() - 10 ||
        mg.top() + mg.bottom() + m_template->pageHeader.height + m_template->pageFooter.height >=
            page.height() - 10)
        fail(m_name, 1,
             QStringLiteral("margens e cabeçalho/rodapé de página não deixam espaço para o conteúdo"));
    return m_template;
}

// Reads a masterData element or, with detail true, a detailData element nested in one. It calls
// itself for nested details, so they can go several levels deep, with at most one detail directly
// inside a section.
std::shared_ptr<Section> Parser::readSection(const Inherited& outer, bool detail) {
    auto section = std::make_shared<Section>();
    // Saved now because the missing record is noticed only after the children are read, when the
    // reader is already at the end tag.
    section->line = line();
    if (detail)
        checkAttributes({"dataset", "masterFields", "detailFields"}, true);
    else
        checkAttributes({"dataset", "printIfEmpty"}, true);
    section->dataset = attr("dataset").trimmed();
    section->printIfEmpty = !detail && flag("printIfEmpty", false);
    if (section->dataset.isEmpty())
        error(QStringLiteral("<%1> sem o atributo dataset").arg(m_xml.name().toString()));
    if (detail) {
        // The two lists must be equally long: "PEDIDO; FILIAL" against "NUMERO; FILIAL" gives two
        // names each, trimmed. Empty parts are dropped before counting, and leaving out both
        // attributes passes as zero against zero.
        section->masterFields = attr("masterFields").split(';', Qt::SkipEmptyParts);
        section->detailFields = attr("detailFields").split(';', Qt::SkipEmptyParts);
        for (QString& f : section->masterFields)
            f = f.trimmed();
        for (QString& f : section->detailFields)
            f = f.trimmed();
        if (section->masterFields.size() != section->detailFields.size())
            error(QStringLiteral("masterFields e detailFields devem ter o mesmo número de campos"));
    }
    const Inherited style = inherit(outer);
    while (nextChild()) {
        const QString n = m_xml.name().toString();
        // A second header, record, footer or detailData fails its test and falls through to the
        // error at the end of the chain. Groups may repeat and keep their order in the file.
        if (n == "header" && !section->header.present)
            readBand(section->header, BandKind::Header, style, true, true);
        else if (n == "record" && !section->record.present)
            readBand(section->record, BandKind::Record, style, true, false);
        else if (n == "footer" && !section->footer.present)
            readBand(section->footer, BandKind::Footer, style);
        else if (n == "group")
            readGroup(*section, style);
        else if (n == "detailData" && !section->detail)
            section->detail = readSection(style, true);
        else
            error(QStringLiteral("elemento inesperado <%1> em <%2>")
                      .arg(n, detail ? "detailData" : "masterData"));
    }
    if (!section->record.present)
        fail(m_name, section->line,
             QStringLiteral("<%1> sem <record>").arg(detail ? "detailData" : "masterData"));
    return section;
}

// Builds the group locally and appends it to the section once its bands have been read. Header and
// footer are both optional.
void Parser::readGroup(Section& section, const Inherited& outer) {
    Group group;
    group.line = line();
    checkAttributes({"by"}, true);
    if (attr("by").trimmed().isEmpty())
        error(QStringLiteral("<group> sem o atributo by"));
    // The key is a text template, so fields need brackets: by="[itens.GRUPO]" gives a Field part,
    // while by="itens.GRUPO" would be a constant literal. No default format is handed in, so the
    // inherited one does not affect the key.
    group.key = parseText(attr("by"), line(), QString(), m_name);
    const Inherited style = inherit(outer);
    while (nextChild()) {
        const QString n = m_xml.name().toString();
        if (n == "header" && !group.header.present)
            readBand(group.header, BandKind::GroupHeader, style, true, false);
        else if (n == "footer" && !group.footer.present)
            readBand(group.footer, BandKind::GroupFooter, style);
        else
            error(QStringLiteral("elemento inesperado <%1> em <group>").arg(n));
    }
    section.groups << group;
}

// Fills a band that its caller has checked is not yet present. The header argument means that the
// repeat attribute is accepted, which also holds for records; repeatDefault is its value when
// absent, true just for a section's header. Other bands refuse the attribute and keep repeat
// false.
void Parser::readBand(Band& band, BandKind kind, const Inherited& outer, bool header, bool repeatDefault) {
    band.present = true;
    band.kind = kind;
    band.line = line();
    QSet<QString> allowed = {"height", "newPageBefore", "newPageAfter"};
    if (header)
        allowed << "repeat";
    checkAttributes(allowed, true);
    band.height = number("height", 0);
    band.newPageBefore = flag("newPageBefore", false);
    band.newPageAfter = flag("newPageAfter", false);
    band.repeat = header && flag("repeat", repeatDefault);
    const Inherited style = inherit(outer);
    // Depends on orientation and margins, which run() has set before it reads the first band.
    const double width = m_template->contentWidth();
    while (nextChild()) {
        const QString n = m_xml.name().toString();
        if (n == "text") {
            checkAttributes({"x", "y", "w", "h"}, true);
            const double x = number("x", 0), y = number("y", 0);
            // Without w and h an item reaches the right margin and the bottom of the band. With
            // 190 mm of content width, x=150 gives w=40; an x beyond the width gives 0 and not a
            // negative size. In a band without a height, h also defaults to 0.
            const double w = number("w", std::max(0.0, width - x)),
                         h = number("h", std::max(0.0, band.height - y));
            band.items << readText(inherit(style), x, y, w, h);
        } else if (n == "cells") {
            readCells(band, style);
        } else if (n == "line") {
            checkAttributes({"x1", "y1", "x2", "y2", "width", "color"}, false);
            Item item;
            item.kind = PreparedItem::Line;
            item.line = line();
            // The rectangle just carries the two end points. A line that rises or runs leftwards
            // gives it a negative height or width, so it must not be normalized, or the slope
            // would change.
            item.rect =
                QRectF(QPointF(number("x1", 0), number("y1", 0)), QPointF(number("x2", 0), number("y2", 0)));
            item.penWidth = number("width", 0.2);
            item.color = color("color", Qt::black);
            band.items << item;
            readChildrenEnd();
        } else if (n == "rect") {
            checkAttributes({"x", "y", "w", "h", "width", "color", "fill"}, false);
            Item item;
            item.kind = PreparedItem::Rect;
            item.line = line();
            const double x = number("x", 0), y = number("y", 0);
            item.rect = QRectF(x, y, number("w", std::max(0.0, width - x)),
                               number("h", std::max(0.0, band.height - y)));
            item.penWidth = number("width", 0.2);
            item.color = color("color", Qt::black);
            item.fill = color("fill", QColor());
            band.items << item;
            readChildrenEnd();
        } else if (n == "image") {
            checkAttributes({"x", "y", "w", "h", "field", "file", "keepRatio"}, false);
            Item item;
            item.kind = PreparedItem::Image;
            item.line = line();
            const double x = number("x", 0), y = number("y", 0);
            item.rect = QRectF(x, y, number("w", std::max(0.0, width - x)),
                               number("h", std::max(0.0, band.height - y)));
            item.keepRatio = flag("keepRatio", true);
            if (has("field")) {
                // Wrapping the value in brackets reuses the expression parser. "empresa.LOGO"
                // gives one Field part and is accepted; "LOGO" gives a Name and
                // "MAX(empresa.LOGO)" a Total, and both are refused.
                const TextTemplate ref = parseText("[" + attr("field") + "]", line(), QString(), m_name);
                if (ref.parts.size() != 1 || ref.parts[0].kind != Expr::Field)
                    error(QStringLiteral("field deve ser conjunto.CAMPO: \"%1\"").arg(attr("field")));
                item.imageDataset = ref.parts[0].dataset;
                item.imageField = ref.parts[0].field;
            }
            if (has("file"))
                item.imageFile = parseText(attr("file"), line(), QString(), m_name);
            if (!has("field") && !has("file"))
                error(QStringLiteral("<image> precisa de field ou file"));
            band.items << item;
            readChildrenEnd();
        } else {
            error(QStringLiteral("elemento desconhecido <%1>").arg(n));
        }
    }
}

// Lays cells side by side from x, all with the same y and height. It needs two passes, since the
// width of a cell without w is known only after the fixed widths have been added up.
void Parser::readCells(Band& band, const Inherited& outer) {
    const int inicio = line();
    checkAttributes({"x", "y", "h"}, true);
    double x = number("x", 0);
    const double y = number("y", 0);
    const double h = number("h", std::max(0.0, band.height - y));
    const Inherited style = inherit(outer);
    const double width = m_template->contentWidth();
    // A cell without a width takes the room its neighbours leave (shared when several have none), so the
    // cells after it stay inside the margin.
    QList<Item> cells;
    QList<bool> flexible;
    double fixed = 0;
    while (nextChild()) {
        if (m_xml.name() != QLatin1String("cell"))
            error(QStringLiteral("elemento inesperado <%1> em <cells>").arg(m_xml.name().toString()));
        checkAttributes({"w"}, true);
        // Asked before readText() runs, because that moves the reader off the cell's attributes.
        // An explicit w="0" counts as a fixed width and not as a flexible one.
        const bool semLargura = !has("w");
        const double w = number("w", 0);
        fixed += w;
        flexible << semLargura;
        cells << readText(inherit(style), 0, y, w, h);
    }
    // Too wide a row is noted and parsing goes on. The 0.001 mm of slack keeps rounding in the sum
    // of widths from flagging a row that fits exactly.
    if (x + fixed > width + 0.001)
        m_template->overflows << QStringLiteral(
                                     "linha %1: células de %2 mm a partir de %3 mm, além dos %4 mm "
                                     "de largura útil da página")
                                     .arg(inicio)
                                     .arg(fixed, 0, 'f', 1)
                                     .arg(x, 0, 'f', 1)
                                     .arg(width, 0, 'f', 1);
    // With 190 mm available, x=0 and cells of 50, none, 40, none, the remaining 100 is shared by
    // two, so the cells start at 0, 50, 100 and 140. If the fixed cells already fill the row,
    // flexible ones get width 0.
    const qsizetype flexiveis = std::count(flexible.begin(), flexible.end(), true);
    const double resto = flexiveis > 0 ? std::max(0.0, width - x - fixed) / double(flexiveis) : 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        Item& c = cells[i];
        const double w = flexible[i] ? resto : c.rect.width();
        c.rect = QRectF(x, y, w, h);
        x += w;
        band.items << c;
    }
}

// Used for both text and cell elements. It consumes the element through its end tag, so the caller
// can go straight on with nextChild().
Item Parser::readText(const Inherited& style, double x, double y, double w, double h) {
    Item item;
    item.kind = PreparedItem::Text;
    item.line = line();
    item.rect = QRectF(x, y, w, h);
    item.style = std::make_shared<TextStyle>(style.style);
    const int startLine = line();
    QString text;
    // The reader may deliver the content in several pieces, for example around a comment or a
    // CDATA section, so they are joined before parsing; an expression could otherwise be cut in
    // two.
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isCharacters())
            text += m_xml.text();
        else if (m_xml.isEndElement())
            break;
        else if (m_xml.isStartElement())
            error(QStringLiteral("elemento <%1> dentro de texto").arg(m_xml.name().toString()));
    }
    if (m_xml.hasError())
        error(m_xml.errorString());
    item.text = parseText(text.trimmed(), startLine, style.format, m_name);
    return item;
}

const QSet<QString> kFormats = {"N0", "N1", "N2", "N3", "N4", "F0", "F1",
                                "F2", "F3", "F4", "C",  "D",  "DT", "T"};

// Parses what stands between the brackets, as in SUM(itens.VALOR)|N2. The format is cut off first,
// then an aggregate call is tried, then a reference with a dot, and a single name is what remains.
Expr parseExpression(const QString& source, int line, const QString& defaultFormat, const QString& name) {
    static const QRegularExpression total(QStringLiteral(R"(^([A-Za-z]+)\s*\((.*)\)$)"));
    // A name is either in double quotes, which allows spaces and dots, or a run of word characters
    // and '#'. The Unicode option lets unquoted names have accented letters.
    static const QRegularExpression ref(
        QStringLiteral(R"re(^("([^"]+)"|[\w#]+)\s*(?:\.\s*("([^"]+)"|[\w#]+))?$)re"),
        QRegularExpression::UseUnicodePropertiesOption);
    Expr e;
    e.line = line;
    QString body = source;
    e.format = defaultFormat;
    // A format given here wins over the inherited one. It is put in upper case before the check
    // because kFormats holds upper-case names, so n2 works as N2.
    const int bar = body.lastIndexOf('|');
    if (bar >= 0) {
        e.format = body.mid(bar + 1).trimmed().toUpper();
        body = body.left(bar);
        if (!isValidFormat(e.format))
            fail(name, line, QStringLiteral("formato desconhecido \"%1\" em [%2]").arg(e.format, source));
    }
    body = body.trimmed();
    if (body.isEmpty())
        fail(name, line, QStringLiteral("expressão vazia []"));

    // Groups 2 and 4 are the names without their quotes and are empty for unquoted names, where
    // groups 1 and 3 serve. "Nota Fiscal".VALOR, with the quotes, gives Nota Fiscal and VALOR; a
    // single name leaves second empty.
    auto parseRef = [&](const QString& text, QString& first, QString& second) {
        const auto m = ref.match(text.trimmed());
        if (!m.hasMatch())
            fail(name, line, QStringLiteral("expressão inválida [%1]").arg(source));
        first = m.captured(2).isEmpty() ? m.captured(1) : m.captured(2);
        second = m.captured(4).isEmpty() ? m.captured(3) : m.captured(4);
    };

    const auto t = total.match(body);
    if (t.hasMatch()) {
        static const QHash<QString, Aggregate> functions = {{"SUM", Aggregate::Sum},
                                                            {"COUNT", Aggregate::Count},
                                                            {"AVG", Aggregate::Avg},
                                                            {"MIN", Aggregate::Min},
                                                            {"MAX", Aggregate::Max}};
        const QString fn = t.captured(1).toUpper();
        if (!functions.contains(fn))
            fail(name, line, QStringLiteral("função desconhecida %1 em [%2]").arg(t.captured(1), source));
        e.kind = Expr::Total;
        e.aggregate = functions.value(fn);
        parseRef(t.captured(2), e.dataset, e.field);
        // COUNT(itens) is complete with a dataset alone, while SUM(itens) has no field to work on
        // and is refused.
        if (e.field.isEmpty() && e.aggregate != Aggregate::Count)
            fail(name, line, QStringLiteral("%1 precisa de conjunto.CAMPO em [%2]").arg(fn, source));
        return e;
    }
    QString first, second;
    parseRef(body, first, second);
    if (!second.isEmpty()) {
        e.kind = Expr::Field;
        e.dataset = first;
        e.field = second;
        return e;
    }
    static const QHash<QString, Builtin> builtins = {
        {"PAGE", Builtin::Page},        {"PAGE#", Builtin::Page},        {"PAGES", Builtin::Pages},
        {"TOTALPAGES", Builtin::Pages}, {"TOTALPAGES#", Builtin::Pages}, {"DATE", Builtin::Date},
        {"TIME", Builtin::Time},        {"LINE", Builtin::Line},         {"LINE#", Builtin::Line}};
    // A name that is no builtin is not an error at this stage: it keeps Builtin::None and its
    // spelling in field. The lookup ignores case, and a name with a dataset, such as itens.PAGE,
    // has already returned as a Field.
    e.kind = Expr::Name;
    e.field = first;
    e.builtin = builtins.value(first.toUpper(), Builtin::None);
    return e;
}

} // namespace

bool isValidFormat(const QString& format) {
    return kFormats.contains(format);
}

// Splits text into parts in reading order. "Total: [SUM(itens.VALOR)|N2]" gives the literal
// "Total: " and a Total with format N2. Empty text gives no parts.
TextTemplate parseText(const QString& text, int line, const QString& defaultFormat,
                       const QString& templateName) {
    TextTemplate result;
    QString literal;
    // Must run before an expression is appended, or the literal in front of it would land behind
    // it.
    auto flush = [&] {
        if (!literal.isEmpty()) {
            Expr e;
            e.text = literal;
            e.line = line;
            result.parts << e;
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != '[') {
            literal += c;
            continue;
        }
        // A doubled bracket stands for one literal '[': "[[PAGE]" comes out as the plain text
        // "[PAGE]". A ']' outside an expression is copied as it is.
        if (i + 1 < text.size() && text[i + 1] == '[') {
            literal += '[';
            ++i;
            continue;
        }
        // The first ']' ends the expression, even within quotes, so a name cannot contain that
        // character.
        const qsizetype end = text.indexOf(']', i + 1);
        if (end < 0)
            fail(templateName, line, QStringLiteral("expressão sem ']': %1").arg(text.mid(i)));
        flush();
        result.parts << parseExpression(text.mid(i + 1, end - i - 1), line, defaultFormat, templateName);
        i = end;
    }
    flush();
    return result;
}

// A4 in millimetres, the one paper size that run() accepts.
QSizeF Template::pageSize(QPageLayout::Orientation orientation) {
    return orientation == QPageLayout::Landscape ? QSizeF(297, 210) : QSizeF(210, 297);
}

// Printable width in millimetres: with the default margins of 10, 190 in portrait and 277 in
// landscape.
double Template::contentWidth() const {
    return pageSize(orientation).width() - margins.left() - margins.right();
}

std::shared_ptr<Template> parseTemplate(const QByteArray& xml, const QString& name, const QString& folder) {
    return Parser(xml, name).run(folder);
}

} // namespace ortaga::report::internal

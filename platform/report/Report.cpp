/*
 * Lays a parsed template out into pages of positioned items, filling its bands from named datasets
 * and variables. Report collects these inputs and prepare() hands them to an Engine that serves
 * one run. The engine resolves dataset and field names first, then walks the sections: runSection
 * decides which band comes next, emitBand finds it a page, and placeAt turns its items into
 * prepared ones. Expressions read the current row of each dataset, and totals read scopes, so the
 * order of moving rows, adding them to scopes and emitting bands decides what is printed.
 */
#include "Report.h"

#include "ReportFormat.h"
#include "ReportInterno.h"
#include "ReportTemplate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

#include <numeric>

namespace ortaga::report {

using namespace internal;

namespace {

// Shared by all Report objects of the process; while it is empty, templateFolder() falls back to
// the folder beside the program.
QString g_templateFolder;

constexpr double kReferenceDpi = 1200.0;

// Rows a total adds up, per dataset.
struct Scope {
    // Keyed by dataset index, because one scope can collect master and detail rows at once. A row
    // is listed once per printing, so 4 unlinked detail rows under 3 masters count as 12.
    QHash<int, QVector<int>> rows;
    void add(int dataset, int row) { rows[dataset].append(row); }
    void clear() { rows.clear(); }
};

// The engine's view of one dataset. Only a pointer is kept, so the owner in Report must hold the
// dataset until the run ends.
struct DatasetState {
    QString name;
    const ReportDataset* data = nullptr;
    // Row that field expressions read; runSection moves it. A dataset no band lists stays at row
    // 0.
    int current = 0;
    bool listed = false; // some data band lists it
};

struct FieldRef {
    int dataset = -1;
    int column = -1; // -1 for COUNT(ds)
};

// Holds references to the template, variables and provider, and pointers to local scopes of
// runSection while it runs. An error thrown halfway leaves those lists as they are, which is
// harmless because the engine is discarded with it.
class Engine {
public:
    Engine(const Template& tpl,
           const QList<std::pair<QString, std::shared_ptr<const ReportDataset>>>& datasets,
           const QHash<QString, QVariant>& variables, const Report::VariableProvider& provider)
        : m_tpl(tpl), m_variables(variables), m_provider(provider) {
        for (const auto& [name, data] : datasets) {
            // Names are matched in lower case. The index is the position in m_ds, which does not
            // grow after construction, so indexes and references into it stay valid.
            m_index.insert(name.toLower(), int(m_ds.size()));
            m_ds.append(DatasetState{name, data.get()});
        }
    }

    PreparedReport run();

private:
    [[noreturn]] void fail(int line, const QString& message) const {
        throw ReportError(QStringLiteral("Erro no modelo de relatório %1, linha %2: %3")
                              .arg(m_tpl.name)
                              .arg(line)
                              .arg(message));
    }

    // Checking every name before anything is laid out.
    void resolve(const TextTemplate& text);
    void resolve(const Band& band);
    void resolve(const Section& section);
    void markListed(const Section& section);
    int datasetIndex(const QString& name, int line) const;
    FieldRef fieldRef(const QString& dataset, const QString& field, int line) const;

    QVariant evaluate(const Expr& e, const Scope* scope, bool& pageMarks);
    QString evaluateText(const TextTemplate& text, const Scope* scope, bool& pageMarks);
    QVariant total(const Expr& e, const Scope* scope);
    QImage image(const Item& item, const Scope* scope);
    double textHeight(const TextStyle& style, const QString& text, double width);

    void runSection(const Section& section, const QVector<int>& rows);
    QVector<int> detailRows(const Section& detail, const Section& master);
    void emitBand(const Band& band, const Scope* scope, bool repeated = false, int dataset = -1,
                  int row = -1);
    void placeAt(const Band& band, const Scope* scope, double top, bool repeated, double* height);
    void addRow(int dataset, int row);
    void keepTogether(double height);
    // Heads and first row of a section: what must fit below the row it belongs to.
    double leadHeight(const Section& section) const;
    void startPage();
    void finishPage();
    double bottom() const;

    const Template& m_tpl;
    QList<DatasetState> m_ds;
    QHash<QString, int> m_index;
    const QHash<QString, QVariant>& m_variables;
    const Report::VariableProvider& m_provider;
    // Keyed by the address of the expression inside the template, so the template must not be
    // copied or changed during a run. The same holds for m_imageRefs and m_links.
    QHash<const Expr*, FieldRef> m_refs;
    QHash<const Item*, FieldRef> m_imageRefs;
    // Per linked detail section: the text of its link values, mapped to the matching rows. Filled
    // on first use by detailRows.
    QHash<const Section*, QHash<QString, QVector<int>>> m_links;
    QHash<QString, QImage> m_imageCache;
    // Taken once per run, so that all pages print the same date and time.
    QDateTime m_now;
    std::unique_ptr<QImage> m_reference; // measuring device

    PreparedReport m_out;
    double m_cursor = 0;
    // Guards against endless page breaks: a band that does not fit an empty page is placed there
    // anyway.
    bool m_empty = true; // nothing but page and repeated headers on the page yet
    bool m_fresh = true; // nothing but headers: a page break asked for here would leave them alone
    // Set by newPageAfter and acted on by the next band present, so a break after the last band
    // leaves no blank page.
    bool m_breakPending = false;
    // Number given to each placed band and shared by its items.
    int m_bandSeq = 0;
    Scope m_reportScope, m_pageScope;
    QList<Scope*> m_active;                               // open data band and group scopes
    // Outer headers come before inner ones. The scopes are pointers, so a reprinted header shows
    // its totals as they stand at the page break.
    QList<std::pair<const Band*, const Scope*>> m_repeat; // headers reprinted on a new page
    QList<int> m_lines;                                   // row numbers of the open data bands
};

int Engine::datasetIndex(const QString& name, int line) const {
    const auto it = m_index.constFind(name.toLower());
    if (it == m_index.constEnd())
        fail(line, QStringLiteral("conjunto de dados não encontrado: %1").arg(name));
    return *it;
}

// An empty field name leaves the column at -1, which total() reads as a count of rows rather than
// of values.
FieldRef Engine::fieldRef(const QString& dataset, const QString& field, int line) const {
    FieldRef ref;
    ref.dataset = datasetIndex(dataset, line);
    if (!field.isEmpty()) {
        ref.column = m_ds[ref.dataset].data->fieldIndex(field);
        if (ref.column < 0)
            fail(line, QStringLiteral("campo não encontrado: %1.%2").arg(m_ds[ref.dataset].name, field));
    }
    return ref;
}

// Variables are not checked here, since the provider may supply them late; an unknown one fails in
// evaluate() when its band is laid out.
void Engine::resolve(const TextTemplate& text) {
    for (const Expr& e : text.parts) {
        if (e.kind == Expr::Field)
            m_refs.insert(&e, fieldRef(e.dataset, e.field, e.line));
        else if (e.kind == Expr::Total) {
            const FieldRef ref = fieldRef(e.dataset, e.field, e.line);
            // Scopes receive rows only from data bands, so a total over an unlisted dataset could
            // never add anything up.
            if (!m_ds[ref.dataset].listed)
                fail(e.line, QStringLiteral("total sobre um conjunto que nenhuma banda de dados lista: %1")
                                 .arg(m_ds[ref.dataset].name));
            m_refs.insert(&e, ref);
        }
    }
}

void Engine::resolve(const Band& band) {
    for (const Item& item : band.items) {
        resolve(item.text);
        resolve(item.imageFile);
        if (!item.imageDataset.isEmpty())
            m_imageRefs.insert(&item, fieldRef(item.imageDataset, item.imageField, item.line));
    }
}

void Engine::markListed(const Section& section) {
    m_ds[datasetIndex(section.dataset, section.line)].listed = true;
    if (section.detail)
        markListed(*section.detail);
}

// For the link fields only the check matters: fieldRef throws on an unknown name and its result is
// dropped. detailRows looks the columns up again by name.
void Engine::resolve(const Section& section) {
    datasetIndex(section.dataset, section.line);
    resolve(section.header);
    resolve(section.record);
    resolve(section.footer);
    for (const Group& g : section.groups) {
        resolve(g.key);
        resolve(g.header);
        resolve(g.footer);
    }
    // Link fields: the detail's own, and the master's named by the detail.
    for (const QString& f : section.detailFields)
        fieldRef(section.dataset, f, section.line);
    if (section.detail) {
        for (const QString& f : section.detail->masterFields)
            fieldRef(section.dataset, f, section.detail->line);
        resolve(*section.detail);
    }
}

// Nulls are skipped except by COUNT(ds). For the values 10, null and 20, COUNT(ds) gives 3,
// COUNT(ds.FIELD) 2, SUM 30 and AVG 15. With no values, AVG, MIN and MAX give an empty variant.
QVariant Engine::total(const Expr& e, const Scope* scope) {
    const FieldRef ref = m_refs.value(&e);
    const QVector<int> rows = scope ? scope->rows.value(ref.dataset) : QVector<int>();
    const ReportDataset* data = m_ds[ref.dataset].data;
    if (e.aggregate == Aggregate::Count && ref.column < 0)
        return int(rows.size());
    Currency sum, best;
    int count = 0;
    for (int row : rows) {
        const QVariant v = data->value(row, ref.column);
        if (v.isNull() || !v.isValid())
            continue;
        if (e.aggregate == Aggregate::Count) {
            ++count;
            continue;
        }
        const auto decimal = toDecimal(v);
        if (!decimal)
            fail(e.line, QStringLiteral("total sobre valor não numérico em %1.%2: \"%3\"")
                             .arg(m_ds[ref.dataset].name, e.field, v.toString()));
        // The first value is taken whatever the aggregate, so MAX of -5 and -3 is -3 and not the
        // initial value of best.
        if (count == 0 || (e.aggregate == Aggregate::Min && *decimal < best) ||
            (e.aggregate == Aggregate::Max && *decimal > best))
            best = *decimal;
        try {
            sum += *decimal;
        } catch (const ForaDaFaixa&) {
            fail(e.line,
                 QStringLiteral("total fora da faixa aceita em %1.%2").arg(m_ds[ref.dataset].name, e.field));
        }
        ++count;
    }
    switch (e.aggregate) {
    case Aggregate::Count:
        return count;
    case Aggregate::Sum:
        return QVariant::fromValue(sum);
    case Aggregate::Avg:
        return count ? QVariant::fromValue(sum / Currency::fromInt(count)) : QVariant();
    default:
        return count ? QVariant::fromValue(best) : QVariant();
    }
}

QVariant Engine::evaluate(const Expr& e, const Scope* scope, bool& pageMarks) {
    switch (e.kind) {
    case Expr::Literal:
        return e.text;
    case Expr::Field: {
        const FieldRef ref = m_refs.value(&e);
        const DatasetState& ds = m_ds[ref.dataset];
        return ds.data->value(ds.current, ref.column);
    }
    case Expr::Total:
        return total(e, scope);
    case Expr::Name:
        switch (e.builtin) {
        // The page count is unknown until the layout ends, and a band may still move to another
        // page. A placeholder goes into the text instead, and the flag tells placeAt's item that
        // it holds one.
        case Builtin::Page:
            pageMarks = true;
            return QString(PageMark);
        case Builtin::Pages:
            pageMarks = true;
            return QString(PagesMark);
        case Builtin::Date:
            return m_now.date();
        case Builtin::Time:
            return m_now.time();
        // The innermost open data band gives the number; outside data bands it is 0.
        case Builtin::Line:
            return m_lines.isEmpty() ? 0 : m_lines.last();
        case Builtin::None:
            break;
        }
        {
            // Values from setVariable() win over the provider. The lookup is in lower case, but
            // the provider receives the name as the template spells it.
            const auto it = m_variables.constFind(e.field.toLower());
            if (it != m_variables.constEnd())
                return *it;
            if (m_provider)
                if (auto v = m_provider(e.field))
                    return *v;
            fail(e.line, QStringLiteral("variável não definida: %1").arg(e.field));
        }
    }
    return {};
}

QString Engine::evaluateText(const TextTemplate& text, const Scope* scope, bool& pageMarks) {
    QString out;
    for (const Expr& e : text.parts) {
        if (e.kind == Expr::Literal)
            out += e.text;
        else
            out += formatValue(evaluate(e, scope, pageMarks), e.format);
    }
    return out;
}

// Tries the dataset field first, then the file attribute. A byte array value settles it even when
// empty, while an empty text value falls through to the file.
QImage Engine::image(const Item& item, const Scope* scope) {
    QString path;
    if (const auto it = m_imageRefs.constFind(&item); it != m_imageRefs.constEnd()) {
        const DatasetState& ds = m_ds[it->dataset];
        const QVariant v = ds.data->value(ds.current, it->column);
        if (v.metaType().id() == QMetaType::QByteArray) {
            const QByteArray bytes = v.toByteArray();
            const QString key = QStringLiteral("#%1:%2").arg(qHash(bytes)).arg(bytes.size());
            if (!m_imageCache.contains(key))
                m_imageCache.insert(key, QImage::fromData(bytes));
            return m_imageCache.value(key);
        }
        path = v.toString().trimmed();
    }
    if (path.isEmpty() && !item.imageFile.parts.isEmpty()) {
        bool marks = false;
        path = evaluateText(item.imageFile, scope, marks).trimmed();
    }
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isRelative() && !m_tpl.folder.isEmpty())
        path = QDir(m_tpl.folder).filePath(path);
    // Failed loads are cached as null images too, so a missing file is tried once per run, however
    // many rows or pages name it.
    if (!m_imageCache.contains(path))
        m_imageCache.insert(path, QImage(path)); // a missing picture prints nothing
    return m_imageCache.value(path);
}

// Height in mm that the text needs when wrapped to the given width in mm. It measures on a small
// image whose resolution is set to kReferenceDpi, so the result does not depend on the screen.
double Engine::textHeight(const TextStyle& style, const QString& text, double width) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError(QStringLiteral("Relatórios precisam de uma aplicação gráfica (QGuiApplication)."));
    if (!m_reference) {
        m_reference = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
        const int dpm = qRound(kReferenceDpi / 0.0254);
        m_reference->setDotsPerMeterX(dpm);
        m_reference->setDotsPerMeterY(dpm);
    }
    const QFontMetricsF fm(style.font, m_reference.get());
    // Converts mm to pixels after taking the padding off both sides: 25.4 mm of usable width
    // becomes 1200 pixels. The minimum of 1 keeps the wrapping width positive in a cell narrower
    // than its padding.
    const double wpx = std::max(1.0, (width - 2 * kTextPadding) * kReferenceDpi / 25.4);
    // The rectangle is far taller than a page, so the text's own lines decide the height.
    const QRectF r = fm.boundingRect(QRectF(0, 0, wpx, 1e7), int(style.align) | Qt::TextWordWrap, text);
    return r.height() * 25.4 / kReferenceDpi;
}

// Lowest point bands may reach, and also where the footer starts. On a page 297 mm high with a 10
// mm margin and a 6 mm footer it is 281.
double Engine::bottom() const {
    const QSizeF page = Template::pageSize(m_tpl.orientation);
    return page.height() - m_tpl.margins.bottom() - (m_tpl.pageFooter.present ? m_tpl.pageFooter.height : 0);
}

// Appends the band's items to the last page without checking that they fit; the callers see to
// that. Returns through height the band's real height, which is at least the declared one.
void Engine::placeAt(const Band& band, const Scope* scope, double top, bool repeated, double* height) {
    const double left = m_tpl.margins.left();
    QList<PreparedItem>& page = m_out.pages.last();
    const int first = int(page.size());
    double h = band.height;
    const int seq = m_bandSeq++;
    QVector<bool> toBottom; // per placed item: its box reached the band's bottom before any text grew
    for (const Item& item : band.items) {
        PreparedItem p;
        p.kind = item.kind;
        p.rect = item.rect;
        p.band = seq;
        p.bandKind = band.kind;
        p.repeated = repeated;
        switch (item.kind) {
        case PreparedItem::Text: {
            p.style = item.style;
            p.text = evaluateText(item.text, scope, p.pageMarks);
            if (item.style->wrap && !p.text.isEmpty()) {
                const double needed = textHeight(*item.style, p.text, item.rect.width());
                if (needed > p.rect.height())
                    p.rect.setHeight(needed);
            }
            // Measured in band coordinates, so a text starting 2 mm down and needing 9 mm makes
            // the band 11 mm high.
            h = std::max(h, p.rect.bottom());
            break;
        }
        case PreparedItem::Line:
        case PreparedItem::Rect:
            p.color = item.color;
            p.fill = item.fill;
            p.penWidth = item.penWidth;
            break;
        case PreparedItem::Image:
            p.image = image(item, scope);
            p.keepRatio = item.keepRatio;
            // This skips the appends below, so page and toBottom stay in step and toBottom[i -
            // first] matches its item.
            if (p.image.isNull())
                continue;
            break;
        }
        toBottom.append(qAbs(item.rect.bottom() - band.height) < 1e-6);
        page.append(p);
    }
    // The band was laid out at the origin: move it to its place. When it grew, texts that reached its
    // bottom reach the new bottom, so that the cells of a row keep one height.
    for (int i = first; i < page.size(); ++i) {
        PreparedItem& p = page[i];
        // In a 5 mm row where one cell needs 9 mm, a neighbour that reached 5 is stretched to 9.
        // This must precede the translation, because h is still relative to the band's top.
        if (h > band.height && p.kind == PreparedItem::Text && toBottom[i - first])
            p.rect.setBottom(h);
        p.rect.translate(left, top);
    }
    if (height)
        *height = h;
}

// Finish the previous page first: this clears the page scope its footer totals read. Page header
// totals therefore start from no rows.
void Engine::startPage() {
    m_out.pages.append(QList<PreparedItem>());
    m_pageScope.clear();
    m_cursor = m_tpl.margins.top();
    if (m_tpl.pageHeader.present) {
        double h = 0;
        placeAt(m_tpl.pageHeader, &m_pageScope, m_cursor, false, &h);
        m_cursor += h;
    }
    // Uses placeAt rather than emitBand, so reprinting headers cannot itself trigger another page
    // break.
    for (const auto& [band, scope] : m_repeat) {
        double h = 0;
        placeAt(*band, scope, m_cursor, true, &h);
        m_cursor += h;
    }
    // Headers do not count as content, so a band following them may not ask for yet another page.
    m_empty = m_fresh = true;
}

// Writes on the last page with the rows gathered since startPage, so it has to run before the next
// page is opened.
void Engine::finishPage() {
    if (!m_tpl.pageFooter.present)
        return;
    placeAt(m_tpl.pageFooter, &m_pageScope, bottom(), false, nullptr);
}

// Places a band at the cursor and moves the cursor below it, breaking the page when needed. An
// absent band returns early and leaves a pending break for the next one.
void Engine::emitBand(const Band& band, const Scope* scope, bool repeated, int dataset, int row) {
    if (!band.present)
        return;
    // The m_fresh test ignores a requested break while the page holds nothing but headers.
    if ((band.newPageBefore || m_breakPending) && !m_fresh) {
        finishPage();
        startPage();
    }
    m_breakPending = false;
    // Lay the band out where it stands; when it overflows, take it off and start a new page.
    QList<PreparedItem>& page = m_out.pages.last();
    const int first = int(page.size());
    const int seq = m_bandSeq;
    double h = 0;
    placeAt(band, scope, m_cursor, repeated, &h);
    // Height is known only after placing, as texts may grow. With the cursor at 278, a 5 mm band
    // and a bottom of 281, the band ends at 283 and is taken back.
    if (m_cursor + h > bottom() + 1e-6 && !m_empty) {
        m_out.pages.last().resize(first);
        m_bandSeq = seq;
        finishPage();
        startPage();
        // Evaluated and measured again rather than moved, because startPage has reset the cursor
        // and placed the headers above it.
        placeAt(band, scope, m_cursor, repeated, &h);
    }
    m_cursor += h;
    m_empty = false;
    if (band.kind != BandKind::Header && band.kind != BandKind::GroupHeader)
        m_fresh = false;
    // Added after placing, so a row pushed to a new page counts there and not in the footer of the
    // page just finished.
    if (dataset >= 0)
        m_pageScope.add(dataset, row);
    if (band.newPageAfter)
        m_breakPending = true;
}

// Works with declared heights, before anything is placed. Growth of wrapped text is not foreseen;
// emitBand's own check deals with that.
void Engine::keepTogether(double height) {
    if (m_cursor + height > bottom() + 1e-6 && !m_empty) {
        finishPage();
        startPage();
    }
}

// A header of 6, one group header of 6 and a record of 5 give 17. Deeper detail levels are left
// out.
double Engine::leadHeight(const Section& section) const {
    double h = section.header.present ? section.header.height : 0;
    for (const Group& g : section.groups)
        h += g.header.present ? g.header.height : 0;
    return h + section.record.height;
}

// Feeds the scopes open at this moment, including those of enclosing sections, which is how a
// master's footer can total its detail dataset.
void Engine::addRow(int dataset, int row) {
    m_reportScope.add(dataset, row);
    for (Scope* s : m_active)
        s->add(dataset, row);
}

// Rows of the detail that belong to the master's current row, in dataset order. The caller must
// have set that current row.
QVector<int> Engine::detailRows(const Section& detail, const Section& master) {
    const DatasetState& d = m_ds[m_index.value(detail.dataset.toLower())];
    if (detail.detailFields.isEmpty()) {
        QVector<int> all(d.data->rowCount());
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    auto keyOf = [](const ReportDataset* data, int row, const QStringList& fields) {
        QString key;
        // Values are compared as formatted text. The separator keeps the pairs "1","23" and
        // "12","3" apart, which plain joining would make equal.
        for (const QString& f : fields)
            key += formatValue(data->value(row, data->fieldIndex(f)), QString()) + QChar(0x1f);
        return key;
    };
    auto it = m_links.find(&detail);
    // The index is built once per section, so further master rows need a lookup instead of a scan
    // of the detail dataset.
    if (it == m_links.end()) {
        QHash<QString, QVector<int>> index;
        const int n = d.data->rowCount();
        for (int r = 0; r < n; ++r)
            index[keyOf(d.data, r, detail.detailFields)].append(r);
        it = m_links.insert(&detail, index);
    }
    const DatasetState& m = m_ds[m_index.value(master.dataset.toLower())];
    return it->value(keyOf(m.data, m.current, detail.masterFields));
}

// Prints one data band over the given rows and calls itself for the detail of each row. What it
// pushes on m_active, m_lines and m_repeat it removes before returning, since they point to its
// local scopes.
void Engine::runSection(const Section& section, const QVector<int>& rows) {
    if (rows.isEmpty()) {
        // An empty list still shows what its columns are and its (zero) totals.
        if (section.printIfEmpty) {
            Scope vazio;
            m_active.append(&vazio);
            m_lines.append(0);
            keepTogether((section.header.present ? section.header.height : 0) +
                         (section.footer.present ? section.footer.height : 0));
            emitBand(section.header, &vazio);
            emitBand(section.footer, &vazio);
            m_lines.removeLast();
            m_active.removeOne(&vazio);
        }
        return;
    }
    const int dsIndex = m_index.value(section.dataset.toLower());
    DatasetState& ds = m_ds[dsIndex];
    Scope sectionScope;
    m_active.append(&sectionScope);
    const int repeatDepth = int(m_repeat.size());
    ds.current = rows.first();
    m_lines.append(0);

    const int levels = int(section.groups.size());
    // Heads stay with the first row under them: when they and a row do not fit, they start the next page.
    auto headsHeight = [&](int fromLevel) {
        double h = section.record.height;
        for (int g = fromLevel; g < levels; ++g)
            h += section.groups[g].header.present ? section.groups[g].header.height : 0;
        return h;
    };
    // Runs before the header is emitted; afterwards the header could be left alone at the foot of
    // a page.
    keepTogether((section.header.present ? section.header.height : 0) + headsHeight(0));
    emitBand(section.header, &sectionScope);
    if (section.header.present && section.header.repeat)
        m_repeat.append(std::make_pair(&section.header, static_cast<const Scope*>(&sectionScope)));

    QVector<QString> keys(levels);
    // Sized once and never resized, because m_active and m_repeat hold pointers to its elements.
    std::vector<Scope> groupScopes(levels);
    QVector<int> groupRepeat(levels, -1); // index in m_repeat of an open group's header

    auto closeGroups = [&](int from) {
        for (int g = levels - 1; g >= from; --g) {
            // The footer goes out while the group's header is still in m_repeat, so a footer that
            // lands on a new page has its header above it. Inner groups close first.
            emitBand(section.groups[g].footer, &groupScopes[g]);
            m_active.removeOne(&groupScopes[g]);
            if (groupRepeat[g] >= 0) {
                m_repeat.resize(groupRepeat[g]);
                groupRepeat[g] = -1;
            }
        }
    };

    for (int k = 0; k < rows.size(); ++k) {
        ds.current = rows[k];
        int changed = levels;
        QVector<QString> newKeys(levels);
        for (int g = 0; g < levels; ++g) {
            bool marks = false;
            newKeys[g] = evaluateText(section.groups[g].key, &m_reportScope, marks);
            // Finds the outermost level whose key changed; all levels below it restart too. If
            // level 0 changes and level 1 keeps its key, changed is 0 and both groups close.
            if (changed == levels && (k == 0 || newKeys[g] != keys[g]))
                changed = g;
        }
        if (k > 0 && changed < levels) {
            // Steps back so that fields in the closing footers show the last row of the old group,
            // not the first of the new one.
            ds.current = rows[k - 1];
            closeGroups(changed);
            ds.current = rows[k];
        }
        // A master row stays with the start of its detail rows.
        QVector<int> details;
        double detailLead = 0;
        if (section.detail) {
            details = detailRows(*section.detail, section);
            if (!details.isEmpty())
                detailLead = leadHeight(*section.detail);
        }
        // Reserves room for the new group heads, the row and the start of its details in one go,
        // before any of them is placed.
        if (changed < levels)
            keepTogether(headsHeight(changed) + detailLead);
        for (int g = changed; g < levels; ++g) {
            keys[g] = newKeys[g];
            // Each level reuses one scope, which must be emptied or the new group would carry the
            // previous group's totals.
            groupScopes[g].clear();
            m_active.append(&groupScopes[g]);
            const Band& header = section.groups[g].header;
            emitBand(header, &groupScopes[g]);
            if (header.present && header.repeat) {
                groupRepeat[g] = int(m_repeat.size());
                m_repeat.append(std::make_pair(&header, static_cast<const Scope*>(&groupScopes[g])));
            }
        }
        // Counts from 1 within this call, so the numbers of a detail band restart under each
        // master row.
        m_lines.last() = k + 1;
        // Added before the record is emitted, so a running total includes its own row: amounts 10,
        // 20 and 30 print 10, 30 and 60.
        addRow(dsIndex, rows[k]);
        if (detailLead > 0)
            keepTogether(section.record.height + detailLead);
        emitBand(section.record, &sectionScope, false, dsIndex, rows[k]);
        if (section.detail) {
            // A repeated master row heads each page its detail rows continue on.
            const int depth = int(m_repeat.size());
            // Registered after its normal printing, so it repeats only on pages that its details
            // open.
            if (section.record.repeat)
                m_repeat.append(std::make_pair(&section.record, static_cast<const Scope*>(&sectionScope)));
            runSection(*section.detail, details);
            m_repeat.resize(depth);
        }
        ds.current = rows[k]; // a detail band leaves the master where it was
    }
    ds.current = rows.last();
    closeGroups(0);
    emitBand(section.footer, &sectionScope);
    // Happens after the footer, so a footer moved to a new page still has the section's header
    // above it.
    m_repeat.resize(repeatDepth);
    m_lines.removeLast();
    m_active.removeOne(&sectionScope);
}

PreparedReport Engine::run() {
    m_now = QDateTime::currentDateTime();
    // Drops the milliseconds.
    m_now.setTime(QTime(m_now.time().hour(), m_now.time().minute(), m_now.time().second()));
    // All sections are marked before anything is resolved, since the title or an earlier section
    // may total a dataset that a later one lists.
    for (const auto& s : m_tpl.sections)
        markListed(*s);
    resolve(m_tpl.title);
    resolve(m_tpl.pageHeader);
    resolve(m_tpl.pageFooter);
    resolve(m_tpl.summary);
    for (const auto& s : m_tpl.sections)
        resolve(*s);

    m_out.name = m_tpl.name;
    m_out.title = m_tpl.caption;
    m_out.orientation = m_tpl.orientation;
    // placeAt needs a page to write on. It also means that a report without data still yields one
    // page.
    startPage();
    emitBand(m_tpl.title, &m_reportScope);
    for (const auto& s : m_tpl.sections) {
        const int n = m_ds[m_index.value(s->dataset.toLower())].data->rowCount();
        QVector<int> rows(n);
        std::iota(rows.begin(), rows.end(), 0);
        runSection(*s, rows);
    }
    emitBand(m_tpl.summary, &m_reportScope);
    finishPage();
    return std::move(m_out);
}

} // namespace

struct Report::Data {
    std::shared_ptr<const Template> tpl;
    QList<std::pair<QString, std::shared_ptr<const ReportDataset>>> datasets;
    QHash<QString, QVariant> variables;
    VariableProvider provider;
};

Report::Report() : d(std::make_unique<Data>()) {}
// Defined here because the header only declares Data, and unique_ptr needs the complete type to
// delete it.
Report::~Report() = default;
// A moved-from Report has no Data, so it may only be destroyed or assigned to.
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

QString Report::templateFolder() {
    if (!g_templateFolder.isEmpty())
        return g_templateFolder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Relatorio"));
}

void Report::setTemplateFolder(const QString& folder) {
    g_templateFolder = folder;
}

void Report::load(const QString& name) {
    // Callers pass "\Relatorio\RelX.fr3", "RelX.fr3" or "RelX".
    QString file = QString(name).replace('\\', '/').section('/', -1);
    if (!file.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        file += QStringLiteral(".fr3");
    const QString path = QDir(templateFolder()).filePath(file);
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("Relatório não encontrado: %1").arg(file));
    loadFromFile(path);
}

void Report::loadFromFile(const QString& path) {
    QFile f(path);
    const QString file = QFileInfo(path).fileName();
    if (!f.exists())
        throw ReportError(QStringLiteral("Relatório não encontrado: %1").arg(file));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Não foi possível abrir o relatório %1: %2").arg(file, f.errorString()));
    // The absolute folder goes along so that relative picture paths are resolved beside the
    // template.
    loadFromData(f.readAll(), file, QFileInfo(path).absolutePath());
}

void Report::loadFromData(const QByteArray& xml, const QString& name, const QString& folder) {
    // If parsing throws, the assignment does not happen and the template loaded before remains.
    d->tpl = parseTemplate(xml, name, folder);
}

bool Report::isLoaded() const {
    return d->tpl != nullptr;
}

QString Report::name() const {
    return d->tpl ? d->tpl->name : QString();
}

QStringList Report::layoutProblems() const {
    QStringList r;
    if (d->tpl)
        for (const QString& p : d->tpl->overflows)
            r << QStringLiteral("Modelo de relatório %1, %2").arg(d->tpl->name, p);
    return r;
}

void Report::setDataset(const QString& name, const ReportDataset* dataset) {
    // Not owned: an empty deleter.
    setDataset(name, dataset ? std::shared_ptr<const ReportDataset>(dataset, [](const ReportDataset*) {})
                             : std::shared_ptr<const ReportDataset>());
}

// Replaces a dataset whose name differs only in case, which keeps the engine's lower-case index
// unique. A null pointer just removes the name.
void Report::setDataset(const QString& name, std::shared_ptr<const ReportDataset> dataset) {
    for (qsizetype i = 0; i < d->datasets.size(); ++i) {
        if (d->datasets[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            d->datasets.removeAt(i);
            break;
        }
    }
    if (dataset)
        d->datasets.append({name, std::move(dataset)});
}

void Report::setVariable(const QString& name, const QVariant& value) {
    // Stored in lower case to match the lookup in evaluate(); a later value replaces an earlier
    // one.
    d->variables.insert(name.toLower(), value);
}

void Report::setVariableProvider(VariableProvider provider) {
    d->provider = std::move(provider);
}

// Each call lays everything out again from the present rows and variables. Datasets passed as
// plain pointers must still be alive here.
PreparedReport Report::prepare() const {
    if (!d->tpl)
        throw ReportError(QStringLiteral("Nenhum relatório carregado."));
    return Engine(*d->tpl, d->datasets, d->variables, d->provider).run();
}

// Makes a layout of its own. To write a PDF and a spreadsheet with the same time and data, call
// prepare() once and use its result for both.
void Report::exportPdf(const QString& path) const {
    prepare().writePdf(path);
}

void Report::exportSpreadsheet(const QString& path) const {
    prepare().writeSpreadsheet(path);
}

} // namespace ortaga::report

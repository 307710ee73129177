#pragma once

#include "PreparedReport.h"
#include "ReportDataset.h"
#include "ReportError.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace ortaga::report {

namespace internal {
struct Template;
}

// A printed report: a template file of the program's "Relatorio" folder filled from named datasets and
// variables, then written as PDF or spreadsheet here, or previewed and printed by the window library
// (ReportPreview.h) or through the program's ReportPrinter.
//
// Template files keep the names the screens know ("RelGrupo.fr3") and hold XML (UTF-8), sizes in mm:
//
//   <report title="Histórico de Vendas" orientation="portrait|landscape" margins="10 10 10 10" font="Arial"
//           size="9">                                     title: the name the preview shows
//     <pageHeader height="25"> ... </pageHeader>       top of every page
//     <title height="10"> ... </title>                 once, below the first page header
//     <masterData dataset="frxDBGrupo">                 one or more, printed one after the other;
//                                                       printIfEmpty="true": header and footer also
//                                                       without rows
//       <header height="6" repeat="true"> ... </header> before the rows, again on each new page
//       <group by="[frxDBGrupo.ATIVO]">                 outer groups first; a group changes with its key
//         <header height="6"> ... </header>
//         <footer height="6"> ... </footer>
//       </group>
//       <record height="5"> ... </record>               once per row
//       <detailData dataset="frxDBItens" masterFields="CODIGO" detailFields="FKVENDA"> header, record,
//         footer (and groups) as above: the detail rows whose detailFields equal the master row's
//         masterFields (all rows when no link is given), after each master row </detailData>
//       <footer height="6"> ... </footer>               after the rows
//     </masterData>
//     <summary height="10"> ... </summary>              once, after all data
//     <pageFooter height="6"> ... </pageFooter>          bottom of every page
//   </report>
//
// Every band takes height, newPageBefore, newPageAfter and the text style attributes below; a header
// or group header takes repeat (reprinted at the top of each new page; default true for the header of
// a data band, false for group headers); so does the record of a band with detailData (default false:
// reprinted at the top of each new page its detail rows continue on). A band with no rows to show
// (empty dataset) prints nothing, unless its masterData says printIfEmpty.
//
// Band contents (x, y relative to the band's top-left corner inside the margins; w and h default to
// the rest of the band):
//   <text x y w h>Código: [frxDBGrupo.CODIGO]</text>
//   <cells x y h> <cell w="20">...</cell> <cell>...</cell> </cells>   columns laid left to right; a
//        cell without w takes the rest of the line
//   <line x1 y1 x2 y2 width color/>   <rect x y w h width color fill/>
//   <image x y w h field="frxDBEmpresa.LOGOMARCA" file="logo.png" keepRatio="true"/>  picture bytes
//        of a field, or a file path (from a field or the file attribute; relative to the template)
// Text style attributes, inherited report > band > cells > item: font, size (pt), bold, italic,
// underline, color, fill, align (left, center, right, justify), valign (top, center, bottom),
// border ("all", "none" or any of "left top right bottom"), borderWidth (mm), wrap (the text breaks
// into lines and the band grows to hold it; the texts that reach the band's bottom grow with it),
// format (default format of the item's expressions).
//
// Expressions inside text, between brackets ("[[" is a literal "["):
//   [frxDBEmpresa.FANTASIA]  [frxDBEmpresa."FANTASIA"]   a field of the dataset's current row (the row
//        being printed; the first row of a dataset no band lists; the last one after its rows)
//   [PARAMETRO]               a variable: setVariable() or, when absent there, the variable provider
//   [PAGE] [PAGES] [DATE] [TIME] [LINE]   (also PAGE#, TOTALPAGES#, LINE#): page number, page
//        count, date and time of preparation, row number within its data band
//   [SUM(ds.FIELD)] [COUNT(ds)] [COUNT(ds.FIELD)] [AVG(ds.FIELD)] [MIN(ds.FIELD)] [MAX(ds.FIELD)]
//        totals over the rows of the enclosing group (group bands), of the data band (its header,
//        record and footer), of the current page (page bands) or of the whole report (title, summary);
//        in headers and records they are running totals up to the current row
//   any of them followed by "|format": N0..N4 (1.234,56), F0..F4 (1234,56), C (R$ 1.234,56),
//        D (dd/mm/yyyy), DT (dd/mm/yyyy hh:mm), T (hh:mm)
// Without a format: dates dd/mm/yyyy, date-times dd/mm/yyyy hh:mm (date only at midnight), times
// hh:mm, decimals with a comma and no thousands separator.
class Report {
public:
    using VariableProvider = std::function<std::optional<QVariant>(const QString& name)>;

    Report();
    ~Report();
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;

    // Folder of the template files: "Relatorio" beside the program unless set otherwise.
    static QString templateFolder();
    static void setTemplateFolder(const QString& folder);

    // Loads a template of the template folder by name, with or without ".fr3".
    // Throws ReportError ("Relatório não encontrado: RelGrupo.fr3", or what is wrong in the file).
    void load(const QString& name);
    void loadFromFile(const QString& path);
    void loadFromData(const QByteArray& xml, const QString& name, const QString& folder = QString());
    bool isLoaded() const;
    QString name() const;
    // What the loaded template lays beyond the page's printable width (rows of cells whose fixed widths
    // pass it), each naming the file and line; empty when everything fits. Such a template still prints.
    QStringList layoutProblems() const;

    // A dataset the caller keeps alive while the report is used; nullptr removes the name.
    void setDataset(const QString& name, const ReportDataset* dataset);
    void setDataset(const QString& name, std::shared_ptr<const ReportDataset> dataset);
    void setVariable(const QString& name, const QVariant& value);
    // Asked for a variable that setVariable() did not give, each time it is printed; nullopt: unknown.
    void setVariableProvider(VariableProvider provider);

    // Lays the pages out. Throws ReportError for unknown datasets, fields or variables.
    PreparedReport prepare() const;

    // Shortcuts: prepare, then the output. Each throws ReportError.
    void exportPdf(const QString& path) const;
    void exportSpreadsheet(const QString& path) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace ortaga::report

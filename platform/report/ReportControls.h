#pragma once

// The pieces of a report that print settings are carried over to: a report's own print settings, the
// program's one printer (an interface here), a PDF export, a picture and a memo, and the measure of a text.
// Sizes of pictures and memos are report pixels (96 per inch).

#include "PreparedReport.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <memory>

namespace ortaga::report {

// How one report is printed: progress window, print dialog and its margins in millimetres.
struct ReportForm {
    bool showProgress = true;
    bool showPrintDialog = false;
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;
};

// The program's one printer and its preview window, shared by every report: chosen by name, with its
// duplex mode and copies. This layer draws pages only; the system's printers and the preview are windows,
// so the program installs their implementation (SystemPrinter, in the report's window library) at start.
// Until then the shared printer has no printer: printing and previewing refuse with ReportError.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    static ReportPrinter& shared();
    // The printer shared() gives from now on (not owned); nullptr: none again.
    static void setShared(ReportPrinter* printer);

    virtual QString printerName() const = 0;
    // Throws ReportError when the system has no printer of that name; the printer stays as it was.
    virtual void setPrinterName(const QString& name) = 0;
    virtual bool supportsDuplex() const = 0;
    virtual bool duplex() const = 0;
    virtual void setDuplex(bool on) = 0;
    virtual int copies() const = 0;
    virtual void setCopies(int copies) = 0;

    // Prints the pages; with the form's print dialog the user confirms first (false: given up).
    // Throws ReportError when the printer refuses.
    virtual bool print(const PreparedReport& report, const ReportForm& form) = 0;
    // Whether preview() can show its window.
    virtual bool canPreview() const = 0;
    // Modal preview with printing and PDF and spreadsheet export (`title`: the window's, empty for the
    // report's own); returns when the user closes it. Throws ReportError without windows.
    virtual void preview(const PreparedReport& report, const QString& title = QString()) = 0;
};

// The PDF export of a report.
struct PdfFilter {
    bool showProgress = true;
    QString fileName;
};

// A picture placed on a report.
struct ImageControl {
    QImage picture;
    bool scaled = false;    // keeps its proportions inside its box
    bool stretched = false; // fills its box
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;

    void clear() { picture = QImage(); }
    bool loadFromFile(const QString& path);
    bool loadFromData(const QByteArray& bytes);
};

// A block of text lines on a report.
struct MemoControl {
    QFont font;
    QStringList lines;
    int clientWidth = 0;
};

// Width, in report pixels, of the text drawn on one line in the font.
double textWidth(const QString& text, const QFont& font);
// Height of one line of the font, in report pixels.
double lineHeight(const QFont& font);
// The text broken into the lines that fit `width` report pixels (breaks after spaces; a longer word is
// cut); line breaks of the text are kept.
QStringList wrapText(const QString& text, const QFont& font, double width);

} // namespace ortaga::report

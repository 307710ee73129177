#pragma once

#include "PreparedReport.h"
#include "Report.h"
#include "ReportControls.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

// The report layer's windows and printers: the preview, printing on the system's printers and the
// program's shared printer (SystemPrinter), which the program installs at start.

namespace ortaga::report {

// Prints the pages, honouring the printer's page range; the printer is set to the report's paper, full page.
// Throws ReportError when the printer refuses.
void printReport(const PreparedReport& report, QPrinter& printer);
void printReport(const Report& report, QPrinter& printer);
// Modal preview of the report; returns when the user closes it. Throws ReportError.
void previewReport(const Report& report, QWidget* parent = nullptr);

// On-screen preview of a prepared report: page navigation, zoom, printing, PDF and spreadsheet export.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(PreparedReport report, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    const PreparedReport& report() const { return m_report; }
    int currentPage() const; // 1-based

    // Size of the window on a screen whose free area is `available`.
    static QSize sizeFor(const QRect& available);

public slots:
    void printReport();
    // Ask for a file, write it and say where it went.
    void exportPdf();
    void exportSpreadsheet();
    void exportPdfTo(const QString& path);
    void exportSpreadsheetTo(const QString& path);

    // The "Fechar" button (also Esc).
    QPushButton* closeButton() const { return m_closeButton; }

private slots:
    // Connected by name (no reference to the preview widget's class data): a program that defines the
    // printing library's functions itself loads it only when a preview opens.
    void paint(QPrinter* printer);
    void updatePageLabel();

private:
    void ajustarATela();
    // The file the user chooses to write, empty when given up.
    QString askPath(const QString& caption, const char* suffix, const QString& filter);
    // Writes the file; says where it went, or why not.
    void exportTo(const QString& path, void (PreparedReport::*write)(const QString&) const,
                  const QString& saved);

    PreparedReport m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
};

// The system's printers as the program's shared printer: the print dialog when a report asks for it, the
// preview window while a window application runs. The system printer is asked for only when first used.
class SystemPrinter : public ReportPrinter {
public:
    SystemPrinter();
    ~SystemPrinter() override;

    QString printerName() const override;
    void setPrinterName(const QString& name) override;
    bool supportsDuplex() const override;
    bool duplex() const override;
    void setDuplex(bool on) override;
    int copies() const override;
    void setCopies(int copies) override;
    bool print(const PreparedReport& report, const ReportForm& form) override;
    bool canPreview() const override;
    void preview(const PreparedReport& report, const QString& title = QString()) override;

    QPrinter& printer() const;

private:
    mutable std::unique_ptr<QPrinter> m_printer;
};

} // namespace ortaga::report

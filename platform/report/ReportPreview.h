#pragma once

#include "PreparedReport.h"

#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace ortaga::report {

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

private:
    void ajustarATela();
    void paint(QPrinter* printer);
    void updatePageLabel();

    PreparedReport m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace ortaga::report

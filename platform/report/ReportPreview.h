#pragma once

#include "PreparedReport.h"

#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace ortaga::report {

// On-screen preview of a prepared report: page navigation, zoom, printing, PDF and spreadsheet export.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(PreparedReport report, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    const PreparedReport& report() const { return m_report; }
    int currentPage() const; // 1-based

public slots:
    void printReport();
    void exportPdf();
    void exportSpreadsheet();

private:
    void paint(QPrinter* printer);
    void updatePageLabel();

    PreparedReport m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
};

} // namespace ortaga::report

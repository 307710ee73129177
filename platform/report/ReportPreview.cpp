/*
 * Shows a prepared report in a window with a toolbar to turn pages, zoom, print and export. The
 * dialog keeps its own report, and the preview widget asks for the pages through paint() whenever
 * it has to build them. Printing and the two exports work from that same report, not from what the
 * widget has drawn. Their ReportError is caught here and shown in a message box, so the window
 * stays open after a failure.
 */
#include "ReportPreview.h"

#include "ReportError.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace ortaga::report {

ReportPreviewDialog::ReportPreviewDialog(PreparedReport report, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Reads the name from m_report, since the parameter has already been moved from.
    setWindowTitle(QStringLiteral("Visualizar relatório - %1").arg(m_report.name));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 760);
    m_printer->setFullPage(true);
    // The preview's printer gets the report's own layout, so the sheets on screen have the paper
    // size and orientation the pages were prepared for.
    m_printer->setPageLayout(m_report.pageLayout());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    // The widget uses the printer without owning it; m_printer does.
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    layout->addWidget(m_view, 1);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::paint);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::updatePageLabel);

    bar->addAction(QStringLiteral("Imprimir"), this, &ReportPreviewDialog::printReport)
        ->setShortcut(QKeySequence::Print);
    bar->addAction(QStringLiteral("Exportar PDF"), this, &ReportPreviewDialog::exportPdf);
    bar->addAction(QStringLiteral("Exportar Planilha"), this, &ReportPreviewDialog::exportSpreadsheet);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Primeira"), this, [this] {
        // The widget counts pages from 1, while the report's pages count from 0. The label is
        // refreshed by hand after each page turn here.
        m_view->setCurrentPage(1);
        updatePageLabel();
    });
    bar->addAction(QStringLiteral("Anterior"), this,
                   [this] {
                       // Held at page 1, so the action does nothing more on the first page; the
                       // next one stops at the last page in the same way.
                       m_view->setCurrentPage(std::max(1, m_view->currentPage() - 1));
                       updatePageLabel();
                   })
        ->setShortcut(QKeySequence(Qt::Key_PageUp));
    bar->addAction(QStringLiteral("Próxima"), this,
                   [this] {
                       m_view->setCurrentPage(std::min(m_view->pageCount(), m_view->currentPage() + 1));
                       updatePageLabel();
                   })
        ->setShortcut(QKeySequence(Qt::Key_PageDown));
    bar->addAction(QStringLiteral("Última"), this, [this] {
        m_view->setCurrentPage(m_view->pageCount());
        updatePageLabel();
    });
    // updatePageLabel writes through this pointer without a check, so the label has to exist
    // before the view first reports a change.
    m_pageLabel = new QLabel(this);
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Ampliar"), this, [this] { m_view->zoomIn(); })
        ->setShortcut(QKeySequence::ZoomIn);
    bar->addAction(QStringLiteral("Reduzir"), this, [this] { m_view->zoomOut(); })
        ->setShortcut(QKeySequence::ZoomOut);
    bar->addAction(QStringLiteral("Largura"), this, [this] { m_view->fitToWidth(); });
    bar->addAction(QStringLiteral("Página inteira"), this, [this] { m_view->fitInView(); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("Fechar"), this, &QDialog::accept)
        ->setShortcut(QKeySequence(Qt::Key_Escape));
    // Left to the end, when everything a change in the view may touch has been built.
    m_view->fitToWidth();
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

int ReportPreviewDialog::currentPage() const {
    return m_view->currentPage();
}

void ReportPreviewDialog::paint(QPrinter* printer) {
    // Starting the painter opens the first sheet, so newPage comes before each later page only:
    // three pages take two calls. A call after the last one would add a blank sheet.
    QPainter painter(printer);
    for (int i = 0; i < m_report.pageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        m_report.paintPage(painter, i);
    }
}

void ReportPreviewDialog::updatePageLabel() {
    m_pageLabel->setText(
        QStringLiteral("Página %1 de %2").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreviewDialog::printReport() {
    // A printer of its own, so what the user picks in the print dialog does not alter the one
    // behind the preview.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report.pageLayout());
    // Offers the whole report as the page range, and setMinMax keeps the choice within it: 1 to 3
    // for three pages.
    printer.setFromTo(1, m_report.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_report.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        m_report.print(printer);
    } catch (const ReportError& e) {
        QMessageBox::critical(this, windowTitle(), e.mensagem());
    }
}

static QString suggestedPath(const QString& name, const QString& suffix) {
    // Keeps what comes before the first dot: "Vendas.Mensal" suggests "Vendas.pdf". A name that is
    // empty or starts with a dot falls back to "Relatorio".
    QString base = name.section('.', 0, 0);
    if (base.isEmpty())
        base = QStringLiteral("Relatorio");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(base + suffix);
}

void ReportPreviewDialog::exportPdf() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar PDF"),
                                                      suggestedPath(m_report.name, ".pdf"),
                                                      QStringLiteral("Arquivo PDF (*.pdf)"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    try {
        m_report.writePdf(path);
    } catch (const ReportError& e) {
        QMessageBox::critical(this, windowTitle(), e.mensagem());
    }
}

void ReportPreviewDialog::exportSpreadsheet() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar Planilha"),
                                                      suggestedPath(m_report.name, ".csv"),
                                                      QStringLiteral("Planilha CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // The export is CSV text, written by the report itself; other exceptions than ReportError are
    // not caught here.
    try {
        m_report.writeSpreadsheet(path);
    } catch (const ReportError& e) {
        QMessageBox::critical(this, windowTitle(), e.mensagem());
    }
}

} // namespace ortaga::report

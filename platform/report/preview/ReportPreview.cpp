/*
 * Shows a prepared report in a dialog and sends it to a printer, a PDF file or a spreadsheet file.
 * The dialog owns its copy of the report, so viewing, printing and exporting work on the same
 * pages without preparing them again. Printing goes from a print dialog into the free
 * printReport(), which applies the chosen page range. Both exports share one route: ask for a
 * path, write, then report success or the error. Page numbers count from 1 for the user and the
 * view but from 0 in paintPage().
 */
#include "ReportPreview.h"

#include "Mensagens.h"
#include "ReportError.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace ortaga::report {

// Prints the pages selected in the printer's settings, or the whole report if no range was chosen.
// Throws ReportError if painting cannot start on the printer.
void printReport(const PreparedReport& report, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(report.pageLayout());
    printer.setDocName(report.name);
    int from = 1, to = report.pageCount();
    // The page numbers alone do not show that a range was chosen, since the dialog fills them in
    // beforehand, so the mode is tested too. The range is cut to the report: of 10 pages, 3 to 20
    // prints 3 to 10, and an end of 0 means up to the last.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(report.pageCount(), printer.toPage() > 0 ? printer.toPage() : report.pageCount());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão de %1.").arg(report.name));
    for (int p = from; p <= to; ++p) {
        // begin() has already opened the first sheet, so a new page is requested just from the
        // second one on; otherwise the printout would start with a blank sheet.
        if (p > from)
            printer.newPage();
        report.paintPage(painter, p - 1);
    }
    painter.end();
}

// Prepares the report anew on each call. To print the same pages that were shown, pass the
// PreparedReport instead.
void printReport(const Report& report, QPrinter& printer) {
    printReport(report.prepare(), printer);
}

// Blocks until the window is closed. The report is prepared before the dialog exists, so an
// exception from prepare() reaches the caller with no window shown.
void previewReport(const Report& report, QWidget* parent) {
    ReportPreviewDialog dialog(report.prepare(), parent);
    dialog.exec();
}

// The report parameter is moved from in the initializer list, so the body must read m_report.
ReportPreviewDialog::ReportPreviewDialog(PreparedReport report, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("frmVisualizarRelatorio"));
    setWindowTitle(QStringLiteral("Visualizar relatório - %1").arg(m_report.displayTitle()));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The preview widget takes the shape of its pages from this printer, so the layout is set
    // before the widget is created.
    m_printer->setFullPage(true);
    m_printer->setPageLayout(m_report.pageLayout());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // "Fechar" sits beside the tool bar, not in it: a narrow window hides tool bar buttons, never this one.
    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(0, 0, 4, 0);
    auto* bar = new QToolBar(this);
    topo->addWidget(bar, 1);
    m_closeButton = new QPushButton(QStringLiteral("Fechar"), this);
    m_closeButton->setObjectName(QStringLiteral("btnFechar"));
    // Push buttons in a dialog are auto-default otherwise, and pressing Enter could then close the
    // preview.
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    topo->addWidget(m_closeButton);
    layout->addLayout(topo);
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    layout->addWidget(m_view, 1);
    connect(m_view, SIGNAL(paintRequested(QPrinter*)), this, SLOT(paint(QPrinter*)));
    connect(m_view, SIGNAL(previewChanged()), this, SLOT(updatePageLabel()));

    bar->addAction(QStringLiteral("Imprimir"), this, &ReportPreviewDialog::printReport)
        ->setShortcut(QKeySequence::Print);
    bar->addAction(QStringLiteral("Exportar PDF"), this, &ReportPreviewDialog::exportPdf);
    bar->addAction(QStringLiteral("Exportar Planilha"), this, &ReportPreviewDialog::exportSpreadsheet);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Primeira"), this, [this] {
        m_view->setCurrentPage(1);
        updatePageLabel();
    });
    bar->addAction(QStringLiteral("Anterior"), this,
                   [this] {
                       // The page is held within the report here and in the next action: on page 1
                       // the previous page is still 1, and on page 5 of 5 the next is min(5, 6) =
                       // 5.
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
    // Fit to width is a zoom mode and not a one-time scale, so it still holds after ajustarATela()
    // has set the final size.
    m_view->fitToWidth();
    ajustarATela();
}

QSize ReportPreviewDialog::sizeFor(const QRect& available) {
    // As large as it was designed (1000 x 760) where the screen allows, never beyond its free area
    // less the frame and title bar the desktop draws: the whole window and "Fechar" stay on the screen.
    const QSize frame(16, 48);
    // A free area of 1366 x 728 leaves 1350 x 680 and gives 1000 x 680; one of 1920 x 1040 gives
    // the full 1000 x 760. Width and height are limited separately, so the proportions may change.
    return QSize(1000, 760).boundedTo(available.size() - frame);
}

void ReportPreviewDialog::ajustarATela() {
    // Takes the parent's screen so that, with several monitors, the preview opens where the user
    // is working.
    const QScreen* tela = parentWidget() ? parentWidget()->screen() : screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela) {
        resize(1000, 760);
        return;
    }
    const QRect livre = tela->availableGeometry();
    const QSize tamanho = sizeFor(livre);
    resize(tamanho);
    // The free area need not begin at 0,0, for instance on a second monitor or beside a task bar,
    // so its origin is added to the offset.
    move(livre.x() + (livre.width() - tamanho.width()) / 2,
         livre.y() + (livre.height() - tamanho.height()) / 2);
}

// Defined here because the header only forward-declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
ReportPreviewDialog::~ReportPreviewDialog() = default;

int ReportPreviewDialog::currentPage() const {
    return m_view->currentPage();
}

// Draws the whole report on the given printer with no page range, unlike the free printReport().
void ReportPreviewDialog::paint(QPrinter* printer) {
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
    // A separate printer receives the choices made in the dialog, so the preview's own m_printer
    // keeps its settings.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report.pageLayout());
    printer.setFromTo(1, m_report.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_report.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // The qualified name is required: inside the class, plain printReport finds this slot and
        // hides the free functions.
        ortaga::report::printReport(m_report, printer);
    } catch (const ReportError& e) {
        QMessageBox::critical(this, windowTitle(), e.mensagem());
    }
}

// Keeps the name up to its first dot: "vendas.mensal.xml" with ".pdf" suggests vendas.pdf in the
// documents folder. A name that is empty or starts with a dot becomes Relatorio.
static QString suggestedPath(const QString& name, const QString& suffix) {
    QString base = name.section('.', 0, 0);
    if (base.isEmpty())
        base = QStringLiteral("Relatorio");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(base + suffix);
}

void ReportPreviewDialog::exportPdf() {
    const QString path =
        askPath(QStringLiteral("Exportar PDF"), ".pdf", QStringLiteral("Arquivo PDF (*.pdf)"));
    // The file dialog returns an empty path when cancelled, in which case nothing is written and
    // no message appears.
    if (!path.isEmpty())
        exportPdfTo(path);
}

void ReportPreviewDialog::exportPdfTo(const QString& path) {
    exportTo(path, &PreparedReport::writePdf, QStringLiteral("Arquivo PDF salvo em:\r\n%1"));
}

void ReportPreviewDialog::exportSpreadsheet() {
    const QString path =
        askPath(QStringLiteral("Exportar Planilha"), ".csv", QStringLiteral("Planilha CSV (*.csv)"));
    if (!path.isEmpty())
        exportSpreadsheetTo(path);
}

void ReportPreviewDialog::exportSpreadsheetTo(const QString& path) {
    exportTo(path, &PreparedReport::writeSpreadsheet, QStringLiteral("Planilha salva em:\r\n%1"));
}

QString ReportPreviewDialog::askPath(const QString& caption, const char* suffix, const QString& filter) {
    return QFileDialog::getSaveFileName(this, caption, suggestedPath(m_report.name, suffix), filter);
}

// Common end of both exports. The write argument selects the PreparedReport method, and saved is
// the success message, whose %1 takes the path. After a ReportError the user sees just the error,
// as the return skips the success message.
void ReportPreviewDialog::exportTo(const QString& path, void (PreparedReport::*write)(const QString&) const,
                                   const QString& saved) {
    try {
        (m_report.*write)(path);
    } catch (const ReportError& e) {
        QMessageBox::critical(this, windowTitle(), e.mensagem());
        return;
    }
    Mensagens::informacao(saved.arg(QDir::toNativeSeparators(path)));
}

} // namespace ortaga::report

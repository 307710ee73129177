/*
 * Puts the report layer's shared-printer interface on a single QPrinter, which the settings and
 * the printing share, so a name, duplex mode or copy count set once still holds at the next print.
 * The print dialog, when a form asks for it, edits that same printer. The preview is handed only
 * the report and runs as a modal dialog.
 */
#include "ReportError.h"
#include "ReportPreview.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ortaga::report {

SystemPrinter::SystemPrinter() = default;
// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
SystemPrinter::~SystemPrinter() = default;

QPrinter& SystemPrinter::printer() const {
    // Made on first use: asking the system for its printers is not paid at the program's start.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

QString SystemPrinter::printerName() const {
    return printer().printerName();
}

void SystemPrinter::setPrinterName(const QString& name) {
    // QPrinter leaves its printer unchanged when given an unknown name, so without this check the
    // report would go to the earlier printer unnoticed.
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        throw ReportError(QStringLiteral("Impressora não encontrada: %1").arg(name));
    printer().setPrinterName(name);
}

bool SystemPrinter::supportsDuplex() const {
    if (!printer().outputFileName().isEmpty())
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer().printerName());
    if (info.isNull())
        return false;
    const QList<QPrinter::DuplexMode> modes = info.supportedDuplexModes();
    return modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide) ||
           modes.contains(QPrinter::DuplexAuto);
}

bool SystemPrinter::duplex() const {
    return printer().duplex() != QPrinter::DuplexNone;
}

void SystemPrinter::setDuplex(bool on) {
    printer().setDuplex(on ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}

int SystemPrinter::copies() const {
    return printer().copyCount();
}

void SystemPrinter::setCopies(int copies) {
    printer().setCopyCount(qMax(1, copies));
}

bool SystemPrinter::print(const PreparedReport& report, const ReportForm& form) {
    if (form.showPrintDialog) {
        // The user's choices stay in the shared printer for later reports. Cancelling returns
        // false before a page is sent.
        QPrintDialog dialog(&printer());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    printReport(report, printer());
    return true;
}

bool SystemPrinter::canPreview() const {
    // False under a plain QCoreApplication or QGuiApplication, which cannot show widgets, and when
    // no application object exists.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void SystemPrinter::preview(const PreparedReport& report, const QString& title) {
    if (!canPreview())
        throw ReportError(QStringLiteral("Visualização de relatórios indisponível sem janelas."));
    ReportPreviewDialog dialog(report);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.exec();
}

} // namespace ortaga::report

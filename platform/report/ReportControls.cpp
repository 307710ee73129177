#include "ReportControls.h"

#include "ReportError.h"

#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ortaga::report {

namespace {
// Measures at 96 dots per inch, whatever the screen.
const QImage& superficie() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return img;
}
} // namespace

ReportPrinter::ReportPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
ReportPrinter::~ReportPrinter() = default;

ReportPrinter& ReportPrinter::shared() {
    static ReportPrinter printer;
    return printer;
}

QString ReportPrinter::printerName() const {
    return m_printer->printerName();
}

void ReportPrinter::setPrinterName(const QString& name) {
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        throw ReportError(QStringLiteral("Impressora não encontrada: %1").arg(name));
    m_printer->setPrinterName(name);
}

bool ReportPrinter::supportsDuplex() const {
    if (!m_printer->outputFileName().isEmpty())
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_printer->printerName());
    if (info.isNull())
        return false;
    const QList<QPrinter::DuplexMode> modes = info.supportedDuplexModes();
    return modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide) ||
           modes.contains(QPrinter::DuplexAuto);
}

bool ReportPrinter::duplex() const {
    return m_printer->duplex() != QPrinter::DuplexNone;
}

void ReportPrinter::setDuplex(bool on) {
    m_printer->setDuplex(on ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}

int ReportPrinter::copies() const {
    return m_printer->copyCount();
}

void ReportPrinter::setCopies(int copies) {
    m_printer->setCopyCount(qMax(1, copies));
}

bool ReportPrinter::print(const PreparedReport& report, const ReportForm& form) {
    if (form.showPrintDialog) {
        QPrintDialog dialog(m_printer.get());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    report.print(*m_printer);
    return true;
}

bool ImageControl::loadFromFile(const QString& path) {
    QImage img;
    if (!img.load(path))
        return false;
    picture = img;
    return true;
}

bool ImageControl::loadFromData(const QByteArray& bytes) {
    QImage img;
    if (!img.loadFromData(bytes))
        return false;
    picture = img;
    return true;
}

double textWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font, &superficie()).horizontalAdvance(text);
}

double lineHeight(const QFont& font) {
    return QFontMetricsF(font, &superficie()).height();
}

QStringList wrapText(const QString& text, const QFont& font, double width) {
    const QFontMetricsF fm(font, &superficie());
    QStringList out;
    QString normalizado = text;
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragrafo : normalizado.split(QLatin1Char('\n'))) {
        QString linha;
        for (const QString& palavra : paragrafo.split(QLatin1Char(' '))) {
            const QString tentativa = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
            if (fm.horizontalAdvance(tentativa) <= width) {
                linha = tentativa;
                continue;
            }
            if (!linha.isEmpty())
                out << linha;
            linha = palavra;
            // A word longer than the line is cut where it stops fitting.
            while (linha.size() > 1 && fm.horizontalAdvance(linha) > width) {
                // The longest head that fits, by halves: a pasted run of thousands of characters stays cheap.
                int cabe = 1, naoCabe = int(linha.size());
                while (naoCabe - cabe > 1) {
                    const int meio = (cabe + naoCabe) / 2;
                    (fm.horizontalAdvance(linha.left(meio)) <= width ? cabe : naoCabe) = meio;
                }
                out << linha.left(cabe);
                linha = linha.mid(cabe);
            }
        }
        out << linha;
    }
    return out;
}

} // namespace ortaga::report

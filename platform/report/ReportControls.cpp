/*
 * Supplies the printer that stands in until a real one is installed, loads pictures, and measures
 * and wraps text. shared() gives the installed printer if there is one and otherwise a fallback
 * that refuses to print or preview by throwing ReportError. textWidth, lineHeight and wrapText
 * take their font metrics from the same one-pixel image, so a width measured by one can be
 * compared with a line broken by another.
 */
#include "ReportControls.h"

#include "ReportError.h"

#include <QFontMetricsF>

namespace ortaga::report {

namespace {
// Measures at 96 dots per inch, whatever the screen.
const QImage& superficie() {
    // Font metrics take their resolution from the device they are given. 3780 dots per metre times
    // 0.0254 is about 96 dots per inch, so a 12 point font measures as 16 pixels high in em size.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return img;
}
} // namespace

namespace {
// The printer before the program installs one: no printer, no preview.
class NoPrinter : public ReportPrinter {
public:
    QString printerName() const override { return QString(); }
    void setPrinterName(const QString& name) override {
        throw ReportError(QStringLiteral("Impressora não encontrada: %1").arg(name));
    }
    bool supportsDuplex() const override { return false; }
    bool duplex() const override { return false; }
    void setDuplex(bool) override {}
    int copies() const override { return m_copies; }
    void setCopies(int copies) override { m_copies = qMax(1, copies); }
    bool print(const PreparedReport&, const ReportForm&) override {
        throw ReportError(QStringLiteral("Impressão de relatórios indisponível sem janelas."));
    }
    bool canPreview() const override { return false; }
    void preview(const PreparedReport&, const QString&) override {
        throw ReportError(QStringLiteral("Visualização de relatórios indisponível sem janelas."));
    }

private:
    int m_copies = 1;
};

ReportPrinter* g_shared = nullptr;
} // namespace

ReportPrinter& ReportPrinter::shared() {
    static NoPrinter none;
    return g_shared ? *g_shared : none;
}

void ReportPrinter::setShared(ReportPrinter* printer) {
    // The pointer is kept as given, so the printer must stay alive until another one, or nullptr,
    // takes its place.
    g_shared = printer;
}

bool ImageControl::loadFromFile(const QString& path) {
    // Loading goes through a local image so that a failed load leaves the current picture as it
    // was.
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
                // The head of length cabe is taken as fitting and the one of length naoCabe is
                // known not to. With 10 characters of which 6 fit, the pair goes 1/10, 5/10, 5/7,
                // 6/7 and the cut is at 6. Starting cabe at 1 without measuring takes at least one
                // character each time, so the outer loop ends even when the width is narrower than
                // a character.
                while (naoCabe - cabe > 1) {
                    const int meio = (cabe + naoCabe) / 2;
                    (fm.horizontalAdvance(linha.left(meio)) <= width ? cabe : naoCabe) = meio;
                }
                out << linha.left(cabe);
                linha = linha.mid(cabe);
            }
        }
        // Runs for an empty paragraph too, so blank lines of the text survive.
        out << linha;
    }
    return out;
}

} // namespace ortaga::report

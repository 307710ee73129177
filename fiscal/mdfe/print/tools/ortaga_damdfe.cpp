// ortaga_damdfe: writes the DAMDFE (A4 portrait PDF) of an MDF-e XML file, bare or processed (support staff
// and tests).
//   ortaga_damdfe ENTRADA.xml SAIDA.pdf
// Exit codes: 0 written, 1 the output could not be written, 2 bad arguments or an input that is no MDF-e.

#include "OrtaMDFeDAMDFeRL.h"
#include "OrtaMDFeXmlReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::mdfe;

namespace {

const char kAjuda[] =
    "Uso: ortaga_damdfe ENTRADA.xml SAIDA.pdf\n"
    "\n"
    "Escreve o DAMDFE (retrato, A4) de um MDF-e em XML, assinado ou já autorizado (mdfeProc).\n"
    "Um XML com DOCTYPE é recusado.\n"
    "\n"
    "Saída: 0 gravado; 1 não foi possível gravar o PDF; 2 argumentos ou entrada inválidos.\n";

} // namespace

int main(int argc, char** argv) {
    // Fonts need a platform; without a display the PDF is drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--ajuda"))) {
        QTextStream(stdout) << QString::fromUtf8(kAjuda);
        return 0;
    }
    if (args.size() != 2) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
    QFile entrada(args[0]);
    if (!entrada.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("Não foi possível ler %1: %2\n").arg(args[0], entrada.errorString());
        return 2;
    }
    TMDFe mdfe;
    QByteArray pdf;
    try {
        TMDFeXmlReader leitor(&mdfe);
        leitor.Arquivo = QString::fromUtf8(entrada.readAll());
        leitor.LerXml();
        if (mdfe.infMDFe.Id.isEmpty())
            throw EOrtaException(QStringLiteral("O arquivo não contém um MDF-e."));
        TOrtaMDFeDAMDFeRL damdfe;
        pdf = damdfe.GerarPDF({&mdfe});
    } catch (const ortaga::Erro& e) {
        err << args[0] << ": " << e.mensagem() << '\n';
        return 2;
    }
    QFile saida(args[1]);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(pdf) != pdf.size() ||
        !saida.flush()) {
        err << QStringLiteral("Não foi possível gravar %1: %2\n").arg(args[1], saida.errorString());
        return 1;
    }
    return 0;
}

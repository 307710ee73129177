// ortaga_mdfe: writes the XML of an MDF-e described in a JSON file (support staff and tests).
//   ortaga_mdfe ENTRADA.json [SAIDA.xml]
// Exit codes: 0 written (alerts, if any, on the error output), 1 the output could not be written,
// 2 bad arguments or bad input.

#include "MDFeJson.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::mdfe;
namespace json = ortaga::fiscal::json;

namespace {

const char kAjuda[] =
    "Uso: ortaga_mdfe ENTRADA.json [SAIDA.xml]\n"
    "\n"
    "Escreve o XML de um MDF-e (modelo 58, leiaute 3.00 ou 1.00) descrito em um arquivo JSON.\n"
    "Sem SAIDA.xml, o XML vai para a saída padrão. Os alertas do gerador (campos vazios,\n"
    "tamanhos, códigos inválidos) vão para a saída de erros; o documento é escrito mesmo assim.\n"
    "\n"
    "O JSON traz os grupos do documento com os nomes dos campos do leiaute: \"ide\", \"emit\",\n"
    "o grupo do modal (\"rodo\", \"aereo\", \"aquav\" ou \"ferrov\", conforme \"ide\".\"modal\"),\n"
    "\"infDoc\", \"seg\", \"prodPred\", \"tot\", \"lacres\", \"autXML\", \"infAdic\",\n"
    "\"infRespTec\", \"infMDFeSupl\", \"procMDFe\" e \"signature\"; \"versao\" (\"3.00\" ou \"1.00\") e\n"
    "\"opcoes\" (\"fusoHorario\": \"UF\", \"sistema\" ou \"-03:00\"; \"IdCSRT\"; \"CSRT\").\n"
    "Códigos vão como texto (\"tpEmit\": \"2\"), valores como texto decimal (\"vCarga\": \"1500.00\"),\n"
    "datas como \"2024-05-10T14:30:00\".\n"
    "\n"
    "Saída: 0 gravado; 1 não foi possível gravar a saída; 2 argumentos ou entrada inválidos.\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--ajuda") ||
                             args[0] == QLatin1String("--help"))) {
        QTextStream(stdout) << QString::fromUtf8(kAjuda);
        return 0;
    }
    if (args.isEmpty() || args.size() > 2) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }

    TMDFe mdfe;
    TMDFeXmlWriter writer(mdfe);
    QByteArray xml;
    try {
        ferramenta::LerMDFeJson(json::lerArquivo(args[0]), mdfe, writer);
        writer.GerarXml();
        xml = writer.Document().xmlBytes();
    } catch (const ortaga::Erro& e) { // the input, a code or a value the writer refuses
        err << args[0] << ": " << e.mensagem() << '\n';
        return 2;
    }
    for (const QString& a : std::as_const(writer.ListaDeAlertas))
        err << QStringLiteral("Alerta: ") << a << '\n';

    xml = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml + '\n';
    if (args.size() == 2) {
        QFile saida(args[1]);
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(xml) != xml.size() ||
            !saida.flush()) {
            err << QStringLiteral("Não foi possível gravar %1: %2\n").arg(args[1], saida.errorString());
            return 1;
        }
        return 0;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(xml) != xml.size())
        return 1;
    return 0;
}

// ortaga-dfe-tool: "amostra [arquivo]" writes a sample fiscal XML; "chave <chave>" prints the parts of an access key.

#include "SampleDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

int printKey(const QString& text)
{
    QTextStream out(stdout);
    const QString k = OrtaDFeUtil::RemoverLiteralChave(text.trimmed());
    out << "Chave:      " << OrtaDFeUtil::FormatarChaveAcesso(k) << '\n';
    out << "Válida:     " << (OrtaDFeUtil::ValidarChave(k) ? "sim" : "não") << '\n';
    if (k.size() < 44)
        return 1;
    out << "UF:         " << OrtaDFeUtil::ExtrairUFChaveAcesso(k) << '\n';
    out << "Ano/mês:    " << k.mid(2, 2) << '/' << k.mid(4, 2) << '\n';
    out << "CNPJ/CPF:   " << OrtaDFeUtil::ExtrairCNPJCPFChaveAcesso(k) << '\n';
    out << "Modelo:     " << OrtaDFeUtil::ExtrairModeloChaveAcesso(k) << '\n';
    out << "Série:      " << OrtaDFeUtil::ExtrairSerieChaveAcesso(k) << '\n';
    out << "Número:     " << k.mid(25, 9).toInt() << '\n';
    out << "Emissão:    " << OrtaDFeUtil::ExtrairTipoEmissaoChaveAcesso(k) << '\n';
    out << "Código:     " << OrtaDFeUtil::ExtrairCodigoChaveAcesso(k) << '\n';
    out << "Dígito:     " << OrtaDFeUtil::ExtrairDigitoChaveAcesso(k) << '\n';
    return OrtaDFeUtil::ValidarChave(k) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.value(0) == QLatin1String("chave") && args.size() == 2)
        return printKey(args[1]);
    if (args.value(0) == QLatin1String("amostra") && args.size() <= 2) {
        SampleDocumentWriter w;
        w.GerarXml();
        const QByteArray xml = w.Document().xmlBytes();
        for (const QString& a : std::as_const(w.ListaDeAlertas))
            err << a << '\n';
        if (args.size() == 2) {
            QFile f(args[1]);
            if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) {
                err << "Não foi possível gravar " << args[1] << '\n';
                return 1;
            }
        } else {
            QFile out;
            out.open(stdout, QIODevice::WriteOnly);
            out.write(xml + '\n');
        }
        return 0;
    }
    err << "Uso: ortaga-dfe-tool amostra [arquivo.xml] | chave <chave de acesso>\n";
    return 2;
}

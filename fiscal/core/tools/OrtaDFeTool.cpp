// ortaga-dfe-tool: "amostra [arquivo]" writes a sample fiscal XML; "chave <chave>" prints the parts of an
// access key; "assinar" signs the infNFe of a document with a PKCS#12 certificate.

#include "DFeSSL.h"
#include "SampleDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>

using namespace ortaga::fiscal;

namespace {

// Goes to stdout when help is asked for and to stderr after a usage error. The exit codes in its
// last line are what scripts rely on, so keep them in step with the values returned below.
const char kUso[] =
    "Uso:\n"
    "  ortaga-dfe-tool amostra [arquivo.xml]\n"
    "      Grava um XML fiscal de exemplo (na saída padrão quando não há arquivo).\n"
    "  ortaga-dfe-tool chave <chave de acesso>\n"
    "      Mostra as partes de uma chave de acesso.\n"
    "  ortaga-dfe-tool assinar --pfx <certificado.pfx> --senha <senha> <ENTRADA.xml> <SAIDA.xml>\n"
    "      Assina o elemento infNFe do documento com o certificado A1 e grava o resultado.\n"
    "      Com \"--senha -\" a senha é lida da entrada padrão (não fica visível na lista de processos).\n"
    "\n"
    "Código de saída: 0 sucesso, 1 falha ao gravar, 2 entrada inválida.\n";

// Returns the exit code itself so that callers can end with a single return statement. An empty
// reason prints the usage text alone.
int usoInvalido(const QString& motivo) {
    QTextStream err(stderr);
    if (!motivo.isEmpty())
        err << "Erro: " << motivo << '\n';
    err << kUso;
    return 2;
}

// Prints whatever can be read from the key and returns 0 only if it validates. A key with a wrong
// check digit still has its parts shown, which helps to find the mistyped digit, but ends with 1.
int printKey(const QString& text) {
    QTextStream out(stdout);
    const QString k = OrtaDFeUtil::RemoverLiteralChave(text.trimmed());
    out << "Chave:      " << OrtaDFeUtil::FormatarChaveAcesso(k) << '\n';
    out << "Válida:     " << (OrtaDFeUtil::ValidarChave(k) ? "sim" : "não") << '\n';
    // The slices below rely on a 44-character key, so a shorter one stops after the validity line.
    if (k.size() < 44)
        return 1;
    out << "UF:         " << OrtaDFeUtil::ExtrairUFChaveAcesso(k) << '\n';
    // Positions 2 to 5 hold a two-digit year and month: a key starting with 352405 prints 24/05.
    out << "Ano/mês:    " << k.mid(2, 2) << '/' << k.mid(4, 2) << '\n';
    out << "CNPJ/CPF:   " << OrtaDFeUtil::ExtrairCNPJCPFChaveAcesso(k) << '\n';
    out << "Modelo:     " << OrtaDFeUtil::ExtrairModeloChaveAcesso(k) << '\n';
    out << "Série:      " << OrtaDFeUtil::ExtrairSerieChaveAcesso(k) << '\n';
    // The number occupies nine digits from position 25. toInt drops the leading zeros, turning
    // 000001234 into 1234, and nine digits always fit in an int.
    out << "Número:     " << k.mid(25, 9).toInt() << '\n';
    out << "Emissão:    " << OrtaDFeUtil::ExtrairTipoEmissaoChaveAcesso(k) << '\n';
    out << "Código:     " << OrtaDFeUtil::ExtrairCodigoChaveAcesso(k) << '\n';
    out << "Dígito:     " << OrtaDFeUtil::ExtrairDigitoChaveAcesso(k) << '\n';
    return OrtaDFeUtil::ValidarChave(k) ? 0 : 1;
}

int writeSample(const QStringList& args) {
    QTextStream err(stderr);
    SampleDocumentWriter w;
    w.GerarXml();
    const QByteArray xml = w.Document().xmlBytes();
    // Alerts go to stderr, so redirected standard output holds nothing but the XML.
    for (const QString& a : std::as_const(w.ListaDeAlertas))
        err << a << '\n';
    // args still includes the verb at index 0, so a size of 2 means that a file name was given.
    if (args.size() == 2) {
        QFile f(args[1]);
        // Comparing the written size also treats a partial write as a failure.
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) {
            err << "Não foi possível gravar " << args[1] << '\n';
            return 1;
        }
    } else {
        QFile out;
        // The bytes are already encoded, so they pass through a QFile on stdout and not a text
        // stream, which would encode them again. The closing newline is added only here, not in
        // the file.
        out.open(stdout, QIODevice::WriteOnly);
        out.write(xml + '\n');
    }
    return 0;
}

// Parses the options, reads the input, signs it in memory and only then opens the output, so a
// failure in any earlier step leaves the destination untouched.
int sign(const QStringList& args) {
    QString pfx, entrada, saida;
    QByteArray senha;
    // Kept apart from the password itself so that an empty password counts as given.
    bool temSenha = false;
    QStringList posicionais;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--pfx") || a == QLatin1String("--senha")) {
            if (i + 1 >= args.size())
                return usoInvalido(QStringLiteral("falta o valor de %1").arg(a));
            // Advancing i consumes the value, so it is not looked at as an option even if it
            // begins with two dashes.
            const QString valor = args[++i];
            if (a == QLatin1String("--pfx")) {
                pfx = valor;
            } else if (valor == QLatin1String("-")) {
                QFile in;
                in.open(stdin, QIODevice::ReadOnly);
                senha = in.readLine();
                // Removes "\n" as well as "\r\n"; spaces at the end of the line remain part of the
                // password.
                while (senha.endsWith('\n') || senha.endsWith('\r'))
                    senha.chop(1);
                temSenha = true;
            } else {
                senha = valor.toUtf8();
                temSenha = true;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            return usoInvalido(QStringLiteral("opção desconhecida %1").arg(a));
        } else {
            // Options and file names may come in any order; the first name is the input and the
            // second the output.
            posicionais << a;
        }
    }
    if (pfx.isEmpty() || !temSenha || posicionais.size() != 2)
        return usoInvalido(QStringLiteral("informe --pfx, --senha, o arquivo de entrada e o de saída"));
    entrada = posicionais[0];
    saida = posicionais[1];

    QTextStream err(stderr);
    QFile f(entrada);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "Erro: não foi possível ler " << entrada << ": " << f.errorString() << '\n';
        return 2;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() returns a lazy object, and the conversion to QString is what runs the decoder. With
    // auto here, hasError() would be asked before any byte had been decoded.
    const QString xml = utf8.decode(bytes);
    // Invalid bytes would otherwise be replaced by substitute characters, and the signature would
    // cover text that differs from the file.
    if (utf8.hasError()) {
        err << "Erro: " << entrada << " não está codificado em UTF-8\n";
        return 2;
    }

    TDFeSSL ssl;
    QString assinado;
    try {
        // The libraries, path and password are set before CarregarCertificado, which needs them to
        // open the certificate; signing comes last.
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        ssl.SetArquivoPFX(pfx);
        ssl.SetSenha(senha);
        ssl.CarregarCertificado();
        assinado = ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    } catch (const EOrtaException& e) {
        err << "Erro: " << e.mensagem() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "Erro: " << e.what() << '\n';
        return 2;
    }

    // QSaveFile writes to a temporary file and replaces the target only in commit(). An error
    // along the way keeps an existing output intact, and the output may be the same path as the
    // input.
    QSaveFile out(saida);
    const QByteArray dados = assinado.toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(dados) != dados.size() || !out.commit()) {
        err << "Erro: não foi possível gravar " << saida << ": " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // value(0) gives an empty string when there are no arguments, which matches no verb and ends
    // in the usage text.
    const QString verbo = args.value(0);
    if (verbo == QLatin1String("chave") && args.size() == 2)
        return printKey(args[1]);
    if (verbo == QLatin1String("amostra") && args.size() <= 2)
        return writeSample(args);
    // The argument count is not checked here because sign() does so and reports what is missing.
    if (verbo == QLatin1String("assinar"))
        return sign(args);
    if (verbo == QLatin1String("--help") || verbo == QLatin1String("-h") || verbo == QLatin1String("ajuda")) {
        std::fputs(kUso, stdout);
        return 0;
    }
    return usoInvalido(QString());
}

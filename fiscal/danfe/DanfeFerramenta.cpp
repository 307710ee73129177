/*
 * Turns one fiscal XML into one output file, choosing the path from the command line.
 * ExecutarDanfe first settles the options, then loads the XML and checks that the note's model
 * suits the chosen output. A PDF is left to TOrtaNFeDANFeRL; the receipt outputs go through
 * TOrtaNFeDANFeESCPOS and end in gravar. DanfePrecisaDeFontes is separate and reads the raw
 * command line.
 */
#include "DanfeFerramenta.h"

#include "Erro.h"
#include "Formatos.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeDANFeRL.h"
#include "OrtaNFeNotasFiscais.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;

const char kUsoDanfe[] =
    "  ortaga-nfe-tool danfe --pdf <NFE.xml> <SAIDA.pdf>\n"
    "      Grava o DANFE A4 (retrato) da NF-e do arquivo em PDF, como o programa o imprime.\n"
    "  ortaga-nfe-tool danfe --tags|--escpos [--colunas 42|48] <NFCE.xml> <SAIDA>\n"
    "      Compõe o DANFE da NFC-e do arquivo como na impressora de cupom da loja: com --tags grava o texto\n"
    "      na linguagem de tags da impressora (UTF-8), com --escpos os bytes ESC/POS que a impressora\n"
    "      receberia. --colunas é a largura da bobina na fonte normal (padrão 48); a 48 colunas o QR Code\n"
    "      sai ao lado dos dados do consumidor.\n";

namespace {

// Returns the exit code as well, so a caller can report and leave in one statement.
int erroUso(const QString& motivo) {
    QTextStream(stderr) << "Erro: " << motivo << '\n' << kUsoDanfe;
    return 2;
}

bool gravar(const QString& arquivo, const QByteArray& dados) {
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        QTextStream(stderr) << "Erro: não foi possível gravar " << arquivo << ": " << f.errorString() << '\n';
        return false;
    }
    return true;
}

} // namespace

bool DanfePrecisaDeFontes(int argc, char** argv) {
    if (argc < 2 || qstrcmp(argv[1], "danfe") != 0)
        return false;
    // The scan starts after the command name and accepts --pdf at any position, before the
    // arguments are checked.
    for (int i = 2; i < argc; ++i)
        if (qstrcmp(argv[i], "--pdf") == 0)
            return true;
    return false;
}

int ExecutarDanfe(const QStringList& args) {
    enum class Saida { nenhuma, tags, escpos, pdf } saida = Saida::nenhuma;
    int colunas = 48;
    QStringList arquivos;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--tags") || a == QLatin1String("--escpos") || a == QLatin1String("--pdf")) {
            // A second output option is refused even when it repeats the first, as in "--tags
            // --tags".
            if (saida != Saida::nenhuma)
                return erroUso(QStringLiteral("escolha uma só saída (--pdf, --tags ou --escpos)"));
            saida = a == QLatin1String("--tags")     ? Saida::tags
                    : a == QLatin1String("--escpos") ? Saida::escpos
                                                     : Saida::pdf;
        } else if (a == QLatin1String("--colunas")) {
            // The increment consumes the value, so it is not taken for a file name. When --colunas
            // comes last, value() gives an empty string, which ends in the usage error below.
            const QString v = args.value(++i);
            if (v != QLatin1String("42") && v != QLatin1String("48"))
                return erroUso(QStringLiteral("--colunas aceita 42 ou 48"));
            colunas = v.toInt();
        } else if (a.startsWith(QLatin1String("--"))) {
            return erroUso(QStringLiteral("opção desconhecida %1").arg(a));
        } else {
            arquivos << a;
        }
    }
    if (saida == Saida::nenhuma)
        return erroUso(QStringLiteral("informe --pdf, --tags ou --escpos"));
    // Order matters among the two names, not their place between options: the first is the XML
    // read, the second the file written.
    if (arquivos.size() != 2)
        return erroUso(saida == Saida::pdf ? QStringLiteral("informe o XML da NF-e e o arquivo PDF")
                                           : QStringLiteral("informe o XML da NFC-e e o arquivo de saída"));

    forcarFormatosBrasileiros();
    QTextStream err(stderr);
    TOrtaNFe nfe;
    try {
        nfe.NotasFiscais().LoadFromFile(arquivos[0]);
    } catch (const std::exception& e) {
        err << "Erro: " << arquivos[0] << ": " << mensagemDe(e) << '\n';
        return 2;
    }
    if (nfe.NotasFiscais().Count() == 0) {
        err << "Erro: nenhuma NF-e encontrada em " << arquivos[0] << '\n';
        return 2;
    }
    // Only the first note of the file is printed. This is a reference into nfe, which must stay
    // alive until the output is done.
    const TNFe& n = nfe.NotasFiscais()[0].NFe();
    if (saida == Saida::pdf) {
        if (n.Ide.modelo != 55) {
            err << "Erro: " << arquivos[0] << " não é uma NF-e (modelo 55)\n";
            return 2;
        }
        TOrtaNFeDANFeRL a4;
        a4.SetOrtaNFE(&nfe);
        a4.MostraPreview = false;
        a4.MostraStatus = false;
        // Made absolute against the working directory, because AjustarFiltroPDF puts a bare name
        // into the program's folder: "a.pdf" run from /tmp becomes "/tmp/a.pdf".
        a4.SetNomeDocumento(QFileInfo(arquivos[1]).absoluteFilePath());
        try {
            a4.ImprimirDANFEPDF(&n);
        } catch (const std::exception& e) {
            err << "Erro: " << mensagemDe(e) << '\n';
            return 1;
        }
        return 0;
    }
    if (n.Ide.modelo != 65) {
        err << "Erro: " << arquivos[0] << " não é uma NFC-e (modelo 65)\n";
        return 2;
    }

    pos::TOrtaPosPrinter impressora;
    impressora.setModelo(pos::TOrtaPosPrinterModelo::ppEscPosEpson);
    impressora.ColunasFonteNormal = colunas;
    QByteArray bytes;
    impressora.setPorta(QStringLiteral("file:/dev/null"));
    // Each block sent is appended to bytes and marked as handled; the port above is only
    // /dev/null, so the output is what gathers here.
    impressora.OnEnviarStringDevice = [&bytes](const QByteArray& b, bool& tratado) {
        bytes += b;
        tratado = true;
    };
    // The settings the point of sale prints its NFC-e with.
    TOrtaNFeDANFeESCPOS danfe;
    // danfe keeps a plain pointer to the printer, which is declared first and therefore outlives
    // it.
    danfe.PosPrinter = &impressora;
    danfe.SetOrtaNFE(&nfe);
    danfe.ImprimeNomeFantasia = true;
    danfe.ImprimeQRCodeLateral = true;
    danfe.ImprimeEmUmaLinha = true;
    danfe.ViaConsumidor = true;
    danfe.FormularioContinuo = true;
    danfe.EspacoFinal = 5;
    try {
        if (saida == Saida::tags) {
            QString t = danfe.MontarDANFE(&n).join(QLatin1Char('\n'));
            // Line breaks inside an entry are reduced to a single \n, matching the join: the
            // entries "a\r\nb" and "c" are written as "a\nb\nc\n".
            t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            return gravar(arquivos[1], (t + QLatin1Char('\n')).toUtf8()) ? 0 : 1;
        }
        // Returns nothing to write; the callback above fills bytes during this call, so gravar has
        // to come after it.
        danfe.ImprimirDANFE(&n);
    } catch (const std::exception& e) {
        err << "Erro: " << mensagemDe(e) << '\n';
        return 1;
    }
    return gravar(arquivos[1], bytes) ? 0 : 1;
}

} // namespace ortaga::fiscal::danfe

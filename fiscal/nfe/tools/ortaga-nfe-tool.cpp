// ortaga-nfe-tool: "load" shows the NF-e/NFC-e found in XML files; "save" writes each one as "<key>-nfe.xml"
// into the document folders of the program (by issuer and month of emission).

#include "OrtaDFeUtil.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::nfe;

namespace {

const char kUso[] =
    "Uso:\n"
    "  ortaga-nfe-tool load <ARQUIVO.xml> [...]\n"
    "      Lê os arquivos (NFe, nfeProc ou vários documentos num só arquivo) e mostra cada NF-e/NFC-e:\n"
    "      chave, modelo, série, número, emitente, emissão, assinatura e protocolo de autorização.\n"
    "  ortaga-nfe-tool save --pasta <PASTA> [--literal] <ARQUIVO.xml> [...]\n"
    "      Lê os arquivos e grava cada NF-e/NFC-e como \"<chave>-nfe.xml\" em PASTA, numa subpasta com o\n"
    "      CNPJ do emitente e outra com o ano e o mês da emissão (aaaamm); com --literal, mais uma subpasta\n"
    "      \"NFe\" ou \"NFCe\". Mostra o caminho de cada arquivo gravado.\n"
    "  ortaga-nfe-tool --ajuda\n"
    "      Mostra esta ajuda.\n"
    "\n"
    "Código de saída: 0 sucesso, 1 falha ao gravar, 2 uso incorreto ou arquivo que não é uma NF-e legível.\n";

int usoInvalido(const QString& motivo) {
    QTextStream err(stderr);
    if (!motivo.isEmpty())
        err << "Erro: " << motivo << '\n';
    err << kUso;
    return 2;
}

// Reads every file into the component; false (with the reason on stderr) at the first one that fails.
bool carregar(TOrtaNFe& nfe, const QStringList& arquivos) {
    QTextStream err(stderr);
    for (const QString& arquivo : arquivos) {
        try {
            const int antes = nfe.NotasFiscais().Count();
            nfe.NotasFiscais().LoadFromFile(arquivo);
            if (nfe.NotasFiscais().Count() == antes) {
                err << "Erro: nenhuma NF-e encontrada em " << arquivo << '\n';
                return false;
            }
        } catch (const std::exception& e) {
            err << "Erro: " << arquivo << ": " << ortaga::mensagemDe(e) << '\n';
            return false;
        }
    }
    return true;
}

QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QStringLiteral("-");
}

void mostrar(NotaFiscal& nota, QTextStream& out) {
    const TNFe& n = nota.NFe();
    const TProcNFe& p = n.procNFe;
    out << "Arquivo:    " << nota.NomeArq() << '\n';
    out << "Chave:      " << OrtaDFeUtil::FormatarChaveAcesso(nota.NumID()) << '\n';
    out << "Versão:     " << n.infNFe.Versao.toString() << '\n';
    out << "Modelo:     " << n.Ide.modelo << (n.Ide.modelo == 65 ? " (NFC-e)" : " (NF-e)")
        << "  Série: " << n.Ide.serie << "  Número: " << n.Ide.nNF << '\n';
    out << "Emitente:   " << n.Emit.CNPJCPF << " - " << n.Emit.xNome << '\n';
    out << "Emissão:    " << dataHora(n.Ide.dEmi) << '\n';
    out << "Assinada:   " << (OrtaDFeUtil::XmlEstaAssinado(nota.XMLOriginal()) ? "sim" : "não") << '\n';
    if (p.nProt.isEmpty())
        out << "Protocolo:  -\n";
    else
        out << "Protocolo:  " << p.nProt << " de " << dataHora(p.dhRecbto) << " (" << p.cStat << " - "
            << p.xMotivo << ")\n";
    out << '\n';
}

int load(const QStringList& args) {
    if (args.isEmpty())
        return usoInvalido(QStringLiteral("informe ao menos um arquivo"));
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--")))
            return usoInvalido(QStringLiteral("opção desconhecida %1").arg(a));
    TOrtaNFe nfe;
    if (!carregar(nfe, args))
        return 2;
    QTextStream out(stdout);
    for (int i = 0; i < nfe.NotasFiscais().Count(); ++i)
        mostrar(nfe.NotasFiscais()[i], out);
    return 0;
}

int save(const QStringList& args) {
    QString pasta;
    bool literal = false;
    QStringList arquivos;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--pasta")) {
            if (i + 1 >= args.size())
                return usoInvalido(QStringLiteral("falta o valor de --pasta"));
            pasta = args[++i];
        } else if (a == QLatin1String("--literal")) {
            literal = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usoInvalido(QStringLiteral("opção desconhecida %1").arg(a));
        } else {
            arquivos << a;
        }
    }
    if (pasta.trimmed().isEmpty() || arquivos.isEmpty())
        return usoInvalido(QStringLiteral("informe --pasta e ao menos um arquivo"));

    TOrtaNFe nfe;
    TArquivosConfNFe& conf = nfe.Configuracoes().Arquivos();
    conf.PathNFe = pasta;
    conf.SepararPorCNPJ = true;
    conf.SetSepararPorMes(true);
    conf.EmissaoPathNFe = true;
    conf.AdicionarLiteral = literal;
    if (!carregar(nfe, arquivos))
        return 2;

    QTextStream out(stdout);
    QTextStream err(stderr);
    TNotasFiscais& notas = nfe.NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i) {
        try {
            notas[i].GravarXML(QString(), QString());
            out << notas[i].NomeArq() << '\n';
        } catch (const std::exception& e) {
            err << "Erro: " << ortaga::mensagemDe(e) << '\n';
            return notas[i].NumID().isEmpty() ? 2 : 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usoInvalido(QString());
    const QString verbo = args.takeFirst();
    if (verbo == QLatin1String("--ajuda") || verbo == QLatin1String("-h")) {
        QTextStream(stdout) << kUso;
        return 0;
    }
    if (verbo == QLatin1String("load"))
        return load(args);
    if (verbo == QLatin1String("save"))
        return save(args);
    return usoInvalido(QStringLiteral("comando desconhecido %1").arg(verbo));
}

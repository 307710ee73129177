// ortaga-nfe-tool: "load" shows the NF-e/NFC-e found in XML files; "save" writes each one as "<key>-nfe.xml"
// into the document folders of the program (by issuer and month of emission); "event cancel" prints the
// signed request that cancels an authorised NF-e; "sign" writes a built-in sample document, or one described
// in a JSON file, complete and signed with a certificate file; "send" gets a signed document authorised by
// the SEFAZ of the services file and rewrites its file as the processed document; "danfe" writes the A4
// DANFE of an NF-e as PDF, or the DANFE of an NFC-e as receipt tag text or ESC/POS bytes.

#include "AmostraNFe.h"
#include "DanfeFerramenta.h"
#include "NFeJson.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeWebServices.h"
#include "OrtaUtil.h"
#include "Programa.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::nfe;
namespace json = ortaga::fiscal::json;

namespace {

// The text is UTF-8 and carries the marker %DANFE%, so it has to go through uso() before being
// shown. Its last lines are the contract with calling scripts: 0 for success, 1 for a failure to
// write, sign or send, 2 for wrong usage or unreadable input. The returns in the commands below
// have to keep to it.
const char kUso[] =
    "Uso:\n"
    "  ortaga-nfe-tool load <ARQUIVO.xml> [...]\n"
    "      Lê os arquivos (NFe, nfeProc ou vários documentos num só arquivo) e mostra cada NF-e/NFC-e:\n"
    "      chave, modelo, série, número, emitente, emissão, assinatura e protocolo de autorização.\n"
    "  ortaga-nfe-tool save --pasta <PASTA> [--literal] <ARQUIVO.xml> [...]\n"
    "      Lê os arquivos e grava cada NF-e/NFC-e como \"<chave>-nfe.xml\" em PASTA, numa subpasta com o\n"
    "      CNPJ do emitente e outra com o ano e o mês da emissão (aaaamm); com --literal, mais uma subpasta\n"
    "      \"NFe\" ou \"NFCe\". Mostra o caminho de cada arquivo gravado.\n"
    "  ortaga-nfe-tool event cancel --chave <CHAVE> --protocolo <PROTOCOLO> --justificativa <TEXTO>\n"
    "                 --certificado <ARQUIVO.pfx> [--lote <N>] [--producao] [--data <aaaa-mm-ddThh:mm:ss>]\n"
    "      Mostra o pedido de cancelamento (envEvento) assinado com o certificado. A senha do certificado\n"
    "      é lida da primeira linha da entrada padrão (nunca da linha de comando).\n"
    "  ortaga-nfe-tool sign --pfx <CERT.pfx> [--senha <SENHA>] --amostra nfce|nfe50|nfe990\n"
    "                  [--idcsc <ID>] [--servicos <ARQ.ini>] <SAIDA.xml>\n"
    "  ortaga-nfe-tool sign --pfx <CERT.pfx> [--senha <SENHA>] [--idcsc <ID>] [--servicos <ARQ.ini>]\n"
    "                  <ENTRADA.json> <SAIDA.xml>\n"
    "      Gera a amostra (NFC-e com 1 item, NF-e com 50 ou 990 itens) ou a nota descrita em ENTRADA.json,\n"
    "      assina com o certificado e grava o XML em SAIDA. Sem --senha, a senha vem da variável\n"
    "      ORTAGA_SENHA_PFX. A NFC-e precisa do CSC (variável ORTAGA_CSC), do seu identificador (--idcsc) e\n"
    "      da tabela de serviços com o endereço do QR Code (--servicos).\n"
    "      O JSON é um objeto com os grupos e campos da nota pelos nomes do modelo: \"Ide\", \"Emit\" (com\n"
    "      \"EnderEmit\"), \"Dest\" (com \"EnderDest\"), \"Retirada\", \"Entrega\", \"autXML\", \"Det\" "
    "(lista de\n"
    "      itens com \"Prod\" e \"Imposto\": \"ICMS\", \"IPI\", \"PIS\", \"COFINS\"...), \"Total\" "
    "(\"ICMSTot\"...),\n"
    "      \"Transp\", \"Cobr\", \"pag\" (\"detPag\" e \"vTroco\"), \"infIntermed\", \"InfAdic\", "
    "\"exporta\",\n"
    "      \"compra\", \"infRespTec\" e \"versao\" (\"4.00\"). Códigos vão como texto (\"CST\": \"00\"), "
    "valores\n"
    "      como texto decimal (\"vProd\": \"12.50\"), datas como \"2026-12-01T10:00:00\". Sem \"CNPJCPF\" "
    "em\n"
    "      \"Emit\", o emitente é o titular do certificado. Campo desconhecido ou valor inválido: saída 2.\n"
    "  ortaga-nfe-tool send --pfx <CERT.pfx> --servicos <ARQ.ini> [--ca <AUTORIDADES.pem>] [--producao]\n"
    "                 [--lote <N>] <CHAVE-nfe.xml>\n"
    "      Envia a NF-e/NFC-e do arquivo para autorização (modo síncrono) no SEFAZ da tabela de serviços e,\n"
    "      autorizada, regrava o arquivo como nfeProc (documento com o protocolo). A senha do certificado\n"
    "      vem da variável ORTAGA_SENHA_PFX. Sem --producao, o ambiente é o de homologação; --ca troca as\n"
    "      autoridades em que o servidor é conferido (por padrão as da ICP-Brasil instaladas).\n"
    "%DANFE%"
    "  ortaga-nfe-tool --ajuda\n"
    "      Mostra esta ajuda.\n"
    "\n"
    "Código de saída: 0 sucesso, 1 falha ao gravar, ao assinar ou ao enviar (ou NF-e não autorizada), 2 uso\n"
    "incorreto ou arquivo que não é uma NF-e legível.\n";

// The help text, with the DANFE command's lines in their place.
QString uso() {
    // Both pieces are decoded as UTF-8 because they hold accented Portuguese. The marker must be
    // spelled exactly as in kUso, otherwise it would appear in the help.
    return QString::fromUtf8(kUso).replace(QLatin1String("%DANFE%"), QString::fromUtf8(danfe::kUsoDanfe));
}

// Returns the exit code 2 so that callers can write `return usoInvalido(...)`. Everything goes to
// stderr, which leaves stdout for results. An empty reason prints the help alone, as main does
// when it gets no arguments.
int usoInvalido(const QString& motivo) {
    QTextStream err(stderr);
    if (!motivo.isEmpty())
        err << "Erro: " << motivo << '\n';
    err << uso();
    return 2;
}

// Reads every file into the component; false (with the reason on stderr) at the first one that fails.
bool carregar(TOrtaNFe& nfe, const QStringList& arquivos) {
    QTextStream err(stderr);
    for (const QString& arquivo : arquivos) {
        try {
            // The count is compared before and after the load to catch a file that is read without
            // an exception yet adds no document. Notes from earlier files stay in the component
            // when a later one fails; the callers then stop with code 2.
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

// Shows a dash for a date that was never filled, as with a missing emission time.
QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QStringLiteral("-");
}

// Prints one note as a block closed by a blank line, so several notes in a row stay apart.
void mostrar(NotaFiscal& nota, QTextStream& out) {
    const TNFe& n = nota.NFe();
    const TProcNFe& p = n.procNFe;
    out << "Arquivo:    " << nota.NomeArq() << '\n';
    out << "Chave:      " << OrtaDFeUtil::FormatarChaveAcesso(nota.NumID()) << '\n';
    out << "Versão:     " << n.infNFe.Versao.toString() << '\n';
    // Any model other than 65 is labelled NF-e.
    out << "Modelo:     " << n.Ide.modelo << (n.Ide.modelo == 65 ? " (NFC-e)" : " (NF-e)")
        << "  Série: " << n.Ide.serie << "  Número: " << n.Ide.nNF << '\n';
    out << "Emitente:   " << n.Emit.CNPJCPF << " - " << n.Emit.xNome << '\n';
    out << "Emissão:    " << dataHora(n.Ide.dEmi) << '\n';
    // The answer comes from the note's XML text, not from fields of the model.
    out << "Assinada:   " << (OrtaDFeUtil::XmlEstaAssinado(nota.XMLOriginal()) ? "sim" : "não") << '\n';
    // An empty protocol number stands for a document that carries no authorisation, so its time,
    // status and reason are not printed either.
    if (p.nProt.isEmpty())
        out << "Protocolo:  -\n";
    else
        out << "Protocolo:  " << p.nProt << " de " << dataHora(p.dhRecbto) << " (" << p.cStat << " - "
            << p.xMotivo << ")\n";
    out << '\n';
}

// Loads all the files before printing anything. If the third of three files fails, the first two
// are not shown and the command ends with 2.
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

// Reads the notes and lets the component's folder settings decide where each one goes. Options and
// files may come in any order.
int save(const QStringList& args) {
    QString pasta;
    bool literal = false;
    QStringList arquivos;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--pasta")) {
            if (i + 1 >= args.size())
                return usoInvalido(QStringLiteral("falta o valor de --pasta"));
            // Takes the next argument as it stands and moves the index past it, so a folder name
            // starting with two dashes is not mistaken for an option.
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
    // These settings produce the folder layout promised in the help. A note issued on 2026-12-01
    // by 11222333000181 goes under PASTA in folders named 11222333000181 and 202612, and --literal
    // adds one more for the kind of document. The month is that of emission, not of the day the
    // command runs.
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
        // Stops at the first note that cannot be saved. Files written before it remain on disk,
        // and their paths have already been printed.
        try {
            notas[i].GravarXML(QString(), QString());
            // The name is asked for after saving, so that the line shows where this note was
            // written.
            out << notas[i].NomeArq() << '\n';
        } catch (const std::exception& e) {
            err << "Erro: " << ortaga::mensagemDe(e) << '\n';
            // Tells two failures apart: a note without an identifier counts as unreadable input
            // and gives 2, while one that has an identifier but could not be written gives 1.
            return notas[i].NumID().isEmpty() ? 2 : 1;
        }
    }
    return 0;
}

// Builds and signs a cancellation request and prints it; nothing is transmitted. The arguments are
// checked first, then the password is read, and the certificate settings come last.
int eventoCancelamento(const QStringList& args) {
    QString chave, protocolo, justificativa, certificado, data;
    qint64 lote = 1;
    bool producao = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Handled before the check for a value, because this flag has none. Otherwise --producao
        // as the last argument would be reported as incomplete.
        if (a == QLatin1String("--producao")) {
            producao = true;
            continue;
        }
        if (!a.startsWith(QLatin1String("--")))
            return usoInvalido(QStringLiteral("argumento inesperado %1").arg(a));
        if (i + 1 >= args.size())
            return usoInvalido(QStringLiteral("falta o valor de %1").arg(a));
        const QString v = args[++i];
        if (a == QLatin1String("--chave"))
            chave = v;
        else if (a == QLatin1String("--protocolo"))
            protocolo = v;
        else if (a == QLatin1String("--justificativa"))
            justificativa = v;
        else if (a == QLatin1String("--certificado"))
            certificado = v;
        else if (a == QLatin1String("--data"))
            data = v;
        else if (a == QLatin1String("--lote")) {
            bool ok = false;
            // `ok` turns false for text that is not a number and for one too large for 64 bits.
            // Zero and negative numbers convert well, so they need the second test: "0" and "abc"
            // both end in the same message.
            lote = v.toLongLong(&ok);
            if (!ok || lote < 1)
                return usoInvalido(QStringLiteral("lote inválido %1").arg(v));
        } else
            return usoInvalido(QStringLiteral("opção desconhecida %1").arg(a));
    }
    if (chave.isEmpty() || protocolo.isEmpty() || justificativa.isEmpty() || certificado.isEmpty())
        return usoInvalido(QStringLiteral("informe --chave, --protocolo, --justificativa e --certificado"));
    // The current time is the default. A given date is read as ISO text, and without an offset, as
    // in 2026-12-01T10:00:00, it is taken as local time.
    QDateTime quando = QDateTime::currentDateTime();
    if (!data.isEmpty()) {
        quando = QDateTime::fromString(data, Qt::ISODate);
        if (!quando.isValid())
            return usoInvalido(QStringLiteral("data inválida %1").arg(data));
    }
    // Reached after the arguments have passed, so a usage mistake is reported without waiting for
    // a password to be typed.
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly))
        return usoInvalido(QStringLiteral("a senha do certificado não pôde ser lida"));
    // Takes the first line and drops line feeds and carriage returns, so input with Windows line
    // ends works too. Spaces are kept, since they may be part of the password.
    const QString senha =
        QString::fromUtf8(entrada.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));

    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        TOrtaNFe nfe;
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Certificados().SetArquivoPFX(certificado);
        c.Certificados().SetSenha(senha.toUtf8());
        TEventoNFe evento;
        evento.idLote = lote;
        // Copied from the configuration before GerarXml runs, as the event is a separate object
        // and holds its own time zone setting.
        evento.TimeZoneConf = c.WebServices().TimeZoneConf;
        TInfEvento& ev = evento.Evento.New().InfEvento;
        // Test is the default environment; a production request needs the explicit flag.
        ev.tpAmb = producao ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
        ev.chNFe = OrtaUtil::OnlyNumber(chave);
        ev.dhEvento = quando;
        ev.tpEvento = TOrtaTipoEvento::teCancelamento;
        ev.nSeqEvento = 1;
        ev.detEvento.nProt = protocolo;
        ev.detEvento.xJust = justificativa;
        // The XML has to be generated before it can be signed: AssinarEventos below takes
        // `evento.XmlEnvio`. Alerts go to stderr and do not stop the command, so stdout can be
        // redirected to a file that holds nothing but the signed request.
        evento.GerarXml();
        for (const QString& alerta : std::as_const(evento.ListaDeAlertas))
            err << "Alerta: " << alerta << '\n';
        out << AssinarEventos(nfe.SSL(), evento.XmlEnvio) << '\n';
    } catch (const std::exception& e) {
        err << "Erro: " << ortaga::mensagemDe(e) << '\n';
        return 1;
    }
    return 0;
}

// Produces a signed document from a built-in sample or from a JSON file. The steps are ordered:
// fill the note, set up the certificate, complete the issuer, sign, and then write the output.
int sign(const QStringList& args) {
    QString pfx, amostra, idCSC, servicos;
    QStringList arquivos;
    // The environment variable is read first and serves as the default; --senha on the command
    // line replaces it.
    QString senha = qEnvironmentVariable("ORTAGA_SENHA_PFX");
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Captures the loop index by reference and moves it forward when it takes a value. At the
        // end of the list it returns false and changes nothing. `a` keeps naming the option, as it
        // refers to the earlier element of a list that is not modified, so the message below can
        // quote it.
        const auto valor = [&](QString& destino) {
            if (i + 1 >= args.size())
                return false;
            destino = args[++i];
            return true;
        };
        bool ok = true;
        if (a == QLatin1String("--pfx"))
            ok = valor(pfx);
        else if (a == QLatin1String("--senha"))
            ok = valor(senha);
        else if (a == QLatin1String("--amostra"))
            ok = valor(amostra);
        else if (a == QLatin1String("--idcsc"))
            ok = valor(idCSC);
        else if (a == QLatin1String("--servicos"))
            ok = valor(servicos);
        else if (a.startsWith(QLatin1String("--")))
            return usoInvalido(QStringLiteral("opção desconhecida %1").arg(a));
        else
            arquivos << a;
        if (!ok)
            return usoInvalido(QStringLiteral("falta o valor de %1").arg(a));
    }
    struct Amostra {
        const char* nome;
        int modelo, itens;
    };
    // Name, model and number of items of each sample. A new entry also has to be named in the
    // usage error below and in kUso, which spell the names out.
    static constexpr Amostra kAmostras[] = {{"nfce", 65, 1}, {"nfe50", 55, 50}, {"nfe990", 55, 990}};
    const Amostra* escolhida = nullptr;
    // The pointer stays null for an unknown name and when no sample was asked for; the check below
    // tells these two cases apart.
    for (const Amostra& a : kAmostras)
        if (amostra == QLatin1String(a.nome))
            escolhida = &a;
    // With a sample, the output alone; otherwise the JSON input and the output.
    const bool porAmostra = !amostra.isEmpty();
    // A sample takes one file, the output; a JSON note takes two, the input and then the output.
    // Past this test, `escolhida` is not null whenever `porAmostra` is true, and the later
    // dereference relies on that.
    if (pfx.isEmpty() || (porAmostra && !escolhida) || arquivos.size() != (porAmostra ? 1 : 2))
        return usoInvalido(QStringLiteral("informe --pfx, a amostra (--amostra nfce, nfe50 ou nfe990) ou o "
                                          "arquivo JSON de entrada, e o arquivo de saída"));
    const QString saida = arquivos.last();

    QTextStream err(stderr);
    TOrtaNFe nfe;
    NotaFiscal& nota = nfe.NotasFiscais().Add();
    // The JSON is read before the certificate is touched and has its own handler, so bad input
    // ends with 2 and names the file, while signing failures further down end with 1.
    if (!porAmostra) {
        try {
            ferramenta::LerNFeJson(json::lerArquivo(arquivos.first()), nota.NFe());
        } catch (const ferramenta::ErroEntrada& e) {
            err << "Erro: " << arquivos.first() << ": " << e.mensagem() << '\n';
            return 2;
        }
    }
    try {
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Certificados().SetArquivoPFX(pfx);
        c.Certificados().SetSenha(senha.toUtf8());
        // The component's own saving is switched off because this function writes the result
        // itself, to the path the user gave.
        c.Arquivos().Salvar = false;
        if (!idCSC.isEmpty())
            c.Geral().SetIdCSC(idCSC);
        // The secret code comes from the environment, while its identifier is an ordinary option.
        // By the help text, both are needed for an NFC-e, along with the services file.
        c.Geral().SetCSC(qEnvironmentVariable("ORTAGA_CSC"));
        if (!servicos.isEmpty())
            c.Arquivos().SetIniServicos(servicos);
        // Odd items sell 2 units at 2.50 and even ones 3, that is 5.00 and 7.50. The NFC-e with
        // one item totals 5.00, the 50 items give 25 pairs of 12.50, or 312.50, and the 990 items
        // give 6187.50.
        if (porAmostra)
            amostra::amostraCompleta(nota.NFe(), escolhida->modelo, escolhida->itens);
        // The sample's issuer, or a JSON note's without one, is the certificate's holder.
        if (porAmostra || nota.NFe().Emit.CNPJCPF.isEmpty())
            nota.NFe().Emit.CNPJCPF = nfe.SSL().GetCertCNPJ();
        // Has to follow the last change to the note: the issuer's number is part of the access
        // key, and the signature covers the finished content.
        nota.Assinar();
        // Opened after signing, since opening truncates the file. A failure to sign thus leaves an
        // existing output file as it was.
        QFile f(saida);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "Erro: não foi possível gravar " << saida << '\n';
            return 1;
        }
        f.write(nota.XMLAssinado().toUtf8());
        QTextStream(stdout) << OrtaDFeUtil::FormatarChaveAcesso(nota.NumID()) << '\n';
    } catch (const std::exception& e) {
        err << "Erro: " << ortaga::mensagemDe(e) << '\n';
        return 1;
    }
    return 0;
}

// The published schema package installed beside the program (NFe/Schemas/<package>).
QString pastaSchemas() {
    // applicationDirPath needs a living application object, which main creates before it runs a
    // command.
    return ortaga::pastaSchemasNFe(QCoreApplication::applicationDirPath());
}

// Sends one signed file for authorisation and has the processed document saved back beside it. The
// sequence is load, configure, validate, transmit and then judge the protocol; success needs an
// authorised note, not just a completed exchange.
int send(const QStringList& args) {
    QString pfx, servicos, ca, arquivo;
    qint64 lote = 1;
    bool producao = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--producao")) {
            producao = true;
            continue;
        }
        if (!a.startsWith(QLatin1String("--"))) {
            // The first argument that is not an option is the document; a second one is refused,
            // because a run handles a single file.
            if (!arquivo.isEmpty())
                return usoInvalido(QStringLiteral("argumento inesperado %1").arg(a));
            arquivo = a;
            continue;
        }
        if (i + 1 >= args.size())
            return usoInvalido(QStringLiteral("falta o valor de %1").arg(a));
        const QString v = args[++i];
        if (a == QLatin1String("--pfx"))
            pfx = v;
        else if (a == QLatin1String("--servicos"))
            servicos = v;
        else if (a == QLatin1String("--ca"))
            ca = v;
        else if (a == QLatin1String("--lote")) {
            bool ok = false;
            lote = v.toLongLong(&ok);
            if (!ok || lote < 1)
                return usoInvalido(QStringLiteral("lote inválido %1").arg(v));
        } else
            return usoInvalido(QStringLiteral("opção desconhecida %1").arg(a));
    }
    if (pfx.isEmpty() || servicos.isEmpty() || arquivo.isEmpty())
        return usoInvalido(QStringLiteral("informe --pfx, --servicos e o arquivo da NF-e"));

    TOrtaNFe nfe;
    if (!carregar(nfe, {arquivo}))
        return 2;
    TNotasFiscais& notas = nfe.NotasFiscais();
    // A file without any note has already been turned away by carregar, so this stops files with
    // two or more. The result replaces the file as one processed document, which leaves no place
    // for others.
    if (notas.Count() != 1)
        return usoInvalido(QStringLiteral("o arquivo deve conter uma só NF-e"));
    NotaFiscal& nota = notas[0];
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        TConfiguracoesNFe& c = nfe.Configuracoes();
        const TNFe& n = nota.NFe();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        // The model is taken from the document itself, so the user does not have to say whether
        // the file is an NF-e or an NFC-e.
        c.Geral().SetModeloDF(n.Ide.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
        c.Certificados().SetArquivoPFX(pfx);
        c.Certificados().SetSenha(qEnvironmentVariable("ORTAGA_SENHA_PFX").toUtf8());
        if (!ca.isEmpty())
            c.Certificados().SetArquivoCA(ca);
        c.Arquivos().SetIniServicos(servicos);
        c.Arquivos().SetPathSchemas(pastaSchemas());
        // The state also comes from the document, as a code turned into letters: 35 becomes SP.
        c.WebServices().SetUF(dfeConversao::CUFtoUF(n.Ide.cUF));
        // The environment follows the flag and is not read from the document's own tpAmb. The flag
        // therefore has to match the environment the document was signed for.
        c.WebServices().Ambiente =
            producao ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
        // The processed document goes back into the file it came from.
        c.Arquivos().Salvar = true;
        // Gives the absolute folder without the file name: for /notas/x-nfe.xml it is /notas. The
        // two settings below switch off the other kinds of saving.
        c.Arquivos().PathNFe = QFileInfo(arquivo).absolutePath();
        c.Geral().Salvar = false;
        c.WebServices().Salvar = false;
        // Keep this after the services file, the model, the state and the environment have been
        // set above.
        nfe.LerParamsIni(false);
        // Sent exactly as signed: signing again would rewrite the document the file holds.
        nota.Validar();
        // Printed before the transmission, so the key is on stdout even if sending fails.
        out << OrtaDFeUtil::FormatarChaveAcesso(nota.NumID()) << '\n';
        TWebServices& ws = nfe.WebServices();
        // An inner handler, so that a status reached before the failure can still be shown. A
        // cStat of 0 means there is none to report, and then the error on stderr stands alone.
        try {
            ws.Envia(QString::number(lote), true, false);
        } catch (const std::exception& e) {
            err << "Erro: " << ortaga::mensagemDe(e) << '\n';
            if (ws.Enviar->cStat != 0)
                out << ws.Enviar->cStat << " - " << ws.Enviar->Msg << '\n';
            return 1;
        }
        const TProcNFe& p = nota.NFe().procNFe;
        out << p.cStat << " - " << p.xMotivo << '\n';
        // The exchange can work and the note still be refused. The status line above has given the
        // reason by then, and the exit code 1 lets a script notice.
        if (!nota.Confirmada())
            return 1;
        out << "Protocolo: " << p.nProt << '\n' << nota.NomeArq() << '\n';
    } catch (const std::exception& e) {
        err << "Erro: " << ortaga::mensagemDe(e) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The A4 DANFE draws text and needs the GUI side of Qt; without a screen it draws off screen.
    std::unique_ptr<QCoreApplication> aplicacao;
    // Asked with the raw arguments because the answer decides which application class to
    // construct, and Qt's own argument list does not exist before that.
    if (danfe::DanfePrecisaDeFontes(argc, argv)) {
        // The platform is chosen when QGuiApplication is constructed, so the variable has to be
        // set before it. A platform already set by the user is respected, and a display of either
        // kind keeps the normal choice.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        aplicacao = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        aplicacao = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Drops the program name. The verb is then removed as well, so a command sees its own
    // arguments starting at index 0.
    QStringList args = aplicacao->arguments().mid(1);
    if (args.isEmpty())
        return usoInvalido(QString());
    const QString verbo = args.takeFirst();
    // Help that was asked for goes to stdout with code 0, whereas the same text after a mistake
    // goes to stderr with code 2.
    if (verbo == QLatin1String("--ajuda") || verbo == QLatin1String("-h")) {
        QTextStream(stdout) << uso();
        return 0;
    }
    if (verbo == QLatin1String("load"))
        return load(args);
    if (verbo == QLatin1String("save"))
        return save(args);
    if (verbo == QLatin1String("event")) {
        // The emptiness test must come first, as first() needs an element. value(0) in the message
        // is different: on an empty list it yields an empty string.
        if (args.isEmpty() || args.first() != QLatin1String("cancel"))
            return usoInvalido(QStringLiteral("evento desconhecido %1").arg(args.value(0)));
        return eventoCancelamento(args.mid(1));
    }
    if (verbo == QLatin1String("sign"))
        return sign(args);
    if (verbo == QLatin1String("send"))
        return send(args);
    if (verbo == QLatin1String("danfe"))
        return danfe::ExecutarDanfe(args);
    return usoInvalido(QStringLiteral("comando desconhecido %1").arg(verbo));
}

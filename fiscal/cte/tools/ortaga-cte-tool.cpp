// ortaga-cte-tool: writes a signed CT-e or a signed CT-e event for support staff and tests.
//   ortaga-cte-tool gerar --pfx CERT.pfx --senha S (--amostra rodo|os | --entrada IN.json) SAIDA.xml
//   ortaga-cte-tool evento --pfx CERT.pfx --senha S --chave CHAVE (--cancelar PROTOCOLO JUSTIFICATIVA |
//                          --corrigir GRUPO CAMPO VALOR) SAIDA.xml
//   ortaga-cte-tool dacte (--amostra rodo|os | --xml CTE.xml) SAIDA.pdf
// Exit codes: 0 written (alerts, if any, on the error output), 1 the certificate, the signature or the output
// failed, 2 bad arguments or bad input.

#include "CTeAmostras.h"
#include "CTeJson.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeDACTeRL.h"
#include "OrtaCTeEventos.h"
#include "OrtaCTeXmlReader.h"
#include "xml/LeitorJson.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

// All the commands print this one text when their arguments are wrong. A new option has to be
// added here as well as in lerOpcoes or escreverDACTE.
const char kAjuda[] =
    "Uso: ortaga-cte-tool gerar --pfx CERT.pfx --senha SENHA (--amostra rodo|os | --entrada ENTRADA.json)\n"
    "                          SAIDA.xml\n"
    "\n"
    "Escreve um CT-e assinado (leiaute 4.00) com o certificado A1 do arquivo PFX:\n"
    "  --amostra rodo   um CT-e rodoviário (modelo 57) de exemplo, em homologação;\n"
    "  --amostra os     um CT-e OS (modelo 67) rodoviário de exemplo, em homologação;\n"
    "  --entrada ARQ    o CT-e descrito em um arquivo JSON, com os nomes dos campos do leiaute:\n"
    "                   \"versao\", \"ide\" (com \"toma3\"/\"toma4\"), \"compl\", \"emit\", \"rem\", "
    "\"exped\",\n"
    "                   \"receb\", \"dest\", \"toma\", \"vPrest\", \"imp\", \"infCTeNorm\", \"autXML\" e\n"
    "                   \"infRespTec\"; códigos como texto (\"tpAmb\": \"2\"), valores como texto decimal\n"
    "                   (\"vTPrest\": \"1250.00\"), datas como \"2025-03-10T14:05:00\".\n"
    "Nas amostras o emitente é o titular do certificado.\n"
    "\n"
    "     ortaga-cte-tool evento --pfx CERT.pfx --senha SENHA --chave CHAVE\n"
    "                          (--cancelar PROTOCOLO JUSTIFICATIVA | --corrigir GRUPO CAMPO VALOR) "
    "SAIDA.xml\n"
    "\n"
    "Escreve o evento assinado (leiaute 4.00, homologação, sequência 1) de cancelamento ou de carta\n"
    "de correção do CT-e da chave; o autor é o titular do certificado.\n"
    "Com --senha - a senha é lida da primeira linha da entrada padrão (não fica visível na lista\n"
    "de processos).\n"
    "\n"
    "Os alertas do gerador vão para a saída de erros; o documento é gravado mesmo assim.\n"
    "Saída: 0 gravado; 1 falha no certificado, na assinatura ou ao gravar; 2 argumentos ou entrada\n"
    "inválidos.\n"
    "\n"
    "     ortaga-cte-tool dacte (--amostra rodo|os | --xml CTE.xml) SAIDA.pdf\n"
    "\n"
    "Escreve o DACTE (A4 retrato) em PDF de uma amostra ou de um CT-e lido de um arquivo XML.\n";

// The DACTE of a sample or of a CT-e XML file as PDF.
int escreverDACTE(const QStringList& args, QTextStream& err) {
    // An empty string means "not given" for all three.
    QString amostra, xml, saida;
    // An argument that fits nowhere clears saida and moves i to the end. The loop stops and the
    // check below prints the help, so no separate error flag is needed.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The option takes the next argument through ++i. As the last argument it has no value and
        // ends up in the error branch.
        if ((a == QLatin1String("--amostra") || a == QLatin1String("--xml")) && i + 1 < args.size())
            (a == QLatin1String("--xml") ? xml : amostra) = args[++i];
        else if (!a.startsWith(QLatin1String("--")) && saida.isEmpty())
            saida = a;
        else
            saida.clear(), i = int(args.size());
    }
    const bool amostraValida = amostra == QLatin1String("rodo") || amostra == QLatin1String("os");
    // Comparing the two isEmpty results rejects both cases that are wrong: neither source given,
    // and both given.
    if (saida.isEmpty() || amostra.isEmpty() == xml.isEmpty() || (!amostra.isEmpty() && !amostraValida)) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
    // The component is declared before the printer, which keeps a pointer to it, and is therefore
    // destroyed after it.
    TOrtaCTe componente;
    TOrtaCTeDACTeRL impressora;
    impressora.SetOrtaCTE(&componente);
    Conhecimento& item = componente.Conhecimentos().Add();
    try {
        if (!xml.isEmpty()) {
            QFile f(xml);
            if (!f.open(QIODevice::ReadOnly)) {
                err << xml << ": " << f.errorString() << '\n';
                return 2;
            }
            // Tested before readAll, so the limit also bounds the memory used.
            if (f.size() > TCTeXmlReader::TamanhoMaximo) {
                err << "Arquivo grande demais para um CT-e: " << xml << '\n';
                return 2;
            }
            if (!item.LerXML(QString::fromUtf8(f.readAll()))) {
                err << xml << ": o arquivo não é um CT-e.\n";
                return 2;
            }
        } else {
            // No certificate is loaded for this command, so the issuer is a fixed number instead
            // of the certificate's holder.
            if (amostra == QLatin1String("rodo"))
                ferramenta::AmostraRodo(item.CTe(), QStringLiteral("11222333000181"));
            else
                ferramenta::AmostraOS(item.CTe(), QStringLiteral("11222333000181"));
            // The XML is generated first, so the QR code address is built from the model as
            // generation leaves it. It is stored in the model before the drawing, which receives
            // only that model. A document read from a file keeps its own.
            item.GerarXML();
            item.CTe().infCTeSupl.qrCodCTe = componente.GetURLQRCode(item.CTe());
        }
    } catch (const ortaga::Erro& e) {
        err << (xml.isEmpty() ? amostra : xml) << ": " << e.mensagem() << '\n';
        return 2;
    }
    // A separate try block keeps the exit codes apart: failures above concern the input and return
    // 2, those from here on concern the output and return 1.
    try {
        // The PDF is completed in memory before the file is opened, so an error while drawing
        // leaves an existing file untouched.
        QByteArray pdf;
        impressora.ImprimirDACTePDF(pdf, &item.CTe());
        QFile f(saida);
        // Fewer bytes written than the PDF has counts as a failure too.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pdf) != pdf.size()) {
            err << saida << ": " << f.errorString() << '\n';
            return 1;
        }
    } catch (const ortaga::Erro& e) {
        err << "DACTE: " << e.mensagem() << '\n';
        return 1;
    }
    return 0;
}

// The options of "gerar" and "evento".
struct Opcoes {
    // Set by main before lerOpcoes runs, because it decides which options are accepted.
    bool evento = false;
    QString pfx, senha, amostra, entrada, saida, chave;
    // When filled, cancelar holds protocol and justification, corrigir holds group, field and
    // value, in that order.
    QStringList cancelar, corrigir;
    // Separates a password given as empty, which is accepted, from one not given at all.
    bool senhaDada = false;
};

// The options that take one value; the key only for "evento".
struct OpcaoValor {
    const char* nome;
    // A pointer to member: it names the field to fill without tying the table to one Opcoes
    // object.
    QString Opcoes::*destino;
    bool soEvento;
};
// An option with one value needs just a new row here and its field in Opcoes.
constexpr OpcaoValor kOpcoesValor[] = {
    {"--pfx", &Opcoes::pfx, false},         {"--senha", &Opcoes::senha, false},
    {"--amostra", &Opcoes::amostra, false}, {"--entrada", &Opcoes::entrada, false},
    {"--chave", &Opcoes::chave, true},
};

// False when the arguments do not make a valid call.
bool lerOpcoes(const QStringList& args, Opcoes& o) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the following argument and moves i past it, so the loop does not see it again. At
        // the end of the list it returns false and leaves the destination as it was.
        const auto proximo = [&](QString& destino) {
            if (i + 1 >= args.size())
                return false;
            destino = args[++i];
            return true;
        };
        // With "gerar", --chave is not matched here, reaches the last branch and makes the call
        // invalid.
        const auto valor =
            std::find_if(std::begin(kOpcoesValor), std::end(kOpcoesValor), [&](const OpcaoValor& v) {
                return a == QLatin1String(v.nome) && (o.evento || !v.soEvento);
            });
        bool ok = true;
        if (valor != std::end(kOpcoesValor)) {
            ok = proximo(o.*valor->destino);
            // Comparing member pointers picks out the password row, the only one whose presence is
            // recorded apart from its value.
            if (valor->destino == &Opcoes::senha)
                o.senhaDada = ok;
        } else if (o.evento && (a == QLatin1String("--cancelar") || a == QLatin1String("--corrigir"))) {
            // The number of values is fixed per option: for --corrigir the next three arguments
            // are consumed, even if one begins with "--". Running out of arguments ends the loop
            // with ok false.
            QStringList& destino = a == QLatin1String("--cancelar") ? o.cancelar : o.corrigir;
            const int n = a == QLatin1String("--cancelar") ? 2 : 3;
            for (int k = 0; k < n && ok; ++k) {
                QString v;
                ok = proximo(v);
                destino << v;
            }
        } else if (!a.startsWith(QLatin1String("--")) && o.saida.isEmpty())
            o.saida = a;
        else
            ok = false;
        if (!ok)
            return false;
    }
    const bool amostraValida = o.amostra == QLatin1String("rodo") || o.amostra == QLatin1String("os");
    // The != between the two isEmpty results demands exactly one source, a sample or a JSON file.
    // A sample must also have a known name.
    const bool usoDoc =
        !o.evento && o.amostra.isEmpty() != o.entrada.isEmpty() && (o.amostra.isEmpty() || amostraValida);
    // In the same way, an event is either a cancellation or a correction, and it needs the key.
    // escreverEvento relies on this when it indexes the lists.
    const bool usoEvento = o.evento && !o.chave.isEmpty() && o.cancelar.isEmpty() != o.corrigir.isEmpty();
    // The password is tested by senhaDada and not by its text, so a certificate with an empty
    // password can be used.
    return !o.pfx.isEmpty() && o.senhaDada && !o.saida.isEmpty() && (usoDoc || usoEvento);
}

// Loads the certificate of the options; false (with the message written) when it fails.
bool carregarCertificado(TOrtaCTe& componente, const Opcoes& o, QTextStream& err) {
    TConfiguracoesCTe& conf = componente.Configuracoes();
    TDFeSSL& ssl = componente.SSL();
    try {
        // The libraries are chosen and the file and password set before CarregarCertificado, which
        // works from this configuration.
        conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        conf.Certificados().SetArquivoPFX(o.pfx);
        conf.Certificados().SetSenha(o.senha.toUtf8());
        ssl.CarregarCertificado();
    } catch (const ortaga::Erro& e) {
        err << "Certificado: " << e.mensagem() << '\n';
        return false;
    }
    conf.Arquivos().Salvar = false;
    // Puts the time zone under the state's table instead of the machine's setting; escreverEvento
    // depends on it for the time of the event.
    conf.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    return true;
}

// Writes the signed cancellation or correction event.
int escreverEvento(TOrtaCTe& componente, const Opcoes& o, QTextStream& err) {
    TConfiguracoesCTe& conf = componente.Configuracoes();
    TDFeSSL& ssl = componente.SSL();
    TEventoCTe ev;
    // Taken from the configuration, so carregarCertificado must have set the mode before this
    // point.
    ev.TimeZoneConf = conf.WebServices().TimeZoneConf;
    TInfEvento& inf = ev.Evento.New().InfEvento;
    inf.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    // The author is the certificate's holder, which requires the certificate to be loaded already.
    inf.CNPJ = ssl.GetCertCNPJ();
    inf.chCTe = o.chave;
    // The moment as a clock of the key's state shows it.
    conf.WebServices().SetUF(dfeConversao::CUFtoUF(o.chave.left(2).toInt()));
    // Must follow SetUF, since the zone is looked up for the state configured at that moment.
    inf.dhEvento = DataHoraTimeZoneModoDeteccao(componente);
    inf.nSeqEvento = 1;
    // lerOpcoes lets exactly one of the lists through, complete with its two or three values, so
    // the fixed indexes below are within range.
    if (!o.cancelar.isEmpty()) {
        inf.tpEvento = TOrtaTipoEvento::teCancelamento;
        inf.detEvento.nProt = o.cancelar[0];
        inf.detEvento.xJust = o.cancelar[1];
    } else {
        inf.tpEvento = TOrtaTipoEvento::teCCe;
        TInfCorrecaoCollectionItem& c = inf.detEvento.infCorrecao.New();
        c.grupoAlterado = o.corrigir[0];
        c.campoAlterado = o.corrigir[1];
        c.valorAlterado = o.corrigir[2];
        inf.detEvento.SetxCondUso(QString());
    }
    ev.GerarXml();
    // Alerts are reported but do not stop the signing or the writing.
    if (!ev.ListaDeAlertas.isEmpty())
        err << ev.ListaDeAlertas.join(QLatin1Char('\n')) << '\n';
    QString assinado;
    try {
        // The signature covers the infEvento element, which is found by its Id attribute, inside
        // the eventoCTe document.
        assinado = ssl.Assinar(ev.XmlEnvio, QStringLiteral("eventoCTe"), QStringLiteral("infEvento"),
                               QString(), QString(), QString(), QStringLiteral("Id"));
    } catch (const ortaga::Erro& e) {
        err << "Assinatura: " << e.mensagem() << '\n';
        return 1;
    }
    QFile f(o.saida);
    // The file is opened only after the signing has succeeded, so a failed signature does not
    // truncate an earlier output.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(assinado.toUtf8()) < 0) {
        err << o.saida << ": " << f.errorString() << '\n';
        return 1;
    }
    return 0;
}

// Writes the signed document, from a sample or from a JSON file.
int escreverDocumento(TOrtaCTe& componente, const Opcoes& o, QTextStream& err) {
    TDFeSSL& ssl = componente.SSL();
    // The item belongs to the component's collection; the reference is valid while the component
    // keeps it.
    Conhecimento& item = componente.Conhecimentos().Add();
    try {
        // The samples take the certificate's holder as issuer, while a JSON input keeps the issuer
        // it describes. The last branch can assume a JSON file because lerOpcoes has already
        // refused other sample names.
        if (o.amostra == QLatin1String("rodo"))
            ferramenta::AmostraRodo(item.CTe(), ssl.GetCertCNPJ());
        else if (o.amostra == QLatin1String("os"))
            ferramenta::AmostraOS(item.CTe(), ssl.GetCertCNPJ());
        else
            ferramenta::LerCTeJson(json::lerArquivo(o.entrada), item.CTe());
    } catch (const ortaga::Erro& e) {
        err << (o.entrada.isEmpty() ? o.amostra : o.entrada) << ": " << e.mensagem() << '\n';
        return 2;
    }
    // Kept apart from the reading above so that a signing failure returns 1 and bad input returns
    // 2.
    try {
        item.Assinar();
    } catch (const ortaga::Erro& e) {
        err << "Assinatura: " << e.mensagem() << '\n';
        return 1;
    }
    // The alerts are asked for after Assinar and go to the error output; the document is still
    // written.
    if (!item.Alertas().isEmpty())
        err << item.Alertas() << '\n';
    QFile f(o.saida);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(item.XMLAssinado().toUtf8()) < 0) {
        err << o.saida << ": " << f.errorString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The DACTE draws text: it needs the fonts of a GUI application, with no screen.
    const bool desenha = argc > 1 && std::string(argv[1]) == "dacte";
    // A platform chosen by the user is respected. The variable has to be set before the
    // application object exists, because QGuiApplication picks its platform plugin in the
    // constructor.
    if (desenha && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The kind of application depends on the command, which is why argv is inspected before Qt has
    // parsed it. The other commands need no GUI.
    std::unique_ptr<QCoreApplication> app(desenha ? new QGuiApplication(argc, argv)
                                                  : new QCoreApplication(argc, argv));
    QStringList args = app->arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--ajuda") ||
                             args[0] == QLatin1String("--help"))) {
        QTextStream(stdout) << QString::fromUtf8(kAjuda);
        return 0;
    }
    // Removes the command from args, so the functions below see only what follows it. Without
    // arguments the empty command leads to the help text and code 2.
    const QString comando = args.isEmpty() ? QString() : args.takeFirst();
    if (comando == QLatin1String("dacte"))
        return escreverDACTE(args, err);
    if (comando != QLatin1String("gerar") && comando != QLatin1String("evento")) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
    Opcoes o;
    // Must precede lerOpcoes, which accepts --chave, --cancelar and --corrigir only for an event.
    o.evento = comando == QLatin1String("evento");
    if (!lerOpcoes(args, o)) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
    // A single dash asks for the password on the standard input. It is read after the arguments
    // have been checked, so a wrong call does not wait for input; getline drops the line break.
    if (o.senha == QLatin1String("-")) {
        std::string linha;
        std::getline(std::cin, linha);
        o.senha = QString::fromStdString(linha);
    }

    // One component serves both commands: it keeps the loaded certificate that the writing
    // functions sign with, so it has to outlive them.
    TOrtaCTe componente;
    if (!carregarCertificado(componente, o, err))
        return 1;
    return o.evento ? escreverEvento(componente, o, err) : escreverDocumento(componente, o, err);
}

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

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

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
    QString amostra, xml, saida;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == QLatin1String("--amostra") || a == QLatin1String("--xml")) && i + 1 < args.size())
            (a == QLatin1String("--xml") ? xml : amostra) = args[++i];
        else if (!a.startsWith(QLatin1String("--")) && saida.isEmpty())
            saida = a;
        else
            saida.clear(), i = int(args.size());
    }
    const bool amostraValida = amostra == QLatin1String("rodo") || amostra == QLatin1String("os");
    if (saida.isEmpty() || amostra.isEmpty() == xml.isEmpty() || (!amostra.isEmpty() && !amostraValida)) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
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
            if (f.size() > TCTeXmlReader::TamanhoMaximo) {
                err << "Arquivo grande demais para um CT-e: " << xml << '\n';
                return 2;
            }
            if (!item.LerXML(QString::fromUtf8(f.readAll()))) {
                err << xml << ": o arquivo não é um CT-e.\n";
                return 2;
            }
        } else {
            if (amostra == QLatin1String("rodo"))
                ferramenta::AmostraRodo(item.CTe(), QStringLiteral("11222333000181"));
            else
                ferramenta::AmostraOS(item.CTe(), QStringLiteral("11222333000181"));
            item.GerarXML();
            item.CTe().infCTeSupl.qrCodCTe = componente.GetURLQRCode(item.CTe());
        }
    } catch (const ortaga::Erro& e) {
        err << (xml.isEmpty() ? amostra : xml) << ": " << e.mensagem() << '\n';
        return 2;
    }
    try {
        QByteArray pdf;
        impressora.ImprimirDACTePDF(pdf, &item.CTe());
        QFile f(saida);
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

} // namespace

int main(int argc, char** argv) {
    // The DACTE draws text: it needs the fonts of a GUI application, with no screen.
    const bool desenha = argc > 1 && std::string(argv[1]) == "dacte";
    if (desenha && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(desenha ? new QGuiApplication(argc, argv)
                                                  : new QCoreApplication(argc, argv));
    QStringList args = app->arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--ajuda") ||
                             args[0] == QLatin1String("--help"))) {
        QTextStream(stdout) << QString::fromUtf8(kAjuda);
        return 0;
    }
    const QString comando = args.isEmpty() ? QString() : args.takeFirst();
    if (comando == QLatin1String("dacte"))
        return escreverDACTE(args, err);
    if (comando != QLatin1String("gerar") && comando != QLatin1String("evento")) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
    const bool evento = comando == QLatin1String("evento");
    QString pfx, senha, amostra, entrada, saida, chave;
    QStringList cancelar, corrigir;
    bool senhaDada = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto proximo = [&](QString& destino) {
            if (i + 1 >= args.size())
                return false;
            destino = args[++i];
            return true;
        };
        bool ok = true;
        if (a == QLatin1String("--pfx"))
            ok = proximo(pfx);
        else if (a == QLatin1String("--senha"))
            ok = senhaDada = proximo(senha);
        else if (a == QLatin1String("--amostra"))
            ok = proximo(amostra);
        else if (a == QLatin1String("--entrada"))
            ok = proximo(entrada);
        else if (evento && a == QLatin1String("--chave"))
            ok = proximo(chave);
        else if (evento && (a == QLatin1String("--cancelar") || a == QLatin1String("--corrigir"))) {
            QStringList& destino = a == QLatin1String("--cancelar") ? cancelar : corrigir;
            const int n = a == QLatin1String("--cancelar") ? 2 : 3;
            for (int k = 0; k < n && ok; ++k) {
                QString v;
                ok = proximo(v);
                destino << v;
            }
        } else if (!a.startsWith(QLatin1String("--")) && saida.isEmpty())
            saida = a;
        else
            ok = false;
        if (!ok) {
            err << QString::fromUtf8(kAjuda);
            return 2;
        }
    }
    const bool amostraValida = amostra == QLatin1String("rodo") || amostra == QLatin1String("os");
    const bool usoDoc =
        !evento && amostra.isEmpty() != entrada.isEmpty() && (amostra.isEmpty() || amostraValida);
    const bool usoEvento = evento && !chave.isEmpty() && cancelar.isEmpty() != corrigir.isEmpty();
    if (pfx.isEmpty() || !senhaDada || saida.isEmpty() || !(usoDoc || usoEvento)) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
    if (senha == QLatin1String("-")) {
        std::string linha;
        std::getline(std::cin, linha);
        senha = QString::fromStdString(linha);
    }

    TOrtaCTe componente;
    TConfiguracoesCTe& conf = componente.Configuracoes();
    TDFeSSL& ssl = componente.SSL();
    try {
        conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        conf.Certificados().SetArquivoPFX(pfx);
        conf.Certificados().SetSenha(senha.toUtf8());
        ssl.CarregarCertificado();
    } catch (const ortaga::Erro& e) {
        err << "Certificado: " << e.mensagem() << '\n';
        return 1;
    }
    conf.Arquivos().Salvar = false;
    conf.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;

    if (evento) {
        TEventoCTe ev;
        ev.TimeZoneConf = conf.WebServices().TimeZoneConf;
        TInfEvento& inf = ev.Evento.New().InfEvento;
        inf.tpAmb = TOrtaTipoAmbiente::taHomologacao;
        inf.CNPJ = ssl.GetCertCNPJ();
        inf.chCTe = chave;
        // The moment as a clock of the key's state shows it.
        conf.WebServices().SetUF(dfeConversao::CUFtoUF(chave.left(2).toInt()));
        inf.dhEvento = DataHoraTimeZoneModoDeteccao(componente);
        inf.nSeqEvento = 1;
        if (!cancelar.isEmpty()) {
            inf.tpEvento = TOrtaTipoEvento::teCancelamento;
            inf.detEvento.nProt = cancelar[0];
            inf.detEvento.xJust = cancelar[1];
        } else {
            inf.tpEvento = TOrtaTipoEvento::teCCe;
            TInfCorrecaoCollectionItem& c = inf.detEvento.infCorrecao.New();
            c.grupoAlterado = corrigir[0];
            c.campoAlterado = corrigir[1];
            c.valorAlterado = corrigir[2];
            inf.detEvento.SetxCondUso(QString());
        }
        ev.GerarXml();
        if (!ev.ListaDeAlertas.isEmpty())
            err << ev.ListaDeAlertas.join(QLatin1Char('\n')) << '\n';
        QString assinado;
        try {
            assinado = ssl.Assinar(ev.XmlEnvio, QStringLiteral("eventoCTe"), QStringLiteral("infEvento"),
                                   QString(), QString(), QString(), QStringLiteral("Id"));
        } catch (const ortaga::Erro& e) {
            err << "Assinatura: " << e.mensagem() << '\n';
            return 1;
        }
        QFile f(saida);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(assinado.toUtf8()) < 0) {
            err << saida << ": " << f.errorString() << '\n';
            return 1;
        }
        return 0;
    }

    Conhecimento& item = componente.Conhecimentos().Add();
    try {
        if (amostra == QLatin1String("rodo"))
            ferramenta::AmostraRodo(item.CTe(), ssl.GetCertCNPJ());
        else if (amostra == QLatin1String("os"))
            ferramenta::AmostraOS(item.CTe(), ssl.GetCertCNPJ());
        else
            ferramenta::LerCTeJson(json::lerArquivo(entrada), item.CTe());
    } catch (const ortaga::Erro& e) {
        err << (entrada.isEmpty() ? amostra : entrada) << ": " << e.mensagem() << '\n';
        return 2;
    }
    try {
        item.Assinar();
    } catch (const ortaga::Erro& e) {
        err << "Assinatura: " << e.mensagem() << '\n';
        return 1;
    }
    if (!item.Alertas().isEmpty())
        err << item.Alertas() << '\n';
    QFile f(saida);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(item.XMLAssinado().toUtf8()) < 0) {
        err << saida << ": " << f.errorString() << '\n';
        return 1;
    }
    return 0;
}

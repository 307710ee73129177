// ortaga-cte-tool: writes a signed CT-e for support staff and tests.
//   ortaga-cte-tool gerar --pfx CERT.pfx --senha S (--amostra rodo|os | --entrada IN.json) SAIDA.xml
// Exit codes: 0 written (alerts, if any, on the error output), 1 the certificate, the signature or the output
// failed, 2 bad arguments or bad input.

#include "CTeAmostras.h"
#include "CTeJson.h"
#include "OrtaCTeConhecimentos.h"
#include "xml/LeitorJson.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <iostream>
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
    "Com --senha - a senha é lida da primeira linha da entrada padrão (não fica visível na lista\n"
    "de processos).\n"
    "\n"
    "Os alertas do gerador vão para a saída de erros; o documento é gravado mesmo assim.\n"
    "Saída: 0 gravado; 1 falha no certificado, na assinatura ou ao gravar; 2 argumentos ou entrada\n"
    "inválidos.\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--ajuda") ||
                             args[0] == QLatin1String("--help"))) {
        QTextStream(stdout) << QString::fromUtf8(kAjuda);
        return 0;
    }
    if (args.isEmpty() || args.takeFirst() != QLatin1String("gerar")) {
        err << QString::fromUtf8(kAjuda);
        return 2;
    }
    QString pfx, senha, amostra, entrada, saida;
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
        else if (!a.startsWith(QLatin1String("--")) && saida.isEmpty())
            saida = a;
        else
            ok = false;
        if (!ok) {
            err << QString::fromUtf8(kAjuda);
            return 2;
        }
    }
    const bool amostraValida = amostra == QLatin1String("rodo") || amostra == QLatin1String("os");
    if (pfx.isEmpty() || !senhaDada || saida.isEmpty() || amostra.isEmpty() == entrada.isEmpty() ||
        (!amostra.isEmpty() && !amostraValida)) {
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

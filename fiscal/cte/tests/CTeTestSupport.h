#pragma once

// Shared helpers of the CT-e tests: fixtures, the published schemas, a signing certificate made at test time
// and the independent xmlsec1 check.

#include "DFeSSL.h"
#include "TestSupport.h"
#include "dfeProcCTe.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace ctetest {
using namespace ortaga::fiscal;

inline constexpr char kNs[] = "http://www.portalfiscal.inf.br/cte";
inline constexpr char kSenha[] = "senha123";

inline QString dado(const QString& nome) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline void gravar(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// The signing certificate (self-signed, made once per build tree).
inline QString pastaCertificado() {
    static const QString pasta = [] {
        const QString dir = QStringLiteral(ORTAGA_BINARY_DIR "/fiscal-cte-cert");
        const int rc = QProcess::execute(
            QStringLiteral("bash"), {QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/gerar-certificado.sh"), dir});
        EXPECT_EQ(rc, 0) << "gerar-certificado.sh falhou";
        return dir + QLatin1Char('/');
    }();
    return pasta;
}

// Signs the document element's infCte with the test certificate.
inline QString assinar(const QString& xml, const QString& documento) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetArquivoPFX(pastaCertificado() + QStringLiteral("titular.pfx"));
    ssl.SetSenha(kSenha);
    return ssl.Assinar(xml, documento, QStringLiteral("infCte"), QString(), QString(), QString(),
                       QStringLiteral("Id"));
}

inline QString entre(const QString& s, const QString& a, const QString& b) {
    const qsizetype i = s.indexOf(a);
    const qsizetype j = s.indexOf(b, i + a.size());
    return i < 0 || j < 0 ? QString() : s.mid(i + a.size(), j - i - a.size());
}

// A signed document inside its envelope with a protocol that carries its digest.
inline QString processado(const QString& fixture, const QString& documento, int cStat = 100) {
    const QString assinado = assinar(dado(fixture), documento);
    cte::TProcCTe proc;
    proc.XML_CTe = assinado;
    proc.XML_prot =
        QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-CTe-2025</verAplic>"
                       "<chCTe>%1</chCTe><dhRecbto>2025-03-10T14:06:10-03:00</dhRecbto>"
                       "<nProt>135250000000001</nProt><digVal>%2</digVal><cStat>%3</cStat>"
                       "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
            .arg(entre(assinado, QStringLiteral("Id=\"CTe"), QStringLiteral("\"")),
                 entre(assinado, QStringLiteral("<DigestValue>"), QStringLiteral("</DigestValue>")))
            .arg(cStat);
    proc.Versao = QStringLiteral("4.00");
    EXPECT_TRUE(proc.GerarXML());
    return proc.Gerador.ArquivoFormatoXML;
}

// Independent signature check of a file's CT-e with the xmlsec1 command-line tool.
inline bool xmlsecVerifica(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
             QLatin1String(kNs) + QStringLiteral(":infCte"), QStringLiteral("--trusted-pem"),
             pastaCertificado() + QStringLiteral("titular.pem"), arquivo});
    p.waitForFinished(20000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Errors of a published CT-e schema for a text; empty when it validates. The schema is named by its
// package folder and file ("PL_CTe_400_RTC/procCTeSimp_v4.00.xsd").
inline QString errosSchema(const QString& xml, const QString& nome) {
    // Compiled once per run and freed at exit.
    static struct Compilados : QHash<QString, xmlSchemaPtr> {
        ~Compilados() {
            for (xmlSchemaPtr s : std::as_const(*this))
                xmlSchemaFree(s);
        }
    } compilados;
    xmlSchemaPtr schema = compilados.value(nome);
    if (!schema) {
        const QByteArray caminho = (ortaga::test::cteSchemasDir() + QStringLiteral("/../") + nome).toUtf8();
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(caminho.constData());
        schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        if (!schema)
            return QStringLiteral("schema não carregado: ") + nome;
        compilados.insert(nome, schema);
    }
    const QByteArray bytes = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "cte.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("XML mal formado");
    QString erros;
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        ctx, [](void* out, xmlError* e) { *static_cast<QString*>(out) += QString::fromUtf8(e->message); },
        &erros);
    const int rc = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    xmlFreeDoc(doc);
    if (rc != 0 && erros.isEmpty())
        erros = QStringLiteral("inválido");
    return erros;
}

} // namespace ctetest

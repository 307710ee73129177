#pragma once

// Helpers of the NF-e writer tests: sample models, schema validation against the installed NF-e package,
// golden files kept indented and a look at the children of a group.

#include "AmostraNFe.h"
#include "DFeSSL.h"
#include "OrtaNFeXmlWriter.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace escritateste {

using ortaga::Currency;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;
using namespace ortaga::fiscal::nfe::amostra;

inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString arquivoEscrita(const char* nome) {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/escrita/") + QString::fromLatin1(nome);
}

// The document as written (one line, no declaration).
inline QString gerar(TNFeXmlWriter& w) {
    w.GerarXml();
    return w.Document().xml();
}

inline QString alertas(const TNFeXmlWriter& w) {
    return w.ListaDeAlertas.join(QLatin1Char('\n'));
}

// Names of the child elements of the first element with the tag, in order.
inline QStringList filhos(TNFeXmlWriter& w, const char* tag) {
    QStringList r;
    const TOrtaXmlNode no = w.Document().root().findDescendant(QString::fromLatin1(tag));
    if (!no.isNull())
        for (const TOrtaXmlNode& f : no.childNodes())
            r << f.name();
    return r;
}

// Text of the first element with the tag.
inline QString conteudo(const QString& xml, const char* tag) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    return re.match(xml).captured(1);
}

// Errors of the text against a schema file of the installed NF-e package; empty when it validates.
inline std::string errosSchema(const QString& xml, const char* arquivo = "nfe_v4.00.xsd") {
    static TDFeSSL ssl;
    static const bool configurado = [] {
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        return true;
    }();
    (void)configurado;
    QString msg;
    if (ssl.Validar(xml, ortaga::test::nfeSchemasDir() + QLatin1Char('/') + QLatin1String(arquivo), msg))
        return std::string();
    return msg.isEmpty() ? std::string("inválido") : msg.toStdString();
}

// Compares the document, indented one element a line, with data/escrita/<nome>; ORTAGA_GRAVAR_GOLDEN=1
// writes the file instead (then read the diff).
inline void conferirGolden(const QString& xml, const char* nome) {
    const QByteArray bytes = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "nfe.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    ASSERT_NE(doc, nullptr) << "XML mal formado: " << xml.toStdString();
    xmlChar* out = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &tamanho, "UTF-8", 1);
    const QByteArray obtido(reinterpret_cast<const char*>(out), tamanho);
    xmlFree(out);
    xmlFreeDoc(doc);
    const QString caminho = arquivoEscrita(nome);
    if (qEnvironmentVariable("ORTAGA_GRAVAR_GOLDEN") == QLatin1String("1")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(obtido);
        return;
    }
    EXPECT_EQ(obtido.toStdString(), lerArquivo(caminho).toStdString()) << nome;
}

} // namespace escritateste

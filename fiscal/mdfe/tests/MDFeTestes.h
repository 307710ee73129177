#pragma once

// Shared helpers of the MDF-e tests: the JSON fixtures, schema validation with the installed MDF-e 3.00
// package and golden XML files.

#include "DFeSSL.h"
#include "MDFeJson.h"
#include "OrtaMDFeXmlWriter.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace mdfeteste {
using namespace ortaga::fiscal;

using namespace ortaga::fiscal::mdfe;

inline QString arquivoDados(const QString& nome) {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome;
}

inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Loads a JSON fixture of data/ into the model and the writer's settings.
inline void carregar(const char* fixture, TMDFe& mdfe, TMDFeXmlWriter& writer) {
    ferramenta::LerMDFeJson(lerArquivo(arquivoDados(QString::fromLatin1(fixture))), mdfe, writer);
}

inline QString gerar(TMDFeXmlWriter& writer) {
    writer.GerarXml();
    return writer.Document().xml();
}

// Errors of the text against a schema file of the installed package; empty when it validates.
inline std::string errosSchema(const QString& xml, const char* arquivo) {
    static TDFeSSL ssl;
    static const bool configurado = [] {
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        return true;
    }();
    (void)configurado;
    QString msg;
    const QString schema = ortaga::test::mdfeSchemasDir() + QLatin1Char('/') + QLatin1String(arquivo);
    if (ssl.Validar(xml, schema, msg))
        return std::string();
    return msg.isEmpty() ? std::string("inválido") : msg.toStdString();
}

// The modal group (`rodo`, `aereo`, ...) cut out as the document its own schema checks.
inline QString grupoModal(const QString& xml, const QString& tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    const qsizetype j = xml.indexOf(fecha);
    if (i < 0 || j < i)
        return QString();
    return QLatin1Char('<') + tag + QStringLiteral(" xmlns=\"") + QLatin1String(kNamespaceMDFe) +
           QStringLiteral("\">") + xml.mid(i + abre.size(), j + fecha.size() - i - abre.size());
}

// The document indented one element a line, as the golden files keep it.
inline QString indentar(const QString& xml) {
    const QByteArray bytes = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "mdfe.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc)
        return QStringLiteral("XML mal formado: ") + xml;
    xmlChar* out = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &tamanho, "UTF-8", 1);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(out), tamanho);
    xmlFree(out);
    xmlFreeDoc(doc);
    return r;
}

// Compares with data/<nome>; ORTAGA_GRAVAR_GOLDEN=1 writes the file instead (then check the diff).
inline void conferirGolden(const QString& xml, const char* nome) {
    const QString caminho = arquivoDados(QString::fromLatin1(nome));
    const QString obtido = indentar(xml);
    if (QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORTAGA_GRAVAR_GOLDEN")) ==
        QLatin1String("1")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(obtido.toUtf8());
        return;
    }
    EXPECT_EQ(obtido.toStdString(), QString::fromUtf8(lerArquivo(caminho)).toStdString()) << nome;
}

} // namespace mdfeteste

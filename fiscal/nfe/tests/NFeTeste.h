#pragma once

// Fixtures of the NF-e component tests: the signed sample document, a second one under another key, its
// processed form, and a component set up with the published schemas and a temporary document folder.

#include "OrtaDFeUtil.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace nfeteste {

using ortaga::Currency;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

inline QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EOrtaException& e) {
        return e.mensagem();
    }
    return QStringLiteral("<sem exceção>");
}

inline QByteArray lerBytes(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString dados(const char* nome) {
    return QString::fromUtf8(lerBytes(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome)))
        .trimmed();
}

inline void gravar(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline constexpr char kChave1[] = "35261212345678000195550010000012341000012340";

// The signed sample without its declaration.
inline QString nfe1() {
    return dados("nfe-assinada.xml").section(QStringLiteral("?>"), 1);
}

// The same document as number 1235, under that number's key.
inline QString chave2() {
    return OrtaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
                                         QStringLiteral("12345678000195"), 1, 1235, 1, 1235, 55);
}
inline QString nfe2() {
    QString x = nfe1();
    x.replace(QLatin1String(kChave1), chave2());
    x.replace(QLatin1String("<nNF>1234</nNF>"), QLatin1String("<nNF>1235</nNF>"));
    return x;
}

inline QString protocolo() {
    return dados("protNFe.xml");
}

inline QString nfeProc(const QString& nfe, const QString& prot, const char* raiz = "nfeProc") {
    return QStringLiteral("<%1 versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">%2%3</%1>")
        .arg(QLatin1String(raiz), nfe, prot);
}

// The protocol of the sample, as the authorisation answer gives it.
inline TProtDFeCollectionItem protocoloAutorizado(const QString& chave = QLatin1String(kChave1)) {
    TProtDFeCollectionItem p;
    p.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.chDFe = chave;
    p.dhRecbto = QDateTime(QDate(2026, 12, 1), QTime(10, 16, 2));
    p.nProt = QStringLiteral("135260000000001");
    p.digVal = QStringLiteral("qUxbvVXDoyNe5fJ7mxcBK9cCk9g=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    p.XMLprotDFe = protocolo();
    p.XMLprotDFe.replace(QLatin1String(kChave1), chave);
    return p;
}

// A component with the published schemas, an XML back end and its document folder in a temporary place.
class ComponenteTeste : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Arquivos().SetPathSchemas(ortaga::test::nfeSchemasDir());
        c.Arquivos().PathNFe = pasta.path() + QStringLiteral("/NFe");
        c.Arquivos().SetPathSalvar(pasta.path() + QStringLiteral("/Docs"));
    }

    TNotasFiscais& notas() { return nfe.NotasFiscais(); }

    QTemporaryDir pasta;
    TOrtaNFe nfe;
};

// Test certificates of the test support library: "titular.pfx" is of CNPJ 11222333000181.
using ortaga::test::pastaCertificados;
inline constexpr const char* kSenhaTeste = ortaga::test::kSenhaCertificados;

} // namespace nfeteste

// Texts from outside with a document type declaration are refused at every door, before any entity is read.

#include "DFeMensagens.h"
#include "DFeSSL.h"
#include "TestPrinters.h"
#include "TestSupport.h"
#include "xml/OrtaXmlDom.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

const QString kCorpoStatus = QStringLiteral(
    "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
    "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>%1</xMotivo><cUF>35</cUF>"
    "<dhRecbto>2024-05-10T10:00:05-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>");

// One internal entity of 100,000 characters referenced 2,000 times: 106 KB that expand to 200 MB.
QString risadas() {
    return QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE retConsStatServ [<!ENTITY a \"") +
           QString(100000, QLatin1Char('A')) + QStringLiteral("\">]>") +
           kCorpoStatus.arg(QStringLiteral("&a;").repeated(2000));
}

QString aninhadas() {
    QString dtd = QStringLiteral("<!ENTITY l0 \"ha\">");
    for (int i = 1; i <= 9; ++i)
        dtd += QStringLiteral("<!ENTITY l%1 \"%2\">")
                   .arg(i)
                   .arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    return QStringLiteral("<!DOCTYPE r [") + dtd + QStringLiteral("]>") +
           kCorpoStatus.arg(QStringLiteral("&l9;"));
}

struct Hostil {
    const char* nome;
    QString xml;
};

QList<Hostil> hostis() {
    return {
        {"uma entidade referida 2.000 vezes", risadas()},
        {"entidades aninhadas", aninhadas()},
        {"entidade externa", QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") +
                                 kCorpoStatus.arg("&x;")},
        {"DTD externo",
         QStringLiteral("<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/x.dtd\">") + kCorpoStatus.arg("x")},
        {"DOCTYPE vazio depois de comentário e instrução",
         QStringLiteral("<?xml version=\"1.0\"?>\n<!-- c --><?pi x?> <!DOCTYPE retConsStatServ>") +
             kCorpoStatus.arg("x")},
    };
}

} // namespace

TEST(XmlHostil, StatusAnswerWithEntitiesIsRefused) {
    TRetConsStatServ st;
    st.XmlRetorno = risadas();
    ASSERT_GT(st.XmlRetorno.size(), 100000);
    EXPECT_FALSE(st.LerXml());
    EXPECT_TRUE(st.xMotivo.isEmpty());
    EXPECT_EQ(st.cStat, 0);
}

TEST(XmlHostil, EveryEntryPointRefusesADoctype) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    const QString schema = ortaga::test::nfeSchemasDir() + QStringLiteral("/consStatServ_v4.00.xsd");
    const QString msgDoctype = OrtaXmlDom::MensagemDoctype();
    for (const Hostil& h : hostis()) {
        SCOPED_TRACE(h.nome);
        EXPECT_TRUE(OrtaXmlDom::TemDoctype(h.xml));

        TOrtaXmlDocument doc;
        try {
            doc.loadFromXml(h.xml);
            ADD_FAILURE() << "documento aceito";
        } catch (const EOrtaXmlException& e) {
            EXPECT_EQ(e.mensagem(), msgDoctype);
        }

        TRetConsStatServ st;
        st.XmlRetorno = h.xml;
        EXPECT_FALSE(st.LerXml());
        TRetConsCad cad;
        cad.XmlRetorno = h.xml;
        EXPECT_FALSE(cad.LerXML());
        TretEnvDFe env;
        env.XmlRetorno = h.xml;
        EXPECT_FALSE(env.LerXml());
        TRetConsReciDFe reci(QStringLiteral("NFe"));
        reci.Leitor.Arquivo =
            QString(h.xml).replace(QStringLiteral("retConsStatServ"), QStringLiteral("retConsReciNFe"));
        EXPECT_FALSE(reci.LerXML());

        QString msg;
        EXPECT_FALSE(ssl.Validar(h.xml, schema, msg));
        EXPECT_EQ(msg, msgDoctype);
        EXPECT_FALSE(ssl.VerificarAssinatura(h.xml, msg, QStringLiteral("infNFe")));
        EXPECT_EQ(msg, msgDoctype);
        try {
            ssl.Assinar(h.xml, QStringLiteral("retConsStatServ"), QStringLiteral("retConsStatServ"));
            ADD_FAILURE() << "documento assinado";
        } catch (const EOrtaDFeException& e) {
            EXPECT_EQ(e.mensagem(), msgDoctype);
        }
    }
}

TEST(XmlHostil, DoctypeTextInsideTheDocumentIsOnlyText) {
    struct Case {
        const char* xml;
        const char* erro; // empty: read
    };
    const Case cases[] = {
        {"<r><![CDATA[<!DOCTYPE x>]]></r>", ""},
        {"<!-- <!DOCTYPE x> --><r>&amp;&#65;</r>", ""},
        {"<?xml version=\"1.0\"?><r>&lt;!DOCTYPE x&gt;</r>", ""},
        {"<r>&a;</r>", "Erro ao ler o XML: Entity 'a' not defined"},
        {"<r>", "Erro ao ler o XML: "},
    };
    EXPECT_TRUE(OrtaXmlDom::TemDoctype(QChar(0xFEFF) + QStringLiteral("<!DOCTYPE r><r/>")));
    for (const Case& c : cases) {
        const QString xml = QString::fromUtf8(c.xml);
        EXPECT_FALSE(OrtaXmlDom::TemDoctype(xml)) << c.xml;
        TOrtaXmlDocument doc;
        QString erro;
        try {
            doc.loadFromXml(xml);
        } catch (const EOrtaXmlException& e) {
            erro = e.mensagem();
        }
        if (*c.erro) {
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << c.xml << " -> " << erro.toStdString();
        } else {
            EXPECT_EQ(erro, QString()) << c.xml;
        }
    }
}

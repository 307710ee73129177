// Texts from outside with a document type declaration are refused at every door, before any entity is read.

#include "DFeMensagens.h"
#include "DFeSSL.h"
#include "TestPrinters.h"
#include "TestSupport.h"
#include "xml/OrtaXmlDom.h"

#include <libxml/tree.h>

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

// A well-formed status answer with a gap in xMotivo, where the cases put their entity references.
// Apart from the declaration placed before it, it is an answer the reader accepts.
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
    // Each level refers ten times to the one below, so l9 stands for 10^9 copies of "ha", two
    // thousand million characters from a very short text.
    for (int i = 1; i <= 9; ++i)
        dtd += QStringLiteral("<!ENTITY l%1 \"%2\">")
                   .arg(i)
                   .arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    return QStringLiteral("<!DOCTYPE r [") + dtd + QStringLiteral("]>") +
           kCorpoStatus.arg(QStringLiteral("&l9;"));
}

// One refused text; nome identifies it in the failure output.
struct Hostil {
    const char* nome;
    QString xml;
};

// Covers growth by repetition and by nesting, a local file, an external DTD, and a declaration
// with no entities that comes after a comment and an instruction. The last one shows that the
// search cannot stop at the first "<".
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
    // Makes sure the long text was really built, so that the refusal below is not that of an empty
    // string.
    ASSERT_GT(st.XmlRetorno.size(), 100000);
    EXPECT_FALSE(st.LerXml());
    // The text holds cStat 107, so the untouched fields show that nothing was taken from it before
    // the refusal.
    EXPECT_TRUE(st.xMotivo.isEmpty());
    EXPECT_EQ(st.cStat, 0);
}

// Sends each text through the DOM, the answer readers, schema validation, signature checking and
// signing. They report differently: the readers return false, validation and checking also fill in
// a message, and the DOM and signing throw.
TEST(XmlHostil, EveryEntryPointRefusesADoctype) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    const QString schema = ortaga::test::nfeSchemasDir() + QStringLiteral("/consStatServ_v4.00.xsd");
    const QString msgDoctype = OrtaXmlDom::MensagemDoctype();
    for (const Hostil& h : hostis()) {
        // Adds the name of the current text to each failure in this round of the loop.
        SCOPED_TRACE(h.nome);
        EXPECT_TRUE(OrtaXmlDom::TemDoctype(h.xml));

        TOrtaXmlDocument doc;
        try {
            doc.loadFromXml(h.xml);
            // Reached only if loading did not throw.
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
        // Gives the reader the root name it expects, so the refusal is not owed to a foreign root.
        // The replacement works on a copy, because h is const.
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
            // Signing throws a different exception type from the DOM, but with the same text.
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
        {"<r>&a;</r>", "Erro ao ler o XML: referência a entidade não declarada (linha 1)"},
        {"<r>", "Erro ao ler o XML: "},
    };
    // A byte order mark in front does not hide the declaration.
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
        // An empty erro means the text must load. The others are compared by their beginning,
        // since the case "<r>" gives only the prefix.
        if (*c.erro) {
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << c.xml << " -> " << erro.toStdString();
        } else {
            EXPECT_EQ(erro, QString()) << c.xml;
        }
    }
}

namespace {

// `n` attributes a0="0" a1="1" ...
QByteArray atributos(int n) {
    QByteArray s;
    // The first attribute has no space in front, so the caller writes the one after the element
    // name, as in "<r " + atributos(32).
    for (int i = 0; i < n; ++i)
        s += QByteArray(i ? " a" : "a") + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return s;
}

// Widens ASCII text to UTF-16 by pairing each character with a zero byte: "<" becomes 3C 00, or 00
// 3C when bigEndian. It does not convert characters beyond ASCII. marca puts the byte order mark
// in front.
QByteArray utf16(const char* texto, bool marca, bool bigEndian) {
    QByteArray s = marca ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2) : QByteArray();
    for (const char* p = texto; *p; ++p) {
        const char par[2] = {bigEndian ? '\0' : *p, bigEndian ? *p : '\0'};
        // The length is given because each pair holds a zero byte, which would otherwise end the
        // string.
        s.append(par, 2);
    }
    return s;
}

} // namespace

// Up to 32 attributes an element reads; what looks like attributes in comments, CDATA, processing
// instructions and attribute values (where ">" may stand) is not counted.
TEST(XmlHostil, AtributosDentroDoLimiteELiteraisNaoContam) {
    // 40 is over the limit of 32, so a count that included these literals would refuse the texts
    // below.
    const QByteArray muitos = atributos(40);
    const QByteArray casos[] = {
        "<r " + atributos(32) + "/>",
        "<r xmlns=\"http://www.portalfiscal.inf.br/nfe\" a=\"x > y\" b='c > " + muitos + "'/>",
        "<?pi <x " + muitos + "?><r><!-- <x " + muitos + " --><![CDATA[<x " + muitos + ">]]><a " +
            atributos(32) + "></a></r>",
    };
    for (const QByteArray& xml : casos) {
        // An empty string means that the check made before parsing has no objection.
        EXPECT_EQ(OrtaXmlDom::RecusaPrevia(xml), QString()) << xml.left(80).constData();
        QString erro;
        xmlDocPtr doc = OrtaXmlDom::LerDocumento(xml, erro);
        EXPECT_NE(doc, nullptr) << xml.left(80).constData() << erro.toStdString();
        // The caller owns the document that LerDocumento returns and has to free it; xmlFreeDoc
        // accepts null, so a failed reading needs no branch.
        xmlFreeDoc(doc);
    }
    // Every reader goes through the document: the fault is its exception's text.
    TOrtaXmlDocument documento;
    try {
        documento.loadFromXml("<NFe><infNFe " + atributos(50000) + "/></NFe>");
        ADD_FAILURE() << "50.000 atributos num elemento não podem ser lidos";
    } catch (const EOrtaXmlException& e) {
        EXPECT_EQ(e.mensagem(), "Erro ao ler o XML: elemento <infNFe> com mais de 32 atributos (linha 1)");
    }
}

// What is wrong with a text is said in Portuguese, with its line; the library's words stay out.
TEST(XmlHostil, ReadingErrorsAreShortPortugueseReasons) {
    struct Case {
        const char* nome;
        // Held as bytes with their own length, because some cases contain zero bytes or are not
        // valid UTF-8.
        QByteArray xml;
        const char* erro;
    };
    const QByteArray fundo = QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300);
    // 11 x 1024 x 1024 is 11,534,336 bytes in one text node, above the 10,000,000 that libxml2
    // takes by default.
    const QByteArray texto = "<r>" + QByteArray(11 * 1024 * 1024, 'x') + "</r>";
    const Case cases[] = {
        {"aninhamento de 300 níveis", fundo, "elementos aninhados demais (linha 1)"},
        {"Latin-1 como UTF-8",
         "<r>\nA\xE7\xFA"
         "car</r>",
         "o texto não está em UTF-8 (linha 2)"},
        {"cortado", "<r>\n<a>x</a>\n",
         "documento incompleto: marca não fechada (linha 3); o arquivo acaba no byte 13"},
        {"fechamento trocado", "<r>\n</s>", "marca de fechamento diferente da de abertura (linha 2)"},
        {"vazio", "", "documento vazio ou que não é XML (linha 1)"},
        {"texto solto", "isto não é XML", "documento vazio ou que não é XML (linha 1)"},
        {"duas raízes", "<r/>\n<s/>", "conteúdo depois do fim do documento (linha 2)"},
        {"atributo repetido", "<r a='1' a='2'/>", "atributo repetido no mesmo elemento (linha 1)"},
        {"caractere de controle", "<r>\x01</r>", "caractere não permitido em XML (linha 1)"},
        {"texto de 11 MB", texto, "texto grande demais num só elemento (linha 1)"},
        {"33 atributos", "<nfeProc>\n<det " + atributos(33) + "/></nfeProc>",
         "elemento <det> com mais de 32 atributos (linha 2)"},
        {"5.000 atributos depois de 32 aceitos",
         "<r " + atributos(32) + ">\n<a/>\n<ide " + atributos(5000) + ">",
         "elemento <ide> com mais de 32 atributos (linha 3)"},
        {"UTF-16 com marca", utf16("<r>x</r>", true, false),
         "codificação não aceita: o arquivo está em UTF-16 (documentos fiscais são em UTF-8)"},
        {"UTF-16 sem marca", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>", false, true),
         "codificação não aceita: o arquivo está em UTF-16 (documentos fiscais são em UTF-8)"},
        {"UTF-32", QByteArray("\xFF\xFE\0\0<\0\0\0", 8),
         "codificação não aceita: o arquivo está em UTF-32 (documentos fiscais são em UTF-8)"},
    };
    for (const Case& c : cases) {
        QString erro;
        xmlDocPtr doc = OrtaXmlDom::LerDocumento(c.xml, erro);
        EXPECT_EQ(doc, nullptr) << c.nome;
        // Compares the whole text, so any words added by the library would fail the case.
        EXPECT_EQ(erro, QStringLiteral("Erro ao ler o XML: ") + QString::fromUtf8(c.erro)) << c.nome;
    }
}

/*
 * Tests signing, signature checking and schema validation of fiscal documents against independent
 * references: golden files, the xmlsec1 tool and libxml2's own canonicaliser and serialiser. The
 * Assinatura fixture holds one TDFeSSL set up with the test certificate; its tests sign a sample,
 * then alter the text, the options or the tree and look at the verdict and the exact message.
 * Other tests compare the direct writers of OrtaXmlDom with the library byte for byte, or run the
 * command-line tool as a separate process. Helpers in the unnamed namespaces build the samples and
 * the library's reference output.
 */
#include "CertFixture.h"
#include "DFeSSL.h"
#include "NFeAmostra.h"
#include "TestPrinters.h"
#include "TestSupport.h"
#include "xml/OrtaXmlDom.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

using namespace ortaga::fiscal;

namespace {

const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The Id must fit the fields inside: "ID", the event type 110111, the 44 digits of chNFe and the
// sequence 01. Only xJust varies; it goes in as raw XML, so a caller has to escape it, as the "A
// &amp; B" case further down does.
QString evento(const QString& xJust = QStringLiteral("Erro na emissao da nota fiscal")) {
    return QStringLiteral(
               "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
               "<evento versao=\"1.00\"><infEvento "
               "Id=\"ID1101113524051122233300018155001000001234112345679701\">"
               "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
               "<chNFe>35240511222333000181550010000012341123456797</chNFe>"
               "<dhEvento>2024-05-10T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</"
               "nSeqEvento>"
               "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
               "<nProt>135240000000001</nProt><xJust>%1</xJust></detEvento></infEvento></evento></envEvento>")
        .arg(xJust);
}

class Assinatura : public ::testing::Test {
protected:
    // Only the path and password are set; no test loads the certificate itself, so signing has to
    // work from these settings alone. GoogleTest makes a new fixture for each test, so options
    // such as SSLDgst changed in one test do not reach the next.
    void SetUp() override {
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        ssl.SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        ssl.SetSenha(kSenhaTeste);
    }

    QString assinarEvento(const QString& xml) {
        return ssl.Assinar(xml, QStringLiteral("evento"), QStringLiteral("infEvento"));
    }

    // Independent check with the xmlsec1 command-line tool.
    bool xmlsecVerifica(const QString& xml, const char* elemento = "infEvento") {
        const QString arquivo = tmp.path() + QStringLiteral("/assinado.xml");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(xml.toUtf8());
        f.close();
        QStringList args{QStringLiteral("--verify")};
        // Without a DTD the tool does not know which attribute is an ID, so "URI=#..." would not
        // resolve; the option names the attribute and the element together with its namespace. A
        // null elemento leaves it out.
        if (elemento) // none for a reference to the whole document
            args << QStringLiteral("--id-attr:Id") << kNs + QLatin1Char(':') + QLatin1String(elemento);
        // The certificate inside the signature is checked up to the test authority in ca.pem, so a
        // pass covers the chain as well as the digest and the signature value.
        args << QStringLiteral("--trusted-pem") << pastaCertificados() + QStringLiteral("ca.pem") << arquivo;
        QProcess p;
        p.start(QStringLiteral("xmlsec1"), args);
        p.waitForFinished(20000);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // A new directory for each test, removed with the fixture; files such as assinado.xml are
    // overwritten within a test but not shared between tests.
    QTemporaryDir tmp;
    TDFeSSL ssl;
};

QString schema(const char* nome) {
    return ortaga::test::nfeSchemasDir() + QStringLiteral("/") + QLatin1String(nome);
}

// A signed text without what depends on the key (signature value and certificate), for golden files.
QString semChave(QString assinado) {
    // The digest is left in place on purpose of the comparison: it does not depend on the key, so
    // the golden files still catch a change of a single canonicalised byte.
    static const QRegularExpression valor(QStringLiteral("<SignatureValue>[^<]*</SignatureValue>"));
    static const QRegularExpression certificado(QStringLiteral("<X509Certificate>[^<]*</X509Certificate>"));
    assinado.replace(valor, QStringLiteral("<SignatureValue></SignatureValue>"));
    assinado.replace(certificado, QStringLiteral("<X509Certificate></X509Certificate>"));
    return assinado;
}

// Compares with a golden file of tests/data; ORTAGA_GRAVAR_GOLDEN=1 writes the file instead.
void confereGolden(const QString& texto, const QString& nome) {
    const QString arquivo = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome;
    // In writing mode nothing is compared, so a run with the variable set passes whatever the text
    // is. The line feed added to the file here is the character that chopped(1) takes off again
    // when reading.
    if (qEnvironmentVariableIntValue("ORTAGA_GRAVAR_GOLDEN") == 1) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8() + '\n');
        return;
    }
    EXPECT_EQ(texto, QString::fromUtf8(lerArquivo(arquivo)).chopped(1)) << nome.toStdString();
}

} // namespace

// The digest and the signed text stay byte for byte what they were for every shape of document.
TEST_F(Assinatura, SignedTextsMatchTheirGoldenFiles) {
    // The root gets a namespace nobody uses and an xml:lang. The inclusive form carries both down
    // to the signed infNFe and the exclusive form carries neither, so this one text must give two
    // different digests in the cases below.
    const QString nfeComPrefixos = nfeAmostra(2).replace(
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"),
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xml:lang=\"pt-BR\">"));
    // Gathers what canonicalisation treats specially: comments are dropped, processing
    // instructions kept, even outside the root, attributes sorted, CDATA turned into escaped text,
    // a carriage return kept as a character reference and the empty element written with two tags.
    const QString documentoInteiro =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- nota --><?ortaga x?>"
                       "<raiz xmlns=\"urn:ortaga:teste\" b=\"2\" a=\"1\"><b z=\"2\" "
                       "a=\"&#13;\">texto&#13;<![CDATA[<cdata>]]></b>"
                       "<!-- c --><?pi y?><vazio/></raiz>");
    struct Case {
        const char* golden;
        QString xml;
        const char* docElement;
        const char* infElement;
        TSSLDgst dgst;
        TSSLC14NMode c14n;
        // Null where the signed element has no Id: the reference then covers the whole document
        // and the tool needs no ID attribute.
        const char* idElement; // element whose Id xmlsec1 resolves
    };
    // In the row "raiz-com-id.xml" the root carries an Id, so the instructions before and after it
    // lie outside the signed part, unlike in the whole-document rows. The unused "urn:sem-uso" is
    // there for the exclusive form to leave out.
    const Case cases[] = {
        {"nfe-55.xml", nfeAmostra(3), "NFe", "infNFe", TSSLDgst::dgstSHA1, TSSLC14NMode::cmC14N_1_0,
         "infNFe"},
        {"nfce-65.xml", nfeAmostra(1, 65), "NFe", "infNFe", TSSLDgst::dgstSHA1, TSSLC14NMode::cmC14N_1_0,
         "infNFe"},
        {"evento.xml", evento(), "evento", "infEvento", TSSLDgst::dgstSHA1, TSSLC14NMode::cmC14N_1_0,
         "infEvento"},
        {"prefixos.xml", nfeComPrefixos, "NFe", "infNFe", TSSLDgst::dgstSHA1, TSSLC14NMode::cmC14N_1_0,
         "infNFe"},
        {"prefixos-exclusivo.xml", nfeComPrefixos, "NFe", "infNFe", TSSLDgst::dgstSHA1,
         TSSLC14NMode::cmC14N_EXCLUSIVE, "infNFe"},
        {"sha256.xml", nfeAmostra(2), "NFe", "infNFe", TSSLDgst::dgstSHA256, TSSLC14NMode::cmC14N_1_0,
         "infNFe"},
        {"documento-inteiro.xml", documentoInteiro, "raiz", "raiz", TSSLDgst::dgstSHA1,
         TSSLC14NMode::cmC14N_1_0, nullptr},
        // What is canonicalised is what the reference names: the form it names, only the element for an Id.
        {"documento-inteiro-exclusivo.xml",
         QString(documentoInteiro)
             .replace(QStringLiteral("<raiz "), QStringLiteral("<raiz xmlns:u=\"urn:sem-uso\" ")),
         "raiz", "raiz", TSSLDgst::dgstSHA1, TSSLC14NMode::cmC14N_EXCLUSIVE, nullptr},
        {"raiz-com-id.xml",
         QStringLiteral(
             "<?pi antes?><evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" Id=\"ID1\"><a>1</a></evento>"
             "<?pi depois?>"),
         "evento", "evento", TSSLDgst::dgstSHA1, TSSLC14NMode::cmC14N_1_0, "evento"},
    };
    // Each signed text is judged three ways: against the golden file without its key-dependent
    // parts, by xmlsec1 with them, and by the class's own check. A golden file alone could
    // preserve a wrong signature; the two checks alone would not notice a changed layout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        ssl.SSLDgst = c.dgst;
        ssl.SSLC14NMode = c.c14n;
        const QString assinado = ssl.Assinar(c.xml, QLatin1String(c.docElement), QLatin1String(c.infElement));
        confereGolden(semChave(assinado), QStringLiteral("assinatura/") + QLatin1String(c.golden));
        EXPECT_TRUE(xmlsecVerifica(assinado, c.idElement));
        QString msg;
        EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, QLatin1String(c.infElement))) << msg.toStdString();
    }
}

TEST_F(Assinatura, SignedEventVerifiesIndependentlyAndAgainstTheSchema) {
    const QString assinado = assinarEvento(evento());
    // The reference must name the Id of infEvento. It is an ASSERT because the checks after it
    // mean little if something else was signed.
    ASSERT_TRUE(assinado.contains(
        QStringLiteral("<Reference URI=\"#ID1101113524051122233300018155001000001234112345679701\">")));
    // Signature has to follow infEvento directly, with nothing between, and declare its own
    // namespace.
    EXPECT_TRUE(assinado.contains(
        QStringLiteral("</infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    // The input has no XML declaration and none may be added; DigestChoiceAndDeclaration covers an
    // input that has one.
    EXPECT_FALSE(assinado.startsWith(QStringLiteral("<?xml")));
    EXPECT_FALSE(assinado.contains(QLatin1Char('\n')));
    EXPECT_TRUE(xmlsecVerifica(assinado));
    QString msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, QStringLiteral("infEvento"))) << msg.toStdString();
    EXPECT_TRUE(ssl.Validar(assinado, schema("envEventoCancNFe_v1.00.xsd"), msg)) << msg.toStdString();

    // Signing again replaces the signature.
    const QString reassinado = assinarEvento(assinado);
    // The space after the name keeps "<SignatureValue>" and "<SignatureMethod" out of the count.
    EXPECT_EQ(reassinado.count(QStringLiteral("<Signature ")), 1);
    EXPECT_TRUE(xmlsecVerifica(reassinado));

    // One changed byte inside the signed element fails both checks.
    QString alterado = assinado;
    // Only the case of one letter changes, so the text stays well formed and just as long, and the
    // digest alone can give it away.
    alterado.replace(QStringLiteral("Erro na emissao"), QStringLiteral("Erro na emissaO"));
    EXPECT_FALSE(xmlsecVerifica(alterado));
    EXPECT_FALSE(ssl.VerificarAssinatura(alterado, msg, QStringLiteral("infEvento")));
    EXPECT_EQ(msg, QStringLiteral("DigestValue não confere. Conteúdo de \"infEvento\" foi alterado"));
}

namespace {

// A tree made the way the document writers make theirs, from a text: the root in its namespace, every other
// element made without one, attributes set, text set as content and CDATA as sections.
void copiarAtributos(TOrtaXmlNode e, xmlNodePtr origem) {
    for (xmlAttrPtr a = origem->properties; a; a = a->next) {
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        e.setAttribute(QString::fromUtf8(reinterpret_cast<const char*>(a->name)),
                       QString::fromUtf8(reinterpret_cast<const char*>(v)));
        xmlFree(v);
    }
}

// Copies the children in order and goes down into each element. Comments and processing
// instructions match no branch and are left out, so a case that needs odd content adds it
// afterwards through its mexer.
void construir(TOrtaXmlDocument& d, TOrtaXmlNode destino, xmlNodePtr origem) {
    for (xmlNodePtr n = origem->children; n; n = n->next) {
        if (n->type == XML_TEXT_NODE) {
            // Made directly with libxml2 so that the content goes in as the plain characters
            // already read, without a second round of escaping or unescaping.
            xmlAddChild(destino.handle(), xmlNewDocText(d.handle(), n->content));
        } else if (n->type == XML_CDATA_SECTION_NODE) {
            destino.addCData(QString::fromUtf8(reinterpret_cast<const char*>(n->content)));
        } else if (n->type == XML_ELEMENT_NODE) {
            const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
            // Only the signature keeps its namespace, as the writers make it.
            const bool dsig = n->ns &&
                              xmlStrEqual(n->ns->href, BAD_CAST "http://www.w3.org/2000/09/xmldsig#") &&
                              nome == QLatin1String("Signature");
            TOrtaXmlNode e = dsig
                                 ? d.createElement(nome, QStringLiteral("http://www.w3.org/2000/09/xmldsig#"))
                                 : d.createElement(nome);
            copiarAtributos(e, n);
            destino.appendChild(e);
            construir(d, e, n);
        }
    }
}

// Reads the text into lido only as a pattern and rebuilds it in d. The root gets kNs whatever its
// text declared, and lido has to live until the copy ends because raiz points into it.
void construir(TOrtaXmlDocument& d, const QString& xml) {
    TOrtaXmlDocument lido;
    lido.loadFromXml(xml);
    xmlNodePtr raiz = xmlDocGetRootElement(lido.handle());
    d.clear();
    TOrtaXmlNode r = d.createElement(QString::fromUtf8(reinterpret_cast<const char*>(raiz->name)), kNs);
    d.setRoot(r);
    copiarAtributos(r, raiz);
    construir(d, r, raiz);
}

// Turns a thrown EOrtaException into text, so that two ways of signing can be compared even when
// both refuse: same result or same message. The prefix "erro: " is what the caller tests to tell
// the two apart.
template <typename F> QString ouErro(F f) {
    try {
        return f();
    } catch (const EOrtaException& e) {
        return QStringLiteral("erro: ") + e.mensagem();
    }
}

} // namespace

// Signing and validating a tree built in memory gives what signing and validating its text gives, odd trees
// included (those whose text would read otherwise go through the text), and the tree ends as the signed
// text reads.
TEST_F(Assinatura, BuiltTreeSignsAndValidatesLikeItsText) {
    const QString cancelamento = schema("envEventoCancNFe_v1.00.xsd");
    struct Caso {
        const char* nome;
        QString xml;
        std::function<void(TOrtaXmlDocument&)> mexer; // what a text cannot say
        // The expected answer of IgualarAoTexto for this tree.
        bool comoEsta;                                // the tree is taken as it stands, not through its text
    };
    // Looks the element up anew in each document, since every case builds its own tree.
    const auto infEvento = [](TOrtaXmlDocument& d) {
        return TOrtaXmlNode(d.root().findDescendant(QStringLiteral("infEvento")));
    };
    // The first rows can be written and read back without change. The last three cannot: a control
    // character that XML 1.0 forbids, a prefix with no declaration, and an attribute called xmlns
    // that would come back as a namespace declaration.
    const Caso casos[] = {
        {"simples", evento(), {}, true},
        {"escapes e acentos",
         evento(QStringLiteral("A &amp; B &lt;c&gt; \"d\" 'e' &#13;&#10;\tção")),
         {},
         true},
        {"assinado antes", assinarEvento(evento()), {}, true},
        {"cdata e vazio",
         QString(evento()).replace(QStringLiteral("<idLote>1</idLote>"),
                                   QStringLiteral("<idLote><![CDATA[1]]></idLote>")),
         [&](TOrtaXmlDocument& d) {
             infEvento(d).appendElement(QStringLiteral("vazio")).setContent(QString());
         },
         true},
        {"brancos",
         QString(evento()).replace(QStringLiteral("<idLote>"), QStringLiteral("\n  <idLote>")),
         {},
         true},
        {"outro namespace", evento(),
         [&](TOrtaXmlDocument& d) {
             TOrtaXmlNode x = d.createElement(QStringLiteral("extra"), QStringLiteral("urn:outro"));
             infEvento(d).appendChild(x);
             // The child is made without a namespace inside an element of "urn:outro"; in the text
             // it reads as belonging to that namespace, and the tree has to be treated likewise.
             x.appendChild(d.createElement(QStringLiteral("filho")));
         },
         true},
        {"caractere de controle", evento(),
         [&](TOrtaXmlDocument& d) {
             infEvento(d).appendElement(QStringLiteral("x"), QStringLiteral("a\x01b"));
         },
         false},
        {"prefixo sem declaração", evento(),
         [&](TOrtaXmlDocument& d) { infEvento(d).appendChild(d.createElement(QStringLiteral("ds:x"))); },
         false},
        {"xmlns como atributo", evento(),
         [&](TOrtaXmlDocument& d) {
             infEvento(d).setAttribute(QStringLiteral("xmlns"), QStringLiteral("urn:outro"));
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TOrtaXmlDocument d;
        construir(d, c.xml);
        if (c.mexer)
            c.mexer(d);
        // Taken before anything else touches the tree, so it is the yardstick for every later
        // comparison, including the one that validation left the text unchanged.
        const QString texto = d.xml();
        EXPECT_EQ(OrtaXmlDom::IgualarAoTexto(d.handle()), c.comoEsta);
        QString erroTexto, erroArvore;
        // An event with no signature is refused by this schema, so what counts here is not success
        // but that tree and text get the same verdict and the same message.
        const bool validoTexto = ssl.Validar(texto, cancelamento, erroTexto);
        EXPECT_EQ(ssl.Validar(d, cancelamento, erroArvore), validoTexto);
        EXPECT_EQ(erroArvore, erroTexto);
        EXPECT_EQ(d.xml(), texto) << "validating leaves the tree's text alone";

        // The same signing by both routes: once from the text alone and once with the tree passed
        // beside its text.
        const QString peloTexto = ouErro([&] { return assinarEvento(texto); });
        const QString pelaArvore = ouErro(
            [&] { return ssl.Assinar(d, texto, QStringLiteral("evento"), QStringLiteral("infEvento")); });
        ASSERT_EQ(pelaArvore.toStdString(), peloTexto.toStdString());
        // Both routes refused with the same message, so there is no signed document left to
        // compare.
        if (peloTexto.startsWith(QLatin1String("erro: ")))
            continue;
        // Reads the signed text back and compares it with the tree, which shows that signing also
        // put the Signature into d and not just into the returned text.
        TOrtaXmlDocument lido;
        lido.loadFromXml(peloTexto);
        EXPECT_EQ(d.xml().toStdString(), lido.xml().toStdString());
        QString msg;
        EXPECT_TRUE(ssl.VerificarAssinatura(pelaArvore, msg, QStringLiteral("infEvento")))
            << msg.toStdString();
        // The signed tree is validated again, because a caller may go on to validate d without
        // parsing the signed text.
        const bool validoAssinado = ssl.Validar(peloTexto, cancelamento, erroTexto);
        EXPECT_EQ(ssl.Validar(d, cancelamento, erroArvore), validoAssinado);
        EXPECT_EQ(erroArvore, erroTexto);
    }
    // The plain event is a valid one, signed.
    TOrtaXmlDocument d;
    // The loop only asks for equal verdicts, which two equal refusals would satisfy; this one case
    // demands that the signed tree is really valid.
    construir(d, evento());
    const QString assinado = ssl.Assinar(d, d.xml(), QStringLiteral("evento"), QStringLiteral("infEvento"));
    QString msg;
    EXPECT_TRUE(ssl.Validar(d, cancelamento, msg)) << msg.toStdString();
    EXPECT_TRUE(xmlsecVerifica(assinado));
}

TEST_F(Assinatura, DigestChoiceAndDeclaration) {
    ssl.SSLDgst = TSSLDgst::dgstSHA256;
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The declaration in front must survive signing, and the accented letters make the digest
    // depend on the UTF-8 encoding.
    const QString assinado =
        assinarEvento(declaracao + evento(QStringLiteral("Justificativa com acentuação ok")));
    EXPECT_TRUE(assinado.startsWith(declaracao + QStringLiteral("<envEvento")));
    EXPECT_TRUE(
        assinado.contains(QStringLiteral("Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"")));
    // 13 is the length of "<DigestValue>", so a points at the first Base64 character.
    const qsizetype a = assinado.indexOf(QStringLiteral("<DigestValue>")) + 13;
    const QString digest = assinado.mid(a, assinado.indexOf(QStringLiteral("</DigestValue>")) - a);
    // SHA-256 gives 32 bytes and SHA-1 only 20, so the size shows that the chosen digest was used
    // and not just named in the algorithm attribute.
    EXPECT_EQ(QByteArray::fromBase64(digest.toLatin1()).size(), 32);
    EXPECT_TRUE(xmlsecVerifica(assinado));
    QString msg;
    // Called without an element name here, the form in which the check has to find the signed
    // element by itself.
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg)) << msg.toStdString();
}

TEST_F(Assinatura, HookAndMalformedInput) {
    // This hook counts but leaves the XML alone, so the normal signing goes on and a
    // SignatureValue appears.
    int chamadas = 0;
    ssl.AntesDeAssinar = [&](QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&) { ++chamadas; };
    EXPECT_TRUE(assinarEvento(evento()).contains(QStringLiteral("<SignatureValue>")));
    // A hook that changes the XML takes over: its text comes back as the result, unsigned by the
    // class. It does not count, which is why chamadas is still 1 afterwards.
    ssl.AntesDeAssinar = [](QString& xml, const QString&, const QString&, const QString&, const QString&,
                            const QString&) { xml = QStringLiteral("<assinado-fora/>"); };
    EXPECT_EQ(assinarEvento(evento()), QStringLiteral("<assinado-fora/>"));
    EXPECT_EQ(chamadas, 1);
    // Cleared so that the malformed texts below reach the signing code itself.
    ssl.AntesDeAssinar = nullptr;

    // Gives the message of the exception, or an empty text when nothing was thrown, which then
    // fails the comparison. Other exception types are not caught and fail the test.
    auto falha = [&](const QString& xml) {
        try {
            assinarEvento(xml);
        } catch (const EOrtaDFeException& e) {
            return e.mensagem();
        }
        return QString();
    };
    // The Id stands in single quotes and contains one double quote, so a search for the closing
    // double quote finds none.
    EXPECT_EQ(falha(QStringLiteral("<evento><infEvento Id='ID1\"'>x</infEvento></evento>")),
              QStringLiteral("Não encontrei inicio do URI: aspas final"));
    // The three messages mark three stages: reading the Id for the reference, parsing the text,
    // and finding the element to sign. The last input is well formed and has an Id, but on another
    // element.
    EXPECT_EQ(falha(QStringLiteral("<evento><infEvento")),
              QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
    EXPECT_EQ(falha(QStringLiteral("<evento><outro Id=\"a\"/></evento>")),
              QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
}

TEST(Schema, StatusRequestsAndEvents) {
    // No certificate or password is set: validation alone must work without them.
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    struct Case {
        const char* xml;
        bool valido;
        const char* trecho; // part of the libxml2 message
    };
    // A value outside the allowed list is reported on tpAmb itself, but a missing cUF is reported
    // on xServ, the element found in its place. Without the namespace the schema does not know the
    // root, and the last text fails already at parsing.
    const Case cases[] = {
        {"<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
         "<xServ>STATUS</xServ></consStatServ>",
         true, ""},
        {"<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "versao=\"4.00\"><tpAmb>3</tpAmb><cUF>35</cUF>"
         "<xServ>STATUS</xServ></consStatServ>",
         false, "tpAmb"},
        {"<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
         "<xServ>STATUS</xServ></consStatServ>",
         false, "xServ"},
        {"<consStatServ versao=\"4.00\"><tpAmb>2</tpAmb></consStatServ>", false, "consStatServ"},
        {"<consStatServ", false, "xmlParseDoc"},
    };
    const QString arquivo = ortaga::test::nfeSchemasDir() + QStringLiteral("/consStatServ_v4.00.xsd");
    for (const auto& c : cases) {
        QString msg;
        EXPECT_EQ(ssl.Validar(QString::fromLatin1(c.xml), arquivo, msg), c.valido) << c.xml;
        // The valid row has an empty trecho, which every text contains, so this line asks nothing
        // of it.
        EXPECT_TRUE(msg.contains(QLatin1String(c.trecho))) << msg.toStdString();
        // The arrow starts the messages of the schema check; the broken text fails before that, so
        // it is left out.
        if (!c.valido && QLatin1String(c.trecho) != QLatin1String("xmlParseDoc")) {
            EXPECT_TRUE(msg.startsWith(QStringLiteral(" --> "))) << msg.toStdString();
        }
    }
    // An unsigned event fails on the missing signature.
    QString msg;
    EXPECT_FALSE(ssl.Validar(
        evento(), ortaga::test::nfeSchemasDir() + QStringLiteral("/envEventoCancNFe_v1.00.xsd"), msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("Signature"))) << msg.toStdString();
    auto falha = [&](const QString& arq) {
        // A missing or unnamed schema file is an error of the caller and throws, unlike an invalid
        // document, which returns false with a message.
        try {
            QString m;
            ssl.Validar(QStringLiteral("<a/>"), arq, m);
        } catch (const EOrtaDFeException& e) {
            return e.mensagem();
        }
        return QString();
    };
    EXPECT_EQ(falha(QString()), QStringLiteral("Arquivo de Schema não especificado"));
    EXPECT_EQ(falha(QStringLiteral("/nao/existe.xsd")),
              QStringLiteral("Arquivo \r\n/nao/existe.xsd\r\nNão encontrado"));
}

// The canonical forms come from the signature itself, not from a word found anywhere in the text.
TEST_F(Assinatura, CanonicalFormIsReadFromTheSignature) {
    // Two traps at once: the address of the exclusive form stands as plain text in infCpl, and the
    // unused xsi namespace makes the two forms differ in bytes. A check that picked the form by
    // searching the text would compute the wrong digest in inclusive mode.
    const QString nfe =
        nfeAmostra(2)
            .replace(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"),
                     QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"))
            .replace(QStringLiteral("<infCpl>"),
                     QStringLiteral("<infCpl>Assinado conforme http://www.w3.org/2001/10/xml-exc-c14n# "));
    for (TSSLC14NMode modo : {TSSLC14NMode::cmC14N_1_0, TSSLC14NMode::cmC14N_EXCLUSIVE}) {
        ssl.SSLC14NMode = modo;
        const QString assinado = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        EXPECT_TRUE(xmlsecVerifica(assinado, "infNFe"));
        QString msg;
        EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, QStringLiteral("infNFe"))) << msg.toStdString();
    }

    // Back to the inclusive form, since the loop ended in exclusive mode and the replacements
    // below look for the inclusive address.
    ssl.SSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    const QString assinado = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    struct Case {
        const char* de;
        const char* para;
        const char* msg;
    };
    // All three edits fall inside SignedInfo, so the signature value no longer fits either; the
    // expected messages show that the algorithms and the digest are reported in preference to it.
    // "<Transform " with its space leaves the CanonicalizationMethod untouched.
    const Case cases[] = {
        {"<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>",
         "<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xslt-19991116\"/>",
         "Erro: algoritmo não suportado na assinatura: \"http://www.w3.org/TR/1999/REC-xslt-19991116\""},
        {"<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>",
         "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#md5\"/>",
         "Erro: algoritmo não suportado na assinatura: \"http://www.w3.org/2001/04/xmldsig-more#md5\""},
        // The exclusive form on the reference gives other bytes for this document: the digest no longer
        // matches.
        {"<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>",
         "<Transform Algorithm=\"http://www.w3.org/2001/10/xml-exc-c14n#\"/>",
         "DigestValue não confere. Conteúdo de \"infNFe\" foi alterado"},
    };
    for (const Case& c : cases) {
        QString alterado = assinado;
        // A replacement that finds nothing would leave a good signature and a misleading failure;
        // this stops with the text that was looked for.
        ASSERT_TRUE(alterado.contains(QString::fromUtf8(c.de))) << c.de;
        alterado.replace(QString::fromUtf8(c.de), QString::fromUtf8(c.para));
        QString msg;
        EXPECT_FALSE(ssl.VerificarAssinatura(alterado, msg, QStringLiteral("infNFe"))) << c.para;
        EXPECT_EQ(msg, QString::fromUtf8(c.msg));
    }
}

// A signed element copied elsewhere next to a forged one proves nothing about the document.
TEST_F(Assinatura, SignatureWrappingIsRefused) {
    const QString assinado = ssl.Assinar(nfeAmostra(2), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    const qsizetype a = assinado.indexOf(QStringLiteral("<infNFe "));
    // 9 is the length of "</infNFe>", so original runs from the start tag to the end tag
    // inclusive.
    const qsizetype b = assinado.indexOf(QStringLiteral("</infNFe>")) + 9;
    const QString original = assinado.mid(a, b - a);
    // The original as a free-standing copy that canonicalises to the same bytes.
    const QString copia = QString(original).replace(
        QStringLiteral("<infNFe "), QStringLiteral("<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "));
    // The forged element differs only in the total, from 25.98 to 1.00; the ASSERT_NE below makes
    // sure the sample still contains that total.
    const QString forjada =
        QString(original).replace(QStringLiteral("<vNF>25.98</vNF>"), QStringLiteral("<vNF>1.00</vNF>"));
    // Without an Id the forged element does not compete with the copy, and the reference leads
    // only to the genuine content.
    const QString semId = QString(forjada).remove(QRegularExpression(QStringLiteral(" Id=\"[^\"]*\"")));
    ASSERT_NE(forjada, original);
    // The forged element where the document keeps it, the original after the signature.
    auto com = [&](const QString& noLugar) {
        // Puts the forged element in the place a reader of the document would look and moves the
        // genuine one into "extra". Reference, digest and signature value all still fit the copy,
        // so only a look at where the signed element stands can refuse the document.
        return QString(assinado)
            .replace(original, noLugar)
            .replace(QStringLiteral("</Signature></NFe>"),
                     QStringLiteral("</Signature><extra>") + copia + QStringLiteral("</extra></NFe>"));
    };
    // Skips the four characters of "Id=\"" and takes 47: the letters "NFe" and the 44 digits of
    // the access key.
    const QString chaveId = original.mid(original.indexOf(QStringLiteral("Id=\"")) + 4, 47);
    struct Case {
        const char* nome;
        QString xml;
        QString infElement;
        QString msg;
    };
    // With no element name given, the wrapped document is refused all the same. Two elements with
    // one Id are refused without choosing between them, and a reference changed to "#x..." finds
    // none.
    const Case cases[] = {
        {"forjada sem Id", com(semId), QStringLiteral("infNFe"),
         QStringLiteral("Erro: a assinatura não se refere ao elemento \"infNFe\" do documento")},
        {"forjada sem Id, sem o elemento pedido", com(semId), QString(),
         QStringLiteral("Erro: a assinatura não se refere ao elemento \"infNFe\" do documento")},
        {"forjada com o mesmo Id", com(forjada), QStringLiteral("infNFe"),
         QStringLiteral("Erro: mais de um elemento com o Id \"%1\" no documento").arg(chaveId)},
        {"referência a um Id que não existe",
         QString(assinado).replace(QStringLiteral("URI=\"#"), QStringLiteral("URI=\"#x")),
         QStringLiteral("infNFe"),
         QStringLiteral("Erro: nenhum elemento com o Id \"x%1\" no documento").arg(chaveId)},
    };
    QString msg;
    // The untouched document has to pass first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(ssl.VerificarAssinatura(assinado, msg, QStringLiteral("infNFe"))) << msg.toStdString();
    for (const Case& c : cases) {
        EXPECT_FALSE(ssl.VerificarAssinatura(c.xml, msg, c.infElement)) << c.nome;
        EXPECT_EQ(msg, c.msg) << c.nome;
    }
}

namespace {

struct Execucao {
    // Stays -1 for a process that did not end normally, a value no test expects, so a crash is not
    // taken for the refusal code 2.
    int codigo = -1;
    QString erro;
};

Execucao ferramenta(const QStringList& args, const QByteArray& entrada = QByteArray()) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_DFE_TOOL), args);
    p.write(entrada);
    // Ends the standard input, so a tool that reads the password from there sees the end of the
    // data instead of waiting for more.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// The tool signs the infNFe of any document; a 990-item NF-e comes out valid, and xmlsec1 agrees.
TEST_F(Assinatura, ToolSignsTheInfNFeOfADocument) {
    const QString entrada = tmp.path() + QStringLiteral("/entrada.xml");
    const QString saida = tmp.path() + QStringLiteral("/saida.xml");
    QFile f(entrada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(nfeAmostra(990).toUtf8());
    f.close();
    const QString pfx = pastaCertificados() + QStringLiteral("titular.pfx");
    // The password also comes from the standard input, out of the process list.
    const Execucao e = ferramenta({QStringLiteral("assinar"), QStringLiteral("--pfx"), pfx,
                                   QStringLiteral("--senha"), QStringLiteral("-"), entrada, saida},
                                  QByteArray(kSenhaTeste) + '\n');
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const QString assinado = QString::fromUtf8(lerArquivo(saida));
    // Counted with the space, so that other names beginning with "det" do not add to the 990.
    EXPECT_EQ(assinado.count(QStringLiteral("<det ")), 990);
    EXPECT_TRUE(xmlsecVerifica(assinado, "infNFe"));
    QString msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, QStringLiteral("infNFe"))) << msg.toStdString();
    EXPECT_TRUE(ssl.Validar(assinado, schema("nfe_v4.00.xsd"), msg)) << msg.toStdString();
    // The same signing with the password as an argument writes over saida; both ways must give the
    // same document apart from the signature value and certificate.
    EXPECT_EQ(ferramenta({QStringLiteral("assinar"), QStringLiteral("--pfx"), pfx, QStringLiteral("--senha"),
                          QLatin1String(kSenhaTeste), entrada, saida})
                  .codigo,
              0);
    EXPECT_EQ(semChave(QString::fromUtf8(lerArquivo(saida))), semChave(assinado));
}

TEST_F(Assinatura, ToolRefusesBadInputWithExitCode2) {
    const QString pfx = pastaCertificados() + QStringLiteral("titular.pfx");
    // Writes a file and gives back its path. The QFile closes when the lambda returns, so the
    // content is on disk before the tool starts.
    auto arquivo = [&](const char* nome, const QString& texto) {
        const QString caminho = tmp.path() + QLatin1Char('/') + QLatin1String(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return caminho;
    };
    const QString boa = arquivo("boa.xml", nfeAmostra(1));
    // Not created here, and the directory is new, so its absence after each run shows that a
    // refused signing leaves no output file behind.
    const QString saida = tmp.path() + QStringLiteral("/saida.xml");
    const QString senha = QLatin1String(kSenhaTeste);
    const QString assinar = QStringLiteral("assinar");
    struct Case {
        const char* nome;
        QStringList args;
        const char* erro;
    };
    // The rows call arquivo while the array is built, so the input files exist before the first
    // run. Each message is matched in part; for a wrong password only the "Erro: " is asked for.
    const Case cases[] = {
        {"sem argumentos", {assinar}, "informe --pfx, --senha"},
        {"sem senha", {assinar, QStringLiteral("--pfx"), pfx, boa, saida}, "informe --pfx, --senha"},
        {"opção desconhecida", {assinar, QStringLiteral("--x"), boa, saida}, "opção desconhecida --x"},
        {"senha errada",
         {assinar, QStringLiteral("--pfx"), pfx, QStringLiteral("--senha"), QStringLiteral("errada"), boa,
          saida},
         "Erro: "},
        {"entrada inexistente",
         {assinar, QStringLiteral("--pfx"), pfx, QStringLiteral("--senha"), senha,
          tmp.path() + QStringLiteral("/nao.xml"), saida},
         "não foi possível ler"},
        {"sem infNFe",
         {assinar, QStringLiteral("--pfx"), pfx, QStringLiteral("--senha"), senha,
          arquivo("evento.xml", evento()), saida},
         "Falha ao localizar o nó de Assinatura"},
        {"com DOCTYPE",
         {assinar, QStringLiteral("--pfx"), pfx, QStringLiteral("--senha"), senha,
          arquivo("doctype.xml", QStringLiteral("<!DOCTYPE NFe>") + nfeAmostra(1)), saida},
         "DOCTYPE"},
        {"não é UTF-8",
         {assinar, QStringLiteral("--pfx"), pfx, QStringLiteral("--senha"), senha,
          [&] {
              const QString c = tmp.path() + QStringLiteral("/latin1.xml");
              QFile f(c);
              f.open(QIODevice::WriteOnly);
              // 0xC3 opens a two-byte sequence in UTF-8 and must be followed by a continuation
              // byte, so the text cannot be read as UTF-8.
              f.write(nfeAmostra(1).toLatin1().replace("LOJA", "LOJ\xc3"));
              return c;
          }(),
          saida},
         "UTF-8"},
    };
    for (const Case& c : cases) {
        const Execucao e = ferramenta(c.args);
        EXPECT_EQ(e.codigo, 2) << c.nome;
        EXPECT_TRUE(e.erro.contains(QString::fromUtf8(c.erro))) << c.nome << ": " << e.erro.toStdString();
        EXPECT_FALSE(QFile::exists(saida)) << c.nome;
    }
    // Asking for help is not an error, so it ends with 0 and not with the 2 of the refusals.
    const Execucao ajuda = ferramenta({QStringLiteral("--help")});
    EXPECT_EQ(ajuda.codigo, 0);
}

namespace {

struct Subconjunto {
    xmlNodePtr raiz;
    xmlNodePtr excluida;
};

// The library's node set: the element and all inside it, less the left-out element and all inside it.
int noSubconjunto(void* dados, xmlNodePtr no, xmlNodePtr pai) {
    const auto* s = static_cast<const Subconjunto*>(dados);
    for (xmlNodePtr n = no && no->type == XML_NAMESPACE_DECL ? pai : no; n; n = n->parent) {
        if (n == s->excluida)
            return 0;
        if (n == s->raiz)
            return 1;
    }
    return 0;
}

// The reference output: inclusive form, without comments. A failure comes back as the word
// "falhou", which differs from any canonical XML and so fails the comparison.
std::string c14nDaBiblioteca(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluida) {
    Subconjunto s{raiz, excluida};
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    const int rc = xmlC14NExecute(doc, &noSubconjunto, &s, XML_C14N_1_0, nullptr, 0, buf);
    std::string r = rc < 0 ? "falhou"
                           : std::string(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)),
                                         xmlOutputBufferGetSize(buf));
    xmlOutputBufferClose(buf);
    return r;
}

// Goes through siblings and their descendants in document order and gives the first element with
// that local name, whatever its namespace; null when there is none.
xmlNodePtr porNome(xmlNodePtr n, const char* nome) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (n->type == XML_ELEMENT_NODE)
            if (xmlNodePtr f = porNome(n->children, nome))
                return f;
    }
    return nullptr;
}

} // namespace

// The canonical form written straight from the tree is byte for byte the library's, for the shapes it
// takes; the others are left to the library.
TEST(FormaCanonica, DirectFormIsTheLibrarysOrLeftToIt) {
    struct Caso {
        const char* nome;
        const char* xml;
        const char* apice;
        const char* excluida; // null: nothing left out
        bool direto;
    };
    // The direct rows cover default namespaces being set, undone and set again, where xmlns may be
    // written only when it changes from the parent's. Prefixes, xml: attributes above the apex and
    // processing instructions need more than that, and those rows expect false.
    const Caso casos[] = {
        {"escapes em texto e atributos",
         "<NFe xmlns=\"urn:nfe\"><infNFe versao=\"4.00\" b=\"a&amp;b&lt;c&gt;&quot;d&apos;&#9;&#10;&#13;\" "
         "Id=\"NFe1\"><x>A &amp; B &lt;c&gt; \"d\" 'e' &#13;&#10;\tção</x><vazio/><vazio2></vazio2>"
         "<c><![CDATA[<a>&]]></c><!-- fora --><y>1</y></infNFe></NFe>",
         "infNFe", nullptr, true},
        {"sem namespace", "<a><b z=\"1\" a=\"2\">t</b></a>", "b", nullptr, true},
        {"namespace padrão desfeito e trocado",
         "<NFe xmlns=\"urn:nfe\"><inf><a xmlns=\"\"><b/></a><c xmlns=\"urn:nfe\"><d/></c>"
         "<e xmlns=\"urn:outro\"><f xmlns=\"urn:nfe\"/></e></inf></NFe>",
         "inf", nullptr, true},
        {"desfeito acima do ápice", "<NFe xmlns=\"urn:nfe\"><p xmlns=\"\"><inf><a/></inf></p></NFe>", "inf",
         nullptr, true},
        {"assinatura deixada de fora",
         "<NFe xmlns=\"urn:nfe\"><infNFe Id=\"a\"><x>1</x><Signature "
         "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature><y>2</y></infNFe></NFe>",
         "infNFe", "Signature", true},
        {"ápice deixado de fora", "<NFe xmlns=\"urn:nfe\"><inf/></NFe>", "inf", "inf", false},
        {"prefixo acima", "<NFe xmlns=\"urn:nfe\" xmlns:ds=\"urn:ds\"><inf><a/></inf></NFe>", "inf", nullptr,
         false},
        {"prefixo dentro", "<NFe xmlns=\"urn:nfe\"><inf><ds:a xmlns:ds=\"urn:ds\"/></inf></NFe>", "inf",
         nullptr, false},
        {"xml:lang acima", "<NFe xml:lang=\"pt\"><inf/></NFe>", "inf", nullptr, false},
        {"instrução de processamento", "<NFe><inf><?pi x?></inf></NFe>", "inf", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TOrtaXmlDocument d;
        d.loadFromXml(QByteArray(c.xml));
        xmlNodePtr raiz = xmlDocGetRootElement(d.handle());
        xmlNodePtr apice = porNome(raiz, c.apice);
        xmlNodePtr excluida = c.excluida ? porNome(raiz, c.excluida) : nullptr;
        ASSERT_NE(apice, nullptr);
        // The five bytes already in the array show two things: success appends after them, which
        // mid(5) skips, and refusal leaves them exactly as they were.
        QByteArray direto("antes");
        ASSERT_EQ(OrtaXmlDom::CanonicoDireto(apice, excluida, direto), c.direto);
        if (c.direto)
            EXPECT_EQ(direto.mid(5).toStdString(), c14nDaBiblioteca(d.handle(), apice, excluida));
        else
            EXPECT_EQ(direto, QByteArray("antes")) << "nothing written when left to the library";
    }

    // Trees built in memory: elements made without a namespace, one whose namespace is not the declared
    // one, attributes set out of order.
    TOrtaXmlDocument d;
    TOrtaXmlNode r = d.createElement(QStringLiteral("NFe"), QStringLiteral("urn:nfe"));
    d.setRoot(r);
    TOrtaXmlNode inf = d.createElement("infNFe");
    r.appendChild(inf);
    inf.setAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    inf.setAttribute(QStringLiteral("Id"), QStringLiteral("NFe1"));
    inf.appendElement(QStringLiteral("x"), QStringLiteral("a<b>&\r"));
    // Declares once more the namespace already in force; the canonical form must not repeat it.
    TOrtaXmlNode outro = d.createElement(QStringLiteral("y"), QStringLiteral("urn:nfe"));
    inf.appendChild(outro);
    outro.appendElement(QStringLiteral("z"), QStringLiteral("1"));
    QByteArray direto;
    ASSERT_TRUE(OrtaXmlDom::CanonicoDireto(inf.handle(), nullptr, direto));
    EXPECT_EQ(direto.toStdString(), c14nDaBiblioteca(d.handle(), inf.handle(), nullptr));
    xmlNodePtr semDeclaracao = outro.handle();
    // Has the same address as the declared namespace but hangs on no element, so only a comparison
    // with the declarations actually around the node can notice it.
    xmlNsPtr solto = xmlNewNs(nullptr, BAD_CAST "urn:nfe", nullptr);
    xmlNsPtr antes = semDeclaracao->ns;
    semDeclaracao->ns = solto;
    direto.clear();
    EXPECT_FALSE(OrtaXmlDom::CanonicoDireto(inf.handle(), nullptr, direto))
        << "an element whose namespace is not the one declared around it is left to the library";
    // Put back before solto is freed; otherwise the node would keep a pointer to released memory.
    semDeclaracao->ns = antes;
    xmlFreeNs(solto);
}

namespace {

// The reference text of the library's serialiser, without XML declaration. With semTagVazia an
// empty element is written as a start and an end tag, without it as one short tag.
std::string textoDaBiblioteca(xmlDocPtr doc, bool semTagVazia) {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx =
        xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | (semTagVazia ? XML_SAVE_NO_EMPTY : 0));
    xmlSaveDoc(ctx, doc);
    // Closing flushes the serialiser into buf, so the buffer can only be read after this.
    xmlSaveClose(ctx);
    std::string r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    // The library ends a document with a line feed that the direct text does not have.
    while (!r.empty() && r.back() == '\n')
        r.pop_back();
    return r;
}

} // namespace

// The text written straight from the tree is byte for byte the library's serialiser's, with and without
// empty-element tags; the shapes it does not write are left to the library.
TEST(TextoDireto, DirectTextIsTheSerialisersOrLeftToIt) {
    struct Caso {
        const char* nome;
        const char* xml;
        std::function<void(xmlDocPtr)> mexer;
        bool direto;
    };
    const auto primeiro = [](xmlDocPtr d, const char* nome) {
        return porNome(xmlDocGetRootElement(d), nome);
    };
    // The direct writer takes comments inside the root, prefixes and namespace declarations, which
    // is more than the canonical one takes. It leaves alone nodes beside the root, processing
    // instructions, a quote inside a namespace address and content that cannot be copied as it
    // stands.
    const Caso casos[] = {
        {"escapes, acentos e vazios",
         "<NFe xmlns=\"urn:nfe\"><infNFe versao=\"4.00\" b=\"a&amp;b&lt;c&gt;&quot;d'ção&#9;&#10;&#13;\" "
         "Id=\"NFe1\"><x>A &amp; B &lt;c&gt; \"d\" 'e' &#13;&#10;\tção</x><vazio/><vazio2></vazio2>"
         "<c><![CDATA[<a>&]]></c><c><![CDATA[]]></c><!-- nota --><y>1</y></infNFe></NFe>",
         {},
         true},
        {"prefixos e declarações",
         "<a:NFe xmlns:a=\"urn:a\" xmlns=\"urn:nfe\"><b a:x=\"1\" y=\"2\"><c xmlns=\"\"/></b></a:NFe>",
         {},
         true},
        {"texto sem escape", "<NFe><x/></NFe>",
         [&](xmlDocPtr d) {
             xmlNodePtr t = xmlNewText(BAD_CAST "<b>&amp;</b>");
             // This shared name marks the node as raw: the serialiser writes "<b>" and "&amp;"
             // without escaping them, and the direct text must do the same.
             t->name = xmlStringTextNoenc;
             xmlAddChild(primeiro(d, "x"), t);
         },
         true},
        {"comentário fora da raiz", "<!-- antes --><NFe/>", {}, false},
        {"instrução de processamento", "<NFe><?pi x?></NFe>", {}, false},
        {"aspas no namespace", "<NFe xmlns:q='urn:\"x\"'/>", {}, false},
        {"CDATA com fim de seção", "<NFe><x/></NFe>",
         [&](xmlDocPtr d) { xmlAddChild(primeiro(d, "x"), xmlNewCDataBlock(d, BAD_CAST "a]]>b", 5)); },
         false},
        {"texto que não é UTF-8", "<NFe><x/></NFe>",
         [&](xmlDocPtr d) { xmlNodeAddContentLen(primeiro(d, "x"), BAD_CAST "a\xff", 2); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TOrtaXmlDocument d;
        d.loadFromXml(QByteArray(c.xml));
        if (c.mexer)
            c.mexer(d.handle());
        // Both ways of writing empty elements are tried on each tree, and the answer must not
        // depend on the choice.
        for (const bool semTagVazia : {true, false}) {
            QByteArray direto("antes");
            ASSERT_EQ(OrtaXmlDom::TextoDireto(d.handle(), semTagVazia, direto), c.direto);
            if (c.direto)
                EXPECT_EQ(direto.mid(5).toStdString(), textoDaBiblioteca(d.handle(), semTagVazia));
            else
                EXPECT_EQ(direto, QByteArray("antes")) << "nothing written when left to the library";
        }
        // Holds for every row: whether the tree is written directly or left to the library, the
        // caller of xmlBytes gets the same bytes, with empty elements as two tags.
        EXPECT_EQ(d.xmlBytes().toStdString(), textoDaBiblioteca(d.handle(), true));
    }
}

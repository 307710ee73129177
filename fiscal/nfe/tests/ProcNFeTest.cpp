/*
 * Joins a signed note and the authority's protocol into one processed document, checks the result
 * against the published schema, and checks how event codes become types. The joining tests go
 * through join(), which runs a new TProcNFe, returns its text and leaves the alerts of that run in
 * the fixture, so they must be read before the next join. schemaErrors() judges the text with
 * libxml2, apart from the code under test.
 */
#include "ProcNFe.h"

#include "xml/dfeConversao.h"

#include <QFile>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <set>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace dfeConversaoNFe;

namespace {

QString readData(const char* name) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Trimmed so that a line break at the end of a fixture cannot upset the exact text
    // comparisons. A file that cannot be opened gives an empty string, which SetUp() catches.
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Takes the place of libxml2's default handler, which prints to the error output; validation
// messages are collected by schemaErrors() instead.
void silence(void*, const char*, ...) {}

// Errors of the published processed-NF-e schema for a text; empty when it validates.
QString schemaErrors(const QString& xml) {
    // Parsed on the first call and kept until the process ends, because the schema is costly to
    // load. A failed load is kept as well, and each later call reports it.
    static xmlSchemaPtr schema = [] {
        const QByteArray path =
            (ortaga::test::nfeSchemasDir() + QStringLiteral("/procNFe_v4.00.xsd")).toUtf8();
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
        xmlSchemaPtr s = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        return s;
    }();
    if (!schema)
        return QStringLiteral("schema not loaded");
    const QByteArray bytes = xml.toUtf8();
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "proc.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("not well-formed");
    QString errors;
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(schema);
    // The callback captures nothing, as a C function pointer requires, so the string to fill
    // travels through the context pointer.
    xmlSchemaSetValidStructuredErrors(
        ctx, [](void* out, xmlError* e) { *static_cast<QString*>(out) += QString::fromUtf8(e->message); },
        &errors);
    const int rc = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    xmlFreeDoc(doc);
    // A nonzero result without a message must not look like success, since callers take an empty
    // string as valid.
    if (rc != 0 && errors.isEmpty())
        errors = QStringLiteral("invalid");
    return errors;
}

class ProcNFeTest : public testing::Test {
protected:
    void SetUp() override {
        xmlSetGenericErrorFunc(nullptr, silence);
        nfe = readData("nfe-assinada.xml");
        prot = readData("protNFe.xml");
        // The tests count on a declaration in the fixture, to show that the join drops it. A
        // failed assertion here also keeps the test body from running.
        ASSERT_TRUE(nfe.startsWith(QLatin1String("<?xml")));
        ASSERT_FALSE(prot.isEmpty());
    }

    QString join(const QString& xmlNFe, const QString& xmlProt, bool* result = nullptr) {
        // A new object for each call, so alerts of an earlier join do not add up with these.
        TProcNFe proc;
        proc.XML_NFe = xmlNFe;
        proc.XML_prot = xmlProt;
        proc.Versao = QStringLiteral("4.00");
        const bool ok = proc.GerarXML();
        if (result)
            *result = ok;
        alerts = proc.Gerador.ListaDeAlertas;
        return proc.Gerador.ArquivoFormatoXML;
    }

    // The note without its declaration, running to the end of the fixture, so nothing may follow
    // the note there.
    QString element() const { return nfe.mid(nfe.indexOf(QLatin1String("<NFe "))); }

    QString nfe;
    QString prot;
    QStringList alerts;
};

TEST_F(ProcNFeTest, JoinedEnvelopeValidatesAndKeepsTheSignedBytes) {
    // The check itself: the bare signed note is no processed document.
    ASSERT_NE(schemaErrors(nfe), QString());
    bool ok = false;
    const QString out = join(nfe, prot, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(schemaErrors(out), QString());
    // The note must appear character for character, as its signature covers it, and the protocol
    // follows it directly.
    EXPECT_EQ(out, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                  "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                       element() + prot + QStringLiteral("</nfeProc>"));
}

TEST_F(ProcNFeTest, WrappedInputStaysOneEnvelope) {
    const QString first = join(nfe, prot);
    // The stored processed document, with text around it, joined again.
    const QString again = join(QStringLiteral("\n") + first + QStringLiteral("\n"), prot);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again.count(QLatin1String("<NFe ")), 1);
    EXPECT_EQ(again.count(QLatin1String("<nfeProc ")), 1);
    EXPECT_EQ(schemaErrors(again), QString());

    // Two documents in one text: the first one is taken.
    const QString two = element() + element().replace(QLatin1String("1234"), QLatin1String("9999"));
    EXPECT_EQ(join(two, prot), first);
}

TEST_F(ProcNFeTest, MissingInputs) {
    struct Case {
        const char* what;
        QString xmlNFe, xmlProt;
        bool result;
        int alerts;
    };
    // Each row ends with the expected result and the number of alerts. One missing input gives one
    // alert, but both missing give three: document, key and receipt.
    const Case cases[] = {
        {"no protocol", nfe, {}, false, 1},
        {"blank protocol", nfe, QStringLiteral(" \r\n"), false, 1},
        {"no document", {}, prot, false, 1},
        {"nothing", {}, {}, false, 3},
        {"no NFe element", QStringLiteral("<?xml version=\"1.0\"?><retConsSitNFe/>"), prot, false, 1},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a join that did not report its result
        // would fail.
        bool ok = !c.result;
        EXPECT_EQ(join(c.xmlNFe, c.xmlProt, &ok), QString()) << c.what;
        EXPECT_EQ(ok, c.result) << c.what;
        EXPECT_EQ(alerts.size(), c.alerts) << c.what;
    }
    join(nfe, {});
    EXPECT_EQ(alerts, QStringList({QStringLiteral(
                          "TAG: ID:XR06/protNFe(Protocolo de autorização) - Nenhum valor informado.")}));
    join({}, {});
    EXPECT_EQ(
        alerts,
        QStringList(
            {QStringLiteral("TAG: ID:XR04/NFE(NFE) - Arquivo não encontrado."),
             QStringLiteral("TAG: ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado."),
             QStringLiteral("TAG: ID:XR06/RECIBO/SITUAÇÃO(RECIBO/SITUAÇÃO) - Arquivo não encontrado.")}));
}

TEST(NFeEventos, CodesToTypes) {
    struct Case {
        const char* code;
        TOrtaTipoEvento tipo;
        bool ok;
    };
    // Codes match exactly: a leading blank is enough to fail. "-99999" is a known code for
    // teNaoMapeado, so the type alone does not show an unknown code; ok must be looked at.
    const Case cases[] = {
        {"110111", TOrtaTipoEvento::teCancelamento, true},
        {"110112", TOrtaTipoEvento::teCancSubst, true}, // shared with the MDF-e closing
        {"110110", TOrtaTipoEvento::teCCe, true},
        {"112150", TOrtaTipoEvento::teAtualizacaoDataPrevisaoEntrega, true},
        {"212120", TOrtaTipoEvento::teManifPedTransfCredCBSSucessao, true},
        {"-99999", TOrtaTipoEvento::teNaoMapeado, true},
        {"999999", TOrtaTipoEvento::teNaoMapeado, false},
        {" 110111", TOrtaTipoEvento::teNaoMapeado, false},
        {"110114", TOrtaTipoEvento::teNaoMapeado, false}, // an MDF-e event
        {"", TOrtaTipoEvento::teNaoMapeado, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(StrToTpEventoNFe(ok, QString::fromLatin1(c.code)), c.tipo) << c.code;
        EXPECT_EQ(ok, c.ok) << c.code;
    }

    // Every type recognised writes back its own code in the common table; 51 codes in all.
    std::set<QString> known;
    // The loop ends at teCancVinculoPgto, so a type declared after it would not be visited until
    // this bound is moved.
    for (int v = 0; v <= static_cast<int>(TOrtaTipoEvento::teCancVinculoPgto); ++v) {
        const QString code = dfeConversao::TpEventoToStr(static_cast<TOrtaTipoEvento>(v));
        bool ok = false;
        const TOrtaTipoEvento tipo = StrToTpEventoNFe(ok, code);
        if (!ok)
            continue;
        known.insert(code);
        // Codes are compared, not enum values, because two types can share one code, as 110112
        // does; the type read may then differ from v.
        EXPECT_EQ(dfeConversao::TpEventoToStr(tipo), code);
    }
    // The set counts a shared code once, so 51 is the number of distinct codes.
    EXPECT_EQ(known.size(), 51u);
    for (int code = 112110; code <= 112150; code += 10)
        EXPECT_TRUE(known.count(QString::number(code))) << code;

    // The common event readers know the NF-e codes without any call from the program.
    bool ok = false;
    EXPECT_EQ(dfeConversao::StrToTpEventoDFe(ok, QStringLiteral("211124"), QStringLiteral("nfe")),
              TOrtaTipoEvento::tePerecPerdaRouboFurtoTranspContratAqu);
    EXPECT_TRUE(ok);
}

} // namespace

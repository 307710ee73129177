/*
 * Joins a CT-e with its authorisation protocol through TProcCTe and checks the envelope or the
 * alerts that result. The document comes as text in XML_CTe or from the file in PathCTe; the
 * protocol comes as text, from single fields, or from a saved receipt or situation answer. The
 * inputs must be set before GerarXML, whose outcome is then read from its return value, from
 * Gerador.ArquivoFormatoXML and from Gerador.ListaDeAlertas. A refused join is expected to leave
 * the XML empty and at least one alert. The fixture gives each test its own temporary folder for
 * answer files and envelopes.
 */
#include "CTeTestSupport.h"
#include "dfeProcCTe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::cte;
using namespace ctetest;

namespace {

// Builds an authorised protocol (status 100) as one line of text. The protocol number fills two
// places, the Id after "CTe" and nProt, because %3 occurs twice. The three-argument arg() replaces
// all markers in one pass, so a percent sign inside a key or digest is not taken for another
// marker.
QString protocolo(const QString& chave, const QString& digVal,
                  const QString& nProt = QStringLiteral("135250000000001")) {
    return QStringLiteral("<protCTe versao=\"4.00\"><infProt "
                          "Id=\"CTe%3\"><tpAmb>2</tpAmb><verAplic>SP-CTe-2025</verAplic>"
                          "<chCTe>%1</chCTe><dhRecbto>2025-03-10T14:06:10-03:00</dhRecbto><nProt>%3</nProt>"
                          "<digVal>%2</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
                          "</infProt></protCTe>")
        .arg(chave, digVal, nProt);
}

// Returns the text between the first a and the next b after it, or an empty string when either is
// missing. The search for b starts behind a: with the marks Id="CTe and a closing quote, a search
// from the start of a would stop at the quote inside the mark itself.
QString entreMarcas(const QString& s, const QString& a, const QString& b) {
    const qsizetype i = s.indexOf(a);
    if (i < 0)
        return {};
    const qsizetype j = s.indexOf(b, i + a.size());
    return j < 0 ? QString() : s.mid(i + a.size(), j - i - a.size());
}

// Carries the outcome of a join out of juntar, because the TProcCTe that owns the XML and the
// alerts ends with that function.
struct Juncao {
    bool ok = false;
    QString xml;
    QStringList alertas;
};

// Joins two texts held in memory, with no path set. The return value, the XML and the alerts are
// copied whether or not the join worked, so a test can check that a refusal also left the XML
// empty. An empty argument stands for a part that is not there.
Juncao juntar(const QString& xmlCTe, const QString& xmlProt) {
    TProcCTe proc;
    proc.XML_CTe = xmlCTe;
    proc.XML_prot = xmlProt;
    proc.Versao = QStringLiteral("4.00");
    Juncao r;
    r.ok = proc.GerarXML();
    r.xml = proc.Gerador.ArquivoFormatoXML;
    r.alertas = proc.Gerador.ListaDeAlertas;
    return r;
}

class ProcCTeTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test writes to a path built
    // from a folder that could not be created.
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    QString caminho(const char* nome) const { return pasta.path() + QLatin1Char('/') + QLatin1String(nome); }
    QTemporaryDir pasta;
};

// Every model's signed document joined with its protocol: the envelope of the model, valid against the
// published schema, the document copied byte for byte, and its signature still verifiable inside.
TEST_F(ProcCTeTest, EnvelopeOfEveryModelValidatesAndKeepsTheSignature) {
    struct Caso {
        const char* fixture;
        const char* documento;
        const char* envelope;
        // The finished envelope is validated against each schema listed. The simplified CT-e has
        // one entry, from the tax-reform package, while the other three models must satisfy both
        // packages.
        QStringList schemas;
    };
    // The simplified CT-e's envelope is named cteSimpProc since the tax-reform package (before: cteProcSimp).
    const Caso casos[] = {
        {"cte-rodo.xml",
         "CTe",
         "cteProc",
         {QStringLiteral("PL_CTe_400/procCTe_v4.00.xsd"),
          QStringLiteral("PL_CTe_400_RTC/procCTe_v4.00.xsd")}},
        {"cteos.xml",
         "CTeOS",
         "cteOSProc",
         {QStringLiteral("PL_CTe_400/procCTeOS_v4.00.xsd"),
          QStringLiteral("PL_CTe_400_RTC/procCTeOS_v4.00.xsd")}},
        {"gtve.xml",
         "GTVe",
         "GTVeProc",
         {QStringLiteral("PL_CTe_400/procGTVe_v4.00.xsd"),
          QStringLiteral("PL_CTe_400_RTC/procGTVe_v4.00.xsd")}},
        {"ctesimp.xml", "CTeSimp", "cteSimpProc", {QStringLiteral("PL_CTe_400_RTC/procCTeSimp_v4.00.xsd")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fixture);
        const QString assinado = assinar(dado(QLatin1String(c.fixture)), QLatin1String(c.documento));
        ASSERT_TRUE(assinado.contains(QStringLiteral("<SignatureValue>")));
        // The opening mark includes the "CTe" prefix of the Id, so what is cut out is the bare
        // key, the form that chCTe in the protocol carries.
        const QString chave = entreMarcas(assinado, QStringLiteral("Id=\"CTe"), QStringLiteral("\""));
        const QString digest =
            entreMarcas(assinado, QStringLiteral("<DigestValue>"), QStringLiteral("</DigestValue>"));
        const Juncao j = juntar(assinado, protocolo(chave, digest));
        EXPECT_TRUE(j.ok);
        EXPECT_TRUE(j.alertas.isEmpty()) << j.alertas.join(QLatin1Char('\n')).toStdString();
        // Compared as text, so the order of the attributes counts: versao, then xmlns. The
        // document must still bring its own xmlns although the envelope already declares the same
        // namespace, because its start tag is copied and not written anew.
        EXPECT_TRUE(
            j.xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 versao=\"4.00\" "
                                            "xmlns=\"http://www.portalfiscal.inf.br/cte\"><%2 xmlns")
                                 .arg(QLatin1String(c.envelope), QLatin1String(c.documento))));
        EXPECT_TRUE(j.xml.endsWith(QStringLiteral("</protCTe></%1>").arg(QLatin1String(c.envelope))));
        // Cuts from the document's start tag onwards, which leaves out an XML declaration before
        // it; the envelope has one of its own, and a second inside it would not be well-formed.
        // Including " xmlns" in the search keeps "<CTe" from matching the start of a longer name
        // such as "<CTeOS".
        const QString documento = assinado.mid(
            assinado.indexOf(QLatin1Char('<') + QLatin1String(c.documento) + QLatin1String(" xmlns")));
        EXPECT_TRUE(j.xml.contains(documento.trimmed())) << "the signed document must be copied unchanged";
        for (const QString& schema : c.schemas)
            EXPECT_EQ(errosSchema(j.xml, schema), QString()) << schema.toStdString();

        // The verifier works on a file, so the envelope is written first. Checking the whole
        // envelope, and not the document cut out of it, shows that the signature still holds with
        // the new parent element around it.
        const QString arquivo = caminho("proc.xml");
        gravar(arquivo, j.xml);
        EXPECT_TRUE(xmlsecVerifica(arquivo));
    }
}

TEST_F(ProcCTeTest, OnePartAloneIsAnAlertAndNoEnvelope) {
    const QString cte = dado(QStringLiteral("cte-rodo.xml"));
    const QString prot =
        protocolo(QStringLiteral("35250311222333000181570010000001231123456787"), QStringLiteral("AA=="));
    struct Caso {
        const char* falta;
        QString xmlCTe, xmlProt;
        const char* alerta;
    };
    // The empty braces mark the part that is left out. Each case expects the alert's identifier to
    // name that part: PROTOCOLO/CTe without the protocol, ID:XR04/CTe without the document.
    const Caso casos[] = {
        {"protocol", cte, {}, "PROTOCOLO/CTe"},
        {"document", {}, prot, "ID:XR04/CTe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falta);
        const Juncao j = juntar(c.xmlCTe, c.xmlProt);
        EXPECT_FALSE(j.ok);
        EXPECT_TRUE(j.xml.isEmpty());
        // Must be fatal, because the next lines read alertas[0], which does not exist in an empty
        // list.
        ASSERT_EQ(j.alertas.size(), 1);
        EXPECT_TRUE(j.alertas[0].contains(QLatin1String(c.alerta))) << j.alertas[0].toStdString();
        EXPECT_TRUE(j.alertas[0].contains(QStringLiteral("Nenhum valor informado")));
    }
}

// The model is read from characters 21 and 22 of the access key, behind the state (2), year and
// month (4) and CNPJ (14). In 35 2503 11222333000181 67 the model is 67, which gives cteOSProc.
// Model 57 covers two documents, so there the root element decides: CTe gives cteProc and CTeSimp
// gives cteSimpProc.
TEST_F(ProcCTeTest, EnvelopeFollowsTheModelOfTheKey) {
    // The protocol carries "x" as its key, so the model can come from nowhere but the document's
    // Id. It also shows that a protocol key differing from the document's does not stop the join
    // here.
    const QString prot = protocolo(QStringLiteral("x"), QStringLiteral("AA=="));
    // The %1 survives the concatenation and takes the key later, in the loop, where the finished
    // document is built once for the join and once more for the comparison.
    const QString corpo = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe%1\" "
                                         "versao=\"4.00\"></infCte>");
    struct Caso {
        const char* chave;
        QString documento;
        const char* envelope;
    };
    const Caso casos[] = {
        // Letters where the model stands: read as model 57.
        {"352503112223330001815X0010000001231123456787",
         QStringLiteral("<CTe") + corpo + QStringLiteral("</CTe>"), "cteProc"},
        {"35250311222333000181570020000003211456789015",
         QStringLiteral("<CTeSimp") + corpo + QStringLiteral("</CTeSimp>"), "cteSimpProc"},
        {"35250311222333000181670010000004561234567897",
         QStringLiteral("<CTeOS") + corpo + QStringLiteral("</CTeOS>"), "cteOSProc"},
        {"35250311222333000181640010000007891345678901",
         QStringLiteral("<GTVe") + corpo + QStringLiteral("</GTVe>"), "GTVeProc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const Juncao j = juntar(c.documento.arg(QLatin1String(c.chave)), prot);
        EXPECT_TRUE(j.ok);
        EXPECT_TRUE(
            j.xml.contains(QLatin1Char('<') + QLatin1String(c.envelope) + QStringLiteral(" versao=\"4.00\"")))
            << j.xml.toStdString();
        EXPECT_TRUE(j.xml.contains(c.documento.arg(QLatin1String(c.chave))));
    }
}

// The root element has to agree with the model in the key. Both documents have a readable key, of
// model 57 and 67, but the first has an NFe root and the second a CTe root where CTeOS is
// expected. Neither falls back to a default envelope: the join fails with one alert and no XML.
TEST_F(ProcCTeTest, DocumentElementTheModelDoesNotNameBuildsNoEnvelope) {
    const QString prot = protocolo(QStringLiteral("x"), QStringLiteral("AA=="));
    struct Caso {
        const char* oque;
        QString documento;
    };
    const Caso casos[] = {
        {"model 57 without CTe or CTeSimp",
         QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe "
                        "Id=\"CTe35250311222333000181570010000001"
                        "231123456787\"/></NFe>")},
        {"model 67 holding a CTe",
         QStringLiteral(
             "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe35250311222333000181670010000"
             "004561234567897\"/></CTe>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        const Juncao j = juntar(c.documento, prot);
        EXPECT_FALSE(j.ok);
        EXPECT_TRUE(j.xml.isEmpty());
        EXPECT_EQ(j.alertas.size(), 1);
    }
}

// The protocol built from the fields: the caller's protocol number kept and the receipt time with its
// zone, as the published layout requires.
TEST_F(ProcCTeTest, ProtocolFromTheFieldsMatchesTheGoldenFile) {
    TProcCTe proc;
    proc.PathCTe = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/cte-rodo.xml");
    proc.Versao = QStringLiteral("4.00");
    proc.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    proc.verAplic = QStringLiteral("SP-CTe-2025");
    // The offset is given in seconds: -3 * 3600 is -10800, written as -03:00. An explicit offset
    // keeps the expected text independent of the zone of the machine that runs the test.
    proc.dhRecbto = QDateTime(QDate(2025, 3, 10), QTime(14, 6, 10), Qt::OffsetFromUTC, -3 * 3600);
    proc.nProt = QStringLiteral("135250000000001");
    proc.digVal = QStringLiteral("q0mIUAfEYz0xRbTxF0cVdM3h7Do=");
    proc.cStat = 100;
    // The "&" has to be escaped on the way into the protocol, since a bare one would break the
    // XML. The comparison with the golden file covers it.
    proc.xMotivo = QStringLiteral("Autorizado o uso do CT-e & registrado");
    proc.Id = QStringLiteral("CTe135250000000001");
    proc.cMsg = 200;
    proc.xMsg = QStringLiteral("Mensagem da SEFAZ");
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(proc.nProt, QStringLiteral("135250000000001"));
    // The test never sets chCTe. GerarXML has to fill it from the document, which is the one input
    // here that holds the key.
    EXPECT_EQ(proc.chCTe, QStringLiteral("35250311222333000181570010000001231123456787"));
    // The whole envelope is compared character by character; trimmed() removes white space such as
    // a line break at the end of the golden file.
    EXPECT_EQ(proc.Gerador.ArquivoFormatoXML, dado(QStringLiteral("cteProc-campos.xml")).trimmed());
}

TEST_F(ProcCTeTest, ProtocolFromTheFieldsLeavesOutWhatIsNotSet) {
    TProcCTe proc;
    proc.PathCTe = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/cte-rodo.xml");
    proc.Versao = QStringLiteral("4.00");
    proc.dhRecbto = QDateTime(QDate(2025, 3, 10), QTime(17, 6, 10), Qt::UTC);
    proc.nProt = QStringLiteral("135250000000001");
    proc.cStat = 100;
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    // No Id was set, so infProt is written without the attribute and not with an empty one. The
    // environment was not set either, and its default appears as tpAmb 1.
    EXPECT_TRUE(
        proc.XML_prot.startsWith(QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>1</tpAmb>")))
        << proc.XML_prot.toStdString();
    // A UTC time is written with the numeric offset +00:00 and not with "Z". 17:06:10 at +00:00 is
    // the same instant as 14:06:10 at -03:00.
    EXPECT_TRUE(proc.XML_prot.contains(QStringLiteral("<dhRecbto>2025-03-10T17:06:10+00:00</dhRecbto>")));
    EXPECT_TRUE(proc.XML_prot.contains(QStringLiteral("<nProt>135250000000001</nProt>")));
    // cMsg and xMsg were left unset, so the group that would hold them is missing altogether.
    EXPECT_FALSE(proc.XML_prot.contains(QStringLiteral("infFisco")));
}

// Without the authority's number or status there is no protocol: the envelope is refused with an alert
// naming what is missing (the published procCTe schema refuses an empty protocol).
TEST_F(ProcCTeTest, EnvelopeWithoutAProtocolIsRefused) {
    struct Caso {
        const char* nome;
        const char* nProt;
        int cStat;
        const char* alerta;
    };
    // The number and the status are both required, and each is removed in turn. With both missing,
    // the alert about the number is still expected.
    const Caso casos[] = {
        {"nada", "", 0, "Numero do protocolo"},
        {"sem número", "", 100, "Numero do protocolo"},
        {"sem status", "135250000000001", 0, "Código do status da resposta"},
    };
    for (const Caso& c : casos) {
        TProcCTe proc;
        proc.PathCTe = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/cte-rodo.xml");
        proc.Versao = QStringLiteral("4.00");
        proc.nProt = QString::fromLatin1(c.nProt);
        proc.cStat = c.cStat;
        EXPECT_FALSE(proc.GerarXML()) << c.nome;
        EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.isEmpty()) << c.nome;
        // filter() keeps the alerts containing the expected text, so the test passes when other
        // alerts stand beside it. The text is converted from UTF-8 because "Código" has an accent
        // that Latin-1 would misread.
        EXPECT_FALSE(proc.Gerador.ListaDeAlertas.filter(QString::fromUtf8(c.alerta)).isEmpty())
            << c.nome << ": " << proc.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ProcCTeTest, ReceiptAnswerGivesTheMatchingProtocol) {
    const QString chave = QStringLiteral("35250311222333000181570010000001231123456787");
    const QString outra = QStringLiteral("35250311222333000181570010000001241123456782");
    const QString segundo = protocolo(chave, QStringLiteral("BB=="), QStringLiteral("135250000000002"));
    gravar(caminho("recibo.xml"),
           QStringLiteral("<retConsReciCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                          "versao=\"4.00\"><cStat>104</cStat>") +
               protocolo(outra, QStringLiteral("AA=="), QStringLiteral("135250000000001")) + segundo +
               protocolo(chave, QStringLiteral("CC=="), QStringLiteral("135250000000003")) +
               QStringLiteral("</retConsReciCTe>"));
    TProcCTe proc;
    proc.PathCTe = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/cte-rodo.xml");
    proc.PathRetConsReciCTe = caminho("recibo.xml");
    proc.Versao = QStringLiteral("4.00");
    EXPECT_TRUE(proc.GerarXML());
    EXPECT_TRUE(proc.Gerador.ListaDeAlertas.isEmpty());
    // The protocol element is taken over as it stands in the answer, and its number is copied to
    // nProt, which the test had left empty.
    EXPECT_EQ(proc.XML_prot, segundo);
    EXPECT_EQ(proc.nProt, QStringLiteral("135250000000002"));
    EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.endsWith(segundo + QStringLiteral("</cteProc>")));
}

// The query of a cancelled CT-e returns status 101 with the old authorisation and, where present,
// the cancellation in infCanc. With infCanc, its Id, time, number, status and reason replace those
// of the authorisation inside an infProt; infCanc has no digest, so digVal is written empty.
// Without infCanc the original infProt is kept. In both cases the protCTe start tag gains
// versao="4.00", which the answer does not have.
TEST_F(ProcCTeTest, SituationAnswerOfACancelledDocument) {
    const QString infProt =
        QStringLiteral("<infProt Id=\"CTe135250000000001\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                       "<chCTe>35250311222333000181570010000001231123456787</chCTe>"
                       "<dhRecbto>2025-03-10T14:06:10-03:00</dhRecbto><nProt>135250000000001</nProt>"
                       "<digVal>AA==</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt>");
    const QString infCanc =
        QStringLiteral("<infCanc Id=\"ID135250000000009\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                       "<chCTe>35250311222333000181570010000001231123456787</chCTe>"
                       "<dhRecbto>2025-03-11T09:00:00-03:00</dhRecbto><nProt>135250000000009</nProt>"
                       "<cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo></infCanc>");
    struct Caso {
        const char* oque;
        QString resposta;
        const char* esperado;
    };
    const Caso casos[] = {
        {"cancelled with infCanc",
         QStringLiteral("<retConsSitCTe><cStat>101</cStat><protCTe>") + infProt +
             QStringLiteral("</protCTe>") + infCanc + QStringLiteral("</retConsSitCTe>"),
         "<infProt Id=\"ID135250000000009\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
         "<chCTe>35250311222333000181570010000001231123456787</chCTe><dhRecbto>2025-03-11T09:00:00-03:00</"
         "dhRecbto>"
         "<nProt>135250000000009</nProt><digVal></digVal><cStat>101</cStat><xMotivo>Cancelamento "
         "homologado</xMotivo>"
         "</infProt>"},
        {"cancelled without infCanc",
         QStringLiteral("<retConsSitCTe><cStat>101</cStat><protCTe>") + infProt +
             QStringLiteral("</protCTe></retConsSitCTe>"),
         "<infProt Id=\"CTe135250000000001\"><tpAmb>2</tpAmb>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        gravar(caminho("situacao.xml"), c.resposta);
        TProcCTe proc;
        proc.PathCTe = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/cte-rodo.xml");
        proc.PathRetConsSitCTe = caminho("situacao.xml");
        proc.Versao = QStringLiteral("4.00");
        EXPECT_TRUE(proc.GerarXML());
        // A prefix comparison: the first case spells out the complete infProt, while the second
        // stops after tpAmb, enough to show by its Id that the authorisation was kept.
        EXPECT_TRUE(
            proc.XML_prot.startsWith(QStringLiteral("<protCTe versao=\"4.00\">") + QLatin1String(c.esperado)))
            << proc.XML_prot.toStdString();
    }
}

TEST_F(ProcCTeTest, MissingFilesAreAlerts) {
    struct Caso {
        const char* oque;
        QString pathCTe, recibo, situacao;
        QStringList ids;
    };
    const QString cte = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/cte-rodo.xml");
    const QString nada = caminho("nada.xml");
    // The identifiers are listed in the order in which the alerts must appear. Without a document
    // file there is also no key, and with neither answer path set there is no protocol, hence
    // three alerts. In the other two cases the document is readable and the single alert names the
    // answer file that is absent; the path left empty adds none.
    const Caso casos[] = {
        {"no document file",
         nada,
         {},
         {},
         {QStringLiteral("ID:XR04/CTe"), QStringLiteral("ID:XR01/ID/CTe"), QStringLiteral("ID:XR06/RECIBO")}},
        {"no receipt answer", cte, nada, {}, {QStringLiteral("ID:XR06/PROTOCOLO")}},
        {"no situation answer", cte, {}, nada, {QStringLiteral("ID:XR06/SITUA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        TProcCTe proc;
        proc.PathCTe = c.pathCTe;
        proc.PathRetConsReciCTe = c.recibo;
        proc.PathRetConsSitCTe = c.situacao;
        EXPECT_FALSE(proc.GerarXML());
        EXPECT_TRUE(proc.Gerador.ArquivoFormatoXML.isEmpty());
        // Fatal on purpose: the loop below indexes the alerts by position and would run past the
        // end of a shorter list.
        ASSERT_EQ(proc.Gerador.ListaDeAlertas.size(), c.ids.size())
            << proc.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < c.ids.size(); ++i)
            EXPECT_TRUE(proc.Gerador.ListaDeAlertas[i].contains(c.ids[i]))
                << proc.Gerador.ListaDeAlertas[i].toStdString();
    }
}

} // namespace

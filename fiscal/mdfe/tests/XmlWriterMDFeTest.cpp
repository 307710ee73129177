/*
 * Generates MDF-e documents from JSON fixtures and checks the text, the alerts and the schema
 * result. A fixture class loads the model `m` and the writer `w` bound to it; a test changes the
 * model or the options, calls `xml()`, then looks at the returned text and at `w.ListaDeAlertas`.
 * Generation also writes back to the model, such as the drawn code and the signature URI, so the
 * order of steps matters in tests that generate more than once. Parameterised suites run tables of
 * changes, modals and issuer kinds through the same path. Limits are checked one item above the
 * maximum, where the surplus item is still written and one alert is raised.
 */
#include "MDFeTestes.h"

#include "OrtaDFeUtil.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

using ortaga::Currency;

using namespace ortaga::fiscal;

using namespace mdfeteste;

namespace {

// Ends in a space because the tests append the limit and a full stop, for example "10.", to get
// the whole alert text.
const QString kAlertaMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

// The road manifest of data/mdfe-rodo.json: an own-cargo shipper in São Paulo carrying two NF-e to Rio.
class EscritaMDFe : public testing::Test {
protected:
    // Runs before each test on new `m` and `w` objects, so a change made by one test cannot reach
    // the next.
    void SetUp() override { carregar("mdfe-rodo.json", m, w); }

    // Each call generates again from the current model. The alert list then holds only that run's
    // alerts, so read `alertas()` after the call whose alerts are wanted.
    QString xml() { return gerar(w); }
    QString alertas() const { return w.ListaDeAlertas.join(QLatin1Char('\n')); }
    int contar(const QString& xml, const QString& trecho) const { return int(xml.count(trecho)); }
    // Text of the first element with the tag.
    static QString conteudo(const QString& xml, const QString& tag) {
        // Matches only an element without attributes and without child elements. The result is
        // empty both for an empty element and for a tag that does not occur, so a test that must
        // tell these apart has to look for the tags themselves.
        const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
        return re.match(xml).captured(1);
    }

    // Declared before `w`, because members are initialised in declaration order and the writer is
    // constructed from this object.
    TMDFe m;
    TMDFeXmlWriter w{m};
};

TEST_F(EscritaMDFe, RoadManifestMatchesGoldenAndValidates) {
    const QString doc = xml();
    // A complete manifest must raise no alert at all. This is the baseline that lets the other
    // tests put down any alert they see to their own change.
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << alertas().toStdString();
    conferirGolden(doc, "mdfe-rodo.xml");
    EXPECT_EQ(errosSchema(doc, "mdfe_v3.00.xsd"), "");
    // The modal group is also validated by itself against its own schema. `grupoModal` cuts it out
    // and puts the namespace on its root, since inside the document the group only inherits it.
    EXPECT_EQ(errosSchema(grupoModal(doc, QStringLiteral("rodo")), "mdfeModalRodoviario_v3.00.xsd"), "");
    // One line, no self-closing tags.
    EXPECT_FALSE(doc.contains(QLatin1Char('\n')));
    EXPECT_FALSE(doc.contains(QStringLiteral("/>")));
    EXPECT_EQ(w.ObterNomeArquivo(), QStringLiteral("35240511222333000181580010000012341202405100-MDFe.xml"));
}

TEST_F(EscritaMDFe, ProtocolMakesTheProcessedDocument) {
    // This first run is made only to fill `w.ChaveMDFe`, which the protocol below has to carry as
    // its key.
    xml();
    TProcDFe& p = m.procMDFe;
    p.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("RS20240501");
    p.chDFe = w.ChaveMDFe;
    // Given without an offset, this time must come out in `dhRecbto` as 14:31:02 with -03:00.
    p.dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(14, 31, 2));
    p.nProt = QStringLiteral("935240000012345");
    p.digVal = QStringLiteral("2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
    // The second run sees the protocol and wraps the manifest in `mdfeProc`. Only the beginning
    // and the end of the text are compared, as the manifest between them is covered by the golden
    // file.
    const QString doc = xml();
    EXPECT_TRUE(doc.startsWith(
        QStringLiteral("<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                       "versao=\"3.00\"><MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">")))
        << doc.left(200).toStdString();
    EXPECT_TRUE(doc.endsWith(
        QStringLiteral("</MDFe><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb>"
                       "<verAplic>RS20240501</verAplic><chMDFe>35240511222333000181580010000012341202405100"
                       "</chMDFe><dhRecbto>2024-05-10T14:31:02-03:00</dhRecbto>"
                       "<nProt>935240000012345</nProt><digVal>2jmj7l5rSw0yVb/vlWAYkK/YBwk=</digVal>"
                       "<cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>"
                       "</protMDFe></mdfeProc>")))
        << doc.right(400).toStdString();
    EXPECT_EQ(errosSchema(doc, "procMDFe_v3.00.xsd"), "");
}

TEST_F(EscritaMDFe, DrawnKeyIsValidAndStableOverTwoGenerations) {
    // A code of 0 makes the writer draw one. It stores the drawn code in the model, which is why
    // the second run below finds a code already set and arrives at the same key.
    m.Ide.cMDF = 0;
    xml();
    const QString chave = w.ChaveMDFe;
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(OrtaDFeUtil::ValidarChave(chave)) << chave.toStdString();
    // These 35 characters are the part of the key that comes before the code. The 8-digit code and
    // the check digit follow, giving 35 + 8 + 1 = 44.
    EXPECT_TRUE(chave.startsWith(QStringLiteral("35240511222333000181580010000012341")));
    EXPECT_EQ(m.infMDFe.Id, QStringLiteral("MDFe") + chave);
    // The model holds the code as a number, so leading zeros vanish here: a key part of "00001234"
    // would be 1234. The XML is compared as text further down and must keep all eight digits.
    EXPECT_EQ(m.Ide.cMDF, chave.mid(35, 8).toInt());
    EXPECT_NE(m.Ide.cMDF, 0);
    EXPECT_EQ(m.Ide.cDV, chave.right(1).toInt());

    const QString doc = xml();
    EXPECT_EQ(w.ChaveMDFe, chave);
    EXPECT_EQ(conteudo(doc, QStringLiteral("cMDF")), chave.mid(35, 8));
    EXPECT_EQ(conteudo(doc, QStringLiteral("cDV")), chave.right(1));
}

TEST_F(EscritaMDFe, Version100LeavesOutTheLaterGroups) {
    // The version number in the model picks the layout; the test then expects `w.VersaoDF` to have
    // followed it to `ve100`.
    m.infMDFe.versao = 1.0;
    m.Ide.indCanalVerde = TIndicador::tiSim;
    // The hyphen has to disappear: version 1.00 writes 12345678, directly under `rodo` because
    // this layout has no `infANTT`.
    m.rodo.RNTRC = QStringLiteral("1234-5678");
    m.rodo.CIOT = QStringLiteral("123456789012");
    // Version 1.00 takes the vouchers from `rodo.valePed`, not from the list of the same name
    // inside `infANTT`. The value set below is left out of this layout, so `disp` closes right
    // after the supplier.
    TdispCollectionItem& disp = m.rodo.valePed.disp.New();
    disp.CNPJForn = QStringLiteral("07526557000100");
    disp.vValePed = Currency::fromInt(10);
    const QString doc = xml();
    EXPECT_EQ(w.VersaoDF, TVersaoMDFe::ve100);
    for (const char* ausente : {"<tpTransp>", "<seg>", "<prodPred>", "<infRespTec>", "<infANTT>", "<lacRodo>",
                                "<peri>", "<indCanalVerde>", "<vValePed>"})
        EXPECT_FALSE(doc.contains(QLatin1String(ausente))) << ausente;
    // Version 1.00 date-times carry no offset, which makes them 19 characters long.
    EXPECT_EQ(conteudo(doc, QStringLiteral("dhEmi")), QStringLiteral("2024-05-10T14:30:00"));
    EXPECT_EQ(conteudo(doc, QStringLiteral("dhIniViagem")), QStringLiteral("2024-05-10T16:00:00"));
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<infMDFe Id=\"MDFe35240511222333000181580010000012341202405100\" "
                                    "versao=\"1.00\">")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<infModal versaoModal=\"1.00\"><rodo><RNTRC>12345678</RNTRC>"
                                            "<CIOT>123456789012</CIOT><veicTracao>")));
    // The vouchers come after the trailers.
    EXPECT_TRUE(doc.contains(QStringLiteral("</veicReboque><valePed><disp><CNPJForn>07526557000100</CNPJForn>"
                                            "</disp></valePed></rodo>")));
}

TEST_F(EscritaMDFe, Version300WritesTheZoneAndTheNewGroups) {
    const QString doc = xml();
    // The date and time take 19 characters and an offset such as -03:00 takes 6 more, hence 25.
    EXPECT_EQ(conteudo(doc, QStringLiteral("dhEmi")).size(), 25);
    for (const char* presente :
         {"<tpTransp>1</tpTransp>", "<seg>", "<prodPred>", "<infRespTec>", "<infANTT>"})
        EXPECT_TRUE(doc.contains(QLatin1String(presente))) << presente;
}

TEST_F(EscritaMDFe, ElevenAuthorisedPartiesGiveOneAlert) {
    // The fixture's own entries go first, so that the count below is exactly 11, one above the
    // limit of 10.
    m.autXML.Clear();
    for (int i = 0; i < 11; ++i)
        m.autXML.New().CNPJCPF = QStringLiteral("11144477735");
    const QString doc = xml();
    // Passing the limit does not shorten the list: all 11 entries are written and the whole excess
    // gives a single alert, not one per entry.
    EXPECT_EQ(contar(doc, QStringLiteral("<autXML>")), 11);
    ASSERT_EQ(w.ListaDeAlertas.size(), 1) << alertas().toStdString();
    EXPECT_EQ(w.ListaDeAlertas[0],
              QStringLiteral("TAG:<autXML> ID:#304/autXML() - ") + kAlertaMaximo + QStringLiteral("10."));
}

TEST_F(EscritaMDFe, SignatureFollowsTheSignatureSetting) {
    // The fixture brings its own signature, which the default setting writes out as the last group
    // of the manifest.
    QString doc = xml();
    EXPECT_TRUE(doc.contains(
        QStringLiteral("</infMDFeSupl><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    EXPECT_TRUE(doc.contains(
        QStringLiteral("<Reference URI=\"#MDFe35240511222333000181580010000012341202405100\">")));
    EXPECT_TRUE(doc.endsWith(QStringLiteral("</Signature></MDFe>")));

    // With the signature and its URI emptied, the default setting writes no group and must leave
    // the URI empty. That also proves that the URI found in the next step was put there by the
    // writer.
    m.signature.Clear();
    m.signature.URI.clear();
    EXPECT_FALSE(xml().contains(QStringLiteral("<Signature")));
    EXPECT_TRUE(m.signature.URI.isEmpty());
    w.Opcoes().GerarTagAssinatura = TOrtaTagAssinatura::taSomenteParaNaoAssinada;
    EXPECT_TRUE(xml().contains(QStringLiteral("<Signature")));
    // Under this setting the writer fills the reference in the model itself, "#MDFe" followed by
    // the key.
    EXPECT_EQ(m.signature.URI, QStringLiteral("#MDFe") + w.ChaveMDFe);
    // The URI set by the previous run is still in the model, so this shows that `taNunca`
    // suppresses the group even when there is something to write.
    w.Opcoes().GerarTagAssinatura = TOrtaTagAssinatura::taNunca;
    EXPECT_FALSE(xml().contains(QStringLiteral("<Signature")));
}

TEST_F(EscritaMDFe, ModelThatIsNotANumberRaises) {
    m.Ide.modelo = QStringLiteral("5A");
    EXPECT_THROW(w.GerarXml(), EOrtaDFeException);
}

TEST_F(EscritaMDFe, MissingIssueDateIsAnAlertAndKeepsTheCode) {
    // An invalid date gives an empty element and an alert instead of an exception, so the document
    // is still produced.
    m.Ide.dhEmi = QDateTime();
    const QString doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<dhEmi></dhEmi>")));
    EXPECT_TRUE(alertas().contains(QStringLiteral("ID:#13/dhEmi(Data de emissão) - Nenhum valor informado.")))
        << alertas().toStdString();
    // The code came from the fixture and is not 0, so a run with incomplete data must not replace
    // it with a drawn one.
    EXPECT_EQ(m.Ide.cMDF, 20240510);
}

TEST_F(EscritaMDFe, HostileTextIsEscapedAndStillValid) {
    // Covers the characters that could break the markup. `&`, `<` and `>` are escaped, also the
    // one that ends `]]>`, while quotes stay as they are in element text. The accent in "Comércio"
    // is dropped as well.
    m.Emit.xNome = QStringLiteral("A&B <Comércio> \"Ltda\" ]]>");
    m.infAdic.infCpl = QStringLiteral("<!DOCTYPE x [<!ENTITY e \"boom\">]>&e;");
    const QString doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<xNome>A&amp;B &lt;Comercio&gt; \"Ltda\" ]]&gt;</xNome>")))
        << conteudo(doc, QStringLiteral("xNome")).toStdString();
    EXPECT_FALSE(doc.contains(QStringLiteral("<!DOCTYPE")));
    // The schema check needs the text to parse first, so it also proves that the escaping left a
    // well-formed document.
    EXPECT_EQ(errosSchema(doc, "mdfe_v3.00.xsd"), "");
}

// One change to the fixture, then what the document must and must not hold and the alert it must raise.
struct CasoEscrita {
    // Also the source of the test name, so two cases must still differ after every character other
    // than a letter or digit has become an underscore.
    const char* caso;
    std::function<void(TMDFe&, TMDFeXmlWriter&)> alterar;
    // Fragments may span several tags, which is how a case checks the order of elements and that
    // nothing stands between them.
    std::vector<const char*> presentes;
    std::vector<const char*> ausentes;
    const char* alerta; // part of an alert line; empty: no alert at all
};

// Inherits the road fixture, so each case starts from the same fresh manifest and needs to state
// only what it changes.
class Escrita : public EscritaMDFe, public testing::WithParamInterface<CasoEscrita> {};

TEST_P(Escrita, WritesWhatTheLayoutAsks) {
    const CasoEscrita& c = GetParam();
    c.alterar(m, w);
    const QString doc = xml();
    // The literals hold accented text in UTF-8, so they are converted with `fromUtf8`; reading
    // them as Latin-1 would garble it and no alert would match.
    for (const char* p : c.presentes)
        EXPECT_TRUE(doc.contains(QString::fromUtf8(p))) << c.caso << ": missing " << p;
    for (const char* a : c.ausentes)
        EXPECT_FALSE(doc.contains(QString::fromUtf8(a))) << c.caso << ": unexpected " << a;
    // Looks at the first character, so the field must point to a string and may not be null. An
    // empty string is a strict demand that the list be empty, not a request to skip the check.
    if (*c.alerta) {
        EXPECT_TRUE(alertas().contains(QString::fromUtf8(c.alerta))) << c.caso << ":\n"
                                                                     << alertas().toStdString();
    } else {
        EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << c.caso << ":\n" << alertas().toStdString();
    }
}

// Hands out a reference to the first unloading municipality, so changes go straight into the
// model. The fixture must hold at least one.
TinfMunDescargaCollectionItem& descarga(TMDFe& m) {
    return m.infDoc.infMunDescarga[0];
}

const CasoEscrita kCasosEscrita[] = {
    {"totals",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // A zero cargo value is still written, as 0.00 with two decimals, while the quantity 12.5
         // gets four and becomes 12.5000. Document counts of zero, here CT-e and MDF-e, are left
         // out.
         m.tot.vCarga = Currency();
         m.tot.qCarga = *Currency::parse(QStringLiteral("12.5"));
     },
     {"<tot><qNFe>2</qNFe><vCarga>0.00</vCarga><cUnid>01</cUnid><qCarga>12.5000</qCarga></tot>"},
     {"<qCTe>", "<qMDFe>"},
     ""},
    {"state code zero",
     [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.cUF = 0; },
     {"<cUF>00</cUF>"},
     {},
     "ID:#5/cUF(Código IBGE da UF) - Conteúdo inválido."},
    {"no carrier type",
     [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.tpTransp = TTransportadorMDFe::ttNenhum; },
     {},
     {"<tpTransp>"},
     ""},
    {"green channel",
     [](TMDFe& m, TMDFeXmlWriter&) {
         m.Ide.indCanalVerde = TIndicador::tiSim;
         // Loading later is what removes the list of NF-e, although the documents are still in the
         // model.
         m.Ide.indCarregaPosterior = TIndicador::tiSim;
     },
     {"</dhIniViagem><indCanalVerde>1</indCanalVerde><indCarregaPosterior>1</indCarregaPosterior></ide>"},
     {"<infNFe>"},
     ""},
    {"blank additional information",
     [](TMDFe& m, TMDFeXmlWriter&) { m.infAdic.infCpl = QStringLiteral("   "); },
     {},
     {"<infAdic>"},
     ""},
    {"no technical responsible",
     [](TMDFe& m, TMDFeXmlWriter&) { m.infRespTec.CNPJ.clear(); },
     {},
     {"<infRespTec>"},
     ""},
    {"no CSRT id",
     [](TMDFe&, TMDFeXmlWriter& w) { w.IdCSRT = 0; },
     {"<fone>1133334444</fone></infRespTec>"},
     {"<idCSRT>", "<hashCSRT>"},
     ""},
    {"short QR code",
     [](TMDFe& m, TMDFeXmlWriter&) { m.infMDFeSupl.qrCodMDFe = QStringLiteral("http://x"); },
     {"<qrCodMDFe><![CDATA[http://x]]></qrCodMDFe>"},
     {},
     "ID:#318/qrCodMDFe(Texto do QR-Code para consulta) - Tamanho menor que o mínimo permitido "
     "[<![CDATA[http://x]]>]."},
    {"no ANTT data",
     [](TMDFe& m, TMDFeXmlWriter&) {
         m.rodo.infANTT = TinfANTT();
         m.Ide.tpTransp = TTransportadorMDFe::ttNenhum;
     },
     {"<rodo><veicTracao>"},
     {"<infANTT>", "<valePed>"},
     ""},
    {"only the old voucher list",
     [](TMDFe& m, TMDFeXmlWriter&) {
         m.rodo.infANTT = TinfANTT();
         // In version 3.00 an entry in this list is neither written nor reason enough to open
         // `infANTT`.
         m.rodo.valePed.disp.New().CNPJForn = QStringLiteral("07526557000100");
     },
     {"<rodo><veicTracao>"},
     {"<infANTT>", "<valePed>"},
     ""},
    {"old voucher list with RNTRC",
     [](TMDFe& m, TMDFeXmlWriter&) {
         m.rodo.infANTT = TinfANTT();
         // The RNTRC alone opens `infANTT`. The voucher in `rodo.valePed` is still not written:
         // only `infANTT.valePed` supplies `disp` entries in this layout.
         m.rodo.infANTT.RNTRC = QStringLiteral("12345678");
         m.rodo.valePed.disp.New().CNPJForn = QStringLiteral("07526557000100");
     },
     {"<infANTT><RNTRC>12345678</RNTRC><valePed></valePed></infANTT>"},
     {"<disp>"},
     ""},
    {"voucher paid by a person",
     [](TMDFe& m, TMDFeXmlWriter&) {
         TdispCollectionItem& d = m.rodo.infANTT.valePed.disp[0];
         // The length of the number picks the tag: these 11 digits go out as `CPFPg`, and `CNPJPg`
         // must not appear.
         d.CNPJPg = QStringLiteral("52998224725");
         // A zero voucher value is still written as 0.00, whereas the type `tvpNenhum` set below
         // leaves no tag, so `disp` closes right after the value.
         d.vValePed = Currency();
         d.tpValePed = TtpValePed::tvpNenhum;
     },
     {"<CPFPg>52998224725</CPFPg><nCompra>998877</nCompra><vValePed>0.00</vValePed></disp>"},
     {"<CNPJPg>"},
     ""},
    {"voucher without payer",
     [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.valePed.disp[0].CNPJPg.clear(); },
     {"<CNPJForn>07526557000100</CNPJForn><nCompra>"},
     {"<CNPJPg>", "<CPFPg>"},
     ""},
    {"cash payment with instalments",
     [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.infPag[0].indPag = TIndPag::ipVista; },
     {"<indPag>0</indPag><vAdiant>500.00</vAdiant><tpAntecip>0</tpAntecip>"},
     {"<infPrazo>"},
     ""},
    {"payment without bank data",
     [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.infPag[0].infBanc = TinfBanc(); },
     {"<infBanc><codBanco></codBanco><codAgencia></codAgencia></infBanc>"},
     {},
     "ID:#/codAgencia(Código da Agência) - Nenhum valor informado."},
    {"owner exempt in lower case",
     [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.veicReboque[0].prop.IE = QStringLiteral("isento"); },
     {"<IE></IE><UF>SP</UF>"},
     {"ISENTO"},
     "ID:#15/IE(Inscrição Estadual) - Nenhum valor informado."},
    {"owner with a name only",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // A name and a state are enough to open the owner group. The missing RNTRC is then
         // written as an empty element and reported.
         m.rodo.veicTracao.prop.xNome = QStringLiteral("Frota Própria");
         m.rodo.veicTracao.prop.UF = QStringLiteral("SP");
     },
     {"<capM3>60</capM3><prop><CNPJ>00000000000000</CNPJ><RNTRC></RNTRC><xNome>Frota "
      "Propria</xNome><IE></IE>"},
     {},
     "ID:#13/RNTRC(Registro Nacional de Transportadores Rodoviários de Carga) - Nenhum valor informado."},
    {"four trailers",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // Three more on top of the one in the fixture make four, one above the limit of 3. Plate,
         // tare and capacity are given so that the added trailers are not blank.
         for (int i = 0; i < 3; ++i) {
             TveicReboqueCollectionItem& r = m.rodo.veicReboque.New();
             r.placa = QStringLiteral("AAA000%1").arg(i);
             r.tara = 1;
             r.capKG = 1;
         }
     },
     {},
     {},
     "ID:#15/veicReboque() - Número de ocorrências maior que o máximo permitido - Máximo 3."},
    {"eleven drivers",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // Ten more join the fixture's driver to make eleven, one above the limit of 10.
         for (int i = 0; i < 10; ++i) {
             TcondutorCollectionItem& c = m.rodo.veicTracao.condutor.New();
             c.xNome = QStringLiteral("Motorista");
             c.CPF = QStringLiteral("52998224725");
         }
     },
     {},
     {},
     "ID:#18/condutor() - Número de ocorrências maior que o máximo permitido - Máximo 10."},
    {"invalid vehicle state",
     [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.veicTracao.UF = QStringLiteral("XX"); },
     {"<UF>XX</UF></veicTracao>"},
     {},
     "ID:#23/UF(Sigla da UF) - Conteúdo inválido."},
    {"carrier loading later",
     [](TMDFe& m, TMDFeXmlWriter&) {
         m.Ide.tpEmit = TTpEmitenteMDFe::teTransportadora;
         m.Ide.indCarregaPosterior = TIndicador::tiSim;
         // The CT-e is in the model on purpose: the municipality must close right after its name,
         // which shows that the flag, not an empty list, keeps the documents out.
         descarga(m).infCTe.New().chCTe = QStringLiteral("35240511222333000181570010000007771102030402");
     },
     {"<xMunDescarga>Rio de Janeiro</xMunDescarga></infMunDescarga>"},
     {"<infCTe>", "<infNFe>"},
     ""},
    {"own cargo with CT-e and NF-e",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // The issuer kind decides which list is written. An own-cargo shipper keeps its NF-e, and
         // the CT-e added here is ignored without an alert.
         descarga(m).infCTe.New().chCTe = QStringLiteral("35240511222333000181570010000007771102030402");
     },
     {"<infNFe>"},
     {"<infCTe>"},
     ""},
    {"carrier with a spaced CT-e key",
     [](TMDFe& m, TMDFeXmlWriter&) {
         m.Ide.tpEmit = TTpEmitenteMDFe::teTransportadora;
         // Eleven groups of four are 44 digits once the spaces are removed, so the key is written
         // compact and raises no alert.
         descarga(m).infCTe.New().chCTe =
             QStringLiteral("3524 0511 2223 3300 0181 5700 1000 0007 7711 0203 0402");
     },
     {"<infCTe><chCTe>35240511222333000181570010000007771102030402</chCTe></infCTe>"},
     {"<infNFe>"},
     ""},
    {"43-digit NF-e key",
     [](TMDFe& m, TMDFeXmlWriter&) { descarga(m).infNFe[0].chNFe.chop(1); },
     {"<chNFe>3524051122233300018155001000001234112345678</chNFe>"},
     {},
     "ID:#049/chNFe(Chave de acesso das NF-e referenciadas) - Tamanho menor que o mínimo permitido "
     "[3524051122233300018155001000001234112345678]."},
    {"unit quantities",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // Zero is treated differently at the two levels: the load unit inside writes 0.00, while
         // the transport unit around it leaves `qtdRat` out.
         TinfUnidTranspCollectionItem& u = descarga(m).infNFe[1].infUnidTransp[0];
         u.qtdRat = Currency();
         u.infUnidCarga[0].qtdRat = Currency();
     },
     {"<qtdRat>0.00</qtdRat></infUnidCarga></infUnidTransp>"},
     {"</infUnidCarga><qtdRat>"},
     ""},
    {"own-cargo insurance without insurer",
     [](TMDFe& m, TMDFeXmlWriter&) { m.seg[0].xSeg.clear(); },
     {"<seg><infResp><respSeg>1</respSeg></infResp><nApol>1234567890</nApol><nAver>000123</nAver></seg>"},
     {"<infSeg>"},
     ""},
    {"insurance by the service taker",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // When the service taker is responsible, its document number follows in `infResp`; in the
         // case above, with `respSeg` 1, the group holds nothing else.
         m.seg[0].respSeg = TRspSegMDFe::rsTomadorServico;
         m.seg[0].CNPJCPF = QStringLiteral("60701190000104");
     },
     {"<infResp><respSeg>2</respSeg><CNPJ>60701190000104</CNPJ></infResp><infSeg>"},
     {},
     ""},
    {"unloading place by CEP only",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // One place with data is enough for `infLotacao`, and the empty loading place is then
         // written as an empty element. The CEP is a number in the model and is padded to eight
         // digits, 2011000 becoming 02011000.
         m.prodPred.infLocalCarrega = TinfLocal();
         m.prodPred.infLocalDescarrega = TinfLocal();
         m.prodPred.infLocalDescarrega.CEP = 2011000;
     },
     {"<infLotacao><infLocalCarrega></infLocalCarrega><infLocalDescarrega><CEP>02011000</CEP>"
      "</infLocalDescarrega></infLotacao>"},
     {},
     ""},
    {"no place",
     [](TMDFe& m, TMDFeXmlWriter&) {
         // With both places empty the whole `infLotacao` group goes, so `prodPred` ends at the
         // NCM.
         m.prodPred.infLocalCarrega = m.prodPred.infLocalDescarrega = TinfLocal();
     },
     {"<NCM>19059090</NCM></prodPred>"},
     {"<infLotacao>"},
     ""},
    {"number padded",
     [](TMDFe& m, TMDFeXmlWriter& w) {
         m.Emit.enderEmit.nro = QStringLiteral("7");
         // This option pads the address number to three digits, "7" becoming "007".
         w.Opcoes().AjustarTagNro = true;
     },
     {"<nro>007</nro>"},
     {},
     ""},
    {"registrations checked",
     [](TMDFe& m, TMDFeXmlWriter& w) {
         w.Opcoes().ValidarInscricoes = true;
         m.Emit.IE = QStringLiteral("110042490115");
     },
     {},
     {},
     "ID:#26/IE(Inscrição Estadual) - Conteúdo inválido."},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "43-digit NF-e key"
// becomes "43_digit_NF_e_key".
INSTANTIATE_TEST_SUITE_P(Casos, Escrita, testing::ValuesIn(kCasosEscrita), [](const auto& caso) {
    QString n = QString::fromUtf8(caso.param.caso);
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return n.toStdString();
});

TEST_F(EscritaMDFe, CSRTHashOfTheKey) {
    // The hash depends on the key, so the document has to be generated before `w.ChaveMDFe` is
    // read for the expected value.
    const QString doc = xml();
    EXPECT_EQ(conteudo(doc, QStringLiteral("idCSRT")), QStringLiteral("001"));
    EXPECT_EQ(
        conteudo(doc, QStringLiteral("hashCSRT")),
        OrtaDFeUtil::CalcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), w.ChaveMDFe));
}

TEST_F(EscritaMDFe, MunicipalityCompletedFromTheListWithoutTouchingTheModel) {
    QTemporaryDir pasta;
    QFile lista(pasta.filePath(QStringLiteral("OrtaIBGE.txt")));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    // Each line holds code, name and state separated by semicolons. Only two municipalities are
    // listed, so that a third code can stand for an unknown one.
    lista.write("3550308;São Paulo;SP\n3304557;Rio de Janeiro;RJ\n");
    // Closing flushes the text to disk; the writer opens the file itself and could otherwise find
    // it empty.
    lista.close();
    w.Opcoes().NormatizarMunicipios = true;
    // The option takes the folder, not the file, so the list must bear the name given to it above.
    w.Opcoes().PathArquivoMunicipios = pasta.path();

    // With no code, the writer finds it from the name and state of the fixture. The completed
    // value goes into the XML only; the model keeps its 0.
    m.Emit.enderEmit.cMun = 0;
    EXPECT_TRUE(xml().contains(QStringLiteral("<cMun>3550308</cMun><xMun>Sao Paulo</xMun>")));
    EXPECT_EQ(m.Emit.enderEmit.cMun, 0);

    // The other direction: from the code alone, both the name and the state are filled in.
    m.Emit.enderEmit.cMun = 3304557;
    m.Emit.enderEmit.xMun.clear();
    m.Emit.enderEmit.UF.clear();
    EXPECT_TRUE(
        xml().contains(QStringLiteral("<cMun>3304557</cMun><xMun>Rio de Janeiro</xMun><CEP>01310100</CEP>"
                                      "<UF>RJ</UF>")));
    // A code the list does not know keeps the state given.
    m.Emit.enderEmit.cMun = 3509502;
    m.Emit.enderEmit.UF = QStringLiteral("SP");
    EXPECT_TRUE(xml().contains(QStringLiteral("<UF>SP</UF>")));
    EXPECT_TRUE(
        alertas().contains(QStringLiteral("ID:#39/xMun(Nome do município) - Nenhum valor informado.")));
}

// ---- The other modals, written back from a model that holds them.

struct CasoModal {
    // Used unchanged as the test name, so it may hold only letters, digits and underscores.
    const char* caso;
    TModalMDFe modal;
    const char* tag;
    const char* schema;
    std::function<void(TMDFe&)> preencher;
};

class OutrosModais : public EscritaMDFe, public testing::WithParamInterface<CasoModal> {};

TEST_P(OutrosModais, ValidateAgainstTheirSchemas) {
    const CasoModal& c = GetParam();
    // The road data of the fixture stay in the model. The modal alone must decide which group is
    // written, hence the check that `rodo` is absent.
    m.Ide.modal = c.modal;
    c.preencher(m);
    const QString doc = xml();
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << alertas().toStdString();
    EXPECT_FALSE(doc.contains(QStringLiteral("<rodo>")));
    EXPECT_EQ(errosSchema(doc, "mdfe_v3.00.xsd"), "");
    const QString grupo = grupoModal(doc, QString::fromLatin1(c.tag));
    // `grupoModal` returns an empty text when the tag is not found. Stopping here reports that
    // directly instead of as a schema error on an empty document.
    ASSERT_FALSE(grupo.isEmpty());
    EXPECT_EQ(errosSchema(grupo, c.schema), "");
}

// Fills the air group with data that validate as they are, so a test can spoil one field
// afterwards and see only its effect. The two functions below do the same for water and rail.
void aviao(TMDFe& m) {
    m.aereo.nac = QStringLiteral("PR");
    m.aereo.matr = QStringLiteral("GUJ");
    m.aereo.nVoo = QStringLiteral("AB1234");
    m.aereo.cAerEmb = QStringLiteral("GRU");
    m.aereo.cAerDes = QStringLiteral("GIG");
    m.aereo.dVoo = QDate(2024, 5, 10);
}

void navio(TMDFe& m) {
    Taquav& a = m.aquav;
    a.irin = QStringLiteral("PP1234");
    a.tpEmb = QStringLiteral("01");
    a.cEmbar = QStringLiteral("E1");
    a.xEmbar = QStringLiteral("Navio Exemplo");
    a.nViagem = QStringLiteral("12");
    a.cPrtEmb = QStringLiteral("BRSSZ");
    a.cPrtDest = QStringLiteral("BRRIO");
    a.tpNav = TTipoNavegacao::tnCabotagem;
    TinfTermCarregCollectionItem& t = a.infTermCarreg.New();
    t.cTermCarreg = QStringLiteral("12345678");
    t.xTermCarreg = QStringLiteral("Terminal Santos");
    TinfUnidTranspVaziaCollectionItem& v = a.infUnidTranspVazia.New();
    v.idUnidTranspVazia = QStringLiteral("BALSA1");
    v.tpUnidTranspVazia = TUnidTransp::utRodoReboque;
}

void trem(TMDFe& m) {
    Tferrov& f = m.ferrov;
    f.xPref = QStringLiteral("ABCD123456");
    f.dhTrem = QDateTime(QDate(2024, 5, 10), QTime(8, 0));
    f.xOri = QStringLiteral("SPO");
    f.xDest = QStringLiteral("RJO");
    // Set by hand to match the single wagon added below; a test that adds wagons has to raise it
    // too.
    f.qVag = 1;
    TvagCollectionItem& v = f.vag.New();
    v.pesoBC = *Currency::parse(QStringLiteral("45.5"));
    v.pesoR = *Currency::parse(QStringLiteral("44.125"));
    v.serie = QStringLiteral("ABC");
    v.nVag = 1234;
    v.nSeq = 1;
    v.TU = *Currency::parse(QStringLiteral("60"));
}

const CasoModal kCasosModal[] = {
    {"air", TModalMDFe::moAereo, "aereo", "mdfeModalAereo_v3.00.xsd", &aviao},
    {"water", TModalMDFe::moAquaviario, "aquav", "mdfeModalAquaviario_v3.00.xsd", &navio},
    {"rail", TModalMDFe::moFerroviario, "ferrov", "mdfeModalFerroviario_v3.00.xsd", &trem},
};

INSTANTIATE_TEST_SUITE_P(Modais, OutrosModais, testing::ValuesIn(kCasosModal),
                         [](const auto& caso) { return std::string(caso.param.caso); });

// One model goes through the three modals in turn. Data filled for an earlier modal remain, but
// only the group of the current modal is written.
TEST_F(EscritaMDFe, OtherModalsFieldRules) {
    m.Ide.modal = TModalMDFe::moAereo;
    aviao(m);
    // Four characters are below the minimum for a flight number, unlike the "AB1234" set by
    // `aviao`. The text is reported but generation goes on.
    m.aereo.nVoo = QStringLiteral("1234");
    // An invalid flight date is left out, so the group closes right after the destination airport.
    m.aereo.dVoo = QDate();
    QString doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<cAerDes>GIG</cAerDes></aereo>")));
    EXPECT_TRUE(alertas().contains(
        QStringLiteral("ID:#04/nVoo(Número do Vôo) - Tamanho menor que o mínimo permitido [1234].")));

    m.Ide.modal = TModalMDFe::moAquaviario;
    navio(m);
    // The two layouts exclude each other here: version 3.00 writes `irin` and drops this CNPJ, and
    // version 1.00 does the opposite.
    m.aquav.CNPJAgeNav = QStringLiteral("07526557000100");
    doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<aquav><irin>PP1234</irin><tpEmb>01</tpEmb>")));
    EXPECT_FALSE(doc.contains(QStringLiteral("<CNPJAgeNav>")));
    m.infMDFe.versao = 1.0;
    doc = xml();
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<aquav><CNPJAgeNav>07526557000100</CNPJAgeNav><tpEmb>01</tpEmb>")));
    for (const char* ausente : {"<irin>", "<tpNav>", "<infUnidTranspVazia>"})
        EXPECT_FALSE(doc.contains(QLatin1String(ausente))) << ausente;

    // Has to go back before the rail checks, because version 1.00 would leave out the weights and
    // write the release time without its offset.
    m.infMDFe.versao = 3.0;
    m.Ide.modal = TModalMDFe::moFerroviario;
    trem(m);
    m.ferrov.dhTrem = QDateTime();
    // Three decimals are written, so 12.3456 is rounded to 12.346.
    m.ferrov.vag[0].TU = *Currency::parse(QStringLiteral("12.3456"));
    // Zeros are not handled alike: the weight is written as 0.000 and the wagon number as 0, but
    // the sequence number is left out.
    m.ferrov.vag[0].pesoBC = Currency();
    m.ferrov.vag[0].nSeq = 0;
    m.ferrov.vag[0].nVag = 0;
    doc = xml();
    // An unset release time is left out instead of being written as a date of 1899.
    EXPECT_TRUE(doc.contains(QStringLiteral("<trem><xPref>ABCD123456</xPref><xOri>SPO</xOri>")));
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<vag><pesoBC>0.000</pesoBC><pesoR>44.125</pesoR><serie>ABC</serie>"
                                    "<nVag>0</nVag><TU>12.346</TU></vag>")));
    m.ferrov.dhTrem = QDateTime(QDate(2024, 5, 10), QTime(8, 0));
    EXPECT_TRUE(xml().contains(QStringLiteral("<dhTrem>2024-05-10T08:00:00-03:00</dhTrem>")));
    // The train prefix follows the published layout: up to 10 characters.
    EXPECT_TRUE(alertas().isEmpty()) << alertas().toStdString();
    // Eleven characters, one more than the layout allows.
    m.ferrov.xPref = QStringLiteral("ABCDEFGHIJK");
    xml();
    EXPECT_TRUE(alertas().contains(QStringLiteral(
        "ID:#03/xPref(Prefixo do Trem) - Tamanho maior que o máximo permitido [ABCDEFGHIJK].")))
        << alertas().toStdString();
}

// Manifests of the other modals read whole from a file: a carrier's water manifest (CT-e and the manifests
// of the units carried) and an own-cargo shipper's rail manifest.
struct CasoArquivoModal {
    const char* fixture;
    const char* golden;
    const char* tag;
    const char* schema;
};

// Not derived from `EscritaMDFe`, so the road fixture is not loaded and each document comes only
// from its own file.
class ArquivosModais : public testing::TestWithParam<CasoArquivoModal> {};

TEST_P(ArquivosModais, MatchGoldenAndValidate) {
    const CasoArquivoModal& c = GetParam();
    TMDFe m;
    TMDFeXmlWriter w(m);
    carregar(c.fixture, m, w);
    const QString doc = gerar(w);
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << w.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    conferirGolden(doc, c.golden);
    EXPECT_EQ(errosSchema(doc, "mdfe_v3.00.xsd"), "");
    EXPECT_EQ(errosSchema(grupoModal(doc, QString::fromLatin1(c.tag)), c.schema), "");
}

const CasoArquivoModal kArquivosModais[] = {
    {"mdfe-aereo.json", "mdfe-aereo.xml", "aereo", "mdfeModalAereo_v3.00.xsd"},
    {"mdfe-aquav.json", "mdfe-aquav.xml", "aquav", "mdfeModalAquaviario_v3.00.xsd"},
    {"mdfe-ferrov.json", "mdfe-ferrov.xml", "ferrov", "mdfeModalFerroviario_v3.00.xsd"},
};

// The test name is the group's tag, so two files of the same modal would clash here.
INSTANTIATE_TEST_SUITE_P(Arquivos, ArquivosModais, testing::ValuesIn(kArquivosModais),
                         [](const auto& caso) { return std::string(caso.param.tag); });

TEST_F(EscritaMDFe, SixLoadingTerminalsAreAllWrittenWithOneAlert) {
    m.Ide.modal = TModalMDFe::moAquaviario;
    navio(m);
    // `navio` already added one terminal; five more make six, one above the limit of 5.
    for (int i = 0; i < 5; ++i) {
        TinfTermCarregCollectionItem& t = m.aquav.infTermCarreg.New();
        t.cTermCarreg = QStringLiteral("T%1").arg(i);
        t.xTermCarreg = QStringLiteral("Terminal %1").arg(i);
    }
    const QString doc = xml();
    EXPECT_EQ(contar(doc, QStringLiteral("<infTermCarreg>")), 6);
    ASSERT_EQ(w.ListaDeAlertas.size(), 1) << alertas().toStdString();
    EXPECT_EQ(w.ListaDeAlertas[0], QStringLiteral("TAG:<infTermCarreg> ID:#12/infTermCarreg() - ") +
                                       kAlertaMaximo + QStringLiteral("5."));
}

TEST_F(EscritaMDFe, WaterAndRailInVersion100) {
    m.infMDFe.versao = 1.0;
    m.Ide.modal = TModalMDFe::moAquaviario;
    navio(m);
    // Version 1.00 has no place for the transhipment port and the barge name set below, so they
    // are filled in only to prove that they are left out.
    m.aquav.CNPJAgeNav = QStringLiteral("07526557000100");
    m.aquav.prtTrans = QStringLiteral("Porto de Vitória");
    TinfEmbCombCollectionItem& comboio = m.aquav.infEmbComb.New();
    comboio.cEmbComb = QStringLiteral("B1");
    comboio.xBalsa = QStringLiteral("BALSA-01");
    QString doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<cPrtDest>BRRIO</cPrtDest><infTermCarreg>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<infEmbComb><cEmbComb>B1</cEmbComb></infEmbComb></aquav>")));
    for (const char* ausente : {"<irin>", "<prtTrans>", "<tpNav>", "<xBalsa>", "<infUnidTranspVazia>"})
        EXPECT_FALSE(doc.contains(QLatin1String(ausente))) << ausente;

    // Version 1.00 writes the release time without zone and leaves an unset one out.
    m.Ide.modal = TModalMDFe::moFerroviario;
    trem(m);
    EXPECT_TRUE(xml().contains(QStringLiteral("<dhTrem>2024-05-10T08:00:00</dhTrem>")));
    m.ferrov.dhTrem = QDateTime();
    doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<xPref>ABCD123456</xPref><xOri>SPO</xOri>")));
    // Weights and wagon type follow the model's version number.
    EXPECT_TRUE(doc.contains(QStringLiteral("<vag><serie>ABC</serie><nVag>1234</nVag><nSeq>1</nSeq>"
                                            "<TU>60.000</TU></vag>")));
}

// ---- The cargo of a carrier: CT-e with their units, seals, dangerous goods and partial deliveries.

class CargaTransportadora : public EscritaMDFe {
protected:
    // Replaces the road fixture with the air manifest of a carrier; the base version is not run.
    // `m` and `w` are the same members, so the inherited helpers work unchanged.
    void SetUp() override { carregar("mdfe-aereo.json", m, w); }
    // Refers to the CT-e of the first unloading municipality. The index must exist in the fixture,
    // as nothing is added here.
    TinfCTeCollectionItem& cte(int i) { return descarga(m).infCTe[i]; }
};

TEST_F(CargaTransportadora, FortyThreeDigitKeyGivesTheLengthAndTheKeyAlerts) {
    // Ten groups of four and one of three: 43 digits remain once the spaces are removed, and the
    // alert quotes the compact form.
    cte(1).chCTe = QStringLiteral("3524 0511 2223 3300 0181 5700 1000 0007 7711 0203 040");
    const QString doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<chCTe>3524051122233300018157001000000777110203040</chCTe>")));
    const QString descricao = QStringLiteral("ID:#049/chCTe(Chave de acesso do CT-e referenciado) - ");
    // The whole list is compared, so the order counts as well: first the length, then the validity
    // of the key.
    EXPECT_EQ(
        w.ListaDeAlertas,
        QStringList({QStringLiteral("TAG:<infCTe> ") + descricao +
                         QStringLiteral("Tamanho menor que o mínimo permitido "
                                        "[3524051122233300018157001000000777110203040]."),
                     QStringLiteral("TAG:<infCTe> ") + descricao + QStringLiteral("Conteúdo inválido.")}));

    // A key of the right length whose check digit is wrong gives the key alert only.
    cte(1).chCTe = QStringLiteral("35240511222333000181570010000007771102030403");
    xml();
    // One alert after a run that gave two shows that each generation starts its alert list anew.
    ASSERT_EQ(w.ListaDeAlertas.size(), 1) << alertas().toStdString();
    EXPECT_TRUE(w.ListaDeAlertas[0].endsWith(descricao + QStringLiteral("Conteúdo inválido.")));
}

TEST_F(CargaTransportadora, PartialDeliveryOnlyOnTheAirModal) {
    EXPECT_TRUE(xml().contains(QStringLiteral("</peri><infEntregaParcial><qtdTotal>0.0000</qtdTotal>"
                                              "<qtdParcial>5.0000</qtdParcial></infEntregaParcial>"
                                              "<indPrestacaoParcial>1</indPrestacaoParcial>")));
    // Only the modal changes. The quantities are still in the model, so their absence from the XML
    // is due to the modal alone.
    m.Ide.modal = TModalMDFe::moRodoviario;
    QString doc = xml();
    EXPECT_FALSE(doc.contains(QStringLiteral("<infEntregaParcial>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("</peri><indPrestacaoParcial>1</indPrestacaoParcial>")));

    // Nothing to deliver in part: no group, also on the air modal.
    m.Ide.modal = TModalMDFe::moAereo;
    // Both quantities are now zero. Above, a total of 0 with a partial quantity of 5 was still
    // enough for the group.
    cte(0).infEntregaParcial = TinfEntregaParcial();
    EXPECT_FALSE(xml().contains(QStringLiteral("<infEntregaParcial>")));
}

TEST_F(CargaTransportadora, PartialServiceIndicatorAndItsKeys) {
    const QString chave = QStringLiteral("35240511222333000181550010000012341123456789");
    // "Not given" and "no" are both written as nothing. The NF-e keys of the partial service do
    // not depend on the indicator and stay.
    for (TIndicadorEx indicador : {TIndicadorEx::tieNenhum, TIndicadorEx::tieNao}) {
        cte(0).indPrestacaoParcial = indicador;
        const QString doc = xml();
        EXPECT_FALSE(doc.contains(QStringLiteral("<indPrestacaoParcial>")));
        EXPECT_TRUE(doc.contains(QStringLiteral("</infEntregaParcial><infNFePrestParcial><chNFe>"
                                                "35240560701190000104550010000043211000000018</chNFe>"
                                                "</infNFePrestParcial></infCTe>")));
    }
    // The fixture's key is removed so that the loop gives exactly 991, one above the limit of 990.
    cte(0).infNFePrestParcial.Clear();
    for (int i = 0; i < 991; ++i)
        cte(0).infNFePrestParcial.New().chNFe = chave;
    const QString doc = xml();
    EXPECT_EQ(contar(doc, QStringLiteral("<infNFePrestParcial>")), 991);
    ASSERT_EQ(w.ListaDeAlertas.size(), 1) << alertas().toStdString();
    EXPECT_EQ(w.ListaDeAlertas[0],
              QStringLiteral("TAG:<infNFePrestParcial> ID:#059/infNFePrestParcial() - ") + kAlertaMaximo +
                  QStringLiteral("990."));
}

TEST_F(CargaTransportadora, NineHundredNinetyOneSealsOnALoadUnit) {
    TinfUnidCargaCollectionItem& carga = cte(0).infUnidTransp[0].infUnidCarga[0];
    // The 990 seals added here join the one in the fixture to make 991. The count below runs over
    // the whole document, so it also relies on no other load unit having a seal.
    for (int i = 0; i < 990; ++i)
        carga.lacUnidCarga.New().nLacre = QStringLiteral("S%1").arg(i);
    const QString doc = xml();
    EXPECT_EQ(contar(doc, QStringLiteral("<lacUnidCarga>")), 991);
    ASSERT_EQ(w.ListaDeAlertas.size(), 1) << alertas().toStdString();
    EXPECT_EQ(w.ListaDeAlertas[0], QStringLiteral("TAG:<lacUnidCarga> ID:#059/lacUnidCarga() - ") +
                                       kAlertaMaximo + QStringLiteral("990."));
}

TEST_F(CargaTransportadora, Version100LeavesOutTheLaterCargoGroups) {
    m.infMDFe.versao = 1.0;
    const QString doc = xml();
    // The bar code is followed directly by the transport units, which shows that nothing is
    // written in place of the left-out redelivery indicator.
    EXPECT_TRUE(doc.contains(QStringLiteral("<SegCodBarra>123456789012345678901234567890123456</SegCodBarra>"
                                            "<infUnidTransp><tpUnidTransp>5</tpUnidTransp>")));
    for (const char* ausente : {"<indReentrega>", "<peri>", "<infEntregaParcial>", "<indPrestacaoParcial>",
                                "<infNFePrestParcial>", "<seg>", "<prodPred>"})
        EXPECT_FALSE(doc.contains(QLatin1String(ausente))) << ausente;
}

// Which document lists each kind of issuer writes, and the unloading municipality's own checks.
struct CasoDocumentos {
    const char* caso;
    TTpEmitenteMDFe tpEmit;
    TIndicador carregaPosterior;
    TModalMDFe modal;
    // Names joined by one space, a run of equal entries counting once. An empty text demands that
    // no document list be written.
    const char* listas; // the lists written, in order
};

class DocumentosPorEmitente : public CargaTransportadora,
                              public testing::WithParamInterface<CasoDocumentos> {};

TEST_P(DocumentosPorEmitente, ChoosesTheLists) {
    const CasoDocumentos& c = GetParam();
    m.Ide.tpEmit = c.tpEmit;
    m.Ide.indCarregaPosterior = c.carregaPosterior;
    m.Ide.modal = c.modal;
    TinfMunDescargaCollectionItem& d = descarga(m);
    // Adds the lists by hand so that each kind of document is present and the choice is really the
    // writer's. The `infCTe` and `infNFe` entries are not added here and have to come from the
    // fixture.
    TinfCTCollectionItem& ct = d.infCT.New();
    ct.nCT = QStringLiteral("4455");
    ct.serie = 1;
    ct.subser = 2;
    ct.dEmi = QDate(2024, 5, 9);
    ct.vCarga = *Currency::parse(QStringLiteral("1500.5"));
    TinfNFCollectionItem& nf = d.infNF.New();
    nf.CNPJ = QStringLiteral("60701190000104");
    nf.UF = QStringLiteral("RJ");
    nf.nNF = 4321;
    nf.serie = 1;
    nf.dEmi = QDate(2024, 5, 9);
    nf.vNF = *Currency::parse(QStringLiteral("980"));
    d.infMDFeTransp.New().chMDFe = QStringLiteral("35240507526557000100580010000000991000000023");
    const QString doc = xml();

    // The closing bracket in the pattern keeps `infNF` from matching `<infNFe>`, and `infNFe` from
    // matching `<infNFePrestParcial>`.
    const QRegularExpression lista(QStringLiteral("<(infCTe|infCT|infNFe|infNF|infMDFeTransp)>"));
    QStringList escritas;
    // Neighbouring repeats are folded, so infCTe, infCTe, infCT becomes "infCTe infCT". A list
    // that was interrupted and resumed would show up twice and fail the comparison.
    for (const QRegularExpressionMatch& r : lista.globalMatch(doc))
        if (escritas.isEmpty() || escritas.last() != r.captured(1))
            escritas << r.captured(1);
    EXPECT_EQ(escritas.join(QLatin1Char(' ')), QString::fromLatin1(c.listas)) << c.caso;
    // The fields can be checked only in the cases where the list is written; the comparison above
    // already settles whether it should be.
    if (escritas.contains(QStringLiteral("infCT"))) {
        EXPECT_TRUE(doc.contains(QStringLiteral("<infCT><nCT>4455</nCT><serie>1</serie><subser>2</subser>"
                                                "<dEmi>2024-05-09</dEmi><vCarga>1500.50</vCarga></infCT>")));
    }
    if (escritas.contains(QStringLiteral("infNF"))) {
        EXPECT_TRUE(doc.contains(QStringLiteral("<infNF><CNPJ>60701190000104</CNPJ><UF>RJ</UF><nNF>4321</nNF>"
                                                "<serie>1</serie><dEmi>2024-05-09</dEmi><vNF>980.00</vNF>"
                                                "</infNF>")));
    }
}

// The issuer kind selects CT-e with CT or NF-e with NF, and the global CT-e goes with the second
// pair. Loading later removes either pair. The carried manifests depend on the water modal alone
// and stay even then.
const CasoDocumentos kCasosDocumentos[] = {
    {"carrier", TTpEmitenteMDFe::teTransportadora, TIndicador::tiNao, TModalMDFe::moAereo, "infCTe infCT"},
    {"carrier loading later", TTpEmitenteMDFe::teTransportadora, TIndicador::tiSim, TModalMDFe::moAereo, ""},
    {"carrier by water", TTpEmitenteMDFe::teTransportadora, TIndicador::tiNao, TModalMDFe::moAquaviario,
     "infCTe infCT infMDFeTransp"},
    {"carrier by water loading later", TTpEmitenteMDFe::teTransportadora, TIndicador::tiSim,
     TModalMDFe::moAquaviario, "infMDFeTransp"},
    {"own cargo", TTpEmitenteMDFe::teTranspCargaPropria, TIndicador::tiNao, TModalMDFe::moRodoviario,
     "infNFe infNF"},
    {"global CT-e", TTpEmitenteMDFe::teTranspCTeGlobalizado, TIndicador::tiNao, TModalMDFe::moAquaviario,
     "infNFe infNF infMDFeTransp"},
    {"own cargo loading later", TTpEmitenteMDFe::teTranspCargaPropria, TIndicador::tiSim,
     TModalMDFe::moFerroviario, ""},
};

INSTANTIATE_TEST_SUITE_P(Emitentes, DocumentosPorEmitente, testing::ValuesIn(kCasosDocumentos),
                         [](const auto& caso) {
                             QString n = QString::fromUtf8(caso.param.caso);
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                       QStringLiteral("_"));
                             return n.toStdString();
                         });

TEST_F(CargaTransportadora, UnknownUnloadingMunicipalityIsAnAlert) {
    // The code listed for Rio de Janeiro in an earlier test, 3304557, with another last digit. It
    // is written as given and reported.
    descarga(m).cMunDescarga = 3304550;
    const QString doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<cMunDescarga>3304550</cMunDescarga>")));
    ASSERT_EQ(w.ListaDeAlertas.size(), 1) << alertas().toStdString();
    EXPECT_EQ(
        w.ListaDeAlertas[0],
        QStringLiteral(
            "TAG:<infMunDescarga> ID:#045/cMunDescarga(Código IBGE do município) - Conteúdo inválido."));
}

TEST_F(CargaTransportadora, PlacesByCoordinatesOrByCEP) {
    // A CEP wins over the coordinates; a place with neither is written empty.
    QString doc = xml();
    // Coordinates are written with six decimals.
    EXPECT_TRUE(doc.contains(QStringLiteral("<infLotacao><infLocalCarrega><latitude>-23.435600</latitude>"
                                            "<longitude>-46.473100</longitude></infLocalCarrega>"
                                            "<infLocalDescarrega><CEP>21941900</CEP></infLocalDescarrega>"
                                            "</infLotacao>")));
    m.prodPred.infLocalDescarrega = TinfLocal();
    // A latitude of 0 is a real position: as the longitude is not zero, both are written and the
    // place does not count as empty.
    m.prodPred.infLocalCarrega.latitude = 0;
    doc = xml();
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<infLocalCarrega><latitude>0.000000</latitude><longitude>-46.473100"
                                    "</longitude></infLocalCarrega><infLocalDescarrega>"
                                    "</infLocalDescarrega>")));
    // Without a product name there is no predominant product at all.
    m.prodPred.xProd.clear();
    EXPECT_FALSE(xml().contains(QStringLiteral("<prodPred>")));
}

TEST_F(CargaTransportadora, CarrierInsuranceAlwaysNamesTheInsurer) {
    TSegCollectionItem& s = m.seg[0];
    // For an own-cargo shipper an empty insurer name drops `infSeg`. A carrier must name the
    // insurer, so here the group stays, with an empty name and an alert.
    s.xSeg.clear();
    s.CNPJ.clear();
    QString doc = xml();
    EXPECT_TRUE(
        doc.contains(QStringLiteral("<seg><infResp><respSeg>1</respSeg></infResp><infSeg><xSeg></xSeg>")));
    EXPECT_TRUE(
        alertas().contains(QStringLiteral("ID:#130/xSeg(Nome da Seguradora) - Nenhum valor informado.")))
        << alertas().toStdString();
    // The service taker without a document: nothing more in infResp.
    s.respSeg = TRspSegMDFe::rsTomadorServico;
    // The insurer is restored because its alert would otherwise spoil the count of exactly one
    // alert at the end.
    s.xSeg = QStringLiteral("Seguradora Exemplo SA");
    s.CNPJ = QStringLiteral("33000167000101");
    doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<infResp><respSeg>2</respSeg></infResp>")));
    // One above the limit of 990. The fixture has no endorsement on this policy, so AV0 comes
    // first, right after the policy number.
    for (int i = 0; i < 991; ++i)
        s.aver.New().nAver = QStringLiteral("AV%1").arg(i);
    doc = xml();
    EXPECT_EQ(contar(doc, QStringLiteral("<nAver>")), 991);
    EXPECT_TRUE(doc.contains(QStringLiteral("<nApol>AP-900</nApol><nAver>AV0</nAver>")));
    ASSERT_EQ(w.ListaDeAlertas.size(), 1) << alertas().toStdString();
    EXPECT_EQ(w.ListaDeAlertas[0],
              QStringLiteral("TAG:<infSeg> ID:#/nAver() - ") + kAlertaMaximo + QStringLiteral("990."));
}

} // namespace

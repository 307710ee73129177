/*
 * Checks TMDFeXmlReader, which fills a TMDFe model from XML text. The round-trip tests write a
 * fixture, read it into an empty model and write it again, so a field lost in reading shows up as
 * a difference. The other tests build small documents around the group of interest, read them
 * through ler and inspect the model, or use erro to compare the message of a refusal. The reader
 * works on a model owned by the caller and receives its text through Arquivo before LerXml is
 * called.
 */
#include "MDFeTestes.h"
#include "OrtaMDFeXmlReader.h"

using namespace mdfeteste;
using ortaga::Currency;

namespace {

// Generates the fixture, reads the text into a fresh model and generates again with the same options.
struct IdaVolta {
    QString primeiro, segundo;
};

// With comProtocolo the model also gets an authorisation, so the processed form with its protocol
// makes the round trip as well.
IdaVolta idaVolta(const char* fixture, bool comProtocolo) {
    TMDFe m1;
    TMDFeXmlWriter w1(m1);
    carregar(fixture, m1, w1);
    if (comProtocolo) {
        // A first run is needed for its side effect: the access key in w1.ChaveMDFe exists only
        // after generation, and the protocol must repeat it. The text of this run is discarded.
        gerar(w1);
        m1.procMDFe.tpAmb = TOrtaTipoAmbiente::taHomologacao;
        m1.procMDFe.verAplic = QStringLiteral("RS20240501");
        m1.procMDFe.chDFe = w1.ChaveMDFe;
        m1.procMDFe.dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(14, 31, 2));
        m1.procMDFe.nProt = QStringLiteral("935240000012345");
        m1.procMDFe.digVal = QStringLiteral("2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
        m1.procMDFe.cStat = 100;
        m1.procMDFe.xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
    }
    IdaVolta r;
    r.primeiro = gerar(w1);

    TMDFe m2, opcoes;
    // The writer is bound to m2 while it is still empty; the model has to be filled by the reader
    // before gerar(w2) runs.
    TMDFeXmlWriter w2(m2);
    // Loading into m2 instead would hide what the reader misses, since the fixture's values would
    // already be there.
    carregar(fixture, opcoes, w2); // only the writer's options are taken from the fixture
    TMDFeXmlReader leitor(&m2);
    leitor.Arquivo = r.primeiro;
    EXPECT_TRUE(leitor.LerXml());
    r.segundo = gerar(w2);
    return r;
}

class IdaVoltaMDFe : public testing::TestWithParam<const char*> {};

TEST_P(IdaVoltaMDFe, WriteReadWriteGivesTheSameDocument) {
    // Both forms run under one parameter, and the failure message tells them apart.
    for (bool protocolo : {false, true}) {
        const IdaVolta r = idaVolta(GetParam(), protocolo);
        EXPECT_FALSE(r.primeiro.isEmpty());
        // Indenting both texts puts a difference on its own line in the failure report instead of
        // somewhere in one long line.
        EXPECT_EQ(indentar(r.segundo).toStdString(), indentar(r.primeiro).toStdString())
            << GetParam() << (protocolo ? " (mdfeProc)" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Modais, IdaVoltaMDFe,
                         testing::Values("mdfe-rodo.json", "mdfe-aereo.json", "mdfe-aquav.json",
                                         "mdfe-ferrov.json"));

// A small road manifest with room for the group under test.
QString documento(const QString& rodo, const QString& extra = QString(), const char* versao = "3.00",
                  const QString& ide = QString()) {
    // The multi-argument arg call fills all five places in one pass, so a percent sign in an
    // inserted group is not taken for a place marker. `extra` goes to one of two places: inside
    // infModal after the road group if it starts with <aereo, otherwise after infMDFe. versaoModal
    // stays at 3.00 whatever `versao` is.
    return QStringLiteral(
               "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
               "<infMDFe Id=\"MDFe35240511222333000181580010000012341202405100\" versao=\"%1\">"
               "<ide><cUF>35</cUF><tpAmb>2</tpAmb><tpEmit>2</tpEmit><mod>58</mod><serie>1</serie>"
               "<nMDF>1234</nMDF><modal>1</modal><dhEmi>2024-05-10T14:30:00-03:00</dhEmi>%2</ide>"
               "<emit><CNPJ>11222333000181</CNPJ><xNome>Transportes</xNome></emit>"
               "<infModal versaoModal=\"3.00\"><rodo>%3</rodo>%4</infModal>"
               "<tot><qNFe>1</qNFe><vCarga>10.00</vCarga><cUnid>01</cUnid><qCarga>1.0000</qCarga></tot>"
               "</infMDFe>%5</MDFe>")
        .arg(QLatin1String(versao), ide, rodo, extra.startsWith(QLatin1String("<aereo")) ? extra : QString(),
             extra.startsWith(QLatin1String("<aereo")) ? QString() : extra);
}

// Reads into the caller's model without clearing it first, which lets a test see what the reader
// leaves alone. Refusals reach the caller as exceptions.
void ler(TMDFe& m, const QString& xml) {
    TMDFeXmlReader r(&m);
    r.Arquivo = xml;
    r.LerXml();
}

// Returns the message of the refusal. The marker for success differs from an empty text, so an
// exception with no message would not pass as a successful reading.
QString erro(const QString& xml) {
    TMDFe m;
    try {
        ler(m, xml);
    } catch (const EOrtaException& e) {
        return e.mensagem();
    }
    return QStringLiteral("<sem exceção>");
}

// An owner's or an authorised party's CPF holding more than 11 digits is refused, naming the field: written
// back it would have become a CNPJ.
TEST(LeitorXmlMDFe, CpfOfMoreThanElevenDigitsIsRefused) {
    QString xml = QString::fromUtf8(lerArquivo(arquivoDados(QStringLiteral("mdfe-rodo.xml"))));
    // Guards the replacements below: if the fixture gained or lost a CPF with this number, the two
    // positions would no longer be the owner and the authorised party.
    ASSERT_EQ(xml.count(QLatin1String("<CPF>11144477735</CPF>")), 2);
    // The unchanged document must read, so that the later refusals can only come from the longer
    // CPF.
    EXPECT_EQ(erro(xml), QStringLiteral("<sem exceção>"));
    const qsizetype prop = xml.indexOf(QLatin1String("<CPF>11144477735</CPF>"));
    // The second position is searched from prop + 1, otherwise the first match would be found
    // again.
    for (const qsizetype onde : {prop, xml.indexOf(QLatin1String("<CPF>11144477735</CPF>"), prop + 1)}) {
        // Works on a copy, so only one of the two fields is wrong each time. The old element is 22
        // characters long, 5 + 11 + 6, and its replacement holds 12 digits.
        const QString hostil = QString(xml).replace(onde, 22, QStringLiteral("<CPF>111444777350</CPF>"));
        EXPECT_EQ(erro(hostil),
                  QStringLiteral("Tag <CPF> com conteúdo inválido: 111444777350 (o CPF tem 11 dígitos)"));
    }
}

// A document without the processed wrapper must not reset a protocol already in the model, shown
// by a marker set beforehand.
TEST(LeitorMDFe, BareDocumentLeavesTheProtocolAlone) {
    TMDFe m;
    m.procMDFe.nProt = QStringLiteral("antes");
    ler(m, documento(QString()));
    EXPECT_EQ(m.infMDFe.Id, QStringLiteral("MDFe35240511222333000181580010000012341202405100"));
    EXPECT_DOUBLE_EQ(m.infMDFe.versao, 3.0);
    EXPECT_EQ(m.Ide.modelo, QStringLiteral("58"));
    EXPECT_EQ(m.Ide.nMDF, 1234);
    EXPECT_EQ(m.Emit.CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(m.tot.vCarga, *Currency::parse(QStringLiteral("10.00")));
    EXPECT_EQ(m.procMDFe.nProt, QStringLiteral("antes"));
}

TEST(LeitorMDFe, ProcessedDocumentFillsTheProtocol) {
    const QString prot = QStringLiteral(
        "<protMDFe versao=\"3.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb><verAplic>RS1</verAplic>"
        "<chMDFe>35240511222333000181580010000012341202405100</chMDFe><dhRecbto>2024-05-10T14:31:02-03:00</"
        "dhRecbto>"
        "<nProt>935240000012345</nProt><digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
        "</infProt></protMDFe>");
    // Both spellings of the root are accepted. This is a fixed pair, not a loose comparison:
    // procMDFe is refused in the last test.
    for (const char* raiz : {"mdfeProc", "MDFeProc"}) {
        TMDFe m;
        ler(m, QStringLiteral("<%1 versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">%2%3</%1>")
                   .arg(QLatin1String(raiz), documento(QString()), prot));
        EXPECT_EQ(m.procMDFe.nProt, QStringLiteral("935240000012345")) << raiz;
        EXPECT_EQ(m.procMDFe.cStat, 100);
        EXPECT_EQ(m.procMDFe.chDFe, QStringLiteral("35240511222333000181580010000012341202405100"));
        EXPECT_EQ(m.procMDFe.digVal, QStringLiteral("abc="));
        EXPECT_EQ(m.procMDFe.xMotivo, QStringLiteral("Autorizado"));
        EXPECT_EQ(m.procMDFe.dhRecbto.date(), QDate(2024, 5, 10));
        // The manifest inside the wrapper is read along with the protocol.
        EXPECT_EQ(m.Ide.nMDF, 1234);
    }
    // Without protMDFe the document is read and no protocol.
    TMDFe m;
    ler(m, QStringLiteral("<mdfeProc>%1</mdfeProc>").arg(documento(QString())));
    EXPECT_EQ(m.Ide.nMDF, 1234);
    EXPECT_TRUE(m.procMDFe.nProt.isEmpty());
    // A status with a stray letter is refused, not read as another code.
    QString torto = prot;
    // Dropping the letter would give 100, the status of an authorised document, so the text has to
    // be refused.
    torto.replace(QLatin1String("<cStat>100</cStat>"), QLatin1String("<cStat>1a00</cStat>"));
    EXPECT_TRUE(erro(QStringLiteral("<mdfeProc>%1%2</mdfeProc>").arg(documento(QString()), torto))
                    .startsWith(QStringLiteral("Código de status inválido")));
}

// Puts groups of the two layouts into one document to show which go to the same place in the model
// and which stay apart. The two vehicle groups share veicTracao, while the voucher list under
// infANTT and the one directly under rodo fill separate lists.
TEST(LeitorMDFe, RoadGroupsOfBothLayouts) {
    TMDFe m;
    ler(m,
        documento(QStringLiteral(
                      "<infANTT><RNTRC>12345678</RNTRC><valePed><disp><CNPJForn>11222333000181</CNPJForn>"
                      "<CPFPg>12345678909</CPFPg><nCompra>77</nCompra></disp></valePed>"
                      "<infPag><xNome>Pago</xNome><CPF>12345678909</CPF><Comp><tpComp>04</tpComp>"
                      "<vComp>100.50</vComp></Comp><vContrato>100.50</vContrato><indPag>0</indPag>"
                      "<infPrazo><nParcela>001</nParcela><dVenc>2024-06-01</dVenc><vParcela>100.50</vParcela>"
                      "</infPrazo><infBanc><PIX>chave</PIX></infBanc></infPag></infANTT>"
                      "<veicTracao><placa>ABC1234</placa><tara>5000</tara><prop><CPF>12345678909</CPF>"
                      "<RNTRC>1</RNTRC></prop><condutor><xNome>A</xNome><CPF>1</CPF></condutor>"
                      "<condutor><xNome>B</xNome><CPF>2</CPF></condutor><UF>SP</UF></veicTracao>"
                      "<veicPrincipal><placa>XYZ9876</placa><tara>7000</tara>"
                      "<condutor><xNome>C</xNome><CPF>3</CPF></condutor><UF>RJ</UF></veicPrincipal>"
                      "<valePed><disp><CNPJForn>1</CNPJForn><CNPJPg>2</CNPJPg><nCompra>3</nCompra>"
                      "<vValePed>9.99</vValePed></disp></valePed>"),
                  QStringLiteral("<aereo><nac>1</nac></aereo>")));
    const TveicTracao& v = m.rodo.veicTracao;
    // The values of veicPrincipal win where both vehicles give one: XYZ9876 and 7000 replace
    // ABC1234 and 5000.
    EXPECT_EQ(v.placa, QStringLiteral("XYZ9876"));
    EXPECT_EQ(v.tara, 7000);
    EXPECT_EQ(v.UF, QStringLiteral("RJ"));
    EXPECT_EQ(v.prop.CNPJCPF, QStringLiteral("12345678909")); // the principal vehicle has no owner of its own
    // Drivers are replaced, not added: A and B from the first vehicle are gone and only C remains.
    ASSERT_EQ(v.condutor.Count(), 1);
    EXPECT_EQ(v.condutor[0].xNome, QStringLiteral("C"));
    ASSERT_EQ(m.rodo.infANTT.valePed.disp.Count(), 1);
    // The payer's CPF lands in CNPJPg, as this field serves both kinds of number.
    EXPECT_EQ(m.rodo.infANTT.valePed.disp[0].CNPJPg, QStringLiteral("12345678909"));
    ASSERT_EQ(m.rodo.infANTT.infPag.Count(), 1);
    const TinfPagCollectionItem& p = m.rodo.infANTT.infPag[0];
    EXPECT_EQ(p.CNPJCPF, QStringLiteral("12345678909"));
    // Code 0 means payment in one sum, yet the instalment group in the text is still kept.
    EXPECT_EQ(p.indPag, TIndPag::ipVista);
    ASSERT_EQ(p.infPrazo.Count(), 1); // read whatever indPag says
    EXPECT_EQ(p.infPrazo[0].vParcela, *Currency::parse(QStringLiteral("100.50")));
    EXPECT_EQ(p.Comp[0].tpComp, TComp::tcFrete);
    EXPECT_EQ(p.infBanc.PIX, QStringLiteral("chave"));
    // Layout-1.00 voucher list: only the three fields of that layout.
    ASSERT_EQ(m.rodo.valePed.disp.Count(), 1);
    EXPECT_EQ(m.rodo.valePed.disp[0].nCompra, QStringLiteral("3"));
    // The text gives 9.99, but the field stays at zero because this layout does not read it.
    EXPECT_EQ(m.rodo.valePed.disp[0].vValePed, Currency());
    // An air group beside the road one is ignored for a road manifest.
    EXPECT_TRUE(m.aereo.nac.isEmpty());
}

// Reads one text under two versions: the indicators count only in 3.00, while unusual codes and
// spacing are accepted as they come.
TEST(LeitorMDFe, LenientCodesVersionGatesAndTextsAsWritten) {
    const QString ide =
        QStringLiteral("<indCanalVerde>1</indCanalVerde><indCarregaPosterior>1</indCarregaPosterior>");
    const QString extra = QStringLiteral("<seg><nApol>A1</nApol><nAver> 00012 </nAver><nAver>2</nAver></seg>"
                                         "<prodPred><tpCarga>99</tpCarga><xProd>Soja</xProd></prodPred>");
    // The `seg` and `prodPred` groups sit before `tot` in the layout; here their place does not matter.
    QString xml = documento(QString(), QString(), "3.00", ide);
    // Inserted by hand because documento has no place for groups inside infMDFe next to the
    // totals.
    xml.replace(QLatin1String("<tot>"), extra + QStringLiteral("<tot>"));
    // The address stands in a CDATA section, where the ampersand needs no escape; the model must
    // receive it as plain text.
    xml.replace(QLatin1String("</infMDFe>"),
                QLatin1String("</infMDFe><infMDFeSupl><qrCodMDFe><![CDATA[https://qr?chMDFe=1&tpAmb=2]]>"
                              "</qrCodMDFe></infMDFeSupl>"));
    TMDFe m;
    ler(m, xml);
    EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiSim);
    EXPECT_EQ(m.Ide.indCarregaPosterior, TIndicador::tiSim);
    // Code 99 is not refused but reads as tcGranelSolido, unlike tpAmb 3, which raises an
    // exception in the last test.
    EXPECT_EQ(m.prodPred.tpCarga, TCarga::tcGranelSolido);
    ASSERT_EQ(m.seg.Count(), 1);
    ASSERT_EQ(m.seg[0].aver.Count(), 2);
    // Surrounding spaces and leading zeros are part of the value and must survive the reading.
    EXPECT_EQ(m.seg[0].aver[0].nAver, QStringLiteral(" 00012 "));
    EXPECT_EQ(m.infMDFeSupl.qrCodMDFe, QStringLiteral("https://qr?chMDFe=1&tpAmb=2"));

    // Only the attribute of infMDFe matches, since versaoModal has another name before the equals
    // sign. The same indicators, still 1 in the text, must now read as tiNao.
    xml.replace(QLatin1String("versao=\"3.00\""), QLatin1String("versao=\"1.00\""));
    TMDFe v1;
    ler(v1, xml);
    EXPECT_EQ(v1.Ide.indCanalVerde, TIndicador::tiNao);
    EXPECT_EQ(v1.Ide.indCarregaPosterior, TIndicador::tiNao);
}

// Each refused text is compared with its exact message, so a text refused for another reason fails
// the test.
TEST(LeitorMDFe, WrongFramesAndHostileTextAreRefused) {
    const QString bom = documento(QString());
    // Three copies of a valid document, each then damaged in a single place.
    QString semId = bom, semVersao = bom, nfTorta = bom;
    semId.replace(QLatin1String("Id=\"MDFe35240511222333000181580010000012341202405100\""), QString());
    semVersao.replace(QLatin1String("versao=\"3.00\""), QString());
    nfTorta.replace(
        QLatin1String("<tot>"),
        QLatin1String(
            "<infDoc><infMunDescarga><infNF><nNF>12a</nNF></infNF></infMunDescarga></infDoc><tot>"));
    // The procMDFe case holds a valid manifest, so only its root name can be at fault. The last
    // case has a protocol but no manifest, and the bad environment code is what gets reported.
    struct Caso {
        QString xml, mensagem;
    } casos[] = {
        {QString(), QStringLiteral("Arquivo xml da MDFe não carregado.")},
        {QStringLiteral("<procMDFe>%1</procMDFe>").arg(bom), QStringLiteral("Arquivo xml incorreto.")},
        {semId, QStringLiteral("Não encontrei o atributo: Id")},
        {semVersao, QStringLiteral("Não encontrei o atributo: versao")},
        {nfTorta, QStringLiteral("'12a' não é um número inteiro válido (nNF)")},
        {QStringLiteral("<mdfeProc><protMDFe><infProt><tpAmb>3</tpAmb></infProt></protMDFe></mdfeProc>"),
         QStringLiteral("Valor string inválido para TOrtaTipoAmbiente: 3")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(erro(c.xml), c.mensagem) << c.xml.toStdString();

    // A document type declaration (and with it any entity) is refused before anything is read.
    const QString hostil =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE MDFe [<!ENTITY x \"EXPANDIDO\">]>") +
        QString(bom).replace(QLatin1String("Transportes"), QLatin1String("&x;"));
    TMDFe m;
    EXPECT_THROW(ler(m, hostil), EOrtaXmlException);
    // The model stays untouched: neither the entity's text nor the raw reference has reached the
    // issuer's name.
    EXPECT_TRUE(m.Emit.xNome.isEmpty());
    // Text that ends inside a tag raises the XML exception as well.
    EXPECT_THROW(ler(m, QStringLiteral("<MDFe><infMDFe")), EOrtaXmlException);

    // A reader without a destination can be created; the missing model is reported by LerXml as an
    // exception. The text is valid, so nothing else can cause it.
    TMDFeXmlReader semDestino(nullptr);
    semDestino.Arquivo = bom;
    EXPECT_THROW(semDestino.LerXml(), EOrtaException);
}

} // namespace

// The document frame, the identification with its referenced documents, and the parties and places.

#include "EscritaTeste.h"

#include "NFeTesteComum.h"
#include "OrtaDFeUtil.h"

using namespace escritateste;

namespace {

class EscritaQuadro : public testing::Test {
protected:
    void SetUp() override {
        preencherCabecalho(n, 55);
        w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    }
    QString xml() { return gerar(w); }

    TNFe n;
    TNFeXmlWriter w{n};
};

TEST_F(EscritaQuadro, HeaderAndPartiesMatchGolden) {
    quadroCompleto(n);
    const QString doc = xml();
    conferirGolden(doc, "quadro-nfe.xml");
    EXPECT_FALSE(doc.contains(QLatin1Char('\n')));
    // The issuer's IE by its digits, the phone by its digits, the recipient's CNPJ without punctuation.
    EXPECT_EQ(conteudo(doc, "IE"), QStringLiteral("110042490114"));
    EXPECT_EQ(conteudo(doc, "fone"), QStringLiteral("1133334444"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<CNPJ>11444777000161</CNPJ>")));
}

TEST_F(EscritaQuadro, DrawnCodeAgreesInModelElementAndKey) {
    for (int cNF : {0, -1}) {
        n.Ide.cNF = cNF;
        const QString doc = xml();
        const QString id = n.infNFe.ID;
        ASSERT_EQ(id.size(), 47);
        EXPECT_GT(n.Ide.cNF, 0);
        EXPECT_EQ(conteudo(doc, "cNF"), QStringLiteral("%1").arg(n.Ide.cNF, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(id.mid(3 + 35, 8).toInt(), n.Ide.cNF);
        EXPECT_EQ(id.right(1).toInt(), n.Ide.cDV);
        EXPECT_EQ(conteudo(doc, "cDV"), id.right(1));
        EXPECT_TRUE(OrtaDFeUtil::ValidarChave(id.mid(3)));
        EXPECT_TRUE(doc.contains(QStringLiteral("<infNFe Id=\"%1\" versao=\"4.00\">").arg(id)));
    }
}

// Without an issue date the key is short: the drawn code still reaches the model and the cNF element,
// and no digit of the short key is taken for it.
TEST_F(EscritaQuadro, MissingIssueDateKeepsTheDrawnCode) {
    n.Ide.cNF = 0;
    n.Ide.dEmi = QDateTime();
    const QString doc = xml();
    EXPECT_GT(n.Ide.cNF, 0);
    EXPECT_EQ(conteudo(doc, "cNF"), QStringLiteral("%1").arg(n.Ide.cNF, 8, 10, QLatin1Char('0')));
    const int codigo = n.Ide.cNF;
    xml();
    EXPECT_EQ(n.Ide.cNF, codigo) << "a second generation keeps the code";
    EXPECT_TRUE(alertas(w).contains(QStringLiteral("dhEmi")));
}

TEST_F(EscritaQuadro, TaxOfficeIssuerCnpjGoesIntoTheKey) {
    n.Avulsa.CNPJ = QStringLiteral("11444777000161");
    xml();
    EXPECT_EQ(n.infNFe.ID.mid(3 + 6, 14), QStringLiteral("11444777000161"));
    EXPECT_EQ(filhos(w, "infNFe").mid(0, 4), (QStringList{"ide", "emit", "avulsa", "dest"}));
}

TEST_F(EscritaQuadro, ProtocolNumberMakesTheProcessedDocument) {
    protocoloAutorizado(n);
    xml();
    const TOrtaXmlNode raiz = w.Document().root();
    EXPECT_EQ(raiz.name(), QStringLiteral("nfeProc"));
    EXPECT_EQ(raiz.attribute(QStringLiteral("versao")), QStringLiteral("4.00"));
    EXPECT_EQ(raiz.namespaceURI(), QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    const QStringList lista = filhos(w, "nfeProc");
    EXPECT_EQ(lista, (QStringList{"NFe", "protNFe"}));
    EXPECT_EQ(filhos(w, "infProt"),
              (QStringList{"tpAmb", "verAplic", "chNFe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"}));
    EXPECT_EQ(raiz.findDescendant(QStringLiteral("dhRecbto")).content(),
              QStringLiteral("2026-12-01T10:16:02-03:00"));

    n.procNFe.nProt.clear();
    xml();
    EXPECT_EQ(w.Document().root().name(), QStringLiteral("NFe"));
}

// An NFC-e without any identification of the buyer has no dest; an NF-e always has one.
TEST_F(EscritaQuadro, RecipientGroupByModel) {
    n.Dest = TDest();
    n.Dest.EnderDest.cPais = 1058;
    for (const int modelo : {65, 55}) {
        n.Ide.modelo = modelo;
        xml();
        EXPECT_EQ(filhos(w, "infNFe").contains(QStringLiteral("dest")), modelo == 55) << modelo;
    }
    // An NFC-e buyer known only by CPF: CPF, indIEDest, no address.
    n.Ide.modelo = 65;
    n.Ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    n.Dest.xNome.clear();
    n.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
    n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
    xml();
    EXPECT_EQ(filhos(w, "dest"), (QStringList{"CPF", "indIEDest"}));
}

TEST_F(EscritaQuadro, ForeignRecipientGetsExteriorMunicipality) {
    TDest& d = n.Dest;
    d.CNPJCPF.clear();
    d.EnderDest.cPais = 249;
    d.EnderDest.xPais = QStringLiteral("ESTADOS UNIDOS");
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = QStringLiteral("Miami");
    d.EnderDest.UF = QStringLiteral("SP");
    d.indIEDest = TindIEDest::inNaoContribuinte;
    d.IE.clear();
    const QString doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<idEstrangeiro></idEstrangeiro>")));
    EXPECT_EQ(filhos(w, "dest").first(), QStringLiteral("idEstrangeiro"));
    const TOrtaXmlNode ender = w.Document().root().findDescendant(QStringLiteral("enderDest"));
    EXPECT_EQ(ender.childByName(QStringLiteral("cMun")).content(), QStringLiteral("9999999"));
    EXPECT_EQ(ender.childByName(QStringLiteral("xMun")).content(), QStringLiteral("EXTERIOR"));
    EXPECT_EQ(ender.childByName(QStringLiteral("UF")).content(), QStringLiteral("EX"));
    EXPECT_EQ(ender.childByName(QStringLiteral("cPais")).content(), QStringLiteral("249"));
    // The model keeps its own address.
    EXPECT_EQ(d.EnderDest.xMun, QStringLiteral("Miami"));
}

TEST_F(EscritaQuadro, RecipientRules) {
    TDest& d = n.Dest;
    // Homologation replaces the name, in the document and in the model.
    xml();
    EXPECT_EQ(d.xNome, QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(w.Document()
                  .root()
                  .findDescendant(QStringLiteral("dest"))
                  .childByName(QStringLiteral("xNome"))
                  .content(),
              d.xNome);
    // An exempt recipient writes no IE even when the model holds one.
    d.indIEDest = TindIEDest::inIsento;
    xml();
    EXPECT_FALSE(filhos(w, "dest").contains(QStringLiteral("IE")));
    d.indIEDest = TindIEDest::inContribuinte;
    d.IE = QStringLiteral("ISENTO");
    EXPECT_TRUE(xml().contains(QStringLiteral("<IE>ISENTO</IE>")));
    // The issuer's country is always 1058; CNAE only with IM.
    n.Emit.EnderEmit.cPais = 249;
    n.Emit.CNAE = QStringLiteral("4712100");
    const QString semIM = xml();
    EXPECT_EQ(w.Document()
                  .root()
                  .findDescendant(QStringLiteral("enderEmit"))
                  .childByName(QStringLiteral("cPais"))
                  .content(),
              QStringLiteral("1058"));
    EXPECT_FALSE(semIM.contains(QStringLiteral("<CNAE>")));
    n.Emit.IM = QStringLiteral("12345");
    EXPECT_TRUE(xml().contains(QStringLiteral("<IM>12345</IM><CNAE>4712100</CNAE>")));
    // A pick-up place without street is left out.
    n.Retirada.CNPJCPF = QStringLiteral("11444777000161");
    n.Retirada.xMun = QStringLiteral("Campinas");
    xml();
    EXPECT_FALSE(filhos(w, "infNFe").contains(QStringLiteral("retirada")));
}

// The children of ide for each layout version the writer knows (an NF-e with an exit date, a referenced
// note and a contingency).
struct CasoIde {
    int versao; // hundredths
    const char* filhos;
};

class OrdemIde : public EscritaQuadro, public testing::WithParamInterface<CasoIde> {};

TEST_P(OrdemIde, ChildrenInLayoutOrder) {
    n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(GetParam().versao);
    n.Ide.dSaiEnt = QDateTime(QDate(2026, 12, 2), QTime(8, 30));
    n.Ide.hSaiEnt = QDateTime(QDate(2026, 12, 2), QTime(8, 30));
    n.Ide.dhCont = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    n.Ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ autorizadora");
    n.Ide.NFref.Add().refNFe = QStringLiteral("35261211222333000181550010000011111123456786");
    xml();
    EXPECT_EQ(filhos(w, "ide").join(QLatin1Char(' ')), QString::fromLatin1(GetParam().filhos));
}

const CasoIde kOrdens[] = {
    {200, "cUF cNF natOp indPag mod serie nNF dEmi dSaiEnt hSaiEnt tpNF cMunFG NFref tpImp tpEmis cDV tpAmb "
          "finNFe "
          "procEmi verProc dhCont xJust"},
    {310,
     "cUF cNF natOp indPag mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis cDV tpAmb finNFe "
     "indFinal indPres procEmi verProc dhCont xJust NFref"},
    {400,
     "cUF cNF natOp mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis cDV tpAmb finNFe indFinal "
     "indPres indIntermed procEmi verProc dhCont xJust NFref"},
};
INSTANTIATE_TEST_SUITE_P(Versoes, OrdemIde, testing::ValuesIn(kOrdens),
                         [](const auto& caso) { return "v" + std::to_string(caso.param.versao); });

TEST_F(EscritaQuadro, IdentificationDetails) {
    // An NFC-e never carries dhSaiEnt; dhEmi has the state's offset.
    n.Ide.modelo = 65;
    n.Ide.dSaiEnt = QDateTime(QDate(2026, 12, 2), QTime(8, 30));
    QString doc = xml();
    EXPECT_FALSE(doc.contains(QStringLiteral("dhSaiEnt")));
    EXPECT_EQ(conteudo(doc, "dhEmi"), QStringLiteral("2026-12-01T10:00:00-03:00"));
    // Debit and credit notes name their kind; others do not.
    n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
    n.Ide.tpNFDebito = TtpNFDebito::tdAnulacao;
    doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<tpNFDebito>")));
    EXPECT_FALSE(doc.contains(QStringLiteral("<tpNFCredito>")));
    // A contingency date without a justification: xJust written empty, with its alert.
    n.Ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    n.Ide.dhCont = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<xJust></xJust>")));
    EXPECT_TRUE(alertas(w).contains(QStringLiteral("xJust")));
    // Serie 1 as "1"; a layout 3.10 note with no payment indicator gets an empty indPag and its alert.
    n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(310);
    n.Ide.indPag = TpcnIndicadorPagamento::ipNenhum;
    doc = xml();
    EXPECT_EQ(conteudo(doc, "serie"), QStringLiteral("1"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<indPag></indPag>")));
    EXPECT_TRUE(alertas(w).contains(QStringLiteral("indPag")));
}

TEST_F(EscritaQuadro, ReferencedDocumentRules) {
    TNFrefCollectionItem& ambos = n.Ide.NFref.Add();
    ambos.refNFe = QStringLiteral("35261211222333000181550010000011111123456786");
    ambos.refNFeSig = QStringLiteral("35261211222333000181550010000022221123456786");
    n.Ide.NFref.Add().refNFeSig = QStringLiteral("99999999999999999999999999999999999999999999");
    // A CT-e key with a wrong check digit, written with separators.
    QString cte =
        OrtaDFeUtil::GerarChaveAcesso(35, kEmissao, QStringLiteral("11222333000181"), 1, 11, 1, 12345678, 57);
    cte[43] = QChar(u'0' + (cte[43].digitValue() + 1) % 10);
    const QString digitos = cte;
    cte.insert(20, QLatin1Char('-'));
    n.Ide.NFref.Add().refCTe = cte;
    const QString doc = xml();
    EXPECT_EQ(doc.count(QStringLiteral("<refNFe>")), 1);
    EXPECT_EQ(doc.count(QStringLiteral("<refNFeSig>")), 1);
    // The signed-key form is not checked; the CT-e key is written by its digits and checked as given.
    EXPECT_FALSE(alertas(w).contains(QStringLiteral("refNFeSig")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<refCTe>") + digitos + QStringLiteral("</refCTe>")));
    EXPECT_TRUE(alertas(w).contains(QStringLiteral("refCTe")));
}

// Limits of repeated groups only alert: every entry is still written, and one alert names the maximum.
TEST_F(EscritaQuadro, CountLimitsAlertAndKeepEveryEntry) {
    for (int i = 0; i < 11; ++i)
        n.autXML.Add().CNPJCPF = QStringLiteral("11444777000161");
    for (int i = 0; i < 21; ++i) {
        TdefensivoCollectionItem& d = n.agropecuario.defensivo.Add();
        d.nReceituario = QStringLiteral("R%1").arg(i);
        d.CPFRespTec = QStringLiteral("12345678909");
    }
    n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;
    for (int i = 0; i < 1000; ++i)
        n.Ide.NFref.Add().refNFe = QStringLiteral("35261211222333000181550010000011111123456786");
    const QString doc = xml();
    EXPECT_EQ(doc.count(QStringLiteral("<autXML>")), 11);
    EXPECT_EQ(doc.count(QStringLiteral("<defensivo>")), 21);
    EXPECT_EQ(doc.count(QStringLiteral("<NFref>")), 1000);
    EXPECT_FALSE(doc.contains(QStringLiteral("guiaTransito")));
    const QString a = alertas(w);
    EXPECT_EQ(a.count(kAlertaMaximo + QStringLiteral("10")), 1);
    EXPECT_EQ(a.count(kAlertaMaximo + QStringLiteral("20")), 1);
    EXPECT_EQ(a.count(kAlertaMaximo + QStringLiteral("999")), 1);
}

TEST_F(EscritaQuadro, WritingTwiceGivesTheSameDocumentAndAlerts) {
    n.Dest.EnderDest.UF = QStringLiteral("XX"); // one alert at least
    const QString primeiro = xml();
    const QStringList alertasPrimeiro = w.ListaDeAlertas;
    ASSERT_FALSE(alertasPrimeiro.isEmpty());
    EXPECT_EQ(xml(), primeiro);
    EXPECT_EQ(w.ListaDeAlertas, alertasPrimeiro);
}

TEST_F(EscritaQuadro, SignatureFollowsTheModel) {
    EXPECT_FALSE(xml().contains(QStringLiteral("Signature")));
    n.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    n.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    n.signature.X509Certificate = QStringLiteral("Y2VydA==");
    xml();
    EXPECT_EQ(filhos(w, "NFe"), (QStringList{"infNFe", "Signature"}));
    EXPECT_EQ(n.signature.URI, QStringLiteral("#") + n.infNFe.ID);
    w.Opcoes().GerarTagAssinatura = TOrtaTagAssinatura::taNunca;
    EXPECT_FALSE(xml().contains(QStringLiteral("Signature")));
}

// The QR text: the on-line form as plain text, any other in a real CDATA section (never escaped markup).
TEST_F(EscritaQuadro, QrCodeTextIsNeverCorrupted) {
    n.Ide.modelo = 65;
    n.infNFeSupl.urlChave = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    const QString online =
        QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=3526121122233300"
                       "0181650010000012341123456780|2|2|1|ABCDEF0123456789ABCDEF0123456789ABCDEF01");
    n.infNFeSupl.qrCode = online;
    QString doc = xml();
    EXPECT_EQ(w.Document().root().findDescendant(QStringLiteral("qrCode")).content(), online);
    EXPECT_FALSE(doc.contains(QStringLiteral("CDATA")));
    EXPECT_EQ(filhos(w, "infNFeSupl"), (QStringList{"qrCode", "urlChave"}));

    const QString outra =
        QStringLiteral("https://exemplo.sefaz.gov.br/qrcode?chNFe=352612&nVersao=100&tpAmb=2&x=1");
    n.infNFeSupl.qrCode = outra;
    doc = xml();
    EXPECT_TRUE(doc.contains(QStringLiteral("<qrCode><![CDATA[") + outra + QStringLiteral("]]></qrCode>")));
    EXPECT_FALSE(doc.contains(QStringLiteral("&lt;![CDATA[")));
    EXPECT_EQ(w.Document().root().findDescendant(QStringLiteral("qrCode")).content(), outra);

    // A text that would close the section early is kept whole as escaped text.
    const QString hostil = outra + QStringLiteral("]]><evil/>&");
    n.infNFeSupl.qrCode = hostil;
    doc = xml();
    TOrtaXmlDocument relido;
    relido.loadFromXml(doc);
    EXPECT_EQ(relido.root().findDescendant(QStringLiteral("qrCode")).content(), hostil);
    EXPECT_TRUE(relido.root().findDescendant(QStringLiteral("evil")).isNull());

    n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(310);
    xml();
    EXPECT_EQ(filhos(w, "infNFeSupl"), (QStringList{"qrCode"}));
}

TEST_F(EscritaQuadro, HostileTextStaysText) {
    n.Emit.xNome = QStringLiteral("A & B <Comércio> \"Ltda\"");
    n.Ide.natOp = QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>&e;");
    const QString doc = xml();
    TOrtaXmlDocument relido;
    relido.loadFromXml(doc);
    EXPECT_EQ(relido.root().findDescendant(QStringLiteral("natOp")).content(), n.Ide.natOp);
    EXPECT_FALSE(doc.contains(QStringLiteral("<!DOCTYPE")));
}

} // namespace

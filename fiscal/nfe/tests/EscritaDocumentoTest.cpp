// Complete documents: totals, transport, payment and closing groups; signed NF-e and NFC-e that the
// published schema accepts and an independent verifier checks; the NFC-e QR code and the contingency key.

#include "EscritaTeste.h"

#include "OrtaNFeXmlReader.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QCryptographicHash>
#include <QProcess>

#include <functional>

using namespace escritateste;

namespace {

class EscritaDocumento : public testing::Test {
protected:
    void SetUp() override {
        w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        // The schema asks for a signature: a placeholder one stands in for the signer here.
        assinaturaFicticia(n);
    }
    QString xml() { return gerar(w); }

    TNFe n;
    TNFeXmlWriter w{n};
};

TEST_F(EscritaDocumento, FullNfeMatchesGoldenAndValidates) {
    documentoCompleto(n);
    const QString doc = xml();
    EXPECT_EQ(errosSchema(doc), "") << alertas(w).toStdString();
    conferirGolden(doc, "nfe-completa.xml");
}

// Every ICMS group of layout 4.00 inside a whole document is accepted by the published schema.
TEST_F(EscritaDocumento, EveryIcmsGroupValidates) {
    amostraCompleta(n, 55, 1);
    const std::pair<TCSTIcms, TCSOSNIcms> codigos[] = {
        {TCSTIcms::cst00, {}},    {TCSTIcms::cst10, {}},     {TCSTIcms::cstPart10, {}},
        {TCSTIcms::cst20, {}},    {TCSTIcms::cstPart20, {}}, {TCSTIcms::cst30, {}},
        {TCSTIcms::cst40, {}},    {TCSTIcms::cst41, {}},     {TCSTIcms::cst50, {}},
        {TCSTIcms::cst51, {}},    {TCSTIcms::cst60, {}},     {TCSTIcms::cst70, {}},
        {TCSTIcms::cst90, {}},    {TCSTIcms::cstPart90, {}}, {TCSTIcms::cstRep41, {}},
        {TCSTIcms::cstRep60, {}}, {TCSTIcms::cst02, {}},     {TCSTIcms::cst15, {}},
        {TCSTIcms::cst53, {}},    {TCSTIcms::cst61, {}},
    };
    // Each code with the data its group asks for (the partition with its ST and state, the deferral of
    // the single-phase 53, relief on the groups that carry it).
    TICMS& i = n.Det[0].Imposto.ICMS;
    const TICMS base = i;
    for (const auto& [cst, csosn] : codigos) {
        i = base;
        i.CST = cst;
        i.CSOSN = csosn;
        const bool particao = cst == TCSTIcms::cstPart10 || cst == TCSTIcms::cstPart90;
        if (particao) {
            i.UFST = QStringLiteral("RJ");
            i.pBCOp = dinheiro("100");
            i.vBCST = dinheiro("10");
            i.pICMSST = dinheiro("18");
            i.vICMSST = dinheiro("1.8");
        } else if (cst != TCSTIcms::cst53) {
            i.vICMSDeson = dinheiro("1");
            i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros;
        } else {
            i.pDif = dinheiro("100");
        }
        EXPECT_EQ(errosSchema(xml()), "") << dfeConversao::CSTICMSToStr(cst).toStdString();
    }
    i = base;
    n.Emit.CRT = TpcnCRT::crtSimplesNacional;
    for (TCSOSNIcms csosn : {TCSOSNIcms::csosn101, TCSOSNIcms::csosn102, TCSOSNIcms::csosn201,
                             TCSOSNIcms::csosn202, TCSOSNIcms::csosn500, TCSOSNIcms::csosn900}) {
        i.CST = TCSTIcms::cst00;
        i.CSOSN = csosn;
        EXPECT_EQ(errosSchema(xml()), "") << dfeConversao::CSOSNIcmsToStr(csosn).toStdString();
    }
}

TEST_F(EscritaDocumento, AllZeroTotalsWriteExactlyTheRequiredElements) {
    preencherCabecalho(n, 55);
    xml();
    EXPECT_EQ(
        w.Document().root().findDescendant(QStringLiteral("total")).outerXml(),
        QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
                       "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>"
                       "<vFCPSTRet>0.00</vFCPSTRet><vProd>0.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                       "<vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
                       "<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>0.00</vNF>"
                       "</ICMSTot></total>"));
}

// The selective tax of a read document survives the write: the item's IS between ICMSUFDest and IBSCBS,
// ISTot between retTrib and IBSCBSTot, as the published schema places them.
TEST_F(EscritaDocumento, SelectiveTaxIsWrittenWhereTheSchemaPlacesIt) {
    documentoCompleto(n);
    const auto d4 = [](const char* t) { return *ortaga::Decimal<4>::parse(QString::fromLatin1(t)); };
    TgIS& is = n.Det[0].Imposto.ISel;
    is.CSTIS = QStringLiteral("000");
    is.cClassTribIS = QStringLiteral("000001");
    is.vBCIS = dinheiro("3000");
    is.pIS = d4("5");
    is.pISEspec = d4("2.5");
    is.uTrib = QStringLiteral("UN");
    is.qTrib = d4("10");
    is.vIS = dinheiro("150");
    n.Total.ISTot.vIS = dinheiro("1000");
    const QString doc = xml();
    EXPECT_EQ(errosSchema(doc), "") << alertas(w).toStdString();
    EXPECT_EQ(filhos(w, "IS"),
              QStringList({"CSTIS", "cClassTribIS", "vBCIS", "pIS", "pISEspec", "uTrib", "qTrib", "vIS"}));
    // The schema checked the places; the groups are there.
    EXPECT_TRUE(filhos(w, "imposto").contains(QStringLiteral("IS")));
    EXPECT_TRUE(filhos(w, "total").contains(QStringLiteral("ISTot")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<ISTot><vIS>1000.00</vIS></ISTot>")));

    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = doc;
    ASSERT_TRUE(r.LerXml());
    const TgIS& l = lido.Det[0].Imposto.ISel;
    EXPECT_EQ(l.pISEspec, is.pISEspec);
    EXPECT_EQ(l.qTrib, is.qTrib);
    EXPECT_EQ(l.vIS, is.vIS);
    EXPECT_EQ(lido.Total.ISTot.vIS, dinheiro("1000"));

    // Only the code and class: the optional calculation block stays out.
    is = TgIS();
    is.CSTIS = QStringLiteral("410");
    is.cClassTribIS = QStringLiteral("410001");
    xml();
    EXPECT_EQ(filhos(w, "IS"), QStringList({"CSTIS", "cClassTribIS"}));
}

// An authorised document whose invoice has no number is written without an empty nFat (the schema's
// nFat is optional even when the values are required).
TEST_F(EscritaDocumento, EmptyInvoiceNumberIsLeftOut) {
    documentoCompleto(n);
    n.Cobr.Fat.nFat.clear();
    n.Cobr.Fat.vOrig = dinheiro("10");
    n.Cobr.Fat.vLiq = dinheiro("10");
    w.Opcoes().CamposFatObrigatorios = true;
    const QString doc = xml();
    EXPECT_EQ(filhos(w, "fat"), QStringList({"vOrig", "vDesc", "vLiq"}));
    EXPECT_EQ(errosSchema(doc), "");
    n.Cobr.Fat.nFat = QStringLiteral("001");
    xml();
    EXPECT_EQ(filhos(w, "fat"), QStringList({"nFat", "vOrig", "vDesc", "vLiq"}));
}

// The technical responsible's key is written only as its hash, of the key and this document's access key.
TEST_F(EscritaDocumento, CsrtOnlyAsItsHash) {
    amostraCompleta(n, 55, 1);
    n.infRespTec.CNPJ = QStringLiteral("11222333000181");
    n.infRespTec.xContato = QStringLiteral("Suporte Ortaga");
    n.infRespTec.email = QStringLiteral("suporte@ortaga.com.br");
    n.infRespTec.fone = QStringLiteral("1133334444");
    w.IdCSRT = 1;
    w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    const QString doc = xml();
    const QString hash = conteudo(doc, "hashCSRT");
    EXPECT_EQ(hash.size(), 28);
    EXPECT_EQ(
        hash,
        QString::fromLatin1(
            QCryptographicHash::hash((w.CSRT + w.ChaveNFe).toLatin1(), QCryptographicHash::Sha1).toBase64()));
    EXPECT_EQ(conteudo(doc, "idCSRT"), QStringLiteral("01"));
    EXPECT_FALSE(doc.contains(w.CSRT));
    EXPECT_EQ(errosSchema(doc), "");
}

// A field's alert names its id, tag and description (accents kept) and quotes the value as given.
TEST_F(EscritaDocumento, FieldAlertsNameTheField) {
    w.Opcoes().FormatoAlerta = QStringLiteral("ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    struct Caso {
        const char* nome;
        std::function<void(TNFe&)> mudar;
        QString alerta;
    };
    const QString longo(61, QLatin1Char('A'));
    const Caso casos[] = {
        {"nome vazio", [](TNFe& m) { m.Emit.xNome.clear(); },
         QStringLiteral("ID:C03/xNome(Razão social ou Nome) - Nenhum valor informado.")},
        {"nome longo", [&](TNFe& m) { m.Emit.xNome = longo; },
         QStringLiteral("ID:C03/xNome(Razão social ou Nome) - Tamanho maior que o máximo permitido [") +
             longo + QStringLiteral("].")},
        {"NCM longo", [](TNFe& m) { m.Det[0].Prod.NCM = QStringLiteral("123456789"); },
         QStringLiteral("ID:I05/NCM(Código NCM) - Tamanho maior que o máximo permitido [123456789].")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe m;
        TNFeXmlWriter wm(m);
        wm.Opcoes().FormatoAlerta = w.Opcoes().FormatoAlerta;
        wm.Opcoes().TimeZoneConf = w.Opcoes().TimeZoneConf;
        amostraCompleta(m, 55, 1);
        c.mudar(m);
        gerar(wm);
        EXPECT_EQ(wm.ListaDeAlertas.filter(c.alerta).size(), 1) << alertas(wm).toStdString();
    }
}

TEST_F(EscritaDocumento, TransportBillingAndPaymentRules) {
    amostraCompleta(n, 55, 1);
    for (int i = 0; i < 6; ++i)
        n.Transp.Reboque.Add().placa = QStringLiteral("XYZ%1234").arg(i);
    for (int i = 0; i < 121; ++i)
        n.Cobr.Dup.Add().vDup = dinheiro("1");
    const QString doc = xml();
    EXPECT_EQ(doc.count(QStringLiteral("<reboque>")), 6);
    EXPECT_EQ(doc.count(QStringLiteral("<dup>")), 121);
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("Máximo 5")).size(), 1);
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("Máximo 120")).size(), 1);
    // Layout 3.10: an NF-e has no payment group, an NFC-e one pag per payment.
    n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(310);
    n.pag.Add().vPag = dinheiro("1");
    EXPECT_FALSE(xml().contains(QStringLiteral("<pag>")));
    n.Ide.modelo = 65;
    EXPECT_EQ(xml().count(QStringLiteral("<pag>")), 2);
}

// ---- signed documents through the component

TEST_F(DocumentoAssinado, SignedNfceAndNfeValidateVerifyAndFailWhenEdited) {
    for (const auto& [modelo, itens] : {std::pair{65, 1}, std::pair{55, 50}}) {
        const QString doc = assinar(modelo, itens);
        EXPECT_EQ(errosSchema(doc), "") << modelo;
        EXPECT_NO_THROW(notas()[notas().Count() - 1].Validar());
        EXPECT_TRUE(xmlsecVerifica(doc)) << modelo;
        QString editado = doc;
        const QString vNF = conteudo(doc, "vNF");
        editado.replace(QStringLiteral("<vNF>") + vNF + QStringLiteral("</vNF>"),
                        QStringLiteral("<vNF>1.00</vNF>"));
        ASSERT_NE(editado, doc);
        EXPECT_FALSE(xmlsecVerifica(editado)) << modelo;
    }
}

// Validation works on the tree the document was built and signed in only while the tree is what the texts
// hold: a text set from outside, or a tree the writer made again afterwards, is never validated in their
// place.
TEST_F(DocumentoAssinado, ValidationFollowsTheTextNotAStaleTree) {
    const QString natOp = QStringLiteral("<natOp>VENDA DE MERCADORIA</natOp>");
    for (const auto& [modelo, itens] : {std::pair{65, 1}, std::pair{55, 3}}) {
        SCOPED_TRACE(modelo);
        assinar(modelo, itens);
        NotaFiscal& nota = notas()[notas().Count() - 1];
        ASSERT_TRUE(nota.XMLAssinado().contains(natOp));
        EXPECT_EQ(nfeteste::mensagem([&] { nota.Validar(); }), QStringLiteral("<sem exceção>"));

        // A text without a required element, put in from outside: the tree still holds it.
        const QString assinado = nota.XMLAssinado();
        nota.SetXMLOriginal(QString(assinado).replace(natOp, QString()));
        EXPECT_TRUE(nfeteste::mensagem([&] { nota.Validar(); }).contains(QLatin1String("natOp")));

        // Signed again, then the writer's tree made again from a model that lost the element: the text
        // still has it.
        nota.Assinar();
        ASSERT_EQ(nota.XMLAssinado(), assinado);
        nota.NFe().Ide.natOp.clear();
        nota.NFeW().GerarXml();
        EXPECT_EQ(nfeteste::mensagem([&] { nota.Validar(); }), QStringLiteral("<sem exceção>"));
        nota.GerarXML(); // now the text is the tree's, and both lack it
        EXPECT_TRUE(nfeteste::mensagem([&] { nota.Validar(); }).contains(QLatin1String("natOp")));
    }
}

// The on-line QR code of version 2: five fields after "?p=", and a hash any SHA-1 gives again.
TEST_F(DocumentoAssinado, NfceQrCodeVersion2) {
    const QString doc = assinar(65, 1);
    const TNFe& n = notas()[0].NFe();
    const QString qr = n.infNFeSupl.qrCode;
    ASSERT_TRUE(qr.startsWith(QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=")))
        << qr.toStdString();
    const QStringList campos = qr.section(QStringLiteral("?p="), 1).split(QLatin1Char('|'));
    ASSERT_EQ(campos.size(), 5);
    EXPECT_EQ(campos[0], OrtaUtil::OnlyNumber(n.infNFe.ID));
    EXPECT_EQ(campos[1], QStringLiteral("2"));
    EXPECT_EQ(campos[2], QStringLiteral("2"));
    EXPECT_EQ(campos[3], QStringLiteral("1"));
    const QByteArray entrada =
        (campos[0] + QStringLiteral("|2|2|1") + QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"))
            .toLatin1();
    EXPECT_EQ(campos[4], QString::fromLatin1(
                             QCryptographicHash::hash(entrada, QCryptographicHash::Sha1).toHex().toUpper()));
    EXPECT_EQ(conteudo(doc, "qrCode"), qr);
    EXPECT_EQ(conteudo(doc, "urlChave"),
              QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));
    EXPECT_FALSE(doc.contains(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123")))
        << "the CSC is never written";
}

// Without the security code the program makes none up: the QR code is refused.
TEST_F(DocumentoAssinado, NfceWithoutCscIsRefused) {
    nfe.Configuracoes().Geral().SetCSC(QString());
    NotaFiscal& nota = notas().Add();
    amostraCompleta(nota.NFe(), 65, 1);
    EXPECT_TRUE(nfeteste::mensagem([&] { nota.Assinar(); }).contains(QStringLiteral("CSC")));
}

TEST_F(DocumentoAssinado, PaperContingencyKey) {
    TNFe n;
    preencherCabecalho(n, 55);
    n.Dest.CNPJCPF = QStringLiteral("12345678909");
    n.Ide.dEmi = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
    n.Ide.tpEmis = TOrtaTipoEmissao::teFSDA;
    n.Total.ICMSTot.vNF = dinheiro("1");
    const QString k = nfe.GerarChaveContingencia(n);
    ASSERT_EQ(k.size(), 36);
    EXPECT_EQ(k.left(35), QStringLiteral("35") + QStringLiteral("5") + QStringLiteral("00012345678909") +
                              QStringLiteral("00000000000100") + QStringLiteral("22") + QStringLiteral("05"));
    // Weights 4,3,2,9..2 repeating over the 35 digits, modulo 11.
    const QString pesos = QStringLiteral("43298765432987654329876543298765432");
    int soma = 0;
    for (int i = 0; i < 35; ++i)
        soma += k[i].digitValue() * pesos[i].digitValue();
    EXPECT_EQ(k.right(1).toInt(), soma % 11 <= 1 ? 0 : 11 - soma % 11);
    n.Dest.EnderDest.UF = QStringLiteral("EX");
    EXPECT_TRUE(
        nfe.GerarChaveContingencia(n).startsWith(QStringLiteral("995") + QString(14, QLatin1Char('0'))));
}

} // namespace

/*
 * Checks how a TCFe takes in XML: the document a SAT device returns, the smaller sale data, and
 * input that must be refused. SetXMLString fills the fields and keeps the text it was given, so
 * the tests look at the fields, at the kept text through XMLOriginal, and at what GerarXML writes
 * from the fields. A complete CF-e replaces the earlier content, while sale data is merged into
 * it, and that difference also decides what is left after a failed read. Small helpers turn values
 * into text for the comparison tables and build a CF-e around the part a case varies.
 */
#include "CFeCodigos.h"
#include "Exemplos.h"

#include <gtest/gtest.h>

#include <functional>

using ortaga::Currency;

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::sat;
using namespace ortaga::fiscal::sat::teste;

namespace {

// One row of a field comparison. campo appears only in the failure message; both values are
// compared as text, so numbers, dates and codes fit in the same list.
struct Conferencia {
    const char* campo;
    QString lido;
    const char* esperado;
};

// Goes on after a mismatch, so a single run lists all the fields that were read wrongly.
void conferir(std::initializer_list<Conferencia> lista) {
    for (const Conferencia& c : lista)
        EXPECT_EQ(c.lido, QString::fromUtf8(c.esperado)) << c.campo;
}

// Also takes a bool, which converts to int: EhCombustivel is compared with "1".
QString n(int v) {
    return QString::number(v);
}
// Four decimals keep a unit price such as 5.8990 from being rounded to cents before it is
// compared.
QString d(Currency v) {
    return v.toString(4);
}

TEST(CFeLeitura, CFeDevolvidoPeloSATCampoACampo) {
    const QByteArray xml = arquivo("cfe-sat-008.xml");
    TCFe cfe;
    cfe.SetXMLString(xml);
    // The counts are asserted because Items throws when the index is out of range, which would
    // hide the real cause.
    ASSERT_EQ(cfe.Det.Count(), 2);
    ASSERT_EQ(cfe.Pagto.Count(), 2);
    const TDetCollectionItem& agua = cfe.Det.Items(0);
    const TDetCollectionItem& gasolina = cfe.Det.Items(1);
    // The expected texts show what the model keeps. The ID loses its "CFe" prefix, but
    // signature.URI keeps it after the "#". Numeric fields drop leading zeros, as in CEP 1001000,
    // while nro is text and stays "005". The amounts agree with each other: vProd 66.93 less
    // vDescSubtot 0.20 gives vCFe 66.73.
    conferir({
        {"infCFe.ID", cfe.infCFe.ID, "35240507345182000181590001234560001236543237"},
        {"infCFe.versao", d(cfe.infCFe.versao), "0.0800"},
        {"infCFe.versaoDadosEnt", d(cfe.infCFe.versaoDadosEnt), "0.0800"},
        {"infCFe.versaoSB", n(cfe.infCFe.versaoSB), "10000"},
        {"ide.cUF", n(cfe.ide.cUF), "35"},
        {"ide.cNF", n(cfe.ide.cNF), "654323"},
        {"ide.modelo", n(cfe.ide.modelo), "59"},
        {"ide.nserieSAT", n(cfe.ide.nserieSAT), "123456"},
        {"ide.nCFe", n(cfe.ide.nCFe), "123"},
        {"ide.dEmi", cfe.ide.dEmi.toString(Qt::ISODate), "2024-05-10"},
        {"ide.hEmi", cfe.ide.hEmi.toString(Qt::ISODate), "14:30:00"},
        {"ide.cDV", n(cfe.ide.cDV), "7"},
        {"ide.tpAmb", codigos::TipoAmbiente.codigo(cfe.ide.tpAmb), "2"},
        {"ide.CNPJ", cfe.ide.CNPJ, "11222333000181"},
        {"ide.assinaturaQRCODE", cfe.ide.assinaturaQRCODE, "QRCODE+ASSINATURA/DE+TESTE=="},
        {"ide.numeroCaixa", n(cfe.ide.numeroCaixa), "1"},
        {"Emit.CNPJ", cfe.Emit.CNPJ, "07345182000181"},
        {"Emit.xNome", cfe.Emit.xNome, "MERCEARIA E POSTO BOA VISTA LTDA"},
        {"Emit.EnderEmit.nro", cfe.Emit.EnderEmit.nro, "005"},
        {"Emit.EnderEmit.CEP", n(cfe.Emit.EnderEmit.CEP), "1001000"},
        {"Emit.IE", cfe.Emit.IE, "111111111111"},
        {"Emit.cRegTrib", codigos::RegTrib.codigo(cfe.Emit.cRegTrib), "1"},
        {"Emit.indRatISSQN", codigos::IndRatISSQN.codigo(cfe.Emit.indRatISSQN), "N"},
        {"Dest.CNPJCPF", cfe.Dest.CNPJCPF, "52998224725"},
        {"Dest.xNome", cfe.Dest.xNome, "MARIA DA SILVA"},
        {"agua.nItem", n(agua.nItem), "1"},
        {"agua.CEST", agua.Prod.CEST, "0300100"},
        {"agua.vRatDesc", d(agua.Prod.vRatDesc), "0.2000"},
        {"agua.vItem12741", d(agua.Imposto.vItem12741), "0.9000"},
        {"agua.CSOSN", codigos::CSOSN.codigo(agua.Imposto.ICMS.CSOSN), "102"},
        {"agua.PIS.CST", codigos::CSTPIS.codigo(agua.Imposto.PIS.CST), "49"},
        {"gasolina.qCom", d(gasolina.Prod.qCom), "10.5000"},
        {"gasolina.vUnCom", d(gasolina.Prod.vUnCom), "5.8990"},
        {"gasolina.EhCombustivel", n(gasolina.Prod.EhCombustivel), "1"},
        {"gasolina.obsFiscoDet", gasolina.Prod.obsFiscoDet.Items(0).xCampoDet, "Cod. Produto ANP"},
        {"gasolina.infAdProd", gasolina.infAdProd, "BOMBA 3"},
        {"Total.vCFe", d(cfe.Total.vCFe), "66.7300"},
        {"Total.ICMSTot.vProd", d(cfe.Total.ICMSTot.vProd), "66.9300"},
        {"Total.DescAcrEntr.vDescSubtot", d(cfe.Total.DescAcrEntr.vDescSubtot), "0.2000"},
        {"Total.vCFeLei12741", d(cfe.Total.vCFeLei12741), "21.0000"},
        {"Pagto.vTroco", d(cfe.Pagto.vTroco), "3.2700"},
        {"Pagto[1].cMP", codigos::CodigoMP.codigo(cfe.Pagto.Items(1).cMP), "03"},
        {"Pagto[1].cAdmC", n(cfe.Pagto.Items(1).cAdmC), "1"},
        {"InfAdic.infCpl", cfe.InfAdic.infCpl, "Volte sempre!"},
        {"InfAdic.obsFisco", n(cfe.InfAdic.obsFisco.Count()), "0"},
        {"obsFisco", cfe.obsFisco.Items(0).xCampo + QLatin1Char('=') + cfe.obsFisco.Items(0).xTexto,
         "xCampo1=xTexto1"},
        {"signature.URI", cfe.signature.URI, "#CFe35240507345182000181590001234560001236543237"},
        {"signature.DigestValue", cfe.signature.DigestValue, "ZGlnZXN0ZGV0ZXN0ZQ=="},
        {"signature.X509Certificate", cfe.signature.X509Certificate, "Y2VydGlmaWNhZG9kZXRlc3Rl"},
    });
    // The device's text stays as it came, even though the model would write it differently.
    EXPECT_EQ(cfe.XMLOriginal(), xml);
    // AsXMLString returns the held text too and does not write it again from the fields.
    EXPECT_EQ(cfe.AsXMLString(), xml);
}

// Two steps: the device's text is written in the model's own form, and that form is then read and
// written once more. The second step proves that it is stable, so repeated reading and writing
// loses nothing from the sample.
TEST(CFeLeitura, EscritaDoQueFoiLidoVoltaAoMesmoTexto) {
    TCFe doSAT;
    doSAT.SetXMLString(arquivo("cfe-sat-008.xml"));
    const QByteArray completo = arquivo("cfe-completo-008.xml");
    EXPECT_EQ(doSAT.GerarXML(false), completo);

    TCFe relido;
    relido.SetXMLString(completo);
    EXPECT_EQ(relido.GerarXML(false), completo);
}

// Lists grow and present groups are overwritten, so reading sale data into a document that already
// holds a sale adds to it. Use Clear first when that is not wanted.
TEST(CFeLeitura, DadosDaVendaSeSomamAoDocumento) {
    TCFe cfe;
    vendaEmDinheiro(cfe);
    cfe.Emit.xNome = QStringLiteral("Mercearia Boa Vista");
    cfe.ide.cUF = 35;
    const QByteArray venda = arquivo("venda-009.xml");
    cfe.SetXMLString(venda);
    ASSERT_EQ(cfe.Det.Count(), 4);
    // The two items already there stay at 0 and 1, and the read ones follow at 2 and 3. nItem
    // comes from the XML and is not renumbered, so this third item still says 1.
    EXPECT_EQ(cfe.Det.Items(2).nItem, 1);
    EXPECT_EQ(cfe.Det.Items(3).Prod.xProd, QStringLiteral("Sabao em po 1 kg"));
    EXPECT_EQ(cfe.Pagto.Count(), 2);
    EXPECT_EQ(cfe.Emit.xNome, QStringLiteral("Mercearia Boa Vista"));
    EXPECT_EQ(cfe.ide.cUF, 0); // ide is present in the sale data: every field of it is replaced
    // Only the fields are merged: the held text is the sale data as received, without the items
    // that were there before.
    EXPECT_EQ(cfe.XMLOriginal(), venda);
}

TEST(CFeLeitura, CFeCompletoSubstituiAVendaAnterior) {
    TCFe cfe;
    vendaEmDinheiro(cfe);
    // These values are set because the sample does not fill them. If reading replaced just the
    // groups found in the XML, they would survive from the previous sale into the new CF-e.
    cfe.Entrega.UF = QStringLiteral("SP");
    cfe.InfAdic.obsFisco.New().xCampo = QStringLiteral("antiga");
    cfe.obsFisco.New().xCampo = QStringLiteral("antiga");
    cfe.Total.ISSQNtot.vISS = valor("9");
    cfe.SetXMLString(arquivo("cfe-sat-008.xml"));
    EXPECT_EQ(cfe.Det.Count(), 2);
    EXPECT_EQ(cfe.Pagto.Count(), 2);
    EXPECT_EQ(cfe.InfAdic.obsFisco.Count(), 0);
    // The one entry left comes from the sample; the "antiga" one added above is gone.
    EXPECT_EQ(cfe.obsFisco.Count(), 1);
    EXPECT_TRUE(cfe.Entrega.UF.isEmpty());
    EXPECT_TRUE(cfe.Total.ISSQNtot.vISS.isZero());
    EXPECT_EQ(cfe.Det.Items(0).Prod.xProd, QStringLiteral("AGUA MINERAL 500 ML"));
}

// A complete CF-e with the parts a case replaces.
QByteArray montar(const QString& versao, const QString& det, const QString& total = QString(),
                  const QString& pgto = QString(), const QString& depois = QString(),
                  const QString& id = QStringLiteral("CFe35240507345182000181590001234560001236543237")) {
    // The version fills both versao and versaoDadosEnt. arg runs before the other parts are
    // appended, so a percent sign in det or depois is not taken for a placeholder. total lands
    // before the fixed vCFe, and depois lands after pgto, still inside infCFe, where infAdic and
    // obsFisco belong.
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe Id=\"%1\" versao=\"%2\" "
                "versaoDadosEnt=\"%2\" versaoSB=\"010000\"><ide><cUF>35</cUF><nserieSAT>000123456</nserieSAT>"
                "<dEmi>20240510</dEmi><hEmi>143000</hEmi></ide><emit><CNPJ>07345182000181</CNPJ>"
                "<cRegTrib>3</cRegTrib></emit><dest/>")
                .arg(id, versao) +
            det + QStringLiteral("<total>") + total + QStringLiteral("<vCFe>1.00</vCFe></total><pgto>") +
            pgto + QStringLiteral("</pgto>") + depois + QStringLiteral("</infCFe></CFe>"))
        .toUtf8();
}

// A plain item for the cases whose subject lies elsewhere in the document.
const QString kItem = QStringLiteral(
    "<det nItem=\"1\"><prod><cProd>1</cProd><xProd>A</xProd><qCom>1.0000</qCom><vUnCom>1.00</vUnCom>"
    "<indRegra>A</indRegra></prod><imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST></ICMS00></ICMS></"
    "imposto></det>");

// One input and the checks on its result. conferir gets the document as const, so a case cannot
// change it before the loop compares the held text.
struct CasoLeitura {
    const char* nome;
    QByteArray xml;
    std::function<void(const TCFe&)> conferir;
};

// The same XML can read differently by layout version, which is why most cases state one. Items
// are also tied to what follows them: the case with a det but no total after it ends with an empty
// Det.
TEST(CFeLeitura, RegrasDeVersaoCodigosEGrupos) {
    const CasoLeitura casos[] = {
        {"prefixo do Id em minúsculas",
         montar(QStringLiteral("0.08"), kItem, {}, {}, {},
                QStringLiteral("cfe35240507345182000181590001234560001236543237")),
         [](const TCFe& c) {
             // Reading drops the prefix in lower case as well, while ChaveParaNomeArquivo refuses
             // it in that form.
             EXPECT_EQ(c.infCFe.ID, QStringLiteral("35240507345182000181590001234560001236543237"));
         }},
        {"observações em infAdic no layout 0.07",
         montar(
             QStringLiteral("0.07"), kItem, {}, {},
             QStringLiteral("<infAdic><infCpl>x</infCpl><obsFisco xCampo=\"a\"><xTexto>1</xTexto></obsFisco>"
                            "<obsFisco xCampo=\"b\"><xTexto>2</xTexto></obsFisco></infAdic>")),
         [](const TCFe& c) {
             // In layout 0.07 the notes sit inside infAdic and are stored in both lists, so
             // cfe.obsFisco can be used whatever the version. These assertions come first because
             // a missing entry would make Items throw.
             ASSERT_EQ(c.InfAdic.obsFisco.Count(), 2);
             ASSERT_EQ(c.obsFisco.Count(), 2);
             EXPECT_EQ(c.InfAdic.obsFisco.Items(1).xCampo, QStringLiteral("b"));
             EXPECT_EQ(c.obsFisco.Items(1).xTexto, QStringLiteral("2"));
         }},
        {"observações do documento no layout 0.08",
         montar(
             QStringLiteral("0.08"), kItem, {}, {},
             QStringLiteral("<infAdic><infCpl>x</infCpl></infAdic><obsFisco xCampo=\"a\"><xTexto>1</xTexto>"
                            "</obsFisco><obsFisco xCampo=\"b\"><xTexto>2</xTexto></obsFisco>")),
         [](const TCFe& c) {
             // From the document level the notes go to the document's list alone; the one in
             // InfAdic stays empty.
             EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
             EXPECT_EQ(c.obsFisco.Count(), 2);
         }},
        {"cAut ignorado antes de 0.09",
         montar(QStringLiteral("0.08"), kItem, {},
                QStringLiteral("<MP><cMP>04</cMP><vMP>1.00</vMP><cAut>77</cAut></MP>")),
         [](const TCFe& c) { EXPECT_TRUE(c.Pagto.Items(0).cAut.isEmpty()); }},
        {"cAut lido desde 0.09",
         montar(QStringLiteral("0.09"), kItem, {},
                QStringLiteral("<MP><cMP>04</cMP><vMP>1.00</vMP><cAut>77</cAut></MP>")),
         [](const TCFe& c) {
             // The payment is the same as in the case before. Only the version changed, from 0.08
             // to 0.09, and that is what makes cAut be read.
             EXPECT_EQ(c.Pagto.Items(0).cAut, QStringLiteral("77"));
             EXPECT_EQ(c.Pagto.Items(0).cMP, TCodigoMP::mpCartaodeDebito);
         }},
        {"meio de pagamento desconhecido",
         montar(QStringLiteral("0.09"), kItem, {}, QStringLiteral("<MP><cMP>77</cMP><vMP>1.00</vMP></MP>")),
         [](const TCFe& c) { EXPECT_EQ(c.Pagto.Items(0).cMP, TCodigoMP::mpDinheiro); }},
        {"combustível, observações do item e cANP",
         montar(QStringLiteral("0.10"),
                QStringLiteral("<det nItem=\"1\"><prod><cProd>G</cProd><indRegra>t</indRegra>"
                               "<obsFiscoDet xCampoDet=\"c1\"><xTextoDet>t1</xTextoDet></obsFiscoDet>"
                               "<obsFiscoDet xCampoDet=\"c2\"><xTextoDet>t2</xTextoDet></obsFiscoDet>"
                               "<cANP>320102001</cANP></prod><imposto/></det>")),
         [](const TCFe& c) {
             const TProd& p = c.Det.Items(0).Prod;
             // The XML has no element for EhCombustivel; the reader sets it from the rest of the
             // item.
             EXPECT_TRUE(p.EhCombustivel);
             // The lower-case "t" is accepted, so the document is read with the tolerant tables;
             // the strict ler would throw here.
             EXPECT_EQ(p.indRegra, TindRegra::irTruncamento);
             ASSERT_EQ(p.obsFiscoDet.Count(), 2);
             // Joining name and text shows that they come from the same group: a mix-up would give
             // "c2t1".
             EXPECT_EQ(p.obsFiscoDet.Items(1).xCampoDet + p.obsFiscoDet.Items(1).xTextoDet,
                       QStringLiteral("c2t2"));
             EXPECT_EQ(p.cANP, 320102001);
         }},
        {"totais do ISSQN em campos próprios",
         montar(QStringLiteral("0.08"), kItem,
                QStringLiteral(
                    "<ISSQNtot><vBC>3.00</vBC><vISS>0.15</vISS><vPIS>1.00</vPIS><vCOFINS>1.50</vCOFINS>"
                    "<vPISST>2.00</vPISST><vCOFINSST>2.50</vCOFINSST></ISSQNtot>")),
         [](const TCFe& c) {
             const TISSQNtot& t = c.Total.ISSQNtot;
             // The five amounts are all different, so reading vPISST into vPIS, or swapping any
             // other two, changes the joined text.
             EXPECT_EQ(d(t.vPIS) + QLatin1Char('|') + d(t.vPISST) + QLatin1Char('|') + d(t.vCOFINS) +
                           QLatin1Char('|') + d(t.vCOFINSST) + QLatin1Char('|') + d(t.vISS),
                       QStringLiteral("1.0000|2.0000|1.5000|2.5000|0.1500"));
             // ICMSTot has a vPIS of its own. It must stay zero, because the element was found
             // inside ISSQNtot.
             EXPECT_TRUE(c.Total.ICMSTot.vPIS.isZero());
         }},
        {"CST 91 é o ICMS devido a outra UF",
         montar(QStringLiteral("0.08"),
                QStringLiteral("<det nItem=\"1\"><prod/><imposto><ICMS><ICMS00><Orig>2</Orig><CST>91</CST>"
                               "<pICMS>7,00</pICMS></ICMS00></ICMS></imposto></det>")),
         [](const TCFe& c) {
             const TICMS& i = c.Det.Items(0).Imposto.ICMS;
             // "91" sits in an ICMS00 group, yet the value comes from the CST and not from the
             // name of the group.
             EXPECT_EQ(i.CST, TCSTIcms::cstICMSOutraUF);
             EXPECT_EQ(i.orig, TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil);
             // The input has a decimal comma, "7,00", and still reads as 7.
             EXPECT_EQ(d(i.pICMS), QStringLiteral("7.0000"));
             EXPECT_EQ(c.Emit.cRegTrib, TRegTrib::RTRegimeNormal);
         }},
        {"só o CSOSN",
         montar(
             QStringLiteral("0.08"),
             QStringLiteral(
                 "<det nItem=\"1\"><prod/><imposto><ICMS><ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN>"
                 "</ICMSSN102></ICMS><ISSQN><vAliq>2.00</vAliq><cNatOp>01</cNatOp></ISSQN></imposto></det>")),
         [](const TCFe& c) {
             const TImposto& i = c.Det.Items(0).Imposto;
             // A new item starts with cst00, so reading has to empty the CST when the group brings
             // a CSOSN. Otherwise the item would carry both codes.
             EXPECT_EQ(i.ICMS.CST, TCSTIcms::cstVazio);
             EXPECT_EQ(i.ICMS.CSOSN, TCSOSNIcms::csosn102);
             EXPECT_EQ(i.ISSQN.cNatOp, 1);
             EXPECT_EQ(i.ISSQN.indIncFisc, TindIncentivo::iiSim); // absent reads as the first value
         }},
        {"aspas simples",
         QByteArray("<CFe><infCFe versao='0.08' Id='CFe35240507345182000181590001234560001236543237'><ide>"
                    "<nserieSAT>1</nserieSAT></ide><det nItem='7'><prod><cProd>x</cProd></prod></det><total/>"
                    "</infCFe></CFe>"),
         [](const TCFe& c) {
             // Single quotes are valid XML, and here versao also comes before Id, so neither the
             // kind of quote nor the order of the attributes may matter.
             ASSERT_EQ(c.Det.Count(), 1);
             EXPECT_EQ(c.Det.Items(0).nItem, 7);
             EXPECT_EQ(c.infCFe.ID, QStringLiteral("35240507345182000181590001234560001236543237"));
         }},
        {"itens sem total depois deles",
         QByteArray(
             "<CFe><infCFe versao=\"0.08\" Id=\"CFe35240507345182000181590001234560001236543237\"><ide>"
             "<nserieSAT>1</nserieSAT></ide><det nItem=\"1\"><prod/></det></infCFe></CFe>"),
         [](const TCFe& c) { EXPECT_EQ(c.Det.Count(), 0); }},
        {"atributo com o mesmo nome mais adiante",
         QByteArray("<CFe><infCFe versaoDadosEnt=\"0.09\"><ide/><infAdic><infCpl>Id=\"../../x\" versao=\"9\""
                    "</infCpl></infAdic></infCFe></CFe>"),
         [](const TCFe& c) {
             // Attributes count only on the start tag of infCFe. The look-alikes inside infCpl
             // stay plain text, and versaoDadosEnt is not mistaken for versao, which therefore
             // stays zero.
             EXPECT_TRUE(c.infCFe.ID.isEmpty());
             EXPECT_TRUE(c.infCFe.versao.isZero());
             EXPECT_EQ(c.InfAdic.infCpl, QStringLiteral("Id=\"../../x\" versao=\"9\""));
         }},
        {"texto em ISO-8859-1",
         QByteArray(
             "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><CFe><infCFe><ide/><dest><xNome>JOS\xC9 \xC7"
             "</xNome></dest></infCFe></CFe>"),
         [](const TCFe& c) { EXPECT_EQ(c.Dest.xNome, QStringLiteral("JOSÉ Ç")); }},
        {"UTF-8 sem declaração",
         QByteArray("<CFe><infCFe><ide/><dest><xNome>JOS\xC3\x89</xNome></dest></infCFe></CFe>"),
         [](const TCFe& c) { EXPECT_EQ(c.Dest.xNome, QStringLiteral("JOSÉ")); }},
    };
    // Each case reads into a new document, so nothing carries over from the one before, and the
    // trace adds the case's name to its failures.
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        TCFe cfe;
        ASSERT_NO_THROW(cfe.SetXMLString(c.xml));
        c.conferir(cfe);
        // The held text is the input byte for byte, also for the ISO-8859-1 case: decoding affects
        // the fields, not the stored bytes.
        EXPECT_EQ(cfe.XMLOriginal(), c.xml);
    }
}

// A published layout puts line breaks between the attributes of infCFe: valid XML, read as such; a
// complete CF-e without its key is refused instead of being written back with an empty Id.
TEST(CFeLeitura, AtributosEmLinhasSeparadasEChaveObrigatoria) {
    QByteArray quebrado = arquivo("cfe-sat-008.xml");
    quebrado.replace("<infCFe Id=", "<infCFe\r\n    Id=");
    quebrado.replace(" versao=\"0.08\" versaoDadosEnt=", "\n\tversao=\"0.08\"\n\tversaoDadosEnt=");
    // replace does nothing when its pattern is not found. Without this check, a change in the
    // sample's spacing would leave the test running on the unbroken text and still passing.
    ASSERT_NE(quebrado, arquivo("cfe-sat-008.xml"));
    TCFe cfe;
    cfe.SetXMLString(quebrado);
    EXPECT_EQ(cfe.infCFe.ID, QStringLiteral("35240507345182000181590001234560001236543237"));
    EXPECT_EQ(cfe.infCFe.versao.toString(2), QStringLiteral("0.08"));
    // The line breaks leave no trace in what is written, since GerarXML works from the fields.
    EXPECT_EQ(cfe.GerarXML(false), arquivo("cfe-completo-008.xml"));

    QByteArray semChave = arquivo("cfe-sat-008.xml");
    semChave.replace("Id=\"CFe35240507345182000181590001234560001236543237\" ", "");
    TCFe outro;
    outro.SetXMLString(arquivo("cfe-sat-008.xml"));
    // The missing key is noticed before the old content is cleared, so the document keeps both its
    // text and its two items. An invalid date, in the next test, is found too late for that.
    EXPECT_THROW(outro.SetXMLString(semChave), EOrtaException);
    EXPECT_EQ(outro.XMLOriginal(), arquivo("cfe-sat-008.xml")) << "the document keeps what it held";
    EXPECT_EQ(outro.Det.Count(), 2);
}

TEST(CFeLeitura, DataOuNumeroInvalidoInterrompeALeitura) {
    QByteArray mes13 = arquivo("cfe-sat-008.xml");
    mes13.replace("<dEmi>20240510</dEmi>", "<dEmi>20241310</dEmi>");
    TCFe cfe;
    // The sale gives the document an item beforehand, so the empty Det checked below proves that
    // it was cleared.
    vendaEmDinheiro(cfe);
    try {
        cfe.SetXMLString(mes13);
        FAIL() << "o mês 13 foi aceito";
    } catch (const EOrtaException& e) {
        // The message quotes the text as it stood in the XML, which lets the user find it there.
        EXPECT_EQ(e.mensagem(), QStringLiteral("'20241310' não é uma data ou hora válida"));
    }
    // What came before the date was read; the document was cleared for the complete CF-e and holds no text.
    EXPECT_EQ(cfe.infCFe.ID, QStringLiteral("35240507345182000181590001234560001236543237"));
    EXPECT_EQ(cfe.ide.nCFe, 123);
    EXPECT_EQ(cfe.Det.Count(), 0);
    EXPECT_TRUE(cfe.XMLOriginal().isEmpty());

    // Sale data is merged, so the text of the document stays as it was.
    TCFe venda;
    // Gives the new document a text to hold; otherwise there would be nothing to compare after the
    // failure.
    const QByteArray anterior = venda.GerarXML(true);
    QByteArray item = arquivo("venda-009.xml");
    // Spoils the second item, so the first has already been read when the error comes.
    item.replace("<det nItem=\"2\">", "<det nItem=\"dois\">");
    EXPECT_THROW(venda.SetXMLString(item), EOrtaException);
    EXPECT_EQ(venda.XMLOriginal(), anterior);
    // The merge is not undone: the first item stays in the list although SetXMLString threw. A
    // caller that wants the earlier state back has to restore it itself.
    EXPECT_EQ(venda.Det.Count(), 1);

    QByteArray hora = arquivo("cfe-sat-008.xml");
    // Minute 61 is refused like month 13, so hours are validated as well as dates.
    hora.replace("<hEmi>143000</hEmi>", "<hEmi>146100</hEmi>");
    EXPECT_THROW(TCFe().SetXMLString(hora), EOrtaException);
}

TEST(CFeLeitura, MuitosItensEObservacoesLidosNumaPassada) {
    // Searching each group again from the start would take minutes here.
    QString det, obs;
    for (int i = 1; i <= 2000; ++i)
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd></prod><imposto/></det>").arg(i);
    for (int i = 1; i <= 10000; ++i)
        obs += QStringLiteral("<obsFisco xCampo=\"c%1\"><xTexto>t</xTexto></obsFisco>").arg(i);
    TCFe cfe;
    // Version 0.08 matches the place of the notes, directly under infCFe after pgto.
    cfe.SetXMLString(montar(QStringLiteral("0.08"), det, {}, {}, obs));
    ASSERT_EQ(cfe.Det.Count(), 2000);
    // Index 1999 must hold item 2000: the order of the XML is kept.
    EXPECT_EQ(cfe.Det.Items(1999).Prod.cProd, QStringLiteral("2000"));
    ASSERT_EQ(cfe.obsFisco.Count(), 10000);
    EXPECT_EQ(cfe.obsFisco.Items(9999).xCampo, QStringLiteral("c10000"));
}

// The refusal has to come before anything is cleared or read. That is why each case starts from a
// loaded CF-e and then looks at its text, its items and a field.
TEST(CFeLeitura, XmlHostilRecusadoSemMexerNoDocumento) {
    const QByteArray casos[] = {
        // Entities declared in a DOCTYPE, expanded a billion times or read from a file.
        "<?xml version=\"1.0\"?><!DOCTYPE CFe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<CFe><infCFe "
        "versao=\"0.08\"><ide><nserieSAT>1</nserieSAT></ide><dest><xNome>&d;&d;&d;</xNome></dest>"
        "</infCFe></CFe>",
        "<!DOCTYPE CFe [<!ENTITY x SYSTEM "
        "\"file:///etc/passwd\">]><CFe><infCFe><ide><nserieSAT>1</nserieSAT></ide>"
        "<infAdic><infCpl>&x;</infCpl></infAdic></infCFe></CFe>",
        "<!DOCTYPE CFe SYSTEM \"http://127.0.0.1:9/cfe.dtd\"><CFe><infCFe><ide><nserieSAT>1</nserieSAT></ide>"
        "</infCFe></CFe>",
        // Declared after a comment, or in lower case.
        "<?xml version=\"1.0\"?><!-- x --><!doctype "
        "CFe><CFe><infCFe><ide><nserieSAT>1</nserieSAT></ide></infCFe></CFe>",
    };
    for (const QByteArray& xml : casos) {
        // The cases have no names, so the first 60 bytes of the XML identify the one that failed.
        SCOPED_TRACE(xml.left(60).toStdString());
        TCFe cfe;
        cfe.SetXMLString(arquivo("cfe-sat-008.xml"));
        const QByteArray antes = cfe.XMLOriginal();
        try {
            cfe.SetXMLString(xml);
            // Unlike FAIL, this does not leave the test, so the checks below and the remaining
            // cases still run.
            ADD_FAILURE() << "aceito";
        } catch (const EOrtaException& e) {
            // Looking for the word shows that the declaration itself was the reason, and not some
            // later parsing error. It holds for the lower-case doctype too.
            EXPECT_TRUE(e.mensagem().contains(QLatin1String("DOCTYPE"))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(cfe.XMLOriginal(), antes);
        EXPECT_EQ(cfe.Det.Count(), 2);
        EXPECT_EQ(cfe.Dest.xNome, QStringLiteral("MARIA DA SILVA"));
    }
}

} // namespace

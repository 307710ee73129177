// The reader over every group of the document: items, products and taxes, totals, transport, payments
// and the closing groups, by layout version; each case a small document written for the test.

#include "NFeTeste.h"
#include "NFeTesteComum.h"

using namespace nfeteste;

namespace {

// The text that ler and mensagem give back when nothing was thrown, so one comparison covers both
// success and the exact error.
const QString kSemExcecao = QStringLiteral("<sem exceção>");

// Wraps the body in the smallest document the reader accepts; no ide or other group is added, so a
// test sees just what it wrote. The three texts are substituted in a single call, so a percent
// sign followed by a digit inside the body is not taken for a placeholder.
QString doc(const QString& corpo, const char* versao = "4.00") {
    return QStringLiteral(
               "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"%1\" Id=\"NFe%2\">"
               "%3</infNFe></NFe>")
        .arg(QLatin1String(versao), QLatin1String(kChave1), corpo);
}

// The imposto element is written even when no taxes are given, so by default an item has an empty
// tax group rather than none.
QString det(const QString& prod, const QString& imposto = QString(), const char* nItem = "1") {
    return QStringLiteral("<det nItem=\"%1\"><prod>%2</prod><imposto>%3</imposto></det>")
        .arg(QLatin1String(nItem), prod, imposto);
}

QString icms(const QString& grupos) {
    return QStringLiteral("<ICMS>") + grupos + QStringLiteral("</ICMS>");
}

// The parse result is dereferenced without a check, so this helper and the next accept only
// literals that are valid numbers.
Currency c(const char* texto) {
    return *Currency::parse(QLatin1String(texto));
}
ortaga::Decimal<4> d4(const char* texto) {
    return *ortaga::Decimal<4>::parse(QLatin1String(texto));
}

} // namespace

// One product filled with nearly every optional group, followed by two small ones. The nItem
// attributes are 5, 9 and 12 on purpose: the model numbers items by position as 1, 2 and 3, so
// code that looks an item up by the attribute of the file would miss it.
TEST(LeitorXmlGrupos, ItemsAreNumberedInOrderAndProductsKeepTheirPlaces) {
    const QString prod = QStringLiteral(
        "<cProd>A1</cProd><cEAN>SEM GTIN</cEAN><xProd>PARAFUSO</xProd><NCM>73181500</NCM><NVE>AA0001</NVE>"
        "<NVE>AB0002</NVE><CEST>0100100</CEST><indEscala>N</indEscala><CNPJFab>11222333000181</CNPJFab>"
        "<cBenef>SP000001</cBenef><gCred><cCredPresumido>SP1</cCredPresumido><pCredPresumido>1.2345"
        "</pCredPresumido><vCredPresumido>0.50</vCredPresumido></gCred><CFOP>5102</CFOP><uCom>CX</uCom>"
        "<qCom>1.123456</qCom><vUnCom>0.1234567891</vUnCom><vProd>10,50</vProd><uTrib>UN</uTrib>"
        "<qTrib>12.0000</qTrib><vUnTrib>0.8750000000</vUnTrib><vDesc>1.00</vDesc><xPed>PED-9</xPed>"
        "<DI><nDI>2601</nDI><dDI>2026-01-05</dDI><xLocDesemb>SANTOS</xLocDesemb><UFDesemb>SP</UFDesemb>"
        "<dDesemb>2026-01-06</dDesemb><tpViaTransp>01</tpViaTransp><vAFRMM>3.10</vAFRMM>"
        "<tpIntermedio>1</tpIntermedio><CPF>12345678909</CPF><cExportador>EXP</cExportador><adi>"
        "<nAdicao>1</nAdicao><nSeqAdic>2</nSeqAdic><cFabricante>FAB</cFabricante></adi></DI>"
        "<DI><nDI>2602</nDI><tpViaTransp>1</tpViaTransp></DI>"
        "<rastro><nLote>L1</nLote><qLote>5.125</qLote><dFab>2026-01-01</dFab><dVal>2027-01-01</dVal></rastro>"
        "<med><cProdANVISA>1234567890123</cProdANVISA><vPMC>19.90</vPMC></med>"
        "<arma><tpArma>0</tpArma><nSerie>S1</nSerie><nCano>C1</nCano><descr>REVOLVER</descr></arma>");
    const QString corpo = det(prod, QString(), "5") +
                          det(QStringLiteral("<cProd>B</cProd>"), QString(), "9") +
                          det(QStringLiteral("<cProd>C</cProd><indTot>1</indTot>"), QString(), "12");
    TNFe nfe;
    ASSERT_EQ(ler(doc(corpo), nfe), kSemExcecao);
    // The count is asserted before the items are indexed, here and in the other tests, so that a
    // missing group ends the test instead of reading past the end of a list.
    ASSERT_EQ(nfe.Det.Count(), 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(nfe.Det[n].Prod.nItem, n + 1) << "the nItem attribute is not the item's number";
    const TProd& p = nfe.Det[0].Prod;
    EXPECT_EQ(p.xProd, QStringLiteral("PARAFUSO"));
    ASSERT_EQ(p.NVE.Count(), 2);
    EXPECT_EQ(p.NVE[1].NVE, QStringLiteral("AB0002"));
    EXPECT_EQ(p.indEscala, TpcnIndEscala::ieNaoRelevante);
    ASSERT_EQ(p.CredPresumido.Count(), 1);
    // Rates of this kind are held in a four-place decimal of their own type, hence d4 here and c
    // for amounts.
    EXPECT_EQ(p.CredPresumido[0].pCredPresumido, d4("1.2345"));
    EXPECT_EQ(p.qCom, c("1.1235")) << "six places rounded to four";
    EXPECT_EQ(p.vUnCom, *ortaga::Decimal<10>::parse(QStringLiteral("0.1234567891"))) << "ten places kept";
    EXPECT_EQ(p.vProd, c("10.50")) << "a comma separates the decimals too";
    // Absence and the value 1 give opposite results: an item without indTot is taken as not adding
    // to the total, while the third item, which has it, adds.
    EXPECT_EQ(p.IndTot, TpcnIndicadorTotal::itNaoSomaTotalNFe) << "indTot absent";
    EXPECT_EQ(nfe.Det[2].Prod.IndTot, TpcnIndicadorTotal::itSomaTotalNFe);
    ASSERT_EQ(p.DI.Count(), 2);
    EXPECT_EQ(p.DI[0].tpViaTransp, p.DI[1].tpViaTransp) << "\"01\" and \"1\" alike";
    EXPECT_EQ(p.DI[0].tpViaTransp, TpcnTipoViaTransp::tvMaritima);
    // The import declaration has one field for both documents, so the CPF of the file ends up in
    // CNPJ.
    EXPECT_EQ(p.DI[0].CNPJ, QStringLiteral("12345678909"));
    EXPECT_EQ(p.DI[0].dDesemb, QDate(2026, 1, 6));
    ASSERT_EQ(p.DI[0].adi.Count(), 1);
    // The tag is nSeqAdic, the model's field nSeqAdi.
    EXPECT_EQ(p.DI[0].adi[0].nSeqAdi, 2);
    ASSERT_EQ(p.rastro.Count(), 1);
    EXPECT_EQ(p.rastro[0].qLote, c("5.125"));
    ASSERT_EQ(p.med.Count(), 1);
    EXPECT_EQ(p.med[0].vPMC, c("19.90"));
    ASSERT_EQ(p.arma.Count(), 1);
    EXPECT_EQ(p.arma[0].descr, QStringLiteral("REVOLVER"));
}

// The CST digits alone do not settle the variant; the name of the group does too. CST 60 reads as
// cst60 inside ICMS60 but as cstRep60 inside ICMSST, and CST 90 as cstPart90 inside ICMSPart. A
// group with a CSOSN leaves CST at cstVazio, and a group with a CST leaves CSOSN at csosnVazio, so
// just one of the two is filled in these cases.
TEST(LeitorXmlGrupos, IcmsVariantCarriedByItsCodes) {
    const struct {
        const char* grupos;
        TCSTIcms cst;
        TCSOSNIcms csosn;
    } casos[] = {
        {"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", TCSTIcms::cstVazio, TCSOSNIcms::csosn102},
        {"<ICMS90><orig>0</orig><CST>90</CST></ICMS90>", TCSTIcms::cst90, TCSOSNIcms::csosnVazio},
        {"<ICMSPart><orig>0</orig><CST>90</CST><UFST>MG</UFST></ICMSPart>", TCSTIcms::cstPart90,
         TCSOSNIcms::csosnVazio},
        {"<ICMSPart><orig>0</orig><CST>10</CST></ICMSPart>", TCSTIcms::cstPart10, TCSOSNIcms::csosnVazio},
        {"<ICMSST><orig>0</orig><CST>60</CST></ICMSST>", TCSTIcms::cstRep60, TCSOSNIcms::csosnVazio},
        {"<ICMSST><orig>0</orig><CST>41</CST></ICMSST>", TCSTIcms::cstRep41, TCSOSNIcms::csosnVazio},
        {"<ICMS60><orig>0</orig><CST>60</CST></ICMS60>", TCSTIcms::cst60, TCSOSNIcms::csosnVazio},
    };
    for (const auto& caso : casos) {
        TNFe nfe;
        ASSERT_EQ(ler(doc(det(QString(), icms(QLatin1String(caso.grupos)))), nfe), kSemExcecao)
            << caso.grupos;
        EXPECT_EQ(nfe.Det[0].Imposto.ICMS.CST, caso.cst) << caso.grupos;
        EXPECT_EQ(nfe.Det[0].Imposto.ICMS.CSOSN, caso.csosn) << caso.grupos;
    }

    TNFe sn;
    // Reads the first row of the table again, so the ICMSSN102 case has to stay first. It carries
    // only the origin and the CSOSN, which shows what the fields without a tag become.
    ASSERT_EQ(ler(doc(det(QString(), icms(QLatin1String(casos[0].grupos)))), sn), kSemExcecao);
    const TICMS& s = sn.Det[0].Imposto.ICMS;
    EXPECT_EQ(s.orig, TOrigemMercadoria::oeNacional);
    EXPECT_EQ(s.modBC, TpcnDeterminacaoBaseIcms::dbiNenhum);
    // These two enumerations are compared as integers: without their tags both read back as 255,
    // while modBC has a named value for the same situation.
    EXPECT_EQ(int(s.modBCST), 255);
    EXPECT_EQ(int(s.motDesICMS), 255);
    EXPECT_EQ(s.vBC, Currency());

    // Two variants: the later one in the reading order wins whole.
    TNFe dois;
    // ICMS20 stands first in the file and ICMS00 second, yet ICMS20 wins, so the order that counts
    // is the reader's own and not the document's. The groups disagree on purpose: the base is
    // 90.00 in one and 100.00 in the other, the origin 0 and 1. Any mixture of the two would show.
    ASSERT_EQ(ler(doc(det(QString(), icms(QStringLiteral(
                                         "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.00"
                                         "</pRedBC><vBC>90.00</vBC><pICMS>18.00</pICMS><vICMS>16.20</vICMS>"
                                         "</ICMS20><ICMS00><orig>1</orig><CST>00</CST><vBC>100.00</vBC>"
                                         "<pICMS>18.00</pICMS><vICMS>18.00</vICMS><pRedAdRem>0</pRedAdRem>"
                                         "<motRedAdRem>1</motRedAdRem></ICMS00>")))),
                  dois),
              kSemExcecao);
    const TICMS& v = dois.Det[0].Imposto.ICMS;
    EXPECT_EQ(v.CST, TCSTIcms::cst20);
    // The base of ICMS20 is 100.00 less the 10% of pRedBC; 100.00 here would mean that ICMS00 had
    // overwritten it.
    EXPECT_EQ(v.vBC, c("90.00"));
    EXPECT_EQ(v.pRedBC, c("10.00"));
    EXPECT_EQ(v.orig, TOrigemMercadoria::oeNacional);
    EXPECT_EQ(v.motRedAdRem, TmotRedAdRem{}) << "read only beside a reduction";
}

// An IPI group may come without IPINT or IPITrib and so without a CST. The code then depends on
// tpNF, as the first two rows show with the same IPI text; a CST in either subgroup is used as it
// stands.
TEST(LeitorXmlGrupos, IpiPisAndCofins) {
    const struct {
        const char* tpNF;
        const char* ipi;
        TpcnCstIpi cst;
    } casos[] = {
        {"1", "<IPI><cEnq>999</cEnq></IPI>", TpcnCstIpi::ipi03},
        {"0", "<IPI><cEnq>999</cEnq></IPI>", TpcnCstIpi::ipi53},
        {"1", "<IPI><cEnq>999</cEnq><IPINT><CST>52</CST></IPINT></IPI>", TpcnCstIpi::ipi52},
        {"1",
         "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI>"
         "</IPITrib></IPI>",
         TpcnCstIpi::ipi50},
    };
    for (const auto& caso : casos) {
        // The ide group is placed ahead of the item because the reader needs tpNF to settle the
        // IPI code.
        const QString ide = QStringLiteral("<ide><tpNF>%1</tpNF></ide>").arg(QLatin1String(caso.tpNF));
        TNFe nfe;
        ASSERT_EQ(ler(doc(ide + det(QString(), QLatin1String(caso.ipi))), nfe), kSemExcecao) << caso.ipi;
        EXPECT_EQ(nfe.Det[0].Imposto.IPI.CST, caso.cst) << caso.tpNF << caso.ipi;
    }

    // PISOutr carries both a percentage and a quantity with its rate, and the reader has to keep
    // both instead of choosing one. COFINSQtde has only the quantity form: 2.0000 at 0.5000 gives
    // 1.00. In PISST, 1.65% of 10.00 is 0.165, written as 0.17.
    const QString impostos = QStringLiteral(
        "<II><vBC>200.00</vBC><vDespAdu>1.00</vDespAdu><vII>20.00</vII><vIOF>0.50</vIOF></II>"
        "<PIS><PISOutr><CST>99</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><qBCProd>3.5000</qBCProd>"
        "<vAliqProd>0.1234</vAliqProd><vPIS>1.65</vPIS></PISOutr></PIS>"
        "<PISST><vBC>10.00</vBC><pPIS>1.65</pPIS><vPIS>0.17</vPIS><indSomaPISST>1</indSomaPISST></PISST>"
        "<COFINS><COFINSQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
        "<vCOFINS>1.00</vCOFINS></COFINSQtde></COFINS>"
        "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pICMSInter>12.00</pICMSInter><vICMSUFDest>6.00</"
        "vICMSUFDest>"
        "</ICMSUFDest>");
    TNFe nfe;
    ASSERT_EQ(ler(doc(det(QString(), impostos)), nfe), kSemExcecao);
    const TImposto& imp = nfe.Det[0].Imposto;
    EXPECT_EQ(imp.II.vBc, c("200.00"));
    EXPECT_EQ(imp.PIS.CST, TCSTPis::pis99);
    EXPECT_EQ(imp.PIS.vBC, c("100.00"));
    EXPECT_EQ(imp.PIS.pPIS, c("1.65"));
    EXPECT_EQ(imp.PIS.qBCProd, c("3.5"));
    EXPECT_EQ(imp.PIS.vAliqProd, c("0.1234"));
    // PIS and PISST spell the field differently in the model, pPIS and pPis, though the tag is the
    // same.
    EXPECT_EQ(imp.PISST.pPis, c("1.65"));
    EXPECT_EQ(imp.PISST.indSomaPISST, TIndSomaPISST::ispPISSTCompoe);
    EXPECT_EQ(imp.COFINS.CST, TCSTCofins::cof03);
    EXPECT_EQ(imp.COFINS.vCOFINS, c("1.00"));
    EXPECT_EQ(imp.ICMSUFDest.vICMSUFDest, c("6.00"));
}

// Fuel data has tags in more than one spelling. The gas share is read from pMixGN or qMixGN into
// the same field, so the document is built with a placeholder as tag name and read once for each.
TEST(LeitorXmlGrupos, FuelReadsBothStateFieldsAndBothNamesOfTheGasShare) {
    const QString comb = QStringLiteral(
        "<comb><cProdANP>210203001</cProdANP><%1>12.5000</%1><descANP>GLP</descANP><CODIF>123</CODIF>"
        "<qTemp>1.5000</qTemp><UFCons>SP</UFCons><UFcons>RJ</UFcons><CIDE><qBCProd>10.0000</qBCProd>"
        "<vAliqProd>0.1000</vAliqProd><vCIDE>1.00</vCIDE></CIDE><encerrante><nBico>1</nBico><nTanque>2"
        "</nTanque><vEncIni>100.125</vEncIni><vEncFin>200.250</vEncFin></encerrante><pBio>10.0000</pBio>"
        "<origComb><indImport>1</indImport><cUFOrig>35</cUFOrig><pOrig>100.0000</pOrig></origComb>"
        "<ICMSCons><vBCICMSSTCons>5.00</vBCICMSSTCons><vICMSSTCons>0.90</vICMSSTCons><UFCons>MG</UFCons>"
        "</ICMSCons></comb>");
    for (const char* nome : {"pMixGN", "qMixGN"}) {
        TNFe nfe;
        // A single arg call fills both the opening and the closing tag, because it replaces every
        // occurrence of the placeholder.
        ASSERT_EQ(ler(doc(det(comb.arg(QLatin1String(nome)))), nfe), kSemExcecao);
        const TComb& f = nfe.Det[0].Prod.comb;
        EXPECT_EQ(f.pMixGN, c("12.5")) << nome;
        EXPECT_EQ(f.cProdANP, 210203001);
        // The document holds UFCons with SP and UFcons with RJ side by side, and the value of
        // UFCons is the one kept.
        EXPECT_EQ(f.UFcons, QStringLiteral("SP"));
        EXPECT_EQ(f.ICMSCons.UFcons, QStringLiteral("MG")) << "the group's own UFCons replaces comb's UFcons";
        EXPECT_EQ(f.CIDE.vCIDE, c("1.00"));
        EXPECT_EQ(f.encerrante.nTanque, 2);
        EXPECT_EQ(f.encerrante.vEncFin, c("200.25"));
        ASSERT_EQ(f.origComb.Count(), 1);
        EXPECT_EQ(f.origComb[0].cUFOrig, 35);
    }
}

// The selective tax, IBS and CBS groups of an item, nested several levels deep, with figures
// chosen so that a value landing in a neighbouring field is noticed. Selective tax is 1.5% of
// 100.00, or 1.50; CBS is 0.9% of 100.00, or 0.90.
TEST(LeitorXmlGrupos, ReformGroupsOfAnItem) {
    const QString ibscbs = QStringLiteral(
        "<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>100.00</vBCIS><pIS>1.5000</pIS>"
        "<vIS>1.50</vIS></IS>"
        "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>100.00</vBC>"
        "<gIBSUF><pIBSUF>0.1000</pIBSUF><gDif><pDif>10.0000</pDif><vDif>0.01</vDif></gDif>"
        "<gRed><pRedAliq>20.0000</pRedAliq><pAliqEfet>0.0800</pAliqEfet></gRed><vIBSUF>0.08</vIBSUF></gIBSUF>"
        "<gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.08</vIBS>"
        "<gCBS><pCBS>0.9000</pCBS><gDevTrib><vDevTrib>0.02</vDevTrib></gDevTrib><vCBS>0.90</vCBS></gCBS>"
        "<gTribRegular><CSTReg>000</CSTReg><cClassTribReg>000001</cClassTribReg>"
        "<pAliqEfetRegCBS>0.9000</pAliqEfetRegCBS><vTribRegCBS>0.90</vTribRegCBS></gTribRegular></gIBSCBS>"
        "<gAjusteCompet><competApur>2026-02</competApur><vIBS>1.00</vIBS><vCBS>2.00</vCBS></gAjusteCompet>"
        "<gCredPresOper><vBCCredPres>50.00</vBCCredPres><cCredPres>01</cCredPres><gCBSCredPres>"
        "<pCredPres>1.0000</pCredPres><vCredPres>0.50</vCredPres></gCBSCredPres></gCredPresOper></IBSCBS>");
    TNFe nfe;
    ASSERT_EQ(ler(doc(det(QString(), ibscbs)), nfe), kSemExcecao);
    const TImposto& imp = nfe.Det[0].Imposto;
    EXPECT_EQ(imp.ISel.pIS, d4("1.5"));
    EXPECT_EQ(imp.ISel.vIS, c("1.50"));
    const TIBSCBS& r = imp.IBSCBS;
    EXPECT_EQ(r.CST, TCSTIBSCBS::cst000);
    EXPECT_EQ(r.gIBSCBS.vBC, c("100"));
    EXPECT_EQ(r.gIBSCBS.gIBSUF.pIBSUF, d4("0.1"));
    EXPECT_EQ(r.gIBSCBS.gIBSUF.gDif.pDif, d4("10"));
    // The rate of 0.1000 less the reduction of 20% gives 0.0800, a value different from pIBSUF, so
    // the two fields cannot be confused.
    EXPECT_EQ(r.gIBSCBS.gIBSUF.gRed.pAliqEfet, d4("0.08"));
    EXPECT_EQ(r.gIBSCBS.gIBSUF.vIBSUF, c("0.08"));
    EXPECT_EQ(r.gIBSCBS.gCBS.gDevTrib.vDevTrib, c("0.02"));
    EXPECT_EQ(r.gIBSCBS.gCBS.vCBS, c("0.90"));
    EXPECT_EQ(r.gIBSCBS.gTribRegular.pAliqEfetRegCBS, d4("0.9"));
    // The period comes as year and month only; the model stores a date, set to the first day of
    // that month.
    EXPECT_EQ(r.gAjusteCompet.competApur, QDate(2026, 2, 1));
    EXPECT_EQ(r.gCredPresOper.gCBSCredPres.vCredPres, c("0.50"));
    EXPECT_EQ(nfe.Det[0].Prod.tpCredPresIBSZFM, TTpCredPresIBSZFM::tcpNenhum) << "absent";

    // Errors that stop the reading. Once gAjusteCompet is present its period is required, and a
    // missing one is reported as an empty date; month 13 is refused with its text quoted. The last
    // two rows are codes outside their enumeration, and there the message names the type.
    const struct {
        QString texto;
        const char* erro;
    } falhas[] = {
        {doc(det(QString(), QStringLiteral("<IBSCBS><CST>000</CST><gAjusteCompet><vIBS>1.00</vIBS>"
                                           "</gAjusteCompet></IBSCBS>"))),
         "'' não é uma data válida"},
        {doc(det(QString(), QStringLiteral("<IBSCBS><CST>000</CST><gAjusteCompet><competApur>2026-13"
                                           "</competApur></gAjusteCompet></IBSCBS>"))),
         "'2026-13' não é uma data válida"},
        {doc(det(QStringLiteral("<tpCredPresIBSZFM>9</tpCredPresIBSZFM>"))),
         "Valor string inválido para TTpCredPresIBSZFM: 9"},
        {doc(det(QString(), QStringLiteral("<IBSCBS><CST>999</CST></IBSCBS>"))),
         "Valor string inválido para TCSTIBSCBS: 999"},
    };
    for (const auto& f : falhas) {
        TNFe outro;
        // Compared as UTF-8 bytes, since the expected messages are plain char literals with
        // accents.
        EXPECT_EQ(ler(f.texto, outro).toStdString(), f.erro);
        // A failed reading does not roll back: the item being read is already in the list, so
        // after an error the caller holds a partly filled model.
        EXPECT_EQ(outro.Det.Count(), 1) << "the items read so far stay";
    }
}

// In dest, entrega and autXML the document may be a CNPJ or a CPF, and either one goes to the
// single field CNPJCPF. The country is left out of every address here, to tell the places that get
// a default from those that do not.
TEST(LeitorXmlGrupos, PartiesPlacesAndAddresses) {
    const QString corpo = QStringLiteral(
        "<emit><CNPJ>12345678000195</CNPJ><xNome>LOJA</xNome><enderEmit><xLgr>RUA</xLgr></enderEmit></emit>"
        "<avulsa><CNPJ>00394460000141</CNPJ><xOrgao>SEFAZ</xOrgao><dEmi>2026-12-01</dEmi><vDAR>10.00</vDAR>"
        "</avulsa>"
        "<dest><CPF>12345678909</CPF><xNome>JO&amp;lt;O &amp;amp; FILHOS</xNome><enderDest><xLgr>AV</xLgr>"
        "<cMun>3304557</cMun><UF>RJ</UF></enderDest><indIEDest>9</indIEDest><email>a@b.com</email></dest>"
        "<entrega><CNPJ>11222333000181</CNPJ><xNome>DEPOSITO</xNome><xLgr>RUA B</xLgr><cMun>3550308</cMun>"
        "<UF>SP</UF></entrega>"
        "<autXML><CNPJ>11222333000181</CNPJ></autXML><autXML><CPF>12345678909</CPF></autXML>");
    TNFe nfe;
    // The delivery country is blanked before reading, so that a default written by the reader
    // would be noticed.
    nfe.Entrega.cPais = 0;
    nfe.Entrega.xPais.clear();
    ASSERT_EQ(ler(doc(corpo), nfe), kSemExcecao);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Avulsa.vDAR, c("10"));
    EXPECT_EQ(nfe.Dest.CNPJCPF, QStringLiteral("12345678909"));
    // The name is escaped twice in the file. The XML parser turns it into "JO&lt;O &amp; FILHOS",
    // and the reader decodes the entities once more to reach the plain text.
    EXPECT_EQ(nfe.Dest.xNome, QStringLiteral("JO<O & FILHOS"));
    EXPECT_EQ(nfe.Dest.indIEDest, TindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe.Dest.Email, QStringLiteral("a@b.com"));
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(nfe.Entrega.CNPJCPF, QStringLiteral("11222333000181"));
    EXPECT_EQ(nfe.Entrega.cPais, 0) << "no country default on a delivery place";
    EXPECT_TRUE(nfe.Entrega.xPais.isEmpty());
    ASSERT_EQ(nfe.autXML.Count(), 2);
    EXPECT_EQ(nfe.autXML[1].CNPJCPF, QStringLiteral("12345678909"));

    TNFe semDest;
    // Starts from the opposite value, so the check proves that the reader sets the indicator even
    // when the document has no dest group.
    semDest.Dest.indIEDest = TindIEDest::inContribuinte;
    ASSERT_EQ(ler(doc(QStringLiteral("<ide><nNF>1</nNF></ide>")), semDest), kSemExcecao);
    EXPECT_EQ(semDest.Dest.indIEDest, TindIEDest::inNaoContribuinte);
    EXPECT_TRUE(semDest.Dest.xNome.isEmpty());
}

// The layout version decides where payments are looked for. In 3.10 every pag is a payment; in
// 4.00 there is one pag and its detPag children are the payments; in 2.00 the group is ignored, so
// the same text that gives two payments under 3.10 gives none.
TEST(LeitorXmlGrupos, PaymentsByLayoutVersion) {
    const QString pag310 = QStringLiteral(
        "<pag><tPag>01</tPag><vPag>10.00</vPag></pag><pag><tPag>03</tPag><vPag>5.00</vPag><card>"
        "<CNPJ>11222333000181</CNPJ><tBand>01</tBand><cAut>A1</cAut></card></pag>");
    const QString pag400 = QStringLiteral(
        "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>20.00</vPag></detPag><detPag><tPag>77</tPag>"
        "<vPag>5.00</vPag></detPag><vTroco>5.00</vTroco></pag>");
    const struct {
        const char* versao;
        QString corpo;
        int pagamentos;
    } casos[] = {
        {"2.00", QStringLiteral("<ide><dEmi>2010-05-04</dEmi><hSaiEnt>08:30:00</hSaiEnt></ide>") + pag310, 0},
        {"3.10", pag310, 2},
        {"4.00", pag400, 2},
    };
    for (const auto& caso : casos) {
        TNFe nfe;
        ASSERT_EQ(ler(doc(caso.corpo, caso.versao), nfe), kSemExcecao) << caso.versao;
        EXPECT_EQ(nfe.pag.Count(), caso.pagamentos) << caso.versao;
    }
    TNFe v2;
    ASSERT_EQ(ler(doc(casos[0].corpo, "2.00"), v2), kSemExcecao);
    // Layout 2.00 gives the issue date without a time, which reads as midnight, and the time of
    // departure in a tag of its own.
    EXPECT_EQ(v2.Ide.dEmi, QDateTime(QDate(2010, 5, 4), QTime(0, 0)));
    EXPECT_EQ(v2.Ide.hSaiEnt.time(), QTime(8, 30));

    TNFe v3;
    ASSERT_EQ(ler(doc(pag310, "3.10"), v3), kSemExcecao);
    EXPECT_EQ(v3.pag[1].tPag, TpcnFormaPagamento::fpCartaoCredito);
    // Although the file nests these fields under card, the model keeps them directly on the
    // payment.
    EXPECT_EQ(v3.pag[1].CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(v3.pag[1].tBand, TpcnBandeiraCartao::bcVisa);
    EXPECT_EQ(v3.pag[0].tBand, bcNenhuma) << "no card, no brand";

    TNFe v4;
    ASSERT_EQ(ler(doc(pag400), v4), kSemExcecao);
    // The change belongs to the list of payments as a whole, not to one payment: 20.00 and 5.00
    // were handed over and 5.00 came back.
    EXPECT_EQ(v4.pag.vTroco, c("5"));
    EXPECT_EQ(v4.pag[0].indPag, TpcnIndicadorPagamento::ipVista);
    EXPECT_EQ(v4.pag[0].vPag, c("20"));
    // Leniency particular to tPag: code 77 falls back to cash, whereas an unknown tpNFDebito stops
    // the reading with an error. A document with a newer payment code can therefore still be
    // opened.
    EXPECT_EQ(v4.pag[1].tPag, TpcnFormaPagamento::fpDinheiro) << "an unknown means of payment, no error";
    EXPECT_EQ(v4.pag[1].indPag, TpcnIndicadorPagamento::ipNenhum);
}

// The groups after the items, in one document without any item or payment, which shows that they
// do not depend on those being present. Names, codes and amounts differ from group to group so
// that a wrong destination is visible.
TEST(LeitorXmlGrupos, TotalsTransportBillingAndClosingGroups) {
    const QString corpo = QStringLiteral(
        "<total><ICMSTot><vBC>1.00</vBC><vProd>100.00</vProd><vNF>98.50</vNF><vTotTrib>9.99</vTotTrib>"
        "<qBCMono>1.5000</qBCMono></ICMSTot><ISSQNtot><vServ>50.00</vServ><dCompet>2026-12-01</dCompet>"
        "</ISSQNtot><retTrib><vRetPIS>0.65</vRetPIS></retTrib><ISTot><vIS>1.50</vIS></ISTot><IBSCBSTot>"
        "<vBCIBSCBS>100.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.01</vDif><vIBSUF>0.08</vIBSUF></gIBSUF>"
        "<vIBS>0.08</vIBS></gIBS><gCBS><vCBS>0.90</vCBS></gCBS><gEstornoCred><vCBSEstCred>0.10</vCBSEstCred>"
        "</gEstornoCred></IBSCBSTot><vNFTot>100.48</vNFTot></total>"
        "<transp><modFrete>0</modFrete><transporta><CNPJ>11222333000181</CNPJ><xNome>TRANSP &amp;amp; CIA"
        "</xNome><UF>SP</UF></transporta><retTransp><vServ>10.00</vServ><CFOP>5353</CFOP><cMunFG>3550308"
        "</cMunFG></retTransp><veicTransp><placa>ABC1D23</placa><UF>SP</UF></veicTransp><reboque><placa>"
        "XYZ9876</placa></reboque><vol><qVol>2</qVol><esp>CAIXA</esp><pesoL>10.125</pesoL><lacres><nLacre>L1"
        "</nLacre></lacres><lacres><nLacre>L2</nLacre></lacres></vol></transp>"
        "<cobr><fat><nFat>F1</nFat><vOrig>100.00</vOrig><vLiq>98.50</vLiq></fat><dup><nDup>001</nDup>"
        "<dVenc>2027-01-10</dVenc><vDup>49.25</vDup></dup><dup><nDup>002</nDup><vDup>49.25</vDup></dup></"
        "cobr>"
        "<infIntermed><CNPJ>11222333000181</CNPJ><idCadIntTran>LOJA1</idCadIntTran></infIntermed>"
        "<infAdic><infCpl>OBRIGADO</infCpl><obsCont xCampo=\"PEDIDO\"><xTexto>123</xTexto></obsCont>"
        "<obsFisco><xTexto>SEM CAMPO</xTexto></obsFisco><procRef><nProc>P1</nProc><indProc>0</indProc>"
        "</procRef></infAdic>"
        "<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>SANTOS</xLocExporta></exporta>"
        "<compra><xPed>PC-1</xPed></compra>"
        "<cana><safra>2026/2027</safra><ref>12/2026</ref><forDia "
        "dia=\"1\"><qtde>10.1234567890</qtde></forDia>"
        "<forDia dia=\"2\"><qtde>5</qtde></forDia><qTotMes>15.1234567890</qTotMes><deduc><xDed>FRETE</xDed>"
        "<vDed>1.00</vDed></deduc><vFor>100.00</vFor></cana>"
        "<infRespTec><CNPJ>11222333000181</CNPJ><xContato>SUPORTE</xContato><idCSRT>01</idCSRT></infRespTec>"
        "<agropecuario><defensivo><nReceituario>R1</nReceituario><CPFRespTec>12345678909</CPFRespTec>"
        "</defensivo><guiaTransito><UFGuia>MT</UFGuia><tpGuia>1</tpGuia><nGuia>000123</nGuia></guiaTransito>"
        "</agropecuario>");
    const QString paa = QStringLiteral(
        "<infPAA><CNPJPAA>11222333000181</CNPJPAA><PAASignature><SignatureValue>QUJD</SignatureValue>"
        "<RSAKeyValue><Modulus>TU9E</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></PAASignature></"
        "infPAA>");
    QString x = doc(corpo);
    // infPAA is a sibling of infNFe, not a child, so it cannot go into the body given to doc() and
    // is inserted just after the closing tag.
    x.replace(QLatin1String("</infNFe>"), QLatin1String("</infNFe>") + paa);
    TNFe nfe;
    ASSERT_EQ(ler(x, nfe), kSemExcecao);
    const TTotal& tot = nfe.Total;
    EXPECT_EQ(tot.ICMSTot.vNF, c("98.50"));
    EXPECT_EQ(tot.ICMSTot.qBCMono, c("1.5"));
    EXPECT_EQ(tot.ISSQNtot.dCompet, QDate(2026, 12, 1));
    EXPECT_EQ(tot.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSNenhum) << "an empty code reads as \"0\"";
    EXPECT_EQ(tot.retTrib.vRetPIS, c("0.65"));
    EXPECT_EQ(tot.ISTot.vIS, c("1.50"));
    EXPECT_EQ(tot.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF, c("0.08"));
    EXPECT_EQ(tot.IBSCBSTot.gCBS.vCBS, c("0.90"));
    EXPECT_EQ(tot.IBSCBSTot.gEstornoCred.vCBSEstCred, c("0.10"));
    EXPECT_EQ(tot.vNFTot, c("100.48"));

    const TTransp& tr = nfe.Transp;
    EXPECT_EQ(tr.modFrete, TpcnModalidadeFrete::mfContaEmitente);
    // Escaped twice like the recipient's name, and decoded the same way.
    EXPECT_EQ(tr.Transporta.xNome, QStringLiteral("TRANSP & CIA"));
    EXPECT_EQ(tr.retTransp.CFOP, QStringLiteral("5353"));
    EXPECT_EQ(tr.veicTransp.placa, QStringLiteral("ABC1D23"));
    ASSERT_EQ(tr.Reboque.Count(), 1);
    ASSERT_EQ(tr.Vol.Count(), 1);
    EXPECT_EQ(tr.Vol[0].pesoL, c("10.125"));
    ASSERT_EQ(tr.Vol[0].Lacres.Count(), 2);
    EXPECT_EQ(tr.Vol[0].Lacres[1].nLacre, QStringLiteral("L2"));

    EXPECT_EQ(nfe.Cobr.Fat.vLiq, c("98.50"));
    // The second instalment has no dVenc and is still read without an error, so a missing date is
    // tolerated here, unlike the missing period of gAjusteCompet. The two instalments of 49.25 add
    // up to the net 98.50.
    ASSERT_EQ(nfe.Cobr.Dup.Count(), 2);
    EXPECT_EQ(nfe.Cobr.Dup[0].dVenc, QDate(2027, 1, 10));
    EXPECT_EQ(nfe.pag.Count(), 0) << "a 4.00 document without pag has no payment";
    EXPECT_EQ(nfe.infIntermed.idCadIntTran, QStringLiteral("LOJA1"));

    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.obsCont[0].xCampo, QStringLiteral("PEDIDO"));
    ASSERT_EQ(nfe.InfAdic.obsFisco.Count(), 1);
    // The obsFisco of the file has no xCampo attribute; the entry is kept with an empty name.
    EXPECT_TRUE(nfe.InfAdic.obsFisco[0].xCampo.isEmpty());
    ASSERT_EQ(nfe.InfAdic.procRef.Count(), 1);
    EXPECT_EQ(nfe.exporta.xLocExporta, QStringLiteral("SANTOS"));
    EXPECT_EQ(nfe.compra.xPed, QStringLiteral("PC-1"));
    ASSERT_EQ(nfe.cana.fordia.Count(), 2);
    EXPECT_EQ(nfe.cana.fordia[1].dia, 2);
    // Sugar-cane quantities have ten decimal places; an ordinary four-place amount would round
    // 10.1234567890 to 10.1235.
    EXPECT_EQ(nfe.cana.fordia[0].qtde, *ortaga::Decimal<10>::parse(QStringLiteral("10.123456789")));
    EXPECT_EQ(nfe.cana.qTotMes, *ortaga::Decimal<10>::parse(QStringLiteral("15.123456789")));
    // The identifier is a number in the model, so "01" becomes 1 and its leading zero has to be
    // put back when the text form is needed.
    EXPECT_EQ(nfe.infRespTec.idCSRT, 1);
    ASSERT_EQ(nfe.agropecuario.defensivo.Count(), 1);
    // The field is a text, yet the leading zeros of "000123" are gone after reading.
    EXPECT_EQ(nfe.agropecuario.guiaTransito.nGuia, QStringLiteral("123"));
    EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgGTA);
    EXPECT_EQ(nfe.infPAA.Modulus, QStringLiteral("TU9E"));
    EXPECT_EQ(nfe.infPAA.Exponent, QStringLiteral("AQAB"));

    // Absent groups leave what the model held.
    TNFe vazio;
    // Values are set beforehand because a fresh model would look the same whether the reader
    // skipped the group or cleared it. A model used for a second document can thus keep data of
    // the first, so reading should start from a new one.
    vazio.infRespTec.xContato = QStringLiteral("ANTES");
    vazio.compra.xPed = QStringLiteral("ANTES");
    ASSERT_EQ(ler(doc(QString()), vazio), kSemExcecao);
    EXPECT_EQ(vazio.infRespTec.xContato, QStringLiteral("ANTES"));
    EXPECT_EQ(vazio.compra.xPed, QStringLiteral("ANTES"));
}

// Values that do not fit or do not parse must end in a message that quotes the value, and for
// numbers out of range the tag as well, never in a silently wrapped or zeroed number. The rows
// cover an amount of thirty integer digits, a document number of eleven digits, a word in an
// integer attribute and an unknown code.
TEST(LeitorXmlGrupos, HostileValuesGiveAClearError) {
    const struct {
        QString texto;
        const char* erro;
    } casos[] = {
        {doc(det(QStringLiteral("<vProd>123456789012345678901234567890.00</vProd>"))),
         "Tag <vProd> com valor fora da faixa aceita: 123456789012345678901234567890.00"},
        {doc(QStringLiteral("<ide><nNF>99999999999</nNF></ide>")),
         "Tag <nNF> com valor fora da faixa aceita: 99999999999"},
        {doc(QStringLiteral("<cana><forDia dia=\"um\"><qtde>1</qtde></forDia></cana>")),
         "'um' não é um valor inteiro válido"},
        {doc(QStringLiteral("<ide><tpNFDebito>77</tpNFDebito></ide>")),
         "Valor string inválido para TtpNFDebito: 77"},
    };
    for (const auto& caso : casos) {
        TNFe nfe;
        EXPECT_EQ(ler(caso.texto, nfe), QString::fromUtf8(caso.erro));
    }
    // Too many decimals is no error: the value is rounded to the field's places.
    TNFe precisao;
    // Both values have thirty decimals, but the places kept depend on the field: vProd is rounded
    // to four, giving 1.1235, and vUnCom to ten, giving 2.1234567890.
    ASSERT_EQ(ler(doc(det(QStringLiteral("<vProd>1.123456789012345678901234567890</vProd>"
                                         "<vUnCom>2.123456789012345678901234567890</vUnCom>"))),
                  precisao),
              kSemExcecao);
    EXPECT_EQ(precisao.Det[0].Prod.vProd, c("1.1235"));
    EXPECT_EQ(precisao.Det[0].Prod.vUnCom, *ortaga::Decimal<10>::parse(QStringLiteral("2.1234567890")));

    TNFe grande;
    // One character over the limit, all blanks. Such a text is no XML at all, so getting the size
    // message shows that the length is tested before parsing begins.
    EXPECT_EQ(ler(QString(TNFeXmlReader::kTamanhoMaximo + 1, QLatin1Char(' ')), grande),
              TNFeXmlReader::MensagemTamanhoMaximo());
}

// The size limit has to be applied to the file itself, before its content is brought into memory.
// The file of 200 MiB is made by resizing, which keeps the test quick, and the temporary folder
// removes it when the test ends.
TEST(LeitorXmlGrupos, AHugeFileIsRefusedBeforeItIsRead) {
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/enorme.xml");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(200LL * 1024 * 1024)) << "a sparse file: nothing is written";
    f.close();
    TOrtaNFe componente;
    const QString erro = mensagem([&] { componente.NotasFiscais().LoadFromFile(caminho); });
    // Only the end of the message is compared, because loading from a file may put text of its own
    // before the reader's message.
    EXPECT_TRUE(erro.endsWith(TNFeXmlReader::MensagemTamanhoMaximo())) << erro.toStdString();
    // The refused file must not leave an empty document in the list.
    EXPECT_EQ(componente.NotasFiscais().Count(), 0);
}

// A complete document of the published layout (checked against its schema), loaded as the component
// loads any stored document: every group lands in the model.
class LeitorDocumentoCompleto : public ComponenteTeste {};

// The other tests use fragments that no schema would accept; this one reads a full document, to
// find groups that work alone but disturb each other. The expected values are those of the fixture
// nfe-completa.xml, so the two have to be changed together.
TEST_F(LeitorDocumentoCompleto, EveryGroupOfALayout400Document) {
    ASSERT_TRUE(notas().LoadFromString(dados("nfe-completa.xml")));
    // The document is validated first, so a failure further down points to the reader and not to a
    // fixture that has drifted from the layout.
    EXPECT_EQ(mensagem([&] { notas().Validar(); }), kSemExcecao) << "the fixture is of the layout";
    const TNFe& n = notas()[0].NFe();

    // The offset is in seconds: -10800 is three hours behind UTC. QDateTime compares instants, so
    // 14:00 UTC would be equal as well.
    EXPECT_EQ(n.Ide.dSaiEnt, QDateTime(QDate(2026, 12, 1), QTime(11, 0), Qt::OffsetFromUTC, -10800));
    EXPECT_EQ(n.Ide.idDest, TpcnDestinoOperacao::doInterestadual);
    EXPECT_EQ(n.Ide.indIntermed, TindIntermed::iiOperacaoComIntermediador);
    // The four references are of four different kinds, and the list keeps them in one sequence: an
    // electronic invoice, a paper one, a producer's one and a receipt-printer coupon. Each entry
    // is checked through the member that belongs to its kind.
    ASSERT_EQ(n.Ide.NFref.Count(), 4);
    EXPECT_EQ(n.Ide.NFref[0].refNFe, QStringLiteral("35261112345678000195550010000011111000011110"));
    EXPECT_EQ(n.Ide.NFref[1].RefNF.modelo, 1);
    EXPECT_EQ(n.Ide.NFref[1].RefNF.nNF, 77);
    EXPECT_EQ(n.Ide.NFref[2].RefNFP.CNPJCPF, QStringLiteral("12345678909"));
    // The model is a text in RefNFP but a number in RefNF, hence the different comparisons.
    EXPECT_EQ(n.Ide.NFref[2].RefNFP.modelo, QStringLiteral("4"));
    EXPECT_EQ(n.Ide.NFref[3].RefECF.modelo, TpcnECFModRef::ECFModRef2D);
    EXPECT_EQ(n.Emit.xFant, QStringLiteral("LOJA TESTE"));
    EXPECT_EQ(n.Emit.IEST, QStringLiteral("222222222222"));
    EXPECT_EQ(n.Emit.CRT, TpcnCRT::crtRegimeNormal);
    EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inContribuinte);
    EXPECT_EQ(n.Dest.EnderDest.xMun, QStringLiteral("RIO DE JANEIRO"));
    EXPECT_EQ(n.Retirada.xBairro, QStringLiteral("BRAS"));
    EXPECT_EQ(n.Entrega.Email, QStringLiteral("joao@exemplo.com.br"));
    EXPECT_EQ(n.Entrega.IE, QStringLiteral("ISENTO"));
    ASSERT_EQ(n.autXML.Count(), 2);

    ASSERT_EQ(n.Det.Count(), 2);
    // The first item is the imported one, with the normal and the substitution ICMS, IPI, import
    // tax and the returned-goods fields. pDevol and vIPIDevol sit on the item itself, not under
    // Prod or Imposto.
    const TDetCollectionItem& d1 = n.Det[0];
    EXPECT_EQ(d1.Prod.indEscala, TpcnIndEscala::ieRelevante);
    EXPECT_EQ(d1.Prod.vFrete, c("5"));
    ASSERT_EQ(d1.Prod.detExport.Count(), 1);
    EXPECT_EQ(d1.Prod.detExport[0].nRE, QStringLiteral("123456789012"));
    EXPECT_EQ(d1.Prod.detExport[0].qExport, c("1"));
    EXPECT_EQ(d1.Prod.nItemPed, QStringLiteral("1"));
    ASSERT_EQ(d1.Prod.arma.Count(), 1);
    const TICMS& i10 = d1.Imposto.ICMS;
    EXPECT_EQ(i10.orig, TOrigemMercadoria::oeEstrangeiraImportacaoDireta);
    EXPECT_EQ(i10.CST, TCSTIcms::cst10);
    EXPECT_EQ(i10.modBCST, TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado);
    EXPECT_EQ(i10.pMVAST, c("40"));
    EXPECT_EQ(i10.vICMSST, c("13.20"));
    EXPECT_EQ(i10.vFCPST, c("0.80"));
    EXPECT_EQ(d1.Imposto.IPI.CST, TpcnCstIpi::ipi50);
    EXPECT_EQ(d1.Imposto.IPI.vIPI, c("5"));
    EXPECT_EQ(d1.Imposto.II.vII, c("10"));
    EXPECT_EQ(d1.Imposto.PIS.CST, TCSTPis::pis01);
    EXPECT_EQ(d1.Imposto.COFINS.pCOFINS, c("7.6"));
    EXPECT_EQ(d1.Imposto.ICMSUFDest.pICMSInterPart, c("100"));
    EXPECT_EQ(d1.pDevol, c("50"));
    EXPECT_EQ(d1.vIPIDevol, c("2.50"));
    EXPECT_EQ(d1.infAdProd, QStringLiteral("ITEM IMPORTADO"));
    EXPECT_EQ(d1.obsCont.xCampo, QStringLiteral("LOTE"));
    EXPECT_EQ(d1.obsCont.xTexto, QStringLiteral("L2026"));

    // The second item covers what the first cannot: fuel data and the ICMS shared between states.
    const TDetCollectionItem& d2 = n.Det[1];
    EXPECT_EQ(d2.Prod.comb.pGLP, c("60"));
    EXPECT_EQ(d2.Prod.comb.vPart, c("5"));
    EXPECT_EQ(d2.Prod.comb.encerrante.nBomba, 2);
    // Needs the full ten places; held as a four-place amount the price would be 7.6923.
    EXPECT_EQ(d2.Prod.vUnCom, *ortaga::Decimal<10>::parse(QStringLiteral("7.6923076923")));
    EXPECT_EQ(d2.Imposto.ICMS.CST, TCSTIcms::cstPart90) << "the partition reads as its own code";
    EXPECT_EQ(d2.Imposto.ICMS.pBCOp, c("100"));
    EXPECT_EQ(d2.Imposto.ICMS.UFST, QStringLiteral("RJ"));
    EXPECT_EQ(d2.Imposto.PIS.CST, TCSTPis::pis04);
    // Different from an IPI group that merely lacks its CST: with no group at all, tpNF plays no
    // part and the field stays as the model created it.
    EXPECT_EQ(d2.Imposto.IPI.CST, TpcnCstIpi{}) << "no IPI group, the model's value";

    EXPECT_EQ(n.Total.ICMSTot.vNF, c("224.50"));
    EXPECT_EQ(n.Total.ICMSTot.vIPIDevol, c("2.50"));
    EXPECT_EQ(n.Total.retTrib.vRetCSLL, c("1"));
    EXPECT_EQ(n.Transp.Transporta.xNome, QStringLiteral("TRANSPORTES & CIA"));
    EXPECT_EQ(n.Transp.retTransp.pICMSRet, c("12"));
    EXPECT_EQ(n.Transp.veicTransp.RNTC, QStringLiteral("12345678"));
    EXPECT_EQ(n.Transp.Vol[0].pesoB, c("27"));
    EXPECT_EQ(n.Cobr.Fat.vOrig, c("226.50"));
    ASSERT_EQ(n.Cobr.Dup.Count(), 2);
    ASSERT_EQ(n.pag.Count(), 2);
    // A bank slip paid on a term comes first and a card payment second, so the card fields are
    // read from the second entry only.
    EXPECT_EQ(n.pag[0].indPag, TpcnIndicadorPagamento::ipPrazo);
    EXPECT_EQ(n.pag[0].tPag, TpcnFormaPagamento::fpBoletoBancario);
    EXPECT_EQ(n.pag[1].tpIntegra, TtpIntegra::tiPagNaoIntegrado);
    EXPECT_EQ(n.pag[1].tBand, TpcnBandeiraCartao::bcMasterCard);
    EXPECT_EQ(n.pag[1].cAut, QStringLiteral("AUT123"));
    EXPECT_EQ(n.infIntermed.CNPJ, QStringLiteral("66777888000199"));
    EXPECT_EQ(n.InfAdic.infAdFisco, QStringLiteral("PEDIDO DE IMPORTACAO"));
    EXPECT_EQ(n.InfAdic.obsFisco[0].xCampo, QStringLiteral("REGIME"));
    EXPECT_EQ(n.exporta.UFSaidaPais, QStringLiteral("SP"));
    EXPECT_EQ(n.exporta.xLocDespacho, QStringLiteral("SANTOS"));
    EXPECT_EQ(n.compra.xCont, QStringLiteral("CT789"));
    EXPECT_EQ(n.cana.vLiqFor, c("99"));
    // Written without decimals, yet equal in value to the ten-place number that the field holds.
    EXPECT_EQ(n.cana.qTotGer, *ortaga::Decimal<10>::parse(QStringLiteral("15")));
    EXPECT_EQ(n.infRespTec.email, QStringLiteral("suporte@ortaga.com.br"));
    // Only the presence of the signature is checked, so signing the fixture again does not break
    // this test.
    EXPECT_FALSE(n.signature.SignatureValue.isEmpty());
}

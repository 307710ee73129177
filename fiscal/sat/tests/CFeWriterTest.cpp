/*
 * Checks the XML text written for a CF-e by comparing it with a stored file, by searching it for
 * fragments and by reading the alerts raised on the way. Nearly all tests start from the cash sale
 * of vendaEmDinheiro, change a few fields and then run the writer, either through TCFe::GerarXML
 * or through a TCFeW built on the document. With TCFeW, the text and the alert list are read from
 * its Gerador after GerarXml returns. The boolean passed to both calls chooses between the sale
 * data alone (true) and the complete document (false), so the expected text depends on it.
 */
#include "CFeW.h"
#include "Exemplos.h"

#include "xml/OrtaXmlDom.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::sat;
using namespace ortaga::fiscal::sat::teste;

namespace {

// Compares bytes, so a change in encoding, spacing or element order fails here even when the XML
// means the same. GerarXML runs first because the other two reads must then give back that same
// text.
TEST(CFeEscrita, VendaEmDinheiroDoLayout009IgualAoArquivo) {
    TCFe cfe;
    vendaEmDinheiro(cfe);
    const QByteArray esperado = arquivo("venda-009.xml");
    EXPECT_EQ(cfe.GerarXML(true), esperado);
    EXPECT_EQ(cfe.XMLOriginal(), esperado);
    EXPECT_EQ(cfe.AsXMLString(), esperado);
}

// One row of the table below. Rows are initialised by position, so fields can't be reordered
// without rewriting them; the last three have defaults, and a row that needs only a later one
// passes empty lists or nullptr to reach it.
struct Caso {
    const char* nome;
    const char* versao;
    // Passed to GerarXml. With true the writer leaves out results such as vItem, vICMS and vPIS,
    // so a row that expects one of those needs false.
    bool apenasTags;
    // Runs on the finished cash sale, before the writer is built, so a row states just its
    // difference from that sale.
    std::function<void(TCFe&)> ajuste;
    // Fragments are searched for independently: each must occur somewhere, but their order
    // relative to one another is not checked.
    std::vector<const char*> contem;
    std::vector<const char*> naoContem = {};
    const char* alerta = nullptr; // part of an alert line, or nullptr for "no alert expected to be checked"
    // Adjusts the writer's options before GerarXml; an empty function is skipped and leaves the
    // defaults.
    std::function<void(TCFeW&)> opcoes = nullptr;
};

// The first item of the cash sale: it has a cEAN, no CEST and CSOSN 102. The index relies on the
// order in which vendaEmDinheiro adds the items.
TDetCollectionItem& agua(TCFe& c) {
    return c.Det.Items(0);
}
// The second item: it has a CEST, no cEAN and CSOSN 500, which makes it the one to use for the
// missing GTIN and for the CEST cases.
TDetCollectionItem& sabao(TCFe& c) {
    return c.Det.Items(1);
}

// Each row builds its own document and writer, so no row sees the changes of another.
TEST(CFeEscrita, ElementosConformeVersaoFormaEValores) {
    // Many fragments join a closing tag to the next opening tag. That proves nothing was written
    // between them: cProd followed directly by xProd shows that cEAN is absent for that item.
    const Caso casos[] = {
        {"consumidor anônimo", "0.09", true, [](TCFe&) {}, {"<dest></dest>"}},
        {"CPF com pontuação",
         "0.09",
         true,
         [](TCFe& c) { c.Dest.CNPJCPF = QStringLiteral("529.982.247-25"); },
         {"<dest><CPF>52998224725</CPF></dest>"}},
        {"CNPJ do consumidor",
         "0.09",
         true,
         [](TCFe& c) { c.Dest.CNPJCPF = QStringLiteral("28435089000138"); },
         {"<dest><CNPJ>28435089000138</CNPJ></dest>"}},
        {"CPF de 10 dígitos",
         "0.09",
         true,
         [](TCFe& c) { c.Dest.CNPJCPF = QStringLiteral("1234567890"); },
         {"<dest><CPF>01234567890</CPF></dest>"}},
        {"sem GTIN até 0.09",
         "0.09",
         true,
         [](TCFe& c) { agua(c).Prod.cEAN.clear(); },
         {"<cProd>7891234</cProd><xProd>"},
         {"<cEAN>"}},
        {"sem GTIN em 0.10",
         "0.10",
         true,
         [](TCFe&) {},
         {"<cProd>55</cProd><cEAN>SEM GTIN</cEAN><xProd>Sabao em po 1 kg</xProd>"}},
        {"cANP só em 0.10",
         "0.10",
         true,
         [](TCFe& c) { agua(c).Prod.cANP = 320102001; },
         {"<indRegra>A</indRegra><cANP>320102001</cANP></prod>"}},
        {"cANP antes de 0.10",
         "0.09",
         true,
         [](TCFe& c) { agua(c).Prod.cANP = 320102001; },
         {"<indRegra>A</indRegra></prod>"},
         {"<cANP>"}},
        {"combustível trunca e usa três decimais",
         "0.09",
         true,
         [](TCFe& c) {
             // The flag changes this item's indRegra from A to T and its unit price to three
             // decimals. The other item, not fuel, must keep A and two decimals, 12.90.
             agua(c).Prod.EhCombustivel = true;
             // Three significant decimals, so that writing with two would visibly lose the last
             // digit.
             agua(c).Prod.vUnCom = valor("5.899");
         },
         {"<vUnCom>5.899</vUnCom><indRegra>T</indRegra>", "<vUnCom>12.90</vUnCom><indRegra>A</indRegra>"}},
        {"CEST só desde 0.08",
         "0.07",
         true,
         [](TCFe&) {},
         {"<NCM>34022000</NCM><CFOP>5405</CFOP>"},
         {"<CEST>"}},
        {"item de serviço",
         "0.09",
         true,
         [](TCFe& c) {
             // IM is what lets cRegTribISSQN be written; the next row sets the same regime without
             // IM and expects neither element.
             c.Emit.IM = QStringLiteral("12345");
             c.Emit.cRegTribISSQN = TRegTribISSQN::RTISSMEEPP;
             // Filling the ISSQN makes the writer put that group where ICMS would be. The code 1
             // is padded to 01, and vDeducISSQN and indIncFisc appear with their defaults though
             // not set here.
             agua(c).Imposto.ISSQN.cNatOp = 1;
             // Padded on the left to three integer digits: 5 becomes 005.00.
             agua(c).Imposto.ISSQN.vAliq = valor("5");
             agua(c).Imposto.ISSQN.cMunFG = 3550308;
         },
         {"<IE>111111111111</IE><IM>12345</IM><cRegTribISSQN>6</cRegTribISSQN><indRatISSQN>S</indRatISSQN>",
          "<imposto><ISSQN><vDeducISSQN>0.00</vDeducISSQN><vAliq>005.00</vAliq><cMunFG>3550308</cMunFG>"
          "<cNatOp>01</cNatOp><indIncFisc>2</indIncFisc></ISSQN><PIS>"}},
        {"sem inscrição municipal",
         "0.09",
         true,
         [](TCFe& c) { c.Emit.cRegTribISSQN = TRegTribISSQN::RTISSMEEPP; },
         {"<indRatISSQN>S</indRatISSQN></emit>"},
         {"<IM>", "cRegTribISSQN"}},
        {"regime normal",
         "0.09",
         false,
         [](TCFe& c) {
             // Under this regime the ICMS group is chosen by CST and the CSOSN left by the cash
             // sale is ignored.
             c.Emit.cRegTrib = TRegTrib::RTRegimeNormal;
             // A CST without a CF-e group leaves an empty ICMS element.
             agua(c).Imposto.ICMS.CST = TCSTIcms::cst10;
             // CST is not assigned on this item, yet 00 is expected: that is the value a new item
             // starts with.
             sabao(c).Imposto.ICMS.pICMS = valor("18");
             // 18% of 12.90 less the 0.90 discount: 12.00 x 0.18 = 2.16. It is visible because
             // this row asks for the complete document.
             sabao(c).Imposto.ICMS.vICMS = valor("2.16");
         },
         {"<cRegTrib>3</cRegTrib>", "<vItem>0.00</vItem></prod><imposto><ICMS></ICMS>",
          "<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>2.16</vICMS></ICMS00></"
          "ICMS>"}},
        {"regime normal, CST 40 e CST sem código",
         "0.09",
         true,
         [](TCFe& c) {
             c.Emit.cRegTrib = TRegTrib::RTRegimeNormal;
             // CST 40 goes to a group of its own that carries no rate.
             agua(c).Imposto.ICMS.CST = TCSTIcms::cst40;
             // This value has no text code, so CST comes out as an empty element inside ICMS00 and
             // an alert reports it; the writer doesn't stop.
             sabao(c).Imposto.ICMS.CST = TCSTIcms::cst01;
         },
         {"<ICMS><ICMS40><Orig>0</Orig><CST>40</CST></ICMS40></ICMS>",
          "<ICMS><ICMS00><Orig>0</Orig><CST/><pICMS>0.00</pICMS></ICMS00></ICMS>"},
         {},
         "ID:N07/CST(Tributação do ICMS) - Nenhum valor informado"},
        {"Simples com CSOSN 101",
         "0.09",
         true,
         [](TCFe& c) { agua(c).Imposto.ICMS.CSOSN = TCSOSNIcms::csosn101; },
         {"<imposto><ICMS></ICMS>"}},
        {"Simples com CSOSN 900",
         "0.09",
         false,
         [](TCFe& c) {
             // CSOSN 900 has a group with rate and value, whereas 101, in the row above, leaves
             // ICMS empty.
             agua(c).Imposto.ICMS.CSOSN = TCSOSNIcms::csosn900;
             // The value is left unset: in the complete document vICMS is still written, as 0.00.
             agua(c).Imposto.ICMS.pICMS = valor("1.25");
         },
         {"<ICMSSN900><Orig>0</Orig><CSOSN>900</CSOSN><pICMS>1.25</pICMS><vICMS>0.00</vICMS></ICMSSN900>"}},
        {"PIS por alíquota",
         "0.09",
         true,
         [](TCFe& c) {
             // The CST picks the group: 01 gives PISAliq, calculated on base and rate. The base
             // has two decimals and the rate four, so 0.65 becomes 0.6500.
             agua(c).Imposto.PIS.CST = TCSTPis::pis01;
             agua(c).Imposto.PIS.vBC = valor("5");
             agua(c).Imposto.PIS.pPIS = valor("0.65");
         },
         {"<PIS><PISAliq><CST>01</CST><vBC>5.00</vBC><pPIS>0.6500</pPIS></PISAliq></PIS>"}},
        {"COFINS por quantidade",
         "0.09",
         false,
         [](TCFe& c) {
             // CST 03 gives the group by quantity, in which both factors have four decimals.
             agua(c).Imposto.COFINS.CST = TCSTCofins::cof03;
             agua(c).Imposto.COFINS.qBCProd = valor("2");
             agua(c).Imposto.COFINS.vAliqProd = valor("0.15");
             // 2 x 0.15 = 0.30, written because the row asks for the complete document.
             agua(c).Imposto.COFINS.vCOFINS = valor("0.30");
         },
         {"<COFINS><COFINSQtde><CST>03</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.1500</vAliqProd>"
          "<vCOFINS>0.30</vCOFINS></COFINSQtde></COFINS>"}},
        {"PIS 99 com percentual e quantidade",
         "0.09",
         true,
         [](TCFe& c) {
             // CST 99 accepts a percentage or a quantity, but not both. With both pairs filled the
             // quantity pair is written, the percentage pair is dropped and an alert says so.
             TPIS& pis = agua(c).Imposto.PIS;
             pis.CST = TCSTPis::pis99;
             pis.vBC = valor("5");
             pis.pPIS = valor("0.65");
             pis.qBCProd = valor("2");
             pis.vAliqProd = valor("0.1");
         },
         {"<PIS><PISOutr><CST>99</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.1000</vAliqProd></PISOutr></"
          "PIS>"},
         {},
         "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"},
        {"PIS e COFINS por substituição",
         "0.09",
         false,
         [](TCFe& c) {
             // The percentage pair is filled here and the quantity pair for COFINSST below, so one
             // row covers both forms of the substitution groups. 5 x 0.65% = 0.0325, hence 0.03.
             agua(c).Imposto.PISST.vBc = valor("5");
             agua(c).Imposto.PISST.pPis = valor("0.65");
             agua(c).Imposto.PISST.vPIS = valor("0.03");
             // The amount is left at zero and is then omitted from COFINSST even in the complete
             // document, unlike the 0.00 expected for vICMS in the CSOSN 900 row.
             agua(c).Imposto.COFINSST.qBCProd = valor("2");
             agua(c).Imposto.COFINSST.vAliqProd = valor("0.2");
         },
         {"</PIS><PISST><vBC>5.00</vBC><pPIS>0.6500</pPIS><vPIS>0.03</vPIS></PISST><COFINS>",
          "</COFINS><COFINSST><qBCProd>2.0000</qBCProd><vAliqProd>0.2000</vAliqProd></COFINSST></imposto>"}},
        {"entrega só com a UF",
         "0.09",
         true,
         [](TCFe& c) { c.Entrega.UF = QStringLiteral("SP"); },
         {"</dest><entrega><xLgr/><nro/><xBairro/><xMun/><UF>SP</UF></entrega><det"},
         {},
         "ID:G02/xLgr(Logradouro) - Nenhum valor informado"},
        {"entrega com UF inválida",
         "0.09",
         true,
         [](TCFe& c) {
             c.Entrega.xLgr = QStringLiteral("Rua A");
             // Padded to three digits, 007, by the default setting of AjustarTagNro.
             c.Entrega.nro = QStringLiteral("7");
             c.Entrega.xBairro = QStringLiteral("Centro");
             c.Entrega.xMun = QStringLiteral("Santos");
             // An unknown state raises an alert, but the value still goes into the text as given.
             c.Entrega.UF = QStringLiteral("XX");
         },
         {"<entrega><xLgr>Rua "
          "A</xLgr><nro>007</nro><xBairro>Centro</xBairro><xMun>Santos</xMun><UF>XX</UF></entrega>"},
         {},
         "ID:G07/UF(Sigla da UF) - Conteúdo inválido"},
        {"número do item", "0.09", true, [](TCFe& c) { agua(c).nItem = 3; }, {"<det nItem=\"3\"><prod>"}},
        {"observações na informação adicional até 0.07",
         "0.07",
         false,
         [](TCFe& c) {
             // Up to layout 0.07 the notes are taken from InfAdic and written inside infAdic.
             TobsFiscoCollectionItem& o = c.InfAdic.obsFisco.New();
             // The spaces at both ends must be gone from the attribute.
             o.xCampo = QStringLiteral(" campo ");
             o.xTexto = QStringLiteral("texto");
             // A note at document level is ignored in this layout; the search for its text proves
             // it.
             c.obsFisco.New().xCampo = QStringLiteral("nivel-documento");
         },
         {"<infCpl>Volte sempre!  Caixa 1</infCpl><obsFisco "
          "xCampo=\"campo\"><xTexto>texto</xTexto></obsFisco>"
          "</infAdic></infCFe>"},
         {"nivel-documento"}},
        {"observações do documento desde 0.08",
         "0.08",
         false,
         [](TCFe& c) {
             // From 0.08 the choice is reversed: this one must be ignored and the document-level
             // note written after infAdic.
             c.InfAdic.obsFisco.New().xCampo = QStringLiteral("dentro-de-infAdic");
             TobsFiscoCollectionItem& o = c.obsFisco.New();
             o.xCampo = QStringLiteral("xCampo1");
             o.xTexto = QStringLiteral("xTexto1");
         },
         {"</infAdic><obsFisco xCampo=\"xCampo1\"><xTexto>xTexto1</xTexto></obsFisco></infCFe>"},
         {"dentro-de-infAdic"}},
        {"observações ficam fora dos dados da venda",
         "0.08",
         true,
         [](TCFe& c) {
             // Notes are put at both levels so that the absence of obsFisco can only come from the
             // sale-data mode, not from the layout.
             c.InfAdic.obsFisco.New().xCampo = QStringLiteral("a");
             c.obsFisco.New().xCampo = QStringLiteral("b");
         },
         {"<infAdic><infCpl>"},
         {"<obsFisco"}},
        {"observação com identificação longa",
         "0.08",
         false,
         [](TCFe& c) {
             TobsFiscoCollectionItem& o = c.obsFisco.New();
             // 28 characters: over the limit, so an alert is raised, but the text is written whole
             // and not cut.
             o.xCampo = QStringLiteral("identificacao-com-mais-de-20");
             o.xTexto = QStringLiteral("t");
         },
         {"<obsFisco xCampo=\"identificacao-com-mais-de-20\">"},
         {},
         "ID:ZA02/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido"},
        {"autorização do cartão desde 0.09",
         "0.09",
         true,
         [](TCFe& c) { c.Pagto.Items(0).cAut = QStringLiteral("123"); },
         {"<MP><cMP>01</cMP><vMP>20.00</vMP><cAut>123</cAut></MP></pgto>"}},
        {"autorização do cartão antes de 0.09",
         "0.08",
         true,
         [](TCFe& c) { c.Pagto.Items(0).cAut = QStringLiteral("123"); },
         {"<vMP>20.00</vMP></MP></pgto>"},
         {"cAut"}},
        {"onze pagamentos",
         "0.09",
         true,
         [](TCFe& c) {
             // Ten more payments on top of the one in the cash sale make 11, one over the maximum
             // of 10.
             for (int i = 0; i < 10; ++i)
                 c.Pagto.New().vMP = valor("1");
         },
         {},
         {},
         "ID:WA02/MP(Meio de pagamento) - Número de ocorrências maior que o máximo permitido - Máximo 10"},
        {"quinhentos e um itens",
         "0.09",
         true,
         [](TCFe& c) {
             // The sale has two items and the loop adds 499 (3 to 501), reaching 501, one over the
             // maximum of 500.
             for (int i = 3; i <= 501; ++i)
                 c.Det.New() = c.Det.Items(0);
         },
         {},
         {},
         "Número de ocorrências maior que o máximo permitido - Máximo 500"},
        {"assinatura sem certificado fica de fora",
         "0.09",
         false,
         [](TCFe& c) {
             // Digest and value without a certificate are not enough for the Signature element to
             // be written by default.
             c.signature.DigestValue = QStringLiteral("ZGln");
             c.signature.SignatureValue = QStringLiteral("c2ln");
         },
         {"</infCFe></CFe>"},
         {"<Signature"}},
        {"assinatura completa",
         "0.09",
         false,
         [](TCFe& c) {
             // The signature's Reference URI repeats this key, so the ID must be set for the
             // reference to name the document.
             c.infCFe.ID = QStringLiteral("35240507345182000181590001234560001236543237");
             c.signature.DigestValue = QStringLiteral("ZGln");
             c.signature.SignatureValue = QStringLiteral("c2ln");
             c.signature.X509Certificate = QStringLiteral("Y2VydA==");
         },
         {"</infCFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">",
          "<Reference URI=\"35240507345182000181590001234560001236543237\">",
          "<DigestValue>ZGln</DigestValue>",
          "<X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature></CFe>"}},
        {"assinatura sempre, por opção",
         "0.09",
         true,
         [](TCFe&) {},
         {"</infCFe><Signature"},
         {},
         nullptr,
         [](TCFeW& w) { w.Opcoes.GerarTagAssinatura = TOrtaTagAssinatura::taSempre; }},
        {"endereço do emitente",
         "0.09",
         false,
         [](TCFe& c) {
             c.Emit.xNome = QStringLiteral("Mercearia Boa Vista");
             c.Emit.EnderEmit.xLgr = QStringLiteral("Rua das Flores");
             // Trimmed first and then padded: 005.
             c.Emit.EnderEmit.nro = QStringLiteral(" 5 ");
             c.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
             // Accents are removed in the output: Sao Paulo.
             c.Emit.EnderEmit.xMun = QStringLiteral("São Paulo");
             // Held as a number, so the leading zero is lost here and must be restored by padding
             // to eight digits: 01001000.
             c.Emit.EnderEmit.CEP = 1001000;
             // The dots are removed: 123456789.
             c.Emit.IE = QStringLiteral("123.456.789");
         },
         {"<emit><CNPJ>07345182000181</CNPJ><xNome>Mercearia Boa Vista</xNome><enderEmit><xLgr>Rua das "
          "Flores</xLgr>"
          "<nro>005</nro><xBairro>Centro</xBairro><xMun>Sao Paulo</xMun><CEP>01001000</CEP></enderEmit>"
          "<IE>123456789</IE><cRegTrib>1</cRegTrib>"}},
        {"número sem ajuste",
         "0.09",
         false,
         [](TCFe& c) { c.Emit.EnderEmit.nro = QStringLiteral("5"); },
         {"<nro>5</nro>"},
         {},
         nullptr,
         [](TCFeW& w) { w.Opcoes.AjustarTagNro = false; }},
        {"lista de serviços conferida só por opção",
         "0.09",
         true,
         [](TCFe& c) {
             agua(c).Imposto.ISSQN.cNatOp = 1;
             agua(c).Imposto.ISSQN.vAliq = valor("2");
             // An item that is not in the service list. Only the option set in this row makes the
             // writer check it, and the value is written in spite of the alert.
             agua(c).Imposto.ISSQN.cListServ = QStringLiteral("99.99");
         },
         {"<cListServ>99.99</cListServ>"},
         {},
         "ID:U07/cListServ(Item da lista de serviços) - Conteúdo inválido",
         [](TCFeW& w) { w.Opcoes.ValidarListaServicos = true; }},
        {"valores de atributo escapados",
         "0.09",
         true,
         [](TCFe& c) {
             TobsFiscoDetCollectionItem& o = agua(c).Prod.obsFiscoDet.New();
             // Contains the quote, the less-than sign and the ampersand, which must be escaped for
             // the attribute to stay readable.
             o.xCampoDet = QStringLiteral("a\"b<c&");
             o.xTextoDet = QStringLiteral("x");
         },
         {"<obsFiscoDet xCampoDet=\"a&quot;b&lt;c&amp;\"><xTextoDet>x</xTextoDet></obsFiscoDet></prod>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TCFe cfe;
        vendaEmDinheiro(cfe, c.versao);
        c.ajuste(cfe);
        // Built after ajuste and before opcoes, because the options live in the writer; GerarXml
        // must come after both.
        TCFeW w(cfe);
        if (c.opcoes)
            c.opcoes(w);
        // The result is true when no alert was raised. Alerts don't prevent the text from being
        // produced, so the fragments are checked in either case.
        const bool semAlertas = w.GerarXml(c.apenasTags);
        const QString xml = w.Gerador.ArquivoFormatoXML;
        for (const char* t : c.contem)
            EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t << "\n" << xml.toStdString();
        for (const char* t : c.naoContem)
            EXPECT_FALSE(xml.contains(QString::fromUtf8(t))) << t;
        // Rows without an alert text say nothing about semAlertas, so they pass even if the writer
        // complained.
        if (c.alerta) {
            EXPECT_FALSE(semAlertas);
            EXPECT_TRUE(
                w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.alerta)))
                << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
        }
        // Whatever the values, the text stays well-formed XML.
        TOrtaXmlDocument doc;
        // Parsing catches unbalanced or unescaped output that a search for fragments would miss.
        EXPECT_NO_THROW(doc.loadFromXml(xml));
    }
}

// The alert rows above rely on this: if the plain sale raised an alert, their check for a false
// result would prove nothing.
TEST(CFeEscrita, VendaSemAlertasQuandoOsValoresCabemNoLayout) {
    TCFe cfe;
    vendaEmDinheiro(cfe);
    TCFeW w(cfe);
    EXPECT_TRUE(w.GerarXml(true)) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
}

// A tax code with no ICMS group for the issuer's regime would drop the item's ICMS: an alert names the item.
TEST(CFeEscrita, CodigoDoICMSForaDoRegimeAlertaComOItem) {
    struct CasoRegime {
        const char* nome;
        TRegTrib regime;
        TCSTIcms cst;
        TCSOSNIcms csosn;
        const char* alerta; // empty: the group is written, no alert
    };
    // Each regime is tried with its own kind of code and with the other's. CSOSN 101 is of the
    // right kind but has no group here, so the alert also names the code.
    const CasoRegime casos[] = {
        {"Simples com CSOSN", TRegTrib::RTSimplesNacional, TCSTIcms::cstVazio, TCSOSNIcms::csosn102, ""},
        {"Simples só com CST", TRegTrib::RTSimplesNacional, TCSTIcms::cst00, TCSOSNIcms::csosnVazio,
         "Item 2: CSOSN"},
        {"Simples com CSOSN de NF-e", TRegTrib::RTSimplesNacional, TCSTIcms::cstVazio, TCSOSNIcms::csosn101,
         "Item 2: CSOSN 101"},
        {"regime normal com CST", TRegTrib::RTRegimeNormal, TCSTIcms::cst00, TCSOSNIcms::csosnVazio, ""},
        {"regime normal só com CSOSN", TRegTrib::RTRegimeNormal, TCSTIcms::cstVazio, TCSOSNIcms::csosn102,
         "Item 2: CST"},
    };
    for (const CasoRegime& c : casos) {
        SCOPED_TRACE(c.nome);
        TCFe cfe;
        vendaEmDinheiro(cfe);
        cfe.Emit.cRegTrib = c.regime;
        // The row's codes go to both items, and the first item is then given a valid pair for the
        // regime. Only item 2 can be at fault, which proves that the number in the alert is the
        // item's.
        for (TDetCollectionItem& det : cfe.Det) {
            det.Imposto.ICMS.CST = c.cst;
            det.Imposto.ICMS.CSOSN = c.csosn;
        }
        cfe.Det.Items(0).Imposto.ICMS.CST =
            c.regime == TRegTrib::RTRegimeNormal ? TCSTIcms::cst00 : TCSTIcms::cstVazio;
        cfe.Det.Items(0).Imposto.ICMS.CSOSN =
            c.regime == TRegTrib::RTRegimeNormal ? TCSOSNIcms::csosnVazio : TCSOSNIcms::csosn102;
        TCFeW w(cfe);
        const bool semAlertas = w.GerarXml(true);
        const QStringList alertas = w.Gerador.ListaDeAlertas;
        // An empty text marks a combination that must pass without alerts.
        if (*c.alerta == 0) {
            EXPECT_TRUE(semAlertas) << alertas.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_FALSE(semAlertas);
        // An ASSERT, since the list is indexed next. Exactly one alert also shows that the valid
        // first item caused none.
        ASSERT_EQ(alertas.size(), 1) << alertas.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(alertas[0].contains(QString::fromUtf8(c.alerta))) << alertas[0].toStdString();
        EXPECT_TRUE(alertas[0].contains(QStringLiteral("não se aplica ao regime tributário do emitente")));
    }
}

// Nothing is filled in, so the expected text consists of the defaults of a new TCFe: version 0.00,
// tpAmb 2, cRegTrib 1 and indRatISSQN S.
TEST(CFeEscrita, DocumentoNovoCompletoComOsPadroes) {
    TCFe cfe;
    const QString xml = QString::fromUtf8(cfe.GerarXML(false));
    // The complete form has versao, versaoSB and Id on infCFe, none of which appear in sale data;
    // versaoSB is padded to six digits.
    EXPECT_TRUE(xml.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versao=\"0.00\" "
                       "versaoDadosEnt=\"0.00\" versaoSB=\"000000\" Id=\"\"><ide><tpAmb>2</tpAmb>")))
        << xml.toStdString();
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<IE></IE><cRegTrib>1</cRegTrib><indRatISSQN>S</indRatISSQN></emit>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("cRegTribISSQN")));
    // With no items or payments, the totals and vTroco are still written, as 0.00.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<total><vCFe>0.00</vCFe><vCFeLei12741>0.00</vCFeLei12741></total>"
                                    "<pgto><vTroco>0.00</vTroco></pgto></infCFe></CFe>")));
}

TEST(CFeEscrita, RecuoOpcional) {
    TCFe cfe;
    vendaEmDinheiro(cfe);
    cfe.IdentarXML = true;
    // Spaces per level: infCFe gets 2, ide 4 and CNPJ 6. Lines end in CR LF, including the one
    // after the XML declaration.
    cfe.TamanhoIdentacao = 2;
    const QString xml = QString::fromUtf8(cfe.GerarXML(true));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CFe>\r\n"
                                              "  <infCFe versaoDadosEnt=\"0.09\">\r\n    <ide>\r\n"
                                              "      <CNPJ>11222333000181</CNPJ>\r\n")))
        << xml.toStdString();
    TOrtaXmlDocument doc;
    EXPECT_NO_THROW(doc.loadFromXml(xml));
}

} // namespace

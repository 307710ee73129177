// The ICMS group of each tax situation and the IBS/CBS groups of the tax reform.

#include "EscritaTeste.h"

using namespace escritateste;

namespace {

class EscritaICMS : public testing::Test {
protected:
    void SetUp() override {
        preencherCabecalho(n, 55);
        w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        adicionarItem(n, 1);
    }
    TICMS& icms() { return n.Det[0].Imposto.ICMS; }
    TIBSCBS& ibscbs() { return n.Det[0].Imposto.IBSCBS; }
    QString xml() { return gerar(w); }
    TOrtaXmlNode primeiro(const char* tag) {
        return w.Document().root().findDescendant(QString::fromLatin1(tag));
    }

    TNFe n;
    TNFeXmlWriter w{n};
};

// Each group of each layout, fully filled, kept in one golden file per layout (a comment names the code).
TEST_F(EscritaICMS, EveryGroupOfEachLayoutMatchesGolden) {
    for (const int versao : {310, 400}) {
        QString todos = QStringLiteral("<grupos>");
        for (const CasoICMS& c : kCasosICMS) {
            n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(versao);
            icms() = TICMS();
            preencherTudo(icms());
            icms().CST = c.cst;
            icms().CSOSN = c.csosn;
            n.Emit.CRT = c.crt;
            w.ListaDeAlertas.clear();
            xml();
            todos += QStringLiteral("<!-- %1 -->").arg(QLatin1String(c.nome)) + primeiro("ICMS").outerXml();
            EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("N12")).size(), 0) << c.nome;
        }
        todos += QStringLiteral("</grupos>");
        conferirGolden(todos, versao == 310 ? "icms-v310.xml" : "icms-v400.xml");
    }
}

// No partition group exists for 20: the document carries ICMS20, never a child named plain ICMS.
TEST_F(EscritaICMS, CodesWithoutAGroupNeverWriteAPlainIcmsChild) {
    icms().CST = TCSTIcms::cstPart20;
    xml();
    EXPECT_EQ(filhos(w, "ICMS"), (QStringList{"ICMS20"}));
    EXPECT_EQ(primeiro("ICMS20").childByName(QStringLiteral("CST")).content(), QStringLiteral("20"));
    for (TCSTIcms semGrupo : {TCSTIcms::cst45, TCSTIcms::cstVazio, TCSTIcms::cst01}) {
        icms().CST = semGrupo;
        xml();
        EXPECT_TRUE(filhos(w, "ICMS").isEmpty());
        EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("ID:N12/CST")).size(), 1);
    }
}

// The options that force the retained and the effective elements (rejections 938 and 906).
TEST_F(EscritaICMS, ForcingOptionsByEnvironment) {
    struct Caso {
        TForcarGeracaoTag opcao938, opcao906;
        TOrtaTipoAmbiente ambiente;
        TpcnConsumidorFinal consumidor;
        const char* filhos;
    } casos[] = {
        {TForcarGeracaoTag::fgtNunca, TForcarGeracaoTag::fgtNunca, TOrtaTipoAmbiente::taHomologacao,
         TpcnConsumidorFinal::cfConsumidorFinal, "orig CST"},
        {TForcarGeracaoTag::fgtSomenteHomologacao, TForcarGeracaoTag::fgtNunca,
         TOrtaTipoAmbiente::taHomologacao, TpcnConsumidorFinal::cfNao,
         "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet"},
        {TForcarGeracaoTag::fgtSomenteHomologacao, TForcarGeracaoTag::fgtNunca, TOrtaTipoAmbiente::taProducao,
         TpcnConsumidorFinal::cfNao, "orig CST"},
        {TForcarGeracaoTag::fgtSomenteProducao, TForcarGeracaoTag::fgtNunca, TOrtaTipoAmbiente::taProducao,
         TpcnConsumidorFinal::cfNao, "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet"},
        {TForcarGeracaoTag::fgtNunca, TForcarGeracaoTag::fgtSempre, TOrtaTipoAmbiente::taProducao,
         TpcnConsumidorFinal::cfNao, "orig CST"},
        {TForcarGeracaoTag::fgtNunca, TForcarGeracaoTag::fgtSempre, TOrtaTipoAmbiente::taProducao,
         TpcnConsumidorFinal::cfConsumidorFinal, "orig CST pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
    };
    icms().CST = TCSTIcms::cst60;
    for (const Caso& c : casos) {
        w.Opcoes().ForcarGerarTagRejeicao938 = c.opcao938;
        w.Opcoes().ForcarGerarTagRejeicao906 = c.opcao906;
        n.Ide.tpAmb = c.ambiente;
        n.Ide.indFinal = c.consumidor;
        xml();
        EXPECT_EQ(filhos(w, "ICMS60").join(QLatin1Char(' ')), QLatin1String(c.filhos));
    }
    EXPECT_EQ(primeiro("vICMSEfet").content(), QStringLiteral("0.00"));
}

// CST 51 writes its zeros in the states that ask for them (RJ, SP, PR), only modBC elsewhere.
TEST_F(EscritaICMS, Cst51ByState) {
    icms() = TICMS();
    icms().CST = TCSTIcms::cst51;
    icms().modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    for (const int uf : {33, 35, 41, 31}) {
        n.Ide.cUF = uf;
        xml();
        const QString esperado =
            uf == 31 ? QStringLiteral("orig CST modBC")
                     : QStringLiteral("orig CST modBC pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS");
        EXPECT_EQ(filhos(w, "ICMS51").join(QLatin1Char(' ')), esperado) << uf;
    }
    icms().modBC = TpcnDeterminacaoBaseIcms::dbiNenhum;
    n.Ide.cUF = 35;
    xml();
    EXPECT_FALSE(filhos(w, "ICMS51").contains(QStringLiteral("modBC")));
}

TEST_F(EscritaICMS, RegimeChoosesTheGroups) {
    // Single-phase codes win over the Simples Nacional regime; CSOSN is ignored under the normal regime.
    n.Emit.CRT = TpcnCRT::crtSimplesNacional;
    icms().CST = TCSTIcms::cst02;
    xml();
    EXPECT_EQ(filhos(w, "ICMS"), (QStringList{"ICMS02"}));
    n.Emit.CRT = TpcnCRT::crtRegimeNormal;
    icms().CST = TCSTIcms::cst00;
    icms().CSOSN = TCSOSNIcms::csosn101;
    xml();
    EXPECT_EQ(filhos(w, "ICMS"), (QStringList{"ICMS00"}));
    // A micro-entrepreneur with 102 and no origin: CSOSN alone.
    n.Emit.CRT = TpcnCRT::crtMEI;
    icms().CSOSN = TCSOSNIcms::csosn102;
    icms().orig = TOrigemMercadoria::oeVazio;
    xml();
    EXPECT_EQ(filhos(w, "ICMSSN102"), (QStringList{"CSOSN"}));
}

TEST_F(EscritaICMS, Cst53DeferralRate) {
    icms().CST = TCSTIcms::cst53;
    struct Caso {
        const char* pDif;
        const char* escrito;
        bool alerta;
    } casos[] = {{"100", "100.00", false}, {"5", "5.0000", false}, {"12.5", "12.5000", true}};
    for (const Caso& c : casos) {
        icms().pDif = dinheiro(c.pDif);
        xml();
        EXPECT_EQ(primeiro("ICMS53").childByName(QStringLiteral("pDif")).content(), QLatin1String(c.escrito));
        EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("pDif")).size(), c.alerta ? 1 : 0) << c.pDif;
    }
}

// ---- IBS and CBS

TEST_F(EscritaICMS, ReformGroupAndItsTotals) {
    adicionarItem(n, 2);
    // No item with reform data: neither the item group nor the totals.
    ibscbs().CST = TCSTIBSCBS::cst000;
    n.Total.IBSCBSTot.gCBS.vCBS = dinheiro("5");
    xml();
    EXPECT_TRUE(primeiro("IBSCBS").isNull());
    EXPECT_TRUE(w.Gerar_IBSCBSTot(n.Total.IBSCBSTot).isNull());
    // One item with it: that item only, and the totals with vBCIBSCBS even at zero.
    preencherReforma(ibscbs());
    const QString doc = xml();
    EXPECT_EQ(doc.count(QStringLiteral("<IBSCBS>")), 1);
    EXPECT_EQ(filhos(w, "IBSCBS"), (QStringList{"CST", "cClassTrib", "gIBSCBS"}));
    EXPECT_EQ(filhos(w, "gIBSCBS"), (QStringList{"vBC", "gIBSUF", "gIBSMun", "vIBS", "gCBS"}));
    const TOrtaXmlNode tot = w.Gerar_IBSCBSTot(n.Total.IBSCBSTot);
    ASSERT_FALSE(tot.isNull());
    EXPECT_EQ(tot.outerXml(),
              QStringLiteral("<IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS><gCBS><vDif>0.00</vDif>"
                             "<vDevTrib>0.00</vDevTrib><vCBS>5.00</vCBS><vCredPres>0.00</vCredPres>"
                             "<vCredPresCondSus>0.00</vCredPresCondSus></gCBS></IBSCBSTot>"));
    // A new generation starts without the flag.
    ibscbs().cClassTrib.clear();
    xml();
    EXPECT_TRUE(w.Gerar_IBSCBSTot(n.Total.IBSCBSTot).isNull());
}

TEST_F(EscritaICMS, Cst550ByModel) {
    preencherReforma(ibscbs());
    ibscbs().CST = TCSTIBSCBS::cst550;
    xml();
    EXPECT_EQ(filhos(w, "IBSCBS"), (QStringList{"CST", "cClassTrib", "gIBSCBS"}));
    n.Ide.modelo = 65;
    xml();
    EXPECT_EQ(filhos(w, "IBSCBS"), (QStringList{"CST", "cClassTrib"}));
}

TEST_F(EscritaICMS, PublicPurchaseForcesRateReduction) {
    preencherReforma(ibscbs());
    n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
    n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
    xml();
    for (const char* g : {"gIBSUF", "gIBSMun", "gCBS"})
        EXPECT_TRUE(filhos(w, g).contains(QStringLiteral("gRed"))) << g;
    EXPECT_EQ(filhos(w, "gIBSCBS").last(), QStringLiteral("gTribCompraGov"));
    // Without the purchase, zero reductions write no gRed.
    n.Ide.gCompraGov = TgCompraGov();
    xml();
    EXPECT_FALSE(filhos(w, "gIBSUF").contains(QStringLiteral("gRed")));
}

TEST_F(EscritaICMS, ReformSubgroupRules) {
    preencherReforma(ibscbs());
    // Deferral goes by its rate, not its value.
    ibscbs().gIBSCBS.gIBSUF.gDif.vDif = dinheiro("15");
    xml();
    EXPECT_FALSE(filhos(w, "gIBSUF").contains(QStringLiteral("gDif")));
    // Single-phase: the two item totals always close the group.
    ibscbs().CST = TCSTIBSCBS::cst620;
    xml();
    EXPECT_EQ(filhos(w, "gIBSCBSMono"), (QStringList{"vTotIBSMonoItem", "vTotCBSMonoItem"}));
    // Stock-loss debit note: the reversal group with zeros.
    n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
    n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
    xml();
    EXPECT_EQ(
        primeiro("gEstornoCred").outerXml(),
        QStringLiteral(
            "<gEstornoCred><vIBSEstCred>0.00</vIBSEstCred><vCBSEstCred>0.00</vCBSEstCred></gEstornoCred>"));
    // Presumed credit: the suspended value replaces the plain one; the period keeps year and month.
    n.Ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    TgCredPresOper& c = ibscbs().gCredPresOper;
    c.cCredPres = TcCredPres::cp01;
    c.gIBSCredPres.pCredPres = *ortaga::Decimal<4>::parse(QStringLiteral("1"));
    c.gIBSCredPres.vCredPres = dinheiro("1");
    c.gIBSCredPres.vCredPresCondSus = dinheiro("2");
    xml();
    EXPECT_EQ(filhos(w, "gCredPresOper"), (QStringList{"vBCCredPres", "cCredPres", "gIBSCredPres"}));
    EXPECT_EQ(filhos(w, "gIBSCredPres"), (QStringList{"pCredPres", "vCredPresCondSus"}));
    ibscbs().CST = TCSTIBSCBS::cst811;
    ibscbs().gAjusteCompet.competApur = QDate(2026, 3, 17);
    xml();
    EXPECT_EQ(primeiro("competApur").content(), QStringLiteral("2026-03"));
    // A referenced document with a wrong key is written with its alert.
    n.Det[0].DFeReferenciado.chaveAcesso = QStringLiteral("35261211222333000181550010000011111123456780");
    xml();
    EXPECT_EQ(filhos(w, "DFeReferenciado"), (QStringList{"chaveAcesso"}));
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("chaveAcesso")).size(), 1);
}

} // namespace

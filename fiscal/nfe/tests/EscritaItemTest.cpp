// Items: the product, its specific groups, and the taxes IPI, II, PIS, COFINS, ISSQN and the item extras.

#include "EscritaTeste.h"

#include "NFeTesteComum.h"
#include "xml/dfeConversao.h"

using namespace escritateste;

namespace {

// Each test fills the model `n`, runs the writer over it through xml(), and then inspects the tree
// and the alert list that run left behind. Most tests change the same model and generate again, so
// each group of checks belongs to the latest xml() call. The writer also stores some defaults back
// in the model, such as 999 for an empty cEnq, and a later run in the same test starts from those
// stored values.
class EscritaItem : public testing::Test {
protected:
    void SetUp() override {
        preencherCabecalho(n, 55);
        w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        w.Opcoes().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    }
    QString xml() { return gerar(w); }
    // Searches the whole tree by exact name, so a tag that also occurs in another group, as vFrete
    // does in the totals, has to be looked up through its parent instead.
    TOrtaXmlNode primeiro(const char* tag) {
        return w.Document().root().findDescendant(QString::fromLatin1(tag));
    }
    QString texto(const char* tag) { return primeiro(tag).content(); }

    // Must stay declared before the writer: members are constructed in declaration order, and `w`
    // is constructed from `n`.
    TNFe n;
    TNFeXmlWriter w{n};
};

TEST_F(EscritaItem, ItemWithItsGroupsMatchesGolden) {
    itensCompletos(n);
    const QString doc = xml();
    conferirGolden(doc, "itens-nfe.xml");
    // Checked on the model, not on the text: writing the document changes the item it was given.
    EXPECT_EQ(n.Det[0].Imposto.IPI.cEnq, QStringLiteral("999")) << "an empty cEnq is stored as 999";
}

// From layout 4.00 an empty GTIN is "SEM GTIN" for notes issued after 1 December 2018.
TEST_F(EscritaItem, SemGtinFromTheSecondOfDecember2018) {
    struct Caso {
        QDate emissao;
        const char* esperado;
    } casos[] = {{QDate(2018, 12, 1), ""}, {QDate(2018, 12, 2), "SEM GTIN"}};
    for (const Caso& c : casos) {
        // Each case needs a fresh item, because the previous run may have stored its text in the
        // old one.
        n.Det.Clear();
        TDetCollectionItem& d = adicionarItem(n, 1);
        d.Prod.cEAN.clear();
        // Blanks alone must count as an empty code, so this field has to end up like the truly
        // empty cEAN.
        d.Prod.cEANTrib = QStringLiteral("  ");
        // The last minute of the day shows that the limit goes by date: 1 December at 23:59 still
        // gives an empty element, while a comparison with that day's midnight would already give
        // SEM GTIN.
        n.Ide.dEmi = QDateTime(c.emissao, QTime(23, 59));
        xml();
        EXPECT_EQ(texto("cEAN"), QLatin1String(c.esperado)) << c.emissao.toString().toStdString();
        EXPECT_EQ(texto("cEANTrib"), QLatin1String(c.esperado));
        EXPECT_EQ(d.Prod.cEAN, QLatin1String(c.esperado)) << "the model keeps what was written";
        EXPECT_FALSE(alertas(w).contains(QStringLiteral("cEAN")));
    }
}

TEST_F(EscritaItem, GtinChecks) {
    struct Caso {
        const char* gtin;
        const char* mensagem; // empty: no alert
    } casos[] = {
        {"4006381333931", ""},
        {"96385-074", ""},
        {"4006381333932", "Código GTIN inválido."},
        {"40063813339A1", "Código GTIN inválido, o código GTIN deve conter somente números."},
        {"4006381333", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
        {"96385074", ""},
    };
    for (const Caso& c : casos) {
        n.Det.Clear();
        adicionarItem(n, 1).Prod.cEAN = QString::fromLatin1(c.gtin);
        xml();
        // The bracket after the name keeps cEANTrib alerts out. The valid code that closes the
        // table follows three refused ones and must find no alert, so alerts may not carry over
        // from one generation to the next.
        const QStringList sobreGtin = w.ListaDeAlertas.filter(QStringLiteral("cEAN("));
        if (*c.mensagem == 0) {
            EXPECT_TRUE(sobreGtin.isEmpty()) << c.gtin << ": " << sobreGtin.join(' ').toStdString();
        } else {
            ASSERT_EQ(sobreGtin.size(), 1) << c.gtin;
            // The full stop in the plain message matters: the other two continue with a comma
            // after "inválido", so a wrong check digit cannot pass for a wrong character or
            // length. For 400638133393 the weighted sum is 89, which makes the check digit 1, and
            // the code ending in 2 is refused.
            EXPECT_TRUE(sobreGtin[0].contains(QString::fromUtf8(c.mensagem))) << sobreGtin[0].toStdString();
        }
    }
}

TEST_F(EscritaItem, UnitPricesTakeTenPlacesFromLayout200) {
    adicionarItem(n, 1).Prod.vUnCom = *ortaga::Decimal<10>::parse(QStringLiteral("1.1234567891"));
    xml();
    EXPECT_EQ(texto("vUnCom"), QStringLiteral("1.1234567891"));
    EXPECT_EQ(texto("vUnTrib"), QStringLiteral("2.5000000000"));
    EXPECT_EQ(texto("qCom"), QStringLiteral("2.0000"));
    // The total is written as the model gives it: twice the new unit price would be about 2.25,
    // yet 5.00 stays.
    EXPECT_EQ(texto("vProd"), QStringLiteral("5.00"));
    // Looked up under prod because the totals group writes its own vFrete even at zero.
    EXPECT_TRUE(primeiro("prod").childByName(QStringLiteral("vFrete")).isNull())
        << "zero freight is left out";
}

TEST_F(EscritaItem, IpiForms) {
    // A reference into the model, so the later assignment of an empty TIPI resets the item itself.
    TIPI& ipi = adicionarItem(n, 1).Imposto.IPI;
    // Untouched IPI of a taxed code: no group at all.
    ipi.CST = TpcnCstIpi::ipi00;
    xml();
    EXPECT_TRUE(primeiro("IPI").isNull());
    // Only the legal code: the rate form with zeros.
    ipi.cEnq = QStringLiteral("101");
    // With every value still zero, a filled cEnq is enough to bring the group back.
    xml();
    EXPECT_EQ(filhos(w, "IPITrib"), (QStringList{"CST", "vBC", "pIPI", "vIPI"}));
    EXPECT_EQ(texto("pIPI"), QStringLiteral("0.0000"));
    // Rate and unit data together: one alert, the unit form.
    ipi.vBC = dinheiro("100");
    ipi.pIPI = dinheiro("10");
    ipi.qUnid = dinheiro("4");
    ipi.vUnid = dinheiro("2.5");
    ipi.vIPI = dinheiro("10");
    xml();
    // The unit data win: vBC and pIPI are left out although both are filled.
    EXPECT_EQ(filhos(w, "IPITrib"), (QStringList{"CST", "qUnid", "vUnid", "vIPI"}));
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("IPITrib")).size(), 1);
    // A non-taxed code: IPINT with 999 stored for the empty legal code; none with the option off.
    ipi = TIPI();
    ipi.CST = TpcnCstIpi::ipi53;
    xml();
    EXPECT_EQ(filhos(w, "IPI"), (QStringList{"cEnq", "IPINT"}));
    EXPECT_EQ(texto("cEnq"), QStringLiteral("999"));
    EXPECT_EQ(ipi.cEnq, QStringLiteral("999"));
    // The earlier run has already stored 999 in cEnq, so this also shows that the option prevails
    // over a filled legal code.
    w.Opcoes().GerarTagIPIparaNaoTributado = false;
    xml();
    EXPECT_TRUE(primeiro("IPI").isNull());
    // An NFC-e never carries IPI.
    w.Opcoes().GerarTagIPIparaNaoTributado = true;
    // The option is on again, so only the model can be what removes the group here.
    n.Ide.modelo = 65;
    xml();
    EXPECT_TRUE(primeiro("IPI").isNull());
}

// NFC-e: a PIS or COFINS with every value zero is left out, except for the codes that carry no value.
TEST_F(EscritaItem, NfcePisCofinsOmissionByCst) {
    // Codes 49 and 99 are written as Outr even with all values zero, while 50 and 98 are dropped,
    // so the choice cannot be reduced to a range of codes.
    struct Caso {
        TCSTPis pis;
        TCSTCofins cofins;
        const char* grupo; // child written, empty when none
    } casos[] = {
        {TCSTPis::pis01, TCSTCofins::cof01, ""},     {TCSTPis::pis02, TCSTCofins::cof02, ""},
        {TCSTPis::pis03, TCSTCofins::cof03, ""},     {TCSTPis::pis04, TCSTCofins::cof04, "NT"},
        {TCSTPis::pis07, TCSTCofins::cof07, "NT"},   {TCSTPis::pis09, TCSTCofins::cof09, "NT"},
        {TCSTPis::pis49, TCSTCofins::cof49, "Outr"}, {TCSTPis::pis50, TCSTCofins::cof50, ""},
        {TCSTPis::pis98, TCSTCofins::cof98, ""},     {TCSTPis::pis99, TCSTCofins::cof99, "Outr"},
    };
    n.Ide.modelo = 65;
    for (const Caso& c : casos) {
        n.Det.Clear();
        TDetCollectionItem& d = adicionarItem(n, 1);
        // Replacing both taxes clears whatever the sample item holds; a single value left over
        // would defeat the all-zero condition.
        d.Imposto.PIS = TPIS();
        d.Imposto.PIS.CST = c.pis;
        d.Imposto.COFINS = TCOFINS();
        d.Imposto.COFINS.CST = c.cofins;
        xml();
        // One suffix serves both taxes: "NT" expects PISNT and COFINSNT, and an empty one expects
        // no child at all.
        const QString grupo = QString::fromLatin1(c.grupo);
        EXPECT_EQ(filhos(w, "PIS"),
                  grupo.isEmpty() ? QStringList() : QStringList{QStringLiteral("PIS") + grupo})
            << dfeConversao::CSTPISToStr(c.pis).toStdString();
        EXPECT_EQ(filhos(w, "COFINS"),
                  grupo.isEmpty() ? QStringList() : QStringList{QStringLiteral("COFINS") + grupo});
    }
    // The same zero CST 01 in an NF-e is written with zeros.
    n.Ide.modelo = 55;
    // The item is the one left by the last case, so its values are still zero and only the code
    // and the model differ.
    n.Det[0].Imposto.PIS.CST = TCSTPis::pis01;
    xml();
    EXPECT_EQ(filhos(w, "PISAliq"), (QStringList{"CST", "vBC", "pPIS", "vPIS"}));
    EXPECT_EQ(texto("vPIS"), QStringLiteral("0.00"));
}

TEST_F(EscritaItem, PisOtherOperationsAndSubstitution) {
    TDetCollectionItem& d = adicionarItem(n, 1);
    d.Imposto.PIS.CST = TCSTPis::pis99;
    // Only the quantity side is set here; the rate side that the alert needs comes from the sample
    // item.
    d.Imposto.PIS.qBCProd = dinheiro("10");
    d.Imposto.PIS.vAliqProd = dinheiro("0.5");
    d.Imposto.PIS.vPIS = dinheiro("5");
    xml();
    EXPECT_EQ(filhos(w, "PISOutr"), (QStringList{"CST", "qBCProd", "vAliqProd", "vPIS"}));
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("PISOutr")).size(), 1) << "rate and quantity together";

    d.Imposto.PISST.vPIS = dinheiro("1");
    xml();
    EXPECT_TRUE(primeiro("PISST").isNull()) << "a value alone writes nothing";
    d.Imposto.PISST.vBc = dinheiro("100");
    d.Imposto.PISST.pPis = dinheiro("1");
    d.Imposto.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
    xml();
    EXPECT_EQ(filhos(w, "PISST"), (QStringList{"vBC", "pPIS", "vPIS", "indSomaPISST"}));
    // The raw number counts hundredths, so 310 is layout 3.10. indSomaPISST stays set in the model
    // but is written only in the newer layout.
    n.infNFe.Versao = ortaga::Decimal<2>::fromRaw(310);
    xml();
    EXPECT_EQ(filhos(w, "PISST"), (QStringList{"vBC", "pPIS", "vPIS"}));
}

TEST_F(EscritaItem, ImportTaxAndServiceTax) {
    TDetCollectionItem& d = adicionarItem(n, 1);
    d.Prod.CFOP = QStringLiteral("3101");
    xml();
    EXPECT_EQ(filhos(w, "II"), (QStringList{"vBC", "vDespAdu", "vII", "vIOF"}));
    // Nothing but the CFOP changes between the two runs: 3101, an entry from abroad, brings the II
    // group and 5102 removes it.
    d.Prod.CFOP = QStringLiteral("5102");
    xml();
    EXPECT_TRUE(primeiro("II").isNull());

    // Only the service code: a service item, zeros, the municipality alert, and the list code 1401.
    d.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    // Without this option the unlisted 99.99 further down would raise no alert.
    w.Opcoes().ValidarListaServicos = true;
    xml();
    // A filled service code turns the product item into a service item, and ISSQN takes the place
    // of ICMS.
    EXPECT_TRUE(primeiro("ICMS").isNull());
    EXPECT_EQ(filhos(w, "ISSQN"),
              (QStringList{"vBC", "vAliq", "vISSQN", "cMunFG", "cListServ", "indISS", "indIncentivo"}));
    // A missing municipality is written as seven zeros and reported, not left out.
    EXPECT_EQ(primeiro("ISSQN").childByName(QStringLiteral("cMunFG")).content(), QStringLiteral("0000000"));
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("cMunFG")).size(), 1);
    EXPECT_TRUE(w.ListaDeAlertas.filter(QStringLiteral("cListServ")).isEmpty())
        << "14.01 is a listed service";
    d.Imposto.ISSQN.cListServ = QStringLiteral("99.99");
    xml();
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("cListServ")).size(), 1);
}

TEST_F(EscritaItem, NfceFirstItemInHomologationAndItemNumbering) {
    n.Ide.modelo = 65;
    adicionarItem(n, 1);
    adicionarItem(n, 7);
    const QString doc = xml();
    // The fixed text overwrites the first item's description in the model too, so the original
    // name is gone after writing; the second item keeps its own.
    EXPECT_EQ(n.Det[0].Prod.xProd,
              QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(n.Det[1].Prod.xProd, QStringLiteral("Arroz tipo 1 pacote 5 kg item 7"));
    // The number comes from the item, not from its position: the second entry is written as 7.
    EXPECT_TRUE(doc.contains(QStringLiteral("<det nItem=\"7\">")));
}

TEST_F(EscritaItem, CountLimitsAlertAndKeepEveryEntry) {
    TDetCollectionItem& d = adicionarItem(n, 1);
    for (int i = 0; i < 9; ++i)
        d.Prod.NVE.Add().NVE = QStringLiteral("AA%1").arg(i, 4, 10, QLatin1Char('0'));
    // Item 1 already exists, so 2 to 991 adds 990 more and passes the limit by exactly one.
    for (int i = 2; i <= 991; ++i)
        adicionarItem(n, i);
    const QString doc = xml();
    EXPECT_EQ(doc.count(QStringLiteral("<NVE>")), 9);
    // The blank after the name keeps longer tags such as detPag out of the count.
    EXPECT_EQ(doc.count(QStringLiteral("<det ")), 991);
    // The nine NVE codes exceed a limit of 8. Passing a limit raises one alert for the whole list,
    // not one per extra entry, and nothing is cut.
    EXPECT_EQ(w.ListaDeAlertas.filter(kAlertaMaximo + QStringLiteral("8")).size(), 1);
    const QStringList itens = w.ListaDeAlertas.filter(kAlertaMaximo + QStringLiteral("990"));
    ASSERT_EQ(itens.size(), 1);
    EXPECT_TRUE(itens[0].contains(QStringLiteral("Numero do item")));
}

TEST_F(EscritaItem, ItemRemarksCheckTheirFieldName) {
    TDetCollectionItem& d = adicionarItem(n, 1);
    d.obsFisco.xCampo = QStringLiteral(" um nome de campo longo demais ");
    d.obsFisco.xTexto = QStringLiteral("texto");
    xml();
    EXPECT_EQ(filhos(w, "obsItem"), (QStringList{"obsFisco"}));
    // The alert does not stop the writing: the overlong name still goes out just as the model
    // holds it.
    EXPECT_EQ(primeiro("obsFisco").attribute(QStringLiteral("xCampo")), d.obsFisco.xCampo);
    EXPECT_EQ(w.ListaDeAlertas.filter(QStringLiteral("VA06")).size(), 1);
}

} // namespace

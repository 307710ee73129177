/*
 * Pins the state of a fresh MDF-e model and the behaviour of its groups and lists, without
 * generating any XML. The first test reads the defaults of a new document and of items added to
 * its nested lists. The others check that look-alike groups hold their own data and that growing a
 * list leaves references to earlier items usable, which code that keeps the result of `New()` or
 * `Add()` depends on.
 */
#include "OrtaMDFeClasses.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::mdfe;

namespace {

TEST(ModeloMDFe, NewDocumentDefaults) {
    TMDFe m;
    EXPECT_EQ(m.Ide.modelo, QStringLiteral("58"));
    EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao);
    EXPECT_EQ(m.Ide.indCarregaPosterior, TIndicador::tiNao);
    EXPECT_EQ(m.Ide.tpTransp, TTransportadorMDFe::ttNenhum);
    EXPECT_EQ(m.Ide.modal, TModalMDFe::moRodoviario);
    EXPECT_FALSE(m.Ide.dhEmi.isValid());
    EXPECT_EQ(m.infMDFe.versao, 0.0);
    // The processed-document wrapper is ready for a protocol.
    EXPECT_EQ(m.procMDFe.Versao, QStringLiteral("3.00"));
    EXPECT_EQ(m.procMDFe.tagGrupo, QStringLiteral("mdfeProc"));
    EXPECT_EQ(m.procMDFe.tagDFe, QStringLiteral("MDFe"));
    EXPECT_EQ(m.procMDFe.NameSpace, QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/mdfe\""));
    EXPECT_TRUE(m.procMDFe.nProt.isEmpty());
    // Four empty modal groups and empty lists.
    EXPECT_TRUE(m.rodo.veicTracao.placa.isEmpty());
    EXPECT_EQ(m.rodo.veicReboque.Count(), 0);
    EXPECT_TRUE(m.aereo.nVoo.isEmpty());
    EXPECT_EQ(m.aquav.infTermCarreg.Count(), 0);
    EXPECT_EQ(m.ferrov.vag.Count(), 0);
    EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 0);
    // Counts cannot be negative, so a sum of 0 proves that the three lists are empty at once.
    EXPECT_EQ(m.seg.Count() + m.lacres.Count() + m.autXML.Count(), 0);
    EXPECT_TRUE(m.tot.vCarga.isZero());

    TinfPagCollectionItem& pag = m.rodo.infANTT.infPag.New();
    EXPECT_EQ(pag.indAltoDesemp, TIndicador::tiNao);
    EXPECT_EQ(pag.indAntecipaAdiant, TIndicador::tiNao);
    EXPECT_EQ(pag.tpAntecip, TtpAntecip::taNenhum);
    TinfCTeCollectionItem& cte = m.infDoc.infMunDescarga.New().infCTe.New();
    EXPECT_EQ(cte.indPrestacaoParcial, TIndicadorEx::tieNenhum);
    EXPECT_TRUE(cte.infEntregaParcial.qtdTotal.isZero());
}

TEST(ModeloMDFe, GroupsAreSeparateObjects) {
    TMDFe m;
    // `rodo` and `rodo.infANTT` each have a `valePed`; writing to one must not show up in the
    // other, in either direction.
    m.rodo.valePed.disp.New().CNPJForn = QStringLiteral("07526557000100");
    EXPECT_EQ(m.rodo.infANTT.valePed.disp.Count(), 0);
    m.rodo.infANTT.valePed.categCombVeic = TcategCombVeic::tcVeicCom2Eixos;
    EXPECT_EQ(m.rodo.valePed.categCombVeic, TcategCombVeic::tcNenhum);

    m.rodo.veicTracao.prop.xNome = QStringLiteral("Tração");
    TveicReboqueCollectionItem& r1 = m.rodo.veicReboque.New();
    TveicReboqueCollectionItem& r2 = m.rodo.veicReboque.Add();
    // `r1` is written after `Add()` has grown the list, so this also relies on the first reference
    // still being good.
    r1.prop.xNome = QStringLiteral("Reboque 1");
    EXPECT_TRUE(r2.prop.xNome.isEmpty());
    EXPECT_EQ(m.rodo.veicTracao.prop.xNome, QStringLiteral("Tração"));

    m.prodPred.infLocalCarrega.CEP = 1310100;
    EXPECT_EQ(m.prodPred.infLocalDescarrega.CEP, 0);
}

TEST(ModeloMDFe, ListsHandOutTheirLastItem) {
    TlacresCollection lacres;
    TlacresCollectionItem& a = lacres.New();
    a.nLacre = QStringLiteral("A");
    TlacresCollectionItem& b = lacres.Add();
    EXPECT_TRUE(b.nLacre.isEmpty());
    EXPECT_EQ(&lacres[1], &b);
    // Earlier items keep their address while the list grows.
    for (int i = 0; i < 100; ++i)
        lacres.New();
    EXPECT_EQ(&lacres.Items(0), &a);
    // One `New()`, one `Add()` and 100 more in the loop make 102 items, so 101 is the last valid
    // index and 102 must throw.
    EXPECT_EQ(lacres.Count(), 102);
    EXPECT_THROW(lacres.Items(102), EListError);
    EXPECT_THROW(lacres.Items(-1), EListError);
    lacres.Clear();
    EXPECT_EQ(lacres.Count(), 0);
}

} // namespace

/*
 * Exercises the in-memory CT-e model alone, with no XML and no service. The tests look at a
 * freshly built TCTe, at nested lists and groups that must not share data, and at list access
 * outside the range. Items are made through New(), and the tests keep the reference it returns to
 * write through and read back later. Each test builds its own TCTe, so nothing passes from one to
 * the next.
 */
#include "CTeTestSupport.h"
#include "OrtaCTeClasses.h"

#include <memory>

#include <gtest/gtest.h>

using ortaga::Currency;

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::cte;

namespace {

TEST(ModeloCTe, NewDocumentStartsEmptyWithTheTwoIndicatorsSet) {
    const auto c = std::make_unique<TCTe>();
    // The zero member of TIndicador is tiSim: both indicators start explicitly at tiNao.
    EXPECT_EQ(c->ide.indGlobalizado, TIndicador::tiNao);
    // The substitution group exists twice, inside infCTeNorm and directly on the document, so
    // setting the indicator in one of them would leave the other at the enumeration's zero member.
    EXPECT_EQ(c->infCTeNorm.infCteSub.indAlteraToma, TIndicador::tiNao);
    EXPECT_EQ(c->infCteSub.indAlteraToma, TIndicador::tiNao);
    EXPECT_EQ(c->ide.tpAmb, TOrtaTipoAmbiente::taProducao);
    EXPECT_EQ(c->ide.tpCTe, TpcteTipoCTe::tcNormal);
    EXPECT_EQ(c->ide.retira, TpcteRetira::rtSim);
    EXPECT_EQ(c->emit_.CRT, TCRT::crtNenhum);
    EXPECT_EQ(c->imp.ICMS.SituTrib, TCSTIcms::cstVazio);
    EXPECT_EQ(c->imp.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(c->infCTe.versao, 0);
    EXPECT_FALSE(c->ide.dhEmi.isValid());
    EXPECT_EQ(c->vPrest.vTPrest, Currency());
    EXPECT_EQ(c->Verificacao, TVerificacaoCTe::vcNaoVerificado);
    for (int n : {c->det.Count(), c->autXML.Count(), c->pgtoVinc.pgto.Count(), c->detGTV.infEspecie.Count(),
                  c->infCTeNorm.infGTVe.Count(), c->ide.gCompraGov.refDFe.Count(), c->infCteComp10.Count(),
                  c->infCTeNorm.infDoc.infNFe.Count(), c->compl_.ObsCont.Count()})
        EXPECT_EQ(n, 0);
}

TEST(ModeloCTe, NestedItemsOwnTheirListsAndGroupsAreDistinct) {
    TCTe c;
    TInfNFeCollectionItem& nfe = c.infCTeNorm.infDoc.infNFe.New();
    EXPECT_EQ(nfe.infUnidTransp.Count(), 0);
    EXPECT_EQ(nfe.infUnidCarga.Count(), 0);
    TinfUnidTranspCollectionItem& unidade = nfe.infUnidTransp.New();
    unidade.lacUnidTransp.New().nLacre = QStringLiteral("L1");
    // Earlier references stay valid as the lists grow.
    for (int i = 0; i < 100; ++i)
        c.infCTeNorm.infDoc.infNFe.New();
    // nfe was taken before another 100 items were added. Reading down two levels through it fails
    // if growth moved the item or lost its nested lists.
    EXPECT_EQ(nfe.infUnidTransp.Items(0).lacUnidTransp.Items(0).nLacre, QStringLiteral("L1"));

    TdetCollectionItem& leg = c.det.New();
    leg.infNFe.New().infUnidCarga.New().lacUnidCarga.New();
    EXPECT_EQ(leg.Comp.Count(), 0);
    EXPECT_EQ(leg.infdocAnt.Count(), 0);

    c.infModal.rodo.RNTRC = QStringLiteral("12345678");
    EXPECT_TRUE(c.infCTeNorm.rodo.RNTRC.isEmpty());
    c.imp.IBSCBS.gIBSCBS.gIBSUF.gRed.pRedAliq = Currency::fromInt(20);
    EXPECT_EQ(c.imp.IBSCBS.gIBSCBS.gIBSMun.gRed.pRedAliq, Currency());
    EXPECT_EQ(c.imp.IBSCBS.gIBSCBS.gCBS.gRed.pRedAliq, Currency());
    c.ide.gCompraGov.refDFe.New().refDFeAnt = QStringLiteral("K");
    EXPECT_EQ(c.ide.gCompraGov.refDFe.Count(), 1);
}

TEST(ModeloCTe, PositionOutsideTheListIsAnErrorAndChangesNothing) {
    TCTe c;
    c.autXML.New().CNPJCPF = QStringLiteral("11222333000181");
    // With one item in the list, 0 is the valid index: -1 lies before it, 1 equals Count() and 5
    // is further past the end.
    for (int i : {-1, 1, 5}) {
        EXPECT_THROW(c.autXML.Items(i), EListError) << i;
        EXPECT_THROW(std::as_const(c).autXML.Items(i), EListError) << i;
    }
    ASSERT_EQ(c.autXML.Count(), 1);
    EXPECT_EQ(c.autXML.Items(0).CNPJCPF, QStringLiteral("11222333000181"));
    c.autXML.Clear();
    EXPECT_EQ(c.autXML.Count(), 0);
}

} // namespace

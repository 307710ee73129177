/*
 * Checks block M for January 2024: which lines appear, how they change with the layout version and
 * the kind of company, and how existing records are looked up. The opener's movement flag decides
 * whether the contents are written at all. Except for the lookup test, which works on the records
 * in memory, the tests generate a file and compare its M lines.
 */
#include "EpcFixture.h"

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

class BlocoMTest : public EpcFixture {
protected:
    // The base set-up runs first because periodo() works on the fixture it prepares. Tests that
    // clear the component in a loop set the period again themselves.
    void SetUp() override {
        EpcFixture::SetUp();
        periodo(2024, 1);
    }
    // Keeps complete lines, not just codes, and leaves out the |9900|M...| census lines because
    // they start differently.
    QStringList linhasM(const QStringList& linhas) {
        QStringList out;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1String("|M")))
                out << l;
        return out;
    }
};

// With the block marked as having data, M200 and M600 are written even though nobody created them,
// each with twelve zero amounts. Together with M001 and M990 that makes 4 lines, and the census
// must count them too.
TEST_F(BlocoMTest, ComDadosESemNadaSaoQuatroLinhas) {
    empresa();
    epc.Bloco_M()->RegistroM001New()->SetIND_MOV(imComDados);
    const QStringList linhas = gera();
    const QString zeros12 = QStringLiteral("|0,00").repeated(12) + u'|';
    EXPECT_EQ(linhasM(linhas), (QStringList{"|M001|0|", "|M200" + zeros12, "|M600" + zeros12, "|M990|4|"}));
    EXPECT_TRUE(linhas.contains("|9900|M200|1|"));
    EXPECT_TRUE(linhas.contains("|9900|M600|1|"));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

// Adding an M100 does not mark the block as having data. Without the flag, the record is ignored
// and only the opener and the total remain.
TEST_F(BlocoMTest, SemDadosIgnoraOQueAsListasTem) {
    empresa();
    epc.Bloco_M()->RegistroM100New();
    EXPECT_EQ(linhasM(gera()), (QStringList{"|M001|1|", "|M990|2|"}));
}

// M210 and M610 gained three base-adjustment fields with layout 005.
TEST_F(BlocoMTest, M210EM610MudamComOLeiaute) {
    struct Caso {
        TOrtaVersaoLeiauteSPEDContribuicoes versao;
        const char* m210;
    };
    const Caso casos[] = {
        {vlVersao202, "|M210|01|100,00|100,00|1,6500|||1,65|0,00|0,00|||1,65|"},
        {vlVersao310, "|M210|01|100,00|100,00|0,00|0,00|0,00|1,6500|||1,65|0,00|0,00|||1,65|"},
    };
    for (const Caso& c : casos) {
        epc.LimpaRegistros();
        periodo(2024, 1);
        // The layout comes from this argument, not from the date: the period is January 2024 in
        // both rounds.
        empresa(c.versao);
        TBloco_M* m = epc.Bloco_M();
        m->RegistroM001New()->SetIND_MOV(imComDados);
        TRegistroM210* r = m->RegistroM210New();
        r->VL_REC_BRT = r->VL_BC_CONT = valor("100");
        r->ALIQ_PIS = NumeroExato("1.65");
        // 1.65% of a base of 100. In the newer layout the three added fields stand between the
        // base and the rate, and come out as 0,00 because they are not set.
        r->VL_CONT_APUR = r->VL_CONT_PER = valor("1.65");
        // M610 has no expected line of its own; the verifier below checks it.
        m->RegistroM610New();
        const QStringList linhas = gera();
        EXPECT_EQ(comRegistro(linhas, "M210"), QStringList{QLatin1String(c.m210)});
        EXPECT_EQ(verificaArquivoEpc(bytes), QStringList()) << c.versao;
    }
}

// M211 and M611 are created in both rounds but written only for a cooperative, and the census has
// to follow the same condition.
TEST_F(BlocoMTest, RegistrosCondicionais) {
    for (const bool cooperativa : {false, true}) {
        epc.LimpaRegistros();
        periodo(2024, 1);
        empresa()->IND_NAT_PJ = cooperativa ? indNatPJSocCooperativa : indNatPJSocEmpresariaGeral;
        TBloco_M* m = epc.Bloco_M();
        m->RegistroM001New()->SetIND_MOV(imComDados);
        m->RegistroM210New();
        m->RegistroM211New()->VL_BC_CONT = valor("5");
        m->RegistroM610New();
        m->RegistroM611New();
        m->RegistroM350New()->VL_EXC_BC = valor("3"); // payroll zero: left out
        const QStringList linhas = gera();
        EXPECT_EQ(comRegistro(linhas, "M211").size(), cooperativa ? 1 : 0);
        EXPECT_EQ(comRegistro(linhas, "M611").size(), cooperativa ? 1 : 0);
        EXPECT_EQ(linhas.contains("|9900|M211|1|"), cooperativa);
        EXPECT_TRUE(comRegistro(linhas, "M350").isEmpty());
        EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    }
}

TEST_F(BlocoMTest, ProcuraDeM400M410M800M810) {
    TBloco_M* m = epc.Bloco_M();
    // The two M400 have the same key on purpose: the lookup must return the first.
    TRegistroM400* a = m->RegistroM400New();
    a->CST_PIS = stpisAliquotaZero;
    a->COD_CTA = "3.1";
    TRegistroM400* b = m->RegistroM400New();
    b->CST_PIS = stpisAliquotaZero;
    b->COD_CTA = "3.1";
    TRegistroM410* n = m->RegistroM410New();
    n->NAT_REC = "101";
    const TRegistroM001* raiz = m->RegistroM001();
    EXPECT_EQ(raiz->LocalizaRegistroM400(stpisAliquotaZero, "3.1", ""), a);
    EXPECT_EQ(raiz->LocalizaRegistroM400(stpisAliquotaZero, "3.1", "x"), nullptr);
    // The comparison is exact, so a trailing space is enough to find nothing.
    EXPECT_EQ(raiz->LocalizaRegistroM400(stpisAliquotaZero, "3.1 ", ""), nullptr);
    EXPECT_EQ(b->LocalizaRegistroM410("101", "", ""), n);
    // The M410 went under the M400 created last, b, so the search from a returns null.
    EXPECT_EQ(a->LocalizaRegistroM410("101", "", ""), nullptr);
    EXPECT_EQ(raiz->LocalizaRegistroM800(stcofinsAliquotaZero, "", ""), nullptr);
    // M105 and M225 have no parent record here, so creating them throws.
    EXPECT_THROW(m->RegistroM105New(), EOrtaSPEDException);
    EXPECT_THROW(m->RegistroM225New(), EOrtaSPEDException);
}

} // namespace

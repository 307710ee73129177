#include "CFeCodigos.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::sat;

namespace {

TEST(CFeCodigos, CodigosEscritos) {
    const struct {
        QString escrito;
        const char* esperado;
    } casos[] = {
        {codigos::CSTICMS.Codigo(TCSTIcms::cst01), ""},
        {codigos::CSTICMS.Codigo(TCSTIcms::cst74), ""},
        {codigos::CSTICMS.Codigo(TCSTIcms::cstICMSOutraUF), "90"},
        {codigos::CSTICMS.Codigo(TCSTIcms::cstPart20), "20"},
        {codigos::CSTICMS.Codigo(TCSTIcms::cstRep60), "60"},
        {codigos::CSTICMS.Codigo(TCSTIcms::cst61), "61"},
        {codigos::RegTrib.Codigo(TRegTrib::RTRegimeNormal), "3"},
        {codigos::RegTribISSQN.Codigo(TRegTribISSQN::RTISSNenhum), "0"},
        {codigos::Origem.Codigo(TOrigemMercadoria::oeVazio), ""},
        {codigos::CSOSN.Codigo(TCSOSNIcms::csosnVazio), ""},
        {codigos::CSTPIS.Codigo(TCSTPis::pis49), "49"},
        {codigos::CSTCOFINS.Codigo(TCSTCofins::cof99), "99"},
        {codigos::CodigoMP.Codigo(TCodigoMP::mpPagamentoInstantaneo), "17"},
        {codigos::CodigoMP.Codigo(TCodigoMP::mpSemPagamento), "90"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.escrito, QLatin1String(c.esperado));
}

TEST(CFeCodigos, LeituraTolerante) {
    EXPECT_EQ(codigos::CSTICMS.LerOuPrimeiro(QStringLiteral("91")), TCSTIcms::cstICMSOutraUF);
    EXPECT_EQ(codigos::CSTICMS.LerOuPrimeiro(QStringLiteral("90")), TCSTIcms::cst90);
    EXPECT_EQ(codigos::CSTICMS.LerOuPrimeiro(QStringLiteral("sn")), TCSTIcms::cstICMSSN);
    EXPECT_EQ(codigos::CSTICMS.LerOuPrimeiro(QStringLiteral("20PART")), TCSTIcms::cstPart20);
    EXPECT_EQ(codigos::CSTICMS.LerOuPrimeiro(QStringLiteral("01")), TCSTIcms::cstVazio);
    EXPECT_EQ(codigos::CSTICMS.LerOuPrimeiro(QStringLiteral("99")), TCSTIcms::cstVazio);
    EXPECT_EQ(codigos::RegTrib.LerOuPrimeiro(QStringLiteral("0")), TRegTrib::RTRegimeNormal);
    EXPECT_EQ(codigos::RegTrib.LerOuPrimeiro(QStringLiteral("1")), TRegTrib::RTSimplesNacional);
    EXPECT_EQ(codigos::RegTrib.LerOuPrimeiro(QStringLiteral("7")), TRegTrib::RTRegimeNormal);
    EXPECT_EQ(codigos::CodigoMP.LerOuPrimeiro(QStringLiteral("14")), TCodigoMP::mpDinheiro);
    EXPECT_EQ(codigos::IndRegra.LerOuPrimeiro(QStringLiteral("t")), TindRegra::irTruncamento);
    EXPECT_EQ(codigos::TipoAmbiente.LerOuPrimeiro(QString()), TOrtaTipoAmbiente::taProducao);
    EXPECT_EQ(codigos::CSOSN.LerOuPrimeiro(QStringLiteral("0")), TCSOSNIcms::csosnVazio);
    EXPECT_EQ(codigos::CSTCOFINS.LerOuPrimeiro(QStringLiteral("75")), TCSTCofins::cof75);
}

TEST(CFeCodigos, LeituraEstritaRecusaCodigoDesconhecido) {
    EXPECT_EQ(codigos::CodigoMP.LerEstrito(QStringLiteral("19")), TCodigoMP::mpProgramaFidelidade);
    EXPECT_FALSE(codigos::CSTICMS.Ler(QStringLiteral("01")).has_value());
    try {
        codigos::CodigoMP.LerEstrito(QStringLiteral("14"));
        FAIL() << "código 14 aceito";
    } catch (const EOrtaDFeException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Código \"14\" inválido para meio de pagamento."));
    }
}

} // namespace

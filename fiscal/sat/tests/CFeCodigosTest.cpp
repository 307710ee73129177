/*
 * Checks the CF-e code tables in both directions: enum value to the text written in the XML, and
 * text back to the enum value. Reading is exercised in two modes: ler and tentarLer take exact
 * codes and refuse the others, while lerTolerante also takes other letter case and answers unknown
 * text with a fallback value. The ICMS table gets a row-by-row pass through confereCodigos,
 * because several of its values share one written code and need a different text to be read back.
 * The tests share no state, so their order does not matter.
 */
#include "CFeCodigos.h"

#include "ConfereCodigos.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::sat;

namespace {

// An empty expected text stands for a value the table has no code for: cst01 and cst74 exist in
// the enum, yet codigo gives them no text instead of failing.
TEST(CFeCodigos, CodigosEscritos) {
    const struct {
        QString escrito;
        const char* esperado;
    } casos[] = {
        {codigos::CSTICMS.codigo(TCSTIcms::cst01), ""},
        {codigos::CSTICMS.codigo(TCSTIcms::cst74), ""},
        {codigos::CSTICMS.codigo(TCSTIcms::cstICMSOutraUF), "90"},
        {codigos::CSTICMS.codigo(TCSTIcms::cstPart20), "20"},
        {codigos::CSTICMS.codigo(TCSTIcms::cstRep60), "60"},
        {codigos::CSTICMS.codigo(TCSTIcms::cst61), "61"},
        {codigos::RegTrib.codigo(TRegTrib::RTRegimeNormal), "3"},
        {codigos::RegTribISSQN.codigo(TRegTribISSQN::RTISSNenhum), "0"},
        {codigos::Origem.codigo(TOrigemMercadoria::oeVazio), ""},
        {codigos::CSOSN.codigo(TCSOSNIcms::csosnVazio), ""},
        {codigos::CSTPIS.codigo(TCSTPis::pis49), "49"},
        {codigos::CSTCOFINS.codigo(TCSTCofins::cof99), "99"},
        {codigos::CodigoMP.codigo(TCodigoMP::mpPagamentoInstantaneo), "17"},
        {codigos::CodigoMP.codigo(TCodigoMP::mpSemPagamento), "90"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports all the wrong rows.
    for (const auto& c : casos)
        EXPECT_EQ(c.escrito, QLatin1String(c.esperado));
}

// Unknown text gives a fallback that depends on the table: "99" becomes cstVazio for ICMS, "7"
// becomes RTRegimeNormal for the regime and "14" becomes mpDinheiro for the payment.
TEST(CFeCodigos, LeituraTolerante) {
    // "91" exists for reading: cstICMSOutraUF is written as "90", and "90" reads as cst90, so
    // writing this value and reading it back does not return it.
    EXPECT_EQ(codigos::CSTICMS.lerTolerante(QStringLiteral("91")), TCSTIcms::cstICMSOutraUF);
    EXPECT_EQ(codigos::CSTICMS.lerTolerante(QStringLiteral("90")), TCSTIcms::cst90);
    EXPECT_EQ(codigos::CSTICMS.lerTolerante(QStringLiteral("sn")), TCSTIcms::cstICMSSN);
    EXPECT_EQ(codigos::CSTICMS.lerTolerante(QStringLiteral("20PART")), TCSTIcms::cstPart20);
    // cst01 is a member of the enum, but the text "01" still reads as cstVazio because the table
    // holds no code for it.
    EXPECT_EQ(codigos::CSTICMS.lerTolerante(QStringLiteral("01")), TCSTIcms::cstVazio);
    EXPECT_EQ(codigos::CSTICMS.lerTolerante(QStringLiteral("99")), TCSTIcms::cstVazio);
    EXPECT_EQ(codigos::RegTrib.lerTolerante(QStringLiteral("0")), TRegTrib::RTRegimeNormal);
    EXPECT_EQ(codigos::RegTrib.lerTolerante(QStringLiteral("1")), TRegTrib::RTSimplesNacional);
    EXPECT_EQ(codigos::RegTrib.lerTolerante(QStringLiteral("7")), TRegTrib::RTRegimeNormal);
    EXPECT_EQ(codigos::CodigoMP.lerTolerante(QStringLiteral("14")), TCodigoMP::mpDinheiro);
    EXPECT_EQ(codigos::IndRegra.lerTolerante(QStringLiteral("t")), TindRegra::irTruncamento);
    EXPECT_EQ(codigos::TipoAmbiente.lerTolerante(QString()), TOrtaTipoAmbiente::taProducao);
    EXPECT_EQ(codigos::CSOSN.lerTolerante(QStringLiteral("0")), TCSOSNIcms::csosnVazio);
    EXPECT_EQ(codigos::CSTCOFINS.lerTolerante(QStringLiteral("75")), TCSTCofins::cof75);
}

TEST(CFeCodigos, LeituraEstritaRecusaCodigoDesconhecido) {
    EXPECT_EQ(codigos::CodigoMP.ler(QStringLiteral("19")), TCodigoMP::mpProgramaFidelidade);
    TCSTIcms cst{};
    // tentarLer reports the refusal through its result, where ler throws.
    EXPECT_FALSE(codigos::CSTICMS.tentarLer(QStringLiteral("01"), cst));
    try {
        // The tolerant reading turns this same "14" into mpDinheiro; the strict one has to throw.
        codigos::CodigoMP.ler(QStringLiteral("14"));
        FAIL() << "código 14 aceito";
    } catch (const EOrtaDFeException& e) {
        // The whole message is compared, so changing the quotes or the table's description in it
        // breaks this test.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Código \"14\" inválido para meio de pagamento."));
    }
}

} // namespace

// The CF-e's own ICMS table, written out from the CF-e layout: the situations it does not know write no code
// and never read back.
TEST(CFeCodigos, TabelaDoCSTDoICMS) {
    using C = TCSTIcms;
    // The fourth column, where present, is the text that reads back to the value when the written
    // code belongs to another one: cstPart20 writes "20", which reads as cst20, so it is read from
    // "20part". Rows with soEscrito have no text that reads back.
    const ortaga::test::CodigoEsperado<TCSTIcms> linhas[] = {
        {C::cstVazio, ""},
        {C::cst00, "00"},
        {C::cst10, "10"},
        {C::cst20, "20"},
        {C::cst30, "30"},
        {C::cst40, "40"},
        {C::cst41, "41"},
        {C::cst45, "45"},
        {C::cst50, "50"},
        {C::cst51, "51"},
        {C::cst60, "60"},
        {C::cst70, "70"},
        {C::cst80, "80"},
        {C::cst81, "81"},
        {C::cst90, "90"},
        {C::cstICMSOutraUF, "90", nullptr, "91"},
        {C::cstICMSSN, "SN"},
        {C::cstPart10, "10", nullptr, "10part"},
        {C::cstPart90, "90", nullptr, "90part"},
        {C::cstRep41, "41", nullptr, "41rep"},
        {C::cstRep60, "60", nullptr, "60rep"},
        {C::cst02, "02"},
        {C::cst15, "15"},
        {C::cst53, "53"},
        {C::cst61, "61"},
        {C::cst01, "", nullptr, ortaga::test::soEscrito},
        {C::cst12, "", nullptr, ortaga::test::soEscrito},
        {C::cst13, "", nullptr, ortaga::test::soEscrito},
        {C::cst14, "", nullptr, ortaga::test::soEscrito},
        {C::cst21, "", nullptr, ortaga::test::soEscrito},
        {C::cst72, "", nullptr, ortaga::test::soEscrito},
        {C::cst73, "", nullptr, ortaga::test::soEscrito},
        {C::cst74, "", nullptr, ortaga::test::soEscrito},
        {C::cstPart20, "20", nullptr, "20part"},
    };
    // The lambdas fix the argument types, so the checker can call the writer, the strict reader
    // and the tolerant reader with its bool without knowing the table's class.
    ortaga::test::confereCodigos<TCSTIcms>(
        "CST do ICMS", linhas,
        {[](TCSTIcms v) { return codigos::CSTICMS.codigo(v); },
         [](const QString& c) { return codigos::CSTICMS.ler(c); }, nullptr,
         [](bool& ok, const QString& c) { return codigos::CSTICMS.lerTolerante(ok, c); }, nullptr});
}

// The strict reading of a CF-e table compares exactly and refuses in the CF-e's words; "0" is no regime code
// of the layout.
TEST(CFeCodigos, LeituraEstritaExata) {
    EXPECT_EQ(codigos::IndRegra.ler(QStringLiteral("T")), TindRegra::irTruncamento);
    EXPECT_THROW(codigos::IndRegra.ler(QStringLiteral("t")), EOrtaDFeException);
    // lerTolerante turns the same "0" into RTRegimeNormal, so the choice of reader decides whether
    // a bad regime is noticed.
    EXPECT_THROW(codigos::RegTrib.ler(QStringLiteral("0")), EOrtaDFeException);
}

/*
 * Checks the conversions between enum values and the codes of the fiscal layouts. Two families of
 * functions are compared: those of OrtaDFe::Conversao, whose readers throw EOrtaException on a
 * code they do not know, and those of dfeConversao, whose readers mostly report through an ok flag
 * and still return a value. Most cases are tables walked by a loop, so a new code usually means a
 * new row. The last test also fills a registry of event readers that lives as long as the process.
 */
#include "xml/OrtaDFeConversao.h"
#include "xml/dfeConversao.h"

#include "TestPrinters.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace OrtaDFe::Conversao;

TEST(Conversao, CodesOfTheLayouts) {
    struct Case {
        QString actual;
        const char* expected;
    };
    // Writing loses information where values share a code: cstICMSOutraUF gives "90" and csosn300
    // gives "102". A value outside the enum, such as 9 cast to TUnidMed, gives a fallback text,
    // and an unknown state number gives an empty one.
    const Case cases[] = {
        {TipoAmbienteToStr(TOrtaTipoAmbiente::taHomologacao), "2"},
        {TpModalToStr(TModal::mdMultimodal), "06"},
        {CSTPISToStr(TCSTPis::pis49), "49"},
        {CSTCOFINSToStr(TCSTCofins::cof99), "99"},
        {OrigToStr(TOrigemMercadoria::oeVazio), ""},
        {CSTIBSCBSToStr(TCSTIBSCBS::cst830), "830"},
        {tpEnteGovToStr(TtpEnteGov::tcgComiteGestorIBS), "6"},
        {CSTICMSToStr(TCSTIcms::cstPart10), "10"},
        {CSTICMSToStr(TCSTIcms::cstICMSOutraUF), "90"},
        {CSTICMSToStr(TCSTIcms::cst74), "74"},
        {TpEventoToStr(TOrtaTipoEvento::teCTeAutorizado), "000000"},
        {TpEventoToStr(TOrtaTipoEvento::teNaoMapeado), "-99999"},
        {TpEventoToStr(TOrtaTipoEvento::teCancVinculoPgto), "110301"},
        {TpEventoToStr(TOrtaTipoEvento::teManifDestCiencia), "210210"},
        {CSOSNToStrTagPos(TCSOSNIcms::csosn300), "102"},
        {CSOSNToStrTagPos(TCSOSNIcms::csosn203), "202"},
        {CSOSNToStrTagPos(TCSOSNIcms::csosnVazio), ""},
        {dfeConversao::RegTribToStr(TRegTrib::RTRegimeNormal), "3"},
        {dfeConversao::CSTICMSToStr(TCSTIcms::cst72), "72"}, // both families write every CST
        {dfeConversao::CSTICMSToStr(TCSTIcms::cstPart20), "20"},
        {dfeConversao::TpEventoToStr(TOrtaTipoEvento::teEPEC), "110113"},
        {dfeConversao::TpEventoToDescStr(TOrtaTipoEvento::teCCe), "CCe"},
        {dfeConversao::TpEventoToDescStr(TOrtaTipoEvento::teCancSubst), "CancelamentoPorSubstituicao"},
        {dfeConversao::TpEventoToDescStr(TOrtaTipoEvento::teComprEntrega), ""},
        {dfeConversao::TpEventoToDescStr(TOrtaTipoEvento::teVinculoPgto), "VinculoPagamento"},
        {dfeConversao::CSTICMSToStrTagPosText(TCSTIcms::cstPart20),
         "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
        {dfeConversao::CSTICMSToStrTagPosText(TCSTIcms::cst72), ""},
        {dfeConversao::CodigoMPToDescricao(TCodigoMP::mpPagamentoInstantaneo), "Pagamento Instantâneo (PIX)"},
        {dfeConversao::TpModalToStrText(TModal::mdAereo), "AÉREO"},
        {dfeConversao::UnidMedToDescricaoStr(static_cast<TUnidMed>(9)), "NÃO DEFINIDO"},
        {dfeConversao::CUFtoUF(53), "DF"},
        {dfeConversao::CUFtoUF(99), ""},
    };
    // The expected texts hold accented letters, so they are decoded as UTF-8; Latin-1 would turn
    // "AÉREO" into other characters.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

// The strict reader compares the whole text: "1" is accepted, but "01" and " 1" are refused, with
// no trimming and no reading as a number.
TEST(Conversao, StrictReadingRefusesInexactCodes) {
    struct Case {
        const char* code;
        const char* message;
    };
    // The message ends with the refused text unchanged, so " 1" leaves two blanks after the colon
    // and an empty code leaves one.
    const Case cases[] = {
        {"01", "Valor string inválido para TOrtaTipoAmbiente: 01"},
        {" 1", "Valor string inválido para TOrtaTipoAmbiente:  1"},
        {"3", "Valor string inválido para TOrtaTipoAmbiente: 3"},
        {"", "Valor string inválido para TOrtaTipoAmbiente: "},
    };
    EXPECT_EQ(StrToTipoAmbiente(QStringLiteral("1")), TOrtaTipoAmbiente::taProducao);
    for (const auto& c : cases) {
        try {
            StrToTipoAmbiente(QString::fromUtf8(c.code));
            // Without this line a reader that accepted the code would pass the test unnoticed,
            // since the only comparison is in the handler.
            ADD_FAILURE() << "no exception for '" << c.code << "'";
        } catch (const EOrtaException& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.message));
        }
    }
    // The Try form answers an unknown code with false, for callers that do not want an exception.
    TCSTIBSCBS cst{};
    EXPECT_FALSE(TryStrToCSTIBSCBS(QStringLiteral("999"), cst));
    EXPECT_THROW(StrToCSTIBSCBS(QStringLiteral("00")), EOrtaException);
}

// Codes read are not the codes written for the special values. cstPart10 is written "10", which
// reads back as cst10; only "10part" reads as cstPart10. Likewise cstICMSOutraUF is written "90"
// but read from "91".
TEST(Conversao, CstIcmsSpecialValuesReadOnlyFromTheirReadCodes) {
    struct Case {
        const char* code;
        TCSTIcms value;
    };
    const Case cases[] = {
        {"10", TCSTIcms::cst10},          {"10part", TCSTIcms::cstPart10}, {"90", TCSTIcms::cst90},
        {"91", TCSTIcms::cstICMSOutraUF}, {"41rep", TCSTIcms::cstRep41},   {"20part", TCSTIcms::cstPart20},
        {"SN", TCSTIcms::cstICMSSN},      {"", TCSTIcms::cstVazio},        {"74", TCSTIcms::cst74},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToCSTICMS(QString::fromLatin1(c.code)), c.value) << c.code;
    }
    bool ok = false;
    EXPECT_EQ(dfeConversao::StrToCSTICMS(ok, QStringLiteral("72")), TCSTIcms::cst72);
    EXPECT_TRUE(ok);
    // The suffix is accepted in capitals here, while the strict cases above use it in small
    // letters.
    EXPECT_EQ(dfeConversao::StrToCSTICMS(ok, QStringLiteral("90PART")), TCSTIcms::cstPart90);
    EXPECT_TRUE(ok);
}

// On an unknown code these readers still return a usable value, so the result alone proves
// nothing: "01" gives taProducao, the same as the valid "1". Callers have to look at ok.
TEST(Conversao, LenientReadingFallsBackToFirstPair) {
    using namespace dfeConversao;
    bool ok = true;
    EXPECT_EQ(StrToTpAmb(ok, QStringLiteral("01")), TOrtaTipoAmbiente::taProducao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTpEmis(ok, QStringLiteral("x")), TOrtaTipoEmissao::teNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToRegTribISSQN(ok, QStringLiteral("8")), TRegTribISSQN::RTISSNenhum);
    EXPECT_FALSE(ok);
    // A small "s" is accepted, and ok goes back to true after the failures above, so the reader
    // sets the flag on success too.
    EXPECT_EQ(StrToindRatISSQN(ok, QStringLiteral("s")), TindRatISSQN::irSim);
    EXPECT_TRUE(ok);
    // "0" is no code of the layout (1 and 3 are): it reads as the first row, the normal regime, with ok
    // false.
    EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("0")), TRegTrib::RTRegimeNormal);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("3")), TRegTrib::RTRegimeNormal);
    EXPECT_EQ(StrToRegTrib(ok, QStringLiteral("1")), TRegTrib::RTSimplesNacional);
    EXPECT_EQ(StrToSituacaoDFe(ok, QStringLiteral("4")), TSituacaoDFe::snEncerrado);
    // An empty text is a code of its own here: it gives tieNenhum with ok true, not the fallback.
    EXPECT_EQ(StrToTIndicadorEx(ok, QString()), TIndicadorEx::tieNenhum);
    EXPECT_TRUE(ok);
}

TEST(Conversao, StatesSchemasAndEventReaders) {
    using namespace dfeConversao;
    EXPECT_EQ(UFtoCUF(QStringLiteral("SP")), 35);
    // State letters are matched with their case, and an unknown state gives -1, not an exception.
    EXPECT_EQ(UFtoCUF(QStringLiteral("sp")), -1);
    // The schema is found from the file name: the part before the version is taken, "sch" is put
    // in front if missing, and case is ignored. So "procNFe_v4.00.xsd" becomes schprocNFe.
    EXPECT_EQ(StrToSchemaDFe(QStringLiteral("procNFe_v4.00.xsd")), TSchemaDFe::schprocNFe);
    EXPECT_EQ(StrToSchemaDFe(QStringLiteral("resNFe_v1.01.xsd")), TSchemaDFe::schresNFe);
    EXPECT_EQ(StrToSchemaDFe(QStringLiteral("schPROCCTE_v3.00.xsd")), TSchemaDFe::schprocCTe);
    try {
        StrToSchemaDFe(QStringLiteral("foo_v1.00.xsd"));
        ADD_FAILURE();
    } catch (const EOrtaException& e) {
        // "foo_v1.00.xsd" was reduced to "foo" and given the prefix, so the message shows "schfoo"
        // and not the file name.
        EXPECT_EQ(e.mensagem(), QStringLiteral("\"schfoo\" não é um valor TSchemaDFe válido."));
    }

    RegisterStrToTpEventoDFe(
        [](bool& ok, const QString& code) {
            ok = code == QLatin1String("110110");
            return ok ? TOrtaTipoEvento::teCCe : TOrtaTipoEvento::teNaoMapeado;
        },
        QStringLiteral("TesteA"));
    // A second registration under the same name (any case) changes nothing.
    RegisterStrToTpEventoDFe(
        [](bool& ok, const QString&) {
            // This reader accepts any code as teGTV, so had it replaced the first one, the lookup
            // below would return teGTV instead of teCCe.
            ok = true;
            return TOrtaTipoEvento::teGTV;
        },
        QStringLiteral("TESTEA"));
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("110110"), QStringLiteral("testea")),
              TOrtaTipoEvento::teCCe);
    EXPECT_TRUE(ok);
    // Under a name with no reader the result is teNaoMapeado while ok is still true, so the flag
    // does not reveal a missing registration; the value does.
    ok = true;
    EXPECT_EQ(StrToTpEventoDFe(ok, QStringLiteral("110110"), QStringLiteral("Nenhum")),
              TOrtaTipoEvento::teNaoMapeado);
    EXPECT_TRUE(ok);
}

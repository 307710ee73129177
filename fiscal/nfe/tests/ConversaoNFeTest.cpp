/*
 * Checks the conversions between NF-e enumerations and the texts that stand for them, in both
 * directions. Lenient readers report an unlisted code through a bool and still return a row, and
 * one parameterized test drives them from a shared table. Strict readers raise EOrtaException
 * instead and are checked by a round trip over their ordinals. The remaining tests compare single
 * codes, layout versions, schemas and printed descriptions with literal expected values.
 * Enumerations are cast to int wherever one table has to hold several types.
 */
#include "dfeConversaoNFe.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace dfeConversaoNFe;

namespace {

// One lenient code table seen through its reading routine, by ordinal.
struct TableCase {
    const char* name;
    // Gives readers with different return types one signature: the flag goes out through the
    // reference and the enumeration comes back as its ordinal.
    std::function<int(bool&, const QString&)> strTo;
    int firstRow; // ordinal read for an unlisted code
};

// clang-format off
#define TABLE(T, StrTo, first) \
    TableCase{#T, [](bool& ok, const QString& s) { return static_cast<int>(StrTo(ok, s)); }, first}
// clang-format on

const TableCase kTables[] = {
    TABLE(TpcnIndicadorPagamento, StrToIndpag, 0),
    TABLE(TpcnDeterminacaoBaseIcms, StrTomodBC, 0),
    TABLE(TpcnDeterminacaoBaseIcmsST, StrTomodBCST, 0),
    TABLE(TpcnMotivoDesoneracaoICMS, StrTomotDesICMS, 0),
    TABLE(TpcnCstIpi, StrToCSTIPI, 0),
    TABLE(TpcnIndicadorProcesso, StrToindProc, 0),
    TABLE(TpcnCRT, StrToCRT, 2),
    TABLE(TpcnIndicadorTotal, StrToindTot, 1),
    TABLE(TpcnECFModRef, StrToECFModRef, 0),
    TABLE(TpcnISSQNcSitTrib, StrToISSQNcSitTrib, 0),
    TABLE(TpcnDestinoOperacao, StrToDestinoOperacao, 0),
    TABLE(TpcnConsumidorFinal, StrToConsumidorFinal, 0),
    TABLE(TpcnPresencaComprador, StrToPresencaComprador, 0),
    TABLE(TpcnTipoViaTransp, StrToTipoViaTransp, 0),
    TABLE(TpcnTipoIntermedio, StrToTipoIntermedio, 0),
    TABLE(TpcnindISS, StrToindISS, 0),
    TABLE(TpcnTipoAutor, StrToTipoAutor, 0),
    TABLE(TIndSomaPISST, StrToindSomaPISST, 0),
    TABLE(TIndSomaCOFINSST, StrToindSomaCOFINSST, 0),
    TABLE(TpcnFinalidadeNFe, StrToFinNFe, 0),
    TABLE(TpcnModeloDF, StrToModeloDF, 0),
    TABLE(TpcnTipoOperacao, StrTotpOP, 0),
    TABLE(TpcnCondicaoVeiculo, StrTocondVeic, 0),
    TABLE(TpcnTipoArma, StrTotpArma, 0),
    TABLE(TpcnIndEscala, StrToIndEscala, 0),
    TABLE(TpcnModalidadeFrete, StrTomodFrete, 0),
    TABLE(TAutorizacao, StrToAutorizacao, 0),
    TABLE(TindIntermed, StrToIndIntermed, 0),
    TABLE(TtpAto, StrTotpAto, 0),
    TABLE(TindImport, StrToindImport, 0),
    TABLE(TmotRedAdRem, StrTomotRedAdRem, 0),
    TABLE(TtpMotivo, StrTotpMotivo, 0),
    TABLE(TpcnFormaPagamento, StrToFormaPagamento, 0),
    TABLE(TpcnBandeiraCartao, StrToBandeiraCartao, 0),
    TABLE(TLayOut, ServicoToLayOut, 0),
};

// Runs the same body once per row of kTables, so a new lenient reader is covered by adding a row
// there.
class TableConversion : public testing::TestWithParam<TableCase> {};

// An unlisted code must do two things at once: clear the flag and return the fallback row. The
// fallback is ordinal 0 except for TpcnCRT, where it is 2, and TpcnIndicadorTotal, where it is 1.
TEST_P(TableConversion, UnlistedCodeGivesFirstRowAndNotOk) {
    const TableCase& t = GetParam();
    // The " 1" entry shows that readers do not trim: a leading space makes the code unlisted, even
    // in tables where "1" would be a plausible code.
    for (const char* bad : {"XYZ", "77", " 1"}) {
        // Starts as true so that the check below fails if the reader leaves the flag untouched.
        bool ok = true;
        EXPECT_EQ(t.strTo(ok, QString::fromLatin1(bad)), t.firstRow) << t.name << " code " << bad;
        EXPECT_FALSE(ok) << t.name << " code " << bad;
    }
}

// The enumeration name becomes the suffix of the test name. GoogleTest needs these suffixes to be
// unique and made of letters, digits and underscores, so a type may appear just once in kTables.
INSTANTIATE_TEST_SUITE_P(NFe, TableConversion, testing::ValuesIn(kTables),
                         [](const auto& caso) { return std::string(caso.param.name); });

// Codes of the published layout that the documents carry, one per row.
struct CodeCase {
    // Holds the text already converted: the conversion runs while the array is being built, before
    // the comparing loop starts.
    QString got;
    const char* code;
};

// Compares the written code with a literal, so a row moved or dropped in a conversion table shows
// up even if reading and writing still agree with each other. Values that mean "none", such as
// bcNenhuma or mdiNenhum, must write an empty text, and so must a layout without a service name or
// a schema without an event.
TEST(NFeCodes, PublishedCodes) {
    const CodeCase cases[] = {
        {FormaPagamentoToStr(TpcnFormaPagamento::fpPagamentoPosterior), "91"},
        {FormaPagamentoToStr(TpcnFormaPagamento::fpPagamentoInstantaneo), "17"},
        {FormaPagamentoToStr(TpcnFormaPagamento::fpTEFBookTransfer), "24"},
        {BandeiraCartaoToStr(TpcnBandeiraCartao::bcVisa), "01"},
        {BandeiraCartaoToStr(TpcnBandeiraCartao::bcTicket), "27"},
        {BandeiraCartaoToStr(TpcnBandeiraCartao::bcOutros), "99"},
        {BandeiraCartaoToStr(bcNenhuma), ""},
        {modBCSTToStr(dbisNenhum), ""},
        {motDesICMSToStr(mdiNenhum), ""},
        {motDesICMSToStr(TpcnMotivoDesoneracaoICMS::mdiOlimpiadaRio2016), "16"},
        {motDesICMSToStr(TpcnMotivoDesoneracaoICMS::mdiSolicitadoFisco), "90"},
        {CRTToStr(TpcnCRT::crtRegimeNormal), "3"},
        {CSTIPIToStr(TpcnCstIpi::ipi99), "99"},
        {tpAtoToStr(TtpAto::taConvenioICMS), "15"},
        {TipoAutorToStr(TpcnTipoAutor::taEmpresaSucessora), "8"},
        {TipoViaTranspToStr(TpcnTipoViaTransp::tvPorReboque), "13"},
        {modFreteToStr(TpcnModalidadeFrete::mfSemFrete), "9"},
        {VersaoDFToStr(TpcnVersaoDF::ve310), "3.10"},
        {VersaoQrCodeToStr(TpcnVersaoQrCode::veqr200), "2"},
        {ModeloDFToPrefixo(TpcnModeloDF::moNFCe), "NFCe"},
        {ModeloDFToPrefixo(TpcnModeloDF::moNFe), "NFe"},
        {LayOutToServico(TLayOut::LayNfeConsulta), "NfeConsultaProtocolo"},
        {LayOutToServico(TLayOut::LayNFeCCe), "RecepcaoEvento"},
        {LayOutToServico(TLayOut::LayURLConsultaNFCe), ""},
        {SchemaNFeToStr(TSchemaNFe::schconsReciNFe), "consReciNFe"},
        {SchemaNFeToStr(TSchemaNFe::schNfe), "Nfe"},
        {SchemaNFeToStr(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega), "AtualizacaoDataPrevisaoEntrega"},
        {SchemaEventoToStr(TSchemaNFe::schcancNFe), "e110111"},
        {SchemaEventoToStr(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega), "e112150"},
        {SchemaEventoToStr(TSchemaNFe::schNfe), ""},
        {tpNFDebitoToStr(TtpNFDebito::tdPerdaEmEstoque), "07"},
        {IndpagToStrEX(TpcnIndicadorPagamento::ipNenhum), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.code));
}

// Fixes the reading cases that do not follow from the code tables alone: empty texts that count as
// valid, a service name shared by two layouts, and a letter accepted in lower case.
TEST(NFeCodes, LenientReadingQuirks) {
    bool ok = false;
    // "07" lies between valid payment codes but is not one itself, so it falls back to fpDinheiro
    // with the flag cleared.
    EXPECT_EQ(StrToFormaPagamento(ok, "07"), TpcnFormaPagamento::fpDinheiro);
    EXPECT_FALSE(ok);
    // Here an empty text is a valid way to say "no card brand", so the flag is set, unlike for an
    // unknown code.
    EXPECT_EQ(StrToBandeiraCartao(ok, ""), bcNenhuma);
    EXPECT_TRUE(ok);
    // A missing CRT reads as the normal regime.
    EXPECT_EQ(StrToCRT(ok, ""), TpcnCRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
    // Reading does not undo writing for this name: LayNFeCCe is also written as RecepcaoEvento,
    // yet the text reads back as LayNFeEventoAN.
    EXPECT_EQ(ServicoToLayOut(ok, "RecepcaoEvento"), TLayOut::LayNFeEventoAN);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToISSQNcSitTrib(ok, "n"), TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL);
    EXPECT_TRUE(ok);
    // The empty text that dbisNenhum writes is accepted on the way back, with the flag set.
    EXPECT_EQ(StrTomodBCST(ok, ""), dbisNenhum);
    EXPECT_TRUE(ok);
}

// Positional tables: exact match, and an unlisted code raises naming the type and the code.
struct ArrayCase {
    const char* type;
    // Number of ordinals to try, counted from 0. It has to match the enumeration: too low leaves
    // rows untested, too high casts a value that has no row.
    int count;
    std::function<QString(int)> toStr;
    std::function<int(const QString&)> strTo;
};

// Builds a row from a type and its two converters. The type name is also stored as text, because
// the exception message is expected to contain it.
#define ARRAY(T, n, ToStr, StrTo)                                                                            \
    ArrayCase {                                                                                              \
#T, n, [](int i) { return ToStr(static_cast<T>(i)); },                                               \
                                                            [](const QString&                                \
                                                                   s) { return static_cast<int>(StrTo(s)); } \
    }

// Writes and rereads the ordinals from 0 to count - 1 of each table, then feeds it texts that must
// raise.
TEST(NFeCodes, PositionalTablesRoundTripAndRaise) {
    const ArrayCase cases[] = {
        ARRAY(TpcnIndicadorPagamento, 4, IndpagToStrEX, StrToIndpagEX),
        ARRAY(TtpGuia, 8, TtpGuiaToStr, StrToTtpGuia),
        ARRAY(TtpNFDebito, 9, tpNFDebitoToStr, StrTotpNFDebito),
        ARRAY(TtpNFCredito, 7, tpNFCreditoToStr, StrTotpNFCredito),
        ARRAY(TTpCredPresIBSZFM, 6, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM),
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(c.strTo(c.toStr(i)), i) << c.type << " " << i;
        // "3 " differs from a bare digit by its trailing space alone, which proves the match is
        // exact and nothing is trimmed.
        for (const QString& bad : {QStringLiteral("3 "), QStringLiteral("99"), QStringLiteral("x")}) {
            try {
                c.strTo(bad);
                // Reached just when the call above returned normally. ADD_FAILURE records the
                // failure and lets the loop go on to the remaining texts.
                ADD_FAILURE() << c.type << " accepted " << bad.toStdString();
            } catch (const EOrtaException& e) {
                // For the first table and "99" the text must be "Valor string inválido para
                // TpcnIndicadorPagamento: 99". Passing both values to one arg call keeps a percent
                // sign in the first from being taken as a marker for the second.
                EXPECT_EQ(e.mensagem(), QStringLiteral("Valor string inválido para %1: %2").arg(c.type, bad));
            }
        }
    }
    // The strict reader takes an empty text as ipNenhum, while "3" below raises although the table
    // has four rows: the ordinal is not the code.
    EXPECT_EQ(StrToIndpagEX(""), TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(StrTotpNFCredito("03"), TtpNFCredito::tcRetorno);
    try {
        StrToIndpagEX("3");
        ADD_FAILURE();
    } catch (const EOrtaException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Valor string inválido para TpcnIndicadorPagamento: 3"));
    }
}

TEST(NFeCodes, LayoutVersionsAndSchemas) {
    // A number that is not an exact version goes down to the nearest one below it, so 4.5 reads as
    // 4.00. Those under 3.0 read as 2.00, even 0, and the flag stays true throughout.
    struct {
        double d;
        TpcnVersaoDF v;
    } versions[] = {{4.0, TpcnVersaoDF::ve400}, {4.5, TpcnVersaoDF::ve400}, {3.1, TpcnVersaoDF::ve310},
                    {3.0, TpcnVersaoDF::ve300}, {1.1, TpcnVersaoDF::ve200}, {0, TpcnVersaoDF::ve200}};
    for (const auto& c : versions) {
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, c.d), c.v) << c.d;
        EXPECT_TRUE(ok);
    }
    // Number and text must agree for each version: two decimals turn 3.1 into "3.10", the form the
    // documents carry.
    for (auto v : {TpcnVersaoDF::ve200, TpcnVersaoDF::ve300, TpcnVersaoDF::ve310, TpcnVersaoDF::ve400}) {
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(v)), v);
        EXPECT_EQ(VersaoDFToStr(v), QString::number(VersaoDFToDbl(v), 'f', 2));
    }
    EXPECT_EQ(VersaoQrCodeToDbl(TpcnVersaoQrCode::veqr300), 3.0);
    // A layout maps to the schema of its message. LayURLConsultaNFe is a mere address with no
    // message to validate, so it gives schErro.
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeAutorizacao), TSchemaNFe::schNfe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNFeEventoAN), TSchemaNFe::schenvEvento);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeRetAutorizacao), TSchemaNFe::schretEnviNFe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayURLConsultaNFe), TSchemaNFe::schErro);
}

// Covers the texts meant for people, reusing CodeCase with the description in its code field. For
// vehicle fields an unknown value is usually echoed without the hyphen, as in "30NÃO DEFINIDO",
// but an unknown VIN letter is dropped and an unknown condition gives an empty text. A caller's
// own description replaces "Outro" for fpOutro and is ignored for a debit card. Freight wording
// depends on the layout version: code 1 is "DEST/REM" in 3.10 and "DESTINATARIO" in 4.00.
TEST(NFeCodes, PrintedTexts) {
    const CodeCase cases[] = {
        {FormaPagamentoToDescricao(TpcnFormaPagamento::fpOutro, QStringLiteral("Fiado da casa")),
         "Fiado da casa"},
        {FormaPagamentoToDescricao(TpcnFormaPagamento::fpOutro, {}), "Outro"},
        {FormaPagamentoToDescricao(TpcnFormaPagamento::fpCartaoDebito, QStringLiteral("x")),
         "Cartão de Débito"},
        {FormaPagamentoToDescricao(TpcnFormaPagamento::fpPagamentoInstantaneoEstatico), "PIX - Estático"},
        {BandeiraCartaoToDescStr(TpcnBandeiraCartao::bcDinersClub), "Diners Club"},
        {BandeiraCartaoToDescStr(bcNenhuma), ""},
        {VeiculosTipoStr(30), "30NÃO DEFINIDO"},
        {VeiculosTipoStr(14), "14-CAMINHÃO"},
        {VeiculosCorDENATRANStr(QStringLiteral("abc")), "abcNÃO DEFINIDA"},
        {VeiculosCorDENATRANStr(QStringLiteral("07")), "07-GRENÁ"},
        {VeiculosRestricaoStr(9), "9-OUTRAS"},
        {VeiculosRestricaoStr(5), "5NÃO DEFINIDO"},
        {VeiculosEspecieStr(0), "0NÃO DEFINIDA"},
        {VeiculosCombustivelStr(QStringLiteral("27")), "27-ETANOL/ELÉTRICO"},
        {VeiculosCombustivelStr(QStringLiteral("G")), "GNÃO DEFINIDO"},
        {VeiculosVinStr(QStringLiteral("R")), "R-REMARCADO"},
        {VeiculosVinStr(QStringLiteral("r")), "NÃO DEFINIDA"},
        {VeiculosCondicaoStr(TpcnCondicaoVeiculo::cvSemiAcabado), "3-SEMI-ACABADO"},
        {VeiculosCondicaoStr(static_cast<TpcnCondicaoVeiculo>(9)), ""},
        {VeiculosTipoOperStr(TpcnTipoOperacao::toFaturamentoDireto), "2-FAT. DIRETO CONS. FINAL"},
        {ArmaTipoStr(TpcnTipoArma::taUsoRestrito), "1-USO RESTRITO"},
        {indProcToDescrStr(TpcnIndicadorProcesso::ipSecexRFB), "SECEX / RFB"},
        {modFreteToDesStr(TpcnModalidadeFrete::mfContaDestinatario, TpcnVersaoDF::ve310), "1 - DEST/REM"},
        {modFreteToDesStr(TpcnModalidadeFrete::mfContaDestinatario, TpcnVersaoDF::ve400), "1 - DESTINATARIO"},
        {modFreteToDesStr(TpcnModalidadeFrete::mfContaEmitente, TpcnVersaoDF::ve400), "0 - REMETENTE"},
        {modFreteToDesStr(TpcnModalidadeFrete::mfContaEmitente, TpcnVersaoDF::ve200), "0 - EMITENTE"},
        {modFreteToDesStr(TpcnModalidadeFrete::mfSemFrete, TpcnVersaoDF::ve400), "9 - SEM FRETE"},
    };
    // The literals contain accented letters, so they are decoded as UTF-8; a Latin-1 reading would
    // break rows such as "07-GRENÁ".
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.code));
}

} // namespace

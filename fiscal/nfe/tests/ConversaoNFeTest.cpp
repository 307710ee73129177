#include "dfeConversaoNFe.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace dfeConversaoNFe;

namespace {

// One code table seen through its two routines, by ordinal.
struct TableCase {
    const char* name;
    int count; // values of the enumeration
    std::function<QString(int)> toStr;
    std::function<int(bool&, const QString&)> strTo;
    int firstRow;          // ordinal read for an unlisted code
    std::set<int> notBack; // values whose code reads back as another value
};

#define TABLE(T, n, ToStr, StrTo, first, ...)                                                                           \
    TableCase {                                                                                                         \
#T, n,                                                                                                          \
            [](int i) { return ToStr(static_cast<T>(i)); },                                                             \
                                                         [](bool& ok,                                                   \
                                                            const QString&                                              \
                                                                s) { return static_cast<int>(StrTo(ok, s)); },          \
                                                                                                            first,      \
                                                                                                            __VA_ARGS__ \
    }

const TableCase kTables[] = {
    TABLE(TpcnIndicadorPagamento, 4, IndpagToStr, StrToIndpag, 0, {}),
    TABLE(TpcnDeterminacaoBaseIcms, 5, modBCToStr, StrTomodBC, 0, {}),
    TABLE(TpcnDeterminacaoBaseIcmsST, 7, modBCSTToStr, StrTomodBCST, 0, {}),
    TABLE(TpcnMotivoDesoneracaoICMS, 14, motDesICMSToStr, StrTomotDesICMS, 0, {}),
    TABLE(TpcnCstIpi, 14, CSTIPIToStr, StrToCSTIPI, 0, {}),
    TABLE(TpcnIndicadorProcesso, 6, indProcToStr, StrToindProc, 0, {}),
    TABLE(TpcnCRT, 4, CRTToStr, StrToCRT, 2, {}),
    TABLE(TpcnIndicadorTotal, 2, indTotToStr, StrToindTot, 1, {}),
    TABLE(TpcnECFModRef, 4, ECFModRefToStr, StrToECFModRef, 0, {}),
    TABLE(TpcnISSQNcSitTrib, 5, ISSQNcSitTribToStr, StrToISSQNcSitTrib, 0, {}),
    TABLE(TpcnDestinoOperacao, 3, DestinoOperacaoToStr, StrToDestinoOperacao, 0, {}),
    TABLE(TpcnConsumidorFinal, 2, ConsumidorFinalToStr, StrToConsumidorFinal, 0, {}),
    TABLE(TpcnPresencaComprador, 7, PresencaCompradorToStr, StrToPresencaComprador, 0, {}),
    TABLE(TpcnTipoViaTransp, 13, TipoViaTranspToStr, StrToTipoViaTransp, 0, {}),
    TABLE(TpcnTipoIntermedio, 3, TipoIntermedioToStr, StrToTipoIntermedio, 0, {}),
    TABLE(TpcnindISS, 7, indISSToStr, StrToindISS, 0, {}),
    TABLE(TpcnTipoAutor, 7, TipoAutorToStr, StrToTipoAutor, 0, {}),
    TABLE(TIndSomaPISST, 3, indSomaPISSTToStr, StrToindSomaPISST, 0, {}),
    TABLE(TIndSomaCOFINSST, 3, indSomaCOFINSSTToStr, StrToindSomaCOFINSST, 0, {}),
    TABLE(TpcnFinalidadeNFe, 6, FinNFeToStr, StrToFinNFe, 0, {}),
    TABLE(TpcnModeloDF, 2, ModeloDFToStr, StrToModeloDF, 0, {}),
    TABLE(TpcnTipoOperacao, 4, tpOPToStr, StrTotpOP, 0, {}),
    TABLE(TpcnCondicaoVeiculo, 3, condVeicToStr, StrTocondVeic, 0, {}),
    TABLE(TpcnTipoArma, 2, tpArmaToStr, StrTotpArma, 0, {}),
    TABLE(TpcnIndEscala, 3, IndEscalaToStr, StrToIndEscala, 0, {}),
    TABLE(TpcnModalidadeFrete, 6, modFreteToStr, StrTomodFrete, 0, {}),
    TABLE(TAutorizacao, 3, AutorizacaoToStr, StrToAutorizacao, 0, {}),
    TABLE(TindIntermed, 3, IndIntermedToStr, StrToIndIntermed, 0, {}),
    TABLE(TtpAto, 6, tpAtoToStr, StrTotpAto, 0, {}),
    TABLE(TindImport, 2, indImportToStr, StrToindImport, 0, {}),
    TABLE(TmotRedAdRem, 2, motRedAdRemToStr, StrTomotRedAdRem, 0, {}),
    TABLE(TtpMotivo, 4, tpMotivoToStr, StrTotpMotivo, 0, {}),
    TABLE(TpcnFormaPagamento, 24, FormaPagamentoToStr, StrToFormaPagamento, 0, {}),
    TABLE(TpcnBandeiraCartao, 28, BandeiraCartaoToStr, StrToBandeiraCartao, 0, {}),
    // Three event layouts share one service name and the URL layouts have none: the last row wins.
    TABLE(TLayOut, 20, LayOutToServico, ServicoToLayOut, 0,
          {static_cast<int>(TLayOut::LayNFeCCe), static_cast<int>(TLayOut::LayNFeEvento),
           static_cast<int>(TLayOut::LayNFeURLQRCode), static_cast<int>(TLayOut::LayURLConsultaNFe)}),
};

class TableConversion : public testing::TestWithParam<TableCase> {};

TEST_P(TableConversion, EveryValueReadsBackAndCodesAreDistinct) {
    const TableCase& t = GetParam();
    std::set<QString> codes;
    for (int i = 0; i < t.count; ++i) {
        const QString code = t.toStr(i);
        if (t.notBack.count(i))
            continue;
        EXPECT_TRUE(codes.insert(code).second) << t.name << " code repeated: " << code.toStdString();
        bool ok = false;
        EXPECT_EQ(t.strTo(ok, code), i) << t.name << " code " << code.toStdString();
        EXPECT_TRUE(ok) << t.name << " code " << code.toStdString();
        // Letter case is ignored when reading.
        EXPECT_EQ(t.strTo(ok, code.toLower()), i) << t.name;
        EXPECT_TRUE(ok);
    }
}

TEST_P(TableConversion, UnlistedCodeGivesFirstRowAndNotOk) {
    const TableCase& t = GetParam();
    for (const char* bad : {"XYZ", "77", " 1"}) {
        bool ok = true;
        EXPECT_EQ(t.strTo(ok, QString::fromLatin1(bad)), t.firstRow) << t.name << " code " << bad;
        EXPECT_FALSE(ok) << t.name << " code " << bad;
    }
}

INSTANTIATE_TEST_SUITE_P(NFe, TableConversion, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes of the published layout that the documents carry, one per row.
struct CodeCase {
    QString got;
    const char* code;
};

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

TEST(NFeCodes, LenientReadingQuirks) {
    bool ok = false;
    EXPECT_EQ(StrToFormaPagamento(ok, "07"), TpcnFormaPagamento::fpDinheiro);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToBandeiraCartao(ok, ""), bcNenhuma);
    EXPECT_TRUE(ok);
    // A missing CRT reads as the normal regime.
    EXPECT_EQ(StrToCRT(ok, ""), TpcnCRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ServicoToLayOut(ok, "RecepcaoEvento"), TLayOut::LayNFeEventoAN);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToISSQNcSitTrib(ok, "n"), TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrTomodBCST(ok, ""), dbisNenhum);
    EXPECT_TRUE(ok);
}

// Positional tables: exact match, and an unlisted code raises naming the type and the code.
struct ArrayCase {
    const char* type;
    int count;
    std::function<QString(int)> toStr;
    std::function<int(const QString&)> strTo;
};

#define ARRAY(T, n, ToStr, StrTo)                                                                            \
    ArrayCase {                                                                                              \
#T, n, [](int i) { return ToStr(static_cast<T>(i)); },                                               \
                                                            [](const QString&                                \
                                                                   s) { return static_cast<int>(StrTo(s)); } \
    }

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
        for (const QString bad : {QStringLiteral("3 "), QStringLiteral("99"), QStringLiteral("x")}) {
            try {
                c.strTo(bad);
                ADD_FAILURE() << c.type << " accepted " << bad.toStdString();
            } catch (const EOrtaException& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Valor string inválido para %1: %2").arg(c.type, bad));
            }
        }
    }
    EXPECT_EQ(StrToIndpagEX(""), TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(StrTotpNFCredito("03"), TtpNFCredito::tcRetorno);
    try {
        StrToIndpagEX("3");
        ADD_FAILURE();
    } catch (const EOrtaException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Valor string inválido para TpcnIndicadorPagamento: 3"));
    }
}

TEST(NFeCodes, LayoutVersionsAndSchemas) {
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
    for (auto v : {TpcnVersaoDF::ve200, TpcnVersaoDF::ve300, TpcnVersaoDF::ve310, TpcnVersaoDF::ve400}) {
        bool ok = false;
        EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(v)), v);
        EXPECT_EQ(VersaoDFToStr(v), QString::number(VersaoDFToDbl(v), 'f', 2));
    }
    EXPECT_EQ(VersaoQrCodeToDbl(TpcnVersaoQrCode::veqr300), 3.0);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeAutorizacao), TSchemaNFe::schNfe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNFeEventoAN), TSchemaNFe::schenvEvento);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeRetAutorizacao), TSchemaNFe::schretEnviNFe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayURLConsultaNFe), TSchemaNFe::schErro);
}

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
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.code));
}

} // namespace

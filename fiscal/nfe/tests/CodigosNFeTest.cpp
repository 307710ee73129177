// Golden tables of the NF-e codes, written out from the published NF-e layout 4.00 and checked through
// every conversion of each enumeration (lenient and positional, writing, reading, printed texts).

#include "dfeConversaoNFe.h"

#include "ConfereCodigos.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace dfeConversaoNFe;
using ortaga::test::CodigoEsperado;
using ortaga::test::confereCodigos;

namespace {

// The fifth slot of confereCodigos needs a function of the enumeration value alone. A direct call
// can use default arguments or convert the result, which a bare function pointer cannot.
QString descricaoFormaPagamento(TpcnFormaPagamento v) {
    return FormaPagamentoToDescricao(v);
}

} // namespace

// Here both writer and reader pairs are filled, the EX functions first and the plain ones after.
// Both are held to the same four rows, so a code changed in one pair and not in the other fails.
TEST(CodigosNFe, TpcnIndicadorPagamento) {
    // A row ties an enumeration value to its code, with an optional third column for the printed
    // text. ipNenhum goes with the empty string, so an absent field has a value of its own and is
    // not confused with ipVista, "0".
    const CodigoEsperado<TpcnIndicadorPagamento> linhas[] = {
        {TpcnIndicadorPagamento::ipVista, "0"},
        {TpcnIndicadorPagamento::ipPrazo, "1"},
        {TpcnIndicadorPagamento::ipOutras, "2"},
        {TpcnIndicadorPagamento::ipNenhum, ""},
    };
    // The slots go by position: writer, reader, second writer, second reader, printed text.
    // Functions of the same signature can be swapped without an error from the compiler, so the
    // order has to be kept by hand.
    confereCodigos("TpcnIndicadorPagamento", linhas,
                   {IndpagToStrEX, StrToIndpagEX, IndpagToStr, StrToIndpag, nullptr});
}

// The codes differ from those of the ST table in the next test: dbiPauta is "1" here and dbisPauta
// "5" there, dbiPrecoTabelado is "2" here and "0" there. The two converters cannot share a table.
TEST(CodigosNFe, TpcnDeterminacaoBaseIcms) {
    const CodigoEsperado<TpcnDeterminacaoBaseIcms> linhas[] = {
        {TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado, "0"},
        {TpcnDeterminacaoBaseIcms::dbiPauta, "1"},
        {TpcnDeterminacaoBaseIcms::dbiPrecoTabelado, "2"},
        {TpcnDeterminacaoBaseIcms::dbiValorOperacao, "3"},
        {TpcnDeterminacaoBaseIcms::dbiNenhum, ""},
    };
    confereCodigos("TpcnDeterminacaoBaseIcms", linhas, {nullptr, nullptr, modBCToStr, StrTomodBC, nullptr});
}

// Code "0" is a real choice, dbisPrecoTabelado, and absence is the empty string. A reader that
// took empty text for zero would turn a missing field into that choice.
TEST(CodigosNFe, TpcnDeterminacaoBaseIcmsST) {
    const CodigoEsperado<TpcnDeterminacaoBaseIcmsST> linhas[] = {
        {TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado, "0"},
        {TpcnDeterminacaoBaseIcmsST::dbisListaNegativa, "1"},
        {TpcnDeterminacaoBaseIcmsST::dbisListaPositiva, "2"},
        {TpcnDeterminacaoBaseIcmsST::dbisListaNeutra, "3"},
        {TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado, "4"},
        {TpcnDeterminacaoBaseIcmsST::dbisPauta, "5"},
        {TpcnDeterminacaoBaseIcmsST::dbisValordaOperacao, "6"},
        {dbisNenhum, ""},
    };
    confereCodigos("TpcnDeterminacaoBaseIcmsST", linhas,
                   {nullptr, nullptr, modBCSTToStr, StrTomodBCST, nullptr});
}

// The codes are not row positions: after "12" comes "16" and then "90", so mdiOlimpiadaRio2016
// stands thirteenth with code 16. A code worked out from the position goes wrong from that row on.
TEST(CodigosNFe, TpcnMotivoDesoneracaoICMS) {
    const CodigoEsperado<TpcnMotivoDesoneracaoICMS> linhas[] = {
        {TpcnMotivoDesoneracaoICMS::mdiTaxi, "1"},
        {TpcnMotivoDesoneracaoICMS::mdiDeficienteFisico, "2"},
        {TpcnMotivoDesoneracaoICMS::mdiProdutorAgropecuario, "3"},
        {TpcnMotivoDesoneracaoICMS::mdiFrotistaLocadora, "4"},
        {TpcnMotivoDesoneracaoICMS::mdiDiplomaticoConsular, "5"},
        {TpcnMotivoDesoneracaoICMS::mdiAmazoniaLivreComercio, "6"},
        {TpcnMotivoDesoneracaoICMS::mdiSuframa, "7"},
        {TpcnMotivoDesoneracaoICMS::mdiVendaOrgaosPublicos, "8"},
        {TpcnMotivoDesoneracaoICMS::mdiOutros, "9"},
        {TpcnMotivoDesoneracaoICMS::mdiDeficienteCondutor, "10"},
        {TpcnMotivoDesoneracaoICMS::mdiDeficienteNaoCondutor, "11"},
        {TpcnMotivoDesoneracaoICMS::mdiOrgaoFomento, "12"},
        {TpcnMotivoDesoneracaoICMS::mdiOlimpiadaRio2016, "16"},
        {TpcnMotivoDesoneracaoICMS::mdiSolicitadoFisco, "90"},
        {mdiNenhum, ""},
    };
    // "1" is also the first character of "10", "11", "12" and "16", so the reader must compare the
    // whole text; a prefix match would read "10" as mdiTaxi.
    confereCodigos("TpcnMotivoDesoneracaoICMS", linhas,
                   {nullptr, nullptr, motDesICMSToStr, StrTomotDesICMS, nullptr});
}

// Codes are two characters with the leading zero kept, "01" and not "1". The rows are not in
// numeric order (00, 49, 50, 99, then 01), so what counts is the pairing and not the place.
TEST(CodigosNFe, TpcnCstIpi) {
    const CodigoEsperado<TpcnCstIpi> linhas[] = {
        {TpcnCstIpi::ipi00, "00"}, {TpcnCstIpi::ipi49, "49"}, {TpcnCstIpi::ipi50, "50"},
        {TpcnCstIpi::ipi99, "99"}, {TpcnCstIpi::ipi01, "01"}, {TpcnCstIpi::ipi02, "02"},
        {TpcnCstIpi::ipi03, "03"}, {TpcnCstIpi::ipi04, "04"}, {TpcnCstIpi::ipi05, "05"},
        {TpcnCstIpi::ipi51, "51"}, {TpcnCstIpi::ipi52, "52"}, {TpcnCstIpi::ipi53, "53"},
        {TpcnCstIpi::ipi54, "54"}, {TpcnCstIpi::ipi55, "55"},
    };
    confereCodigos("TpcnCstIpi", linhas, {nullptr, nullptr, CSTIPIToStr, StrToCSTIPI, nullptr});
}

// The third column is checked through indProcToDescrStr in the fifth slot. The accented texts are
// literals of this source, so saving it in another encoding can alter what is expected. The code
// leaps from "4" to "9" for ipOutros.
TEST(CodigosNFe, TpcnIndicadorProcesso) {
    const CodigoEsperado<TpcnIndicadorProcesso> linhas[] = {
        {TpcnIndicadorProcesso::ipSEFAZ, "0", "SEFAZ"},
        {TpcnIndicadorProcesso::ipJusticaFederal, "1", "JUSTIÇA FEDERAL"},
        {TpcnIndicadorProcesso::ipJusticaEstadual, "2", "JUSTIÇA ESTADUAL"},
        {TpcnIndicadorProcesso::ipSecexRFB, "3", "SECEX / RFB"},
        {TpcnIndicadorProcesso::ipCONFAZ, "4", "CONFAZ"},
        {TpcnIndicadorProcesso::ipOutros, "9", "OUTROS"},
    };
    confereCodigos("TpcnIndicadorProcesso", linhas,
                   {nullptr, nullptr, indProcToStr, StrToindProc, indProcToDescrStr});
}

// Codes start at "1", and the table has no row for "0" or for empty text, so it says nothing about
// what reading either of them gives.
TEST(CodigosNFe, TpcnCRT) {
    const CodigoEsperado<TpcnCRT> linhas[] = {
        {TpcnCRT::crtSimplesNacional, "1"},
        {TpcnCRT::crtSimplesExcessoReceita, "2"},
        {TpcnCRT::crtRegimeNormal, "3"},
        {TpcnCRT::crtMEI, "4"},
    };
    confereCodigos("TpcnCRT", linhas, {nullptr, nullptr, CRTToStr, StrToCRT, nullptr});
}

// The rows run against the codes: itSomaTotalNFe comes first with "1" and itNaoSomaTotalNFe second
// with "0". Numbering the values in this order would swap the two meanings.
TEST(CodigosNFe, TpcnIndicadorTotal) {
    const CodigoEsperado<TpcnIndicadorTotal> linhas[] = {
        {TpcnIndicadorTotal::itSomaTotalNFe, "1"},
        {TpcnIndicadorTotal::itNaoSomaTotalNFe, "0"},
    };
    confereCodigos("TpcnIndicadorTotal", linhas, {nullptr, nullptr, indTotToStr, StrToindTot, nullptr});
}

TEST(CodigosNFe, TpcnECFModRef) {
    const CodigoEsperado<TpcnECFModRef> linhas[] = {
        {TpcnECFModRef::ECFModRefVazio, ""},
        {TpcnECFModRef::ECFModRef2B, "2B"},
        {TpcnECFModRef::ECFModRef2C, "2C"},
        {TpcnECFModRef::ECFModRef2D, "2D"},
    };
    confereCodigos("TpcnECFModRef", linhas, {nullptr, nullptr, ECFModRefToStr, StrToECFModRef, nullptr});
}

// Each code is the initial of the last part of the enumerator: N, R, S or I. ISSQNcSitTribVazio
// lets a missing situation pass through writing and reading as empty text.
TEST(CodigosNFe, TpcnISSQNcSitTrib) {
    const CodigoEsperado<TpcnISSQNcSitTrib> linhas[] = {
        {TpcnISSQNcSitTrib::ISSQNcSitTribVazio, ""},   {TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL, "N"},
        {TpcnISSQNcSitTrib::ISSQNcSitTribRETIDA, "R"}, {TpcnISSQNcSitTrib::ISSQNcSitTribSUBSTITUTA, "S"},
        {TpcnISSQNcSitTrib::ISSQNcSitTribISENTA, "I"},
    };
    confereCodigos("TpcnISSQNcSitTrib", linhas,
                   {nullptr, nullptr, ISSQNcSitTribToStr, StrToISSQNcSitTrib, nullptr});
}

TEST(CodigosNFe, TpcnDestinoOperacao) {
    const CodigoEsperado<TpcnDestinoOperacao> linhas[] = {
        {TpcnDestinoOperacao::doInterna, "1"},
        {TpcnDestinoOperacao::doInterestadual, "2"},
        {TpcnDestinoOperacao::doExterior, "3"},
    };
    confereCodigos("TpcnDestinoOperacao", linhas,
                   {nullptr, nullptr, DestinoOperacaoToStr, StrToDestinoOperacao, nullptr});
}

TEST(CodigosNFe, TpcnConsumidorFinal) {
    const CodigoEsperado<TpcnConsumidorFinal> linhas[] = {
        {TpcnConsumidorFinal::cfNao, "0"},
        {TpcnConsumidorFinal::cfConsumidorFinal, "1"},
    };
    confereCodigos("TpcnConsumidorFinal", linhas,
                   {nullptr, nullptr, ConsumidorFinalToStr, StrToConsumidorFinal, nullptr});
}

// "5" is followed straight by "9" for pcOutros. That is the seventh row, so counting from zero
// would give 6, a code with no row.
TEST(CodigosNFe, TpcnPresencaComprador) {
    const CodigoEsperado<TpcnPresencaComprador> linhas[] = {
        {TpcnPresencaComprador::pcNao, "0"},
        {TpcnPresencaComprador::pcPresencial, "1"},
        {TpcnPresencaComprador::pcInternet, "2"},
        {TpcnPresencaComprador::pcTeleatendimento, "3"},
        {TpcnPresencaComprador::pcEntregaDomicilio, "4"},
        {TpcnPresencaComprador::pcPresencialForaEstabelecimento, "5"},
        {TpcnPresencaComprador::pcOutros, "9"},
    };
    confereCodigos("TpcnPresencaComprador", linhas,
                   {nullptr, nullptr, PresencaCompradorToStr, StrToPresencaComprador, nullptr});
}

// These codes are unpadded, "1" to "13", while the payment forms further down start at "01". A
// prefix match would read tvCourier, "11", as tvMaritima, "1".
TEST(CodigosNFe, TpcnTipoViaTransp) {
    const CodigoEsperado<TpcnTipoViaTransp> linhas[] = {
        {TpcnTipoViaTransp::tvMaritima, "1"},      {TpcnTipoViaTransp::tvFluvial, "2"},
        {TpcnTipoViaTransp::tvLacustre, "3"},      {TpcnTipoViaTransp::tvAerea, "4"},
        {TpcnTipoViaTransp::tvPostal, "5"},        {TpcnTipoViaTransp::tvFerroviaria, "6"},
        {TpcnTipoViaTransp::tvRodoviaria, "7"},    {TpcnTipoViaTransp::tvConduto, "8"},
        {TpcnTipoViaTransp::tvMeiosProprios, "9"}, {TpcnTipoViaTransp::tvEntradaSaidaFicta, "10"},
        {TpcnTipoViaTransp::tvCourier, "11"},      {TpcnTipoViaTransp::tvEmMaos, "12"},
        {TpcnTipoViaTransp::tvPorReboque, "13"},
    };
    confereCodigos("TpcnTipoViaTransp", linhas,
                   {nullptr, nullptr, TipoViaTranspToStr, StrToTipoViaTransp, nullptr});
}

TEST(CodigosNFe, TpcnTipoIntermedio) {
    const CodigoEsperado<TpcnTipoIntermedio> linhas[] = {
        {TpcnTipoIntermedio::tiContaPropria, "1"},
        {TpcnTipoIntermedio::tiContaOrdem, "2"},
        {TpcnTipoIntermedio::tiEncomenda, "3"},
    };
    confereCodigos("TpcnTipoIntermedio", linhas,
                   {nullptr, nullptr, TipoIntermedioToStr, StrToTipoIntermedio, nullptr});
}

TEST(CodigosNFe, TpcnindISS) {
    const CodigoEsperado<TpcnindISS> linhas[] = {
        {TpcnindISS::iiExigivel, "1"},
        {TpcnindISS::iiNaoIncidencia, "2"},
        {TpcnindISS::iiIsencao, "3"},
        {TpcnindISS::iiExportacao, "4"},
        {TpcnindISS::iiImunidade, "5"},
        {TpcnindISS::iiExigSuspDecisaoJudicial, "6"},
        {TpcnindISS::iiExigSuspProcessoAdm, "7"},
    };
    confereCodigos("TpcnindISS", linhas, {nullptr, nullptr, indISSToStr, StrToindISS, nullptr});
}

// Codes 4 and 7 have no row, and taOutros ("9") is listed before taEmpresaSucessora ("8"), so
// neither the position nor a sorted order yields the code.
TEST(CodigosNFe, TpcnTipoAutor) {
    const CodigoEsperado<TpcnTipoAutor> linhas[] = {
        {TpcnTipoAutor::taEmpresaEmitente, "1"},
        {TpcnTipoAutor::taEmpresaDestinataria, "2"},
        {TpcnTipoAutor::taEmpresa, "3"},
        {TpcnTipoAutor::taFisco, "5"},
        {TpcnTipoAutor::taRFB, "6"},
        {TpcnTipoAutor::taOutros, "9"},
        {TpcnTipoAutor::taEmpresaSucessora, "8"},
    };
    confereCodigos("TpcnTipoAutor", linhas, {nullptr, nullptr, TipoAutorToStr, StrToTipoAutor, nullptr});
}

// Three states have to stay apart: empty text for ispNenhum, "0" for ispPISSTNaoCompoe and "1" for
// ispPISSTCompoe. Treating empty as "0" would turn a field left out into an explicit statement.
TEST(CodigosNFe, TIndSomaPISST) {
    const CodigoEsperado<TIndSomaPISST> linhas[] = {
        {TIndSomaPISST::ispNenhum, ""},
        {TIndSomaPISST::ispPISSTNaoCompoe, "0"},
        {TIndSomaPISST::ispPISSTCompoe, "1"},
    };
    confereCodigos("TIndSomaPISST", linhas,
                   {nullptr, nullptr, indSomaPISSTToStr, StrToindSomaPISST, nullptr});
}

// The codes equal those of the PIS table, but the enumeration and converters are separate, so a
// slip in one of them is reported under its own name.
TEST(CodigosNFe, TIndSomaCOFINSST) {
    const CodigoEsperado<TIndSomaCOFINSST> linhas[] = {
        {TIndSomaCOFINSST::iscNenhum, ""},
        {TIndSomaCOFINSST::iscCOFINSSTNaoCompoe, "0"},
        {TIndSomaCOFINSST::iscCOFINSSTCompoe, "1"},
    };
    confereCodigos("TIndSomaCOFINSST", linhas,
                   {nullptr, nullptr, indSomaCOFINSSTToStr, StrToindSomaCOFINSST, nullptr});
}

// fnCredito is "5" and fnDebito "6". If writer and reader both swapped them, a round trip would
// still succeed; the written-out codes are what catches it.
TEST(CodigosNFe, TpcnFinalidadeNFe) {
    const CodigoEsperado<TpcnFinalidadeNFe> linhas[] = {
        {TpcnFinalidadeNFe::fnNormal, "1"},  {TpcnFinalidadeNFe::fnComplementar, "2"},
        {TpcnFinalidadeNFe::fnAjuste, "3"},  {TpcnFinalidadeNFe::fnDevolucao, "4"},
        {TpcnFinalidadeNFe::fnCredito, "5"}, {TpcnFinalidadeNFe::fnDebito, "6"},
    };
    confereCodigos("TpcnFinalidadeNFe", linhas, {nullptr, nullptr, FinNFeToStr, StrToFinNFe, nullptr});
}

// The code is the first digit of the number in the enumerator: veqr200 gives "2" and not "200".
// The reader slot is null, so these rows check writing alone.
TEST(CodigosNFe, TpcnVersaoQrCode) {
    const CodigoEsperado<TpcnVersaoQrCode> linhas[] = {
        {TpcnVersaoQrCode::veqr000, "0"},
        {TpcnVersaoQrCode::veqr100, "1"},
        {TpcnVersaoQrCode::veqr200, "2"},
        {TpcnVersaoQrCode::veqr300, "3"},
    };
    confereCodigos("TpcnVersaoQrCode", linhas, {nullptr, nullptr, VersaoQrCodeToStr, nullptr, nullptr});
}

// The codes are the document models themselves, 55 and 65, and cannot be derived from the place of
// the value; a new model needs its own entry in the converter and a row here.
TEST(CodigosNFe, TpcnModeloDF) {
    const CodigoEsperado<TpcnModeloDF> linhas[] = {
        {TpcnModeloDF::moNFe, "55"},
        {TpcnModeloDF::moNFCe, "65"},
    };
    confereCodigos("TpcnModeloDF", linhas, {nullptr, nullptr, ModeloDFToStr, StrToModeloDF, nullptr});
}

// The dot and both decimals belong to the code: ve310 is "3.10", which a plain number-to-text
// conversion would shorten to "3.1". Here too the reader slot is null.
TEST(CodigosNFe, TpcnVersaoDF) {
    const CodigoEsperado<TpcnVersaoDF> linhas[] = {
        {TpcnVersaoDF::ve200, "2.00"},
        {TpcnVersaoDF::ve300, "3.00"},
        {TpcnVersaoDF::ve310, "3.10"},
        {TpcnVersaoDF::ve400, "4.00"},
    };
    confereCodigos("TpcnVersaoDF", linhas, {nullptr, nullptr, VersaoDFToStr, nullptr, nullptr});
}

// The printed text repeats the code in front, as in "3-VENDA DIRETA", so a changed code has to be
// changed in both columns. toOutros comes last but has code "0".
TEST(CodigosNFe, TpcnTipoOperacao) {
    const CodigoEsperado<TpcnTipoOperacao> linhas[] = {
        {TpcnTipoOperacao::toVendaConcessionaria, "1", "1-VENDA CONCESSIONÁRIA"},
        {TpcnTipoOperacao::toFaturamentoDireto, "2", "2-FAT. DIRETO CONS. FINAL"},
        {TpcnTipoOperacao::toVendaDireta, "3", "3-VENDA DIRETA"},
        {TpcnTipoOperacao::toOutros, "0", "0-OUTROS"},
    };
    confereCodigos("TpcnTipoOperacao", linhas, {nullptr, nullptr, tpOPToStr, StrTotpOP, VeiculosTipoOperStr});
}

// "3-SEMI-ACABADO" holds a second hyphen, so code that split the printed text at the last hyphen
// would not get the number.
TEST(CodigosNFe, TpcnCondicaoVeiculo) {
    const CodigoEsperado<TpcnCondicaoVeiculo> linhas[] = {
        {TpcnCondicaoVeiculo::cvAcabado, "1", "1-ACABADO"},
        {TpcnCondicaoVeiculo::cvInacabado, "2", "2-INACABADO"},
        {TpcnCondicaoVeiculo::cvSemiAcabado, "3", "3-SEMI-ACABADO"},
    };
    confereCodigos("TpcnCondicaoVeiculo", linhas,
                   {nullptr, nullptr, condVeicToStr, StrTocondVeic, VeiculosCondicaoStr});
}

TEST(CodigosNFe, TpcnTipoArma) {
    const CodigoEsperado<TpcnTipoArma> linhas[] = {
        {TpcnTipoArma::taUsoPermitido, "0", "0-USO PERMITIDO"},
        {TpcnTipoArma::taUsoRestrito, "1", "1-USO RESTRITO"},
    };
    confereCodigos("TpcnTipoArma", linhas, {nullptr, nullptr, tpArmaToStr, StrTotpArma, ArmaTipoStr});
}

// An absent indicator is empty text and must not be read as "N", which would declare the scale not
// relevant.
TEST(CodigosNFe, TpcnIndEscala) {
    const CodigoEsperado<TpcnIndEscala> linhas[] = {
        {TpcnIndEscala::ieRelevante, "S"},
        {TpcnIndEscala::ieNaoRelevante, "N"},
        {TpcnIndEscala::ieNenhum, ""},
    };
    confereCodigos("TpcnIndEscala", linhas, {nullptr, nullptr, IndEscalaToStr, StrToIndEscala, nullptr});
}

// "0" puts the freight on the issuer's account, and no freight at all is "9". Taking zero for none
// would charge the issuer. Codes 5 to 8 have no row.
TEST(CodigosNFe, TpcnModalidadeFrete) {
    const CodigoEsperado<TpcnModalidadeFrete> linhas[] = {
        {TpcnModalidadeFrete::mfContaEmitente, "0"},       {TpcnModalidadeFrete::mfContaDestinatario, "1"},
        {TpcnModalidadeFrete::mfContaTerceiros, "2"},      {TpcnModalidadeFrete::mfProprioRemetente, "3"},
        {TpcnModalidadeFrete::mfProprioDestinatario, "4"}, {TpcnModalidadeFrete::mfSemFrete, "9"},
    };
    confereCodigos("TpcnModalidadeFrete", linhas, {nullptr, nullptr, modFreteToStr, StrTomodFrete, nullptr});
}

// The answer can be refused with "0", granted with "1" or left out: taNaoInformar writes empty
// text although it stands third.
TEST(CodigosNFe, TAutorizacao) {
    const CodigoEsperado<TAutorizacao> linhas[] = {
        {TAutorizacao::taNaoPermite, "0"},
        {TAutorizacao::taPermite, "1"},
        {TAutorizacao::taNaoInformar, ""},
    };
    confereCodigos("TAutorizacao", linhas, {nullptr, nullptr, AutorizacaoToStr, StrToAutorizacao, nullptr});
}

// iiSemOperacao writes empty text and iiOperacaoSemIntermediador writes "0". The empty value comes
// first, so the codes trail the place by one: the third row has code "1".
TEST(CodigosNFe, TindIntermed) {
    const CodigoEsperado<TindIntermed> linhas[] = {
        {TindIntermed::iiSemOperacao, ""},
        {TindIntermed::iiOperacaoSemIntermediador, "0"},
        {TindIntermed::iiOperacaoComIntermediador, "1"},
    };
    confereCodigos("TindIntermed", linhas, {nullptr, nullptr, IndIntermedToStr, StrToIndIntermed, nullptr});
}

// The zero of "08" is part of the code. There is no row for 09, 11 or 13, so the codes cannot be
// counted up from the first.
TEST(CodigosNFe, TtpAto) {
    const CodigoEsperado<TtpAto> linhas[] = {
        {TtpAto::taNenhum, ""},           {TtpAto::taTermoAcordo, "08"},
        {TtpAto::taRegimeEspecial, "10"}, {TtpAto::taAutorizacaoEspecifica, "12"},
        {TtpAto::taAjusteSNIEF, "14"},    {TtpAto::taConvenioICMS, "15"},
    };
    confereCodigos("TtpAto", linhas, {nullptr, nullptr, tpAtoToStr, StrTotpAto, nullptr});
}

TEST(CodigosNFe, TindImport) {
    const CodigoEsperado<TindImport> linhas[] = {
        {TindImport::iiNacional, "0"},
        {TindImport::iiImportado, "1"},
    };
    confereCodigos("TindImport", linhas, {nullptr, nullptr, indImportToStr, StrToindImport, nullptr});
}

// The second value is "9" and not "2", so numbering the two values in order fails on motOutros.
TEST(CodigosNFe, TmotRedAdRem) {
    const CodigoEsperado<TmotRedAdRem> linhas[] = {
        {TmotRedAdRem::motTranspColetivo, "1"},
        {TmotRedAdRem::motOutros, "9"},
    };
    confereCodigos("TmotRedAdRem", linhas, {nullptr, nullptr, motRedAdRemToStr, StrTomotRedAdRem, nullptr});
}

// tmOutro is "4", the next in line, and not the "9" that the catch-all value has in TmotRedAdRem
// or TpcnPresencaComprador.
TEST(CodigosNFe, TtpMotivo) {
    const CodigoEsperado<TtpMotivo> linhas[] = {
        {TtpMotivo::tmNaoEncontrado, "1"},
        {TtpMotivo::tmRecusa, "2"},
        {TtpMotivo::tmInexistente, "3"},
        {TtpMotivo::tmOutro, "4"},
    };
    confereCodigos("TtpMotivo", linhas, {nullptr, nullptr, tpMotivoToStr, StrTotpMotivo, nullptr});
}

// From here to TTpCredPresIBSZFM the converters fill the first pair of slots and the second pair
// is null. The empty row comes first, so tpgGTA, in second place, has code "1".
TEST(CodigosNFe, TtpGuia) {
    const CodigoEsperado<TtpGuia> linhas[] = {
        {TtpGuia::tpgNenhum, ""}, {TtpGuia::tpgGTA, "1"},           {TtpGuia::tpgTTA, "2"},
        {TtpGuia::tpgDTA, "3"},   {TtpGuia::tpgATV, "4"},           {TtpGuia::tpgPTV, "5"},
        {TtpGuia::tpgGTV, "6"},   {TtpGuia::tpgGuiaFlorestal, "7"},
    };
    confereCodigos("TtpGuia", linhas, {TtpGuiaToStr, StrToTtpGuia, nullptr, nullptr, nullptr});
}

// The same two digits mean something else in the credit table below: "01" is
// tdTransferenciaCreditoCooperativa here and tcMultaJuros there, while tdMultaJuros is "04".
TEST(CodigosNFe, TtpNFDebito) {
    const CodigoEsperado<TtpNFDebito> linhas[] = {
        {TtpNFDebito::tdNenhum, ""},
        {TtpNFDebito::tdTransferenciaCreditoCooperativa, "01"},
        {TtpNFDebito::tdAnulacao, "02"},
        {TtpNFDebito::tdDebitosNaoProcessadas, "03"},
        {TtpNFDebito::tdMultaJuros, "04"},
        {TtpNFDebito::tdTransferenciaCreditoSucessao, "05"},
        {TtpNFDebito::tdPagamentoAntecipado, "06"},
        {TtpNFDebito::tdPerdaEmEstoque, "07"},
        {TtpNFDebito::tdDesenquadramentodoSN, "08"},
    };
    confereCodigos("TtpNFDebito", linhas, {tpNFDebitoToStr, StrTotpNFDebito, nullptr, nullptr, nullptr});
}

// "05" is the succession transfer in this table and in the debit one, but that does not carry over
// to the rest: "03" is tcRetorno here and tdDebitosNaoProcessadas there.
TEST(CodigosNFe, TtpNFCredito) {
    const CodigoEsperado<TtpNFCredito> linhas[] = {
        {TtpNFCredito::tcNenhum, ""},
        {TtpNFCredito::tcMultaJuros, "01"},
        {TtpNFCredito::tcApropriacaoCreditoPresumido, "02"},
        {TtpNFCredito::tcRetorno, "03"},
        {TtpNFCredito::tcReducaoValores, "04"},
        {TtpNFCredito::tcTransferenciaCreditoSucessao, "05"},
        {TtpNFCredito::tcRetornoRecusaParcial, "06"},
    };
    confereCodigos("TtpNFCredito", linhas, {tpNFCreditoToStr, StrTotpNFCredito, nullptr, nullptr, nullptr});
}

// tcpSemCredito, "0", states that there is no credit, while tcpNenhum, empty text, states nothing.
// These codes are single digits, without the padding of the debit and credit kinds.
TEST(CodigosNFe, TTpCredPresIBSZFM) {
    const CodigoEsperado<TTpCredPresIBSZFM> linhas[] = {
        {TTpCredPresIBSZFM::tcpNenhum, ""},
        {TTpCredPresIBSZFM::tcpSemCredito, "0"},
        {TTpCredPresIBSZFM::tcpBensConsumoFinal, "1"},
        {TTpCredPresIBSZFM::tcpBensCapital, "2"},
        {TTpCredPresIBSZFM::tcpBensIntermediarios, "3"},
        {TTpCredPresIBSZFM::tcpBensInformaticaOutros, "4"},
    };
    confereCodigos("TTpCredPresIBSZFM", linhas,
                   {TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM, nullptr, nullptr, nullptr});
}

// The rows are not in numeric order: "99" is followed by "20" and "91" by "23". The printed text
// can say more than the enumerator: fpPagamentoInstantaneo, "17", prints "PIX - Dinâmico", and
// fpPagamentoInstantaneoEstatico, "20", prints "PIX - Estático".
TEST(CodigosNFe, TpcnFormaPagamento) {
    const CodigoEsperado<TpcnFormaPagamento> linhas[] = {
        {TpcnFormaPagamento::fpDinheiro, "01", "Dinheiro"},
        {TpcnFormaPagamento::fpCheque, "02", "Cheque"},
        {TpcnFormaPagamento::fpCartaoCredito, "03", "Cartão de Crédito"},
        {TpcnFormaPagamento::fpCartaoDebito, "04", "Cartão de Débito"},
        {TpcnFormaPagamento::fpCreditoLoja, "05", "Cartão da Loja (Private Label)"},
        {TpcnFormaPagamento::fpValeAlimentacao, "10", "Vale Alimentação"},
        {TpcnFormaPagamento::fpValeRefeicao, "11", "Vale Refeição"},
        {TpcnFormaPagamento::fpValePresente, "12", "Vale Presente"},
        {TpcnFormaPagamento::fpValeCombustivel, "13", "Vale Combustível"},
        {TpcnFormaPagamento::fpDuplicataMercantil, "14", "Duplicata Mercantil"},
        {TpcnFormaPagamento::fpBoletoBancario, "15", "Boleto Bancário"},
        {TpcnFormaPagamento::fpDepositoBancario, "16", "Deposito Bancário"},
        {TpcnFormaPagamento::fpPagamentoInstantaneo, "17", "PIX - Dinâmico"},
        {TpcnFormaPagamento::fpTransfBancario, "18", "Transferência Bancária"},
        {TpcnFormaPagamento::fpProgramaFidelidade, "19", "Programa Fidelidade"},
        {TpcnFormaPagamento::fpSemPagamento, "90", "Sem Pagamento"},
        {TpcnFormaPagamento::fpRegimeEspecial, "98", "Regime Especial NFF"},
        {TpcnFormaPagamento::fpOutro, "99", "Outro"},
        {TpcnFormaPagamento::fpPagamentoInstantaneoEstatico, "20", "PIX - Estático"},
        {TpcnFormaPagamento::fpCreditoEmLojaPorDevolucao, "21", "Crédito em Loja"},
        {TpcnFormaPagamento::fpFalhaHardware, "22", "Falha de hardware do sistema emissor"},
        {TpcnFormaPagamento::fpPagamentoPosterior, "91", "Pagamento Posterior"},
        {TpcnFormaPagamento::fpPagInstantaneoPIXAutomatico, "23", "PIX - Automatico"},
        {TpcnFormaPagamento::fpTEFBookTransfer, "24", "TEF - Book Transfer"},
    };
    // The text goes through the wrapper at the top of the file; the code conversions are passed by
    // name.
    confereCodigos("TpcnFormaPagamento", linhas,
                   {nullptr, nullptr, FormaPagamentoToStr, StrToFormaPagamento, descricaoFormaPagamento});
}

// Codes run from "01" to "27" and then jump to "99" for bcOutros. bcNenhuma is empty in both
// columns, so a payment without a brand prints nothing, whereas bcOutros prints "Outros".
TEST(CodigosNFe, TpcnBandeiraCartao) {
    const CodigoEsperado<TpcnBandeiraCartao> linhas[] = {
        {TpcnBandeiraCartao::bcVisa, "01", "Visa"},
        {TpcnBandeiraCartao::bcMasterCard, "02", "MasterCard"},
        {TpcnBandeiraCartao::bcAmericanExpress, "03", "AmericanExpress"},
        {TpcnBandeiraCartao::bcSorocred, "04", "Sorocred"},
        {TpcnBandeiraCartao::bcDinersClub, "05", "Diners Club"},
        {TpcnBandeiraCartao::bcElo, "06", "Elo"},
        {TpcnBandeiraCartao::bcHipercard, "07", "Hipercard"},
        {TpcnBandeiraCartao::bcAura, "08", "Aura"},
        {TpcnBandeiraCartao::bcCabal, "09", "Cabal"},
        {TpcnBandeiraCartao::bcAlelo, "10", "Alelo"},
        {TpcnBandeiraCartao::bcBanesCard, "11", "BanesCard"},
        {TpcnBandeiraCartao::bcCalCard, "12", "CalCard"},
        {TpcnBandeiraCartao::bcCredz, "13", "Credz"},
        {TpcnBandeiraCartao::bcDiscover, "14", "Discover"},
        {TpcnBandeiraCartao::bcGoodCard, "15", "GoodCard"},
        {TpcnBandeiraCartao::bcGreenCard, "16", "GreenCard"},
        {TpcnBandeiraCartao::bcHiper, "17", "Hiper"},
        {TpcnBandeiraCartao::bcJcB, "18", "JcB"},
        {TpcnBandeiraCartao::bcMais, "19", "Mais"},
        {TpcnBandeiraCartao::bcMaxVan, "20", "MaxVan"},
        {TpcnBandeiraCartao::bcPolicard, "21", "Policard"},
        {TpcnBandeiraCartao::bcRedeCompras, "22", "RedeCompras"},
        {TpcnBandeiraCartao::bcSodexo, "23", "Sodexo"},
        {TpcnBandeiraCartao::bcValeCard, "24", "ValeCard"},
        {TpcnBandeiraCartao::bcVerocheque, "25", "Verocheque"},
        {TpcnBandeiraCartao::bcVR, "26", "VR"},
        {TpcnBandeiraCartao::bcTicket, "27", "Ticket"},
        {TpcnBandeiraCartao::bcOutros, "99", "Outros"},
        {bcNenhuma, "", ""},
    };
    confereCodigos("TpcnBandeiraCartao", linhas,
                   {nullptr, nullptr, BandeiraCartaoToStr, StrToBandeiraCartao, BandeiraCartaoToDescStr});
}

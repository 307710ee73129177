// Golden tables of the codes shared by every fiscal document kind, written out from the published layouts
// and checked through every conversion of each enumeration (strict and lenient, writing, reading, texts).

#include "xml/OrtaDFeConversao.h"
#include "xml/dfeConversao.h"

#include "ConfereCodigos.h"

using namespace ortaga::fiscal;

namespace estrito = OrtaDFe::Conversao;
namespace tolerante = dfeConversao;
using ortaga::test::CodigoEsperado;
using ortaga::test::confereCodigos;

// The codes are typed as literals and not computed from the enumerators, so moving an enumerator
// in its header cannot silently move the expected code along with it. The same holds for every
// table below.
TEST(CodigosDFe, TOrtaTipoImpressao) {
    const CodigoEsperado<TOrtaTipoImpressao> linhas[] = {
        {TOrtaTipoImpressao::tiSemGeracao, "0"}, {TOrtaTipoImpressao::tiRetrato, "1"},
        {TOrtaTipoImpressao::tiPaisagem, "2"},   {TOrtaTipoImpressao::tiSimplificado, "3"},
        {TOrtaTipoImpressao::tiNFCe, "4"},       {TOrtaTipoImpressao::tiMsgEletronica, "5"},
    };
    // The five slots are, in order, strict writer, strict reader, lenient writer, lenient reader
    // and text function. A nullptr means that no function is handed over for that slot, so a new
    // conversion has to be put in its own position here to be covered.
    confereCodigos(
        "TOrtaTipoImpressao", linhas,
        {estrito::TpImpToStr, estrito::StrToTpImp, tolerante::TpImpToStr, tolerante::StrToTpImp, nullptr});
}

// The numbering starts at 1. Swapping the two rows would mark trial documents as real ones and
// real ones as trials, which is why this short table is worth keeping.
TEST(CodigosDFe, TOrtaTipoAmbiente) {
    const CodigoEsperado<TOrtaTipoAmbiente> linhas[] = {
        {TOrtaTipoAmbiente::taProducao, "1"},
        {TOrtaTipoAmbiente::taHomologacao, "2"},
    };
    // The strict and lenient functions have different names for the same job, TipoAmbienteToStr
    // and TpAmbToStr, yet both are held to the same two codes.
    confereCodigos("TOrtaTipoAmbiente", linhas,
                   {estrito::TipoAmbienteToStr, estrito::StrToTipoAmbiente, tolerante::TpAmbToStr,
                    tolerante::StrToTpAmb, nullptr});
}

// These digits also appear inside the access key, as the single character before the numeric code.
// Each one must therefore stay one character long, and 0 is not among them.
TEST(CodigosDFe, TOrtaTipoEmissao) {
    const CodigoEsperado<TOrtaTipoEmissao> linhas[] = {
        {TOrtaTipoEmissao::teNormal, "1"},  {TOrtaTipoEmissao::teContingencia, "2"},
        {TOrtaTipoEmissao::teSCAN, "3"},    {TOrtaTipoEmissao::teDPEC, "4"},
        {TOrtaTipoEmissao::teFSDA, "5"},    {TOrtaTipoEmissao::teSVCAN, "6"},
        {TOrtaTipoEmissao::teSVCRS, "7"},   {TOrtaTipoEmissao::teSVCSP, "8"},
        {TOrtaTipoEmissao::teOffLine, "9"},
    };
    // The strict writer slot is null, so writing is covered by the lenient function alone, while
    // reading is covered in both forms.
    confereCodigos(
        "TOrtaTipoEmissao", linhas,
        {nullptr, estrito::StrToTipoEmissao, tolerante::TpEmisToStr, tolerante::StrToTpEmis, nullptr});
}

// Here the numbering starts at 0, unlike the emission type above, so a shared "position plus one"
// rule would not serve both enumerations.
TEST(CodigosDFe, TOrtaProcessoEmissao) {
    const CodigoEsperado<TOrtaProcessoEmissao> linhas[] = {
        {TOrtaProcessoEmissao::peAplicativoContribuinte, "0"},
        {TOrtaProcessoEmissao::peAvulsaFisco, "1"},
        {TOrtaProcessoEmissao::peAvulsaContribuinte, "2"},
        {TOrtaProcessoEmissao::peContribuinteAplicativoFisco, "3"},
        {TOrtaProcessoEmissao::peProvedorAssinaturaAutorizacao, "4"},
    };
    confereCodigos("TOrtaProcessoEmissao", linhas,
                   {estrito::procEmiToStr, estrito::StrToprocEmi, tolerante::procEmiToStr,
                    tolerante::StrToprocEmi, nullptr});
}

// Codes are two characters wide and the leading zero is part of them: road transport is "01", not
// "1". The third column is the display text, in capitals and with accents, so the encoding in
// which this file is saved matters to the comparison.
TEST(CodigosDFe, TModal) {
    const CodigoEsperado<TModal> linhas[] = {
        {TModal::mdRodoviario, "01", "RODOVIÁRIO"}, {TModal::mdAereo, "02", "AÉREO"},
        {TModal::mdAquaviario, "03", "AQUAVIÁRIO"}, {TModal::mdFerroviario, "04", "FERROVIÁRIO"},
        {TModal::mdDutoviario, "05", "DUTOVIÁRIO"}, {TModal::mdMultimodal, "06", "MULTIMODAL"},
    };
    // This is the first table with a text function, TpModalToStrText, in the last slot. It belongs
    // to the lenient namespace.
    confereCodigos("TModal", linhas,
                   {estrito::TpModalToStr, estrito::StrToTpModal, tolerante::TpModalToStr,
                    tolerante::StrToTpModal, tolerante::TpModalToStrText});
}

// Yes comes first in the table although its code is 1 and no is 0. The row position therefore says
// nothing about the code, and each pair has to be read on its own.
TEST(CodigosDFe, TIndicador) {
    const CodigoEsperado<TIndicador> linhas[] = {
        {TIndicador::tiSim, "1"},
        {TIndicador::tiNao, "0"},
    };
    confereCodigos("TIndicador", linhas,
                   {estrito::TIndicadorToStr, estrito::StrToTIndicador, tolerante::TIndicadorToStr,
                    tolerante::StrToTIndicador, nullptr});
}

// Adds a third state to the yes and no pair: the empty string is a real code here and stands for
// "not stated". It must stay apart from "0", or a field left blank would turn into an explicit no.
TEST(CodigosDFe, TIndicadorEx) {
    const CodigoEsperado<TIndicadorEx> linhas[] = {
        {TIndicadorEx::tieNenhum, ""},
        {TIndicadorEx::tieSim, "1"},
        {TIndicadorEx::tieNao, "0"},
    };
    // The empty code goes through both writers and both readers, so neither namespace may treat it
    // as an unknown value.
    confereCodigos("TIndicadorEx", linhas,
                   {estrito::TIndicadorExToStr, estrito::StrToTIndicadorEx, tolerante::TIndicadorExToStr,
                    tolerante::StrToTIndicadorEx, nullptr});
}

// Incoming is 0 and outgoing is 1. An exchanged pair would reverse the direction of a document
// without making the code invalid, so only a fixed table like this one shows the mistake.
TEST(CodigosDFe, TTipoNFe) {
    const CodigoEsperado<TTipoNFe> linhas[] = {
        {TTipoNFe::tnEntrada, "0"},
        {TTipoNFe::tnSaida, "1"},
    };
    // No strict reader is passed; strict coverage is limited to writing, while the lenient pair
    // covers both directions.
    confereCodigos("TTipoNFe", linhas,
                   {estrito::tpNFToStr, nullptr, tolerante::tpNFToStr, tolerante::StrToTpNF, nullptr});
}

// Every digit from 0 to 9 is taken, so the blank value is written as an empty string. It must not
// fall back to "0", since that would declare goods of unstated origin as domestic.
TEST(CodigosDFe, TOrigemMercadoria) {
    const CodigoEsperado<TOrigemMercadoria> linhas[] = {
        {TOrigemMercadoria::oeNacional, "0"},
        {TOrigemMercadoria::oeEstrangeiraImportacaoDireta, "1"},
        {TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil, "2"},
        {TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior40, "3"},
        {TOrigemMercadoria::oeNacionalProcessosBasicos, "4"},
        {TOrigemMercadoria::oeNacionalConteudoImportacaoInferiorIgual40, "5"},
        {TOrigemMercadoria::oeEstrangeiraImportacaoDiretaSemSimilar, "6"},
        {TOrigemMercadoria::oeEstrangeiraAdquiridaBrasilSemSimilar, "7"},
        {TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70, "8"},
        {TOrigemMercadoria::oeReservadoParaUsoFuturo, "9"},
        {TOrigemMercadoria::oeVazio, ""},
    };
    // The blank origin is checked in the strict writer and in both lenient functions, while the
    // strict reader slot is null.
    confereCodigos("TOrigemMercadoria", linhas,
                   {estrito::OrigToStr, nullptr, tolerante::OrigToStr, tolerante::StrToOrig, nullptr});
}

// The codes are three digits with wide gaps, for example from 103 to 201 and from 500 to 900, so
// they cannot be produced by counting. The blank value heads the table and is written as an empty
// string.
TEST(CodigosDFe, TCSOSNIcms) {
    const CodigoEsperado<TCSOSNIcms> linhas[] = {
        {TCSOSNIcms::csosnVazio, ""},  {TCSOSNIcms::csosn101, "101"}, {TCSOSNIcms::csosn102, "102"},
        {TCSOSNIcms::csosn103, "103"}, {TCSOSNIcms::csosn201, "201"}, {TCSOSNIcms::csosn202, "202"},
        {TCSOSNIcms::csosn203, "203"}, {TCSOSNIcms::csosn300, "300"}, {TCSOSNIcms::csosn400, "400"},
        {TCSOSNIcms::csosn500, "500"}, {TCSOSNIcms::csosn900, "900"},
    };
    confereCodigos(
        "TCSOSNIcms", linhas,
        {estrito::CSOSNIcmsToStr, nullptr, tolerante::CSOSNIcmsToStr, tolerante::StrToCSOSNIcms, nullptr});
}

// "Not applicable" is the explicit code "00" and not an empty string. Whoever adds a blank value
// has to keep the two apart, because one is a statement and the other the lack of one.
TEST(CodigosDFe, TTipoRodado) {
    const CodigoEsperado<TTipoRodado> linhas[] = {
        {TTipoRodado::trNaoAplicavel, "00"}, {TTipoRodado::trTruck, "01"},
        {TTipoRodado::trToco, "02"},         {TTipoRodado::trCavaloMecanico, "03"},
        {TTipoRodado::trVAN, "04"},          {TTipoRodado::trUtilitario, "05"},
        {TTipoRodado::trOutros, "06"},
    };
    confereCodigos("TTipoRodado", linhas,
                   {estrito::TpRodadoToStr, estrito::StrToTpRodado, tolerante::TpRodadoToStr,
                    tolerante::StrToTpRodado, nullptr});
}

// Follows the same pattern as the wheel set table above, with "00" for not applicable and two
// characters throughout. The codes "01" to "05" occur in both tables with unrelated meanings.
TEST(CodigosDFe, TTipoCarroceria) {
    const CodigoEsperado<TTipoCarroceria> linhas[] = {
        {TTipoCarroceria::tcNaoAplicavel, "00"},   {TTipoCarroceria::tcAberta, "01"},
        {TTipoCarroceria::tcFechada, "02"},        {TTipoCarroceria::tcGraneleira, "03"},
        {TTipoCarroceria::tcPortaContainer, "04"}, {TTipoCarroceria::tcSider, "05"},
    };
    confereCodigos("TTipoCarroceria", linhas,
                   {estrito::TpCarroceriaToStr, estrito::StrToTpCarroceria, tolerante::TpCarroceriaToStr,
                    tolerante::StrToTpCarroceria, nullptr});
}

// Three states again, but the negative answer is "2" and not "0". A reader that took "0" for "not
// integrated" would disagree with this table.
TEST(CodigosDFe, TtpIntegra) {
    const CodigoEsperado<TtpIntegra> linhas[] = {
        {TtpIntegra::tiNaoInformado, ""},
        {TtpIntegra::tiPagIntegrado, "1"},
        {TtpIntegra::tiPagNaoIntegrado, "2"},
    };
    // The reading function is spelled StrTotpIntegra, with a small t after To, because it repeats
    // the name of the type after its first letter. It is passed for the lenient side only.
    confereCodigos(
        "TtpIntegra", linhas,
        {estrito::tpIntegraToStr, nullptr, tolerante::tpIntegraToStr, tolerante::StrTotpIntegra, nullptr});
}

// The numbering runs from 1 to 7 without gaps, with "others" as the last code. A new kind of unit
// would therefore come after "others" in number, though it may stand anywhere in the enumeration.
TEST(CodigosDFe, TUnidTransp) {
    const CodigoEsperado<TUnidTransp> linhas[] = {
        {TUnidTransp::utRodoTracao, "1"}, {TUnidTransp::utRodoReboque, "2"}, {TUnidTransp::utNavio, "3"},
        {TUnidTransp::utBalsa, "4"},      {TUnidTransp::utAeronave, "5"},    {TUnidTransp::utVagao, "6"},
        {TUnidTransp::utOutros, "7"},
    };
    confereCodigos("TUnidTransp", linhas,
                   {estrito::UnidTranspToStr, estrito::StrToUnidTransp, tolerante::UnidTranspToStr,
                    tolerante::StrToUnidTransp, nullptr});
}

// Has the same shape as the transport units above, but the codes overlap: "4" is others here and a
// barge there. A code is meaningful only together with its enumeration, so the two converters
// cannot be interchanged.
TEST(CodigosDFe, TUnidCarga) {
    const CodigoEsperado<TUnidCarga> linhas[] = {
        {TUnidCarga::ucContainer, "1"},
        {TUnidCarga::ucULD, "2"},
        {TUnidCarga::ucPallet, "3"},
        {TUnidCarga::ucOutros, "4"},
    };
    confereCodigos("TUnidCarga", linhas,
                   {estrito::UnidCargaToStr, estrito::StrToUnidCarga, tolerante::UnidCargaToStr,
                    tolerante::StrToUnidCarga, nullptr});
}

// Starts at 0, so "others" is 2 with three rows. In the two unit tables before it the numbering
// starts at 1.
TEST(CodigosDFe, TtpProp) {
    const CodigoEsperado<TtpProp> linhas[] = {
        {TtpProp::tpTACAgregado, "0"},
        {TtpProp::tpTACIndependente, "1"},
        {TtpProp::tpOutros, "2"},
    };
    confereCodigos("TtpProp", linhas,
                   {estrito::TpPropToStr, estrito::StrToTpProp, tolerante::TpPropToStr,
                    tolerante::StrToTpProp, nullptr});
}

// Each row holds two different strings for one unit: the code that is stored and the abbreviation
// that is shown. For pieces they are "03" and "UND". The abbreviation does not follow the
// enumerator name either, as uLITROS gives "LT".
TEST(CodigosDFe, TUnidMed) {
    const CodigoEsperado<TUnidMed> linhas[] = {
        {TUnidMed::uM3, "00", "M3"},       {TUnidMed::uKG, "01", "KG"},     {TUnidMed::uTON, "02", "TON"},
        {TUnidMed::uUNIDADE, "03", "UND"}, {TUnidMed::uLITROS, "04", "LT"}, {TUnidMed::uMMBTU, "05", "MMBTU"},
    };
    // UnidMedToStr must return the code and UnidMedToDescricaoStr the abbreviation; checking both
    // against the same rows guards against mixing them up.
    confereCodigos("TUnidMed", linhas,
                   {estrito::UnidMedToStr, estrito::StrToUnidMed, tolerante::UnidMedToStr,
                    tolerante::StrToUnidMed, tolerante::UnidMedToDescricaoStr});
}

// The enumerators share the prefix tn with those of TTipoNFe, and the codes are 0 and 1 in both.
// Only the type name in front tells them apart, so it has to be kept when rows are copied.
TEST(CodigosDFe, TTipoNavegacao) {
    const CodigoEsperado<TTipoNavegacao> linhas[] = {
        {TTipoNavegacao::tnInterior, "0"},
        {TTipoNavegacao::tnCabotagem, "1"},
    };
    confereCodigos("TTipoNavegacao", linhas,
                   {estrito::TpNavegacaoToStr, estrito::StrToTpNavegacao, tolerante::TpNavegacaoToStr,
                    tolerante::StrToTpNavegacao, nullptr});
}

// The codes jump from 2 to 9. Counting up from 1 would give "3" for a non-contributor, which is
// not a code in this table, so the last row is the one that catches a computed conversion.
TEST(CodigosDFe, TindIEDest) {
    const CodigoEsperado<TindIEDest> linhas[] = {
        {TindIEDest::inContribuinte, "1"},
        {TindIEDest::inIsento, "2"},
        {TindIEDest::inNaoContribuinte, "9"},
    };
    confereCodigos("TindIEDest", linhas,
                   {estrito::indIEDestToStr, estrito::StrToindIEDest, tolerante::indIEDestToStr,
                    tolerante::StrToindIEDest, nullptr});
}

// "None" stands last but has the code 0, while the other rows run from 1 to 6 in order. Using the
// row position plus one would turn it into 7.
TEST(CodigosDFe, TRegTribISSQN) {
    const CodigoEsperado<TRegTribISSQN> linhas[] = {
        {TRegTribISSQN::RTISSMicroempresaMunicipal, "1"},
        {TRegTribISSQN::RTISSEstimativa, "2"},
        {TRegTribISSQN::RTISSSociedadeProfissionais, "3"},
        {TRegTribISSQN::RTISSCooperativa, "4"},
        {TRegTribISSQN::RTISSMEI, "5"},
        {TRegTribISSQN::RTISSMEEPP, "6"},
        {TRegTribISSQN::RTISSNenhum, "0"},
    };
    // The strict side is checked for writing only. The lenient reader has to find "0" at the end
    // of the list just as it finds "1" at its start.
    confereCodigos("TRegTribISSQN", linhas,
                   {estrito::RegTribISSQNToStr, nullptr, tolerante::RegTribISSQNToStr,
                    tolerante::StrToRegTribISSQN, nullptr});
}

// No is "2" here, whereas TIndicador writes it as "0". Replacing this enumeration by the general
// yes and no type would change what is written for every negative answer.
TEST(CodigosDFe, TindIncentivo) {
    const CodigoEsperado<TindIncentivo> linhas[] = {
        {TindIncentivo::iiSim, "1"},
        {TindIncentivo::iiNao, "2"},
    };
    confereCodigos("TindIncentivo", linhas,
                   {estrito::indIncentivoToStr, nullptr, tolerante::indIncentivoToStr,
                    tolerante::StrToindIncentivo, nullptr});
}

// The table lists 3 before 1 and has no row for 2. Neither the order nor the number of rows can be
// used to work out a code.
TEST(CodigosDFe, TRegTrib) {
    const CodigoEsperado<TRegTrib> linhas[] = {
        {TRegTrib::RTRegimeNormal, "3"},
        {TRegTrib::RTSimplesNacional, "1"},
    };
    // Both strict slots are null, so the lenient pair alone is held to these values.
    confereCodigos("TRegTrib", linhas,
                   {nullptr, nullptr, tolerante::RegTribToStr, tolerante::StrToRegTrib, nullptr});
}

// These codes are letters and not digits: S for yes and N for no. A conversion that goes through a
// number would fail on them.
TEST(CodigosDFe, TindRatISSQN) {
    const CodigoEsperado<TindRatISSQN> linhas[] = {
        {TindRatISSQN::irSim, "S"},
        {TindRatISSQN::irNao, "N"},
    };
    confereCodigos("TindRatISSQN", linhas,
                   {nullptr, nullptr, tolerante::indRatISSQNToStr, tolerante::StrToindRatISSQN, nullptr});
}

// Letters again, A for rounding and T for truncation. The enumerators begin with ir as in
// TindRatISSQN just above, though the two types have nothing else in common.
TEST(CodigosDFe, TindRegra) {
    const CodigoEsperado<TindRegra> linhas[] = {
        {TindRegra::irArredondamento, "A"},
        {TindRegra::irTruncamento, "T"},
    };
    confereCodigos("TindRegra", linhas,
                   {nullptr, nullptr, tolerante::indRegraToStr, tolerante::StrToindRegra, nullptr});
}

// The numbering is broken in several places: 05 is followed by 10, 13 by 15 and 19 by 90. A means
// of payment added later has to bring its own literal code. The third column is the name shown to
// people, with accents and mixed case, and instant payment carries the addition "(PIX)".
TEST(CodigosDFe, TCodigoMP) {
    const CodigoEsperado<TCodigoMP> linhas[] = {
        {TCodigoMP::mpDinheiro, "01", "Dinheiro"},
        {TCodigoMP::mpCheque, "02", "Cheque"},
        {TCodigoMP::mpCartaodeCredito, "03", "Cartão de Crédito"},
        {TCodigoMP::mpCartaodeDebito, "04", "Cartão de Débito"},
        {TCodigoMP::mpCreditoLoja, "05", "Crédito Loja"},
        {TCodigoMP::mpValeAlimentacao, "10", "Vale Alimentação"},
        {TCodigoMP::mpValeRefeicao, "11", "Vale Refeição"},
        {TCodigoMP::mpValePresente, "12", "Vale Presente"},
        {TCodigoMP::mpValeCombustivel, "13", "Vale Combustível"},
        {TCodigoMP::mpBoletoBancario, "15", "Boleto Bancário"},
        {TCodigoMP::mpDepositoBancario, "16", "Depósito Bancário"},
        {TCodigoMP::mpPagamentoInstantaneo, "17", "Pagamento Instantâneo (PIX)"},
        {TCodigoMP::mpTransfBancario, "18", "Transferência Bancária"},
        {TCodigoMP::mpProgramaFidelidade, "19", "Programa de Fidelidade"},
        {TCodigoMP::mpSemPagamento, "90", "Sem Pagamento"},
        {TCodigoMP::mpOutros, "99", "Outros"},
    };
    // The writer, the reader and the description are all lenient functions; both strict slots are
    // null.
    confereCodigos("TCodigoMP", linhas,
                   {nullptr, nullptr, tolerante::CodigoMPToStr, tolerante::StrToCodigoMP,
                    tolerante::CodigoMPToDescricao});
}

// Only reading is covered: the text "3" must become snCancelado, and no writer is passed. The rows
// would serve unchanged if one were added to the call.
TEST(CodigosDFe, TSituacaoDFe) {
    const CodigoEsperado<TSituacaoDFe> linhas[] = {
        {TSituacaoDFe::snAutorizado, "1"},
        {TSituacaoDFe::snDenegado, "2"},
        {TSituacaoDFe::snCancelado, "3"},
        {TSituacaoDFe::snEncerrado, "4"},
    };
    confereCodigos("TSituacaoDFe", linhas, {nullptr, nullptr, nullptr, tolerante::StrToSituacaoDFe, nullptr});
}

// The empty string stands for "none" and the codes 1 to 6 follow it. A blank must not be read as
// "1", which would name the federal government as the buyer.
TEST(CodigosDFe, TtpEnteGov) {
    const CodigoEsperado<TtpEnteGov> linhas[] = {
        {TtpEnteGov::tcgNenhum, ""},           {TtpEnteGov::tcgUniao, "1"},
        {TtpEnteGov::tcgEstados, "2"},         {TtpEnteGov::tcgDistritoFederal, "3"},
        {TtpEnteGov::tcgMunicipios, "4"},      {TtpEnteGov::tcgConsorcioPublico, "5"},
        {TtpEnteGov::tcgComiteGestorIBS, "6"},
    };
    // From here up to TIndAceitacao only the strict pair is passed, so a change to the lenient
    // functions does not show in these tables.
    confereCodigos("TtpEnteGov", linhas,
                   {estrito::tpEnteGovToStr, estrito::StrTotpEnteGov, nullptr, nullptr, nullptr});
}

// The odd codes 1 and 3 are about supply and the even codes 2 and 4 about receipt of payment. The
// names are close to each other, so compare the whole enumerator before editing a row.
TEST(CodigosDFe, TtpOperGov) {
    const CodigoEsperado<TtpOperGov> linhas[] = {
        {TtpOperGov::togNenhum, ""},
        {TtpOperGov::togFornecimento, "1"},
        {TtpOperGov::togRecebimentoPag, "2"},
        {TtpOperGov::togFornecimentoPagRealizado, "3"},
        {TtpOperGov::togRecebimentoPagFornecPosterior, "4"},
    };
    confereCodigos("TtpOperGov", linhas,
                   {estrito::tpOperGovToStr, estrito::StrTotpOperGov, nullptr, nullptr, nullptr});
}

// The leading zeros carry meaning: "000" is a valid code and differs from the empty string of
// cstNenhum. Turning the text into a number would give 0 for "000" and 10 for "010" and lose the
// width of three characters.
TEST(CodigosDFe, TCSTIBSCBS) {
    const CodigoEsperado<TCSTIBSCBS> linhas[] = {
        {TCSTIBSCBS::cstNenhum, ""}, {TCSTIBSCBS::cst000, "000"}, {TCSTIBSCBS::cst010, "010"},
        {TCSTIBSCBS::cst011, "011"}, {TCSTIBSCBS::cst200, "200"}, {TCSTIBSCBS::cst220, "220"},
        {TCSTIBSCBS::cst221, "221"}, {TCSTIBSCBS::cst222, "222"}, {TCSTIBSCBS::cst400, "400"},
        {TCSTIBSCBS::cst410, "410"}, {TCSTIBSCBS::cst510, "510"}, {TCSTIBSCBS::cst515, "515"},
        {TCSTIBSCBS::cst550, "550"}, {TCSTIBSCBS::cst620, "620"}, {TCSTIBSCBS::cst800, "800"},
        {TCSTIBSCBS::cst810, "810"}, {TCSTIBSCBS::cst811, "811"}, {TCSTIBSCBS::cst820, "820"},
        {TCSTIBSCBS::cst830, "830"},
    };
    // The strict pair has to keep cstNenhum and cst000 apart in both directions.
    confereCodigos("TCSTIBSCBS", linhas,
                   {estrito::CSTIBSCBSToStr, estrito::StrToCSTIBSCBS, nullptr, nullptr, nullptr});
}

// Runs from 01 to 13 without gaps and is two characters wide throughout, so cp09 must give "09"
// and cp10 "10". The blank value is an empty string and not "00".
TEST(CodigosDFe, TcCredPres) {
    const CodigoEsperado<TcCredPres> linhas[] = {
        {TcCredPres::cpNenhum, ""}, {TcCredPres::cp01, "01"}, {TcCredPres::cp02, "02"},
        {TcCredPres::cp03, "03"},   {TcCredPres::cp04, "04"}, {TcCredPres::cp05, "05"},
        {TcCredPres::cp06, "06"},   {TcCredPres::cp07, "07"}, {TcCredPres::cp08, "08"},
        {TcCredPres::cp09, "09"},   {TcCredPres::cp10, "10"}, {TcCredPres::cp11, "11"},
        {TcCredPres::cp12, "12"},   {TcCredPres::cp13, "13"},
    };
    confereCodigos("TcCredPres", linhas,
                   {estrito::cCredPresToStr, estrito::StrTocCredPres, nullptr, nullptr, nullptr});
}

// Refusal is 0 and acceptance is 1. Both are definite answers and there is no blank value, so a
// field that was left out cannot be expressed with this type.
TEST(CodigosDFe, TIndAceitacao) {
    const CodigoEsperado<TIndAceitacao> linhas[] = {
        {TIndAceitacao::iaNaoAceite, "0"},
        {TIndAceitacao::iaAceite, "1"},
    };
    confereCodigos("TIndAceitacao", linhas,
                   {estrito::indAceitacaoToStr, estrito::StrToIndAceitacao, nullptr, nullptr, nullptr});
}

// The codes come in blocks: 01 to 09, 49 to 56, 60 to 67, 70 to 75, then 98 and 99. The enumerator
// carries the code in its name, which makes a mistyped row easy to see, but the position in the
// list is no guide: pis49 is the tenth row.
TEST(CodigosDFe, TCSTPis) {
    const CodigoEsperado<TCSTPis> linhas[] = {
        {TCSTPis::pis01, "01"}, {TCSTPis::pis02, "02"}, {TCSTPis::pis03, "03"}, {TCSTPis::pis04, "04"},
        {TCSTPis::pis05, "05"}, {TCSTPis::pis06, "06"}, {TCSTPis::pis07, "07"}, {TCSTPis::pis08, "08"},
        {TCSTPis::pis09, "09"}, {TCSTPis::pis49, "49"}, {TCSTPis::pis50, "50"}, {TCSTPis::pis51, "51"},
        {TCSTPis::pis52, "52"}, {TCSTPis::pis53, "53"}, {TCSTPis::pis54, "54"}, {TCSTPis::pis55, "55"},
        {TCSTPis::pis56, "56"}, {TCSTPis::pis60, "60"}, {TCSTPis::pis61, "61"}, {TCSTPis::pis62, "62"},
        {TCSTPis::pis63, "63"}, {TCSTPis::pis64, "64"}, {TCSTPis::pis65, "65"}, {TCSTPis::pis66, "66"},
        {TCSTPis::pis67, "67"}, {TCSTPis::pis70, "70"}, {TCSTPis::pis71, "71"}, {TCSTPis::pis72, "72"},
        {TCSTPis::pis73, "73"}, {TCSTPis::pis74, "74"}, {TCSTPis::pis75, "75"}, {TCSTPis::pis98, "98"},
        {TCSTPis::pis99, "99"},
    };
    // No strict reader is passed, so a code read strictly is not covered by this table.
    confereCodigos("TCSTPis", linhas,
                   {estrito::CSTPISToStr, nullptr, tolerante::CSTPISToStr, tolerante::StrToCSTPIS, nullptr});
}

// Holds the same 33 codes as the PIS table above, in the same order, but for a separate
// enumeration with its own functions. The two are not linked in code, so a code added to one table
// has to be added to the other by hand if it applies to both taxes.
TEST(CodigosDFe, TCSTCofins) {
    const CodigoEsperado<TCSTCofins> linhas[] = {
        {TCSTCofins::cof01, "01"}, {TCSTCofins::cof02, "02"}, {TCSTCofins::cof03, "03"},
        {TCSTCofins::cof04, "04"}, {TCSTCofins::cof05, "05"}, {TCSTCofins::cof06, "06"},
        {TCSTCofins::cof07, "07"}, {TCSTCofins::cof08, "08"}, {TCSTCofins::cof09, "09"},
        {TCSTCofins::cof49, "49"}, {TCSTCofins::cof50, "50"}, {TCSTCofins::cof51, "51"},
        {TCSTCofins::cof52, "52"}, {TCSTCofins::cof53, "53"}, {TCSTCofins::cof54, "54"},
        {TCSTCofins::cof55, "55"}, {TCSTCofins::cof56, "56"}, {TCSTCofins::cof60, "60"},
        {TCSTCofins::cof61, "61"}, {TCSTCofins::cof62, "62"}, {TCSTCofins::cof63, "63"},
        {TCSTCofins::cof64, "64"}, {TCSTCofins::cof65, "65"}, {TCSTCofins::cof66, "66"},
        {TCSTCofins::cof67, "67"}, {TCSTCofins::cof70, "70"}, {TCSTCofins::cof71, "71"},
        {TCSTCofins::cof72, "72"}, {TCSTCofins::cof73, "73"}, {TCSTCofins::cof74, "74"},
        {TCSTCofins::cof75, "75"}, {TCSTCofins::cof98, "98"}, {TCSTCofins::cof99, "99"},
    };
    confereCodigos(
        "TCSTCofins", linhas,
        {estrito::CSTCOFINSToStr, nullptr, tolerante::CSTCOFINSToStr, tolerante::StrToCSTCOFINS, nullptr});
}

// Writing is not reversible here, because several enumerators give the same code: "90" is written
// for cst90, cstICMSOutraUF and cstPart90, and "10" for cst10 and cstPart10. The same happens with
// 20, 41 and 60.
TEST(CodigosDFe, TCSTIcms) {
    // The fourth column is filled for the special values and tells apart the rows that share a
    // code. cstPart10 is written as "10" but has "10part" there, cstRep41 has "41rep" and
    // cstICMSOutraUF has "91". Rows without it, such as cst10, have a code that already belongs to
    // them as the plain case. The text is no safe source for the code either: cstICMSSN is written
    // as "SN" while its text starts with 90.
    const CodigoEsperado<TCSTIcms> linhas[] = {
        {TCSTIcms::cstVazio, "", "VAZIO", ""},
        {TCSTIcms::cst00, "00", "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
        {TCSTIcms::cst10, "10", "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
        {TCSTIcms::cst20, "20", "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"},
        {TCSTIcms::cst30, "30", "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
        {TCSTIcms::cst40, "40", "40 - ICMS ISENÇÃO"},
        {TCSTIcms::cst41, "41", "41 - ICMS NÃO TRIBUTADO"},
        {TCSTIcms::cst45, "45", "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO"},
        {TCSTIcms::cst50, "50", "50 - ICMS SUSPENSÃO"},
        {TCSTIcms::cst51, "51", "51 - ICMS DIFERIDO"},
        {TCSTIcms::cst60, "60", "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
        {TCSTIcms::cst70, "70", "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
        {TCSTIcms::cst80, "80",
         "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST"},
        {TCSTIcms::cst81, "81", "81 - ICMS DEVIDO À OUTRA UF"},
        {TCSTIcms::cst90, "90", "90 - ICMS OUTROS"},
        {TCSTIcms::cstICMSOutraUF, "90",
         "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE", "91"},
        {TCSTIcms::cstICMSSN, "SN", "90 - SIMPLES NACIONAL", "SN"},
        {TCSTIcms::cstPart10, "10",
         "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA", "10part"},
        {TCSTIcms::cstPart90, "90", "90 - OUTROS - PARTILHA", "90part"},
        {TCSTIcms::cstRep41, "41", "41 - NÃO TRIBUTADO - REPASSE", "41rep"},
        {TCSTIcms::cstRep60, "60", "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE",
         "60rep"},
        {TCSTIcms::cst02, "02", "02 - Tributação monofásica própria sobre combustíveis"},
        {TCSTIcms::cst15, "15",
         "15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis"},
        {TCSTIcms::cst53, "53", "53 - Tributação monofásica sobre combustíveis com recolhimento diferido"},
        {TCSTIcms::cst61, "61", "61 - Tributação monofásica sobre combustíveis cobrada anteriormente"},
        {TCSTIcms::cst01, "01", ""},
        {TCSTIcms::cst12, "12", ""},
        {TCSTIcms::cst13, "13", ""},
        {TCSTIcms::cst14, "14", ""},
        {TCSTIcms::cst21, "21", ""},
        {TCSTIcms::cst72, "72", ""},
        {TCSTIcms::cst73, "73", ""},
        {TCSTIcms::cst74, "74", ""},
        {TCSTIcms::cstPart20, "20", "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA", "20part"},
    };
    // All five slots are filled, so a new row is put through both writers, both readers and the
    // text function at once. It needs its text, and a fourth string as well if its code is already
    // taken by an earlier row.
    confereCodigos("TCSTIcms", linhas,
                   {estrito::CSTICMSToStr, estrito::StrToCSTICMS, tolerante::CSTICMSToStr,
                    tolerante::StrToCSTICMS, tolerante::CSTICMSToStrTagPosText});
}

// Several event types share one number, as the meaning depends on the kind of document: "110112"
// is both teEncerramento and teCancSubst, and "110115" both teNaoEmbarque and teInclusaoDFe. The
// number alone therefore does not identify an enumerator. Rows that repeat a number are intended
// and must not be merged.
TEST(CodigosDFe, TOrtaTipoEvento) {
    // The unmapped value is written as "-99999", while "000000" is an ordinary event,
    // teCTeAutorizado, so a zero must not be taken to mean "none". The third column is mostly the
    // enumerator name without its te prefix, but it cannot be derived from it: teCancSubst gives
    // "CancelamentoPorSubstituicao" and teVinculoPgto gives "VinculoPagamento", whereas
    // teCancVinculoPgto keeps the short form. Some rows, such as teComprEntrega, have an empty
    // description.
    const CodigoEsperado<TOrtaTipoEvento> linhas[] = {
        {TOrtaTipoEvento::teNaoMapeado, "-99999", "NaoMapeado"},
        {TOrtaTipoEvento::teCCe, "110110", "CCe"},
        {TOrtaTipoEvento::teCancelamento, "110111", "Cancelamento"},
        {TOrtaTipoEvento::teManifDestConfirmacao, "210200", "ManifDestConfirmacao"},
        {TOrtaTipoEvento::teManifDestCiencia, "210210", "ManifDestCiencia"},
        {TOrtaTipoEvento::teManifDestDesconhecimento, "210220", "ManifDestDesconhecimento"},
        {TOrtaTipoEvento::teManifDestOperNaoRealizada, "210240", "ManifDestOperNaoRealizada"},
        {TOrtaTipoEvento::teEncerramento, "110112", "Encerramento"},
        {TOrtaTipoEvento::teEPEC, "110113", "EPEC"},
        {TOrtaTipoEvento::teInclusaoCondutor, "110114", "InclusaoCondutor"},
        {TOrtaTipoEvento::teMultiModal, "110160", "MultiModal"},
        {TOrtaTipoEvento::teRegistroPassagem, "310620", "RegistroPassagem"},
        {TOrtaTipoEvento::teRegistroPassagemBRId, "510620", "RegistroPassagemBRId"},
        {TOrtaTipoEvento::teEPECNFe, "110140", "EPECNFe"},
        {TOrtaTipoEvento::teRegistroCTe, "610600", "RegistroCTe"},
        {TOrtaTipoEvento::teRegistroPassagemNFeCancelado, "610501", "RegistroPassagemNFeCancelado"},
        {TOrtaTipoEvento::teRegistroPassagemNFeRFID, "610550", "RegistroPassagemNFeRFID"},
        {TOrtaTipoEvento::teCTeCancelado, "610601", "CTeCancelado"},
        {TOrtaTipoEvento::teMDFeCancelado, "610611", "MDFeCancelado"},
        {TOrtaTipoEvento::teVistoriaSuframa, "990900", "VistoriaSuframa"},
        {TOrtaTipoEvento::tePedProrrog1, "111500", "PedProrrog1"},
        {TOrtaTipoEvento::tePedProrrog2, "111501", "PedProrrog2"},
        {TOrtaTipoEvento::teCanPedProrrog1, "111502", "CanPedProrrog1"},
        {TOrtaTipoEvento::teCanPedProrrog2, "111503", "CanPedProrrog2"},
        {TOrtaTipoEvento::teEventoFiscoPP1, "411500", "EventoFiscoPP1"},
        {TOrtaTipoEvento::teEventoFiscoPP2, "411501", "EventoFiscoPP2"},
        {TOrtaTipoEvento::teEventoFiscoCPP1, "411502", "EventoFiscoCPP1"},
        {TOrtaTipoEvento::teEventoFiscoCPP2, "411503", "EventoFiscoCPP2"},
        {TOrtaTipoEvento::teRegistroPassagemNFe, "610500", "RegistroPassagemNFe"},
        {TOrtaTipoEvento::teConfInternalizacao, "990910", "ConfInternalizacao"},
        {TOrtaTipoEvento::teCTeAutorizado, "000000", "CTeAutorizado"},
        {TOrtaTipoEvento::teMDFeAutorizado, "610610", "MDFeAutorizado"},
        {TOrtaTipoEvento::tePrestDesacordo, "610110", "PrestDesacordo"},
        {TOrtaTipoEvento::teGTV, "110170", "GTV"},
        {TOrtaTipoEvento::teMDFeAutorizado2, "310610", "MDFeAutorizado2"},
        {TOrtaTipoEvento::teNaoEmbarque, "110115", "NaoEmbarque"},
        {TOrtaTipoEvento::teMDFeCancelado2, "310611", "MDFeCancelado2"},
        {TOrtaTipoEvento::teMDFeAutorizadoComCTe, "610614", "MDFeAutorizadoComCTe"},
        {TOrtaTipoEvento::teRegPasNfeProMDFe, "610510", "RegPasNfeProMDFe"},
        {TOrtaTipoEvento::teRegPasNfeProMDFeCte, "610514", "RegPasNfeProMDFeCte"},
        {TOrtaTipoEvento::teRegPasAutMDFeComCte, "610554", "RegPasAutMDFeComCte"},
        {TOrtaTipoEvento::teCancelamentoMDFeAutComCTe, "610615", "CancelamentoMDFeAutComCTe"},
        {TOrtaTipoEvento::teAverbacaoExportacao, "790700", "AverbacaoExportacao"},
        {TOrtaTipoEvento::teAutCteComplementar, "240130", "AutCteComplementar"},
        {TOrtaTipoEvento::teCancCteComplementar, "240131", "CancCteComplementar"},
        {TOrtaTipoEvento::teCTeSubstituicao, "240140", "CTeSubstituicao"},
        {TOrtaTipoEvento::teCTeAnulacao, "240150", "CTeAnulacao"},
        {TOrtaTipoEvento::teLiberacaoEPEC, "240160", "LiberacaoEPEC"},
        {TOrtaTipoEvento::teLiberacaoPrazoCanc, "240170", "LiberacaoPrazoCanc"},
        {TOrtaTipoEvento::teAutorizadoRedespacho, "440130", "AutorizadoRedespacho"},
        {TOrtaTipoEvento::teautorizadoRedespIntermed, "440140", "AutorizadoRedespIntermed"},
        {TOrtaTipoEvento::teAutorizadoSubcontratacao, "440150", "AutorizadoSubcontratacao"},
        {TOrtaTipoEvento::teautorizadoServMultimodal, "440160", "AutorizadoServMultimodal"},
        {TOrtaTipoEvento::teCancSubst, "110112", "CancelamentoPorSubstituicao"},
        {TOrtaTipoEvento::teAlteracaoPoltrona, "110116", "AlteracaoPoltrona"},
        {TOrtaTipoEvento::teComprEntrega, "110180", ""},
        {TOrtaTipoEvento::teCancComprEntrega, "110181", ""},
        {TOrtaTipoEvento::teInclusaoDFe, "110115", ""},
        {TOrtaTipoEvento::teAutorizadoSubstituicao, "240140", ""},
        {TOrtaTipoEvento::teAutorizadoAjuste, "240150", ""},
        {TOrtaTipoEvento::teLiberacaoPrazoCancelado, "240170", ""},
        {TOrtaTipoEvento::tePagamentoOperacao, "110116", ""},
        {TOrtaTipoEvento::teExcessoBagagem, "110117", "ExcessoBagagem"},
        {TOrtaTipoEvento::teEncerramentoFisco, "310112", "EncerramentoFisco"},
        {TOrtaTipoEvento::teComprEntregaNFe, "110130", "ComprEntregaNFe"},
        {TOrtaTipoEvento::teCancComprEntregaNFe, "110131", "CancComprEntregaNFe"},
        {TOrtaTipoEvento::teAtorInteressadoNFe, "110150", "AtorInteressadoNFe"},
        {TOrtaTipoEvento::teComprEntregaCTe, "610130", "ComprEntregaCTe"},
        {TOrtaTipoEvento::teCancComprEntregaCTe, "610131", "CancComprEntregaCTe"},
        {TOrtaTipoEvento::teConfirmaServMDFe, "110117", ""},
        {TOrtaTipoEvento::teAlteracaoPagtoServMDFe, "110118", ""},
        {TOrtaTipoEvento::teCancPrestDesacordo, "610111", "CancPrestDesacordo"},
        {TOrtaTipoEvento::teInsucessoEntregaCTe, "110190", "InsucessoEntregaCTe"},
        {TOrtaTipoEvento::teCancInsucessoEntregaCTe, "110191", "CancInsucessoEntregaCTe"},
        {TOrtaTipoEvento::teInsucessoEntregaNFe, "110192", ""},
        {TOrtaTipoEvento::teCancInsucessoEntregaNFe, "110193", ""},
        {TOrtaTipoEvento::teConcFinanceira, "110750", "ConcFinanceira"},
        {TOrtaTipoEvento::teCancConcFinanceira, "110751", "CancConcFinanceira"},
        {TOrtaTipoEvento::teRegistroPassagemMDFe, "510630", "RegistroPassagemMDFe"},
        {TOrtaTipoEvento::teCancGenerico, "110001", "CancGenerico"},
        {TOrtaTipoEvento::tePagIntegLibCredPresAdq, "112110", "PagIntegLibCredPresAdq"},
        {TOrtaTipoEvento::teImporALCZFM, "112120", "ImporALCZFM"},
        {TOrtaTipoEvento::tePerecPerdaRouboFurtoTranspContratFornec, "112130",
         "PerecPerdaRouboFurtoTranspContratFornec"},
        {TOrtaTipoEvento::teFornecNaoRealizPagAntec, "112140", "FornecNaoRealizPagAntec"},
        {TOrtaTipoEvento::teSolicApropCredPres, "211110", "SolicApropCredPres"},
        {TOrtaTipoEvento::teDestItemConsPessoal, "211120", "DestItemConsPessoal"},
        {TOrtaTipoEvento::tePerecPerdaRouboFurtoTranspContratAqu, "211124",
         "PerecPerdaRouboFurtoTranspContratAqu"},
        {TOrtaTipoEvento::teAceiteDebitoApuracaoNotaCredito, "211128", "AceiteDebitoApuracaoNotaCredito"},
        {TOrtaTipoEvento::teImobilizacaoItem, "211130", "ImobilizacaoItem"},
        {TOrtaTipoEvento::teSolicApropCredCombustivel, "211140", "SolicApropCredCombustivel"},
        {TOrtaTipoEvento::teSolicApropCredBensServicos, "211150", "SolicApropCredBensServicos"},
        {TOrtaTipoEvento::teManifPedTransfCredIBSSucessao, "212110", "ManifPedTransfCredIBSSucessao"},
        {TOrtaTipoEvento::teManifPedTransfCredCBSSucessao, "212120", "ManifPedTransfCredCBSSucessao"},
        {TOrtaTipoEvento::teAtualizacaoDataPrevisaoEntrega, "112150", "AtualizacaoDataPrevisaoEntrega"},
        {TOrtaTipoEvento::teVinculoPgto, "110300", "VinculoPagamento"},
        {TOrtaTipoEvento::teCancVinculoPgto, "110301", "CancVinculoPgto"},
    };
    // Both reader slots are null. With shared numbers a reader would need to know the document
    // kind to choose between two enumerators, so only the two writers and the description are held
    // to the table.
    confereCodigos(
        "TOrtaTipoEvento", linhas,
        {estrito::TpEventoToStr, nullptr, tolerante::TpEventoToStr, nullptr, tolerante::TpEventoToDescStr});
}

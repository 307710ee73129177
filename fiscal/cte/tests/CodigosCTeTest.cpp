// Golden tables of the CT-e codes, written out from the published CT-e layout 4.00 (and the DACTE's printed
// texts) and checked through every conversion of each enumeration.

#include "dfeConversaoCTe.h"

#include "ConfereCodigos.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;
using namespace ortaga::fiscal::cte::dfeConversaoCTe;

namespace test = ortaga::test;
using test::CodigoEsperado;
using test::confereCodigos;

// Each row pairs an enumerator with its code and, where the enumeration has one, its printed text.
// The brace passed to confereCodigos lists the conversions by position: writer first, reader in
// the fourth slot here, text last, and nullptr where this enumeration has nothing to offer. For
// fpAPagar the writer has to give "1", the reader has to turn "1" back into fpAPagar, and the text
// function has to give "A PAGAR".
TEST(CodigosCTe, TpcteFormaPagamento) {
    const CodigoEsperado<TpcteFormaPagamento> linhas[] = {
        {TpcteFormaPagamento::fpPago, "0", "PAGO"},
        {TpcteFormaPagamento::fpAPagar, "1", "A PAGAR"},
        {TpcteFormaPagamento::fpOutros, "2", "OUTROS"},
    };
    confereCodigos("TpcteFormaPagamento", linhas,
                   {tpforPagToStr, nullptr, nullptr, StrTotpforPag, tpforPagToStrText});
}

// Codes run from "0" to "6" without a gap, in row order. The texts follow no single case rule:
// "ANULAÇÃO" is in capitals, "GTVe" and "CTe Simplificado" are not, so an expected text must be
// copied exactly and not normalised.
TEST(CodigosCTe, TpcteTipoCTe) {
    const CodigoEsperado<TpcteTipoCTe> linhas[] = {
        {TpcteTipoCTe::tcNormal, "0", "NORMAL"},
        {TpcteTipoCTe::tcComplemento, "1", "COMPLEMENTO"},
        {TpcteTipoCTe::tcAnulacao, "2", "ANULAÇÃO"},
        {TpcteTipoCTe::tcSubstituto, "3", "SUBSTITUTO"},
        {TpcteTipoCTe::tcGTVe, "4", "GTVe"},
        {TpcteTipoCTe::tcCTeSimp, "5", "CTe Simplificado"},
        {TpcteTipoCTe::tcSubstCTeSimpl, "6", "CTe Simplificado Substituto"},
    };
    // The writer is tpCTePagToStr. Despite the "Pag" in its name it converts TpcteTipoCTe, and it
    // is not the payment writer tpforPagToStr used in the previous table.
    confereCodigos("TpcteTipoCTe", linhas, {tpCTePagToStr, nullptr, nullptr, StrTotpCTe, tpCTToStrText});
}

// Code "5" does not exist here, so position and code part company after tsMultimodal:
// tsTranspPessoas is the sixth row (index 5) but its code is "6", and tsGTV at index 8 has "9". A
// conversion that used the position as the code would pass the first five rows and fail the last
// four.
TEST(CodigosCTe, TpcteTipoServico) {
    const CodigoEsperado<TpcteTipoServico> linhas[] = {
        {TpcteTipoServico::tsNormal, "0", "NORMAL"},
        {TpcteTipoServico::tsSubcontratacao, "1", "SUBCONTRATAÇÃO"},
        {TpcteTipoServico::tsRedespacho, "2", "REDESPACHO"},
        {TpcteTipoServico::tsIntermediario, "3", "REDESP. INTERMEDIÁRIO"},
        {TpcteTipoServico::tsMultimodal, "4", "VINC. A MULTIMODAL"},
        {TpcteTipoServico::tsTranspPessoas, "6", "TRANSP. PESSOAS"},
        {TpcteTipoServico::tsTranspValores, "7", "TRANSP. VALORES"},
        {TpcteTipoServico::tsExcessoBagagem, "8", "EXCESSO BAGAGEM"},
        {TpcteTipoServico::tsGTV, "9", "GTV"},
    };
    // The text function returns shortened forms such as "REDESP. INTERMEDIÁRIO" and "VINC. A
    // MULTIMODAL", so the expected strings keep the abbreviations and their full stops.
    confereCodigos("TpcteTipoServico", linhas,
                   {TpServPagToStr, nullptr, nullptr, StrToTpServ, TpServToStrText});
}

// Yes is "0" and no is "1", the reverse of TpcteLotacao below. Treating the code as an ordinary
// boolean would invert the meaning.
TEST(CodigosCTe, TpcteRetira) {
    const CodigoEsperado<TpcteRetira> linhas[] = {
        {TpcteRetira::rtSim, "0"},
        {TpcteRetira::rtNao, "1"},
    };
    // Rows with two fields go with a null last slot: there is no printed text to compare for this
    // enumeration.
    confereCodigos("TpcteRetira", linhas, {TpRetiraPagToStr, nullptr, nullptr, StrToTpRetira, nullptr});
}

// Five roles with codes "0" to "4". "DESTINATARIO" is expected without an accent, unlike the
// accented texts of the service and document types, so adding one here would make the check fail.
TEST(CodigosCTe, TpcteTomador) {
    const CodigoEsperado<TpcteTomador> linhas[] = {
        {TpcteTomador::tmRemetente, "0", "REMETENTE"}, {TpcteTomador::tmExpedidor, "1", "EXPEDIDOR"},
        {TpcteTomador::tmRecebedor, "2", "RECEBEDOR"}, {TpcteTomador::tmDestinatario, "3", "DESTINATARIO"},
        {TpcteTomador::tmOutros, "4", "OUTROS"},
    };
    confereCodigos("TpcteTomador", linhas,
                   {TpTomadorToStr, nullptr, nullptr, StrToTpTomador, TpTomadorToStrText});
}

// No is "0" and yes is "1", the opposite order to TpcteRetira, so neither the rows nor the
// converters of the two enumerations can be exchanged.
TEST(CodigosCTe, TpcteLotacao) {
    const CodigoEsperado<TpcteLotacao> linhas[] = {
        {TpcteLotacao::ltNao, "0"},
        {TpcteLotacao::ltSim, "1"},
    };
    confereCodigos("TpcteLotacao", linhas, {TpLotacaoToStr, nullptr, nullptr, StrToTpLotacao, nullptr});
}

// The codes are the initials of the Portuguese names: "L" stands for Leste (east) and "O" for
// Oeste (west). English initials, or a digit taken from the row position, would not match.
TEST(CodigosCTe, TpcteDirecao) {
    const CodigoEsperado<TpcteDirecao> linhas[] = {
        {TpcteDirecao::drNorte, "N"},
        {TpcteDirecao::drLeste, "L"},
        {TpcteDirecao::drSul, "S"},
        {TpcteDirecao::drOeste, "O"},
    };
    confereCodigos("TpcteDirecao", linhas, {TpDirecaoToStr, nullptr, nullptr, StrToTpDirecao, nullptr});
}

// Four codes, "0" to "3", in row order. ttRodoferroviario is "2" and ttRodoviario is "3"; the two
// names are easily confused when a row is edited.
TEST(CodigosCTe, TpcteTipoTrafego) {
    const CodigoEsperado<TpcteTipoTrafego> linhas[] = {
        {TpcteTipoTrafego::ttProprio, "0"},
        {TpcteTipoTrafego::ttMutuo, "1"},
        {TpcteTipoTrafego::ttRodoferroviario, "2"},
        {TpcteTipoTrafego::ttRodoviario, "3"},
    };
    confereCodigos("TpcteTipoTrafego", linhas, {TpTrafegoToStr, nullptr, nullptr, StrToTpTrafego, nullptr});
}

// tdNaoInformado has the code "-1" although it is the last row, so the reader must cope with a
// signed, two-character value. It is distinct from tdSemData, whose code is "0": "no date set" and
// "not informed" must not collapse into one value.
TEST(CodigosCTe, TpcteTipoDataPeriodo) {
    const CodigoEsperado<TpcteTipoDataPeriodo> linhas[] = {
        {TpcteTipoDataPeriodo::tdSemData, "0"},   {TpcteTipoDataPeriodo::tdNaData, "1"},
        {TpcteTipoDataPeriodo::tdAteData, "2"},   {TpcteTipoDataPeriodo::tdApartirData, "3"},
        {TpcteTipoDataPeriodo::tdNoPeriodo, "4"}, {TpcteTipoDataPeriodo::tdNaoInformado, "-1"},
    };
    confereCodigos("TpcteTipoDataPeriodo", linhas,
                   {TpDataPeriodoToStr, nullptr, nullptr, StrToTpDataPeriodo, nullptr});
}

// The same pattern as the date period: "0" to "4" for the real choices and "-1" for
// thNaoInformado. The two enumerations share all their codes, so only the choice of converter
// tells a time interval from a date period.
TEST(CodigosCTe, TpcteTipoHorarioIntervalo) {
    const CodigoEsperado<TpcteTipoHorarioIntervalo> linhas[] = {
        {TpcteTipoHorarioIntervalo::thSemHorario, "0"},  {TpcteTipoHorarioIntervalo::thNoHorario, "1"},
        {TpcteTipoHorarioIntervalo::thAteHorario, "2"},  {TpcteTipoHorarioIntervalo::thApartirHorario, "3"},
        {TpcteTipoHorarioIntervalo::thNoIntervalo, "4"}, {TpcteTipoHorarioIntervalo::thNaoInformado, "-1"},
    };
    confereCodigos("TpcteTipoHorarioIntervalo", linhas,
                   {TpHorarioIntervaloToStr, nullptr, nullptr, StrToTpHorarioIntervalo, nullptr});
}

// Codes are two-character strings with wide gaps: "00", "10", "59", "65", "99". They cannot be
// computed from the position, and the leading zero counts: tdDeclaracao is "00", not "0".
TEST(CodigosCTe, TpcteTipoDocumento) {
    const CodigoEsperado<TpcteTipoDocumento> linhas[] = {
        {TpcteTipoDocumento::tdDeclaracao, "00"}, {TpcteTipoDocumento::tdDutoviario, "10"},
        {TpcteTipoDocumento::tdCFeSAT, "59"},     {TpcteTipoDocumento::tdNFCe, "65"},
        {TpcteTipoDocumento::tdOutros, "99"},
    };
    confereCodigos("TpcteTipoDocumento", linhas,
                   {TpDocumentoToStr, nullptr, nullptr, StrToTpDocumento, nullptr});
}

// Codes follow the position, padded to two digits, up to daBL: daCAI at index 9 is "09" and daCCPI
// at index 10 is "10". The last row breaks the rule, since daOutros sits at index 14 but has "99".
TEST(CodigosCTe, TpcteTipoDocumentoAnterior) {
    const CodigoEsperado<TpcteTipoDocumentoAnterior> linhas[] = {
        {TpcteTipoDocumentoAnterior::daCTRC, "00"},   {TpcteTipoDocumentoAnterior::daCTAC, "01"},
        {TpcteTipoDocumentoAnterior::daACT, "02"},    {TpcteTipoDocumentoAnterior::daNF7, "03"},
        {TpcteTipoDocumentoAnterior::daNF27, "04"},   {TpcteTipoDocumentoAnterior::daCAN, "05"},
        {TpcteTipoDocumentoAnterior::daCTMC, "06"},   {TpcteTipoDocumentoAnterior::daATRE, "07"},
        {TpcteTipoDocumentoAnterior::daDTA, "08"},    {TpcteTipoDocumentoAnterior::daCAI, "09"},
        {TpcteTipoDocumentoAnterior::daCCPI, "10"},   {TpcteTipoDocumentoAnterior::daCA, "11"},
        {TpcteTipoDocumentoAnterior::daTIF, "12"},    {TpcteTipoDocumentoAnterior::daBL, "13"},
        {TpcteTipoDocumentoAnterior::daOutros, "99"},
    };
    confereCodigos("TpcteTipoDocumentoAnterior", linhas,
                   {TpDocumentoAnteriorToStr, nullptr, nullptr, StrToTpDocumentoAnterior, nullptr});
}

// Letter codes, "P" for own and "T" for third party. The tp prefix is also used by enumerators of
// other types, such as TtpPrest::tpTotal, so the qualified names matter.
TEST(CodigosCTe, TpcteTipoPropriedade) {
    const CodigoEsperado<TpcteTipoPropriedade> linhas[] = {
        {TpcteTipoPropriedade::tpProprio, "P"},
        {TpcteTipoPropriedade::tpTerceiro, "T"},
    };
    confereCodigos("TpcteTipoPropriedade", linhas,
                   {TpPropriedadeToStr, nullptr, nullptr, StrToTpPropriedade, nullptr});
}

// Codes start at "1", so tmOrigem at index 0 is "1" and tmDestino at index 1 is "2". The tm prefix
// recurs in TpcteTomador and TtpMotivo, whose codes mean other things.
TEST(CodigosCTe, TpcteTrafegoMutuo) {
    const CodigoEsperado<TpcteTrafegoMutuo> linhas[] = {
        {TpcteTrafegoMutuo::tmOrigem, "1"},
        {TpcteTrafegoMutuo::tmDestino, "2"},
    };
    confereCodigos("TpcteTrafegoMutuo", linhas,
                   {TrafegoMutuoToStr, nullptr, nullptr, StrToTrafegoMutuo, nullptr});
}

// The negative choice comes first: inNaoNegociavel is "0" and inNegociavel is "1".
TEST(CodigosCTe, TpcnindNegociavel) {
    const CodigoEsperado<TpcnindNegociavel> linhas[] = {
        {TpcnindNegociavel::inNaoNegociavel, "0"},
        {TpcnindNegociavel::inNegociavel, "1"},
    };
    confereCodigos("TpcnindNegociavel", linhas,
                   {indNegociavelToStr, nullptr, nullptr, StrToindNegociavel, nullptr});
}

// Towing vehicle "0", trailer "1". The codes match those of several other two-value enumerations,
// so a wrong converter would be noticed only through its type.
TEST(CodigosCTe, TpcteTipoVeiculo) {
    const CodigoEsperado<TpcteTipoVeiculo> linhas[] = {
        {TpcteTipoVeiculo::tvTracao, "0"},
        {TpcteTipoVeiculo::tvReboque, "1"},
    };
    confereCodigos("TpcteTipoVeiculo", linhas, {TpVeiculoToStr, nullptr, nullptr, StrToTpVeiculo, nullptr});
}

// The first four codes and texts equal those of TpcteTomador, but the tables diverge at "4": it is
// the issuer here and "OUTROS" there, and "5" exists only here. The two sets of converters are
// therefore not interchangeable.
TEST(CodigosCTe, TpcteRspSeg) {
    const CodigoEsperado<TpcteRspSeg> linhas[] = {
        {TpcteRspSeg::rsRemetente, "0", "REMETENTE"},
        {TpcteRspSeg::rsExpedidor, "1", "EXPEDIDOR"},
        {TpcteRspSeg::rsRecebedor, "2", "RECEBEDOR"},
        {TpcteRspSeg::rsDestinatario, "3", "DESTINATARIO"},
        {TpcteRspSeg::rsEmitenteCTe, "4", "EMITENTE"},
        {TpcteRspSeg::rsTomadorServico, "5", "TOMADOR SERVICO"},
    };
    confereCodigos("TpcteRspSeg", linhas,
                   {TpRspSeguroToStr, nullptr, nullptr, StrToTpRspSeguro, TpRspSeguroToStrText});
}

// Two models share the code "57", so the reader can return only one of them for it. The moCTeSimp
// row carries soEscrito because it is written as "57" but does not come back from it: the unmarked
// moCTe row claims that code for reading.
TEST(CodigosCTe, TModeloCTe) {
    const CodigoEsperado<TModeloCTe> linhas[] = {
        {TModeloCTe::moCTe, "57", "CTe"},
        {TModeloCTe::moGTVe, "64", "GTVe"},
        {TModeloCTe::moCTeOS, "67", "CTeOS"},
        {TModeloCTe::moCTeSimp, "57", "CTeSimp", test::soEscrito},
    };
    // The last slot takes ModeloCTeToPrefixo, so the third column holds the model prefix. The
    // prefix is what still separates the two models with code "57": "CTe" against "CTeSimp".
    confereCodigos("TModeloCTe", linhas,
                   {ModeloCTeToStr, nullptr, nullptr, StrToModeloCTe, ModeloCTeToPrefixo});
}

// One-based codes, "1" to "4"; here "others" simply takes the next number instead of "99" as in
// the document types.
TEST(CodigosCTe, TEspecie) {
    const CodigoEsperado<TEspecie> linhas[] = {
        {TEspecie::teNumerario, "1"},
        {TEspecie::teCheque, "2"},
        {TEspecie::teMoeda, "3"},
        {TEspecie::teOutros, "4"},
    };
    confereCodigos("TEspecie", linhas, {TEspecieToStr, nullptr, nullptr, StrToTEspecie, nullptr});
}

// One-based: umKG at index 0 is "1" and umUnidades at index 4 is "5".
TEST(CodigosCTe, TpUniMed) {
    const CodigoEsperado<TpUniMed> linhas[] = {
        {TpUniMed::umKG, "1"}, {TpUniMed::umKGG, "2"},      {TpUniMed::umLitros, "3"},
        {TpUniMed::umTI, "4"}, {TpUniMed::umUnidades, "5"},
    };
    confereCodigos("TpUniMed", linhas, {UniMedToStr, nullptr, nullptr, StrToUniMed, nullptr});
}

// The "none" value has a row of its own, which puts tfEventual at index 1 with code "1". The
// enumerators mix prefixes: tpContinuo belongs here beside tfNenhum and tfEventual.
TEST(CodigosCTe, TtpFretamento) {
    const CodigoEsperado<TtpFretamento> linhas[] = {
        {TtpFretamento::tfNenhum, ""},
        {TtpFretamento::tfEventual, "1"},
        {TtpFretamento::tpContinuo, "2"},
    };
    confereCodigos("TtpFretamento", linhas,
                   {TpFretamentoToStr, nullptr, nullptr, StrToTpFretamento, nullptr});
}

// Six one-based codes. The tc prefix is shared with TpcteTipoCTe and TtpContratacao, and tcOutros
// is "6", the next number in sequence.
TEST(CodigosCTe, TtpComp) {
    const CodigoEsperado<TtpComp> linhas[] = {
        {TtpComp::tcCustodia, "1"}, {TtpComp::tcEmbarque, "2"},  {TtpComp::tcTempodeespera, "3"},
        {TtpComp::tcMalote, "4"},   {TtpComp::tcAdValorem, "5"}, {TtpComp::tcOutros, "6"},
    };
    confereCodigos("TtpComp", linhas, {tpCompToStr, nullptr, nullptr, StrTotpComp, nullptr});
}

// National "1", foreign "2"; there is no row for an absent value, unlike TtpFretamento or TCRT.
TEST(CodigosCTe, TtpNumerario) {
    const CodigoEsperado<TtpNumerario> linhas[] = {
        {TtpNumerario::tnNacional, "1"},
        {TtpNumerario::tnEstrangeiro, "2"},
    };
    confereCodigos("TtpNumerario", linhas, {tpNumerarioToStr, nullptr, nullptr, StrTotpNumerario, nullptr});
}

// crtNenhum has its own row, so the numbered regimes match their index: crtRegimeNormal at index 3
// is "3". The MEI regime comes after it with "4", not beside the other two Simples rows.
TEST(CodigosCTe, TCRT) {
    const CodigoEsperado<TCRT> linhas[] = {
        {TCRT::crtNenhum, ""},
        {TCRT::crtSimplesNacional, "1"},
        {TCRT::crtSimplesExcessoReceita, "2"},
        {TCRT::crtRegimeNormal, "3"},
        {TCRT::crtSimplesNacionalMEI, "4"},
    };
    confereCodigos("TCRT", linhas, {CRTCTeToStr, nullptr, nullptr, StrToCRTCTe, nullptr});
}

// The text function is tpMotivoToDesc, and its texts are in mixed case with accents ("Não
// Encontrado"), unlike the capitals of the older text tables above.
TEST(CodigosCTe, TtpMotivo) {
    const CodigoEsperado<TtpMotivo> linhas[] = {
        {TtpMotivo::tmNaoEncontrado, "1", "Não Encontrado"},
        {TtpMotivo::tmRecusa, "2", "Recusa"},
        {TtpMotivo::tmInexistente, "3", "Inexistente"},
        {TtpMotivo::tmOutro, "4", "Outro"},
    };
    confereCodigos("TtpMotivo", linhas, {tpMotivoToStr, nullptr, nullptr, StrTotpMotivo, tpMotivoToDesc});
}

// One-based codes: total is "1" and partial is "2".
TEST(CodigosCTe, TtpPrest) {
    const CodigoEsperado<TtpPrest> linhas[] = {
        {TtpPrest::tpTotal, "1"},
        {TtpPrest::tpParcial, "2"},
    };
    confereCodigos("TtpPrest", linhas, {tpPrestToStr, nullptr, nullptr, StrTotpPrest, nullptr});
}

// A version code keeps its two decimals, "4.00" and not "4", the form also used in the versao
// attribute of the protocol built by ctetest::processado. It differs from the value in the
// settings file, where ve300 is stored as VersaoDF=1.
TEST(CodigosCTe, TVersaoCTe) {
    const CodigoEsperado<TVersaoCTe> linhas[] = {
        {TVersaoCTe::ve200, "2.00"},
        {TVersaoCTe::ve300, "3.00"},
        {TVersaoCTe::ve400, "4.00"},
    };
    confereCodigos("TVersaoCTe", linhas, {VersaoCTeToStr, nullptr, nullptr, StrToVersaoCTe, nullptr});
}

TEST(CodigosCTe, TclassDuto) {
    const CodigoEsperado<TclassDuto> linhas[] = {
        {TclassDuto::tcdNenhum, ""},
        {TclassDuto::tcdGasoduto, "1"},
        {TclassDuto::tcdMineroduto, "2"},
        {TclassDuto::tcdOleoduto, "3"},
    };
    // The reader StrToclassDuto stands in the second slot and the fourth is null, the reverse of
    // the tables above. Slots are matched by position, so a reader has to stay in the one chosen
    // for it.
    confereCodigos("TclassDuto", linhas, {classDutoToStr, StrToclassDuto, nullptr, nullptr, nullptr});
}

TEST(CodigosCTe, TtpContratacao) {
    const CodigoEsperado<TtpContratacao> linhas[] = {
        {TtpContratacao::tcNenhum, ""},
        {TtpContratacao::tcPontaPonto, "1"},
        {TtpContratacao::tcCapacidadeEntrada, "2"},
        {TtpContratacao::tcCapacidadeSaida, "3"},
    };
    // As with TclassDuto, the reader goes in the second slot.
    confereCodigos("TtpContratacao", linhas,
                   {tpContratacaoToStr, StrTotpContratacao, nullptr, nullptr, nullptr});
}

// Only two models are listed, and their codes "01" and "04" are not consecutive, so tcode and
// position differ for the second row.
TEST(CodigosCTe, TpcteModeloNF) {
    const CodigoEsperado<TpcteModeloNF> linhas[] = {
        {TpcteModeloNF::moNF011AAvulsa, "01"},
        {TpcteModeloNF::moNFProdutor, "04"},
    };
    confereCodigos("TpcteModeloNF", linhas, {ModeloNFToStrEX, StrToModeloNFEX, nullptr, nullptr, nullptr});
}

// The digits in a name are not its code: imPI965 is "10" and imPI970 is "15". Codes run from "01"
// to "15" in row order, and then imOUTRO jumps to "99".
TEST(CodigosCTe, TpInfManu) {
    const CodigoEsperado<TpInfManu> linhas[] = {
        {TpInfManu::imCEEAV, "01"},  {TpInfManu::imAPCDEA, "02"}, {TpInfManu::imSAC, "03"},
        {TpInfManu::imAPDENR, "04"}, {TpInfManu::imAPQI, "05"},   {TpInfManu::imGSR, "06"},
        {TpInfManu::imNR, "07"},     {TpInfManu::imAPCC, "08"},   {TpInfManu::imAAGA, "09"},
        {TpInfManu::imPI965, "10"},  {TpInfManu::imPI966, "11"},  {TpInfManu::imPI967, "12"},
        {TpInfManu::imPI968, "13"},  {TpInfManu::imPI969, "14"},  {TpInfManu::imPI970, "15"},
        {TpInfManu::imOUTRO, "99"},
    };
    // The writer checked is TpInfManuToStrV2, paired with the reader StrToTpInfManu.
    confereCodigos("TpInfManu", linhas, {TpInfManuToStrV2, nullptr, nullptr, StrToTpInfManu, nullptr});
}

// The enumeration is TOrtaTipoEvento, whose name has no CT-e suffix, but the reader under check is
// the CT-e one. Rows are not sorted by code: "610110" stands before "310610", and the cancellation
// "610111" comes after both.
TEST(CodigosCTe, TOrtaTipoEventoCTe) {
    const CodigoEsperado<TOrtaTipoEvento> linhas[] = {
        {TOrtaTipoEvento::teNaoMapeado, "-99999"},
        {TOrtaTipoEvento::teCCe, "110110"},
        {TOrtaTipoEvento::teCancelamento, "110111"},
        {TOrtaTipoEvento::teEPEC, "110113"},
        {TOrtaTipoEvento::teMultiModal, "110160"},
        {TOrtaTipoEvento::teGTV, "110170"},
        {TOrtaTipoEvento::teComprEntrega, "110180"},
        {TOrtaTipoEvento::teCancComprEntrega, "110181"},
        {TOrtaTipoEvento::tePrestDesacordo, "610110"},
        {TOrtaTipoEvento::teMDFeAutorizado2, "310610"},
        {TOrtaTipoEvento::teMDFeCancelado2, "310611"},
        {TOrtaTipoEvento::teCancPrestDesacordo, "610111"},
        {TOrtaTipoEvento::teInsucessoEntregaCTe, "110190"},
        {TOrtaTipoEvento::teCancInsucessoEntregaCTe, "110191"},
        {TOrtaTipoEvento::teRegistroPassagemMDFe, "510630"},
    };
    // Only reading is checked, as StrToTpEventoCTe fills the one slot that is not null. This is
    // also the only call in the file that passes the extra argument false.
    confereCodigos("TOrtaTipoEvento", linhas, {nullptr, nullptr, nullptr, StrToTpEventoCTe, nullptr}, false);
}

// Service names cannot be derived from the enumerators: LayCTeConsulta gives
// "CTeConsultaProtocolo", LayCTeDistDFeInt gives "CTeDistribuicaoDFe", and LayCTeEvento gives
// "RecepcaoEvento" without the CTe prefix. The two URL rows are marked soEscrito, with nullptr in
// the text column so that the mark lands in the fourth field.
TEST(CodigosCTe, TLayOutCTe) {
    const CodigoEsperado<TLayOutCTe> linhas[] = {
        {TLayOutCTe::LayCTeRecepcao, "CTeRecepcao"},
        {TLayOutCTe::LayCTeRetRecepcao, "CTeRetRecepcao"},
        {TLayOutCTe::LayCTeCancelamento, "CTeCancelamento"},
        {TLayOutCTe::LayCTeInutilizacao, "CTeInutilizacao"},
        {TLayOutCTe::LayCTeConsulta, "CTeConsultaProtocolo"},
        {TLayOutCTe::LayCTeStatusServico, "CTeStatusServico"},
        {TLayOutCTe::LayCTeCadastro, "CTeConsultaCadastro"},
        {TLayOutCTe::LayCTeEvento, "RecepcaoEvento"},
        {TLayOutCTe::LayCTeEventoAN, "RecepcaoEventoAN"},
        {TLayOutCTe::LayCTeDistDFeInt, "CTeDistribuicaoDFe"},
        {TLayOutCTe::LayCTeRecepcaoOS, "CTeRecepcaoOS"},
        {TLayOutCTe::LayCTeRecepcaoSinc, "CTeRecepcaoSinc"},
        {TLayOutCTe::LayCTeRecepcaoGTVe, "CTeRecepcaoGTVe"},
        {TLayOutCTe::LayCTeURLQRCode, "", nullptr, test::soEscrito},
        {TLayOutCTe::LayURLConsultaCTe, "", nullptr, test::soEscrito},
        {TLayOutCTe::LayCTeRecepcaoSimp, "CTeRecepcaoSimp"},
    };
    // LayOutToServico writes and ServicoToLayOut reads; both must change together when a service
    // is renamed.
    confereCodigos("TLayOutCTe", linhas, {LayOutToServico, nullptr, nullptr, ServicoToLayOut, nullptr});
}

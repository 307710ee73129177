/*
 * Fixes the vocabulary that the rest of the NF-e code uses for coded fields, so that documents
 * hold typed values and text codes appear just where XML is read or written. Each conversion is a
 * free function without state, so calls can come in any order. On the way in a code goes through a
 * StrTo function and on the way out through the matching ToStr function. Two failure styles live
 * side by side: functions with an ok parameter report through it, while readers without one throw.
 * Layout values lead on to a service name or a schema, and the last group turns values into
 * wording for print.
 */
#pragma once

// NF-e and NFC-e code tables: the enumerations specific to the NF-e layout and their conversions
// to and from the XML codes and the printed texts of the DANFE.
//
// Table conversions (`...ToStr` / `StrTo...(ok, code)`) never throw: an unlisted value writes as empty,
// an unlisted code reads as the table's first row with ok false (the last matching row wins both ways,
// codes compared ignoring letter case). Positional conversions (the reform tables and the `...EX` pair)
// compare exactly and throw EOrtaException for an unlisted code.

#include "OrtaException.h"

#include <QString>
#include <cstdint>

namespace ortaga::fiscal::nfe {

// Two pairs of conversions serve this type. StrToIndpag reports an unlisted code through ok and
// still returns a value, while StrToIndpagEX throws, so swapping one for the other changes how a
// bad document fails.
enum class TpcnIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
// Absence is a listed value here, dbiNenhum, at position 4, unlike the ST type below, which uses
// 255. A zero-initialised variable holds dbiMargemValorAgregado, so a field meant to start empty
// has to be set explicitly.
enum class TpcnDeterminacaoBaseIcms : std::uint8_t {
    dbiMargemValorAgregado,
    dbiPauta,
    dbiPrecoTabelado,
    dbiValorOperacao,
    dbiNenhum
};
// 255 (outside the list) stands for "absent".
enum class TpcnDeterminacaoBaseIcmsST : std::uint8_t {
    // Listed values run from 0 to 6, so the 255 used for absence cannot collide with one of them.
    // The constant to compare with is dbisNenhum, declared further down.
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao
};
// 255 (outside the list) stands for "absent".
enum class TpcnMotivoDesoneracaoICMS : std::uint8_t {
    // Zero is a real reason, so a zero-initialised field claims mdiTaxi instead of being empty;
    // start from mdiNenhum. Note also that mdiOutros sits in the middle, at 8, and does not mark
    // the end of the list, which is mdiSolicitadoFisco at 13.
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco
};
// The order is not numeric: four codes come first and the others follow. ipi49 therefore has the
// value 1 and ipi01 the value 4, so casting to or from an integer gives the wrong code, and
// comparing with < says nothing about the codes. Use CSTIPIToStr and StrToCSTIPI.
enum class TpcnCstIpi : std::uint8_t {
    ipi00,
    ipi49,
    ipi50,
    ipi99,
    ipi01,
    ipi02,
    ipi03,
    ipi04,
    ipi05,
    ipi51,
    ipi52,
    ipi53,
    ipi54,
    ipi55
};
// The prefix ip is shared with TpcnIndicadorPagamento, where ipOutras differs from ipOutros here
// by one letter. The scoped enums keep them apart: mixing the two types does not compile.
enum class TpcnIndicadorProcesso : std::uint8_t {
    ipSEFAZ,
    ipJusticaFederal,
    ipJusticaEstadual,
    ipSecexRFB,
    ipCONFAZ,
    ipOutros
};
// Values count from 0, in order of declaration. Convert with CRTToStr instead of printing the
// underlying number.
enum class TpcnCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum class TpcnIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
// The empty choice comes first, so a zero-initialised field means no model. TpcnISSQNcSitTrib
// below follows the same pattern.
enum class TpcnECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum class TpcnISSQNcSitTrib : std::uint8_t {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
enum class TpcnDestinoOperacao : std::uint8_t { doInterna, doInterestadual, doExterior };
enum class TpcnConsumidorFinal : std::uint8_t { cfNao, cfConsumidorFinal };
enum class TpcnPresencaComprador : std::uint8_t {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
enum class TpcnTipoViaTransp : std::uint8_t {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvEmMaos,
    tvPorReboque
};
enum class TpcnTipoIntermedio : std::uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
enum class TpcnindISS : std::uint8_t {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
// ISS withholding flag of the item; kept in the model, never written nor read.
enum class TpcnindISSRet : std::uint8_t { iirSim, iirNao };
// Four enums in this header use the prefix ta: this one, TpcnTipoArma, TAutorizacao and TtpAto.
// Turning any of them into an unscoped enum would put all those names into the namespace itself.
enum class TpcnTipoAutor : std::uint8_t {
    taEmpresaEmitente,
    taEmpresaDestinataria,
    taEmpresa,
    taFisco,
    taRFB,
    taOutros,
    taEmpresaSucessora
};
// This type and TIndSomaCOFINSST have the same shape and order, yet they are separate types with
// their own conversions, so a PIS flag cannot be passed by mistake where the COFINS one is
// expected.
enum class TIndSomaPISST : std::uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST : std::uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum class TpcnFinalidadeNFe : std::uint8_t {
    fnNormal,
    fnComplementar,
    fnAjuste,
    fnDevolucao,
    fnCredito,
    fnDebito
};
// Conversion goes outward only, to text or to a number; no function here reads a QR code version
// back.
enum class TpcnVersaoQrCode : std::uint8_t { veqr000, veqr100, veqr200, veqr300 };
enum class TpcnModeloDF : std::uint8_t { moNFe, moNFCe };
// Members stand in ascending version order, so relational tests such as v >= TpcnVersaoDF::ve310
// give the expected result. A new version has to be inserted at its place in that order to keep
// this true.
enum class TpcnVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };
enum class TpcnTipoOperacao : std::uint8_t {
    toVendaConcessionaria,
    toFaturamentoDireto,
    toVendaDireta,
    toOutros
};
enum class TpcnCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TpcnTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };
// The value for absence comes last, so zero means ieRelevante. A field that should start empty
// needs ieNenhum set explicitly.
enum class TpcnIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
// Position and layout code part ways at the end: mfSemFrete has the value 5 here, while its code
// in the NF-e layout is 9. Go through modFreteToStr and StrTomodFrete.
enum class TpcnModalidadeFrete : std::uint8_t {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};
// Zero is taNaoPermite, a definite answer, and not the neutral taNaoInformar, whose value is 2.
// Leaving a field zero-initialised therefore states a refusal.
enum class TAutorizacao : std::uint8_t { taNaoPermite, taPermite, taNaoInformar };
enum class TindIntermed : std::uint8_t {
    iiSemOperacao,
    iiOperacaoSemIntermediador,
    iiOperacaoComIntermediador
};
enum class TtpAto : std::uint8_t {
    taNenhum,
    taTermoAcordo,
    taRegimeEspecial,
    taAutorizacaoEspecifica,
    taAjusteSNIEF,
    taConvenioICMS
};
enum class TindImport : std::uint8_t { iiNacional, iiImportado };
enum class TmotRedAdRem : std::uint8_t { motTranspColetivo, motOutros };
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };

// fpOutro, at 17, is not the last member: six more follow it, up to fpTEFBookTransfer at 23. A
// loop or range check that stops at fpOutro would miss them.
enum class TpcnFormaPagamento : std::uint8_t {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransfBancario,
    fpProgramaFidelidade,
    fpSemPagamento,
    fpRegimeEspecial,
    fpOutro,
    fpPagamentoInstantaneoEstatico,
    fpCreditoEmLojaPorDevolucao,
    fpFalhaHardware,
    fpPagamentoPosterior,
    fpPagInstantaneoPIXAutomatico,
    fpTEFBookTransfer
};

// 255 (outside the list) means "no brand": the default of a new payment.
enum class TpcnBandeiraCartao : std::uint8_t {
    // Members run from 0 to 27. bcOutros is a brand choice in its own right and is different from
    // bcNenhuma, which says that no brand was given.
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcAlelo,
    bcBanesCard,
    bcCalCard,
    bcCredz,
    bcDiscover,
    bcGoodCard,
    bcGreenCard,
    bcHiper,
    bcJcB,
    bcMais,
    bcMaxVan,
    bcPolicard,
    bcRedeCompras,
    bcSodexo,
    bcValeCard,
    bcVerocheque,
    bcVR,
    bcTicket,
    bcOutros
};
// The cast is well defined because the enum has a fixed 8-bit underlying type, which can hold 255.
// Since the value is not an enumerator, a switch over the type needs a default branch for it, and
// it must not be used as an array index.
inline constexpr TpcnBandeiraCartao bcNenhuma = static_cast<TpcnBandeiraCartao>(255);
// Compare with this constant before writing the field, since modBCSTToStr gives an empty text for
// it.
inline constexpr TpcnDeterminacaoBaseIcmsST dbisNenhum = static_cast<TpcnDeterminacaoBaseIcmsST>(255);
// Same device as above: the listed reasons end at 13, so 255 stays free even if more are appended.
inline constexpr TpcnMotivoDesoneracaoICMS mdiNenhum = static_cast<TpcnMotivoDesoneracaoICMS>(255);

// The conversions of this type and of the next three work by position, so the order of the members
// is part of the mapping. Inserting or moving a member shifts the codes of those after it unless
// the code list changes in step.
enum class TtpGuia : std::uint8_t {
    tpgNenhum,
    tpgGTA,
    tpgTTA,
    tpgDTA,
    tpgATV,
    tpgPTV,
    tpgGTV,
    tpgGuiaFlorestal
};
enum class TtpNFDebito : std::uint8_t {
    tdNenhum,
    tdTransferenciaCreditoCooperativa,
    tdAnulacao,
    tdDebitosNaoProcessadas,
    tdMultaJuros,
    tdTransferenciaCreditoSucessao,
    tdPagamentoAntecipado,
    tdPerdaEmEstoque,
    tdDesenquadramentodoSN
};
enum class TtpNFCredito : std::uint8_t {
    tcNenhum,
    tcMultaJuros,
    tcApropriacaoCreditoPresumido,
    tcRetorno,
    tcReducaoValores,
    tcTransferenciaCreditoSucessao,
    tcRetornoRecusaParcial
};
// tcpNenhum (0) and tcpSemCredito (1) are different values, so a test for one of them does not
// cover the other.
enum class TTpCredPresIBSZFM : std::uint8_t {
    tcpNenhum,
    tcpSemCredito,
    tcpBensConsumoFinal,
    tcpBensCapital,
    tcpBensIntermediarios,
    tcpBensInformaticaOutros
};

// A value leads to a service name through LayOutToServico and to a schema through LayOutToSchema.
// The list mixes request layouts with entries for consultation and QR code addresses, so not every
// value names a message to send.
enum class TLayOut : std::uint8_t {
    LayNfeRecepcao,
    LayNfeRetRecepcao,
    LayNfeCancelamento,
    LayNfeInutilizacao,
    LayNfeConsulta,
    LayNfeStatusServico,
    LayNfeCadastro,
    LayNFeCCe,
    LayNFeEvento,
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC,
    LayNFeURLQRCode,
    LayURLConsultaNFe,
    LayURLConsultaNFCe
};

// schErro comes first, so a zero-initialised variable names no schema. The list is finer than
// TLayOut, with many separate event values, so a layout alone cannot tell which event's schema
// applies.
enum class TSchemaNFe : std::uint8_t {
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada,
    schCompEntrega,
    schCancCompEntrega,
    schAtorInteressadoNFe,
    schInsucessoEntregaNFe,
    schCancInsucessoEntregaNFe,
    schConcFinanceira,
    schCancConcFinanceira,
    schCancGenerico,
    schPagIntegLibCredPresAdq,
    schImporALCZFM,
    schPerecPerdaRouboFurtoTranspContratFornec,
    schFornecNaoRealizPagAntec,
    schSolicApropCredPres,
    schDestItemConsPessoal,
    schPerecPerdaRouboFurtoTranspContratAqu,
    schAceiteDebitoApuracaoNotaCredito,
    schImobilizacaoItem,
    schSolicApropCredCombustivel,
    schSolicApropCredBensServicos,
    schManifPedTransfCredIBSSucessao,
    schManifPedTransfCredCBSSucessao,
    schAtualizacaoDataPrevisaoEntrega
};

// Settings and printing switches (no codes).
enum class TpcnPercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
enum class TpcnImprimeDescAcrescItem : std::uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum class TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };
enum class TpcnInformacoesDePagamento : std::uint8_t { eipNunca, eipAdicionais, eipQuadro };
enum class TForcarGeracaoTag : std::uint8_t {
    fgtNunca,
    fgtSomenteProducao,
    fgtSomenteHomologacao,
    fgtSempre
};
// stIdle is the zero value, so a zero-initialised status reads as idle.
enum class TStatusOrtaNFe : std::uint8_t {
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stConsNFeDest,
    stDownloadNFe,
    stAdmCSCNFCe,
    stDistDFeInt,
    stEnvioWebService
};

namespace dfeConversaoNFe {

// --- table conversions ---
QString IndpagToStr(TpcnIndicadorPagamento v);
// Test ok before using the result. For an unlisted code the returned value is an ordinary
// enumerator and looks just like one that was really read; the other readers with an ok parameter
// behave alike.
TpcnIndicadorPagamento StrToIndpag(bool& ok, const QString& s);
QString modBCToStr(TpcnDeterminacaoBaseIcms v);
TpcnDeterminacaoBaseIcms StrTomodBC(bool& ok, const QString& s);
QString modBCSTToStr(TpcnDeterminacaoBaseIcmsST v);
// An unlisted code comes back as the first row of the table, not as dbisNenhum. A caller that
// wants absence kept has to assign dbisNenhum itself when ok is false.
TpcnDeterminacaoBaseIcmsST StrTomodBCST(bool& ok, const QString& s);
QString motDesICMSToStr(TpcnMotivoDesoneracaoICMS v);
TpcnMotivoDesoneracaoICMS StrTomotDesICMS(bool& ok, const QString& s);
QString CSTIPIToStr(TpcnCstIpi v);
TpcnCstIpi StrToCSTIPI(bool& ok, const QString& s);
QString indProcToStr(TpcnIndicadorProcesso v);
TpcnIndicadorProcesso StrToindProc(bool& ok, const QString& s);
QString CRTToStr(TpcnCRT v);
TpcnCRT StrToCRT(bool& ok, const QString& s);
QString indTotToStr(TpcnIndicadorTotal v);
TpcnIndicadorTotal StrToindTot(bool& ok, const QString& s);
QString ECFModRefToStr(TpcnECFModRef v);
TpcnECFModRef StrToECFModRef(bool& ok, const QString& s);
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s);
QString DestinoOperacaoToStr(TpcnDestinoOperacao v);
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s);
QString ConsumidorFinalToStr(TpcnConsumidorFinal v);
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s);
QString PresencaCompradorToStr(TpcnPresencaComprador v);
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& s);
QString TipoViaTranspToStr(TpcnTipoViaTransp v);
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s);
QString TipoIntermedioToStr(TpcnTipoIntermedio v);
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s);
QString indISSToStr(TpcnindISS v);
TpcnindISS StrToindISS(bool& ok, const QString& s);
QString TipoAutorToStr(TpcnTipoAutor v);
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& s);
QString indSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToindSomaPISST(bool& ok, const QString& s);
QString indSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToindSomaCOFINSST(bool& ok, const QString& s);
QString FinNFeToStr(TpcnFinalidadeNFe v);
TpcnFinalidadeNFe StrToFinNFe(bool& ok, const QString& s);
QString VersaoQrCodeToStr(TpcnVersaoQrCode v);
QString ModeloDFToStr(TpcnModeloDF v);
TpcnModeloDF StrToModeloDF(bool& ok, const QString& s);
QString VersaoDFToStr(TpcnVersaoDF v);
QString tpOPToStr(TpcnTipoOperacao v);
TpcnTipoOperacao StrTotpOP(bool& ok, const QString& s);
QString condVeicToStr(TpcnCondicaoVeiculo v);
TpcnCondicaoVeiculo StrTocondVeic(bool& ok, const QString& s);
QString tpArmaToStr(TpcnTipoArma v);
TpcnTipoArma StrTotpArma(bool& ok, const QString& s);
QString IndEscalaToStr(TpcnIndEscala v);
TpcnIndEscala StrToIndEscala(bool& ok, const QString& s);
QString modFreteToStr(TpcnModalidadeFrete v);
TpcnModalidadeFrete StrTomodFrete(bool& ok, const QString& s);
QString AutorizacaoToStr(TAutorizacao v);
TAutorizacao StrToAutorizacao(bool& ok, const QString& s);
QString IndIntermedToStr(TindIntermed v);
TindIntermed StrToIndIntermed(bool& ok, const QString& s);
QString tpAtoToStr(TtpAto v);
TtpAto StrTotpAto(bool& ok, const QString& s);
QString indImportToStr(TindImport v);
TindImport StrToindImport(bool& ok, const QString& s);
QString motRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrTomotRedAdRem(bool& ok, const QString& s);
QString tpMotivoToStr(TtpMotivo v);
TtpMotivo StrTotpMotivo(bool& ok, const QString& s);

QString FormaPagamentoToStr(TpcnFormaPagamento v);
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& s);
// Printed text of a means of payment; "other" with its own description prints that description.
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString& xPag = {});

QString BandeiraCartaoToStr(TpcnBandeiraCartao v);
// bcNenhuma is not what a failed read returns, so a payment without a brand must keep its default
// instead of taking this result unchecked.
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s);
QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v);

QString LayOutToServico(TLayOut v);
// Ignoring ok here would go on with the layout of the first row, and so with a different service
// from the one named.
TLayOut ServicoToLayOut(bool& ok, const QString& s);
QString SchemaEventoToStr(TSchemaNFe v);

// --- positional conversions (exact match, throw on an unlisted code) ---
QString IndpagToStrEX(TpcnIndicadorPagamento v);
// With no ok parameter, failure shows as an EOrtaException, so callers reading foreign documents
// have to be ready to catch it.
TpcnIndicadorPagamento StrToIndpagEX(const QString& s);
QString TtpGuiaToStr(TtpGuia v);
TtpGuia StrToTtpGuia(const QString& s);
QString tpNFDebitoToStr(TtpNFDebito v);
TtpNFDebito StrTotpNFDebito(const QString& s);
QString tpNFCreditoToStr(TtpNFCredito v);
TtpNFCredito StrTotpNFCredito(const QString& s);
QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v);
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString& s);

// --- models, versions, layouts and schemas ---
QString ModeloDFToPrefixo(TpcnModeloDF v);
double VersaoDFToDbl(TpcnVersaoDF v);
// Takes a binary double, in which 3.10 has no exact representation. Pass a literal, a parsed
// figure or the result of VersaoDFToDbl, not a value built up by arithmetic.
TpcnVersaoDF DblToVersaoDF(bool& ok, double d);
double VersaoQrCodeToDbl(TpcnVersaoQrCode v);
TSchemaNFe LayOutToSchema(TLayOut v);
QString SchemaNFeToStr(TSchemaNFe v);

// --- printed texts (DANFE) ---
QString VeiculosRestricaoStr(int v);
// The colour is taken as text, so a leading zero is part of what is passed: "01" and "1" are
// different arguments. The functions with an int parameter cannot see that difference.
QString VeiculosCorDENATRANStr(const QString& cCor);
QString VeiculosCondicaoStr(TpcnCondicaoVeiculo v);
QString VeiculosVinStr(const QString& vin);
QString VeiculosEspecieStr(int v);
QString VeiculosTipoStr(int v);
QString VeiculosCombustivelStr(const QString& tpComb);
QString VeiculosTipoOperStr(TpcnTipoOperacao v);
QString ArmaTipoStr(TpcnTipoArma v);
QString indProcToDescrStr(TpcnIndicadorProcesso v);
// The text is chosen from the version as well as the mode, so pass the layout version of the
// document being printed.
QString modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao);

} // namespace dfeConversaoNFe

} // namespace ortaga::fiscal::nfe

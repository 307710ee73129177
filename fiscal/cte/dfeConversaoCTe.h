#pragma once

// CT-e code tables: the enumerations of the CT-e model and their conversions to and from the layout's
// codes, the printed texts of the DACTE, and the web-service, schema and version conversions.
//
// Every table is written once (member, code, printed text); the conversions below are derived from it.
// Writing gives the code of the member (empty when the table has none). Lenient reading (`StrTo...(ok, s)`)
// ignores letter case, lets the last matching row win and gives the table's first member with ok false for
// an unknown code; blanks are not trimmed. Strict reading (`StrToclassDuto`, `StrTotpContratacao`,
// `StrToModeloNFEX`) compares exactly and raises EOrtaException "Valor string inválido para <tipo>: <texto>".

#include "xml/OrtaDFeConversao.h"

#include <QString>
#include <cstdint>

namespace ortaga::fiscal::cte {

enum class TpcteFormaPagamento : std::uint8_t { fpPago, fpAPagar, fpOutros };
enum class TpcteTipoCTe : std::uint8_t {
    tcNormal,
    tcComplemento,
    tcAnulacao,
    tcSubstituto,
    tcGTVe,
    tcCTeSimp,
    tcSubstCTeSimpl
};
enum class TpcteTipoServico : std::uint8_t {
    tsNormal,
    tsSubcontratacao,
    tsRedespacho,
    tsIntermediario,
    tsMultimodal,
    tsTranspPessoas,
    tsTranspValores,
    tsExcessoBagagem,
    tsGTV
};
enum class TpcteRetira : std::uint8_t { rtSim, rtNao };
enum class TpcteTomador : std::uint8_t { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
enum class TpcteLotacao : std::uint8_t { ltNao, ltSim };
enum class TpcteDirecao : std::uint8_t { drNorte, drLeste, drSul, drOeste };
enum class TpcteTipoTrafego : std::uint8_t { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
enum class TpcteTipoDataPeriodo : std::uint8_t {
    tdSemData,
    tdNaData,
    tdAteData,
    tdApartirData,
    tdNoPeriodo,
    tdNaoInformado
};
enum class TpcteTipoHorarioIntervalo : std::uint8_t {
    thSemHorario,
    thNoHorario,
    thAteHorario,
    thApartirHorario,
    thNoIntervalo,
    thNaoInformado
};
enum class TpcteTipoDocumento : std::uint8_t { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
enum class TpcteTipoDocumentoAnterior : std::uint8_t {
    daCTRC,
    daCTAC,
    daACT,
    daNF7,
    daNF27,
    daCAN,
    daCTMC,
    daATRE,
    daDTA,
    daCAI,
    daCCPI,
    daCA,
    daTIF,
    daBL,
    daOutros
};
enum class TpcteTipoPropriedade : std::uint8_t { tpProprio, tpTerceiro };
enum class TpcteTrafegoMutuo : std::uint8_t { tmOrigem, tmDestino };
enum class TpcnindNegociavel : std::uint8_t { inNaoNegociavel, inNegociavel };
enum class TpcteTipoVeiculo : std::uint8_t { tvTracao, tvReboque };
enum class TpcteRspSeg : std::uint8_t {
    rsRemetente,
    rsExpedidor,
    rsRecebedor,
    rsDestinatario,
    rsEmitenteCTe,
    rsTomadorServico
};
enum class TpcteModeloNF : std::uint8_t { moNF011AAvulsa, moNFProdutor };
enum class TModeloCTe : std::uint8_t { moCTe, moGTVe, moCTeOS, moCTeSimp };
enum class TVersaoCTe : std::uint8_t { ve200, ve300, ve400 };
enum class TEspecie : std::uint8_t { teNumerario, teCheque, teMoeda, teOutros };
enum class TpInfManu : std::uint8_t {
    imCEEAV,
    imAPCDEA,
    imSAC,
    imAPDENR,
    imAPQI,
    imGSR,
    imNR,
    imAPCC,
    imAAGA,
    imPI965,
    imPI966,
    imPI967,
    imPI968,
    imPI969,
    imPI970,
    imOUTRO
};
enum class TpUniMed : std::uint8_t { umKG, umKGG, umLitros, umTI, umUnidades };
enum class TtpFretamento : std::uint8_t { tfNenhum, tfEventual, tpContinuo };
enum class TtpComp : std::uint8_t {
    tcCustodia,
    tcEmbarque,
    tcTempodeespera,
    tcMalote,
    tcAdValorem,
    tcOutros
};
enum class TtpNumerario : std::uint8_t { tnNacional, tnEstrangeiro };
enum class TCRT : std::uint8_t {
    crtNenhum,
    crtSimplesNacional,
    crtSimplesExcessoReceita,
    crtRegimeNormal,
    crtSimplesNacionalMEI
};
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum class TtpPrest : std::uint8_t { tpTotal, tpParcial };
enum class TclassDuto : std::uint8_t { tcdNenhum, tcdGasoduto, tcdMineroduto, tcdOleoduto };
enum class TtpContratacao : std::uint8_t { tcNenhum, tcPontaPonto, tcCapacidadeEntrada, tcCapacidadeSaida };
enum class TLayOutCTe : std::uint8_t {
    LayCTeRecepcao,
    LayCTeRetRecepcao,
    LayCTeCancelamento,
    LayCTeInutilizacao,
    LayCTeConsulta,
    LayCTeStatusServico,
    LayCTeCadastro,
    LayCTeEvento,
    LayCTeEventoAN,
    LayCTeDistDFeInt,
    LayCTeRecepcaoOS,
    LayCTeRecepcaoSinc,
    LayCTeRecepcaoGTVe,
    LayCTeURLQRCode,
    LayURLConsultaCTe,
    LayCTeRecepcaoSimp
};
enum class TSchemaCTe : std::uint8_t {
    schErro,
    schCTe,
    schCTeOS,
    schGTVe,
    schcancCTe,
    schInutCTe,
    schEventoCTe,
    schCTeSimp,
    schconsReciCTe,
    schconsSitCTe,
    schconsStatServCTe,
    schconsCad,
    schcteModalAereo,
    schcteModalAquaviario,
    schcteModalDutoviario,
    schcteModalFerroviario,
    schcteModalRodoviario,
    schcteMultiModal,
    schevEPECCTe,
    schevCancCTe,
    schevRegMultimodal,
    schevCCeCTe,
    schdistDFeInt,
    schcteModalRodoviarioOS,
    schevPrestDesacordo,
    schevGTV,
    schevCECTe,
    schevCancCECTe,
    schevCancPrestDesacordo,
    schevIECTe,
    schevCancIECTe,
    schevVincPgto,
    schevCancVincPgto
};
// What the CT-e component is doing (no codes).
enum class TStatusOrtaCTe : std::uint8_t {
    stCTeIdle,
    stCTeStatusServico,
    stCTeRecepcao,
    stCTeRetRecepcao,
    stCTeConsulta,
    stCTeCancelamento,
    stCTeInutilizacao,
    stCTeRecibo,
    stCTeCadastro,
    stCTeEmail,
    stCTeCCe,
    stCTeEvento,
    stCTeDistDFeInt,
    stCTeEnvioWebService
};
// Paper of the DACTE (no codes).
enum class TpcnTamanhoPapel : std::uint8_t { tpA4, tpA4_2vias, tpA5 };

namespace dfeConversaoCTe {

QString tpforPagToStr(TpcteFormaPagamento v);
TpcteFormaPagamento StrTotpforPag(bool& ok, const QString& s);
QString tpforPagToStrText(TpcteFormaPagamento v);

QString tpCTePagToStr(TpcteTipoCTe v);
TpcteTipoCTe StrTotpCTe(bool& ok, const QString& s);
QString tpCTToStrText(TpcteTipoCTe v);

QString TpServPagToStr(TpcteTipoServico v);
TpcteTipoServico StrToTpServ(bool& ok, const QString& s);
QString TpServToStrText(TpcteTipoServico v);

QString TpRetiraPagToStr(TpcteRetira v);
TpcteRetira StrToTpRetira(bool& ok, const QString& s);

QString TpTomadorToStr(TpcteTomador v);
TpcteTomador StrToTpTomador(bool& ok, const QString& s);
QString TpTomadorToStrText(TpcteTomador v);

QString TpLotacaoToStr(TpcteLotacao v);
TpcteLotacao StrToTpLotacao(bool& ok, const QString& s);

QString TpDirecaoToStr(TpcteDirecao v);
TpcteDirecao StrToTpDirecao(bool& ok, const QString& s);

QString TpTrafegoToStr(TpcteTipoTrafego v);
TpcteTipoTrafego StrToTpTrafego(bool& ok, const QString& s);

QString TpDataPeriodoToStr(TpcteTipoDataPeriodo v);
TpcteTipoDataPeriodo StrToTpDataPeriodo(bool& ok, const QString& s);

QString TpHorarioIntervaloToStr(TpcteTipoHorarioIntervalo v);
TpcteTipoHorarioIntervalo StrToTpHorarioIntervalo(bool& ok, const QString& s);

QString TpDocumentoToStr(TpcteTipoDocumento v);
TpcteTipoDocumento StrToTpDocumento(bool& ok, const QString& s);

QString TpDocumentoAnteriorToStr(TpcteTipoDocumentoAnterior v);
TpcteTipoDocumentoAnterior StrToTpDocumentoAnterior(bool& ok, const QString& s);

QString TpPropriedadeToStr(TpcteTipoPropriedade v);
TpcteTipoPropriedade StrToTpPropriedade(bool& ok, const QString& s);

QString TrafegoMutuoToStr(TpcteTrafegoMutuo v);
TpcteTrafegoMutuo StrToTrafegoMutuo(bool& ok, const QString& s);

QString indNegociavelToStr(TpcnindNegociavel v);
TpcnindNegociavel StrToindNegociavel(bool& ok, const QString& s);

QString TpVeiculoToStr(TpcteTipoVeiculo v);
TpcteTipoVeiculo StrToTpVeiculo(bool& ok, const QString& s);

QString TpRspSeguroToStr(TpcteRspSeg v);
TpcteRspSeg StrToTpRspSeguro(bool& ok, const QString& s);
QString TpRspSeguroToStrText(TpcteRspSeg v);

// moCTeSimp writes "57" too; reading "57" gives moCTe.
QString ModeloCTeToStr(TModeloCTe v);
TModeloCTe StrToModeloCTe(bool& ok, const QString& s);
// "CTe", "GTVe", "CTeOS" or "CTeSimp"; "CTe" for anything else.
QString ModeloCTeToPrefixo(TModeloCTe v);

QString TEspecieToStr(TEspecie v);
TEspecie StrToTEspecie(bool& ok, const QString& s);

QString UniMedToStr(TpUniMed v);
TpUniMed StrToUniMed(bool& ok, const QString& s);

QString TpFretamentoToStr(TtpFretamento v);
TtpFretamento StrToTpFretamento(bool& ok, const QString& s);

QString tpCompToStr(TtpComp v);
TtpComp StrTotpComp(bool& ok, const QString& s);

QString tpNumerarioToStr(TtpNumerario v);
TtpNumerario StrTotpNumerario(bool& ok, const QString& s);

QString CRTCTeToStr(TCRT v);
TCRT StrToCRTCTe(bool& ok, const QString& s);

QString tpMotivoToStr(TtpMotivo v);
TtpMotivo StrTotpMotivo(bool& ok, const QString& s);
QString tpMotivoToDesc(TtpMotivo v);

QString tpPrestToStr(TtpPrest v);
TtpPrest StrTotpPrest(bool& ok, const QString& s);

QString VersaoCTeToStr(TVersaoCTe v);
TVersaoCTe StrToVersaoCTe(bool& ok, const QString& s);
// 2.00, 3.00 or 4.00 (0 for no member).
double VersaoCTeToDbl(TVersaoCTe v);
// Exactly 2, 3 or 4; anything else gives ve200 with ok false.
TVersaoCTe DblToVersaoCTe(bool& ok, double d);
// Layout version of a modal group: the document's; empty for a modal outside the enumeration.
QString GetVersaoModalCTe(TVersaoCTe versao, TModal modal);

QString classDutoToStr(TclassDuto v);
TclassDuto StrToclassDuto(const QString& s);

QString tpContratacaoToStr(TtpContratacao v);
TtpContratacao StrTotpContratacao(const QString& s);

QString ModeloNFToStrEX(TpcteModeloNF v);
TpcteModeloNF StrToModeloNFEX(const QString& s);

// Two-digit handling codes "01" to "15" and "99", the same in both directions.
QString TpInfManuToStrV2(TpInfManu v);
TpInfManu StrToTpInfManu(bool& ok, const QString& s);

// CT-e event code to event type; teNaoMapeado with ok false for an unknown code.
TOrtaTipoEvento StrToTpEventoCTe(bool& ok, const QString& s);

// Web-service name of a layout (empty for the two URL layouts) and back.
QString LayOutToServico(TLayOutCTe v);
TLayOutCTe ServicoToLayOut(bool& ok, const QString& s);
TSchemaCTe LayOutToSchema(TLayOutCTe v);
// File stem of a schema: the member's name without "sch" ("consReciCTe", "Erro").
QString SchemaCTeToStr(TSchemaCTe v);

} // namespace dfeConversaoCTe

} // namespace ortaga::fiscal::cte

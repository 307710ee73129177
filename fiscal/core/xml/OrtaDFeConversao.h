#pragma once

// Codes of the published fiscal layouts shared by every document kind, and their strict conversions:
// writing answers the value's code, reading is an exact search that raises EOrtaException on an unknown
// code. The codes themselves are in one table per enumeration (CodigosDFe.h), which the lenient family
// (dfeConversao.h) reads as well.

#include "OrtaException.h"

#include <QString>
#include <cstdint>

namespace ortaga::fiscal {

// Type of a fiscal XML field: fixes how its value is written and read.
enum class TOrtaTipoCampo : std::uint8_t {
    tcStr,
    tcInt,
    tcInt64,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe1,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe5,
    tcDe6,
    tcDe7,
    tcDe8,
    tcDe10,
    tcHor,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBool,
    tcStrOrig,
    tcNumStr,
    tcDatUSA,
    tcBoolStr,
    tcDatBol
};

enum class TOrtaTipoImpressao : std::uint8_t {
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};

enum class TOrtaTipoAmbiente : std::uint8_t { taProducao, taHomologacao };

enum class TOrtaTipoEmissao : std::uint8_t {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};

enum class TOrtaProcessoEmissao : std::uint8_t {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco,
    peProvedorAssinaturaAutorizacao
};

enum class TModal : std::uint8_t {
    mdRodoviario,
    mdAereo,
    mdAquaviario,
    mdFerroviario,
    mdDutoviario,
    mdMultimodal
};

enum class TIndicador : std::uint8_t { tiSim, tiNao };

enum class TIndicadorEx : std::uint8_t { tieNenhum, tieSim, tieNao };

enum class TTipoNFe : std::uint8_t { tnEntrada, tnSaida };

enum class TOrigemMercadoria : std::uint8_t {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70,
    oeReservadoParaUsoFuturo,
    oeVazio
};

enum class TCSOSNIcms : std::uint8_t {
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};

enum class TCSTPis : std::uint8_t {
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};

enum class TCSTCofins : std::uint8_t {
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};

enum class TTipoRodado : std::uint8_t {
    trNaoAplicavel,
    trTruck,
    trToco,
    trCavaloMecanico,
    trVAN,
    trUtilitario,
    trOutros
};

enum class TTipoCarroceria : std::uint8_t {
    tcNaoAplicavel,
    tcAberta,
    tcFechada,
    tcGraneleira,
    tcPortaContainer,
    tcSider
};

enum class TtpIntegra : std::uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };

enum class TUnidTransp : std::uint8_t {
    utRodoTracao,
    utRodoReboque,
    utNavio,
    utBalsa,
    utAeronave,
    utVagao,
    utOutros
};

enum class TUnidCarga : std::uint8_t { ucContainer, ucULD, ucPallet, ucOutros };

enum class TtpProp : std::uint8_t { tpTACAgregado, tpTACIndependente, tpOutros };

enum class TUnidMed : std::uint8_t { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };

enum class TTipoNavegacao : std::uint8_t { tnInterior, tnCabotagem };

enum class TindIEDest : std::uint8_t { inContribuinte, inIsento, inNaoContribuinte };

enum class TRegTribISSQN : std::uint8_t {
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};

enum class TindIncentivo : std::uint8_t { iiSim, iiNao };

enum class TRegTrib : std::uint8_t { RTRegimeNormal, RTSimplesNacional };

enum class TindRatISSQN : std::uint8_t { irSim, irNao };

enum class TindRegra : std::uint8_t { irArredondamento, irTruncamento };

enum class TCodigoMP : std::uint8_t {
    mpDinheiro,
    mpCheque,
    mpCartaodeCredito,
    mpCartaodeDebito,
    mpCreditoLoja,
    mpValeAlimentacao,
    mpValeRefeicao,
    mpValePresente,
    mpValeCombustivel,
    mpBoletoBancario,
    mpDepositoBancario,
    mpPagamentoInstantaneo,
    mpTransfBancario,
    mpProgramaFidelidade,
    mpSemPagamento,
    mpOutros
};

enum class TSituacaoDFe : std::uint8_t { snAutorizado, snDenegado, snCancelado, snEncerrado };

enum class TtpEnteGov : std::uint8_t {
    tcgNenhum,
    tcgUniao,
    tcgEstados,
    tcgDistritoFederal,
    tcgMunicipios,
    tcgConsorcioPublico,
    tcgComiteGestorIBS
};

enum class TtpOperGov : std::uint8_t {
    togNenhum,
    togFornecimento,
    togRecebimentoPag,
    togFornecimentoPagRealizado,
    togRecebimentoPagFornecPosterior
};

enum class TCSTIBSCBS : std::uint8_t {
    cstNenhum,
    cst000,
    cst010,
    cst011,
    cst200,
    cst220,
    cst221,
    cst222,
    cst400,
    cst410,
    cst510,
    cst515,
    cst550,
    cst620,
    cst800,
    cst810,
    cst811,
    cst820,
    cst830
};

enum class TcCredPres : std::uint8_t {
    cpNenhum,
    cp01,
    cp02,
    cp03,
    cp04,
    cp05,
    cp06,
    cp07,
    cp08,
    cp09,
    cp10,
    cp11,
    cp12,
    cp13
};

enum class TIndAceitacao : std::uint8_t { iaNaoAceite, iaAceite };

enum class TCSTIcms : std::uint8_t {
    cstVazio,
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    cstICMSOutraUF,
    cstICMSSN,
    cstPart10,
    cstPart90,
    cstRep41,
    cstRep60,
    cst02,
    cst15,
    cst53,
    cst61,
    cst01,
    cst12,
    cst13,
    cst14,
    cst21,
    cst72,
    cst73,
    cst74,
    cstPart20
};

enum class TOrtaTipoEvento : std::uint8_t {
    teNaoMapeado,
    teCCe,
    teCancelamento,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada,
    teEncerramento,
    teEPEC,
    teInclusaoCondutor,
    teMultiModal,
    teRegistroPassagem,
    teRegistroPassagemBRId,
    teEPECNFe,
    teRegistroCTe,
    teRegistroPassagemNFeCancelado,
    teRegistroPassagemNFeRFID,
    teCTeCancelado,
    teMDFeCancelado,
    teVistoriaSuframa,
    tePedProrrog1,
    tePedProrrog2,
    teCanPedProrrog1,
    teCanPedProrrog2,
    teEventoFiscoPP1,
    teEventoFiscoPP2,
    teEventoFiscoCPP1,
    teEventoFiscoCPP2,
    teRegistroPassagemNFe,
    teConfInternalizacao,
    teCTeAutorizado,
    teMDFeAutorizado,
    tePrestDesacordo,
    teGTV,
    teMDFeAutorizado2,
    teNaoEmbarque,
    teMDFeCancelado2,
    teMDFeAutorizadoComCTe,
    teRegPasNfeProMDFe,
    teRegPasNfeProMDFeCte,
    teRegPasAutMDFeComCte,
    teCancelamentoMDFeAutComCTe,
    teAverbacaoExportacao,
    teAutCteComplementar,
    teCancCteComplementar,
    teCTeSubstituicao,
    teCTeAnulacao,
    teLiberacaoEPEC,
    teLiberacaoPrazoCanc,
    teAutorizadoRedespacho,
    teautorizadoRedespIntermed,
    teAutorizadoSubcontratacao,
    teautorizadoServMultimodal,
    teCancSubst,
    teAlteracaoPoltrona,
    teComprEntrega,
    teCancComprEntrega,
    teInclusaoDFe,
    teAutorizadoSubstituicao,
    teAutorizadoAjuste,
    teLiberacaoPrazoCancelado,
    tePagamentoOperacao,
    teExcessoBagagem,
    teEncerramentoFisco,
    teComprEntregaNFe,
    teCancComprEntregaNFe,
    teAtorInteressadoNFe,
    teComprEntregaCTe,
    teCancComprEntregaCTe,
    teConfirmaServMDFe,
    teAlteracaoPagtoServMDFe,
    teCancPrestDesacordo,
    teInsucessoEntregaCTe,
    teCancInsucessoEntregaCTe,
    teInsucessoEntregaNFe,
    teCancInsucessoEntregaNFe,
    teConcFinanceira,
    teCancConcFinanceira,
    teRegistroPassagemMDFe,
    teCancGenerico,
    tePagIntegLibCredPresAdq,
    teImporALCZFM,
    tePerecPerdaRouboFurtoTranspContratFornec,
    teFornecNaoRealizPagAntec,
    teSolicApropCredPres,
    teDestItemConsPessoal,
    tePerecPerdaRouboFurtoTranspContratAqu,
    teAceiteDebitoApuracaoNotaCredito,
    teImobilizacaoItem,
    teSolicApropCredCombustivel,
    teSolicApropCredBensServicos,
    teManifPedTransfCredIBSSucessao,
    teManifPedTransfCredCBSSucessao,
    teAtualizacaoDataPrevisaoEntrega,
    teVinculoPgto,
    teCancVinculoPgto
};

enum class TOrtaTagAssinatura : std::uint8_t {
    taSempre,
    taNunca,
    taSomenteSeAssinada,
    taSomenteParaNaoAssinada
};

enum class TPosRecibo : std::uint8_t { prCabecalho, prRodape, prEsquerda };

enum class TPosReciboLayout : std::uint8_t { prlPadrao, prlBarra };

enum class TSchemaDFe : std::uint8_t {
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schresCTe,
    schprocCTe,
    schprocCTeOS,
    schprocEventoCTe,
    schresMDFe,
    schprocMDFe,
    schprocEventoMDFe,
    schresBPe,
    schprocBPe,
    schprocEventoBPe,
    schprocGTVe,
    schprocCTeSimp
};

namespace OrtaDFe::Conversao {

QString TpImpToStr(TOrtaTipoImpressao value);
bool TryStrToTpImp(const QString& code, TOrtaTipoImpressao& value);
TOrtaTipoImpressao StrToTpImp(const QString& code);
QString TipoAmbienteToStr(TOrtaTipoAmbiente value);
bool TryStrToTipoAmbiente(const QString& code, TOrtaTipoAmbiente& value);
TOrtaTipoAmbiente StrToTipoAmbiente(const QString& code);
bool TryStrToTipoEmissao(const QString& code, TOrtaTipoEmissao& value);
TOrtaTipoEmissao StrToTipoEmissao(const QString& code);
QString procEmiToStr(TOrtaProcessoEmissao value);
bool TryStrToProcEmi(const QString& code, TOrtaProcessoEmissao& value);
TOrtaProcessoEmissao StrToprocEmi(const QString& code);
QString TpModalToStr(TModal value);
bool TryStrToTpModal(const QString& code, TModal& value);
TModal StrToTpModal(const QString& code);
QString TIndicadorToStr(TIndicador value);
bool TryStrToTIndicador(const QString& code, TIndicador& value);
TIndicador StrToTIndicador(const QString& code);
QString TIndicadorExToStr(TIndicadorEx value);
bool TryStrToTIndicadorEx(const QString& code, TIndicadorEx& value);
TIndicadorEx StrToTIndicadorEx(const QString& code);
QString tpNFToStr(TTipoNFe value);
QString OrigToStr(TOrigemMercadoria value);
QString CSOSNIcmsToStr(TCSOSNIcms value);
QString CSTPISToStr(TCSTPis value);
QString CSTCOFINSToStr(TCSTCofins value);
QString TpRodadoToStr(TTipoRodado value);
bool TryStrToTpRodado(const QString& code, TTipoRodado& value);
TTipoRodado StrToTpRodado(const QString& code);
QString TpCarroceriaToStr(TTipoCarroceria value);
bool TryStrToTpCarroceria(const QString& code, TTipoCarroceria& value);
TTipoCarroceria StrToTpCarroceria(const QString& code);
QString tpIntegraToStr(TtpIntegra value);
QString UnidTranspToStr(TUnidTransp value);
bool TryStrToUnidTransp(const QString& code, TUnidTransp& value);
TUnidTransp StrToUnidTransp(const QString& code);
QString UnidCargaToStr(TUnidCarga value);
bool TryStrToUnidCarga(const QString& code, TUnidCarga& value);
TUnidCarga StrToUnidCarga(const QString& code);
QString TpPropToStr(TtpProp value);
bool TryStrToTpProp(const QString& code, TtpProp& value);
TtpProp StrToTpProp(const QString& code);
QString UnidMedToStr(TUnidMed value);
bool TryStrToUnidMed(const QString& code, TUnidMed& value);
TUnidMed StrToUnidMed(const QString& code);
QString TpNavegacaoToStr(TTipoNavegacao value);
bool TryStrToTpNavegacao(const QString& code, TTipoNavegacao& value);
TTipoNavegacao StrToTpNavegacao(const QString& code);
QString indIEDestToStr(TindIEDest value);
bool TryStrToindIEDest(const QString& code, TindIEDest& value);
TindIEDest StrToindIEDest(const QString& code);
QString RegTribISSQNToStr(TRegTribISSQN value);
QString indIncentivoToStr(TindIncentivo value);
QString tpEnteGovToStr(TtpEnteGov value);
bool TryStrTotpEnteGov(const QString& code, TtpEnteGov& value);
TtpEnteGov StrTotpEnteGov(const QString& code);
QString tpOperGovToStr(TtpOperGov value);
bool TryStrTotpOperGov(const QString& code, TtpOperGov& value);
TtpOperGov StrTotpOperGov(const QString& code);
QString CSTIBSCBSToStr(TCSTIBSCBS value);
bool TryStrToCSTIBSCBS(const QString& code, TCSTIBSCBS& value);
TCSTIBSCBS StrToCSTIBSCBS(const QString& code);
QString cCredPresToStr(TcCredPres value);
bool TryStrTocCredPres(const QString& code, TcCredPres& value);
TcCredPres StrTocCredPres(const QString& code);
QString indAceitacaoToStr(TIndAceitacao value);
bool TryStrToIndAceitacao(const QString& code, TIndAceitacao& value);
TIndAceitacao StrToIndAceitacao(const QString& code);
QString CSTICMSToStr(TCSTIcms value);
bool TryStrToCSTICMS(const QString& code, TCSTIcms& value);
TCSTIcms StrToCSTICMS(const QString& code);
QString TpEventoToStr(TOrtaTipoEvento value);

// CSOSN group under which the NF-e writes the value.
QString CSOSNToStrTagPos(TCSOSNIcms value);

} // namespace OrtaDFe::Conversao

} // namespace ortaga::fiscal

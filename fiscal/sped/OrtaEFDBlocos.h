/*
 * Defines the vocabulary shared by the EFD ICMS/IPI blocks: the exception types, the coded
 * indicators, the base of the block openers, the event hooks and the functions that turn
 * indicators into file codes. The register classes store enum members, and the text appears only
 * when a converter is called. The enums are unscoped on purpose of use: they convert to int by
 * themselves, which the converters rely on for table lookups and range checks. Their members also
 * share one namespace, so each name must be unique across all the enums here.
 */
#pragma once

#include "OrtaTXTClass.h"

namespace ortaga::fiscal::sped {

// Exceptions of the EFD writers. Where a writer raises "the general error" it raises ortaga::Erro.
class EOrtaSPEDException : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

// Raised by the converters that reject an unknown value. It derives from EOrtaSPEDException and
// through it from ortaga::Erro, so a handler for this type must stand before one for either base.
class EOrtaSPEDFiscalException : public EOrtaSPEDException {
public:
    using EOrtaSPEDException::EOrtaSPEDException;
};

} // namespace ortaga::fiscal::sped

// Coded indicators of the EFD ICMS/IPI registers. The order of the members is fixed: indicators written
// as integers write the member's position.
namespace ortaga::fiscal::sped::efd {

// The member for "with data" is 0, so a zeroed variable would announce data; TOpenBlocos sets its
// field explicitly.
enum TOrtaIndMov { imComDados, imSemDados };
// Written as a letter through IndPerfilToStr, whose table follows this order.
enum TOrtaIndPerfil { pfPerfilA, pfPerfilB, pfPerfilC, pfPerfilD, pfNenhum };
enum TOrtaIndAtiv { atIndustrial, atOutros };
// Ordered from oldest to newest, because code compares versions with >=. CodVerToStr also derives
// the code from the position, so a new version goes at the end, and the limit in that function
// must be raised with it.
enum TOrtaVersaoLeiauteSPEDFiscal {
    vlVersao100,
    vlVersao101,
    vlVersao102,
    vlVersao103,
    vlVersao104,
    vlVersao105,
    vlVersao106,
    vlVersao107,
    vlVersao108,
    vlVersao109,
    vlVersao110,
    vlVersao111,
    vlVersao112,
    vlVersao113,
    vlVersao114,
    vlVersao115,
    vlVersao116,
    vlVersao117,
    vlVersao118,
    vlVersao119
};
enum TOrtaCodFin { raOriginal, raSubstituto };
enum TOrtaTipoItem {
    tiMercadoriaRevenda,
    tiMateriaPrima,
    tiEmbalagem,
    tiProdutoProcesso,
    tiProdutoAcabado,
    tiSubproduto,
    tiProdutoIntermediario,
    tiMaterialConsumo,
    tiAtivoImobilizado,
    tiServicos,
    tiOutrosInsumos,
    tiOutras
};
enum TOrtaIndOper { tpEntradaAquisicao, tpSaidaPrestacao };
enum TOrtaIndEmit { edEmissaoPropria, edTerceiros };
enum TOrtaIndPgto { tpVista, tpPrazo, tpOutros, tpSemPagamento, tpNenhum };
// Each member picks a row of the table in IndFrtToStr. tfNenhum must stay last, because that
// function uses it as its upper bound; a new member before it needs a row at the same position.
enum TOrtaIndFrt {
    tfPorContaEmitente,
    tfPorContaDestinatario,
    tfPorContaTerceiros,
    tfProprioPorContaRemetente,
    tfProprioPorContaDestinatario,
    tfSemCobrancaFrete,
    tfNenhum
};
enum TOrtaTipoFreteRedespacho {
    frSemRedespacho,
    frPorContaEmitente,
    frPorContaDestinatario,
    frOutros,
    frNenhum
};
enum TOrtaOrigemProcesso { opSefaz, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros, opNenhum };
enum TOrtaIndTipoOperacaoST { toCombustiveisLubrificantes, toLeasingVeiculos, toRecusadeRecebimento };
enum TOrtaDoctoArrecada { daEstadualArrecadacao, daGNRE };
enum TOrtaTipoTransporte {
    ttRodoviario,
    ttFerroviario,
    ttRodoFerroviario,
    ttAquaviario,
    ttDutoviario,
    ttAereo,
    ttOutros
};
enum TOrtaDoctoImporta { diImportacao, diSimplificadaImport, diUnicaImport };
enum TOrtaTipoTitulo { tcDuplicata, tcCheque, tcPromissoria, tcRecibo, tcOutros };
enum TOrtaIndMovFisica { mfSim, mfNao };
enum TOrtaApuracaoIPI { iaMensal, iaDecendial, iaNenhum };
enum TOrtaTipoBaseMedicamento {
    bmCalcTabeladoSugerido,
    bmCalMargemAgregado,
    bmCalListNegativa,
    bmCalListaPositiva,
    bmCalListNeutra
};
enum TOrtaTipoProduto { tpSimilar, tpGenerico, tpMarca };
enum TOrtaTipoArmaFogo { tafPermitido, tafRestrito };
enum TOrtaIndVeicOper { tovVendaPConcess, tovFaturaDireta, tovVendaDireta, tovVendaDConcess, tovVendaOutros };
enum TOrtaIndRec { trPropria, trTerceiro };
enum TOrtaTipoVeiculo { tvEmbarcacao, tvEmpuradorRebocador };
enum TOrtaTipoNavegacao { tnInterior, tnCabotagem };
// Written as the position in two digits, from "00" for sdRegular to "08" for sdRegimeEspecNEsp.
// CodSitToStr holds the count of nine as a number, so it does not follow an addition here by
// itself.
enum TOrtaCodSit {
    sdRegular,
    sdExtempRegular,
    sdCancelado,
    sdCanceladoExtemp,
    sdDoctoDenegado,
    sdDoctoNumInutilizada,
    sdFiscalCompl,
    sdExtempCompl,
    sdRegimeEspecNEsp
};
enum TOrtaTipoTarifa { tipExp, tipEnc, tipCI, tipOutra };
enum TOrtaNaturezaFrete { nfNegociavel, nfNaoNegociavel };
enum TOrtaIndReceita {
    recServicoPrestado,
    recCobrancaDebitos,
    recVendaMerc,
    recServicoPrePago,
    recOutrasProprias,
    recTerceiroCoFaturamento,
    recTerceiroOutras
};
enum TOrtaServicoPrestado {
    spTelefonia,
    spComunicacaoDados,
    spTVAssinatura,
    spAcessoInternet,
    spMultimidia,
    spOutros
};
enum TOrtaMovimentoST { mstSemOperacaoST, mstComOperacaoST };
enum TOrtaTipoAjuste { ajDebito, ajCredito };
enum TOrtaOrigemDocto { odPorcessoJudicial, odProcessoAdminist, odPerDcomp, odDocumentoFiscal, odOutros };
enum TOrtaIndProp { piInformante, piInformanteNoTerceiro, piTerceiroNoInformante };
enum TOrtaTipoDocto { docDeclaracaoExportacao, docDeclaracaoSimplesExportacao, docDeclaracaoUnicaExportacao };
enum TOrtaExportacao { exDireta, exIndireta };
// Kept in K010. Block K only asks whether the value is itlCompleto, so itlRestritoSaldoEstoque
// leaves out the full-only registers just as itlSimplificado does.
enum TOrtaIndTipoLeiaute { itlSimplificado, itlCompleto, itlRestritoSaldoEstoque };
// The first member is the preset of K200 and K280.
enum TOrtaIndEstoque { estPropInformantePoder, estPropInformanteTerceiros, estPropTerceirosInformante };
enum TOrtaConhecEmbarque {
    ceAWB,
    ceMAWB,
    ceHAWB,
    ceCOMAT,
    ceRExpressas,
    ceEtiqREspressas,
    ceHrExpressas,
    ceAV7,
    ceBL,
    ceMBL,
    ceHBL,
    ceCTR,
    ceDSIC,
    ceComatBL,
    ceRWB,
    ceHRWB,
    ceTifDta,
    ceCP2,
    ceNaoIATA,
    ceMNaoIATA,
    ceHNaoIATA,
    ceCOutros
};
enum TOrtaMedicao { medAnalogico, medDigital };
// The last two letters of each name are the code in the file: mbcSI gives "SI". The table in
// MovimentoBensToStr must keep this order.
enum TOrtaMovimentoBens { mbcSI, mbcIM, mbcIA, mbcCI, mbcMC, mbcBA, mbcAT, mbcPE, mbcOT };
// gtNenhum takes position 0, which makes the position of the other members equal to their code,
// such as 7 for gtB107.
enum TOrtaGrupoTensao {
    gtNenhum,
    gtA1,
    gtA2,
    gtA3,
    gtA3a,
    gtA4,
    gtAS,
    gtB107,
    gtB108,
    gtB209,
    gtB2Rural,
    gtB2Irrigacao,
    gtB3,
    gtB4a,
    gtB4b
};
enum TOrtaClasseConsumo {
    ccComercial,
    ccConsumoProprio,
    ccIluminacaoPublica,
    ccIndustrial,
    ccPoderPublico,
    ccResidencial,
    ccRural,
    ccServicoPublico
};
// TipoLigacaoToInt tests the range from the first to the last member, so a member added after
// tlTrifasico would come out as 0 until that test is widened.
enum TOrtaTpLigacao { tlNenhum, tlMonofasico, tlBifasico, tlTrifasico };
enum TOrtaDispositivo { cdaFormSeguranca, cdaFSDA, cdaNFe, cdaFormContinuo, cdaBlocos, cdaJogosSoltos };
enum TOrtaTpAssinante {
    assNenhum,
    assComercialIndustrial,
    assPodrPublico,
    assResidencial,
    assPublico,
    assSemiPublico,
    assOutros
};
enum TOrtaMotInv {
    miFinalPeriodo,
    miMudancaTributacao,
    miBaixaCadastral,
    miRegimePagamento,
    miDeterminacaoFiscos,
    miControleMercadoriaSujeitaST
};
enum TOrtaMovimentoDIFAL { mDifalSemOperacaoICMS, mDifalComOperacaoICMS };
// The position is not the code for tidOutros: it is 3 here and "9" in the file, so convert it with
// IndicadorDeducaoToStr instead of writing the integer.
enum TOrtaIndicadorDeducao { tidCompensacaoISS, tidBeneficioFiscal, tidDecisaoAdministrativa, tidOutros };
// The same holds for tipOutros, position 3 and code "9".
enum TOrtaIndicadorProcesso { tipSefin, tipJusticaFederal, tipJusticaEstadual, tipOutros };
enum TOrtaIndicadorObrigacao { tioISSProprio, tioISSSubstituto, tioISSUniprofissionais };
// With fedcNaoDefinida at 0 the other members have the values of their codes, 1 to 3.
enum TOrtaFinalidadeEmissaoDocumentoEletronico {
    fedcNaoDefinida,
    fedcNormal,
    fedcSubstituicao,
    fedcNormalComAjuste
};
// There is no member for "not set": a zeroed variable reads as iedaContribuinteICMS and is written
// as 1.
enum TOrtaIndicadorDestinatarioAcessante {
    iedaContribuinteICMS,
    iedaContribuinteIsentoInscricaoCadastroICMS,
    iedaNaoContribuinte
};
// Positions 1, 2 and 3 stand for the codes "0", "3" and "4", so the integer must not be written
// directly.
enum TOrtaFinEmissaoFaturaEletronica { ffcNaoDefinida, ffcNormal, ffcSubstituicao, ffcAjuste };
enum TOrtaTipoFaturamentoDocumentoEletronico {
    tfdeFaturamentoNormal,
    tfdeFaturamentoCentralizado,
    tfdeCofaturamento
};
enum TOrtaIndicadorFormaPagto { fpgPrePago, fpgPosPago };
// Reason of an ICMS refund (C176): the member's value is its code.
enum TOrtaMotivoRessarcimento {
    mrNenhum = 0,
    mrVendaOutraUF = 1,
    mrSaidaIsentaNaoIncidencia = 2,
    mrPerdaDeterioracao = 3,
    mrFurtoRoubo = 4,
    mrExportacao = 5,
    mrVendaSimplesNacional = 6,
    // The values jump from 6 to 9, so a position counted by hand is wrong here;
    // MotivoRessarcimentoToStr gives empty text for 7 and 8 and for mrNenhum.
    mrOutros = 9
};

// Opener register (X001) of every block: starts without data.
class TOpenBlocos {
public:
    // Virtual because blocks derive their opener from this class, as TRegistroK001 does; deleting
    // one through a base pointer needs it.
    virtual ~TOpenBlocos() = default;
    TOrtaIndMov IND_MOV() const { return FIND_MOV; }
    void SetIND_MOV(TOrtaIndMov Value) { FIND_MOV = Value; }

protected:
    // Protected, so a derived opener can set it directly; other code goes through SetIND_MOV.
    TOrtaIndMov FIND_MOV = imSemDados;
};

// Before, on and after hooks of one register's lines (see TOrtaTXTClass::AddEvento and Add).
struct TEventosRegistro {
    TWriteRegistroEvent OnBefore;
    TWriteRegistroEvent OnWrite;
    TWriteRegistroEvent OnAfter;
};

using ortaga::NumeroExato;

// Except where noted below, a value that is no member gives empty text and no error, so a wrong
// cast shows up only as an empty field.
QString CodVerToStr(TOrtaVersaoLeiauteSPEDFiscal AValue);
QString IndPerfilToStr(TOrtaIndPerfil AValue);
QString IndOperToStr(TOrtaIndOper AValue);
QString IndEmitToStr(TOrtaIndEmit AValue);
QString CodSitToStr(TOrtaCodSit AValue);
QString GrupoTensaoToStr(TOrtaGrupoTensao AValue);
QString MovimentoBensToStr(TOrtaMovimentoBens AValue);
QString MotivoRessarcimentoToStr(TOrtaMotivoRessarcimento AValue);
QString IndicadorDeducaoToStr(TOrtaIndicadorDeducao AValue);
QString IndicadorProcessoToStr(TOrtaIndicadorProcesso AValue);
QString IndicadorObrigacaoToStr(TOrtaIndicadorObrigacao AValue);
// Returns 0 for a value that is no member.
int TipoLigacaoToInt(TOrtaTpLigacao AValue);
// Raises EOrtaSPEDFiscalException for a value that is no member, as do
// IndicadorDestinatarioAcessanteToInt and FinEmissaoFatEletToStr.
QString FinalidadeEmissaoDocEletToStr(TOrtaFinalidadeEmissaoDocumentoEletronico AValue);
int IndicadorDestinatarioAcessanteToInt(TOrtaIndicadorDestinatarioAcessante AValue);
QString IndFormaPagtoToStr(TOrtaIndicadorFormaPagto AValue);
QString FinEmissaoFatEletToStr(TOrtaFinEmissaoFaturaEletronica AValue);
QString TipoFaturamentoDOCeToStr(TOrtaTipoFaturamentoDocumentoEletronico AValue);
QString IndTipoOperacaoStToStr(TOrtaIndTipoOperacaoST AValue);
// IND_FRT code of a document by the period start: before 2012, from 2012 (the goods documents change again
// in 2018; the transport documents already from 2012-07 on). Empty for tfNenhum.
enum TPeriodoFrete { pfAte2011, pf2012a2017, pfDesde2018 };
// The caller chooses the period, whose position is the column of the code table.
// tfProprioPorContaRemetente gives "1", "0" and "3" in the three periods. The result points to a
// string literal, so it stays valid and must not be freed.
const char* IndFrtToStr(TOrtaIndFrt AValue, TPeriodoFrete periodo);

} // namespace ortaga::fiscal::sped::efd

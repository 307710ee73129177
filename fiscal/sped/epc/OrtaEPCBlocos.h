/*
 * Defines the enumerations in which register records keep their coded fields, and declares the
 * functions that turn such a value into its written code. A record stores the enumerator; the code
 * appears only when a line is written, through a ToStr function that gives a QString or an Ascii
 * function that gives a pointer. The enumerations are unscoped, so their members share one
 * namespace: a new member name must differ from those of the other lists, and a member converts to
 * int without a cast. The number of a member is its position, which in many lists differs from its
 * code.
 */
#pragma once

#include "OrtaEFDBlocos.h"

#include <QString>

#include <cstddef>

// Coded fields of the EFD Contribuições registers and the codes they are written with. The members of
// every enumeration are in a fixed order: a new register starts with each coded field at its first member.
namespace ortaga::fiscal::sped::epc {

using ortaga::NumeroExato;
// Openers (X001) say whether their block has data, as in the other EFD files.
using ::ortaga::fiscal::sped::efd::imComDados;
using ::ortaga::fiscal::sped::efd::imSemDados;
using ::ortaga::fiscal::sped::efd::TOrtaIndMov;

// Value 0 is the oldest layout in the list, written "001", so a field left at its first member
// names that layout and not the latest one.
enum TOrtaVersaoLeiauteSPEDContribuicoes {
    vlVersao100,
    vlVersao101,
    vlVersao200,
    vlVersao201,
    vlVersao202,
    vlVersao310,
    vlVersao320
};

// The original is value 0, so a rectifying file has to be marked as such explicitly.
enum TOrtaTipoEscrit { tpEscrOriginal, tpEscrRetificadora };

// indNenhum stands last, as value 5. A field for which no special situation applies has to be set
// to it, because the first member means an opening.
enum TOrtaIndSitEsp {
    indSitAbertura,
    indSitCisao,
    indSitFusao,
    indSitIncorporacao,
    indSitEncerramento,
    indNenhum
};

// The "none" member is the last one, value 6. Value 0 already states a general business company.
enum TOrtaIndNatPJ {
    indNatPJSocEmpresariaGeral,
    indNatPJSocCooperativa,
    indNatPJEntExclusivaFolhaSal,
    indNatPJSocEmpresariaGeralSCP,
    indNatPJSocCooperativaSCP,
    indNatPJSocContaParticante,
    indNatPJNenhum
};

// The last member is the general "others" case; value 0 already states industrial activity.
enum TOrtaIndAtiv {
    indAtivIndustrial,
    indAtivPrestadorServico,
    indAtivComercio,
    indAtivoFincanceira,
    indAtivoImobiliaria,
    indAtivoOutros
};

enum TOrtaCodIncTrib { codEscrOpIncNaoCumulativo, codEscrOpIncCumulativo, codEscrOpIncAmbos };

enum TOrtaIndAproCred { indMetodoApropriacaoDireta, indMetodoDeRateioProporcional };

enum TOrtaCodTipoCont { codIndTipoConExclAliqBasica, codIndTipoAliqEspecificas };

// Cash basis is value 0, with the two accrual forms after it, consolidated before detailed.
enum TOrtaIndRegCum { codRegimeCaixa, codRegimeCompetEscritConsolidada, codRegimeCompetEscritDetalhada };

// Twelve kinds with values 0 to 11. tiOutras closes the list, after tiOutrosInsumos, and the two
// are different kinds.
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

// The value equals the number of the table: codIndTabIV is 4 and codIndiTabXII is 12. Value 0
// means that there is no table. Only an addition at the end keeps this agreement.
enum TOrtaIndCodIncidencia {
    codIndiTabNaoTem,
    codIndTabI,
    codIndTabII,
    codIndTabIII,
    codIndTabIV,
    codIndTabV,
    codIndTabVI,
    codIndTabVII,
    codIndTabVIII,
    codIndTabIX,
    codIndTabX,
    codIndTabXI,
    codIndiTabXII
};

enum TOrtaNaturezaConta { ncgAtivo, ncgPassivo, ncgLiquido, ncgResultado, ncgCompensacao, ncgOutras };

// Synthetic is 0 and analytic is 1, so a field left at its first member describes a synthetic
// account.
enum TOrtaIndCTA { indCTASintetica, indCTAnalitica };

enum TOrtaIndOper { itoContratado, itoPrestado };

// Own or third-party issue, as in TOrtaEmitente below, but a separate type: C++ does not convert
// one into the other without a cast.
enum TOrtaIndEmit { iedfProprio, iedfTerceiro };

enum TOrtaEmitente { edEmissaoPropria, edTerceiros };

enum TOrtaIndTipoOper { tpEntradaAquisicao, tpSaidaPrestacao };

// Regular, cancelled and complementary each stand right before their extemporaneous form, so the
// pairs are 0 and 1, 2 and 3, 6 and 7. The cpp table writes the value itself with two digits.
enum TOrtaCodSit {
    sdfRegular,
    sdfExtRegular,
    sdfCancelado,
    sdfExtCancelado,
    sdfDenegado,
    sdfInutilizado,
    sdfComplementar,
    sdfExtComplementar,
    sdfEspecial
};

// Not interchangeable with TOrtaCodSit: csfCancelado is value 1 and sdfCancelado is value 2,
// although both are written "02". A cast between the two types would turn a cancelled document
// into another situation.
enum TOrtaCodSitF { csffRegular, csfCancelado, csfOutros };

// Value 0 says payment in cash. No payment and no information are separate members, values 2 and
// 3, and have to be chosen explicitly.
enum TOrtaIndPgto { tpVista, tpPrazo, tpSemPagamento, tpNenhum };

// tfNenhum is the last member, value 6, and differs from tfSemCobrancaFrete, value 5, which states
// that there is no freight charge.
enum TOrtaIndFrt {
    tfPorContaEmitente,
    tfPorContaDestinatario,
    tfPorContaTerceiros,
    tfProprioPorContaEmitente,
    tfProprioPorContaDestinatario,
    tfSemCobrancaFrete,
    tfNenhum
};

// "Yes" is 0 and "no" is 1. Used as a bool, mfSim would read as false, so compare with the member
// and do not test the number.
enum TOrtaIndMovFisica { mfSim, mfNao };

// iaVazio comes last; value 0 stands for monthly assessment.
enum TOrtaApuracaoIPI { iaMensal, iaDecendial, iaVazio };

enum TOrtaDoctoImporta { diImportacao, diSimplificadaImport };

enum TOrtaIndEscrituracao { IndEscriConsolidado, IndEscriIndividualizado };

enum TOrtaLocalExecServico { lesExecutPais, lesExecutExterior };

// opNenhum is value 3, so a record without a process has to be given it; value 0 names the federal
// courts.
enum TOrtaOrigemProcesso { opJusticaFederal, opSecexRFB, opOutros, opNenhum };

// One of the lists that put the vazio member first: a field left at its first member claims no
// credit basis. Values 1 to 18 equal the written codes, from bccAqBensRevenda, "01", to
// bccEstoqueAberturaBens, "18".
enum TOrtaNatBcCred {
    bccVazio,
    bccAqBensRevenda,
    bccAqBensUtiComoInsumo,
    bccAqServUtiComoInsumo,
    bccEnergiaEletricaTermica,
    bccAluguelPredios,
    bccAluguelMaqEquipamentos,
    bccArmazenagemMercadoria,
    bccConArrendamentoMercantil,
    bccMaqCredDepreciacao,
    bccMaqCredAquisicao,
    bccAmortizacaoDepreciacaoImoveis,
    bccDevolucaoSujeita,
    bccOutrasOpeComDirCredito,
    bccAtTransporteSubcontratacao,
    bccAtImobCustoIncorrido,
    bccAtImobCustoOrcado,
    bccAtPresServ,
    bccEstoqueAberturaBens
};

// Unlike TOrtaNatBcCred, the vazio member is last, value 2, and value 0 already states an origin.
enum TOrtaIndOrigCred { opcMercadoInterno, opcImportacao, opcVazio };

enum TOrtaNaturezaFrtContratado {
    nfcVendaOnusEstVendedor,
    nfcVendaOnusAdquirente,
    nfcCompraGeraCred,
    nfcCompraNaoGeraCred,
    nfcTransfAcabadosPJ,
    nfcTransfNaoAcabadosPJ,
    nfcOutras
};

// Differs from TOrtaInd_Rec further down by one underscore only. The members are unrelated, so
// check which of the two types a field has.
enum TOrtaIndRec {
    irPropServPrestados,
    irPropCobDebitos,
    irPropServPrePagAnterior,
    irPropServPrePagAtual,
    irPropServOutrosComunicacao,
    irCFaturamento,
    irServAFaturar,
    irNaoAcumulativa,
    irTerceiros,
    irOutras
};

enum TOrtaIndTpOperacaoReceita {
    indRepCustosDespesasEncargos,
    indRepReceitaAuferida,
    indRepReceitaNaoAuferida
};

// Six members with values 0 to 5, while the codes run from "01" to "99" and leave out "02". Use
// IdentBemImobToStr and not the number.
enum TOrtaIdentBemImob {
    iocEdificacoesBenfeitorias,
    iocInstalacoes,
    iocMaquinas,
    iocEquipamentos,
    iocVeiculos,
    iocOutros
};

enum TOrtaIndUtilBemImob {
    ubiProducaoBensDestinadosVenda,
    ubiPrestacaoServicos,
    ubiLocacaoTerceiros,
    ubiOutros
};

// The order follows the written codes and not the length: the 6-month member comes after the
// 48-month one. A comparison with less-than therefore says nothing about which term is shorter.
enum TOrtaIndNrParc { inrIntegral, inr12Meses, inr24Meses, inr48Meses, inr6Meses, inrOutra };

// Identifies what a receipt is itemised by, such as customer or tax document. It is a different
// type from TOrtaIndRec above.
enum TOrtaInd_Rec {
    crCliente,
    crAdministradora,
    crTituloDeCredito,
    crDocumentoFiscal,
    crItemVendido,
    crOutros
};

enum TOrtaIndNatRetFonte {
    indRetOrgAutarquiasFundFederais,
    indRetEntAdmPublicaFederal,
    indRetPesJuridicasDireitoPri,
    indRecolhimentoSociedadeCoop,
    indRetFabricanteMaqVeiculos,
    indOutrasRetencoes
};

// The non-cumulative regime is value 0 and the cumulative one is value 1.
enum TOrtaIndNatDeducao { indNaoAcumulativa, indAcumulativa };

enum TOrtaIndOrigemDiversas {
    indCredPreMed,
    indCredAdmRegCumulativoBeb,
    indContribSTZFM,
    indSTNaoOCFatoGeradorPres,
    indOutrasDeducoes
};

// Three runs: RTMI from 0 to 8, RNTMI from 9 to 16 and RE from 17 to 25. They do not match member
// by member, since ccRTMIAtivImobiliaria and ccREPreAgroindustriaPCR have no counterpart in the
// other runs. No fixed step leads from one run to the next: ccRTMIImportacao is 6 and
// ccRNTMIImportacao is 15, but ccRTMIOutros is 8 and ccRNTMIOutros is 16.
enum TOrtaCodCred {
    ccRTMIAliqBasica,
    ccRTMIAliqDiferenciada,
    ccRTMIAliqUnidProduto,
    ccRTMIEstAbertura,
    ccRTMIAquiEmbalagem,
    ccRTMIPreAgroindustria,
    ccRTMIImportacao,
    ccRTMIAtivImobiliaria,
    ccRTMIOutros,
    ccRNTMIAliqBasica,
    ccRNTMIAliqDiferenciada,
    ccRNTMIAliqUnidProduto,
    ccRNTMIEstAbertura,
    ccRNTMIAquiEmbalagem,
    ccRNTMIPreAgroindustria,
    ccRNTMIImportacao,
    ccRNTMIOutros,
    ccREAliqBasica,
    ccREAliqDiferenciada,
    ccREAliqUnidProduto,
    ccREEstAbertura,
    ccREAquiEmbalagem,
    ccREPreAgroindustria,
    ccREPreAgroindustriaPCR,
    ccREImportacao,
    ccREOutros
};

enum TOrtaIndCredOri { icoOperProprias, icoEvenFusaoCisao };

enum TOrtaIndDescCred { idcTotal, idcParcial };

// A new member needs a row in kCodAjLinhas as well, because CodAjToStr is strict and raises for a
// value without one. The same holds for the other lists read through codigoEstrito.
enum TOrtaCodAj {
    codAjAcaoJudicial,
    codAjProAdministrativo,
    codAjLegTributaria,
    codAjEspRTI,
    codAjOutrasSituacaoes,
    codAjEstorno,
    codAjCPRBAdocaoRegCaixa,
    codAjCPRBDiferValRecPer,
    codAjCPRBAdicValDifPerAnt,
    codAjLCP224Isencao,
    codAjLCP224AliqZero,
    codAjLCP224ConcesCredTrib,
    codAjIcmsDestDFCompl
};

// The member gives the direction of the adjustment: value 0 lowers the amount and value 1 raises
// it.
enum TOrtaIndAJ { indAjReducao, indAjAcressimo };

// Shares the cc prefix with TOrtaCodCred. The names have to stay distinct because both lists put
// their members into the same namespace.
enum TOrtaCodCont {
    ccNaoAcumAliqBasica,
    ccNaoAcumAliqDiferenciada,
    ccNaoAcumAliqUnidProduto,
    ccNaoAcumAliqBasicaAtivImobiliaria,
    ccApuradaPorST,
    ccApuradaPorSTManaus,
    ccAcumAliqBasica,
    ccAcumAliqDiferenciada,
    ccAcumAliqUnidProduto,
    ccAcumAliqBasicaAtivImobiliaria,
    ccApuradaAtivImobiliaria,
    ccApuradaSCPNaoCumulativa,
    ccApuradaSCPCumulativa,
    ccPISPasepSalarios
};

enum TOrtaIndTipCoop {
    itcProdAgropecuaria,
    itcConsumo,
    itcCredito,
    itcEletRural,
    itcTransCargas,
    itcMedicos,
    itcOutras
};

enum TOrtaNatCredDesc { ncdAliqBasica, ncdAliqDiferenciada, ncdAliqUnidProduto, ncdPresAgroindustria };

// The gaps between the codes do not show in the values: tcaOutrVlrsDecJudicial is 4 here and is
// written "41".
enum TOrtaTabCodAjBaseCalcContrib {
    tcaVendasCanceladas,
    tcaDevolucoesVendas,
    tcaICMSaRecolher,
    tcaICMSDestacado,
    tcaOutrVlrsDecJudicial,
    tcaOutrVlrsSemDecJudicial
};

enum TOrtaIndicadorApropAjuste { iaaRefPisCofins, iaaUnicaPISPasep, iaaRefUnicaCofins };

// Combined situations for PIS and COFINS, numbered apart from TOrtaCstPis. A cast between the two
// would change the meaning: value 1 is the zero rate here and a differentiated rate there.
enum TOrtaCstPisCofins {
    stpiscofinsOperTribuComAliqBasica,
    stpiscofinsOperTribuAliqZero,
    stpiscofinsOperIsentaContribuicao,
    stpiscofinsOperSemIncidenciaContribuicao,
    stpiscofinsOperComSuspensaoContribuicao,
    stpiscofinsOutrasOperacoesSaida,
    stpiscofinsOutrasDespesas,
    stpiscofinsNenhum
};

// Entries are 0 to 6 and exits 7 to 13 in matching order, so an exit is its entry plus 7:
// stipiEntradaIsenta is 2 and stipiSaidaIsenta is 9. stipiVazio closes the list as 14.
enum TOrtaCstIpi {
    stipiEntradaRecuperacaoCredito,
    stipiEntradaTributradaZero,
    stipiEntradaIsenta,
    stipiEntradaNaoTributada,
    stipiEntradaImune,
    stipiEntradaComSuspensao,
    stipiOutrasEntradas,
    stipiSaidaTributada,
    stipiSaidaTributadaZero,
    stipiSaidaIsenta,
    stipiSaidaNaoTributada,
    stipiSaidaImune,
    stipiSaidaComSuspensao,
    stipiOutrasSaidas,
    stipiVazio
};

// stpisNenhum is last, value 33. Value 0 is written "01", the normal rate, so a record without a
// PIS situation has to be set to stpisNenhum. Keep TOrtaCstCofins in step with any change here, in
// the same order.
enum TOrtaCstPis {
    stpisValorAliquotaNormal,
    stpisValorAliquotaDiferenciada,
    stpisQtdeAliquotaUnidade,
    stpisMonofaticaAliquotaZero,
    stpisValorAliquotaPorST,
    stpisAliquotaZero,
    stpisIsentaContribuicao,
    stpisSemIncidenciaContribuicao,
    stpisSuspensaoContribuicao,
    stpisOutrasOperacoesSaida,
    stpisOperCredExcRecTribMercInt,
    stpisOperCredExcRecNaoTribMercInt,
    stpisOperCredExcRecExportacao,
    stpisOperCredRecTribNaoTribMercInt,
    stpisOperCredRecTribMercIntEExportacao,
    stpisOperCredRecNaoTribMercIntEExportacao,
    stpisOperCredRecTribENaoTribMercIntEExportacao,
    stpisCredPresAquiExcRecTribMercInt,
    stpisCredPresAquiExcRecNaoTribMercInt,
    stpisCredPresAquiExcExcRecExportacao,
    stpisCredPresAquiRecTribNaoTribMercInt,
    stpisCredPresAquiRecTribMercIntEExportacao,
    stpisCredPresAquiRecNaoTribMercIntEExportacao,
    stpisCredPresAquiRecTribENaoTribMercIntEExportacao,
    stpisOutrasOperacoes_CredPresumido,
    stpisOperAquiSemDirCredito,
    stpisOperAquiComIsensao,
    stpisOperAquiComSuspensao,
    stpisOperAquiAliquotaZero,
    stpisOperAqui_SemIncidenciaContribuicao,
    stpisOperAquiPorST,
    stpisOutrasOperacoesEntrada,
    stpisOutrasOperacoes,
    stpisNenhum
};

// Mirrors TOrtaCstPis position by position, because CstCofinsToStr casts to that type and reads
// its table. A member added, removed or moved here needs the same change there.
enum TOrtaCstCofins {
    stcofinsValorAliquotaNormal,
    stcofinsValorAliquotaDiferenciada,
    stcofinsQtdeAliquotaUnidade,
    stcofinsMonofaticaAliquotaZero,
    stcofinsValorAliquotaPorST,
    stcofinsAliquotaZero,
    stcofinsIsentaContribuicao,
    stcofinsSemIncidenciaContribuicao,
    stcofinsSuspensaoContribuicao,
    stcofinsOutrasOperacoesSaida,
    stcofinsOperCredExcRecTribMercInt,
    stcofinsOperCredExcRecNaoTribMercInt,
    stcofinsOperCredExcRecExportacao,
    stcofinsOperCredRecTribNaoTribMercInt,
    stcofinsOperCredRecTribMercIntEExportacao,
    stcofinsOperCredRecNaoTribMercIntEExportacao,
    stcofinsOperCredRecTribENaoTribMercIntEExportacao,
    stcofinsCredPresAquiExcRecTribMercInt,
    stcofinsCredPresAquiExcRecNaoTribMercInt,
    stcofinsCredPresAquiExcExcRecExportacao,
    stcofinsCredPresAquiRecTribNaoTribMercInt,
    stcofinsCredPresAquiRecTribMercIntEExportacao,
    stcofinsCredPresAquiRecNaoTribMercIntEExportacao,
    stcofinsCredPresAquiRecTribENaoTribMercIntEExportacao,
    stcofinsOutrasOperacoes_CredPresumido,
    stcofinsOperAquiSemDirCredito,
    stcofinsOperAquiComIsensao,
    stcofinsOperAquiComSuspensao,
    stcofinsOperAquiAliquotaZero,
    stcofinsOperAqui_SemIncidenciaContribuicao,
    stcofinsOperAquiPorST,
    stcofinsOutrasOperacoesEntrada,
    stcofinsOutrasOperacoes,
    stcofinsNenhum
};

// sticmsNenhum is the first member, so a field left there names no situation. Values 1 to 33 spell
// out origins 0 to 2, and 34 to 99 are the csticms members, which carry their code in the name,
// eleven for each origin from 3 to 8. Simples Nacional takes 100 to 109 and the monofásica
// situations 110 to 121. Because those stand at the end, the numeric order of the members is not
// the order of their codes.
enum TOrtaCstIcms {
    sticmsNenhum,
    sticmsTributadaIntegralmente,
    sticmsTributadaComCobracaPorST,
    sticmsComReducao,
    sticmsIsentaComCobracaPorST,
    sticmsIsenta,
    sticmsNaoTributada,
    sticmsSuspensao,
    sticmsDiferimento,
    sticmsCobradoAnteriormentePorST,
    sticmsComReducaoPorST,
    sticmsOutros,
    sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente,
    sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST,
    sticmsEstrangeiraImportacaoDiretaComReducao,
    sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST,
    sticmsEstrangeiraImportacaoDiretaIsenta,
    sticmsEstrangeiraImportacaoDiretaNaoTributada,
    sticmsEstrangeiraImportacaoDiretaSuspensao,
    sticmsEstrangeiraImportacaoDiretaDiferimento,
    sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST,
    sticmsEstrangeiraImportacaoDiretaComReducaoPorST,
    sticmsEstrangeiraImportacaoDiretaOutros,
    sticmsEstrangeiraAdqMercIntTributadaIntegralmente,
    sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntComReducao,
    sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntIsenta,
    sticmsEstrangeiraAdqMercIntNaoTributada,
    sticmsEstrangeiraAdqMercIntSuspensao,
    sticmsEstrangeiraAdqMercIntDiferimento,
    sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST,
    sticmsEstrangeiraAdqMercIntComReducaoPorST,
    sticmsEstrangeiraAdqMercIntOutros,
    csticms300,
    csticms310,
    csticms320,
    csticms330,
    csticms340,
    csticms341,
    csticms350,
    csticms351,
    csticms360,
    csticms370,
    csticms390,
    csticms400,
    csticms410,
    csticms420,
    csticms430,
    csticms440,
    csticms441,
    csticms450,
    csticms451,
    csticms460,
    csticms470,
    csticms490,
    csticms500,
    csticms510,
    csticms520,
    csticms530,
    csticms540,
    csticms541,
    csticms550,
    csticms551,
    csticms560,
    csticms570,
    csticms590,
    csticms600,
    csticms610,
    csticms620,
    csticms630,
    csticms640,
    csticms641,
    csticms650,
    csticms651,
    csticms660,
    csticms670,
    csticms690,
    csticms700,
    csticms710,
    csticms720,
    csticms730,
    csticms740,
    csticms741,
    csticms750,
    csticms751,
    csticms760,
    csticms770,
    csticms790,
    csticms800,
    csticms810,
    csticms820,
    csticms830,
    csticms840,
    csticms841,
    csticms850,
    csticms851,
    csticms860,
    csticms870,
    csticms890,
    sticmsSimplesNacionalTributadaComPermissaoCredito,
    sticmsSimplesNacionalTributadaSemPermissaoCredito,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta,
    sticmsSimplesNacionalTributadaComPermissaoCreditoComST,
    sticmsSimplesNacionalTributadaSemPermissaoCreditoComST,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST,
    sticmsSimplesNacionalImune,
    sticmsSimplesNacionalNaoTributada,
    sticmsSimplesNacionalCobradoAnteriormentePorST,
    sticmsSimplesNacionalOutros,
    sticmsTributacaoMonofasicaPropriaCombustives,
    sticmsTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsTributacaoMonofasicaCombustiveisCobradoAnteriormente,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaCombustives,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente
};

// Throws EOrtaSPEDException for a value that its table does not hold, as do CodSitFToStr,
// CodContToStr, IndTipCoopToStr, CodAjToStr, TabCodAjBaseCalcToStr and IndicadorApropAjusteToStr.
// The other ToStr functions make no such test.
QString CodVerToStr(TOrtaVersaoLeiauteSPEDContribuicoes AValue);
QString CodSitToStr(TOrtaCodSit AValue);
QString CodSitFToStr(TOrtaCodSitF AValue);
QString NatBcCredToStr(TOrtaNatBcCred AValue);
QString IndTpOperacaoReceitaToStr(TOrtaIndTpOperacaoReceita AValue);
QString OrigemProcessoToStr(TOrtaOrigemProcesso AValue);
QString IndAJToStr(TOrtaIndAJ AValue);
QString CodContToStr(TOrtaCodCont AValue);
QString IndTipCoopToStr(TOrtaIndTipCoop AValue);
QString CodAjToStr(TOrtaCodAj AValue);
QString TabCodAjBaseCalcToStr(TOrtaTabCodAjBaseCalcContrib AValue);
QString IndicadorApropAjusteToStr(TOrtaIndicadorApropAjuste AValue);
QString IndOrigCredToStr(TOrtaIndOrigCred AValue);
QString IdentBemImobToStr(TOrtaIdentBemImob AValue);
QString IndUtilBemImobToStr(TOrtaIndUtilBemImob AValue);
QString IndNrParcToStr(TOrtaIndNrParc AValue);
QString CstPisToStr(TOrtaCstPis AValue);
// Gives the code of the PIS situation at the same position, so stcofinsOutrasOperacoes, value 32,
// is written "99".
QString CstCofinsToStr(TOrtaCstCofins AValue);
QString CstPisCofinsToStr(TOrtaCstPisCofins AValue);
QString CstIcmsToStr(TOrtaCstIcms AValue);
QString CstIpiToStr(TOrtaCstIpi AValue);
QString IndTipoOperToStr(TOrtaIndTipoOper AValue);
QString IndFrtToStr(TOrtaIndFrt AValue);
// The codes above as ASCII text that lives as long as the program, for the register writers.
const char* CodSitAscii(TOrtaCodSit AValue);
const char* CstPisAscii(TOrtaCstPis AValue);
const char* CstIcmsAscii(TOrtaCstIcms AValue);
const char* CstIpiAscii(TOrtaCstIpi AValue);
const char* IndTipoOperAscii(TOrtaIndTipoOper AValue);
const char* IndFrtAscii(TOrtaIndFrt AValue);

namespace internal {

// Written code of a value; a value no row holds raises, naming the table.
[[noreturn]] void valorInvalido(const char* tipo);
// Tests contem before reading the code, because reading alone would not report a value without a
// row. Works with whatever table type offers contem, tipo and codigoAscii. With the kCodSitF
// table, csfOutros returns "99", while a cast 3 raises and the second line is not reached.
template <class T, class E> const char* codigoEstrito(const T& tabela, E valor) {
    if (!tabela.contem(valor))
        valorInvalido(tabela.tipo());
    return tabela.codigoAscii(valor);
}

} // namespace internal

} // namespace ortaga::fiscal::sped::epc

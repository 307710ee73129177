/*
 * Translates between the enums of the electronic invoice and the short codes written in its XML,
 * and supplies the wording that printed forms show for some of them. Most conversions go through
 * constant tables, one per enum, whose rows pair a value with its code and sometimes a
 * description; thin functions, many generated by a macro, look up in one direction or the other.
 * Protocol versions, layouts and vehicle descriptions use switches, thresholds or inline lists
 * instead. There is no mutable shared state, so calls may come in any order.
 */
#include "dfeConversaoNFe.h"

#include "OrtaException.h"
#include "xml/TabelaCodigos.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace ortaga::fiscal::nfe {

namespace dfeConversaoNFe {

namespace {

using ortaga::fiscal::Codigo;
using ortaga::fiscal::tabelaCodigos;

using enum TpcnIndicadorPagamento;
using enum TpcnDeterminacaoBaseIcms;
using enum TpcnDeterminacaoBaseIcmsST;
using enum TpcnMotivoDesoneracaoICMS;
using enum TpcnCstIpi;
using enum TpcnIndicadorProcesso;
using enum TpcnCRT;
using enum TpcnIndicadorTotal;
using enum TpcnECFModRef;
using enum TpcnISSQNcSitTrib;
using enum TpcnDestinoOperacao;
using enum TpcnConsumidorFinal;
using enum TpcnPresencaComprador;
using enum TpcnTipoViaTransp;
using enum TpcnTipoIntermedio;
using enum TpcnindISS;
using enum TpcnindISSRet;
using enum TpcnTipoAutor;
using enum TIndSomaPISST;
using enum TIndSomaCOFINSST;
using enum TpcnFinalidadeNFe;
using enum TpcnVersaoQrCode;
using enum TpcnModeloDF;
using enum TpcnVersaoDF;
using enum TpcnTipoOperacao;
using enum TpcnCondicaoVeiculo;
using enum TpcnTipoArma;
using enum TpcnIndEscala;
using enum TpcnModalidadeFrete;
using enum TAutorizacao;
using enum TindIntermed;
using enum TtpAto;
using enum TindImport;
using enum TmotRedAdRem;
using enum TtpMotivo;
using enum TpcnFormaPagamento;
using enum TpcnBandeiraCartao;
using enum TtpGuia;
using enum TtpNFDebito;
using enum TtpNFCredito;
using enum TTpCredPresIBSZFM;
using enum TLayOut;
using enum TSchemaNFe;
using enum TpcnPercentualTributos;
using enum TpcnImprimeDescAcrescItem;
using enum TImprimirUnidQtdeValor;
using enum TpcnInformacoesDePagamento;
using enum TForcarGeracaoTag;
using enum TStatusOrtaNFe;

// The enumerators of all these enums are brought into one scope, so their names must not collide.
// Prefixes are shared between enums: ipOutras here is a payment value, while ipOutros further down
// belongs to TpcnIndicadorProcesso.
constexpr Codigo<TpcnIndicadorPagamento> kIndpagLinhas[] = {
    {ipVista, "0"},
    {ipPrazo, "1"},
    {ipOutras, "2"},
    {ipNenhum, ""},
};
// The type name is passed as plain text that the compiler does not compare with the enum, so
// renaming the enum means changing this string by hand. The same holds for the tables below.
constexpr auto kIndpag = tabelaCodigos("TpcnIndicadorPagamento", kIndpagLinhas);

// Not interchangeable with the ST table that follows, although the names look alike: dbiPauta is
// "1" here and dbisPauta is "5" there, and the added-value margin is "0" here but "4" there.
constexpr Codigo<TpcnDeterminacaoBaseIcms> kModBCLinhas[] = {
    {dbiMargemValorAgregado, "0"}, {dbiPauta, "1"}, {dbiPrecoTabelado, "2"},
    {dbiValorOperacao, "3"},       {dbiNenhum, ""},
};
constexpr auto kModBC = tabelaCodigos("TpcnDeterminacaoBaseIcms", kModBCLinhas);

constexpr Codigo<TpcnDeterminacaoBaseIcmsST> kModBCSTLinhas[] = {
    {dbisPrecoTabelado, "0"},       {dbisListaNegativa, "1"},
    {dbisListaPositiva, "2"},       {dbisListaNeutra, "3"},
    {dbisMargemValorAgregado, "4"}, {dbisPauta, "5"},
    {dbisValordaOperacao, "6"},     {dbisNenhum, ""},
};
constexpr auto kModBCST = tabelaCodigos("TpcnDeterminacaoBaseIcmsST", kModBCSTLinhas);

// The codes have gaps, jumping from "12" to "16" and then to "90", so a code cannot be computed
// from a position in the list or from the enum's ordinal. One-digit codes carry no leading zero.
constexpr Codigo<TpcnMotivoDesoneracaoICMS> kMotDesLinhas[] = {
    {mdiTaxi, "1"},
    {mdiDeficienteFisico, "2"},
    {mdiProdutorAgropecuario, "3"},
    {mdiFrotistaLocadora, "4"},
    {mdiDiplomaticoConsular, "5"},
    {mdiAmazoniaLivreComercio, "6"},
    {mdiSuframa, "7"},
    {mdiVendaOrgaosPublicos, "8"},
    {mdiOutros, "9"},
    {mdiDeficienteCondutor, "10"},
    {mdiDeficienteNaoCondutor, "11"},
    {mdiOrgaoFomento, "12"},
    {mdiOlimpiadaRio2016, "16"},
    {mdiSolicitadoFisco, "90"},
    {mdiNenhum, ""},
};
constexpr auto kMotDes = tabelaCodigos("TpcnMotivoDesoneracaoICMS", kMotDesLinhas);

// Codes are two characters with the leading zero kept, so ipi01 is written "01". The rows are not
// in numeric order: "00", "49", "50" and "99" come before "01".
constexpr Codigo<TpcnCstIpi> kCstIpiLinhas[] = {
    {ipi00, "00"}, {ipi49, "49"}, {ipi50, "50"}, {ipi99, "99"}, {ipi01, "01"}, {ipi02, "02"}, {ipi03, "03"},
    {ipi04, "04"}, {ipi05, "05"}, {ipi51, "51"}, {ipi52, "52"}, {ipi53, "53"}, {ipi54, "54"}, {ipi55, "55"},
};
constexpr auto kCstIpi = tabelaCodigos("TpcnCstIpi", kCstIpiLinhas);

// The third column is the wording returned by indProcToDescrStr; the second is what goes into the
// XML. A new row needs both, or the value would have a code and no description.
constexpr Codigo<TpcnIndicadorProcesso> kIndProcLinhas[] = {
    {ipSEFAZ, "0", "SEFAZ"},
    {ipJusticaFederal, "1", "JUSTIÇA FEDERAL"},
    {ipJusticaEstadual, "2", "JUSTIÇA ESTADUAL"},
    {ipSecexRFB, "3", "SECEX / RFB"},
    {ipCONFAZ, "4", "CONFAZ"},
    {ipOutros, "9", "OUTROS"},
};
constexpr auto kIndProc = tabelaCodigos("TpcnIndicadorProcesso", kIndProcLinhas);

// The normal regime writes "3"; a missing CRT (empty code) also reads as the normal regime.
constexpr Codigo<TpcnCRT> kCRTLinhas[] = {
    {crtRegimeNormal, "3"}, {crtSimplesNacional, "1"}, {crtSimplesExcessoReceita, "2"},
    {crtMEI, "4"},          {crtRegimeNormal, ""},
};
constexpr auto kCRT = tabelaCodigos("TpcnCRT", kCRTLinhas);

// Zero is a real answer here, not a sign of a missing value: itNaoSomaTotalNFe writes "0".
constexpr Codigo<TpcnIndicadorTotal> kIndTotLinhas[] = {
    {itNaoSomaTotalNFe, "0"},
    {itSomaTotalNFe, "1"},
};
constexpr auto kIndTot = tabelaCodigos("TpcnIndicadorTotal", kIndTotLinhas);

constexpr Codigo<TpcnECFModRef> kECFModRefLinhas[] = {
    {ECFModRefVazio, ""},
    {ECFModRef2B, "2B"},
    {ECFModRef2C, "2C"},
    {ECFModRef2D, "2D"},
};
constexpr auto kECFModRef = tabelaCodigos("TpcnECFModRef", kECFModRefLinhas);

// Letters serve as codes in this table, so the text must not be passed through a numeric
// conversion on its way in or out.
constexpr Codigo<TpcnISSQNcSitTrib> kSitTribLinhas[] = {
    {ISSQNcSitTribVazio, ""},       {ISSQNcSitTribNORMAL, "N"}, {ISSQNcSitTribRETIDA, "R"},
    {ISSQNcSitTribSUBSTITUTA, "S"}, {ISSQNcSitTribISENTA, "I"},
};
constexpr auto kSitTrib = tabelaCodigos("TpcnISSQNcSitTrib", kSitTribLinhas);

constexpr Codigo<TpcnDestinoOperacao> kDestinoLinhas[] = {
    {doInterna, "1"},
    {doInterestadual, "2"},
    {doExterior, "3"},
};
constexpr auto kDestino = tabelaCodigos("TpcnDestinoOperacao", kDestinoLinhas);

constexpr Codigo<TpcnConsumidorFinal> kConsFinalLinhas[] = {
    {cfNao, "0"},
    {cfConsumidorFinal, "1"},
};
constexpr auto kConsFinal = tabelaCodigos("TpcnConsumidorFinal", kConsFinalLinhas);

// The codes run from "0" to "5" and then jump to "9", which leaves pcOutros last; a new kind of
// presence needs its own row with an explicit code.
constexpr Codigo<TpcnPresencaComprador> kPresencaLinhas[] = {
    {pcNao, "0"},
    {pcPresencial, "1"},
    {pcInternet, "2"},
    {pcTeleatendimento, "3"},
    {pcEntregaDomicilio, "4"},
    {pcPresencialForaEstabelecimento, "5"},
    {pcOutros, "9"},
};
constexpr auto kPresenca = tabelaCodigos("TpcnPresencaComprador", kPresencaLinhas);

// Codes go from one to two digits without padding: tvMeiosProprios is "9" and tvEntradaSaidaFicta
// is "10". Sorting them as text would therefore put "10" before "2".
constexpr Codigo<TpcnTipoViaTransp> kViaTranspLinhas[] = {
    {tvMaritima, "1"},      {tvFluvial, "2"},
    {tvLacustre, "3"},      {tvAerea, "4"},
    {tvPostal, "5"},        {tvFerroviaria, "6"},
    {tvRodoviaria, "7"},    {tvConduto, "8"},
    {tvMeiosProprios, "9"}, {tvEntradaSaidaFicta, "10"},
    {tvCourier, "11"},      {tvEmMaos, "12"},
    {tvPorReboque, "13"},
};
constexpr auto kViaTransp = tabelaCodigos("TpcnTipoViaTransp", kViaTranspLinhas);

constexpr Codigo<TpcnTipoIntermedio> kIntermedioLinhas[] = {
    {tiContaPropria, "1"},
    {tiContaOrdem, "2"},
    {tiEncomenda, "3"},
};
constexpr auto kIntermedio = tabelaCodigos("TpcnTipoIntermedio", kIntermedioLinhas);

// The prefix ii is shared with TindIntermed and TindImport. The element type of each table shows
// which enum a row belongs to.
constexpr Codigo<TpcnindISS> kIndISSLinhas[] = {
    {iiExigivel, "1"},
    {iiNaoIncidencia, "2"},
    {iiIsencao, "3"},
    {iiExportacao, "4"},
    {iiImunidade, "5"},
    {iiExigSuspDecisaoJudicial, "6"},
    {iiExigSuspProcessoAdm, "7"},
};
constexpr auto kIndISS = tabelaCodigos("TpcnindISS", kIndISSLinhas);

// "4" and "7" have no row, and "9" is listed before "8"; the position of a row says nothing about
// its code.
constexpr Codigo<TpcnTipoAutor> kTipoAutorLinhas[] = {
    {taEmpresaEmitente, "1"}, {taEmpresaDestinataria, "2"}, {taEmpresa, "3"}, {taFisco, "5"}, {taRFB, "6"},
    {taOutros, "9"},          {taEmpresaSucessora, "8"},
};
constexpr auto kTipoAutor = tabelaCodigos("TpcnTipoAutor", kTipoAutorLinhas);

// Three states are kept apart: ispNenhum has its own row beside ispPISSTNaoCompoe, which writes
// "0". Merging the two would turn an unanswered question into an explicit no. The COFINS table
// below is built the same way.
constexpr Codigo<TIndSomaPISST> kSomaPISSTLinhas[] = {
    {ispNenhum, ""},
    {ispPISSTNaoCompoe, "0"},
    {ispPISSTCompoe, "1"},
};
constexpr auto kSomaPISST = tabelaCodigos("TIndSomaPISST", kSomaPISSTLinhas);
constexpr Codigo<TIndSomaCOFINSST> kSomaCOFINSSTLinhas[] = {
    {iscNenhum, ""},
    {iscCOFINSSTNaoCompoe, "0"},
    {iscCOFINSSTCompoe, "1"},
};
constexpr auto kSomaCOFINSST = tabelaCodigos("TIndSomaCOFINSST", kSomaCOFINSSTLinhas);

constexpr Codigo<TpcnFinalidadeNFe> kFinNFeLinhas[] = {
    {fnNormal, "1"},    {fnComplementar, "2"}, {fnAjuste, "3"},
    {fnDevolucao, "4"}, {fnCredito, "5"},      {fnDebito, "6"},
};
constexpr auto kFinNFe = tabelaCodigos("TpcnFinalidadeNFe", kFinNFeLinhas);

// This enum is written by VersaoQrCodeToStr and turned into a number by VersaoQrCodeToDbl. The
// second uses a switch of its own, so a new version must be added in both places.
constexpr Codigo<TpcnVersaoQrCode> kVersaoQrLinhas[] = {
    {veqr000, "0"},
    {veqr100, "1"},
    {veqr200, "2"},
    {veqr300, "3"},
};
constexpr auto kVersaoQr = tabelaCodigos("TpcnVersaoQrCode", kVersaoQrLinhas);
constexpr Codigo<TpcnModeloDF> kModeloLinhas[] = {
    {moNFe, "55"},
    {moNFCe, "65"},
};
constexpr auto kModelo = tabelaCodigos("TpcnModeloDF", kModeloLinhas);
// The text form has two decimals, so ve310 is "3.10". Formatting the 3.1 from VersaoDFToDbl with
// default settings would give "3.1", which is not the code in this table; use VersaoDFToStr for
// the XML.
constexpr Codigo<TpcnVersaoDF> kVersaoDFLinhas[] = {
    {ve200, "2.00"},
    {ve300, "3.00"},
    {ve310, "3.10"},
    {ve400, "4.00"},
};
constexpr auto kVersaoDF = tabelaCodigos("TpcnVersaoDF", kVersaoDFLinhas);

// The descriptions repeat the code at their start, as in "2-FAT. DIRETO CONS. FINAL" for code "2".
// The two columns are independent literals, so changing a code means changing its description too.
constexpr Codigo<TpcnTipoOperacao> kTpOPLinhas[] = {
    {toVendaConcessionaria, "1", "1-VENDA CONCESSIONÁRIA"},
    {toFaturamentoDireto, "2", "2-FAT. DIRETO CONS. FINAL"},
    {toVendaDireta, "3", "3-VENDA DIRETA"},
    {toOutros, "0", "0-OUTROS"},
};
constexpr auto kTpOP = tabelaCodigos("TpcnTipoOperacao", kTpOPLinhas);
constexpr Codigo<TpcnCondicaoVeiculo> kCondVeicLinhas[] = {
    {cvAcabado, "1", "1-ACABADO"},
    {cvInacabado, "2", "2-INACABADO"},
    {cvSemiAcabado, "3", "3-SEMI-ACABADO"},
};
constexpr auto kCondVeic = tabelaCodigos("TpcnCondicaoVeiculo", kCondVeicLinhas);
constexpr Codigo<TpcnTipoArma> kTpArmaLinhas[] = {
    {taUsoPermitido, "0", "0-USO PERMITIDO"},
    {taUsoRestrito, "1", "1-USO RESTRITO"},
};
constexpr auto kTpArma = tabelaCodigos("TpcnTipoArma", kTpArmaLinhas);
constexpr Codigo<TpcnIndEscala> kIndEscalaLinhas[] = {
    {ieRelevante, "S"},
    {ieNaoRelevante, "N"},
    {ieNenhum, ""},
};
constexpr auto kIndEscala = tabelaCodigos("TpcnIndEscala", kIndEscalaLinhas);

// There is no description column because the wording of two of these values depends on the
// document version; modFreteToDesStr chooses it.
constexpr Codigo<TpcnModalidadeFrete> kModFreteLinhas[] = {
    {mfContaEmitente, "0"},    {mfContaDestinatario, "1"},   {mfContaTerceiros, "2"},
    {mfProprioRemetente, "3"}, {mfProprioDestinatario, "4"}, {mfSemFrete, "9"},
};
constexpr auto kModFrete = tabelaCodigos("TpcnModalidadeFrete", kModFreteLinhas);

// taNaoInformar is a value separate from taNaoPermite, whose code is "0". Code that treats this
// enum as a yes or no has to decide what to do with the third value.
constexpr Codigo<TAutorizacao> kAutorizacaoLinhas[] = {
    {taNaoPermite, "0"},
    {taPermite, "1"},
    {taNaoInformar, ""},
};
constexpr auto kAutorizacao = tabelaCodigos("TAutorizacao", kAutorizacaoLinhas);
constexpr Codigo<TindIntermed> kIntermedLinhas[] = {
    {iiSemOperacao, ""},
    {iiOperacaoSemIntermediador, "0"},
    {iiOperacaoComIntermediador, "1"},
};
constexpr auto kIntermed = tabelaCodigos("TindIntermed", kIntermedLinhas);
// These codes are two digits with a leading zero where needed, and they are not consecutive: "08",
// "10", "12", "14", "15".
constexpr Codigo<TtpAto> kTpAtoLinhas[] = {
    {taNenhum, ""},        {taTermoAcordo, "08"},  {taRegimeEspecial, "10"}, {taAutorizacaoEspecifica, "12"},
    {taAjusteSNIEF, "14"}, {taConvenioICMS, "15"},
};
constexpr auto kTpAto = tabelaCodigos("TtpAto", kTpAtoLinhas);
constexpr Codigo<TindImport> kIndImportLinhas[] = {
    {iiNacional, "0"},
    {iiImportado, "1"},
};
constexpr auto kIndImport = tabelaCodigos("TindImport", kIndImportLinhas);
constexpr Codigo<TmotRedAdRem> kMotRedAdRemLinhas[] = {
    {motTranspColetivo, "1"},
    {motOutros, "9"},
};
constexpr auto kMotRedAdRem = tabelaCodigos("TmotRedAdRem", kMotRedAdRemLinhas);
constexpr Codigo<TtpMotivo> kTpMotivoLinhas[] = {
    {tmNaoEncontrado, "1"},
    {tmRecusa, "2"},
    {tmInexistente, "3"},
    {tmOutro, "4"},
};
constexpr auto kTpMotivo = tabelaCodigos("TtpMotivo", kTpMotivoLinhas);

// Codes keep their leading zero, so cash is "01" and not "1". Rows with later additions stand
// after "99", for instance "20" and "91", which is harmless for a lookup by value or by code but
// means the list is not sorted. The third column feeds FormaPagamentoToDescricao.
constexpr Codigo<TpcnFormaPagamento> kFormaPagLinhas[] = {
    {fpDinheiro, "01", "Dinheiro"},
    {fpCheque, "02", "Cheque"},
    {fpCartaoCredito, "03", "Cartão de Crédito"},
    {fpCartaoDebito, "04", "Cartão de Débito"},
    {fpCreditoLoja, "05", "Cartão da Loja (Private Label)"},
    {fpValeAlimentacao, "10", "Vale Alimentação"},
    {fpValeRefeicao, "11", "Vale Refeição"},
    {fpValePresente, "12", "Vale Presente"},
    {fpValeCombustivel, "13", "Vale Combustível"},
    {fpDuplicataMercantil, "14", "Duplicata Mercantil"},
    {fpBoletoBancario, "15", "Boleto Bancário"},
    {fpDepositoBancario, "16", "Deposito Bancário"},
    {fpPagamentoInstantaneo, "17", "PIX - Dinâmico"},
    {fpTransfBancario, "18", "Transferência Bancária"},
    {fpProgramaFidelidade, "19", "Programa Fidelidade"},
    {fpSemPagamento, "90", "Sem Pagamento"},
    {fpRegimeEspecial, "98", "Regime Especial NFF"},
    {fpOutro, "99", "Outro"},
    {fpPagamentoInstantaneoEstatico, "20", "PIX - Estático"},
    {fpCreditoEmLojaPorDevolucao, "21", "Crédito em Loja"},
    {fpFalhaHardware, "22", "Falha de hardware do sistema emissor"},
    {fpPagamentoPosterior, "91", "Pagamento Posterior"},
    {fpPagInstantaneoPIXAutomatico, "23", "PIX - Automatico"},
    {fpTEFBookTransfer, "24", "TEF - Book Transfer"},
};
constexpr auto kFormaPag = tabelaCodigos("TpcnFormaPagamento", kFormaPagLinhas);

// The descriptions are display names returned by BandeiraCartaoToDescStr. The row for bcNenhuma
// has no description, unlike the other rows.
constexpr Codigo<TpcnBandeiraCartao> kBandeiraLinhas[] = {
    {bcVisa, "01", "Visa"},
    {bcMasterCard, "02", "MasterCard"},
    {bcAmericanExpress, "03", "AmericanExpress"},
    {bcSorocred, "04", "Sorocred"},
    {bcDinersClub, "05", "Diners Club"},
    {bcElo, "06", "Elo"},
    {bcHipercard, "07", "Hipercard"},
    {bcAura, "08", "Aura"},
    {bcCabal, "09", "Cabal"},
    {bcAlelo, "10", "Alelo"},
    {bcBanesCard, "11", "BanesCard"},
    {bcCalCard, "12", "CalCard"},
    {bcCredz, "13", "Credz"},
    {bcDiscover, "14", "Discover"},
    {bcGoodCard, "15", "GoodCard"},
    {bcGreenCard, "16", "GreenCard"},
    {bcHiper, "17", "Hiper"},
    {bcJcB, "18", "JcB"},
    {bcMais, "19", "Mais"},
    {bcMaxVan, "20", "MaxVan"},
    {bcPolicard, "21", "Policard"},
    {bcRedeCompras, "22", "RedeCompras"},
    {bcSodexo, "23", "Sodexo"},
    {bcValeCard, "24", "ValeCard"},
    {bcVerocheque, "25", "Verocheque"},
    {bcVR, "26", "VR"},
    {bcTicket, "27", "Ticket"},
    {bcOutros, "99", "Outros"},
    {bcNenhuma, ""},
};
constexpr auto kBandeira = tabelaCodigos("TpcnBandeiraCartao", kBandeiraLinhas);

// LayNFeCCe, LayNFeEvento and LayNFeEventoAN share the service name "RecepcaoEvento". Writing is
// unambiguous, but reading the name back cannot tell the three apart, so a caller that needs the
// exact layout must keep it instead of recovering it through ServicoToLayOut.
constexpr Codigo<TLayOut> kServicosLinhas[] = {
    {LayNfeRecepcao, "NfeRecepcao"},
    {LayNfeRetRecepcao, "NfeRetRecepcao"},
    {LayNfeCancelamento, "NfeCancelamento"},
    {LayNfeInutilizacao, "NfeInutilizacao"},
    {LayNfeConsulta, "NfeConsultaProtocolo"},
    {LayNfeStatusServico, "NfeStatusServico"},
    {LayNfeCadastro, "NfeConsultaCadastro"},
    {LayNFeCCe, "RecepcaoEvento"},
    {LayNFeEvento, "RecepcaoEvento"},
    {LayNFeEventoAN, "RecepcaoEvento"},
    {LayNFeConsNFeDest, "NfeConsultaDest"},
    {LayNFeDownloadNFe, "NfeDownloadNF"},
    {LayNfeAutorizacao, "NfeAutorizacao"},
    {LayNfeRetAutorizacao, "NfeRetAutorizacao"},
    {LayAdministrarCSCNFCe, "AdministrarCSCNFCe"},
    {LayDistDFeInt, "NFeDistribuicaoDFe"},
    {LayNFCeEPEC, "EventoEPEC"},
    {LayNFeURLQRCode, ""},
    {LayURLConsultaNFe, ""},
    {LayURLConsultaNFCe, ""},
};
constexpr auto kServicos = tabelaCodigos("TLayOut", kServicosLinhas);

// Covers the schemas of individual events, not those of whole messages such as schNfe. Each code
// is "e" followed by the six-digit event code also used by StrToTpEventoNFe: schcancNFe is
// "e110111", and "110111" there means teCancelamento. A new event with its own schema needs a row
// in both tables and an entry in kSchemaNames.
constexpr Codigo<TSchemaNFe> kSchemaEventoLinhas[] = {
    {schCancGenerico, "e110001"},
    {schEnvCCe, "e110110"},
    {schcancNFe, "e110111"},
    {schCancSubst, "e110112"},
    {schEnvEPEC, "e110140"},
    {schPedProrrog1, "e111500"},
    {schPedProrrog2, "e111501"},
    {schCanPedProrrog1, "e111502"},
    {schCanPedProrrog2, "e111503"},
    {schManifDestConfirmacao, "e210200"},
    {schManifDestCiencia, "e210210"},
    {schManifDestDesconhecimento, "e210220"},
    {schManifDestOperNaoRealizada, "e210240"},
    {schCompEntrega, "e110130"},
    {schCancCompEntrega, "e110131"},
    {schAtorInteressadoNFe, "e110150"},
    {schInsucessoEntregaNFe, "e110192"},
    {schCancInsucessoEntregaNFe, "e110193"},
    {schConcFinanceira, "e110750"},
    {schCancConcFinanceira, "e110751"},
    {schPagIntegLibCredPresAdq, "e112110"},
    {schImporALCZFM, "e112120"},
    {schPerecPerdaRouboFurtoTranspContratFornec, "e112130"},
    {schFornecNaoRealizPagAntec, "e112140"},
    {schSolicApropCredPres, "e211110"},
    {schDestItemConsPessoal, "e211120"},
    {schPerecPerdaRouboFurtoTranspContratAqu, "e211124"},
    {schAceiteDebitoApuracaoNotaCredito, "e211128"},
    {schImobilizacaoItem, "e211130"},
    {schSolicApropCredCombustivel, "e211140"},
    {schSolicApropCredBensServicos, "e211150"},
    {schManifPedTransfCredIBSSucessao, "e212110"},
    {schManifPedTransfCredCBSSucessao, "e212120"},
    {schAtualizacaoDataPrevisaoEntrega, "e112150"},
};
constexpr auto kSchemaEvento = tabelaCodigos("TSchemaNFe", kSchemaEventoLinhas);

// Indexed by the numeric value of TSchemaNFe, so the order must match the enum exactly: an entry
// inserted or moved on one side alone shifts the name of each later schema without a compile
// error. The size is fixed at 50. A longer list would not compile, while a shorter one would leave
// null pointers at the end. The names start with the three letters "sch", which SchemaNFeToStr
// relies on.
constexpr std::array<const char*, 50> kSchemaNames = {"schErro",
                                                      "schNfe",
                                                      "schcancNFe",
                                                      "schInutNFe",
                                                      "schEnvCCe",
                                                      "schEnvEventoCancNFe",
                                                      "schEnvConfRecebto",
                                                      "schEnvEPEC",
                                                      "schconsReciNFe",
                                                      "schconsSitNFe",
                                                      "schconsStatServ",
                                                      "schconsCad",
                                                      "schenvEvento",
                                                      "schconsNFeDest",
                                                      "schdownloadNFe",
                                                      "schretEnviNFe",
                                                      "schadmCscNFCe",
                                                      "schdistDFeInt",
                                                      "scheventoEPEC",
                                                      "schCancSubst",
                                                      "schPedProrrog1",
                                                      "schPedProrrog2",
                                                      "schCanPedProrrog1",
                                                      "schCanPedProrrog2",
                                                      "schManifDestConfirmacao",
                                                      "schManifDestCiencia",
                                                      "schManifDestDesconhecimento",
                                                      "schManifDestOperNaoRealizada",
                                                      "schCompEntrega",
                                                      "schCancCompEntrega",
                                                      "schAtorInteressadoNFe",
                                                      "schInsucessoEntregaNFe",
                                                      "schCancInsucessoEntregaNFe",
                                                      "schConcFinanceira",
                                                      "schCancConcFinanceira",
                                                      "schCancGenerico",
                                                      "schPagIntegLibCredPresAdq",
                                                      "schImporALCZFM",
                                                      "schPerecPerdaRouboFurtoTranspContratFornec",
                                                      "schFornecNaoRealizPagAntec",
                                                      "schSolicApropCredPres",
                                                      "schDestItemConsPessoal",
                                                      "schPerecPerdaRouboFurtoTranspContratAqu",
                                                      "schAceiteDebitoApuracaoNotaCredito",
                                                      "schImobilizacaoItem",
                                                      "schSolicApropCredCombustivel",
                                                      "schSolicApropCredBensServicos",
                                                      "schManifPedTransfCredIBSSucessao",
                                                      "schManifPedTransfCredCBSSucessao",
                                                      "schAtualizacaoDataPrevisaoEntrega"};

constexpr Codigo<TtpGuia> kTpGuiaLinhas[] = {
    {tpgNenhum, ""}, {tpgGTA, "1"}, {tpgTTA, "2"}, {tpgDTA, "3"},
    {tpgATV, "4"},   {tpgPTV, "5"}, {tpgGTV, "6"}, {tpgGuiaFlorestal, "7"},
};
constexpr auto kTpGuia = tabelaCodigos("TtpGuia", kTpGuiaLinhas);
// Debit and credit notes use separate code lists with overlapping numbers. Fine and interest is
// "04" here but "01" in the credit table below, so a code can be read correctly only when the kind
// of note is known.
constexpr Codigo<TtpNFDebito> kTpNFDebitoLinhas[] = {
    {tdNenhum, ""},
    {tdTransferenciaCreditoCooperativa, "01"},
    {tdAnulacao, "02"},
    {tdDebitosNaoProcessadas, "03"},
    {tdMultaJuros, "04"},
    {tdTransferenciaCreditoSucessao, "05"},
    {tdPagamentoAntecipado, "06"},
    {tdPerdaEmEstoque, "07"},
    {tdDesenquadramentodoSN, "08"},
};
constexpr auto kTpNFDebito = tabelaCodigos("TtpNFDebito", kTpNFDebitoLinhas);
constexpr Codigo<TtpNFCredito> kTpNFCreditoLinhas[] = {
    {tcNenhum, ""},
    {tcMultaJuros, "01"},
    {tcApropriacaoCreditoPresumido, "02"},
    {tcRetorno, "03"},
    {tcReducaoValores, "04"},
    {tcTransferenciaCreditoSucessao, "05"},
    {tcRetornoRecusaParcial, "06"},
};
constexpr auto kTpNFCredito = tabelaCodigos("TtpNFCredito", kTpNFCreditoLinhas);
// tcpSemCredito writes "0" and is distinct from tcpNenhum, which has its own row: a declared
// absence of credit is not the same as no value.
constexpr Codigo<TTpCredPresIBSZFM> kTpCredPresIBSZFMLinhas[] = {
    {tcpNenhum, ""},       {tcpSemCredito, "0"},         {tcpBensConsumoFinal, "1"},
    {tcpBensCapital, "2"}, {tcpBensIntermediarios, "3"}, {tcpBensInformaticaOutros, "4"},
};
constexpr auto kTpCredPresIBSZFM = tabelaCodigos("TTpCredPresIBSZFM", kTpCredPresIBSZFMLinhas);

// Text read as an integer the way the printed forms do: 0 when it is no number.
int toIntDef(const QString& s) {
    // "07" and " 7 " both give 7, while "abc", "3.5" and empty text give 0. The result cannot
    // distinguish a bad text from a real zero, so a list searched with it should have no row for 0
    // unless bad text is meant to match that row.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Searches from the first row and stops at the first match. K is taken from the first argument, so
// the key literals adapt to its type. An empty result means that no row matched, and callers test
// for exactly that; a row with empty text would be mistaken for a missing one.
template <typename K> QString fromTable(K v, std::initializer_list<std::pair<K, const char*>> rows) {
    for (const auto& [k, text] : rows)
        if (k == v)
            return QString::fromUtf8(text);
    // A null string, for which isEmpty is true, is the signal on which the callers add their own
    // fallback text.
    return {};
}

} // namespace

// Generates a writer and a reader from one table, so the two directions cannot drift apart. The
// generated functions are public although the tables are private to this file, and their names
// must match the header's declarations. The reader passes its ok flag on to the table, which
// decides what unknown text yields. The macro is removed after the last use.
#define ORTAGA_TABLE_PAIR(Type, ToStr, StrTo, Table)                                                         \
    QString ToStr(Type v) {                                                                                  \
        return Table.codigo(v);                                                                              \
    }                                                                                                        \
    Type StrTo(bool& ok, const QString& s) {                                                                 \
        return Table.lerTolerante(ok, s);                                                                    \
    }

// In each line the enum, both function names and the table have to belong together. Enums whose
// reader takes no ok flag, or that have a writer but no reader here, are left out and written by
// hand below.
ORTAGA_TABLE_PAIR(TpcnIndicadorPagamento, IndpagToStr, StrToIndpag, kIndpag)
ORTAGA_TABLE_PAIR(TpcnDeterminacaoBaseIcms, modBCToStr, StrTomodBC, kModBC)
ORTAGA_TABLE_PAIR(TpcnDeterminacaoBaseIcmsST, modBCSTToStr, StrTomodBCST, kModBCST)
ORTAGA_TABLE_PAIR(TpcnMotivoDesoneracaoICMS, motDesICMSToStr, StrTomotDesICMS, kMotDes)
ORTAGA_TABLE_PAIR(TpcnCstIpi, CSTIPIToStr, StrToCSTIPI, kCstIpi)
ORTAGA_TABLE_PAIR(TpcnIndicadorProcesso, indProcToStr, StrToindProc, kIndProc)
ORTAGA_TABLE_PAIR(TpcnCRT, CRTToStr, StrToCRT, kCRT)
ORTAGA_TABLE_PAIR(TpcnIndicadorTotal, indTotToStr, StrToindTot, kIndTot)
ORTAGA_TABLE_PAIR(TpcnECFModRef, ECFModRefToStr, StrToECFModRef, kECFModRef)
ORTAGA_TABLE_PAIR(TpcnISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib, kSitTrib)
ORTAGA_TABLE_PAIR(TpcnDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao, kDestino)
ORTAGA_TABLE_PAIR(TpcnConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal, kConsFinal)
ORTAGA_TABLE_PAIR(TpcnPresencaComprador, PresencaCompradorToStr, StrToPresencaComprador, kPresenca)
ORTAGA_TABLE_PAIR(TpcnTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp, kViaTransp)
ORTAGA_TABLE_PAIR(TpcnTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio, kIntermedio)
ORTAGA_TABLE_PAIR(TpcnindISS, indISSToStr, StrToindISS, kIndISS)
ORTAGA_TABLE_PAIR(TpcnTipoAutor, TipoAutorToStr, StrToTipoAutor, kTipoAutor)
ORTAGA_TABLE_PAIR(TIndSomaPISST, indSomaPISSTToStr, StrToindSomaPISST, kSomaPISST)
ORTAGA_TABLE_PAIR(TIndSomaCOFINSST, indSomaCOFINSSTToStr, StrToindSomaCOFINSST, kSomaCOFINSST)
ORTAGA_TABLE_PAIR(TpcnFinalidadeNFe, FinNFeToStr, StrToFinNFe, kFinNFe)
ORTAGA_TABLE_PAIR(TpcnModeloDF, ModeloDFToStr, StrToModeloDF, kModelo)
ORTAGA_TABLE_PAIR(TpcnTipoOperacao, tpOPToStr, StrTotpOP, kTpOP)
ORTAGA_TABLE_PAIR(TpcnCondicaoVeiculo, condVeicToStr, StrTocondVeic, kCondVeic)
ORTAGA_TABLE_PAIR(TpcnTipoArma, tpArmaToStr, StrTotpArma, kTpArma)
ORTAGA_TABLE_PAIR(TpcnIndEscala, IndEscalaToStr, StrToIndEscala, kIndEscala)
ORTAGA_TABLE_PAIR(TpcnModalidadeFrete, modFreteToStr, StrTomodFrete, kModFrete)
ORTAGA_TABLE_PAIR(TAutorizacao, AutorizacaoToStr, StrToAutorizacao, kAutorizacao)
ORTAGA_TABLE_PAIR(TindIntermed, IndIntermedToStr, StrToIndIntermed, kIntermed)
ORTAGA_TABLE_PAIR(TtpAto, tpAtoToStr, StrTotpAto, kTpAto)
ORTAGA_TABLE_PAIR(TindImport, indImportToStr, StrToindImport, kIndImport)
ORTAGA_TABLE_PAIR(TmotRedAdRem, motRedAdRemToStr, StrTomotRedAdRem, kMotRedAdRem)
ORTAGA_TABLE_PAIR(TtpMotivo, tpMotivoToStr, StrTotpMotivo, kTpMotivo)
ORTAGA_TABLE_PAIR(TpcnFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento, kFormaPag)
ORTAGA_TABLE_PAIR(TpcnBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao, kBandeira)
ORTAGA_TABLE_PAIR(TLayOut, LayOutToServico, ServicoToLayOut, kServicos)

#undef ORTAGA_TABLE_PAIR

QString VersaoQrCodeToStr(TpcnVersaoQrCode v) {
    return kVersaoQr.codigo(v);
}
QString VersaoDFToStr(TpcnVersaoDF v) {
    return kVersaoDF.codigo(v);
}
// Meant for event schemas, the ones with a row in kSchemaEvento. For the name of a message schema
// such as schNfe use SchemaNFeToStr, which works from the other list.
QString SchemaEventoToStr(TSchemaNFe v) {
    return kSchemaEvento.codigo(v);
}

// The free text replaces the fixed description just for fpOutro: with xPag "Vale interno", fpOutro
// gives "Vale interno" while fpDinheiro still gives "Dinheiro". An empty xPag falls back to
// "Outro", but one made of blanks counts as filled and is returned as it is.
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString& xPag) {
    if (v == fpOutro && !xPag.isEmpty())
        return xPag;
    return kFormaPag.texto(v);
}

QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v) {
    return kBandeira.texto(v);
}

// Writes the same codes as IndpagToStr, from the same table; the difference within the pair lies
// in the reader.
QString IndpagToStrEX(TpcnIndicadorPagamento v) {
    return kIndpag.codigo(v);
}
// Reads through ler instead of lerTolerante and has no ok parameter, so the signature gives the
// caller no flag for unknown text. Use StrToIndpag where that flag is needed. The readers for
// guide, debit, credit and presumed-credit codes below follow the same form.
TpcnIndicadorPagamento StrToIndpagEX(const QString& s) {
    return kIndpag.ler(s);
}
QString TtpGuiaToStr(TtpGuia v) {
    return kTpGuia.codigo(v);
}
TtpGuia StrToTtpGuia(const QString& s) {
    return kTpGuia.ler(s);
}
QString tpNFDebitoToStr(TtpNFDebito v) {
    return kTpNFDebito.codigo(v);
}
// Accepts debit codes alone. A credit code such as "01" would also be found here, with the debit
// meaning, so the caller must choose the reader by the kind of note.
TtpNFDebito StrTotpNFDebito(const QString& s) {
    return kTpNFDebito.ler(s);
}
QString tpNFCreditoToStr(TtpNFCredito v) {
    return kTpNFCredito.codigo(v);
}
TtpNFCredito StrTotpNFCredito(const QString& s) {
    return kTpNFCredito.ler(s);
}
QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v) {
    return kTpCredPresIBSZFM.codigo(v);
}
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString& s) {
    return kTpCredPresIBSZFM.ler(s);
}

// Tests for one model only, so any value other than moNFCe yields the NFe prefix, including a
// model added later.
QString ModeloDFToPrefixo(TpcnModeloDF v) {
    return v == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

// The switch has no default, which lets a compiler warn when an enumerator is left out. The 0
// after it answers values outside the enum; given to DblToVersaoDF, that 0 would come back as
// ve200.
double VersaoDFToDbl(TpcnVersaoDF v) {
    switch (v) {
    case ve200:
        return 2.0;
    case ve300:
        return 3.0;
    case ve310:
        return 3.1;
    case ve400:
        return 4.0;
    }
    return 0;
}

// Maps ranges, not exact values: each version covers everything from its own number up to the
// next. So 2.0 gives ve200, 3.05 gives ve300, 3.1 gives ve310 and 4.0 gives ve400. Numbers beyond
// either end are accepted too, with ok true: 1.0 is read as ve200 and 5.0 as ve400.
TpcnVersaoDF DblToVersaoDF(bool& ok, double d) {
    ok = true;
    if (d < 3.0)
        return ve200;
    // The order of the tests matters, since each relies on the smaller ranges having been ruled
    // out. The limit is the same double literal that VersaoDFToDbl returns, so ve310 survives the
    // round trip. A 3.1 that was stored as a float is slightly smaller and lands in ve300.
    if (d < 3.1)
        return ve300;
    if (d < 4.0)
        return ve310;
    // Looks redundant after the test above, but NaN fails each comparison and must get past this
    // line to reach the failure branch.
    if (d >= 4.0)
        return ve400;
    ok = false; // NaN compares with nothing
    return ve310;
}

// Repeats the numbers of kVersaoQr as doubles. The closing 0 equals the result for veqr000, so a
// value outside the enum cannot be recognised from the result.
double VersaoQrCodeToDbl(TpcnVersaoQrCode v) {
    switch (v) {
    case veqr000:
        return 0;
    case veqr100:
        return 1;
    case veqr200:
        return 2;
    case veqr300:
        return 3;
    }
    return 0;
}

// Several layouts can share a schema, so the mapping cannot be reversed. LayNfeRecepcao and
// LayNfeAutorizacao, for example, both send the note itself and give schNfe.
TSchemaNFe LayOutToSchema(TLayOut v) {
    switch (v) {
    case LayNfeRecepcao:
    case LayNfeAutorizacao:
        return schNfe;
    case LayNfeRetRecepcao:
        return schconsReciNFe;
    case LayNfeCancelamento:
        return schcancNFe;
    case LayNfeInutilizacao:
        return schInutNFe;
    case LayNfeConsulta:
        return schconsSitNFe;
    case LayNfeStatusServico:
        return schconsStatServ;
    case LayNfeCadastro:
        return schconsCad;
    // The three event layouts give the schema of the common event envelope. The schema of the
    // particular event is a separate matter, named through SchemaEventoToStr.
    case LayNFeCCe:
    case LayNFeEvento:
    case LayNFeEventoAN:
        return schenvEvento;
    case LayNFeConsNFeDest:
        return schconsNFeDest;
    case LayNFeDownloadNFe:
        return schdownloadNFe;
    case LayNfeRetAutorizacao:
        return schretEnviNFe;
    case LayAdministrarCSCNFCe:
        return schadmCscNFCe;
    case LayDistDFeInt:
        return schdistDFeInt;
    case LayNFCeEPEC:
        return scheventoEPEC;
    // Layouts that are only addresses, such as LayNFeURLQRCode, end here. So does a layout added
    // without its own case, and the default keeps the compiler from warning about it; callers
    // should check for schErro.
    default:
        return schErro;
    }
}

QString SchemaNFeToStr(TSchemaNFe v) {
    // The cast to an unsigned type lets one comparison cover both ends: a negative value becomes
    // very large and fails the bound check below.
    const auto i = static_cast<std::size_t>(v);
    // Drops the "sch" prefix: value 0 gives "Erro" and value 2 gives "cancNFe". The case of the
    // rest is kept as listed, and a value past the end gives a null string.
    return i < kSchemaNames.size() ? QString::fromLatin1(kSchemaNames[i]).mid(3) : QString();
}

// Takes the plain number, not an enum, so gaps are possible: 5 to 8 have no row. An unlisted
// number is put in front of the fallback text, so 7 yields "7NÃO DEFINIDO". Here 0 is a listed
// answer.
QString VeiculosRestricaoStr(int v) {
    const QString t = fromTable(v, {{0, "0-NÃO HÁ"},
                                    {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
                                    {2, "2-RESERVA DE DOMICÍLIO"},
                                    {3, "3-RESERVA DE DOMÍNIO"},
                                    {4, "4-PENHOR DE VEÍCULOS"},
                                    {9, "9-OUTRAS"}});
    return t.isEmpty() ? QString::number(v) + QStringLiteral("NÃO DEFINIDO") : t;
}

// The code is compared as a number, so "1" and "01" both give "01-AMARELO". Text that is no number
// becomes 0, which has no row, and so takes the fallback.
QString VeiculosCorDENATRANStr(const QString& cCor) {
    const QString t = fromTable(toIntDef(cCor), {{1, "01-AMARELO"},
                                                 {2, "02-AZUL"},
                                                 {3, "03-BEGE"},
                                                 {4, "04-BRANCA"},
                                                 {5, "05-CINZA"},
                                                 {6, "06-DOURADA"},
                                                 {7, "07-GRENÁ"},
                                                 {8, "08-LARANJA"},
                                                 {9, "09-MARROM"},
                                                 {10, "10-PRATA"},
                                                 {11, "11-PRETA"},
                                                 {12, "12-ROSA"},
                                                 {13, "13-ROXA"},
                                                 {14, "14-VERDE"},
                                                 {15, "15-VERMELHA"},
                                                 {16, "16-FANTASIA"}});
    // The fallback shows the caller's original text and not the converted number, so "XX" stays
    // visible as "XXNÃO DEFINIDA" instead of turning into a 0.
    return t.isEmpty() ? cCor + QStringLiteral("NÃO DEFINIDA") : t;
}

// Takes the enum and reads the description from kCondVeic, the table that also supplies its XML
// code, so there is no second list to maintain.
QString VeiculosCondicaoStr(TpcnCondicaoVeiculo v) {
    return kCondVeic.texto(v);
}

// The comparison is exact and case-sensitive: "R" is recognised, while "r" or "R " is not. Unlike
// the numeric lookups around it, the fallback does not repeat the input.
QString VeiculosVinStr(const QString& vin) {
    if (vin == QLatin1String("R"))
        return QStringLiteral("R-REMARCADO");
    if (vin == QLatin1String("N"))
        return QStringLiteral("N-NORMAL");
    return QStringLiteral("NÃO DEFINIDA");
}

// Rows exist for 1 to 7. A field left at 0 therefore prints the number followed by the fallback
// text, not an empty cell.
QString VeiculosEspecieStr(int v) {
    const QString t = fromTable(v, {{1, "01-PASSAGEIRO"},
                                    {2, "02-CARGA"},
                                    {3, "03-MISTO"},
                                    {4, "04-CORRIDA"},
                                    {5, "05-TRAÇÃO"},
                                    {6, "06-ESPECIAL"},
                                    {7, "07-COLEÇÃO"}});
    return t.isEmpty() ? QString::number(v) + QStringLiteral("NÃO DEFINIDA") : t;
}

// The leading two digits in each text are part of the literal and not formatted from the key, so a
// changed key needs its text changed as well.
QString VeiculosTipoStr(int v) {
    const QString t = fromTable(v, {{1, "01-BICICLETA"},
                                    {2, "02-CICLOMOTOR"},
                                    {3, "03-MOTONETA"},
                                    {4, "04-MOTOCICLETA"},
                                    {5, "05-TRICICLO"},
                                    {6, "06-AUTOMÓVEL"},
                                    {7, "07-MICROONIBUS"},
                                    {8, "08-ONIBUS"},
                                    {9, "09-BONDE"},
                                    {10, "10-REBOQUE"},
                                    {11, "11-SEMI-REBOQUE"},
                                    {12, "12-CHARRETE"},
                                    {13, "13-CAMIONETA"},
                                    {14, "14-CAMINHÃO"},
                                    {15, "15-CARROÇA"},
                                    {16, "16-CARRO DE MÃO"},
                                    {17, "17-CAMINHÃO TRATOR"},
                                    {18, "18-TRATOR DE RODAS"},
                                    {19, "19-TRATOR DE ESTEIRAS"},
                                    {20, "20-TRATOR MISTO"},
                                    {21, "21-QUADRICICLO"},
                                    {22, "22-CHASSI/PLATAFORMA"},
                                    {23, "23-CAMINHONETE"},
                                    {24, "24-SIDE-CAR"},
                                    {25, "25-UTILITÁRIO"},
                                    {26, "26-MOTOR-CASA"}});
    return t.isEmpty() ? QString::number(v) + QStringLiteral("NÃO DEFINIDO") : t;
}

// Works like the colour lookup: the text is read as a number for the search, so "2" and "02" both
// give "02-GASOLINA", and the original text is kept for the fallback. Adding a row for 0 would
// make it match unreadable text too.
QString VeiculosCombustivelStr(const QString& tpComb) {
    const QString t = fromTable(toIntDef(tpComb), {{1, "01-ÁLCOOL"},
                                                   {2, "02-GASOLINA"},
                                                   {3, "03-DIESEL"},
                                                   {4, "04-GASOGÊNIO"},
                                                   {5, "05-GÁS METANO"},
                                                   {6, "06-ELETRICO/F INTERNA"},
                                                   {7, "07-ELETRICO/F EXTERNA"},
                                                   {8, "08-GASOLINA/GNC"},
                                                   {9, "09-ÁLCOOL/GNC"},
                                                   {10, "10-DIESEL / GNC"},
                                                   {11, "11-VIDE CAMPO OBSERVAÇÃO"},
                                                   {12, "12-ÁLCOOL/GNV"},
                                                   {13, "13-GASOLINA/GNV"},
                                                   {14, "14-DIESEL/GNV"},
                                                   {15, "15-GÁS NATURAL VEICULAR"},
                                                   {16, "16-ÁLCOOL/GASOLINA"},
                                                   {17, "17-GASOLINA/ÁLCOOL/GNV"},
                                                   {18, "18-GASOLINA/ELÉTRICO"},
                                                   {19, "19-GASOLINA/ÁLCOOL/ELÉTRICO"},
                                                   {20, "20-GÁS/NATURAL/LIQUEFEITO"},
                                                   {21, "21-DIESEL/ELÉTRICO"},
                                                   {22, "22-HÍBRIDO"},
                                                   {23, "23-HÍBRIDO PLUG-IN"},
                                                   {24, "24-ELÉTRICO"},
                                                   {25, "25-CÉLULA COMBUSTÍVEL"},
                                                   {26, "26-HÍBRIDO/GÁS NATURAL VEICULAR"},
                                                   {27, "27-ETANOL/ELÉTRICO"}});
    return t.isEmpty() ? tpComb + QStringLiteral("NÃO DEFINIDO") : t;
}

// Returns the description column, which already starts with the code; putting the code from
// tpOPToStr in front would show it twice.
QString VeiculosTipoOperStr(TpcnTipoOperacao v) {
    return kTpOP.texto(v);
}

QString ArmaTipoStr(TpcnTipoArma v) {
    return kTpArma.texto(v);
}

// The description has no code in front, unlike the vehicle and weapon texts, so a form that wants
// both must add indProcToStr itself.
QString indProcToDescrStr(TpcnIndicadorProcesso v) {
    return kIndProc.texto(v);
}

// Gives the printed wording, with the code included; for the bare code in the XML there is
// modFreteToStr. The digits repeat those in kModFreteLinhas and have to be kept equal to them.
QString modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao) {
    // The test is for equality with ve400, so each other version uses the older wording. It
    // affects two values: mfContaEmitente reads "0 - REMETENTE" in 4.00 and "0 - EMITENTE"
    // otherwise, and mfContaDestinatario changes likewise.
    const bool v400 = versao == ve400;
    switch (v) {
    case mfContaEmitente:
        return v400 ? QStringLiteral("0 - REMETENTE") : QStringLiteral("0 - EMITENTE");
    case mfContaDestinatario:
        return v400 ? QStringLiteral("1 - DESTINATARIO") : QStringLiteral("1 - DEST/REM");
    case mfContaTerceiros:
        return QStringLiteral("2 - TERCEIROS");
    case mfProprioRemetente:
        return QStringLiteral("3 - PROP/REMT");
    case mfProprioDestinatario:
        return QStringLiteral("4 - PROP/DEST");
    case mfSemFrete:
        return QStringLiteral("9 - SEM FRETE");
    }
    // Reached for a value outside the listed cases; the result is a null string, which prints as
    // nothing.
    return {};
}

} // namespace dfeConversaoNFe

} // namespace ortaga::fiscal::nfe

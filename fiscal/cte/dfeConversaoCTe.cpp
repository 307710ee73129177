/*
 * Converts CT-e enumeration members to and from the codes, printed texts, service names, schemas
 * and version numbers of the layout. Constant row arrays are wrapped by tabelaCodigos, and most
 * public functions are thin calls on the resulting tables: codigo writes a code, texto gives a
 * printed text, lerTolerante reads and reports through ok, and ler reads strictly. Layouts also
 * lead to schemas: LayOutToSchema searches a list of pairs, and SchemaCTeToStr uses the resulting
 * member as an index into the file stems. Numeric versions are handled by plain comparisons
 * instead of a table. All data is constexpr, so the functions share no changing state and can be
 * called in any order.
 */
#include "dfeConversaoCTe.h"

#include "xml/TabelaCodigos.h"

#include <array>
#include <cstddef>

namespace ortaga::fiscal::cte::dfeConversaoCTe {

namespace {

using enum TpcteFormaPagamento;
using enum TpcteTipoCTe;
using enum TpcteTipoServico;
using enum TpcteRetira;
using enum TpcteTomador;
using enum TpcteLotacao;
using enum TpcteDirecao;
using enum TpcteTipoTrafego;
using enum TpcteTipoDataPeriodo;
using enum TpcteTipoHorarioIntervalo;
using enum TpcteTipoDocumento;
using enum TpcteTipoDocumentoAnterior;
using enum TpcteTipoPropriedade;
using enum TpcteTrafegoMutuo;
using enum TpcnindNegociavel;
using enum TpcteTipoVeiculo;
using enum TpcteRspSeg;
using enum TpcteModeloNF;
using enum TModeloCTe;
using enum TVersaoCTe;
using enum TEspecie;
using enum TpInfManu;
using enum TpUniMed;
using enum TtpFretamento;
using enum TtpComp;
using enum TtpNumerario;
using enum TCRT;
using enum TtpMotivo;
using enum TtpPrest;
using enum TclassDuto;
using enum TtpContratacao;
using enum TLayOutCTe;
using enum TSchemaCTe;

// A row holds the member, its code and, where there is one, the printed text. The first row has a
// second role, because a failed lenient read returns it: reading "3" here gives fpPago with ok
// false. Moving another row to the top would change that fallback.
constexpr Codigo<TpcteFormaPagamento> kForPagLinhas[] = {
    {fpPago, "0", "PAGO"}, {fpAPagar, "1", "A PAGAR"}, {fpOutros, "2", "OUTROS"}};
constexpr auto kForPag = tabelaCodigos("TpcteFormaPagamento", kForPagLinhas);

// The simplified documents have type codes of their own, "5" and "6", whereas kModelo gives
// moCTeSimp the same code as moCTe. The type code therefore tells apart what the model code alone
// cannot.
constexpr Codigo<TpcteTipoCTe> kTpCTeLinhas[] = {{tcNormal, "0", "NORMAL"},
                                                 {tcComplemento, "1", "COMPLEMENTO"},
                                                 {tcAnulacao, "2", "ANULAÇÃO"},
                                                 {tcSubstituto, "3", "SUBSTITUTO"},
                                                 {tcGTVe, "4", "GTVe"},
                                                 {tcCTeSimp, "5", "CTe Simplificado"},
                                                 {tcSubstCTeSimpl, "6", "CTe Simplificado Substituto"}};
constexpr auto kTpCTe = tabelaCodigos("TpcteTipoCTe", kTpCTeLinhas);

// No member has the code "5".
constexpr Codigo<TpcteTipoServico> kTpServLinhas[] = {{tsNormal, "0", "NORMAL"},
                                                      {tsSubcontratacao, "1", "SUBCONTRATAÇÃO"},
                                                      {tsRedespacho, "2", "REDESPACHO"},
                                                      {tsIntermediario, "3", "REDESP. INTERMEDIÁRIO"},
                                                      {tsMultimodal, "4", "VINC. A MULTIMODAL"},
                                                      {tsTranspPessoas, "6", "TRANSP. PESSOAS"},
                                                      {tsTranspValores, "7", "TRANSP. VALORES"},
                                                      {tsExcessoBagagem, "8", "EXCESSO BAGAGEM"},
                                                      {tsGTV, "9", "GTV"}};
// From tsTranspPessoas on, a member's numeric value and its code differ: that member has the value
// 5 but the code "6", and tsGTV has 8 but "9". Casting between number and member would be wrong,
// so conversions have to go through this table. Reading "5" gives tsNormal with ok false.
constexpr auto kTpServ = tabelaCodigos("TpcteTipoServico", kTpServLinhas);

// Here "yes" is "0" and "no" is "1", the reverse of kLotacao below, where ltNao is "0" and ltSim
// is "1". The two tables cannot be swapped or merged into a common yes/no table.
constexpr Codigo<TpcteRetira> kRetiraLinhas[] = {{rtSim, "0"}, {rtNao, "1"}};
constexpr auto kRetira = tabelaCodigos("TpcteRetira", kRetiraLinhas);

constexpr Codigo<TpcteTomador> kTomadorLinhas[] = {{tmRemetente, "0", "REMETENTE"},
                                                   {tmExpedidor, "1", "EXPEDIDOR"},
                                                   {tmRecebedor, "2", "RECEBEDOR"},
                                                   {tmDestinatario, "3", "DESTINATARIO"},
                                                   {tmOutros, "4", "OUTROS"}};
constexpr auto kTomador = tabelaCodigos("TpcteTomador", kTomadorLinhas);

constexpr Codigo<TpcteLotacao> kLotacaoLinhas[] = {{ltNao, "0"}, {ltSim, "1"}};
constexpr auto kLotacao = tabelaCodigos("TpcteLotacao", kLotacaoLinhas);

// The codes are letters, and the one for drOeste is the letter O, not the digit zero. Reading
// ignores case, so "n" gives drNorte, but writing that member back gives "N".
constexpr Codigo<TpcteDirecao> kDirecaoLinhas[] = {
    {drNorte, "N"}, {drLeste, "L"}, {drSul, "S"}, {drOeste, "O"}};
constexpr auto kDirecao = tabelaCodigos("TpcteDirecao", kDirecaoLinhas);

constexpr Codigo<TpcteTipoTrafego> kTrafegoLinhas[] = {
    {ttProprio, "0"}, {ttMutuo, "1"}, {ttRodoferroviario, "2"}, {ttRodoviario, "3"}};
constexpr auto kTrafego = tabelaCodigos("TpcteTipoTrafego", kTrafegoLinhas);

// tdNaoInformado is written as "-1" although its numeric value is 5. It is not the fallback for
// bad input: an unknown code such as "5" reads as tdSemData with ok false, because that row comes
// first.
constexpr Codigo<TpcteTipoDataPeriodo> kDataPeriodoLinhas[] = {{tdSemData, "0"},   {tdNaData, "1"},
                                                               {tdAteData, "2"},   {tdApartirData, "3"},
                                                               {tdNoPeriodo, "4"}, {tdNaoInformado, "-1"}};
constexpr auto kDataPeriodo = tabelaCodigos("TpcteTipoDataPeriodo", kDataPeriodoLinhas);

// The codes run parallel to those of kDataPeriodo, but the enumerations are distinct types, so the
// compiler rejects a date member where a time member is expected. The code strings themselves
// carry no such distinction.
constexpr Codigo<TpcteTipoHorarioIntervalo> kHorarioLinhas[] = {{thSemHorario, "0"},  {thNoHorario, "1"},
                                                                {thAteHorario, "2"},  {thApartirHorario, "3"},
                                                                {thNoIntervalo, "4"}, {thNaoInformado, "-1"}};
constexpr auto kHorario = tabelaCodigos("TpcteTipoHorarioIntervalo", kHorarioLinhas);

// Codes are compared as text, so the leading zero counts: "00" is tdDeclaracao, while "0" matches
// no row and yields the same member with ok false.
constexpr Codigo<TpcteTipoDocumento> kDocumentoLinhas[] = {
    {tdDeclaracao, "00"}, {tdDutoviario, "10"}, {tdCFeSAT, "59"}, {tdNFCe, "65"}, {tdOutros, "99"}};
constexpr auto kDocumento = tabelaCodigos("TpcteTipoDocumento", kDocumentoLinhas);

// The two-digit codes follow the member's position up to daBL, which has the value 13 and the code
// "13". daOutros breaks the pattern, with the value 14 and the code "99", so the code cannot be
// computed by padding the number.
constexpr Codigo<TpcteTipoDocumentoAnterior> kDocAnteriorLinhas[] = {
    {daCTRC, "00"}, {daCTAC, "01"}, {daACT, "02"},  {daNF7, "03"}, {daNF27, "04"},
    {daCAN, "05"},  {daCTMC, "06"}, {daATRE, "07"}, {daDTA, "08"}, {daCAI, "09"},
    {daCCPI, "10"}, {daCA, "11"},   {daTIF, "12"},  {daBL, "13"},  {daOutros, "99"}};
constexpr auto kDocAnterior = tabelaCodigos("TpcteTipoDocumentoAnterior", kDocAnteriorLinhas);

// A lowercase "t" is read as tpTerceiro, since lenient reading ignores case, but writing gives the
// capital letter.
constexpr Codigo<TpcteTipoPropriedade> kPropriedadeLinhas[] = {{tpProprio, "P"}, {tpTerceiro, "T"}};
constexpr auto kPropriedade = tabelaCodigos("TpcteTipoPropriedade", kPropriedadeLinhas);

// Codes start at "1" while enumeration values start at 0, so tmOrigem has the value 0 and the code
// "1". The same offset of one holds in kEspecie, kUniMed, kTpComp, kNumerario, kMotivo and kPrest.
constexpr Codigo<TpcteTrafegoMutuo> kTrafegoMutuoLinhas[] = {{tmOrigem, "1"}, {tmDestino, "2"}};
constexpr auto kTrafegoMutuo = tabelaCodigos("TpcteTrafegoMutuo", kTrafegoMutuoLinhas);

constexpr Codigo<TpcnindNegociavel> kNegociavelLinhas[] = {{inNaoNegociavel, "0"}, {inNegociavel, "1"}};
constexpr auto kNegociavel = tabelaCodigos("TpcnindNegociavel", kNegociavelLinhas);

constexpr Codigo<TpcteTipoVeiculo> kVeiculoLinhas[] = {{tvTracao, "0"}, {tvReboque, "1"}};
constexpr auto kVeiculo = tabelaCodigos("TpcteTipoVeiculo", kVeiculoLinhas);

// Codes "0" to "3" name the same parties as in kTomador, but the tables part at "4": tmOutros
// there, rsEmitenteCTe here. A code must be read with the function of the field it came from.
constexpr Codigo<TpcteRspSeg> kRspSegLinhas[] = {
    {rsRemetente, "0", "REMETENTE"},  {rsExpedidor, "1", "EXPEDIDOR"},
    {rsRecebedor, "2", "RECEBEDOR"},  {rsDestinatario, "3", "DESTINATARIO"},
    {rsEmitenteCTe, "4", "EMITENTE"}, {rsTomadorServico, "5", "TOMADOR SERVICO"}};
constexpr auto kRspSeg = tabelaCodigos("TpcteRspSeg", kRspSegLinhas);

// Two rows share the code "57". The last matching row wins a read, so without soEscrito on the
// last row "57" would come back as moCTeSimp. The mark keeps that row for writing and leaves
// reading to moCTe. The third value is the prefix that ModeloCTeToPrefixo returns.
constexpr Codigo<TModeloCTe> kModeloLinhas[] = {{moCTe, "57", "CTe"},
                                                {moGTVe, "64", "GTVe"},
                                                {moCTeOS, "67", "CTeOS"},
                                                {moCTeSimp, "57", "CTeSimp", soEscrito}};
constexpr auto kModelo = tabelaCodigos("TModeloCTe", kModeloLinhas);

constexpr Codigo<TEspecie> kEspecieLinhas[] = {
    {teNumerario, "1"}, {teCheque, "2"}, {teMoeda, "3"}, {teOutros, "4"}};
constexpr auto kEspecie = tabelaCodigos("TEspecie", kEspecieLinhas);

constexpr Codigo<TpUniMed> kUniMedLinhas[] = {
    {umKG, "1"}, {umKGG, "2"}, {umLitros, "3"}, {umTI, "4"}, {umUnidades, "5"}};
constexpr auto kUniMed = tabelaCodigos("TpUniMed", kUniMedLinhas);

// An unlisted code such as "3" reads as tfNenhum with ok false, so the "none" member can be the
// outcome of a failed read. The same holds for crtNenhum in kCRT.
constexpr Codigo<TtpFretamento> kFretamentoLinhas[] = {{tfNenhum, ""}, {tfEventual, "1"}, {tpContinuo, "2"}};
constexpr auto kFretamento = tabelaCodigos("TtpFretamento", kFretamentoLinhas);

// The tc prefix also belongs to members of TpcteTipoCTe and TtpContratacao. The using enum lines
// bring them all into one scope, so a new member must not repeat a name from another imported
// enumeration, or this file stops compiling.
constexpr Codigo<TtpComp> kTpCompLinhas[] = {{tcCustodia, "1"}, {tcEmbarque, "2"},  {tcTempodeespera, "3"},
                                             {tcMalote, "4"},   {tcAdValorem, "5"}, {tcOutros, "6"}};
constexpr auto kTpComp = tabelaCodigos("TtpComp", kTpCompLinhas);

constexpr Codigo<TtpNumerario> kNumerarioLinhas[] = {{tnNacional, "1"}, {tnEstrangeiro, "2"}};
constexpr auto kNumerario = tabelaCodigos("TtpNumerario", kNumerarioLinhas);

constexpr Codigo<TCRT> kCRTLinhas[] = {{crtNenhum, ""},
                                       {crtSimplesNacional, "1"},
                                       {crtSimplesExcessoReceita, "2"},
                                       {crtRegimeNormal, "3"},
                                       {crtSimplesNacionalMEI, "4"}};
constexpr auto kCRT = tabelaCodigos("TCRT", kCRTLinhas);

// These texts are descriptions returned by tpMotivoToDesc. They play no part in reading, which
// matches the code only, so "Recusa" is an unknown code to StrTotpMotivo.
constexpr Codigo<TtpMotivo> kMotivoLinhas[] = {{tmNaoEncontrado, "1", "Não Encontrado"},
                                               {tmRecusa, "2", "Recusa"},
                                               {tmInexistente, "3", "Inexistente"},
                                               {tmOutro, "4", "Outro"}};
constexpr auto kMotivo = tabelaCodigos("TtpMotivo", kMotivoLinhas);

constexpr Codigo<TtpPrest> kPrestLinhas[] = {{tpTotal, "1"}, {tpParcial, "2"}};
constexpr auto kPrest = tabelaCodigos("TtpPrest", kPrestLinhas);

// The code is the full text with two decimals. "4.00" reads as ve400, but "4.0" or "4" matches
// nothing and gives ve200 with ok false. A version held as a number belongs in DblToVersaoCTe
// instead.
constexpr Codigo<TVersaoCTe> kVersaoLinhas[] = {{ve200, "2.00"}, {ve300, "3.00"}, {ve400, "4.00"}};
constexpr auto kVersao = tabelaCodigos("TVersaoCTe", kVersaoLinhas);

// This table, kContratacao and kModeloNF are read with ler, so an unlisted code raises an
// exception and the first row is not used as a fallback.
constexpr Codigo<TclassDuto> kClassDutoLinhas[] = {
    {tcdNenhum, ""}, {tcdGasoduto, "1"}, {tcdMineroduto, "2"}, {tcdOleoduto, "3"}};
constexpr auto kClassDuto = tabelaCodigos("TclassDuto", kClassDutoLinhas);

constexpr Codigo<TtpContratacao> kContratacaoLinhas[] = {
    {tcNenhum, ""}, {tcPontaPonto, "1"}, {tcCapacidadeEntrada, "2"}, {tcCapacidadeSaida, "3"}};
constexpr auto kContratacao = tabelaCodigos("TtpContratacao", kContratacaoLinhas);

constexpr Codigo<TpcteModeloNF> kModeloNFLinhas[] = {{moNF011AAvulsa, "01"}, {moNFProdutor, "04"}};
constexpr auto kModeloNF = tabelaCodigos("TpcteModeloNF", kModeloNFLinhas);

// Codes are one ahead of the member's value, from imCEEAV (0, "01") to imPI970 (14, "15"). imOUTRO
// leaves that sequence with the value 15 and the code "99".
constexpr Codigo<TpInfManu> kInfManuLinhas[] = {
    {imCEEAV, "01"}, {imAPCDEA, "02"}, {imSAC, "03"},   {imAPDENR, "04"}, {imAPQI, "05"},  {imGSR, "06"},
    {imNR, "07"},    {imAPCC, "08"},   {imAAGA, "09"},  {imPI965, "10"},  {imPI966, "11"}, {imPI967, "12"},
    {imPI968, "13"}, {imPI969, "14"},  {imPI970, "15"}, {imOUTRO, "99"}};
constexpr auto kInfManu = tabelaCodigos("TpInfManu", kInfManuLinhas);

// teNaoMapeado has to stay in the first row, because that is what makes an unknown event code read
// as "not mapped" and not as a real event. The other codes are distinct, so their order has no
// effect on a read. The members are written with their type name because TOrtaTipoEvento is not
// among the using enum lines above.
constexpr Codigo<TOrtaTipoEvento> kEventosLinhas[] = {{TOrtaTipoEvento::teNaoMapeado, "-99999"},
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
                                                      {TOrtaTipoEvento::teRegistroPassagemMDFe, "510630"}};
constexpr auto kEventos = tabelaCodigos("TOrtaTipoEvento", kEventosLinhas);

// Service name (text) of each layout; the schema of each layout is the parallel table below. The URL
// entries name no service, so an empty name reads as none of them.
constexpr Codigo<TLayOutCTe> kLayOutLinhas[] = {
    {LayCTeRecepcao, "CTeRecepcao"},          {LayCTeRetRecepcao, "CTeRetRecepcao"},
    {LayCTeCancelamento, "CTeCancelamento"},  {LayCTeInutilizacao, "CTeInutilizacao"},
    {LayCTeConsulta, "CTeConsultaProtocolo"}, {LayCTeStatusServico, "CTeStatusServico"},
    {LayCTeCadastro, "CTeConsultaCadastro"},  {LayCTeEvento, "RecepcaoEvento"},
    {LayCTeEventoAN, "RecepcaoEventoAN"},     {LayCTeDistDFeInt, "CTeDistribuicaoDFe"},
    {LayCTeRecepcaoOS, "CTeRecepcaoOS"},      {LayCTeRecepcaoSinc, "CTeRecepcaoSinc"},
    {LayCTeRecepcaoGTVe, "CTeRecepcaoGTVe"},  {LayCTeURLQRCode, "", "", soEscrito},
    {LayURLConsultaCTe, "", "", soEscrito},   {LayCTeRecepcaoSimp, "CTeRecepcaoSimp"}};
// LayCTeRecepcao is the first row, so an unknown service name comes back as that layout with ok
// false. Names are matched whole: "CTeRecepcaoSinc" does not match the shorter "CTeRecepcao".
constexpr auto kLayOut = tabelaCodigos("TLayOutCTe", kLayOutLinhas);

// Pairs a layout with its schema. It is kept apart from the code rows because the target is
// another enumeration, not a text.
struct SchemaDoLayout {
    TLayOutCTe layout;
    TSchemaCTe schema;
};
// Each of the sixteen layouts has one row, and the search is by member, so row order is free. The
// mapping has no inverse: schCTe serves both LayCTeRecepcao and LayCTeRecepcaoSinc, and
// schEventoCTe serves both event layouts.
constexpr SchemaDoLayout kSchemaDoLayout[] = {
    {LayCTeRecepcao, schCTe},         {LayCTeRetRecepcao, schconsReciCTe},
    {LayCTeCancelamento, schcancCTe}, {LayCTeInutilizacao, schInutCTe},
    {LayCTeConsulta, schconsSitCTe},  {LayCTeStatusServico, schconsStatServCTe},
    {LayCTeCadastro, schconsCad},     {LayCTeEvento, schEventoCTe},
    {LayCTeEventoAN, schEventoCTe},   {LayCTeDistDFeInt, schdistDFeInt},
    {LayCTeRecepcaoOS, schCTeOS},     {LayCTeRecepcaoSinc, schCTe},
    {LayCTeRecepcaoGTVe, schGTVe},    {LayCTeURLQRCode, schErro},
    {LayURLConsultaCTe, schErro},     {LayCTeRecepcaoSimp, schCTeSimp}};

// Schema file stems in member order.
constexpr std::array<const char*, 33> kSchemaStem = {"Erro",
                                                     "CTe",
                                                     "CTeOS",
                                                     "GTVe",
                                                     "cancCTe",
                                                     "InutCTe",
                                                     "EventoCTe",
                                                     "CTeSimp",
                                                     "consReciCTe",
                                                     "consSitCTe",
                                                     "consStatServCTe",
                                                     "consCad",
                                                     "cteModalAereo",
                                                     "cteModalAquaviario",
                                                     "cteModalDutoviario",
                                                     "cteModalFerroviario",
                                                     "cteModalRodoviario",
                                                     "cteMultiModal",
                                                     "evEPECCTe",
                                                     "evCancCTe",
                                                     "evRegMultimodal",
                                                     "evCCeCTe",
                                                     "distDFeInt",
                                                     "cteModalRodoviarioOS",
                                                     "evPrestDesacordo",
                                                     "evGTV",
                                                     "evCECTe",
                                                     "evCancCECTe",
                                                     "evCancPrestDesacordo",
                                                     "evIECTe",
                                                     "evCancIECTe",
                                                     "evVincPgto",
                                                     "evCancVincPgto"};

} // namespace

QString tpforPagToStr(TpcteFormaPagamento v) {
    return kForPag.codigo(v);
}
// Callers have to look at ok, because the returned member alone cannot show a failure: "0" and an
// unknown "9" both give fpPago.
TpcteFormaPagamento StrTotpforPag(bool& ok, const QString& s) {
    return kForPag.lerTolerante(ok, s);
}
QString tpforPagToStrText(TpcteFormaPagamento v) {
    return kForPag.texto(v);
}

QString tpCTePagToStr(TpcteTipoCTe v) {
    return kTpCTe.codigo(v);
}
TpcteTipoCTe StrTotpCTe(bool& ok, const QString& s) {
    return kTpCTe.lerTolerante(ok, s);
}
QString tpCTToStrText(TpcteTipoCTe v) {
    return kTpCTe.texto(v);
}

QString TpServPagToStr(TpcteTipoServico v) {
    return kTpServ.codigo(v);
}
TpcteTipoServico StrToTpServ(bool& ok, const QString& s) {
    return kTpServ.lerTolerante(ok, s);
}
QString TpServToStrText(TpcteTipoServico v) {
    return kTpServ.texto(v);
}

QString TpRetiraPagToStr(TpcteRetira v) {
    return kRetira.codigo(v);
}
// The fallback is the "yes" member: an unknown code gives rtSim with ok false. A caller that
// ignored ok would take a bad code for a yes, whereas StrToTpLotacao falls back to ltNao.
TpcteRetira StrToTpRetira(bool& ok, const QString& s) {
    return kRetira.lerTolerante(ok, s);
}

QString TpTomadorToStr(TpcteTomador v) {
    return kTomador.codigo(v);
}
TpcteTomador StrToTpTomador(bool& ok, const QString& s) {
    return kTomador.lerTolerante(ok, s);
}
QString TpTomadorToStrText(TpcteTomador v) {
    return kTomador.texto(v);
}

QString TpLotacaoToStr(TpcteLotacao v) {
    return kLotacao.codigo(v);
}
TpcteLotacao StrToTpLotacao(bool& ok, const QString& s) {
    return kLotacao.lerTolerante(ok, s);
}

QString TpDirecaoToStr(TpcteDirecao v) {
    return kDirecao.codigo(v);
}
TpcteDirecao StrToTpDirecao(bool& ok, const QString& s) {
    return kDirecao.lerTolerante(ok, s);
}

QString TpTrafegoToStr(TpcteTipoTrafego v) {
    return kTrafego.codigo(v);
}
TpcteTipoTrafego StrToTpTrafego(bool& ok, const QString& s) {
    return kTrafego.lerTolerante(ok, s);
}

QString TpDataPeriodoToStr(TpcteTipoDataPeriodo v) {
    return kDataPeriodo.codigo(v);
}
// Blanks are kept in the comparison, so " 1" is an unknown code and gives tdSemData with ok false.
TpcteTipoDataPeriodo StrToTpDataPeriodo(bool& ok, const QString& s) {
    return kDataPeriodo.lerTolerante(ok, s);
}

QString TpHorarioIntervaloToStr(TpcteTipoHorarioIntervalo v) {
    return kHorario.codigo(v);
}
TpcteTipoHorarioIntervalo StrToTpHorarioIntervalo(bool& ok, const QString& s) {
    return kHorario.lerTolerante(ok, s);
}

QString TpDocumentoToStr(TpcteTipoDocumento v) {
    return kDocumento.codigo(v);
}
TpcteTipoDocumento StrToTpDocumento(bool& ok, const QString& s) {
    return kDocumento.lerTolerante(ok, s);
}

QString TpDocumentoAnteriorToStr(TpcteTipoDocumentoAnterior v) {
    return kDocAnterior.codigo(v);
}
TpcteTipoDocumentoAnterior StrToTpDocumentoAnterior(bool& ok, const QString& s) {
    return kDocAnterior.lerTolerante(ok, s);
}

QString TpPropriedadeToStr(TpcteTipoPropriedade v) {
    return kPropriedade.codigo(v);
}
TpcteTipoPropriedade StrToTpPropriedade(bool& ok, const QString& s) {
    return kPropriedade.lerTolerante(ok, s);
}

QString TrafegoMutuoToStr(TpcteTrafegoMutuo v) {
    return kTrafegoMutuo.codigo(v);
}
TpcteTrafegoMutuo StrToTrafegoMutuo(bool& ok, const QString& s) {
    return kTrafegoMutuo.lerTolerante(ok, s);
}

QString indNegociavelToStr(TpcnindNegociavel v) {
    return kNegociavel.codigo(v);
}
TpcnindNegociavel StrToindNegociavel(bool& ok, const QString& s) {
    return kNegociavel.lerTolerante(ok, s);
}

QString TpVeiculoToStr(TpcteTipoVeiculo v) {
    return kVeiculo.codigo(v);
}
TpcteTipoVeiculo StrToTpVeiculo(bool& ok, const QString& s) {
    return kVeiculo.lerTolerante(ok, s);
}

QString TpRspSeguroToStr(TpcteRspSeg v) {
    return kRspSeg.codigo(v);
}
TpcteRspSeg StrToTpRspSeguro(bool& ok, const QString& s) {
    return kRspSeg.lerTolerante(ok, s);
}
QString TpRspSeguroToStrText(TpcteRspSeg v) {
    return kRspSeg.texto(v);
}

QString ModeloCTeToStr(TModeloCTe v) {
    return kModelo.codigo(v);
}
// Writing and reading back is not lossless for moCTeSimp: it is written as "57" and returns as
// moCTe. Code that must keep the difference has to hold the member itself or another field.
TModeloCTe StrToModeloCTe(bool& ok, const QString& s) {
    return kModelo.lerTolerante(ok, s);
}
// Uses the text column of kModelo, which separates the two members that share "57": moCTe gives
// "CTe" and moCTeSimp gives "CTeSimp".
QString ModeloCTeToPrefixo(TModeloCTe v) {
    const QString p = kModelo.texto(v);
    // The four members all have a text, so the default is reached by a value that has no row, such
    // as one cast from a number outside the enumeration.
    return p.isEmpty() ? QStringLiteral("CTe") : p;
}

QString TEspecieToStr(TEspecie v) {
    return kEspecie.codigo(v);
}
TEspecie StrToTEspecie(bool& ok, const QString& s) {
    return kEspecie.lerTolerante(ok, s);
}

QString UniMedToStr(TpUniMed v) {
    return kUniMed.codigo(v);
}
TpUniMed StrToUniMed(bool& ok, const QString& s) {
    return kUniMed.lerTolerante(ok, s);
}

QString TpFretamentoToStr(TtpFretamento v) {
    return kFretamento.codigo(v);
}
TtpFretamento StrToTpFretamento(bool& ok, const QString& s) {
    return kFretamento.lerTolerante(ok, s);
}

QString tpCompToStr(TtpComp v) {
    return kTpComp.codigo(v);
}
TtpComp StrTotpComp(bool& ok, const QString& s) {
    return kTpComp.lerTolerante(ok, s);
}

QString tpNumerarioToStr(TtpNumerario v) {
    return kNumerario.codigo(v);
}
TtpNumerario StrTotpNumerario(bool& ok, const QString& s) {
    return kNumerario.lerTolerante(ok, s);
}

QString CRTCTeToStr(TCRT v) {
    return kCRT.codigo(v);
}
TCRT StrToCRTCTe(bool& ok, const QString& s) {
    return kCRT.lerTolerante(ok, s);
}

QString tpMotivoToStr(TtpMotivo v) {
    return kMotivo.codigo(v);
}
TtpMotivo StrTotpMotivo(bool& ok, const QString& s) {
    return kMotivo.lerTolerante(ok, s);
}
QString tpMotivoToDesc(TtpMotivo v) {
    return kMotivo.texto(v);
}

QString tpPrestToStr(TtpPrest v) {
    return kPrest.codigo(v);
}
TtpPrest StrTotpPrest(bool& ok, const QString& s) {
    return kPrest.lerTolerante(ok, s);
}

QString VersaoCTeToStr(TVersaoCTe v) {
    return kVersao.codigo(v);
}
TVersaoCTe StrToVersaoCTe(bool& ok, const QString& s) {
    return kVersao.lerTolerante(ok, s);
}

// Works on the member directly and parses no text, so the result does not depend on the decimal
// separator of a locale.
double VersaoCTeToDbl(TVersaoCTe v) {
    switch (v) {
    case ve200:
        return 2.00;
    case ve300:
        return 3.00;
    case ve400:
        return 4.00;
    }
    // Reached when v holds a value outside the three members, which a cast can produce. Passing
    // this 0 to DblToVersaoCTe ends in ve200 with ok false, so the failure is still visible there.
    return 0;
}

// The inverse of VersaoCTeToDbl for the three versions. ve200 is both the result for 2.0 and the
// fallback, so ok is what tells them apart.
TVersaoCTe DblToVersaoCTe(bool& ok, double d) {
    ok = true;
    // Exact comparison works because 2, 3 and 4 have exact binary representations. There is no
    // tolerance: 3.1 or a value slightly off 3 through arithmetic fails, and so does NaN, which
    // compares unequal to everything.
    if (d == 2.0)
        return ve200;
    if (d == 3.0)
        return ve300;
    if (d == 4.0)
        return ve400;
    // Undoes the true set at the start, since no version matched.
    ok = false;
    return ve200;
}

// The modal decides only whether there is a version at all. For a modal up to mdMultimodal the
// text is that of the document, for instance "4.00" for ve400.
QString GetVersaoModalCTe(TVersaoCTe versao, TModal modal) {
    // The check compares numeric values, so it relies on mdMultimodal having the highest value in
    // TModal. A modal placed after it would get an empty version until this bound is moved.
    if (static_cast<int>(modal) > static_cast<int>(TModal::mdMultimodal))
        return QString();
    return VersaoCTeToStr(versao);
}

QString classDutoToStr(TclassDuto v) {
    return kClassDuto.codigo(v);
}
// There is no ok parameter: a code outside kClassDuto, such as "4", leaves through EOrtaException,
// so callers must be ready to catch it.
TclassDuto StrToclassDuto(const QString& s) {
    return kClassDuto.ler(s);
}

QString tpContratacaoToStr(TtpContratacao v) {
    return kContratacao.codigo(v);
}
// Strict like StrToclassDuto: "3" gives tcCapacidadeSaida, while "3 " with a trailing blank
// raises.
TtpContratacao StrTotpContratacao(const QString& s) {
    return kContratacao.ler(s);
}

QString ModeloNFToStrEX(TpcteModeloNF v) {
    return kModeloNF.codigo(v);
}
// The zero is part of the code: "04" gives moNFProdutor, but "4" raises, so a model held as a
// number needs padding to two digits first.
TpcteModeloNF StrToModeloNFEX(const QString& s) {
    return kModeloNF.ler(s);
}

QString TpInfManuToStrV2(TpInfManu v) {
    return kInfManu.codigo(v);
}
TpInfManu StrToTpInfManu(bool& ok, const QString& s) {
    return kInfManu.lerTolerante(ok, s);
}

// Only reading is offered for this table. For example, "110111" gives teCancelamento, while
// "110112" has no row and gives teNaoMapeado with ok false.
TOrtaTipoEvento StrToTpEventoCTe(bool& ok, const QString& s) {
    return kEventos.lerTolerante(ok, s);
}

QString LayOutToServico(TLayOutCTe v) {
    return kLayOut.codigo(v);
}
// Lenient reading ignores case here too, so "recepcaoevento" gives LayCTeEvento. The two URL
// layouts are never returned, because their rows are only for writing.
TLayOutCTe ServicoToLayOut(bool& ok, const QString& s) {
    return kLayOut.lerTolerante(ok, s);
}

// A linear search over sixteen short rows. For example, LayCTeConsulta gives schconsSitCTe, which
// SchemaCTeToStr then turns into "consSitCTe".
TSchemaCTe LayOutToSchema(TLayOutCTe v) {
    for (const SchemaDoLayout& l : kSchemaDoLayout)
        if (l.layout == v)
            return l.schema;
    // A layout without a row ends in the same schErro as the URL layouts, so a new layout left out
    // of kSchemaDoLayout would still compile and yield "Erro" as its stem.
    return schErro;
}

QString SchemaCTeToStr(TSchemaCTe v) {
    // The member's value is the array index, so kSchemaStem must follow the order of TSchemaCTe
    // exactly: schErro is 0 and "Erro", schconsReciCTe is 8 and "consReciCTe". A member inserted
    // in the middle without its stem would shift the names of all later schemas by one, with no
    // compile error.
    const auto i = static_cast<std::size_t>(v);
    // The bound check guards against a cast value of 33 or more, which would read past the array,
    // and gives an empty string instead. The stems are plain ASCII, so the Latin-1 conversion
    // keeps them unchanged.
    return i < kSchemaStem.size() ? QString::fromLatin1(kSchemaStem[i]) : QString();
}

} // namespace ortaga::fiscal::cte::dfeConversaoCTe

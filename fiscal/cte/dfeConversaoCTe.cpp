#include "dfeConversaoCTe.h"

#include "OrtaException.h"

#include <array>
#include <cstddef>

namespace ortaga::fiscal::cte::dfeConversaoCTe {

namespace {

// One row of a code table. `leitura` false: the row is only written (its code reads as another member).
template <typename E> struct Linha {
    E valor;
    const char* codigo;
    const char* texto = nullptr;
    bool leitura = true;
};

template <typename E, std::size_t N> QString codigoDe(const Linha<E> (&tabela)[N], E v) {
    QString r;
    for (const Linha<E>& l : tabela)
        if (l.valor == v)
            r = QString::fromUtf8(l.codigo);
    return r;
}

template <typename E, std::size_t N> QString textoDe(const Linha<E> (&tabela)[N], E v) {
    QString r;
    for (const Linha<E>& l : tabela)
        if (l.valor == v && l.texto)
            r = QString::fromUtf8(l.texto);
    return r;
}

template <typename E, std::size_t N> E lerLeniente(bool& ok, const QString& s, const Linha<E> (&tabela)[N]) {
    ok = false;
    E r = tabela[0].valor;
    for (const Linha<E>& l : tabela) {
        if (l.leitura && QString::compare(s, QString::fromUtf8(l.codigo), Qt::CaseInsensitive) == 0) {
            r = l.valor;
            ok = true;
        }
    }
    return r;
}

template <typename E, std::size_t N>
E lerEstrito(const QString& s, const Linha<E> (&tabela)[N], const char* tipo) {
    for (const Linha<E>& l : tabela)
        if (l.leitura && s == QString::fromUtf8(l.codigo))
            return l.valor;
    throw EOrtaException(QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(tipo), s));
}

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

constexpr Linha<TpcteFormaPagamento> kForPag[] = {
    {fpPago, "0", "PAGO"}, {fpAPagar, "1", "A PAGAR"}, {fpOutros, "2", "OUTROS"}};

constexpr Linha<TpcteTipoCTe> kTpCTe[] = {{tcNormal, "0", "NORMAL"},
                                          {tcComplemento, "1", "COMPLEMENTO"},
                                          {tcAnulacao, "2", "ANULAÇÃO"},
                                          {tcSubstituto, "3", "SUBSTITUTO"},
                                          {tcGTVe, "4", "GTVe"},
                                          {tcCTeSimp, "5", "CTe Simplificado"},
                                          {tcSubstCTeSimpl, "6", "CTe Simplificado Substituto"}};

// No member has the code "5".
constexpr Linha<TpcteTipoServico> kTpServ[] = {{tsNormal, "0", "NORMAL"},
                                               {tsSubcontratacao, "1", "SUBCONTRATAÇÃO"},
                                               {tsRedespacho, "2", "REDESPACHO"},
                                               {tsIntermediario, "3", "REDESP. INTERMEDIÁRIO"},
                                               {tsMultimodal, "4", "VINC. A MULTIMODAL"},
                                               {tsTranspPessoas, "6", "TRANSP. PESSOAS"},
                                               {tsTranspValores, "7", "TRANSP. VALORES"},
                                               {tsExcessoBagagem, "8", "EXCESSO BAGAGEM"},
                                               {tsGTV, "9", "GTV"}};

constexpr Linha<TpcteRetira> kRetira[] = {{rtSim, "0"}, {rtNao, "1"}};

constexpr Linha<TpcteTomador> kTomador[] = {{tmRemetente, "0", "REMETENTE"},
                                            {tmExpedidor, "1", "EXPEDIDOR"},
                                            {tmRecebedor, "2", "RECEBEDOR"},
                                            {tmDestinatario, "3", "DESTINATARIO"},
                                            {tmOutros, "4", "OUTROS"}};

constexpr Linha<TpcteLotacao> kLotacao[] = {{ltNao, "0"}, {ltSim, "1"}};

constexpr Linha<TpcteDirecao> kDirecao[] = {{drNorte, "N"}, {drLeste, "L"}, {drSul, "S"}, {drOeste, "O"}};

constexpr Linha<TpcteTipoTrafego> kTrafego[] = {
    {ttProprio, "0"}, {ttMutuo, "1"}, {ttRodoferroviario, "2"}, {ttRodoviario, "3"}};

constexpr Linha<TpcteTipoDataPeriodo> kDataPeriodo[] = {{tdSemData, "0"},   {tdNaData, "1"},
                                                        {tdAteData, "2"},   {tdApartirData, "3"},
                                                        {tdNoPeriodo, "4"}, {tdNaoInformado, "-1"}};

constexpr Linha<TpcteTipoHorarioIntervalo> kHorario[] = {{thSemHorario, "0"},  {thNoHorario, "1"},
                                                         {thAteHorario, "2"},  {thApartirHorario, "3"},
                                                         {thNoIntervalo, "4"}, {thNaoInformado, "-1"}};

constexpr Linha<TpcteTipoDocumento> kDocumento[] = {
    {tdDeclaracao, "00"}, {tdDutoviario, "10"}, {tdCFeSAT, "59"}, {tdNFCe, "65"}, {tdOutros, "99"}};

constexpr Linha<TpcteTipoDocumentoAnterior> kDocAnterior[] = {
    {daCTRC, "00"}, {daCTAC, "01"}, {daACT, "02"},  {daNF7, "03"}, {daNF27, "04"},
    {daCAN, "05"},  {daCTMC, "06"}, {daATRE, "07"}, {daDTA, "08"}, {daCAI, "09"},
    {daCCPI, "10"}, {daCA, "11"},   {daTIF, "12"},  {daBL, "13"},  {daOutros, "99"}};

constexpr Linha<TpcteTipoPropriedade> kPropriedade[] = {{tpProprio, "P"}, {tpTerceiro, "T"}};

constexpr Linha<TpcteTrafegoMutuo> kTrafegoMutuo[] = {{tmOrigem, "1"}, {tmDestino, "2"}};

constexpr Linha<TpcnindNegociavel> kNegociavel[] = {{inNaoNegociavel, "0"}, {inNegociavel, "1"}};

constexpr Linha<TpcteTipoVeiculo> kVeiculo[] = {{tvTracao, "0"}, {tvReboque, "1"}};

constexpr Linha<TpcteRspSeg> kRspSeg[] = {
    {rsRemetente, "0", "REMETENTE"},  {rsExpedidor, "1", "EXPEDIDOR"},
    {rsRecebedor, "2", "RECEBEDOR"},  {rsDestinatario, "3", "DESTINATARIO"},
    {rsEmitenteCTe, "4", "EMITENTE"}, {rsTomadorServico, "5", "TOMADOR SERVICO"}};

constexpr Linha<TModeloCTe> kModelo[] = {{moCTe, "57", "CTe"},
                                         {moGTVe, "64", "GTVe"},
                                         {moCTeOS, "67", "CTeOS"},
                                         {moCTeSimp, "57", "CTeSimp", false}};

constexpr Linha<TEspecie> kEspecie[] = {{teNumerario, "1"}, {teCheque, "2"}, {teMoeda, "3"}, {teOutros, "4"}};

constexpr Linha<TpUniMed> kUniMed[] = {
    {umKG, "1"}, {umKGG, "2"}, {umLitros, "3"}, {umTI, "4"}, {umUnidades, "5"}};

constexpr Linha<TtpFretamento> kFretamento[] = {{tfNenhum, ""}, {tfEventual, "1"}, {tpContinuo, "2"}};

constexpr Linha<TtpComp> kTpComp[] = {{tcCustodia, "1"}, {tcEmbarque, "2"},  {tcTempodeespera, "3"},
                                      {tcMalote, "4"},   {tcAdValorem, "5"}, {tcOutros, "6"}};

constexpr Linha<TtpNumerario> kNumerario[] = {{tnNacional, "1"}, {tnEstrangeiro, "2"}};

constexpr Linha<TCRT> kCRT[] = {{crtNenhum, ""},
                                {crtSimplesNacional, "1"},
                                {crtSimplesExcessoReceita, "2"},
                                {crtRegimeNormal, "3"},
                                {crtSimplesNacionalMEI, "4"}};

constexpr Linha<TtpMotivo> kMotivo[] = {{tmNaoEncontrado, "1", "Não Encontrado"},
                                        {tmRecusa, "2", "Recusa"},
                                        {tmInexistente, "3", "Inexistente"},
                                        {tmOutro, "4", "Outro"}};

constexpr Linha<TtpPrest> kPrest[] = {{tpTotal, "1"}, {tpParcial, "2"}};

constexpr Linha<TVersaoCTe> kVersao[] = {{ve200, "2.00"}, {ve300, "3.00"}, {ve400, "4.00"}};

constexpr Linha<TclassDuto> kClassDuto[] = {
    {tcdNenhum, ""}, {tcdGasoduto, "1"}, {tcdMineroduto, "2"}, {tcdOleoduto, "3"}};

constexpr Linha<TtpContratacao> kContratacao[] = {
    {tcNenhum, ""}, {tcPontaPonto, "1"}, {tcCapacidadeEntrada, "2"}, {tcCapacidadeSaida, "3"}};

constexpr Linha<TpcteModeloNF> kModeloNF[] = {{moNF011AAvulsa, "01"}, {moNFProdutor, "04"}};

constexpr Linha<TpInfManu> kInfManu[] = {{imCEEAV, "01"}, {imAPCDEA, "02"}, {imSAC, "03"},   {imAPDENR, "04"},
                                         {imAPQI, "05"},  {imGSR, "06"},    {imNR, "07"},    {imAPCC, "08"},
                                         {imAAGA, "09"},  {imPI965, "10"},  {imPI966, "11"}, {imPI967, "12"},
                                         {imPI968, "13"}, {imPI969, "14"},  {imPI970, "15"}, {imOUTRO, "99"}};

constexpr Linha<TOrtaTipoEvento> kEventos[] = {{TOrtaTipoEvento::teNaoMapeado, "-99999"},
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

// Service name (text) of each layout; the schema of each layout is the parallel table below.
constexpr Linha<TLayOutCTe> kLayOut[] = {{LayCTeRecepcao, "CTeRecepcao"},
                                         {LayCTeRetRecepcao, "CTeRetRecepcao"},
                                         {LayCTeCancelamento, "CTeCancelamento"},
                                         {LayCTeInutilizacao, "CTeInutilizacao"},
                                         {LayCTeConsulta, "CTeConsultaProtocolo"},
                                         {LayCTeStatusServico, "CTeStatusServico"},
                                         {LayCTeCadastro, "CTeConsultaCadastro"},
                                         {LayCTeEvento, "RecepcaoEvento"},
                                         {LayCTeEventoAN, "RecepcaoEventoAN"},
                                         {LayCTeDistDFeInt, "CTeDistribuicaoDFe"},
                                         {LayCTeRecepcaoOS, "CTeRecepcaoOS"},
                                         {LayCTeRecepcaoSinc, "CTeRecepcaoSinc"},
                                         {LayCTeRecepcaoGTVe, "CTeRecepcaoGTVe"},
                                         {LayCTeURLQRCode, ""},
                                         {LayURLConsultaCTe, ""},
                                         {LayCTeRecepcaoSimp, "CTeRecepcaoSimp"}};

struct SchemaDoLayout {
    TLayOutCTe layout;
    TSchemaCTe schema;
};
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
    return codigoDe(kForPag, v);
}
TpcteFormaPagamento StrTotpforPag(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kForPag);
}
QString tpforPagToStrText(TpcteFormaPagamento v) {
    return textoDe(kForPag, v);
}

QString tpCTePagToStr(TpcteTipoCTe v) {
    return codigoDe(kTpCTe, v);
}
TpcteTipoCTe StrTotpCTe(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kTpCTe);
}
QString tpCTToStrText(TpcteTipoCTe v) {
    return textoDe(kTpCTe, v);
}

QString TpServPagToStr(TpcteTipoServico v) {
    return codigoDe(kTpServ, v);
}
TpcteTipoServico StrToTpServ(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kTpServ);
}
QString TpServToStrText(TpcteTipoServico v) {
    return textoDe(kTpServ, v);
}

QString TpRetiraPagToStr(TpcteRetira v) {
    return codigoDe(kRetira, v);
}
TpcteRetira StrToTpRetira(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kRetira);
}

QString TpTomadorToStr(TpcteTomador v) {
    return codigoDe(kTomador, v);
}
TpcteTomador StrToTpTomador(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kTomador);
}
QString TpTomadorToStrText(TpcteTomador v) {
    return textoDe(kTomador, v);
}

QString TpLotacaoToStr(TpcteLotacao v) {
    return codigoDe(kLotacao, v);
}
TpcteLotacao StrToTpLotacao(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kLotacao);
}

QString TpDirecaoToStr(TpcteDirecao v) {
    return codigoDe(kDirecao, v);
}
TpcteDirecao StrToTpDirecao(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kDirecao);
}

QString TpTrafegoToStr(TpcteTipoTrafego v) {
    return codigoDe(kTrafego, v);
}
TpcteTipoTrafego StrToTpTrafego(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kTrafego);
}

QString TpDataPeriodoToStr(TpcteTipoDataPeriodo v) {
    return codigoDe(kDataPeriodo, v);
}
TpcteTipoDataPeriodo StrToTpDataPeriodo(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kDataPeriodo);
}

QString TpHorarioIntervaloToStr(TpcteTipoHorarioIntervalo v) {
    return codigoDe(kHorario, v);
}
TpcteTipoHorarioIntervalo StrToTpHorarioIntervalo(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kHorario);
}

QString TpDocumentoToStr(TpcteTipoDocumento v) {
    return codigoDe(kDocumento, v);
}
TpcteTipoDocumento StrToTpDocumento(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kDocumento);
}

QString TpDocumentoAnteriorToStr(TpcteTipoDocumentoAnterior v) {
    return codigoDe(kDocAnterior, v);
}
TpcteTipoDocumentoAnterior StrToTpDocumentoAnterior(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kDocAnterior);
}

QString TpPropriedadeToStr(TpcteTipoPropriedade v) {
    return codigoDe(kPropriedade, v);
}
TpcteTipoPropriedade StrToTpPropriedade(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kPropriedade);
}

QString TrafegoMutuoToStr(TpcteTrafegoMutuo v) {
    return codigoDe(kTrafegoMutuo, v);
}
TpcteTrafegoMutuo StrToTrafegoMutuo(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kTrafegoMutuo);
}

QString indNegociavelToStr(TpcnindNegociavel v) {
    return codigoDe(kNegociavel, v);
}
TpcnindNegociavel StrToindNegociavel(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kNegociavel);
}

QString TpVeiculoToStr(TpcteTipoVeiculo v) {
    return codigoDe(kVeiculo, v);
}
TpcteTipoVeiculo StrToTpVeiculo(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kVeiculo);
}

QString TpRspSeguroToStr(TpcteRspSeg v) {
    return codigoDe(kRspSeg, v);
}
TpcteRspSeg StrToTpRspSeguro(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kRspSeg);
}
QString TpRspSeguroToStrText(TpcteRspSeg v) {
    return textoDe(kRspSeg, v);
}

QString ModeloCTeToStr(TModeloCTe v) {
    return codigoDe(kModelo, v);
}
TModeloCTe StrToModeloCTe(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kModelo);
}
QString ModeloCTeToPrefixo(TModeloCTe v) {
    const QString p = textoDe(kModelo, v);
    return p.isEmpty() ? QStringLiteral("CTe") : p;
}

QString TEspecieToStr(TEspecie v) {
    return codigoDe(kEspecie, v);
}
TEspecie StrToTEspecie(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kEspecie);
}

QString UniMedToStr(TpUniMed v) {
    return codigoDe(kUniMed, v);
}
TpUniMed StrToUniMed(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kUniMed);
}

QString TpFretamentoToStr(TtpFretamento v) {
    return codigoDe(kFretamento, v);
}
TtpFretamento StrToTpFretamento(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kFretamento);
}

QString tpCompToStr(TtpComp v) {
    return codigoDe(kTpComp, v);
}
TtpComp StrTotpComp(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kTpComp);
}

QString tpNumerarioToStr(TtpNumerario v) {
    return codigoDe(kNumerario, v);
}
TtpNumerario StrTotpNumerario(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kNumerario);
}

QString CRTCTeToStr(TCRT v) {
    return codigoDe(kCRT, v);
}
TCRT StrToCRTCTe(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kCRT);
}

QString tpMotivoToStr(TtpMotivo v) {
    return codigoDe(kMotivo, v);
}
TtpMotivo StrTotpMotivo(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kMotivo);
}
QString tpMotivoToDesc(TtpMotivo v) {
    return textoDe(kMotivo, v);
}

QString tpPrestToStr(TtpPrest v) {
    return codigoDe(kPrest, v);
}
TtpPrest StrTotpPrest(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kPrest);
}

QString VersaoCTeToStr(TVersaoCTe v) {
    return codigoDe(kVersao, v);
}
TVersaoCTe StrToVersaoCTe(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kVersao);
}

double VersaoCTeToDbl(TVersaoCTe v) {
    switch (v) {
    case ve200:
        return 2.00;
    case ve300:
        return 3.00;
    case ve400:
        return 4.00;
    }
    return 0;
}

TVersaoCTe DblToVersaoCTe(bool& ok, double d) {
    ok = true;
    if (d == 2.0)
        return ve200;
    if (d == 3.0)
        return ve300;
    if (d == 4.0)
        return ve400;
    ok = false;
    return ve200;
}

QString GetVersaoModalCTe(TVersaoCTe versao, TModal modal) {
    if (static_cast<int>(modal) > static_cast<int>(TModal::mdMultimodal))
        return QString();
    return VersaoCTeToStr(versao);
}

QString classDutoToStr(TclassDuto v) {
    return codigoDe(kClassDuto, v);
}
TclassDuto StrToclassDuto(const QString& s) {
    return lerEstrito(s, kClassDuto, "TclassDuto");
}

QString tpContratacaoToStr(TtpContratacao v) {
    return codigoDe(kContratacao, v);
}
TtpContratacao StrTotpContratacao(const QString& s) {
    return lerEstrito(s, kContratacao, "TtpContratacao");
}

QString ModeloNFToStrEX(TpcteModeloNF v) {
    return codigoDe(kModeloNF, v);
}
TpcteModeloNF StrToModeloNFEX(const QString& s) {
    return lerEstrito(s, kModeloNF, "TpcteModeloNF");
}

QString TpInfManuToStrV2(TpInfManu v) {
    return codigoDe(kInfManu, v);
}
TpInfManu StrToTpInfManu(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kInfManu);
}

TOrtaTipoEvento StrToTpEventoCTe(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kEventos);
}

QString LayOutToServico(TLayOutCTe v) {
    return codigoDe(kLayOut, v);
}
TLayOutCTe ServicoToLayOut(bool& ok, const QString& s) {
    return lerLeniente(ok, s, kLayOut);
}

TSchemaCTe LayOutToSchema(TLayOutCTe v) {
    for (const SchemaDoLayout& l : kSchemaDoLayout)
        if (l.layout == v)
            return l.schema;
    return schErro;
}

QString SchemaCTeToStr(TSchemaCTe v) {
    const auto i = static_cast<std::size_t>(v);
    return i < kSchemaStem.size() ? QString::fromLatin1(kSchemaStem[i]) : QString();
}

} // namespace ortaga::fiscal::cte::dfeConversaoCTe

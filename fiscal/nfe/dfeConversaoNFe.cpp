#include "dfeConversaoNFe.h"

#include "OrtaException.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace dfeConversaoNFe {

namespace {

using enum ::TpcnIndicadorPagamento;
using enum ::TpcnDeterminacaoBaseIcms;
using enum ::TpcnDeterminacaoBaseIcmsST;
using enum ::TpcnMotivoDesoneracaoICMS;
using enum ::TpcnCstIpi;
using enum ::TpcnIndicadorProcesso;
using enum ::TpcnCRT;
using enum ::TpcnIndicadorTotal;
using enum ::TpcnECFModRef;
using enum ::TpcnISSQNcSitTrib;
using enum ::TpcnDestinoOperacao;
using enum ::TpcnConsumidorFinal;
using enum ::TpcnPresencaComprador;
using enum ::TpcnTipoViaTransp;
using enum ::TpcnTipoIntermedio;
using enum ::TpcnindISS;
using enum ::TpcnindISSRet;
using enum ::TpcnTipoAutor;
using enum ::TIndSomaPISST;
using enum ::TIndSomaCOFINSST;
using enum ::TpcnFinalidadeNFe;
using enum ::TpcnVersaoQrCode;
using enum ::TpcnModeloDF;
using enum ::TpcnVersaoDF;
using enum ::TpcnTipoOperacao;
using enum ::TpcnCondicaoVeiculo;
using enum ::TpcnTipoArma;
using enum ::TpcnIndEscala;
using enum ::TpcnModalidadeFrete;
using enum ::TAutorizacao;
using enum ::TindIntermed;
using enum ::TtpAto;
using enum ::TindImport;
using enum ::TmotRedAdRem;
using enum ::TtpMotivo;
using enum ::TpcnFormaPagamento;
using enum ::TpcnBandeiraCartao;
using enum ::TtpGuia;
using enum ::TtpNFDebito;
using enum ::TtpNFCredito;
using enum ::TTpCredPresIBSZFM;
using enum ::TLayOut;
using enum ::TSchemaNFe;
using enum ::TpcnPercentualTributos;
using enum ::TpcnImprimeDescAcrescItem;
using enum ::TImprimirUnidQtdeValor;
using enum ::TpcnInformacoesDePagamento;
using enum ::TForcarGeracaoTag;
using enum ::TStatusOrtaNFe;

template <typename E> using Rows = std::initializer_list<std::pair<const char*, E>>;

// Last row with the value wins; no row gives empty.
template <typename E> QString tableToStr(E v, Rows<E> rows) {
    QString code;
    for (const auto& [c, e] : rows)
        if (e == v)
            code = QString::fromUtf8(c);
    return code;
}

// Last row with the code (letter case ignored) wins; no row gives the first row's value and ok false.
template <typename E> E strToTable(bool& ok, const QString& s, Rows<E> rows) {
    ok = false;
    E value = rows.begin()->second;
    for (const auto& [c, e] : rows) {
        if (QString::compare(s, QString::fromUtf8(c), Qt::CaseInsensitive) == 0) {
            value = e;
            ok = true;
        }
    }
    return value;
}

template <typename E, std::size_t N> QString arrayToStr(E v, const std::array<const char*, N>& codes) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? QString::fromUtf8(codes[i]) : QString();
}

template <typename E, std::size_t N>
E strToArray(const QString& s, const std::array<const char*, N>& codes, const char* typeName) {
    for (std::size_t i = 0; i < N; ++i)
        if (s == QString::fromUtf8(codes[i]))
            return static_cast<E>(i);
    throw EOrtaException(
        QStringLiteral("Valor string inválido para %1: %2").arg(QString::fromUtf8(typeName), s));
}

const Rows<TpcnIndicadorPagamento> kIndpag = {
    {"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras}, {"", ipNenhum}};
constexpr std::array<const char*, 4> kIndpagArr = {"0", "1", "2", ""};

const Rows<TpcnDeterminacaoBaseIcms> kModBC = {{"0", dbiMargemValorAgregado},
                                               {"1", dbiPauta},
                                               {"2", dbiPrecoTabelado},
                                               {"3", dbiValorOperacao},
                                               {"", dbiNenhum}};

const Rows<TpcnDeterminacaoBaseIcmsST> kModBCST = {{"0", dbisPrecoTabelado},       {"1", dbisListaNegativa},
                                                   {"2", dbisListaPositiva},       {"3", dbisListaNeutra},
                                                   {"4", dbisMargemValorAgregado}, {"5", dbisPauta},
                                                   {"6", dbisValordaOperacao},     {"", dbisNenhum}};

const Rows<TpcnMotivoDesoneracaoICMS> kMotDes = {{"1", mdiTaxi},
                                                 {"2", mdiDeficienteFisico},
                                                 {"3", mdiProdutorAgropecuario},
                                                 {"4", mdiFrotistaLocadora},
                                                 {"5", mdiDiplomaticoConsular},
                                                 {"6", mdiAmazoniaLivreComercio},
                                                 {"7", mdiSuframa},
                                                 {"8", mdiVendaOrgaosPublicos},
                                                 {"9", mdiOutros},
                                                 {"10", mdiDeficienteCondutor},
                                                 {"11", mdiDeficienteNaoCondutor},
                                                 {"12", mdiOrgaoFomento},
                                                 {"16", mdiOlimpiadaRio2016},
                                                 {"90", mdiSolicitadoFisco},
                                                 {"", mdiNenhum}};

const Rows<TpcnCstIpi> kCstIpi = {{"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01},
                                  {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51},
                                  {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55}};

const Rows<TpcnIndicadorProcesso> kIndProc = {{"0", ipSEFAZ},           {"1", ipJusticaFederal},
                                              {"2", ipJusticaEstadual}, {"3", ipSecexRFB},
                                              {"4", ipCONFAZ},          {"9", ipOutros}};

// The empty code comes first so that a missing CRT reads as the normal regime.
const Rows<TpcnCRT> kCRT = {{"", crtRegimeNormal},
                            {"1", crtSimplesNacional},
                            {"2", crtSimplesExcessoReceita},
                            {"3", crtRegimeNormal},
                            {"4", crtMEI}};

const Rows<TpcnIndicadorTotal> kIndTot = {{"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe}};

const Rows<TpcnECFModRef> kECFModRef = {
    {"", ECFModRefVazio}, {"2B", ECFModRef2B}, {"2C", ECFModRef2C}, {"2D", ECFModRef2D}};

const Rows<TpcnISSQNcSitTrib> kSitTrib = {{"", ISSQNcSitTribVazio},
                                          {"N", ISSQNcSitTribNORMAL},
                                          {"R", ISSQNcSitTribRETIDA},
                                          {"S", ISSQNcSitTribSUBSTITUTA},
                                          {"I", ISSQNcSitTribISENTA}};

const Rows<TpcnDestinoOperacao> kDestino = {{"1", doInterna}, {"2", doInterestadual}, {"3", doExterior}};

const Rows<TpcnConsumidorFinal> kConsFinal = {{"0", cfNao}, {"1", cfConsumidorFinal}};

const Rows<TpcnPresencaComprador> kPresenca = {{"0", pcNao},
                                               {"1", pcPresencial},
                                               {"2", pcInternet},
                                               {"3", pcTeleatendimento},
                                               {"4", pcEntregaDomicilio},
                                               {"5", pcPresencialForaEstabelecimento},
                                               {"9", pcOutros}};

const Rows<TpcnTipoViaTransp> kViaTransp = {{"1", tvMaritima},      {"2", tvFluvial},
                                            {"3", tvLacustre},      {"4", tvAerea},
                                            {"5", tvPostal},        {"6", tvFerroviaria},
                                            {"7", tvRodoviaria},    {"8", tvConduto},
                                            {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta},
                                            {"11", tvCourier},      {"12", tvEmMaos},
                                            {"13", tvPorReboque}};

const Rows<TpcnTipoIntermedio> kIntermedio = {{"1", tiContaPropria}, {"2", tiContaOrdem}, {"3", tiEncomenda}};

const Rows<TpcnindISS> kIndISS = {
    {"1", iiExigivel},           {"2", iiNaoIncidencia}, {"3", iiIsencao},
    {"4", iiExportacao},         {"5", iiImunidade},     {"6", iiExigSuspDecisaoJudicial},
    {"7", iiExigSuspProcessoAdm}};

const Rows<TpcnTipoAutor> kTipoAutor = {
    {"1", taEmpresaEmitente}, {"2", taEmpresaDestinataria}, {"3", taEmpresa}, {"5", taFisco}, {"6", taRFB},
    {"9", taOutros},          {"8", taEmpresaSucessora}};

const Rows<TIndSomaPISST> kSomaPISST = {{"", ispNenhum}, {"0", ispPISSTNaoCompoe}, {"1", ispPISSTCompoe}};
const Rows<TIndSomaCOFINSST> kSomaCOFINSST = {
    {"", iscNenhum}, {"0", iscCOFINSSTNaoCompoe}, {"1", iscCOFINSSTCompoe}};

const Rows<TpcnFinalidadeNFe> kFinNFe = {{"1", fnNormal},    {"2", fnComplementar}, {"3", fnAjuste},
                                         {"4", fnDevolucao}, {"5", fnCredito},      {"6", fnDebito}};

const Rows<TpcnVersaoQrCode> kVersaoQr = {{"0", veqr000}, {"1", veqr100}, {"2", veqr200}, {"3", veqr300}};
const Rows<TpcnModeloDF> kModelo = {{"55", moNFe}, {"65", moNFCe}};
const Rows<TpcnVersaoDF> kVersaoDF = {{"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310}, {"4.00", ve400}};

const Rows<TpcnTipoOperacao> kTpOP = {
    {"1", toVendaConcessionaria}, {"2", toFaturamentoDireto}, {"3", toVendaDireta}, {"0", toOutros}};
const Rows<TpcnCondicaoVeiculo> kCondVeic = {{"1", cvAcabado}, {"2", cvInacabado}, {"3", cvSemiAcabado}};
const Rows<TpcnTipoArma> kTpArma = {{"0", taUsoPermitido}, {"1", taUsoRestrito}};
const Rows<TpcnIndEscala> kIndEscala = {{"S", ieRelevante}, {"N", ieNaoRelevante}, {"", ieNenhum}};

const Rows<TpcnModalidadeFrete> kModFrete = {{"0", mfContaEmitente},       {"1", mfContaDestinatario},
                                             {"2", mfContaTerceiros},      {"3", mfProprioRemetente},
                                             {"4", mfProprioDestinatario}, {"9", mfSemFrete}};

const Rows<TAutorizacao> kAutorizacao = {{"0", taNaoPermite}, {"1", taPermite}, {"", taNaoInformar}};
const Rows<TindIntermed> kIntermed = {
    {"", iiSemOperacao}, {"0", iiOperacaoSemIntermediador}, {"1", iiOperacaoComIntermediador}};
const Rows<TtpAto> kTpAto = {{"", taNenhum},           {"08", taTermoAcordo},
                             {"10", taRegimeEspecial}, {"12", taAutorizacaoEspecifica},
                             {"14", taAjusteSNIEF},    {"15", taConvenioICMS}};
const Rows<TindImport> kIndImport = {{"0", iiNacional}, {"1", iiImportado}};
const Rows<TmotRedAdRem> kMotRedAdRem = {{"1", motTranspColetivo}, {"9", motOutros}};
const Rows<TtpMotivo> kTpMotivo = {
    {"1", tmNaoEncontrado}, {"2", tmRecusa}, {"3", tmInexistente}, {"4", tmOutro}};

const Rows<TpcnFormaPagamento> kFormaPag = {{"01", fpDinheiro},
                                            {"02", fpCheque},
                                            {"03", fpCartaoCredito},
                                            {"04", fpCartaoDebito},
                                            {"05", fpCreditoLoja},
                                            {"10", fpValeAlimentacao},
                                            {"11", fpValeRefeicao},
                                            {"12", fpValePresente},
                                            {"13", fpValeCombustivel},
                                            {"14", fpDuplicataMercantil},
                                            {"15", fpBoletoBancario},
                                            {"16", fpDepositoBancario},
                                            {"17", fpPagamentoInstantaneo},
                                            {"18", fpTransfBancario},
                                            {"19", fpProgramaFidelidade},
                                            {"90", fpSemPagamento},
                                            {"98", fpRegimeEspecial},
                                            {"99", fpOutro},
                                            {"20", fpPagamentoInstantaneoEstatico},
                                            {"21", fpCreditoEmLojaPorDevolucao},
                                            {"22", fpFalhaHardware},
                                            {"91", fpPagamentoPosterior},
                                            {"23", fpPagInstantaneoPIXAutomatico},
                                            {"24", fpTEFBookTransfer}};

constexpr std::array<const char*, 24> kFormaPagDesc = {"Dinheiro",
                                                       "Cheque",
                                                       "Cartão de Crédito",
                                                       "Cartão de Débito",
                                                       "Cartão da Loja (Private Label)",
                                                       "Vale Alimentação",
                                                       "Vale Refeição",
                                                       "Vale Presente",
                                                       "Vale Combustível",
                                                       "Duplicata Mercantil",
                                                       "Boleto Bancário",
                                                       "Deposito Bancário",
                                                       "PIX - Dinâmico",
                                                       "Transferência Bancária",
                                                       "Programa Fidelidade",
                                                       "Sem Pagamento",
                                                       "Regime Especial NFF",
                                                       "Outro",
                                                       "PIX - Estático",
                                                       "Crédito em Loja",
                                                       "Falha de hardware do sistema emissor",
                                                       "Pagamento Posterior",
                                                       "PIX - Automatico",
                                                       "TEF - Book Transfer"};

const Rows<TpcnBandeiraCartao> kBandeira = {
    {"01", bcVisa},        {"02", bcMasterCard}, {"03", bcAmericanExpress},
    {"04", bcSorocred},    {"05", bcDinersClub}, {"06", bcElo},
    {"07", bcHipercard},   {"08", bcAura},       {"09", bcCabal},
    {"10", bcAlelo},       {"11", bcBanesCard},  {"12", bcCalCard},
    {"13", bcCredz},       {"14", bcDiscover},   {"15", bcGoodCard},
    {"16", bcGreenCard},   {"17", bcHiper},      {"18", bcJcB},
    {"19", bcMais},        {"20", bcMaxVan},     {"21", bcPolicard},
    {"22", bcRedeCompras}, {"23", bcSodexo},     {"24", bcValeCard},
    {"25", bcVerocheque},  {"26", bcVR},         {"27", bcTicket},
    {"99", bcOutros},      {"", bcNenhuma}};

constexpr std::array<const char*, 28> kBandeiraDesc = {
    "Visa",        "MasterCard", "AmericanExpress", "Sorocred",   "Diners Club", "Elo",    "Hipercard",
    "Aura",        "Cabal",      "Alelo",           "BanesCard",  "CalCard",     "Credz",  "Discover",
    "GoodCard",    "GreenCard",  "Hiper",           "JcB",        "Mais",        "MaxVan", "Policard",
    "RedeCompras", "Sodexo",     "ValeCard",        "Verocheque", "VR",          "Ticket", "Outros"};

const Rows<TLayOut> kServicos = {{"NfeRecepcao", LayNfeRecepcao},
                                 {"NfeRetRecepcao", LayNfeRetRecepcao},
                                 {"NfeCancelamento", LayNfeCancelamento},
                                 {"NfeInutilizacao", LayNfeInutilizacao},
                                 {"NfeConsultaProtocolo", LayNfeConsulta},
                                 {"NfeStatusServico", LayNfeStatusServico},
                                 {"NfeConsultaCadastro", LayNfeCadastro},
                                 {"RecepcaoEvento", LayNFeCCe},
                                 {"RecepcaoEvento", LayNFeEvento},
                                 {"RecepcaoEvento", LayNFeEventoAN},
                                 {"NfeConsultaDest", LayNFeConsNFeDest},
                                 {"NfeDownloadNF", LayNFeDownloadNFe},
                                 {"NfeAutorizacao", LayNfeAutorizacao},
                                 {"NfeRetAutorizacao", LayNfeRetAutorizacao},
                                 {"AdministrarCSCNFCe", LayAdministrarCSCNFCe},
                                 {"NFeDistribuicaoDFe", LayDistDFeInt},
                                 {"EventoEPEC", LayNFCeEPEC},
                                 {"", LayNFeURLQRCode},
                                 {"", LayURLConsultaNFe},
                                 {"", LayURLConsultaNFCe}};

const Rows<TSchemaNFe> kSchemaEvento = {{"e110001", schCancGenerico},
                                        {"e110110", schEnvCCe},
                                        {"e110111", schcancNFe},
                                        {"e110112", schCancSubst},
                                        {"e110140", schEnvEPEC},
                                        {"e111500", schPedProrrog1},
                                        {"e111501", schPedProrrog2},
                                        {"e111502", schCanPedProrrog1},
                                        {"e111503", schCanPedProrrog2},
                                        {"e210200", schManifDestConfirmacao},
                                        {"e210210", schManifDestCiencia},
                                        {"e210220", schManifDestDesconhecimento},
                                        {"e210240", schManifDestOperNaoRealizada},
                                        {"e110130", schCompEntrega},
                                        {"e110131", schCancCompEntrega},
                                        {"e110150", schAtorInteressadoNFe},
                                        {"e110192", schInsucessoEntregaNFe},
                                        {"e110193", schCancInsucessoEntregaNFe},
                                        {"e110750", schConcFinanceira},
                                        {"e110751", schCancConcFinanceira},
                                        {"e112110", schPagIntegLibCredPresAdq},
                                        {"e112120", schImporALCZFM},
                                        {"e112130", schPerecPerdaRouboFurtoTranspContratFornec},
                                        {"e112140", schFornecNaoRealizPagAntec},
                                        {"e211110", schSolicApropCredPres},
                                        {"e211120", schDestItemConsPessoal},
                                        {"e211124", schPerecPerdaRouboFurtoTranspContratAqu},
                                        {"e211128", schAceiteDebitoApuracaoNotaCredito},
                                        {"e211130", schImobilizacaoItem},
                                        {"e211140", schSolicApropCredCombustivel},
                                        {"e211150", schSolicApropCredBensServicos},
                                        {"e212110", schManifPedTransfCredIBSSucessao},
                                        {"e212120", schManifPedTransfCredCBSSucessao},
                                        {"e112150", schAtualizacaoDataPrevisaoEntrega}};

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

constexpr std::array<const char*, 8> kTpGuia = {"", "1", "2", "3", "4", "5", "6", "7"};
constexpr std::array<const char*, 9> kTpNFDebito = {"", "01", "02", "03", "04", "05", "06", "07", "08"};
constexpr std::array<const char*, 7> kTpNFCredito = {"", "01", "02", "03", "04", "05", "06"};
constexpr std::array<const char*, 6> kTpCredPresIBSZFM = {"", "0", "1", "2", "3", "4"};

// Text read as an integer the way the printed forms do: 0 when it is no number.
int toIntDef(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

template <typename K> QString fromTable(K v, std::initializer_list<std::pair<K, const char*>> rows) {
    for (const auto& [k, text] : rows)
        if (k == v)
            return QString::fromUtf8(text);
    return {};
}

} // namespace

#define ORTAGA_TABLE_PAIR(Type, ToStr, StrTo, Table)                                                         \
    QString ToStr(Type v) {                                                                                  \
        return tableToStr(v, Table);                                                                         \
    }                                                                                                        \
    Type StrTo(bool& ok, const QString& s) {                                                                 \
        return strToTable(ok, s, Table);                                                                     \
    }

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
    return tableToStr(v, kVersaoQr);
}
QString VersaoDFToStr(TpcnVersaoDF v) {
    return tableToStr(v, kVersaoDF);
}
QString SchemaEventoToStr(TSchemaNFe v) {
    return tableToStr(v, kSchemaEvento);
}

QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString& xPag) {
    if (v == fpOutro && !xPag.isEmpty())
        return xPag;
    return arrayToStr(v, kFormaPagDesc);
}

QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v) {
    return arrayToStr(v, kBandeiraDesc);
}

QString IndpagToStrEX(TpcnIndicadorPagamento v) {
    return arrayToStr(v, kIndpagArr);
}
TpcnIndicadorPagamento StrToIndpagEX(const QString& s) {
    return strToArray<TpcnIndicadorPagamento>(s, kIndpagArr, "TpcnIndicadorPagamento");
}
QString TtpGuiaToStr(TtpGuia v) {
    return arrayToStr(v, kTpGuia);
}
TtpGuia StrToTtpGuia(const QString& s) {
    return strToArray<TtpGuia>(s, kTpGuia, "TtpGuia");
}
QString tpNFDebitoToStr(TtpNFDebito v) {
    return arrayToStr(v, kTpNFDebito);
}
TtpNFDebito StrTotpNFDebito(const QString& s) {
    return strToArray<TtpNFDebito>(s, kTpNFDebito, "TtpNFDebito");
}
QString tpNFCreditoToStr(TtpNFCredito v) {
    return arrayToStr(v, kTpNFCredito);
}
TtpNFCredito StrTotpNFCredito(const QString& s) {
    return strToArray<TtpNFCredito>(s, kTpNFCredito, "TtpNFCredito");
}
QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v) {
    return arrayToStr(v, kTpCredPresIBSZFM);
}
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString& s) {
    return strToArray<TTpCredPresIBSZFM>(s, kTpCredPresIBSZFM, "TTpCredPresIBSZFM");
}

QString ModeloDFToPrefixo(TpcnModeloDF v) {
    return v == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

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

TpcnVersaoDF DblToVersaoDF(bool& ok, double d) {
    ok = true;
    if (d < 3.0)
        return ve200;
    if (d < 3.1)
        return ve300;
    if (d < 4.0)
        return ve310;
    if (d >= 4.0)
        return ve400;
    ok = false; // NaN compares with nothing
    return ve310;
}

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
    default:
        return schErro;
    }
}

QString SchemaNFeToStr(TSchemaNFe v) {
    return arrayToStr(v, kSchemaNames).mid(3);
}

QString VeiculosRestricaoStr(int v) {
    const QString t = fromTable(v, {{0, "0-NÃO HÁ"},
                                    {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
                                    {2, "2-RESERVA DE DOMICÍLIO"},
                                    {3, "3-RESERVA DE DOMÍNIO"},
                                    {4, "4-PENHOR DE VEÍCULOS"},
                                    {9, "9-OUTRAS"}});
    return t.isEmpty() ? QString::number(v) + QStringLiteral("NÃO DEFINIDO") : t;
}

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
    return t.isEmpty() ? cCor + QStringLiteral("NÃO DEFINIDA") : t;
}

QString VeiculosCondicaoStr(TpcnCondicaoVeiculo v) {
    return fromTable(
        v, {{cvAcabado, "1-ACABADO"}, {cvInacabado, "2-INACABADO"}, {cvSemiAcabado, "3-SEMI-ACABADO"}});
}

QString VeiculosVinStr(const QString& vin) {
    if (vin == QLatin1String("R"))
        return QStringLiteral("R-REMARCADO");
    if (vin == QLatin1String("N"))
        return QStringLiteral("N-NORMAL");
    return QStringLiteral("NÃO DEFINIDA");
}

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

QString VeiculosTipoOperStr(TpcnTipoOperacao v) {
    return fromTable(v, {{toVendaConcessionaria, "1-VENDA CONCESSIONÁRIA"},
                         {toFaturamentoDireto, "2-FAT. DIRETO CONS. FINAL"},
                         {toVendaDireta, "3-VENDA DIRETA"},
                         {toOutros, "0-OUTROS"}});
}

QString ArmaTipoStr(TpcnTipoArma v) {
    return fromTable(v, {{taUsoPermitido, "0-USO PERMITIDO"}, {taUsoRestrito, "1-USO RESTRITO"}});
}

QString indProcToDescrStr(TpcnIndicadorProcesso v) {
    return fromTable(v, {{ipSEFAZ, "SEFAZ"},
                         {ipJusticaFederal, "JUSTIÇA FEDERAL"},
                         {ipJusticaEstadual, "JUSTIÇA ESTADUAL"},
                         {ipSecexRFB, "SECEX / RFB"},
                         {ipCONFAZ, "CONFAZ"},
                         {ipOutros, "OUTROS"}});
}

QString modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao) {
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
    return {};
}

} // namespace dfeConversaoNFe

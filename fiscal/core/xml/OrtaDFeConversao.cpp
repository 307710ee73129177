#include "xml/OrtaDFeConversao.h"

#include <array>

namespace OrtaDFe::Conversao {

namespace {

template <typename E, std::size_t N>
QString codeAt(const std::array<const char*, N>& codes, E value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < N ? QString::fromLatin1(codes[i]) : QString();
}

template <typename E, std::size_t N>
bool tryFind(const std::array<const char*, N>& codes, const QString& code, E& value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (code == QLatin1String(codes[i])) {
            value = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <typename E, std::size_t N>
E findOrThrow(const std::array<const char*, N>& codes, const QString& code, const char* typeName)
{
    E value{};
    if (!tryFind(codes, code, value))
        throw EOrtaException(QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(typeName), code));
    return value;
}

} // namespace

namespace {
constexpr std::array<const char*, 6> kTOrtaTipoImpressao = {"0", "1", "2", "3", "4", "5"};
constexpr std::array<const char*, 2> kTOrtaTipoAmbiente = {"1", "2"};
constexpr std::array<const char*, 9> kTOrtaTipoEmissao = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<const char*, 5> kTOrtaProcessoEmissao = {"0", "1", "2", "3", "4"};
constexpr std::array<const char*, 6> kTModal = {"01", "02", "03", "04", "05", "06"};
constexpr std::array<const char*, 2> kTIndicador = {"1", "0"};
constexpr std::array<const char*, 3> kTIndicadorEx = {"", "1", "0"};
constexpr std::array<const char*, 2> kTTipoNFe = {"0", "1"};
constexpr std::array<const char*, 11> kTOrigemMercadoria = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
constexpr std::array<const char*, 11> kTCSOSNIcms = {"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
constexpr std::array<const char*, 33> kTCSTPis = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr std::array<const char*, 33> kTCSTCofins = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr std::array<const char*, 7> kTTipoRodado = {"00", "01", "02", "03", "04", "05", "06"};
constexpr std::array<const char*, 6> kTTipoCarroceria = {"00", "01", "02", "03", "04", "05"};
constexpr std::array<const char*, 3> kTtpIntegra = {"", "1", "2"};
constexpr std::array<const char*, 7> kTUnidTransp = {"1", "2", "3", "4", "5", "6", "7"};
constexpr std::array<const char*, 4> kTUnidCarga = {"1", "2", "3", "4"};
constexpr std::array<const char*, 3> kTtpProp = {"0", "1", "2"};
constexpr std::array<const char*, 6> kTUnidMed = {"00", "01", "02", "03", "04", "05"};
constexpr std::array<const char*, 2> kTTipoNavegacao = {"0", "1"};
constexpr std::array<const char*, 3> kTindIEDest = {"1", "2", "9"};
constexpr std::array<const char*, 7> kTRegTribISSQN = {"1", "2", "3", "4", "5", "6", "0"};
constexpr std::array<const char*, 2> kTindIncentivo = {"1", "2"};
constexpr std::array<const char*, 2> kTRegTrib = {"3", "1"};
constexpr std::array<const char*, 2> kTindRatISSQN = {"S", "N"};
constexpr std::array<const char*, 2> kTindRegra = {"A", "T"};
constexpr std::array<const char*, 16> kTCodigoMP = {"01", "02", "03", "04", "05", "10", "11", "12", "13", "15", "16", "17", "18", "19", "90", "99"};
constexpr std::array<const char*, 4> kTSituacaoDFe = {"1", "2", "3", "4"};
constexpr std::array<const char*, 7> kTtpEnteGov = {"", "1", "2", "3", "4", "5", "6"};
constexpr std::array<const char*, 5> kTtpOperGov = {"", "1", "2", "3", "4"};
constexpr std::array<const char*, 19> kTCSTIBSCBS = {"", "000", "010", "011", "200", "220", "221", "222", "400", "410", "510", "515", "550", "620", "800", "810", "811", "820", "830"};
constexpr std::array<const char*, 14> kTcCredPres = {"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"};
constexpr std::array<const char*, 2> kTIndAceitacao = {"0", "1"};
constexpr std::array<const char*, 34> kTCSTIcms = {"", "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80", "81", "90", "90", "SN", "10", "90", "41", "60", "02", "15", "53", "61", "01", "12", "13", "14", "21", "72", "73", "74", "20"};
constexpr std::array<const char*, 96> kTOrtaTipoEvento = {"-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113", "110114", "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601", "610611", "990900", "111500", "111501", "111502", "111503", "411500", "411501", "411502", "411503", "610500", "990910", "000000", "610610", "610110", "110170", "310610", "110115", "310611", "610614", "610510", "610514", "610554", "610615", "790700", "240130", "240131", "240140", "240150", "240160", "240170", "440130", "440140", "440150", "440160", "110112", "110116", "110180", "110181", "110115", "240140", "240150", "240170", "110116", "110117", "310112", "110130", "110131", "110150", "610130", "610131", "110117", "110118", "610111", "110190", "110191", "110192", "110193", "110750", "110751", "510630", "110001", "112110", "112120", "112130", "112140", "211110", "211120", "211124", "211128", "211130", "211140", "211150", "212110", "212120", "112150", "110300", "110301"};
constexpr std::array<const char*, 34> kTCSTIcmsRead = {"", "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80", "81", "90", "91", "SN", "10part", "90part", "41rep", "60rep", "02", "15", "53", "61", "01", "12", "13", "14", "21", "72", "73", "74", "20part"};
} // namespace

QString TpImpToStr(TOrtaTipoImpressao value) { return codeAt(kTOrtaTipoImpressao, value); }
bool TryStrToTpImp(const QString& code, TOrtaTipoImpressao& value) { return tryFind(kTOrtaTipoImpressao, code, value); }
TOrtaTipoImpressao StrToTpImp(const QString& code) { return findOrThrow<TOrtaTipoImpressao>(kTOrtaTipoImpressao, code, "TOrtaTipoImpressao"); }
QString TipoAmbienteToStr(TOrtaTipoAmbiente value) { return codeAt(kTOrtaTipoAmbiente, value); }
bool TryStrToTipoAmbiente(const QString& code, TOrtaTipoAmbiente& value) { return tryFind(kTOrtaTipoAmbiente, code, value); }
TOrtaTipoAmbiente StrToTipoAmbiente(const QString& code) { return findOrThrow<TOrtaTipoAmbiente>(kTOrtaTipoAmbiente, code, "TOrtaTipoAmbiente"); }
bool TryStrToTipoEmissao(const QString& code, TOrtaTipoEmissao& value) { return tryFind(kTOrtaTipoEmissao, code, value); }
TOrtaTipoEmissao StrToTipoEmissao(const QString& code) { return findOrThrow<TOrtaTipoEmissao>(kTOrtaTipoEmissao, code, "TOrtaTipoEmissao"); }
QString procEmiToStr(TOrtaProcessoEmissao value) { return codeAt(kTOrtaProcessoEmissao, value); }
bool TryStrToProcEmi(const QString& code, TOrtaProcessoEmissao& value) { return tryFind(kTOrtaProcessoEmissao, code, value); }
TOrtaProcessoEmissao StrToprocEmi(const QString& code) { return findOrThrow<TOrtaProcessoEmissao>(kTOrtaProcessoEmissao, code, "TOrtaProcessoEmissao"); }
QString TpModalToStr(TModal value) { return codeAt(kTModal, value); }
bool TryStrToTpModal(const QString& code, TModal& value) { return tryFind(kTModal, code, value); }
TModal StrToTpModal(const QString& code) { return findOrThrow<TModal>(kTModal, code, "TModal"); }
QString TIndicadorToStr(TIndicador value) { return codeAt(kTIndicador, value); }
bool TryStrToTIndicador(const QString& code, TIndicador& value) { return tryFind(kTIndicador, code, value); }
TIndicador StrToTIndicador(const QString& code) { return findOrThrow<TIndicador>(kTIndicador, code, "TIndicador"); }
QString TIndicadorExToStr(TIndicadorEx value) { return codeAt(kTIndicadorEx, value); }
bool TryStrToTIndicadorEx(const QString& code, TIndicadorEx& value) { return tryFind(kTIndicadorEx, code, value); }
TIndicadorEx StrToTIndicadorEx(const QString& code) { return findOrThrow<TIndicadorEx>(kTIndicadorEx, code, "TIndicadorEx"); }
QString tpNFToStr(TTipoNFe value) { return codeAt(kTTipoNFe, value); }
QString OrigToStr(TOrigemMercadoria value) { return codeAt(kTOrigemMercadoria, value); }
QString CSOSNIcmsToStr(TCSOSNIcms value) { return codeAt(kTCSOSNIcms, value); }
QString CSTPISToStr(TCSTPis value) { return codeAt(kTCSTPis, value); }
QString CSTCOFINSToStr(TCSTCofins value) { return codeAt(kTCSTCofins, value); }
QString TpRodadoToStr(TTipoRodado value) { return codeAt(kTTipoRodado, value); }
bool TryStrToTpRodado(const QString& code, TTipoRodado& value) { return tryFind(kTTipoRodado, code, value); }
TTipoRodado StrToTpRodado(const QString& code) { return findOrThrow<TTipoRodado>(kTTipoRodado, code, "TTipoRodado"); }
QString TpCarroceriaToStr(TTipoCarroceria value) { return codeAt(kTTipoCarroceria, value); }
bool TryStrToTpCarroceria(const QString& code, TTipoCarroceria& value) { return tryFind(kTTipoCarroceria, code, value); }
TTipoCarroceria StrToTpCarroceria(const QString& code) { return findOrThrow<TTipoCarroceria>(kTTipoCarroceria, code, "TTipoCarroceria"); }
QString tpIntegraToStr(TtpIntegra value) { return codeAt(kTtpIntegra, value); }
QString UnidTranspToStr(TUnidTransp value) { return codeAt(kTUnidTransp, value); }
bool TryStrToUnidTransp(const QString& code, TUnidTransp& value) { return tryFind(kTUnidTransp, code, value); }
TUnidTransp StrToUnidTransp(const QString& code) { return findOrThrow<TUnidTransp>(kTUnidTransp, code, "TUnidTransp"); }
QString UnidCargaToStr(TUnidCarga value) { return codeAt(kTUnidCarga, value); }
bool TryStrToUnidCarga(const QString& code, TUnidCarga& value) { return tryFind(kTUnidCarga, code, value); }
TUnidCarga StrToUnidCarga(const QString& code) { return findOrThrow<TUnidCarga>(kTUnidCarga, code, "TUnidCarga"); }
QString TpPropToStr(TtpProp value) { return codeAt(kTtpProp, value); }
bool TryStrToTpProp(const QString& code, TtpProp& value) { return tryFind(kTtpProp, code, value); }
TtpProp StrToTpProp(const QString& code) { return findOrThrow<TtpProp>(kTtpProp, code, "TtpProp"); }
QString UnidMedToStr(TUnidMed value) { return codeAt(kTUnidMed, value); }
bool TryStrToUnidMed(const QString& code, TUnidMed& value) { return tryFind(kTUnidMed, code, value); }
TUnidMed StrToUnidMed(const QString& code) { return findOrThrow<TUnidMed>(kTUnidMed, code, "TUnidMed"); }
QString TpNavegacaoToStr(TTipoNavegacao value) { return codeAt(kTTipoNavegacao, value); }
bool TryStrToTpNavegacao(const QString& code, TTipoNavegacao& value) { return tryFind(kTTipoNavegacao, code, value); }
TTipoNavegacao StrToTpNavegacao(const QString& code) { return findOrThrow<TTipoNavegacao>(kTTipoNavegacao, code, "TTipoNavegacao"); }
QString indIEDestToStr(TindIEDest value) { return codeAt(kTindIEDest, value); }
bool TryStrToindIEDest(const QString& code, TindIEDest& value) { return tryFind(kTindIEDest, code, value); }
TindIEDest StrToindIEDest(const QString& code) { return findOrThrow<TindIEDest>(kTindIEDest, code, "TindIEDest"); }
QString RegTribISSQNToStr(TRegTribISSQN value) { return codeAt(kTRegTribISSQN, value); }
QString indIncentivoToStr(TindIncentivo value) { return codeAt(kTindIncentivo, value); }
QString tpEnteGovToStr(TtpEnteGov value) { return codeAt(kTtpEnteGov, value); }
bool TryStrTotpEnteGov(const QString& code, TtpEnteGov& value) { return tryFind(kTtpEnteGov, code, value); }
TtpEnteGov StrTotpEnteGov(const QString& code) { return findOrThrow<TtpEnteGov>(kTtpEnteGov, code, "TtpEnteGov"); }
QString tpOperGovToStr(TtpOperGov value) { return codeAt(kTtpOperGov, value); }
bool TryStrTotpOperGov(const QString& code, TtpOperGov& value) { return tryFind(kTtpOperGov, code, value); }
TtpOperGov StrTotpOperGov(const QString& code) { return findOrThrow<TtpOperGov>(kTtpOperGov, code, "TtpOperGov"); }
QString CSTIBSCBSToStr(TCSTIBSCBS value) { return codeAt(kTCSTIBSCBS, value); }
bool TryStrToCSTIBSCBS(const QString& code, TCSTIBSCBS& value) { return tryFind(kTCSTIBSCBS, code, value); }
TCSTIBSCBS StrToCSTIBSCBS(const QString& code) { return findOrThrow<TCSTIBSCBS>(kTCSTIBSCBS, code, "TCSTIBSCBS"); }
QString cCredPresToStr(TcCredPres value) { return codeAt(kTcCredPres, value); }
bool TryStrTocCredPres(const QString& code, TcCredPres& value) { return tryFind(kTcCredPres, code, value); }
TcCredPres StrTocCredPres(const QString& code) { return findOrThrow<TcCredPres>(kTcCredPres, code, "TcCredPres"); }
QString indAceitacaoToStr(TIndAceitacao value) { return codeAt(kTIndAceitacao, value); }
bool TryStrToIndAceitacao(const QString& code, TIndAceitacao& value) { return tryFind(kTIndAceitacao, code, value); }
TIndAceitacao StrToIndAceitacao(const QString& code) { return findOrThrow<TIndAceitacao>(kTIndAceitacao, code, "TIndAceitacao"); }
QString CSTICMSToStr(TCSTIcms value) { return codeAt(kTCSTIcms, value); }
bool TryStrToCSTICMS(const QString& code, TCSTIcms& value) { return tryFind(kTCSTIcmsRead, code, value); }
TCSTIcms StrToCSTICMS(const QString& code) { return findOrThrow<TCSTIcms>(kTCSTIcmsRead, code, "TCSTIcms"); }
QString TpEventoToStr(TOrtaTipoEvento value) { return codeAt(kTOrtaTipoEvento, value); }

QString CSOSNToStrTagPos(TCSOSNIcms value)
{
    switch (value) {
    case TCSOSNIcms::csosn101: return QStringLiteral("101");
    case TCSOSNIcms::csosn102:
    case TCSOSNIcms::csosn103:
    case TCSOSNIcms::csosn300:
    case TCSOSNIcms::csosn400: return QStringLiteral("102");
    case TCSOSNIcms::csosn201: return QStringLiteral("201");
    case TCSOSNIcms::csosn202:
    case TCSOSNIcms::csosn203: return QStringLiteral("202");
    case TCSOSNIcms::csosn500: return QStringLiteral("500");
    case TCSOSNIcms::csosn900: return QStringLiteral("900");
    default: return QString();
    }
}

} // namespace OrtaDFe::Conversao

#include "xml/OrtaDFeConversao.h"

#include "xml/CodigosDFe.h"

namespace ortaga::fiscal {

namespace OrtaDFe::Conversao {

using namespace ortaga::fiscal;

QString TpImpToStr(TOrtaTipoImpressao value) {
    return codigosTOrtaTipoImpressao.codigo(value);
}
bool TryStrToTpImp(const QString& code, TOrtaTipoImpressao& value) {
    return codigosTOrtaTipoImpressao.tentarLer(code, value);
}
TOrtaTipoImpressao StrToTpImp(const QString& code) {
    return codigosTOrtaTipoImpressao.ler(code);
}
QString TipoAmbienteToStr(TOrtaTipoAmbiente value) {
    return codigosTOrtaTipoAmbiente.codigo(value);
}
bool TryStrToTipoAmbiente(const QString& code, TOrtaTipoAmbiente& value) {
    return codigosTOrtaTipoAmbiente.tentarLer(code, value);
}
TOrtaTipoAmbiente StrToTipoAmbiente(const QString& code) {
    return codigosTOrtaTipoAmbiente.ler(code);
}
bool TryStrToTipoEmissao(const QString& code, TOrtaTipoEmissao& value) {
    return codigosTOrtaTipoEmissao.tentarLer(code, value);
}
TOrtaTipoEmissao StrToTipoEmissao(const QString& code) {
    return codigosTOrtaTipoEmissao.ler(code);
}
QString procEmiToStr(TOrtaProcessoEmissao value) {
    return codigosTOrtaProcessoEmissao.codigo(value);
}
bool TryStrToProcEmi(const QString& code, TOrtaProcessoEmissao& value) {
    return codigosTOrtaProcessoEmissao.tentarLer(code, value);
}
TOrtaProcessoEmissao StrToprocEmi(const QString& code) {
    return codigosTOrtaProcessoEmissao.ler(code);
}
QString TpModalToStr(TModal value) {
    return codigosTModal.codigo(value);
}
bool TryStrToTpModal(const QString& code, TModal& value) {
    return codigosTModal.tentarLer(code, value);
}
TModal StrToTpModal(const QString& code) {
    return codigosTModal.ler(code);
}
QString TIndicadorToStr(TIndicador value) {
    return codigosTIndicador.codigo(value);
}
bool TryStrToTIndicador(const QString& code, TIndicador& value) {
    return codigosTIndicador.tentarLer(code, value);
}
TIndicador StrToTIndicador(const QString& code) {
    return codigosTIndicador.ler(code);
}
QString TIndicadorExToStr(TIndicadorEx value) {
    return codigosTIndicadorEx.codigo(value);
}
bool TryStrToTIndicadorEx(const QString& code, TIndicadorEx& value) {
    return codigosTIndicadorEx.tentarLer(code, value);
}
TIndicadorEx StrToTIndicadorEx(const QString& code) {
    return codigosTIndicadorEx.ler(code);
}
QString tpNFToStr(TTipoNFe value) {
    return codigosTTipoNFe.codigo(value);
}
QString OrigToStr(TOrigemMercadoria value) {
    return codigosTOrigemMercadoria.codigo(value);
}
QString CSOSNIcmsToStr(TCSOSNIcms value) {
    return codigosTCSOSNIcms.codigo(value);
}
QString CSTPISToStr(TCSTPis value) {
    return codigosTCSTPis.codigo(value);
}
QString CSTCOFINSToStr(TCSTCofins value) {
    return codigosTCSTCofins.codigo(value);
}
QString TpRodadoToStr(TTipoRodado value) {
    return codigosTTipoRodado.codigo(value);
}
bool TryStrToTpRodado(const QString& code, TTipoRodado& value) {
    return codigosTTipoRodado.tentarLer(code, value);
}
TTipoRodado StrToTpRodado(const QString& code) {
    return codigosTTipoRodado.ler(code);
}
QString TpCarroceriaToStr(TTipoCarroceria value) {
    return codigosTTipoCarroceria.codigo(value);
}
bool TryStrToTpCarroceria(const QString& code, TTipoCarroceria& value) {
    return codigosTTipoCarroceria.tentarLer(code, value);
}
TTipoCarroceria StrToTpCarroceria(const QString& code) {
    return codigosTTipoCarroceria.ler(code);
}
QString tpIntegraToStr(TtpIntegra value) {
    return codigosTtpIntegra.codigo(value);
}
QString UnidTranspToStr(TUnidTransp value) {
    return codigosTUnidTransp.codigo(value);
}
bool TryStrToUnidTransp(const QString& code, TUnidTransp& value) {
    return codigosTUnidTransp.tentarLer(code, value);
}
TUnidTransp StrToUnidTransp(const QString& code) {
    return codigosTUnidTransp.ler(code);
}
QString UnidCargaToStr(TUnidCarga value) {
    return codigosTUnidCarga.codigo(value);
}
bool TryStrToUnidCarga(const QString& code, TUnidCarga& value) {
    return codigosTUnidCarga.tentarLer(code, value);
}
TUnidCarga StrToUnidCarga(const QString& code) {
    return codigosTUnidCarga.ler(code);
}
QString TpPropToStr(TtpProp value) {
    return codigosTtpProp.codigo(value);
}
bool TryStrToTpProp(const QString& code, TtpProp& value) {
    return codigosTtpProp.tentarLer(code, value);
}
TtpProp StrToTpProp(const QString& code) {
    return codigosTtpProp.ler(code);
}
QString UnidMedToStr(TUnidMed value) {
    return codigosTUnidMed.codigo(value);
}
bool TryStrToUnidMed(const QString& code, TUnidMed& value) {
    return codigosTUnidMed.tentarLer(code, value);
}
TUnidMed StrToUnidMed(const QString& code) {
    return codigosTUnidMed.ler(code);
}
QString TpNavegacaoToStr(TTipoNavegacao value) {
    return codigosTTipoNavegacao.codigo(value);
}
bool TryStrToTpNavegacao(const QString& code, TTipoNavegacao& value) {
    return codigosTTipoNavegacao.tentarLer(code, value);
}
TTipoNavegacao StrToTpNavegacao(const QString& code) {
    return codigosTTipoNavegacao.ler(code);
}
QString indIEDestToStr(TindIEDest value) {
    return codigosTindIEDest.codigo(value);
}
bool TryStrToindIEDest(const QString& code, TindIEDest& value) {
    return codigosTindIEDest.tentarLer(code, value);
}
TindIEDest StrToindIEDest(const QString& code) {
    return codigosTindIEDest.ler(code);
}
QString RegTribISSQNToStr(TRegTribISSQN value) {
    return codigosTRegTribISSQN.codigo(value);
}
QString indIncentivoToStr(TindIncentivo value) {
    return codigosTindIncentivo.codigo(value);
}
QString tpEnteGovToStr(TtpEnteGov value) {
    return codigosTtpEnteGov.codigo(value);
}
bool TryStrTotpEnteGov(const QString& code, TtpEnteGov& value) {
    return codigosTtpEnteGov.tentarLer(code, value);
}
TtpEnteGov StrTotpEnteGov(const QString& code) {
    return codigosTtpEnteGov.ler(code);
}
QString tpOperGovToStr(TtpOperGov value) {
    return codigosTtpOperGov.codigo(value);
}
bool TryStrTotpOperGov(const QString& code, TtpOperGov& value) {
    return codigosTtpOperGov.tentarLer(code, value);
}
TtpOperGov StrTotpOperGov(const QString& code) {
    return codigosTtpOperGov.ler(code);
}
QString CSTIBSCBSToStr(TCSTIBSCBS value) {
    return codigosTCSTIBSCBS.codigo(value);
}
bool TryStrToCSTIBSCBS(const QString& code, TCSTIBSCBS& value) {
    return codigosTCSTIBSCBS.tentarLer(code, value);
}
TCSTIBSCBS StrToCSTIBSCBS(const QString& code) {
    return codigosTCSTIBSCBS.ler(code);
}
QString cCredPresToStr(TcCredPres value) {
    return codigosTcCredPres.codigo(value);
}
bool TryStrTocCredPres(const QString& code, TcCredPres& value) {
    return codigosTcCredPres.tentarLer(code, value);
}
TcCredPres StrTocCredPres(const QString& code) {
    return codigosTcCredPres.ler(code);
}
QString indAceitacaoToStr(TIndAceitacao value) {
    return codigosTIndAceitacao.codigo(value);
}
bool TryStrToIndAceitacao(const QString& code, TIndAceitacao& value) {
    return codigosTIndAceitacao.tentarLer(code, value);
}
TIndAceitacao StrToIndAceitacao(const QString& code) {
    return codigosTIndAceitacao.ler(code);
}
QString CSTICMSToStr(TCSTIcms value) {
    return codigosTCSTIcms.codigo(value);
}
bool TryStrToCSTICMS(const QString& code, TCSTIcms& value) {
    return codigosTCSTIcms.tentarLer(code, value);
}
TCSTIcms StrToCSTICMS(const QString& code) {
    return codigosTCSTIcms.ler(code);
}
QString TpEventoToStr(TOrtaTipoEvento value) {
    return codigosTOrtaTipoEvento.codigo(value);
}

QString CSOSNToStrTagPos(TCSOSNIcms value) {
    switch (value) {
    case TCSOSNIcms::csosn101:
        return QStringLiteral("101");
    case TCSOSNIcms::csosn102:
    case TCSOSNIcms::csosn103:
    case TCSOSNIcms::csosn300:
    case TCSOSNIcms::csosn400:
        return QStringLiteral("102");
    case TCSOSNIcms::csosn201:
        return QStringLiteral("201");
    case TCSOSNIcms::csosn202:
    case TCSOSNIcms::csosn203:
        return QStringLiteral("202");
    case TCSOSNIcms::csosn500:
        return QStringLiteral("500");
    case TCSOSNIcms::csosn900:
        return QStringLiteral("900");
    default:
        return QString();
    }
}

} // namespace OrtaDFe::Conversao

} // namespace ortaga::fiscal

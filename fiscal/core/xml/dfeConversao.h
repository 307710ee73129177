#pragma once

// Older family of code conversions: writing gives the value's code, reading ignores letter case and falls
// back to the first row's value with ok = false. The shared enumerations read the same tables as the strict
// family (CodigosDFe.h); EnumeradoToStr/StrToEnumerado remain for (code, value) lists built at run time.

#include "xml/OrtaDFeConversao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ortaga::fiscal {

namespace dfeConversao {

template <typename E> QString EnumeradoToStr(E value, const QStringList& codes, const QList<E>& values) {
    QString result;
    for (qsizetype i = 0; i < values.size() && i < codes.size(); ++i)
        if (values[i] == value)
            result = codes[i];
    return result;
}

template <typename E>
E StrToEnumerado(bool& ok, const QString& code, const QStringList& codes, const QList<E>& values) {
    ok = false;
    E result = values.isEmpty() ? E{} : values.first();
    for (qsizetype i = 0; i < values.size() && i < codes.size(); ++i) {
        if (codes[i].compare(code, Qt::CaseInsensitive) == 0) {
            result = values[i];
            ok = true;
        }
    }
    return result;
}

template <typename E> QString EnumeradoToStr2(E value, const QStringList& codes) {
    const auto i = static_cast<qsizetype>(value);
    return i < codes.size() ? codes[i] : QString();
}

QString TpImpToStr(TOrtaTipoImpressao value);
TOrtaTipoImpressao StrToTpImp(bool& ok, const QString& code);
QString TpEmisToStr(TOrtaTipoEmissao value);
TOrtaTipoEmissao StrToTpEmis(bool& ok, const QString& code);
QString TpAmbToStr(TOrtaTipoAmbiente value);
TOrtaTipoAmbiente StrToTpAmb(bool& ok, const QString& code);
QString procEmiToStr(TOrtaProcessoEmissao value);
TOrtaProcessoEmissao StrToprocEmi(bool& ok, const QString& code);
QString OrigToStr(TOrigemMercadoria value);
TOrigemMercadoria StrToOrig(bool& ok, const QString& code);
QString CSOSNIcmsToStr(TCSOSNIcms value);
TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& code);
QString CSTICMSToStr(TCSTIcms value);
TCSTIcms StrToCSTICMS(bool& ok, const QString& code);
QString CSTPISToStr(TCSTPis value);
TCSTPis StrToCSTPIS(bool& ok, const QString& code);
QString CSTCOFINSToStr(TCSTCofins value);
TCSTCofins StrToCSTCOFINS(bool& ok, const QString& code);
QString TpRodadoToStr(TTipoRodado value);
TTipoRodado StrToTpRodado(bool& ok, const QString& code);
QString TpCarroceriaToStr(TTipoCarroceria value);
TTipoCarroceria StrToTpCarroceria(bool& ok, const QString& code);
QString RegTribToStr(TRegTrib value);
TRegTrib StrToRegTrib(bool& ok, const QString& code);
QString RegTribISSQNToStr(TRegTribISSQN value);
TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& code);
QString indRatISSQNToStr(TindRatISSQN value);
TindRatISSQN StrToindRatISSQN(bool& ok, const QString& code);
QString indRegraToStr(TindRegra value);
TindRegra StrToindRegra(bool& ok, const QString& code);
QString CodigoMPToStr(TCodigoMP value);
TCodigoMP StrToCodigoMP(bool& ok, const QString& code);
QString UnidTranspToStr(TUnidTransp value);
TUnidTransp StrToUnidTransp(bool& ok, const QString& code);
QString UnidCargaToStr(TUnidCarga value);
TUnidCarga StrToUnidCarga(bool& ok, const QString& code);
QString indIEDestToStr(TindIEDest value);
TindIEDest StrToindIEDest(bool& ok, const QString& code);
QString indIncentivoToStr(TindIncentivo value);
TindIncentivo StrToindIncentivo(bool& ok, const QString& code);
QString TpPropToStr(TtpProp value);
TtpProp StrToTpProp(bool& ok, const QString& code);
QString UnidMedToStr(TUnidMed value);
TUnidMed StrToUnidMed(bool& ok, const QString& code);
QString TpModalToStr(TModal value);
TModal StrToTpModal(bool& ok, const QString& code);
QString TpNavegacaoToStr(TTipoNavegacao value);
TTipoNavegacao StrToTpNavegacao(bool& ok, const QString& code);
QString tpIntegraToStr(TtpIntegra value);
TtpIntegra StrTotpIntegra(bool& ok, const QString& code);
QString TIndicadorToStr(TIndicador value);
TIndicador StrToTIndicador(bool& ok, const QString& code);
QString TIndicadorExToStr(TIndicadorEx value);
TIndicadorEx StrToTIndicadorEx(bool& ok, const QString& code);
QString tpNFToStr(TTipoNFe value);
TTipoNFe StrToTpNF(bool& ok, const QString& code);
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& code);
QString TpEventoToStr(TOrtaTipoEvento value);

// Descriptions for printed forms and folder names.
QString TpEventoToDescStr(TOrtaTipoEvento value);
QString CSTICMSToStrTagPosText(TCSTIcms value);
QString CodigoMPToDescricao(TCodigoMP value);
QString TpModalToStrText(TModal value);
QString UnidMedToDescricaoStr(TUnidMed value);

// IBGE code of a state abbreviation (-1 when unknown; upper case only) and back (empty when unknown).
int UFtoCUF(const QString& uf);
QString CUFtoUF(int cuf);

// Schema of a document returned by the distribution service, from its schema file name.
TSchemaDFe StrToSchemaDFe(const QString& name);

// Event-code readers by document kind ("NFe", "CTe", "MDFe"); the first registration of a name wins.
using TStrToTpEventoDFe = std::function<TOrtaTipoEvento(bool& ok, const QString& code)>;
void RegisterStrToTpEventoDFe(const TStrToTpEventoDFe& converter, const QString& documentName);
TOrtaTipoEvento StrToTpEventoDFe(bool& ok, const QString& code, const QString& documentName);

} // namespace dfeConversao

} // namespace ortaga::fiscal

#pragma once

// Small readers shared by the answer readers of the NF-e services.

#include "xml/OrtaXmlBase.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::nfe::internal {

// Typed content of the child `tag` (a missing child reads as the empty value).
inline QString texto(const TOrtaXmlNode& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(no.childByName(QLatin1String(tag)), TOrtaTipoCampo::tcStr)
        .toString();
}
inline int inteiro(const TOrtaXmlNode& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(no.childByName(QLatin1String(tag)), TOrtaTipoCampo::tcInt).toInt();
}
inline QDateTime dataHora(const TOrtaXmlNode& no, const char* tag,
                          TOrtaTipoCampo tipo = TOrtaTipoCampo::tcDatHor) {
    return OrtaXmlBase::ObterConteudoTag(no.childByName(QLatin1String(tag)), tipo).toDateTime();
}
inline QDate data(const TOrtaXmlNode& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(no.childByName(QLatin1String(tag)), TOrtaTipoCampo::tcDat).toDate();
}

// What an element's text holds between its start and end tags.
inline QString conteudoElemento(const QString& elemento) {
    const qsizetype a = elemento.indexOf(QLatin1Char('>'));
    const qsizetype b = elemento.lastIndexOf(QLatin1String("</"));
    return a < 0 || b < a ? QString() : elemento.mid(a + 1, b - a - 1);
}

} // namespace ortaga::fiscal::nfe::internal

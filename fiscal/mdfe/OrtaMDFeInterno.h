#pragma once

// Helpers shared by the files of this folder.

#include "OrtaUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/OrtaXmlDom.h"
#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::mdfe {

inline TOrtaXmlNode filho(const TOrtaXmlNode& pai, const char* nome) {
    return pai ? pai.childByName(QLatin1String(nome)) : TOrtaXmlNode();
}

inline QString texto(const TOrtaXmlNode& pai, const char* nome) {
    const TOrtaXmlNode n = filho(pai, nome);
    return n ? n.content().trimmed() : QString();
}

inline int inteiro(const TOrtaXmlNode& pai, const char* nome) {
    return OrtaUtil::OnlyNumber(texto(pai, nome)).toInt();
}

inline QString semDeclaracao(QString xml) {
    xml = xml.trimmed();
    if (xml.startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = xml.indexOf(QLatin1String("?>"));
        if (fim >= 0)
            xml = xml.mid(fim + 2).trimmed();
    }
    return xml;
}

inline QDateTime dataHora(const TOrtaXmlNode& pai, const char* nome) {
    return OrtaXmlBase::ObterConteudoTag(filho(pai, nome), TOrtaTipoCampo::tcDatHor).toDateTime();
}

} // namespace ortaga::fiscal::mdfe

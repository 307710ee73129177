/*
 * Small inline text helpers for the service classes: dates and versions as text, removal of the
 * XML declaration, a blank test and the line break of the logs.
 */
#pragma once

// Helpers shared by the files of this folder.

#include "Decimal.h"
#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::cte {

inline const QString kLinha = QStringLiteral(" \r\n");

inline QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

inline QString versaoTexto(double v) {
    return ortaga::Decimal<2>::fromDouble(v).toString();
}

// A declaration without its closing `?>` leaves the text unchanged.
inline QString semDeclaracao(QString xml) {
    if (xml.startsWith(QLatin1String("<?xml"))) {
        const qsizetype f = xml.indexOf(QLatin1String("?>"));
        if (f >= 0)
            xml.remove(0, f + 2);
    }
    return xml;
}

inline bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace ortaga::fiscal::cte

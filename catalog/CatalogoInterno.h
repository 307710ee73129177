/*
 * Shared column names, one-letter codes and small conversions, all inline so several sources can
 * include them without duplicate definitions.
 */
#pragma once

// Helpers shared by the files of this folder.

#include <QDate>
#include <QString>
#include <QVariant>

namespace ortaga {

inline const QString Codigo = QStringLiteral("CODIGO");

inline const QString Descricao = QStringLiteral("DESCRICAO");

} // namespace ortaga

namespace ortaga::catalogo {

// Blanks alone count as empty; a numeric 0 doesn't, since its text is "0".
inline bool vazio(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty();
}

inline QDate dataDe(const QVariant& v) {
    if (v.isNull())
        return {};
    // Drops the time of day.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

inline const QString Entrada = QStringLiteral("E");

inline const QString Saida = QStringLiteral("S");

inline QString u(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace ortaga::catalogo

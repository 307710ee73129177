#pragma once

// Helpers shared by the files of this folder.

#include <QDate>
#include <QString>
#include <QVariant>

namespace ortaga::os {

inline const QString Saida = QStringLiteral("S");

inline const QString Entrada = QStringLiteral("E");

inline QVariant data(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace ortaga::os

#pragma once

// Helpers shared by the files of this folder.

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::danfe {

inline QString dataHora(const QDateTime& d) {
    return d.isValid() && !d.isNull() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

inline QString digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

inline QString juntar(const QStringList& partes) {
    QStringList r;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r.join(QLatin1Char(' '));
}

} // namespace ortaga::fiscal::danfe

/*
 * Lenient text conversions that do not throw: digitos keeps just the digits, inteiro gives 0 for
 * empty, non-numeric or overflowing text, and inteiroOu gives the caller's default.
 */
#pragma once

// Helpers shared by the files of this folder.

#include <QString>

namespace ortaga::cte_docs {

inline QString digitos(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

inline int inteiro(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

inline int inteiroOu(const QString& texto, int padrao) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

} // namespace ortaga::cte_docs

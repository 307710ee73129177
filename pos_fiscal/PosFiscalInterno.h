#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include "OrtaNFe.h"
#include "OrtaNFeRecepcao.h"
#include <QString>

namespace ortaga::pos_fiscal {

inline Currency cem() {
    return Currency::fromInt(100);
}

inline const QString kSuporte = QStringLiteral("\r\nEntre em contato com o suporte técnico");

// A receipt the authority holds under another key is renumbered and sent again at most this many times.
inline constexpr int kMaxRenumeracoes = 3;

inline fiscal::nfe::TNFeRecepcao& envio(fiscal::nfe::TOrtaNFe& nfe) {
    return static_cast<fiscal::nfe::TNFeRecepcao&>(*nfe.WebServices().Enviar);
}

// The ASCII digits 0-9 of a text.
inline QString digitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

// Every digit of a text, other scripts' digits included (as the PAF files have always read them).
inline QString algarismos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace ortaga::pos_fiscal

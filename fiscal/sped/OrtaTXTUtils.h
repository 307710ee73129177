#pragma once

#include "Currency.h"

#include <QString>

namespace ortaga::fiscal::sped {

// Content validators that the block writers pass to Check.
bool funChecaUF(const QString& UF);
bool funChecaCEP(const QString& CEP, const QString& UF);
bool funChecaCNPJ(const QString& CNPJ); // an empty value passes
bool funChecaCPF(const QString& CPF);   // an empty value passes
bool funChecaIE(const QString& IE, const QString& TIPO);
bool funChecaMUN(int COD);
bool funChecaGENERO(const QString& COD);
bool funChecaCOD_CONS(const QString& COD_MOD, const QString& COD_CONS);
// Zeros left-padded with "0" to Quant characters; never cut.
QString funStrZero(const QString& Zeros, int Quant);

inline QChar IfThen(bool AValue, QChar ATrue, QChar AFalse) {
    return AValue ? ATrue : AFalse;
}
inline Currency IfThen(bool AValue, Currency ATrue, Currency AFalse) {
    return AValue ? ATrue : AFalse;
}

} // namespace ortaga::fiscal::sped

#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include "Decimal.h"
#include <QString>

inline ortaga::Currency R(const char* valor) {
    return *ortaga::Currency::parse(QString::fromLatin1(valor));
}

inline ortaga::NumeroExato N(const char* valor) {
    return ortaga::NumeroExato(valor);
}

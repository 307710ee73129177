#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include "ItensVenda.h"
#include <QString>

namespace ortaga::test {

inline Currency m(const char* t) {
    return *Currency::parse(QString::fromLatin1(t));
}

inline pos::Quantidade q(const char* t) {
    return *pos::Quantidade::parse(QString::fromLatin1(t));
}

} // namespace ortaga::test

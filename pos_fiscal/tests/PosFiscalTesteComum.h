#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include <QString>

namespace ortaga::test {

inline Currency c(const char* t) {
    return *Currency::parse(QString::fromLatin1(t));
}

} // namespace ortaga::test

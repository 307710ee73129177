#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include <QString>

inline ortaga::Currency m(const char* texto) {
    return *ortaga::Currency::parse(QString::fromLatin1(texto));
}

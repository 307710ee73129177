#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include "Produto.h"
#include <QString>

inline ortaga::catalogo::Quantidade q(const char* texto) {
    return *ortaga::catalogo::Quantidade::parse(QString::fromLatin1(texto));
}

inline ortaga::Currency m(const char* v) {
    return *ortaga::Currency::parse(QString::fromLatin1(v));
}

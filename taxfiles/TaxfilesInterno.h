#pragma once

// Helpers shared by the files of this folder.

#include "Conexao.h"
#include "Currency.h"
#include <QString>

namespace ortaga::taxfiles {

inline QString txt(const Consulta& c, const char* coluna) {
    return c.texto(QLatin1String(coluna)).trimmed();
}

inline Currency moeda(const Consulta& c, const char* coluna) {
    return c.moeda(QLatin1String(coluna));
}

} // namespace ortaga::taxfiles

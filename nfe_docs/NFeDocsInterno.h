#pragma once

// Helpers shared by the files of this folder.

#include "Conexao.h"
#include <QString>

namespace ortaga::nfe {

inline QString campoEmpresa(const Conexao& conexao, int empresa, const char* coluna) {
    Consulta c(conexao,
               QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = :E").arg(QLatin1String(coluna)));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.valor(0).toString().trimmed() : QString();
}

inline QString digitos(const QString& texto) {
    QString r;
    for (QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

} // namespace ortaga::nfe

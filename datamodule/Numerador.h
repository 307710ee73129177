#pragma once

#include "Conexao.h"

#include <QString>

namespace ortaga {

// Next key: greatest `Campo` of `Tabela` plus one (within `where` = `Valor` when `filtra` is "S"), 1 when
// there is no row. The key is reserved (NUMERADOR_RESERVA, in a transaction of its own), so two connections
// asking at once never receive the same one. Names are checked as identifiers and values bound.
// TDados::Numerador is this on the program's connection.
qint64 proximaChave(Conexao& conexao, const QString& Tabela, const QString& Campo,
                    const QString& filtra = QStringLiteral("N"), const QString& where = QString(),
                    const QString& Valor = QString());

} // namespace ortaga

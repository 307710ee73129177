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

// Reserves the first value from `candidato` up that no other connection holds for `Tabela`.`Campo` within
// `filtro` (a text naming the numbering's scope, such as "SERIE=1;EMPRESA=2"), and returns it. For numbers
// whose next candidate is not simply the greatest key plus one (document numbers per series, bank slips).
qint64 reservarNumero(Conexao& conexao, const QString& Tabela, const QString& Campo, const QString& filtro,
                      qint64 candidato);

} // namespace ortaga

#pragma once

#include "Conexao.h"

#include <QString>

namespace ortaga::nfe {

// The number before the next NF-e number of `serie` of `empresa`: the greatest issued (0 when none), or more
// when another computer holds the next ones. The caller adds one and gets a number reserved for its own
// connection, so that two computers issuing at once never share one.
int GeraNumeroNFe(Conexao& conexao, int empresa, int serie);

// The number of a new NF-e of `serie` (as the company stores it) of `empresa`, reserved for this connection:
// the greatest of the series plus one; the start number `inicial` (at least 1) for the first NF-e of the
// series, or whatever the series holds when `usarInicial`. Never a number another connection holds, so two
// computers issuing at once never share one; raises "Já existe uma NFe com esta numeração!" for a number
// the series has already (a start number used before).
int ReservaNumeroNFe(Conexao& conexao, int empresa, const QString& serie, int inicial, bool usarInicial);

// NF-e of the company that share a number in one series (which the unique index of number and series
// refuses from now on: a database that had them before keeps them until they are mended), as lines
// "série S, número N: K notas"; empty when none.
QStringList numerosRepetidosNFe(Conexao& conexao, int empresa);

} // namespace ortaga::nfe

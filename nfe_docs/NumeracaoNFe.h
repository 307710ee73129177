#pragma once

#include "Conexao.h"

namespace ortaga::nfe {

// The number before the next NF-e number of `serie` of `empresa`: the greatest issued (0 when none), or more
// when another computer holds the next ones. The caller adds one and gets a number reserved for its own
// connection, so that two computers issuing at once never share one.
int GeraNumeroNFe(Conexao& conexao, int empresa, int serie);

} // namespace ortaga::nfe

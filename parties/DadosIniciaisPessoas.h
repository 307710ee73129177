#pragma once

namespace ortaga {
class Conexao;
}

namespace ortaga::pessoas {

// The first run's people, each written only into an empty table: the default customer "CONSUMIDOR FINAL"
// (in the city of company `empresa`) and seller "BALCÃO", code 1 both, as the sale settings name them.
// Joins the caller's transaction (one of its own otherwise). Returns the rows written.
int criarDadosIniciais(Conexao& conexao, int empresa);

} // namespace ortaga::pessoas

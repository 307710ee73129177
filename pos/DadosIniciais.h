#pragma once

namespace ortaga {
class Conexao;
}

namespace ortaga::pos {

// The starting rows a shop needs before its first sale, in one transaction (the caller's when one runs, as
// the first run's company does): the money rows (financeiro::criarDadosIniciais) and the default customer
// and seller (pessoas::criarDadosIniciais) of company `empresa`. Returns the rows written.
int criarDadosIniciais(Conexao& conexao, int empresa);

} // namespace ortaga::pos

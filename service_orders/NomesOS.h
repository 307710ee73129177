#pragma once

namespace ortaga {
class Conexao;
}

namespace ortaga::os {

// Back-fills the names copied into the service orders: the customer's RAZAO into OS_MASTER.NOME and the
// product's DESCRICAO into the DISCRIMINACAO of the items of that product, where the copy is still null. Each
// row commits by itself; a failure is logged ("Erro -30") and raised as ortaga::Erro.
void preencherNomesCopiados(Conexao& conexao);

} // namespace ortaga::os

#pragma once

namespace ortaga {
class Conexao;
}

namespace ortaga::nfe {

// Back-fills the names copied into the NF-e: the customer's RAZAO into NFE_MASTER.NOME and the product's
// DESCRICAO into the items of that product, where the copy is still null. Each row commits by itself; a
// failure is logged ("Erro -30") and raised as ortaga::Erro.
void preencherNomesCopiados(Conexao& conexao);

} // namespace ortaga::nfe

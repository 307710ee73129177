#pragma once

namespace ortaga {
class Conexao;
}

namespace ortaga::orcamentos {

// Back-fills the names copied into the quotes: the customer's RAZAO into ORCAMENTO.CLIENTE and the product's
// DESCRICAO into the items of that product, where the copy is still null. Each row commits by itself; a
// failure is logged ("Erro -30") and raised as ortaga::Erro.
void preencherNomesCopiados(Conexao& conexao);

} // namespace ortaga::orcamentos

#pragma once

namespace ortaga {
class Conexao;
}

namespace ortaga::compras {

// Back-fills the names copied into the purchases: the supplier's RAZAO into COMPRA.NOME and the product's
// DESCRICAO into the items of that product, where the copy is still null. Each row commits by itself; a
// failure is logged ("Erro -30") and raised as ortaga::Erro.
void preencherNomesCopiados(Conexao& conexao);

} // namespace ortaga::compras

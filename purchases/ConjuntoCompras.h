#pragma once

#include "ConjuntoDados.h"

#include <memory>

namespace ortaga {
class Conexao;
}

namespace ortaga::compras {

// The purchases list the purchase report opens, kept for the context's life (`servico<ConjuntoCompras>()`):
// COMPRA of one company (:ID) with the supplier's RAZAO and CNPJ, read only; TTOTAL is the sum of TOTAL over
// the rows read ("0,00" when none).
class ConjuntoCompras {
public:
    explicit ConjuntoCompras(Conexao& conexao);

    ConjuntoDados& conjunto() { return *m_conjunto; }

private:
    std::unique_ptr<ConjuntoDados> m_conjunto;
};

} // namespace ortaga::compras

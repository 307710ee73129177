#pragma once

#include "Conexao.h"

namespace ortaga::pos {

// The sales summed ahead for the ranking (VENDAS_RESUMO): per company, product and day, month and year. The
// triggers of the sales tables write every change as a pending row, whoever writes the sale (this program,
// an older one on the same database, an import); these calls move pending rows into the sums.
class ResumoVendas {
public:
    explicit ResumoVendas(Conexao& conexao) : m_conexao(conexao) {}

    // Moves up to `limite` pending rows into the sums in a transaction of its own and returns how many.
    // Another connection moving the same rows at once keeps them: 0 here, the rows wait for the next call.
    // Inside a caller's transaction it moves nothing (a conflict would undo the caller's work). The sums
    // read the same either way: readers add what is pending.
    int juntarPendentes(int limite);

    // Builds the sums again from the lines, in one transaction (or the caller's).
    void refazer();

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos

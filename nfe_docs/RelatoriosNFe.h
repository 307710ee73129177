#pragma once

#include "RelatoriosVendas.h"

namespace ortaga::nfe {

// The NF-e of the sales history reports: authorised notes of their own (not issued for a sale) that move
// stock, of the period, customer and seller of the filter. Each query comes back executed.
class RelatoriosNFe {
public:
    explicit RelatoriosNFe(const Conexao& conexao);

    // Sales and NF-e of the period in one list, by date or by value ("VALOR", descending).
    Consulta vendasENotas(const pos::FiltroVendas& filtro, const QString& ordem);
    // The notes' items: NF-e code first, then the item columns, by note.
    Consulta itens(const pos::FiltroVendas& filtro);
    // NF-e code, cash total and receivables total.
    Consulta pagamentos(const pos::FiltroVendas& filtro);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::nfe

#pragma once

#include "Conexao.h"
#include "RelatoriosVendas.h"

#include <QString>

#include <vector>

// The query pieces the sales reports share with the reports of the fiscal documents (nfe_docs); not for
// the windows, which get the typed rows of RelatoriosVendas.
namespace ortaga::pos::consulta_vendas {

// The condition on VENDAS_MASTER (alias "vm") of the filter, with the parameters executada() binds.
QString condicao(const FiltroVendas& filtro);
// `sql` run with the filter's parameters bound (":DATA1", ":DATA2", ":CLIENTE", ":VENDEDOR").
Consulta executada(const Conexao& conexao, const QString& sql, const FiltroVendas& filtro);
// The item rows of an executed query of document code, item, product, description, quantity, price
// and total, in that order.
std::vector<ItemRelatorio> lerItens(Consulta& consulta);

} // namespace ortaga::pos::consulta_vendas

#pragma once

#include "Conexao.h"

#include <QDate>
#include <QString>

namespace ortaga::pos {

// Sales (and NF-e) of the listing and history reports; every chosen value is bound.
struct FiltroVendas {
    int cliente = 0;  // 0: every customer
    int vendedor = 0; // 0: every seller
    QDate data1, data2;
};

// The sales of the history reports: finished (not cancelled, not open) sales of the period, of the chosen
// customer and seller. Each query comes back executed.
class RelatoriosVendas {
public:
    explicit RelatoriosVendas(const Conexao& conexao);

    // Their items and payments: sale code first, then item or payment columns, by sale.
    Consulta itens(const FiltroVendas& filtro);
    Consulta pagamentos(const FiltroVendas& filtro);

    // The condition on VENDAS_MASTER (alias "vm") of the filter, with the parameters executada() binds.
    static QString condicao(const FiltroVendas& filtro);
    // `sql` run with the filter's parameters bound (":DATA1", ":DATA2", ":CLIENTE", ":VENDEDOR").
    static Consulta executada(const Conexao& conexao, const QString& sql, const FiltroVendas& filtro);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::pos

#pragma once

#include "Conexao.h"
#include "ConjuntoDados.h"

#include <QDate>
#include <QString>

namespace ortaga::compras {

// Finished purchases of the purchase history.
struct FiltroCompras {
    QString ordem; // "EMISSÃO", "ENTRADA" or "VALOR" (anything else: "EMISSÃO")
    bool periodo = false;
    QDate inicio, fim;  // on the date column of the order (the entry date for "VALOR")
    int fornecedor = 0; // 0: every supplier
};

// The queries of the purchase history; every chosen value is bound.
class RelatoriosCompras {
public:
    explicit RelatoriosCompras(const Conexao& conexao);

    // The detailed history: purchases with the supplier's name, and their items; executed.
    Consulta compras(const FiltroCompras& filtro);
    Consulta itens(const FiltroCompras& filtro);
    // The summary through the shared purchase dataset (suppliers only), opened.
    static void abrir(ConjuntoDados& qryCompra, const FiltroCompras& filtro);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::compras

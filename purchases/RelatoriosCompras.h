#pragma once

#include "Conexao.h"
#include "ConjuntoDados.h"
#include "Currency.h"

#include <QDate>
#include <QString>

#include <vector>

namespace ortaga::compras {

// Finished purchases of the purchase history.
struct FiltroCompras {
    QString ordem; // "EMISSÃO", "ENTRADA" or "VALOR" (anything else: "EMISSÃO")
    bool periodo = false;
    QDate inicio, fim;  // on the date column of the order (the entry date for "VALOR")
    int fornecedor = 0; // 0: every supplier
};

// A purchase of the detailed history, with its supplier's name (empty when the supplier is gone).
struct CompraRelatorio {
    int id = 0;
    QDate emissao, entrada;
    QString nota;
    QString fornecedor;
    Currency total;
};

// An item of a purchase of the detailed history; the description is the product's (empty when it is gone).
struct ItemCompraRelatorio {
    int compra = 0;
    int item = 0;
    int produto = 0;
    QString descricao;
    Currency qtd, unitario, total;
};

// The queries of the purchase history; every chosen value is bound.
class RelatoriosCompras {
public:
    explicit RelatoriosCompras(const Conexao& conexao);

    // The detailed history: purchases with the supplier's name in the filter's order, and their items by
    // purchase and item.
    std::vector<CompraRelatorio> compras(const FiltroCompras& filtro);
    std::vector<ItemCompraRelatorio> itens(const FiltroCompras& filtro);
    // The summary through the shared purchase dataset (suppliers only), opened.
    static void abrir(ConjuntoDados& qryCompra, const FiltroCompras& filtro);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::compras

#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ortaga::pos {

// Sales (and NF-e) of the listing and history reports; every chosen value is bound.
struct FiltroVendas {
    int cliente = 0;  // 0: every customer
    int vendedor = 0; // 0: every seller
    QDate data1, data2;
};

// An item of a listed sale (or NF-e), as its row holds it: an empty optional is a null column.
struct ItemRelatorio {
    int documento = 0; // sale or NF-e code
    std::optional<int> item;
    std::optional<int> produto;
    QString descricao;
    std::optional<Currency> qtd, preco, total;
};

// A payment of a listed sale: the method's description and the amount paid with it.
struct PagamentoRelatorio {
    int venda = 0;
    QString forma;
    std::optional<Currency> valor;
};

// The sales of the history reports: finished (not cancelled, not open) sales of the period, of the chosen
// customer and seller.
class RelatoriosVendas {
public:
    explicit RelatoriosVendas(const Conexao& conexao);

    // Their items and payments: sale code first, then item or payment columns, by sale.
    std::vector<ItemRelatorio> itens(const FiltroVendas& filtro);
    std::vector<PagamentoRelatorio> pagamentos(const FiltroVendas& filtro);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::pos

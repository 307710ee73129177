#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QList>

#include <functional>

// The sale-level discount, surcharge and delivery fee spread over the sale's items, so that each line
// carries its share (the fiscal receipt reads the shares and the line's net TOTAL).
namespace ortaga::pos {

enum class Arredondamento {
    ABNT,            // NBR 5891: a half rounds to the even cent
    MeioLongeDoZero, // a half rounds away from zero
};

// montante x parte / base at 2 decimals, computed exactly (no intermediate ratio is rounded). A zero base
// raises ortaga::Erro.
Currency quinhao(Currency montante, Currency parte, Currency base, Arredondamento r);

struct ItemRateio {
    int codigo = 0;
    Currency valorItem; // VALOR_ITEM (gross)
    Currency vdesconto, acrescimo, vfrete;
    Currency total; // VALOR_ITEM - VDESCONTO + ACRESCIMO
};

// Shares of `desconto` and `acrescimo` by VALOR_ITEM / subtotal (ABNT rounding); what rounding leaves over
// goes to the item with the largest TOTAL (the last of equal ones), and every TOTAL is taken again, so the
// items add up to subtotal - desconto + acrescimo. A zero subtotal apportions nothing.
void ratearDesconto(QList<ItemRateio>& itens, Currency subtotal, Currency desconto, Currency acrescimo);
// Shares of the delivery fee (halves away from zero), the remainder as above. The fee stays in VFRETE only:
// TOTAL is the item's value net of discount and surcharge. A zero subtotal or fee apportions nothing.
void ratearFrete(QList<ItemRateio>& itens, Currency subtotal, Currency frete);

// The sale row's amounts the shares are taken of (SUBTOTAL, DESCONTO, ACRESCIMO, FRETE).
struct MontantesRateio {
    Currency subtotal, desconto, acrescimo, frete;
};

// The same on a stored sale: reads its lines (every one, in ITEM order) and amounts, and writes the shares
// that changed in one transaction (joined to the caller's when one is open).
class Rateio {
public:
    explicit Rateio(Conexao& conexao);
    void RatearDesconto(int venda);
    void RatearFrete(int venda);
    // With the amounts the caller read from the sale row in its own transaction: the row is not read again.
    void RatearDesconto(int venda, const MontantesRateio& m);
    void RatearFrete(int venda, const MontantesRateio& m);

private:
    // `guardados`, when given, gets for each item whether its four shares are stored (none NULL).
    QList<ItemRateio> itens(int venda, QList<bool>* guardados = nullptr);
    // Reads the sale's items, spreads over them and writes what changed, in one transaction.
    void ratearItens(int venda, const std::function<void(QList<ItemRateio>&)>& ratear);
    // Writes the items whose shares differ from those read (`lidos`, with `guardados`, in the same order).
    void gravar(const QList<ItemRateio>& itens, const QList<ItemRateio>& lidos, const QList<bool>& guardados);
    Conexao& m_conexao;
};

} // namespace ortaga::pos

#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Decimal.h"

#include <QList>
#include <QString>

#include <optional>

// What a sales return needs of a sale: the finished sale of the company, its items with what can still be
// returned, and the returned quantity kept on each item.
namespace ortaga::pos {

using QuantidadeVenda = Decimal<6>;

struct VendaDevolvivel {
    int codigo = 0;
    int cliente = 0;
    int vendedor = 0;
    int empresa = 0;
    Currency dinheiro, troco;
    Currency emDinheiro() const { return (dinheiro - troco).rounded(2); }
};

struct ItemVendaDevolvivel {
    int codigo = 0; // VENDAS_DETALHE.CODIGO
    int item = 0;
    int produto = 0;
    int grade = 0; // 0: no variant
    QuantidadeVenda qtd, qtdDevolvida;
    Currency total;
    QuantidadeVenda restante() const { return qtd - qtdDevolvida; }
};

class VendaDevolucao {
public:
    explicit VendaDevolucao(Conexao& conexao) : m_conexao(conexao) {}

    // The sale `venda` when it is finished ('F') and of company `empresa`.
    std::optional<VendaDevolvivel> vendaFinalizada(int venda, int empresa);
    // The sale's items in ITEM order.
    QList<ItemVendaDevolvivel> itens(int venda);
    // Sets the item's returned quantity (the sum over every return's rows). No transaction of its own.
    void definirDevolvida(int itemVenda, QuantidadeVenda qtd);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos

#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QList>

// The sale's lines as its fiscal receipt checks them against fiscal stock, and the substitute product a line
// takes on the receipt.
namespace ortaga::pos {

struct LinhaFiscalVenda {
    int codigo = 0; // VENDAS_DETALHE.CODIGO
    int item = 0, produto = 0;
    Currency qtd, preco, total;
};

// The sale's lines not cancelled, in item order.
QList<LinhaFiscalVenda> linhasFiscaisDaVenda(Conexao& conexao, int venda);
// The company of the sale (0 when there is no such sale).
int empresaDaVenda(Conexao& conexao, int venda);
// The product that stands in for the line's on the fiscal receipt (ID_PRODUTO_SIMILAR).
void definirSubstitutoFiscal(Conexao& conexao, int linha, int produto);

} // namespace ortaga::pos

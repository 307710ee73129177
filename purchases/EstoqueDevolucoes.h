#pragma once

#include "Conexao.h"
#include "Produto.h"

#include <QDate>
#include <QString>

#include <vector>

namespace ortaga::compras {

// One stock movement of a return line, as the stock history and the document balance count it.
struct MovimentoDevolucao {
    int produto = 0;
    QString tipo; // "DEVOLUÇÃO DE VENDA", "CANCELAMENTO DEVOLUÇÃO DE VENDA", "DEVOLUÇÃO DE COMPRA",
                  // "CANCELAMENTO DEVOLUÇÃO DE COMPRA"
    QDate data;
    int numero = 0; // the return's number
    catalogo::Quantidade entrada, saida;
};

// The lines of sales returns (entries) and purchase returns (exits) of the products from `produtoDe` to
// `produtoAte` dated in [inicio, fim] (an invalid date leaves that end open). A cancelled return enters and
// leaves by its quantity, so that it nets to zero like the other cancelled documents. Lines whose header is
// missing are left out. Ordered by product, date and number.
std::vector<MovimentoDevolucao> movimentosDevolucoes(const Conexao& conexao, int produtoDe = 0,
                                                     int produtoAte = 0x7fffffff, const QDate& inicio = {},
                                                     const QDate& fim = {});

} // namespace ortaga::compras

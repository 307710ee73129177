#pragma once

#include "Conexao.h"
#include "Produto.h"

#include <QDate>
#include <QString>

#include <vector>

namespace ortaga::taxfiles {

// One line of the product movement history.
struct LinhaHistorico {
    QString tipo; // "COMPRA", "VENDA", "CANCELAMENTO DE VENDA", "NFE - SAÍDA", "OS" ...
    int codigo = 0;
    QString descricao;
    QDate data;
    int numero = 0;
    catalogo::Quantidade entrada, saida;
};

// The documents of the real stock balance as movements of the products from `produtoDe` to `produtoAte`
// dated from `inicio` to `fim`: purchases, sales (a kit through its components), service orders, NF-e items
// that move stock (whatever the NF-e's status), stock adjustments and the returns. A cancelled document shows
// its quantity both in and out. Ordered by product, date and kind.
std::vector<LinhaHistorico> historicoProdutos(const Conexao& conexao, int produtoDe, int produtoAte,
                                              const QDate& inicio, const QDate& fim);

} // namespace ortaga::taxfiles

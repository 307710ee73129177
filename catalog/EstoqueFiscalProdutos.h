#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QList>
#include <QString>

// The fiscal stock of products as the sale's fiscal receipt asks for it: the stock of given products, and
// the products that can stand in for one short of it.
namespace ortaga::catalogo {

struct EstoqueFiscalProduto {
    int codigo = 0;
    QString descricao;
    Currency qtdFiscal; // PRODUTO.QTD_FISCAL (none counts as 0)
};

// The products of `produtos` that exist, by code.
QList<EstoqueFiscalProduto> estoqueFiscalDe(Conexao& conexao, const QList<int>& produtos);

// Active products of `empresa` with more than one unit of fiscal stock that can be sold alone (no kit, no
// service), the largest stock first.
QList<EstoqueFiscalProduto> substitutosFiscais(Conexao& conexao, int empresa);

} // namespace ortaga::catalogo

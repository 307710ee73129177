#pragma once

#include "Conexao.h"
#include "Produto.h"

#include <QHash>

#include <functional>

namespace ortaga::catalogo {

// Which stock a recompute writes: real (PRODUTO.QTD_ATUAL) or fiscal (PRODUTO.QTD_FISCAL).
enum class TipoSaldo { Real, Fiscal };

// Called after each product written: (products done, products in all).
using ProgressoSaldos = std::function<void(int, int)>;

// Writes the balance of every product (by CODIGO ascending) as an absolute value; a product missing from
// aSaldos gets 0. One transaction: a failure leaves every product as it was. Returns the products written.
int gravaSaldos(Conexao& conexao, TipoSaldo tipo, const QHash<int, Quantidade>& aSaldos,
                const ProgressoSaldos& progresso = {});

} // namespace ortaga::catalogo

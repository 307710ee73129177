#pragma once

#include "Conexao.h"
#include "Produto.h"
#include "SaldosEstoque.h"

#include <QHash>

namespace ortaga::taxfiles {

// Document balance of each product that has document rows (entries minus exits).
//
// Real: finished purchases (entries), finished service orders (exits), sales not cancelled and not of a
// service order (exits; a kit's own line is left out, its components leave through the sale's composition
// rows), NF-e items marked GERA_ES "S" of NF-e not cancelled, denied or disabled ("3", "5", "6") and not
// issued from a sale (the sale moved them), by the NF-e's direction, stock adjustments by QTD_A, sales
// returns (entries) and purchase returns (exits). Cancelled documents, returns included, net to zero.
//
// Fiscal: fiscal finished purchases, fiscal adjustments (QTD_F), NFC-e/CF-e in "T", "D" or "O" (exits) and
// NF-e in "2", "4" or "7" by the type of each item's CFOP. Items marked BLOQUEADO are left out.
QHash<int, catalogo::Quantidade> saldosDocumentos(const Conexao& conexao, catalogo::TipoSaldo tipo);

// Recomputes the chosen stock of every product from its documents in one transaction; returns the products
// written.
int recalculaSaldos(Conexao& conexao, catalogo::TipoSaldo tipo,
                    const catalogo::ProgressoSaldos& progresso = {});

} // namespace ortaga::taxfiles

#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>

#include <vector>

namespace ortaga::taxfiles {

// One line of the sales by CFOP, CST and CSOSN: the kind ("CFOP", "CSOSN" or "CST"), the code (empty for
// items without it) and the amount.
struct LinhaVendasCfop {
    QString tipo, codigo;
    Currency total;
};

// The authorised sales of `empresa` issued from `inicio` to `fim`: the items of NFC-e/CF-e in "T" (their
// TOTAL) and of NF-e in "2" (their VL_OPERACAO), summed per kind and code with the receipts and the NF-e of
// the same code added together. Ordered by kind and code.
std::vector<LinhaVendasCfop> vendasPorCfop(const Conexao& conexao, int empresa, const QDate& inicio,
                                           const QDate& fim);

} // namespace ortaga::taxfiles

#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>

#include <vector>

namespace ortaga::taxfiles {

// One line of the CST/CSOSN inventory: a document kind ("NFCE", "NFE", "COMPRA") and its tax codes, with the
// entries and exits of the period.
struct LinhaInventarioCst {
    QString tipo, cst, csosn;
    Currency entrada, saida;
};

// The period's entries and exits of one company by document kind, ICMS CST and CSOSN: authorised NFC-e
// items (exits), authorised own NF-e items by the direction of their CFOP, and finished purchases' items
// (entries, under the product's current CSOSN). Ordered by kind, CST and CSOSN.
std::vector<LinhaInventarioCst> inventarioCstCsosn(const Conexao& conexao, int empresa, const QDate& inicio,
                                                   const QDate& fim);

} // namespace ortaga::taxfiles

#pragma once

#include "Conexao.h"

#include <QString>

namespace ortaga::compras {

// True when a purchase carries this access key (any company), so a supplier's note is not bought twice.
bool existeCompraComChave(const Conexao& conexao, const QString& chave);

} // namespace ortaga::compras

#pragma once

#include "Conexao.h"
#include "DMEstoque.h"
#include "Sessao.h"

#include <QString>

namespace ortaga::os {

// The stock of a service order's items (OS_DETALHE), read here, moved by the catalog's stock service.
class EstoqueOS {
public:
    EstoqueOS(Conexao& conexao, const Sessao& sessao);

    // Variant movements of the items with a variant.
    void EstoqueGradeOS(int aOS, const QString& Operacao);
    // Every item back (a kit through its components only).
    void CancelaOS(int aOS);

private:
    Conexao& m_conexao;
    catalogo::TDMEstoque m_estoque;
};

} // namespace ortaga::os

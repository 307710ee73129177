#pragma once

#include "Conexao.h"

#include <QDate>

namespace ortaga::catalogo {

// The product lists the main window prints. Each comes back executed (componentes() prepared).
class RelatoriosProdutos {
public:
    explicit RelatoriosProdutos(const Conexao& conexao);

    Consulta estoqueNegativo(); // products with stock below zero
    Consulta estoqueMinimo();   // products under their minimum stock
    Consulta estoqueGrade();    // products with a size grid, one row per grid line
    Consulta conferencia();     // active products, for a stock count
    // Kits (PRODUTO.COMPOSICAO "S") by description, and their components: prepared, bind ":codigo" per kit.
    Consulta kits();
    Consulta componentes();
    // Products whose validity date is on or before `limite` (past dates included).
    Consulta produtosAVencer(const QDate& limite);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::catalogo

#pragma once

#include "Conexao.h"

#include "ReportDataset.h"

#include <QDate>

#include <memory>

namespace ortaga::relatorio {

// The rows of the catalog's product lists as the templates read them: each field under its column's name,
// numbers as exact decimals.
std::shared_ptr<report::ReportDataset> estoqueNegativo(const Conexao& conexao);
std::shared_ptr<report::ReportDataset> estoqueMinimo(const Conexao& conexao);
std::shared_ptr<report::ReportDataset> estoqueGrade(const Conexao& conexao);
std::shared_ptr<report::ReportDataset> conferencia(const Conexao& conexao);

// The kits (CODIGO, DESCRICAO, QTD_ATUAL, PR_VENDA) and their components (FK_PRODUTO, the kit's code that
// links them to their kit, ID_PRODUTO, DESCRICAO, QUANTIDADE, PRECO).
struct Composicao {
    std::shared_ptr<report::MemoryDataset> kits;
    std::shared_ptr<report::MemoryDataset> componentes;
};
Composicao composicao(const Conexao& conexao);

// Products whose validity date is on or before `limite`.
std::shared_ptr<report::MemoryDataset> produtosAVencer(const Conexao& conexao, const QDate& limite);

} // namespace ortaga::relatorio

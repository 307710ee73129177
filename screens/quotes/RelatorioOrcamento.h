#pragma once

#include "Conexao.h"
#include "Contexto.h"
#include "Report.h"

#include <QString>

namespace ortaga::forms {

// The quote's A4 report from RelOrcamento.fr3 (the program's "Relatorio" folder), filled with the quote
// ("frxDBOrcamento"), its lines ("frxDBItensO") and the company ("frxDBEmpresa").
ortaga::report::Report relatorioOrcamento(Conexao& conexao, int empresa, int codigo);
// The same for the session's company, through the context's quote and company services.
ortaga::report::Report relatorioOrcamento(Contexto& contexto, int codigo);
// The same written as a PDF at `arquivo` (replaced); returns its path.
QString exportarPdfOrcamento(Conexao& conexao, int empresa, int codigo, const QString& arquivo);
QString exportarPdfOrcamento(Contexto& contexto, int codigo, const QString& arquivo);

} // namespace ortaga::forms

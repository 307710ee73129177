#pragma once

#include "Conexao.h"
#include "Contexto.h"
#include "Empresas.h"
#include "Report.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ortaga::forms {

// The company `empresa` (the session's company; the first one when none is chosen) as the company dataset
// every report header prints ("frxDBEmpresa": FANTASIA, RAZAO, ENDERECO, NUMERO, BAIRRO, FONE, EMAIL,
// LOGOMARCA ...): one row, none when there is no such company.
std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(Conexao& conexao, int empresa);
// The same for the session's company, read through the context's company service.
std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(Contexto& contexto);
// The dataset of a company already read.
std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(const std::optional<EmpresaImpressa>& empresa);
inline const QString NomeDatasetEmpresa = QStringLiteral("frxDBEmpresa");

// Loads a layout kept inside the program (":/relatorios/<nome>.fr3") rather than in the "Relatorio" folder.
// Throws ReportError "Relatório não encontrado: <nome>" when it is not there.
void carregarLayoutInterno(ortaga::report::Report& relatorio, const QString& nome);

// Prepares the report and shows its preview (modal). While a handler is set (tests), the prepared
// report goes to the handler instead of the screen.
void mostrarRelatorio(const ortaga::report::Report& relatorio, QWidget* parent = nullptr);
using TratadorRelatorio = std::function<void(const ortaga::report::PreparedReport&)>;
void definirTratadorRelatorio(TratadorRelatorio tratador);

} // namespace ortaga::forms

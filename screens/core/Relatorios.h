#pragma once

#include "Conexao.h"
#include "Report.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace ortaga::forms {

// The EMPRESA row of `empresa` (the session's company; the first row when none is chosen), as the company
// dataset every report header prints ("frxDBEmpresa": FANTASIA, RAZAO, ENDERECO, NUMERO, BAIRRO, FONE, EMAIL,
// LOGOMARCA ...).
std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(Conexao& conexao, int empresa);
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

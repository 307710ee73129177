#pragma once

#include "ConsultasRelatorios.h"
#include "Contexto.h"

#include <QDate>
#include <QString>

class QWidget;

// The lists the main window prints (the table of lists and their queries are the ConsultasRelatorios
// service's, kept by the context). The session's company is printed in the header.
namespace ortaga::forms {

using ortaga::RelatorioPrincipal;
using ortaga::relatorioPrincipal;
using ortaga::relatoriosPrincipal;

// Runs the list's query, loads its template and shows the preview with the company header.
// Throws ErroBanco or ReportError (a missing template: "Relatório não encontrado: <modelo>.fr3").
void imprimirRelatorioPrincipal(Contexto& contexto, const RelatorioPrincipal& relatorio,
                                QWidget* parent = nullptr);

// Kits with their components, over the layout stored in the program (frxComposicao).
void imprimirComposicao(Contexto& contexto, QWidget* parent = nullptr);

// Products whose validity date is on or before `limite` (past dates included), over the stored layout
// frxDBEstoqueValidade. Returns false, showing nothing, when there is none.
bool imprimirValidade(Contexto& contexto, const QDate& limite, QWidget* parent = nullptr);

} // namespace ortaga::forms

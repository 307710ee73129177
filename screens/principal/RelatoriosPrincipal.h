#pragma once

#include <QDate>
#include <QString>

#include <vector>

class QWidget;

namespace ortaga::forms {

// A list the main window prints from a template file of the "Relatorio" folder over one query of its own.
struct RelatorioPrincipal {
    const char* comando;  // menu item
    const char* modelo;   // template name, without ".fr3"
    const char* consulta; // query of the main window
    const char* sql;
    const char* conjunto; // dataset name the template reads
};

const std::vector<RelatorioPrincipal>& relatoriosPrincipal();
// The list of that menu item, nullptr when the item prints none.
const RelatorioPrincipal* relatorioPrincipal(const QString& comando);

// Runs the list's query, loads its template and shows the preview with the company header.
// Throws ErroBanco or ReportError (a missing template: "Relatório não encontrado: <modelo>.fr3").
void imprimirRelatorioPrincipal(const RelatorioPrincipal& relatorio, QWidget* parent = nullptr);

// Kits with their components, over the layout stored in the program (frxComposicao).
void imprimirComposicao(QWidget* parent = nullptr);

// Products whose validity date is on or before `limite` (past dates included), over the stored layout
// frxDBEstoqueValidade. Returns false, showing nothing, when there is none.
bool imprimirValidade(const QDate& limite, QWidget* parent = nullptr);

} // namespace ortaga::forms

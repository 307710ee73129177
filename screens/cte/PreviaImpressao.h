#pragma once

// The program's report preview for the fiscal prints drawn as pages (DACTE, DAMDFE and their events):
// the prints hand over the pictures of their pages and the preview shows, prints or exports them.

#include "DesenhoDocumento.h"

class QWidget;

namespace ortaga::report {
class PreparedReport;
}

namespace ortaga::cte::telas {

// The pages as a prepared report: one picture filling each page.
ortaga::report::PreparedReport relatorioDasPaginas(const ortaga::fiscal::impressao::PaginasPrevia& paginas);
// Shows the pages in the report preview, modal over `pai` (through the program's modal executor).
void abrirPrevia(QWidget* pai, const ortaga::fiscal::impressao::PaginasPrevia& paginas);
// What a window gives a print as its preview.
ortaga::fiscal::impressao::MostrarPrevia previaDe(QWidget* pai);

} // namespace ortaga::cte::telas

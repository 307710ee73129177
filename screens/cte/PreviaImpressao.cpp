/*
 * Turns the page pictures of a fiscal print into a prepared report and shows it in a modal
 * preview; previaDe wraps that path in a callback a print can run later.
 */
#include "PreviaImpressao.h"

#include "Modal.h"
#include "PreparedReport.h"
#include "ReportPreview.h"

#include <QPointer>
#include <QWidget>

namespace ortaga::cte::telas {

using ortaga::fiscal::impressao::PaginasPrevia;

ortaga::report::PreparedReport relatorioDasPaginas(const PaginasPrevia& paginas) {
    ortaga::report::PreparedReport r;
    r.name = paginas.titulo;
    r.title = paginas.titulo;
    r.pdfTitle = paginas.titulo;
    const QSizeF mm = paginas.tamanhoMm.isEmpty() ? QSizeF(210, 297) : paginas.tamanhoMm;
    // Compared in whole millimetres: 209.9 x 297.2 counts as A4 and sets no custom size, though
    // the picture's rectangle keeps the unrounded measures.
    if (qRound(mm.width()) != 210 || qRound(mm.height()) != 297)
        r.customPageSizeMm = mm;
    for (const QImage& pagina : paginas.paginas) {
        ortaga::report::PreparedItem item;
        item.kind = ortaga::report::PreparedItem::Image;
        item.rect = QRectF(QPointF(0, 0), mm);
        item.image = pagina;
        item.keepRatio = true;
        r.pages.append({item});
    }
    return r;
}

void abrirPrevia(QWidget* pai, const PaginasPrevia& paginas) {
    ortaga::report::ReportPreviewDialog previa(relatorioDasPaginas(paginas), pai);
    previa.setWindowTitle(paginas.titulo);
    ortaga::forms::executarModal(previa);
}

ortaga::fiscal::impressao::MostrarPrevia previaDe(QWidget* pai) {
    // QPointer turns null once the window is destroyed, so a late call opens the preview without a
    // parent.
    QPointer<QWidget> janela(pai);
    return [janela](const PaginasPrevia& paginas) { abrirPrevia(janela.data(), paginas); };
}

} // namespace ortaga::cte::telas

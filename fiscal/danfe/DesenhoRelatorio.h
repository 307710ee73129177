#pragma once

// Drawing of the A4 fiscal prints in report pixels (96 per inch) relative to the band being laid out:
// texts, frames, lines, pictures, bar codes and captioned cells, placed on the pages of a prepared report.

#include "Barcode.h"
#include "PreparedReport.h"
#include "ReportControls.h"

#include <QHash>

namespace ortaga::fiscal::danfe::internal {

using report::PreparedItem;
using report::TextStyle;

constexpr double kMmPorPx = 25.4 / 96.0;
constexpr double kLarguraBanda = 742;

class Desenho {
public:
    Desenho(report::PreparedReport& saida, const report::ReportForm& form) : rep(saida) {
        x0 = form.marginLeft / kMmPorPx;
        y0 = form.marginTop / kMmPorPx;
        alturaUtil = (297.0 - form.marginTop - form.marginBottom) / kMmPorPx;
    }

protected:
    // ---- drawing, in report pixels relative to the current band
    std::shared_ptr<const TextStyle> estilo(const QFont& fonte, int alinhamento, bool quebra = false,
                                            const QColor& cor = Qt::black, const QColor& fundo = QColor()) {
        const QString chave = fonte.key() + QLatin1Char('|') + QString::number(alinhamento) +
                              QLatin1Char('|') + QString::number(quebra) + cor.name() +
                              (fundo.isValid() ? fundo.name() : QString());
        auto it = estilos.constFind(chave);
        if (it != estilos.constEnd())
            return *it;
        auto s = std::make_shared<TextStyle>();
        s->font = fonte;
        s->align = alinhamento;
        s->wrap = quebra;
        s->lines = !quebra; // texts laid out here come broken into their lines
        s->color = cor;
        s->fill = fundo;
        estilos.insert(chave, s);
        return s;
    }
    QRectF mm(double x, double y, double w, double h) const {
        return QRectF((x0 + x) * kMmPorPx, (y0 + by + y) * kMmPorPx, w * kMmPorPx, h * kMmPorPx);
    }
    QList<PreparedItem>& pagina() { return rep.pages[paginaAtual]; }
    void texto(double x, double y, double w, double h, const QString& t, std::shared_ptr<const TextStyle> s) {
        if (t.isEmpty())
            return;
        // Lines laid out here are placed one by one, at the spacing they were measured with.
        if (s->lines && t.contains(QLatin1Char('\n'))) {
            const QStringList partes = t.split(QLatin1Char('\n'));
            const double lh = report::lineHeight(s->font);
            const double total = lh * partes.size();
            double topo = y;
            if (s->align & Qt::AlignBottom)
                topo = y + h - total;
            else if (s->align & Qt::AlignVCenter)
                topo = y + (h - total) / 2;
            auto umaLinha = estilo(s->font, (s->align & Qt::AlignHorizontal_Mask) | Qt::AlignTop, false,
                                   s->color, s->fill);
            for (int i = 0; i < partes.size(); ++i)
                texto(x, topo + i * lh, w, lh, partes[i], umaLinha);
            return;
        }
        PreparedItem it;
        it.kind = PreparedItem::Text;
        it.rect = mm(x, y, w, h);
        it.text = t;
        it.style = std::move(s);
        pagina().append(std::move(it));
    }
    void caixa(double x, double y, double w, double h) {
        PreparedItem it;
        it.kind = PreparedItem::Rect;
        it.rect = mm(x, y, w, h);
        it.penWidth = 0.2;
        pagina().append(std::move(it));
    }
    void fundo(double x, double y, double w, double h, const QColor& cor) {
        PreparedItem it;
        it.kind = PreparedItem::Rect;
        it.rect = mm(x, y, w, h);
        it.color = cor;
        it.fill = cor;
        it.penWidth = 0;
        pagina().append(std::move(it));
    }
    void linha(double x1, double y1, double x2, double y2, double largura = 0.2) {
        PreparedItem it;
        it.kind = PreparedItem::Line;
        it.rect = QRectF(mm(x1, y1, 0, 0).topLeft(), mm(x2, y2, 0, 0).topLeft());
        it.penWidth = largura;
        pagina().append(std::move(it));
    }
    void imagem(double x, double y, double w, double h, const QImage& img, bool proporcao) {
        if (img.isNull())
            return;
        PreparedItem it;
        it.kind = PreparedItem::Image;
        it.rect = mm(x, y, w, h);
        it.image = img;
        it.keepRatio = proporcao;
        pagina().append(std::move(it));
    }
    void barras(double x, double y, double w, double h, const QString& codigo) {
        for (const QRectF& b : report::code128Bars(codigo, mm(x, y, w, h))) {
            PreparedItem it;
            it.kind = PreparedItem::Rect;
            it.rect = b;
            it.fill = Qt::black;
            it.penWidth = 0;
            pagina().append(std::move(it));
        }
    }
    // A box title above a frame.
    void tituloCaixa(double y, const QString& t) {
        texto(0, y, kLarguraBanda, 12, t, estilo(fTitulo, Qt::AlignLeft | Qt::AlignBottom));
    }
    // A cell: frame, caption at its top-left and the value at its bottom.
    void campo(double x, double y, double w, double h, const QString& legenda, const QString& valor,
               int alinhamento = Qt::AlignLeft) {
        caixa(x, y, w, h);
        texto(x + 1, y + 1, w - 2, 9, legenda, estilo(fLegenda, Qt::AlignLeft | Qt::AlignTop));
        const double largura = (alinhamento & Qt::AlignLeft) ? w - 2 - auxPDF : w - 2;
        texto(x + 1, y + 9, qMax(4.0, largura), h - 9, valor, estilo(fDado, alinhamento | Qt::AlignBottom));
    }

    report::PreparedReport& rep;
    QHash<QString, std::shared_ptr<const TextStyle>> estilos;
    double x0 = 0, y0 = 0, alturaUtil = 0;
    double by = 0; // top of the current band, from the top of the printable area
    int paginaAtual = -1;
    int auxPDF = 0; // left-aligned values are this much narrower in a PDF
    QFont fLegenda, fDado, fTitulo;
};

} // namespace ortaga::fiscal::danfe::internal

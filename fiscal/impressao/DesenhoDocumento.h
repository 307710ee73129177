#pragma once

// Drawing of the printed fiscal documents on PDF pages: form units (96 per inch, an A4 page is 794 by
// 1123), QR code and Code 128 C images, the issuer's logo, and printing a finished PDF on a CUPS queue.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPdfWriter;

namespace ortaga::fiscal::impressao {

// Code 128 subset C of an even count of digits as module widths (bar, space, bar, ...), quiet zones
// excluded; empty for other text.
QList<int> Code128C(const QString& digitos);
// The Code 128 C of the digits as a black-and-white image with quiet zones; null for other text.
QImage ImagemCode128(const QString& digitos);
// The QR code of the text (UTF-8, level M) with its quiet zone; null when it cannot be encoded.
QImage ImagemQRCode(const QString& texto);
// A picture file, or the picture's bytes as text; null when none.
QImage CarregarLogo(const QString& logo);
double MmParaUnidades(double mm);

// Sends a PDF to a CUPS queue through `comando` ("lp"): queue and file go as separate arguments, never
// through a shell. Raises EOrtaException with `documento` in the message on failure.
void ImprimirPDF(const QByteArray& pdf, const QString& comando, const QString& impressora, int copias,
                 const QString& documento);

// The pages of a print shown on screen instead of printed: the pictures of its pages, each `tamanhoMm` of
// paper. The prints link no window library; the program hands them the preview it opens.
struct PaginasPrevia {
    QString titulo;
    QSizeF tamanhoMm;
    QList<QImage> paginas;
};
using MostrarPrevia = std::function<void(const PaginasPrevia& paginas)>;

// Where a print draws its pages, in form units: the same painter from the first page to the last.
class Folhas {
public:
    virtual ~Folhas() = default;
    virtual QPainter& painter() = 0;
    virtual void novaPagina() = 0;
};

// The pages into a PDF document.
class FolhasPDF : public Folhas {
public:
    FolhasPDF(const QPageLayout& layout, const QString& titulo, const QString& criador = QString());
    ~FolhasPDF() override;
    QPainter& painter() override;
    void novaPagina() override;
    // Ends the document and returns its bytes.
    QByteArray fim();

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_w;
    std::unique_ptr<QPainter> m_p;
};

// The pages as pictures for a preview (`pontosPorPolegada` per inch of paper).
class FolhasImagem : public Folhas {
public:
    explicit FolhasImagem(const QPageLayout& layout, int pontosPorPolegada = 144);
    ~FolhasImagem() override;
    QPainter& painter() override;
    void novaPagina() override;
    PaginasPrevia fim(const QString& titulo);

private:
    void comecar();
    QSizeF m_mm;
    int m_dpi;
    QList<QImage> m_paginas;
    QPainter m_p;
};

// Draws on one page at a time, in form units, from a movable origin.
class Desenho {
public:
    Desenho(QPainter& p, double esquerda, double topo) : m_p(p), m_x0(esquerda), m_y0(topo) {}

    void texto(double x, double y, double w, double h, const QString& s, int px, bool negrito = false,
               int alinhamento = Qt::AlignLeft | Qt::AlignTop, QColor cor = Qt::black, bool quebra = false,
               bool monoespacado = false);
    void caixa(double x, double y, double w, double h, QColor fundo = QColor(), double borda = 1);
    void linha(double x1, double y1, double x2, double y2, QColor cor = QColor(0xC0, 0xC0, 0xC0),
               double largura = 2);
    void imagem(double x, double y, double w, double h, const QImage& img, bool manterProporcao = true);
    // Moves the origin down by a band's height.
    void descer(double altura) { m_y0 += altura; }
    double y() const { return m_y0; }

private:
    QPainter& m_p;
    double m_x0, m_y0;
};

} // namespace ortaga::fiscal::impressao

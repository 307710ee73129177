#pragma once

// Drawing of the printed fiscal documents on PDF pages: form units (96 per inch, an A4 page is 794 by
// 1123), QR code and Code 128 C images, the issuer's logo, and printing a finished PDF on a CUPS queue.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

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

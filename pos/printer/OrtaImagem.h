#pragma once

#include <QByteArray>
#include <QString>

namespace ortaga::pos {

// Raster image: rows top to bottom, each row ceil(width / 8) bytes, first dot in the most significant bit,
// set bit = black dot.
struct TOrtaRaster {
    QByteArray dados;
    int largura = 0;
    int altura = 0;
    bool vazio() const { return dados.isEmpty() || largura <= 0 || altura <= 0; }
};

// BMP (1, 4, 8, 24 or 32 bits, uncompressed) reduced to one bit per dot: black when the luminosity is
// below 127. With `somenteMonocromatico` anything but a 1-bit image is refused. Throws EPosPrinterException.
TOrtaRaster OrtaBmpParaRaster(const QByteArray& bmp, bool somenteMonocromatico);
// Lines of "0" and "1" ("1" black); short rows are filled with white.
TOrtaRaster OrtaAsciiArtParaRaster(const QByteArray& texto);
// Base64 as the image tag accepts it: length a multiple of 4, at most two trailing "=".
bool OrtaEhBase64(const QByteArray& texto);
// Bands of 24 dots: for each band, three bytes per column (top dot in the most significant bit).
QList<QByteArray> OrtaRasterEmFaixas24(const TOrtaRaster& r);
// Each column top to bottom in ceil(height / 8) bytes.
QByteArray OrtaRasterEmColunas(const TOrtaRaster& r);

} // namespace ortaga::pos

/*
 * Turns a BMP file or rows of "0" and "1" text into a one-bit raster, then repacks that raster
 * from rows into the vertical byte order of bands or columns. Both readers fill the same
 * row-packed layout, and both repackers read it back through ponto, so the bit order must stay the
 * same in all of them. The Base64 check stands apart and touches no raster. Nothing is kept
 * between calls.
 */
#include "OrtaImagem.h"

#include "OrtaPosPrinterTypes.h"

#include <QList>

namespace ortaga::pos {

namespace {

// The casts stop bytes above 127 from being sign-extended where char is signed. There is no bounds
// check: the caller must make sure that i + 3 is inside the array.
quint32 le32(const QByteArray& b, int i) {
    return quint32((unsigned char)b[i]) | quint32((unsigned char)b[i + 1]) << 8 |
           quint32((unsigned char)b[i + 2]) << 16 | quint32((unsigned char)b[i + 3]) << 24;
}
quint16 le16(const QByteArray& b, int i) {
    return quint16((unsigned char)b[i] | (unsigned char)b[i + 1] << 8);
}

// The weights add up to 1000, so the result stays within 0..255. Grey 126 counts as dark and grey
// 127 does not; pure red gives 76 (dark), pure green 149 (light).
bool escuro(int r, int g, int b) {
    return (r * 299 + g * 587 + b * 114) / 1000 < 127;
}

} // namespace

TOrtaRaster OrtaBmpParaRaster(const QByteArray& bmp, bool somenteMonocromatico) {
    const auto invalido = [] { return EPosPrinterException(QStringLiteral("Imagem BMP inválida")); };
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so the fixed-position
    // reads below, the last ending at byte 49, stay in range.
    if (bmp.size() < 54 || !bmp.startsWith("BM"))
        throw invalido();
    const quint32 offset = le32(bmp, 10);
    const quint32 dib = le32(bmp, 14);
    if (dib < 40)
        throw invalido();
    const qint32 w = qint32(le32(bmp, 18));
    const qint32 hRaw = qint32(le32(bmp, 22));
    const int bpp = le16(bmp, 28);
    const quint32 comp = le32(bmp, 30);
    quint32 cores = le32(bmp, 46);
    // A negative height in a BMP marks rows stored top to bottom; a positive one means the bottom
    // row comes first.
    const bool deCimaParaBaixo = hRaw < 0;
    const int h = deCimaParaBaixo ? -hRaw : hRaw;
    if (w <= 0 || h <= 0 || w > 20000 || h > 20000 || (comp != 0 && !(comp == 3 && bpp == 32)))
        throw invalido();
    // Tested before the general depth check so that a colour image gets the more specific message.
    if (somenteMonocromatico && bpp != 1)
        throw EPosPrinterException(QStringLiteral("Imagem BMP não é monocromática"));
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        throw invalido();
    // Zero means a full palette, and larger counts are cut to what the depth can index: 16 entries
    // at 4 bits.
    if (bpp <= 8 && (cores == 0 || cores > (1u << bpp)))
        cores = 1u << bpp;
    QList<bool> paleta;
    const qint64 pIni = 14 + qint64(dib);
    if (bpp <= 8) {
        if (pIni + qint64(cores) * 4 > qint64(bmp.size()))
            throw invalido();
        for (quint32 i = 0; i < cores; ++i) {
            const int p = int(pIni + i * 4);
            // Entries are stored blue, green, red, reserved. Reducing each to dark or light once
            // spares the pixel loop the calculation.
            paleta << escuro((unsigned char)bmp[p + 2], (unsigned char)bmp[p + 1], (unsigned char)bmp[p]);
        }
    }
    // File rows are padded to a multiple of 4 bytes: 10 pixels at 24 bits are 240 bits, which
    // gives 32 bytes, not 30.
    const qint64 passo = ((qint64(w) * bpp + 31) / 32) * 4;
    if (qint64(offset) + passo * h > qint64(bmp.size()))
        throw invalido();
    TOrtaRaster r;
    r.largura = w;
    r.altura = h;
    const int bpl = (w + 7) / 8;
    r.dados = QByteArray(bpl * h, '\0');
    for (int y = 0; y < h; ++y) {
        const int linhaArq = deCimaParaBaixo ? y : h - 1 - y;
        const char* lin = bmp.constData() + offset + passo * linhaArq;
        for (int x = 0; x < w; ++x) {
            bool preto = false;
            if (bpp <= 8) {
                const int bit = x * bpp;
                const unsigned char byte = (unsigned char)lin[bit / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 shifts by 0, taking the low half of the same byte.
                const int idx = (byte >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
                preto = idx < paleta.size() ? paleta[idx] : false;
            } else {
                const int n = bpp / 8;
                const unsigned char* px = reinterpret_cast<const unsigned char*>(lin + x * n);
                preto = escuro(px[2], px[1], px[0]);
            }
            if (preto)
                r.dados[y * bpl + x / 8] = char(r.dados[y * bpl + x / 8] | (0x80 >> (x % 8)));
        }
    }
    return r;
}

TOrtaRaster OrtaAsciiArtParaRaster(const QByteArray& texto) {
    QList<QByteArray> linhas;
    for (QByteArray l : texto.split('\n')) {
        // Trimming also removes the carriage return of CRLF text. Blank lines are dropped, so they
        // add no height.
        l = l.trimmed();
        if (!l.isEmpty())
            linhas << l;
    }
    TOrtaRaster r;
    for (const auto& l : linhas)
        r.largura = qMax(r.largura, int(l.size()));
    r.altura = int(linhas.size());
    const int bpl = (r.largura + 7) / 8;
    r.dados = QByteArray(bpl * r.altura, '\0');
    for (int y = 0; y < r.altura; ++y)
        for (int x = 0; x < linhas[y].size(); ++x)
            if (linhas[y][x] == '1')
                r.dados[y * bpl + x / 8] = char(r.dados[y * bpl + x / 8] | (0x80 >> (x % 8)));
    return r;
}

bool OrtaEhBase64(const QByteArray& t) {
    if (t.isEmpty() || t.size() % 4 != 0)
        return false;
    int iguais = 0;
    // Counts only the trailing run; an "=" further inside is rejected by the character loop below.
    for (qsizetype i = t.size() - 1; i >= 0 && t[i] == '='; --i)
        ++iguais;
    if (iguais > 2)
        return false;
    for (qsizetype i = 0; i < t.size() - iguais; ++i) {
        const char c = t[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '/'))
            return false;
    }
    return true;
}

namespace {
bool ponto(const TOrtaRaster& r, int x, int y) {
    // Points past the right or bottom edge read as white, which lets the last band be filled up
    // without a special case. Negative coordinates are not checked.
    if (x >= r.largura || y >= r.altura)
        return false;
    const int bpl = (r.largura + 7) / 8;
    return (unsigned char)r.dados[y * bpl + x / 8] & (0x80 >> (x % 8));
}
} // namespace

QList<QByteArray> OrtaRasterEmFaixas24(const TOrtaRaster& r) {
    QList<QByteArray> faixas;
    // A height of 30 gives two bands; the second holds 6 image rows and 18 white ones.
    for (int y0 = 0; y0 < r.altura; y0 += 24) {
        QByteArray f(r.largura * 3, '\0');
        for (int x = 0; x < r.largura; ++x)
            for (int k = 0; k < 24; ++k)
                if (ponto(r, x, y0 + k))
                    f[x * 3 + k / 8] = char(f[x * 3 + k / 8] | (0x80 >> (k % 8)));
        faixas << f;
    }
    return faixas;
}

QByteArray OrtaRasterEmColunas(const TOrtaRaster& r) {
    const int bytesCol = (r.altura + 7) / 8;
    QByteArray c(r.largura * bytesCol, '\0');
    for (int x = 0; x < r.largura; ++x)
        for (int y = 0; y < r.altura; ++y)
            if (ponto(r, x, y))
                c[x * bytesCol + y / 8] = char(c[x * bytesCol + y / 8] | (0x80 >> (y % 8)));
    return c;
}

} // namespace ortaga::pos

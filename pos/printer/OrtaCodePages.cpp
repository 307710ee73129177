/*
 * Converts text between Unicode and the single-byte code pages of receipt printers. One lookup
 * table per page is filled on first use by asking iconv about the upper 128 bytes, and later
 * conversions only read the tables. Encoding goes through codificar, which writes one output byte
 * per UTF-16 unit; the pcNone path adds a second pass that folds accented letters to ASCII.
 * Decoding Windows-1252 reads the forward table directly.
 */
#include "OrtaCodePages.h"

#include <QHash>
#include <array>
#include <iconv.h>
#include <mutex>

namespace ortaga::pos {

namespace {

// Byte -> Unicode of one 8-bit code page, built once from the C library's converters.
struct Tabela {
    std::array<char16_t, 256> paraUnicode{};
    QHash<char16_t, char> deUnicode;
    // deUnicode for U+0080..U+00FF, where Portuguese text lives; 0 = not in the page (or a NUL byte).
    std::array<char, 256> latin1{};
    std::array<bool, 256> temLatin1{};
};

Tabela construir(const char* nome) {
    Tabela t;
    // If iconv_open fails, bytes 128..255 stay at 0, so the page still encodes ASCII and gives "?"
    // for everything else.
    iconv_t cd = iconv_open("UTF-16LE", nome);
    for (int b = 0; b < 256; ++b) {
        char16_t u = b < 128 ? char16_t(b) : u'\0';
        if (b >= 128 && cd != iconv_t(-1)) {
            char in = char(b);
            char out[8] = {};
            char* pin = &in;
            char* pout = out;
            size_t lin = 1, lout = sizeof out;
            // Returns the converter to its initial state, so a byte that failed earlier cannot
            // affect this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Only a result of exactly two bytes, one UTF-16 unit, is accepted. CP850 byte 0x87
            // comes out as E7 00, which makes U+00E7.
            if (iconv(cd, &pin, &lin, &pout, &lout) != size_t(-1) && sizeof out - lout == 2)
                u = char16_t((unsigned char)out[0] | (unsigned char)out[1] << 8);
        }
        t.paraUnicode[b] = u;
        // An upper byte without a character keeps 0 and stays out of the reverse map. When two
        // bytes share a character, the lower byte wins.
        if (u != 0 || b == 0)
            if (!t.deUnicode.contains(u))
                t.deUnicode.insert(u, char(b));
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
    for (char16_t u = 128; u < 256; ++u) {
        const auto it = t.deUnicode.constFind(u);
        t.temLatin1[u] = it != t.deUnicode.constEnd();
        t.latin1[u] = t.temLatin1[u] ? it.value() : '?';
    }
    return t;
}

const Tabela& tabela(TOrtaPosPaginaCodigo pc) {
    static std::once_flag once;
    static Tabela t437, t850, t852, t860, t1252;
    // The five tables are built together, so concurrent first callers wait until all are complete.
    // They are static, which keeps the returned references valid.
    std::call_once(once, [] {
        t437 = construir("CP437");
        t850 = construir("CP850");
        t852 = construir("CP852");
        t860 = construir("CP860");
        t1252 = construir("CP1252");
    });
    switch (pc) {
    case TOrtaPosPaginaCodigo::pc437:
        return t437;
    case TOrtaPosPaginaCodigo::pc850:
        return t850;
    case TOrtaPosPaginaCodigo::pc852:
        return t852;
    case TOrtaPosPaginaCodigo::pc860:
        return t860;
    default:
        return t1252;
    }
}

QByteArray codificar(const QString& texto, const Tabela& t) {
    QByteArray r(texto.size(), Qt::Uninitialized);
    char* o = r.data();
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 128) {
            *o++ = char(u);
        } else if (u < 256) {
            *o++ = t.latin1[u];
        } else {
            const auto it = t.deUnicode.constFind(u);
            *o++ = it != t.deUnicode.constEnd() ? it.value() : '?';
        }
    }
    return r;
}

char semAcento(unsigned char b) {
    // The ranges are Windows-1252 values: 231 becomes 'c', while 128..191 match no range and end
    // as spaces.
    if (b >= 192 && b <= 198)
        return 'A';
    if (b == 199)
        return 'C';
    if (b >= 200 && b <= 203)
        return 'E';
    if (b >= 204 && b <= 207)
        return 'I';
    if (b == 208)
        return 'D';
    if (b == 209)
        return 'N';
    if (b >= 210 && b <= 214)
        return 'O';
    if (b == 215)
        return 'x';
    if (b == 216 || b == 248)
        return '0';
    if (b >= 217 && b <= 220)
        return 'U';
    if (b == 221)
        return 'Y';
    if (b == 222 || b == 254)
        return 'b';
    if (b == 223)
        return 'B';
    if (b >= 224 && b <= 230)
        return 'a';
    if (b == 231)
        return 'c';
    if (b >= 232 && b <= 235)
        return 'e';
    if (b >= 236 && b <= 239)
        return 'i';
    if (b == 240 || (b >= 242 && b <= 246))
        return 'o';
    if (b == 241)
        return 'n';
    if (b == 247)
        return '/';
    if (b >= 249 && b <= 252)
        return 'u';
    if (b == 253 || b == 255)
        return 'y';
    if (b == 8 || b == 10 || b == 13 || (b >= 32 && b <= 126))
        return char(b);
    return ' ';
}

} // namespace

QString OrtaDeWindows1252(const QByteArray& texto) {
    const Tabela& t = tabela(TOrtaPosPaginaCodigo::pc1252);
    QString r;
    r.reserve(texto.size());
    for (char c : texto) {
        const unsigned char b = (unsigned char)c;
        r.append(QChar(b < 128 ? char16_t(b) : (t.paraUnicode[b] ? t.paraUnicode[b] : char16_t(b))));
    }
    return r;
}

QByteArray OrtaParaWindows1252(const QString& texto) {
    return codificar(texto, tabela(TOrtaPosPaginaCodigo::pc1252));
}

QByteArray OrtaConverterPagina(const QString& texto, TOrtaPosPaginaCodigo pagina) {
    switch (pagina) {
    case TOrtaPosPaginaCodigo::pcUTF8:
        return texto.toUtf8();
    case TOrtaPosPaginaCodigo::pcNone: {
        // The folding works on Windows-1252 values, so encoding has to come first. A "?" put in by
        // codificar passes through unchanged.
        QByteArray r = codificar(texto, tabela(TOrtaPosPaginaCodigo::pc1252));
        for (char& c : r)
            c = semAcento((unsigned char)c);
        return r;
    }
    default:
        return codificar(texto, tabela(pagina));
    }
}

} // namespace ortaga::pos

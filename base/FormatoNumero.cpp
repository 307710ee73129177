/*
 * Formats, parses and compares exact decimals using integers alone, so no binary rounding enters.
 * A value is first rounded and split by partes into integer digits, fraction digits and padding
 * zeros, and the writers then lay those out in a caller's buffer. The plain and masked forms share
 * this split and the digit writer. The QString forms write Latin-1 bytes into a stack buffer and
 * convert them afterwards, with marker bytes holding the place of separators that need a wider
 * character. The writers check no buffer size, so the limits on places and minimum digits are what
 * keep them inside their buffers.
 */
#include "FormatoNumero.h"

#include "Erro.h"

#include <algorithm>
#include <cstring>

namespace ortaga {

namespace {

// Indexed by exponent, 0 to 19; the last entry is the largest power of ten that fits in 64
// unsigned bits.
constexpr std::uint64_t kPot10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL,
                                    10000000000000000000ULL};

// The pair for a number d from 0 to 99 starts at offset 2 * d, so one division by 100 yields two
// characters.
constexpr char kPares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

std::uint64_t magnitude(std::int64_t v) {
    // The absolute value of INT64_MIN does not fit in a signed integer: go through unsigned.
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Zero counts as one digit. The bound of 20 keeps the index inside kPot10 for values with 20
// digits.
int contaDigitos(std::uint64_t v) {
    int n = 1;
    while (n < 20 && v >= kPot10[n])
        ++n;
    return n;
}

// A value rounded to some places: integer part, `lugares` fraction digits held in `fracao`, then `zeros`
// zeros (the places asked beyond those the value holds). Everything fits in 64 bits: |raw| < 2^63.
struct Partes {
    std::uint64_t inteiro = 0;
    // Has lost its leading zeros: 1.05 gives fracao 5 with lugares 2, so it must be written padded
    // to `lugares`.
    std::uint64_t fracao = 0;
    int lugares = 0;
    int zeros = 0;
    bool negativo = false;
};

// The remainder comes from the quotient by a product, which spares a second division.
template <int K> inline void divideConst(std::uint64_t n, std::uint64_t& q, std::uint64_t& r) {
    q = n / kPot10[K];
    r = n - q * kPot10[K];
}

// q = n / 10^k and r = n % 10^k; the usual powers as constants, which the compiler turns into products.
inline void dividePot(std::uint64_t n, int k, std::uint64_t& q, std::uint64_t& r) {
    switch (k) {
    case 1:
        return divideConst<1>(n, q, r);
    case 2:
        return divideConst<2>(n, q, r);
    case 3:
        return divideConst<3>(n, q, r);
    case 4:
        return divideConst<4>(n, q, r);
    case 5:
        return divideConst<5>(n, q, r);
    case 6:
        return divideConst<6>(n, q, r);
    default:
        q = n / kPot10[k];
        r = n - q * kPot10[k];
    }
}

Partes partes(NumeroExato v, int decimais) {
    const int casas = std::clamp(v.casas, 0, NumeroExato::MaxCasas);
    // This cap bounds the fraction to 36 characters, which the fixed buffers of the callers rely
    // on.
    decimais = std::clamp(decimais, 0, 36);
    std::uint64_t mag = magnitude(v.raw);
    Partes p;
    p.lugares = casas;
    if (decimais < casas) {
        const std::uint64_t passo = kPot10[casas - decimais];
        std::uint64_t q, resto;
        dividePot(mag, casas - decimais, q, resto);
        // Goes up when the remainder is at least half the step. Raw 12345 with 3 places, asked for
        // 2, has step 10 and remainder 5, giving 1235. Working on the magnitude makes -12.345
        // become -12.35, away from zero.
        mag = q + (resto >= passo - resto ? 1 : 0);
        p.lugares = decimais;
    }
    if (p.lugares == 0)
        p.inteiro = mag;
    else
        dividePot(mag, p.lugares, p.inteiro, p.fracao);
    p.zeros = decimais - p.lugares;
    // Tested after rounding, so -0.004 at 2 places prints as 0.00 without a sign.
    p.negativo = v.raw < 0 && mag != 0;
    return p;
}

// Integer digits (at least `minimo`; none for zero with `minimo` 0), grouped by `milhar` when not 0.
char* escreverInteiro(char* out, std::uint64_t inteiro, int minimo, char milhar) {
    if (inteiro == 0 && minimo <= 0)
        return out;
    if (!milhar)
        return internal::escreverDigitos(out, inteiro, minimo);
    // Enough because escreverDigitos caps `minimo` at 40 and a 64-bit value has at most 20 digits.
    char dig[40];
    const int n = static_cast<int>(internal::escreverDigitos(dig, inteiro, minimo) - dig);
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to write, this one included: 1234567 has 7, so separators fall
        // before indexes 1 and 4. Zeros added by `minimo` are grouped too.
        if (i > 0 && (n - i) % 3 == 0)
            *out++ = milhar;
        *out++ = dig[i];
    }
    return out;
}

// The fraction digits of `p`: `lugares` digits of `fracao`, then the zeros.
char* escreverFracao(char* out, const Partes& p) {
    if (p.lugares > 0)
        out = internal::escreverDigitos(out, p.fracao, p.lugares);
    std::memset(out, '0', static_cast<size_t>(p.zeros));
    return out + p.zeros;
}

bool marcador(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Bytes standing for separators that Latin-1 cannot hold, swapped for them in the text afterwards.
constexpr char kMarcaDecimal = '\x01';
constexpr char kMarcaMilhar = '\x02';

// A null character becomes 0, which the writers take as no separator. One outside Latin-1, such as
// the narrow no-break space U+202F, becomes the marker that paraTexto replaces.
char latin1OuMarca(QChar c, char marca) {
    if (c.isNull())
        return 0;
    return c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : marca;
}

// Must receive the same separators that were given to latin1OuMarca, or a marker byte would stay
// in the text.
QString paraTexto(const char* p, const char* fim, QChar decimal, QChar milhar) {
    QString s = QString::fromLatin1(p, fim - p);
    if (decimal.unicode() >= 0x100)
        s.replace(QLatin1Char(kMarcaDecimal), decimal);
    if (!milhar.isNull() && milhar.unicode() >= 0x100)
        s.replace(QLatin1Char(kMarcaMilhar), milhar);
    return s;
}

} // namespace

// ---- NumeroExato

NumeroExato::NumeroExato(const char* texto) {
    const auto d = parse(QString::fromLatin1(texto));
    if (!d)
        throw Erro(QStringLiteral("Número decimal inválido: %1").arg(QString::fromLatin1(texto)));
    *this = *d;
}

NumeroExato NumeroExato::fromRaw(std::int64_t raw, int casas) {
    if (casas < 0 || casas > MaxCasas)
        throw Erro(QStringLiteral("Escala decimal fora de 0 a 18"));
    return NumeroExato(raw, casas);
}

// Works on integers throughout and reports bad text by nullopt rather than an exception. Blanks
// are rejected, and so is a second separator: "1.234,50" does not parse, so grouped text cannot be
// passed here.
std::optional<NumeroExato> NumeroExato::parse(QStringView texto) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    bool negativo = false;
    if (i < n && (texto[i] == u'-' || texto[i] == u'+'))
        negativo = texto[i++] == u'-';
    std::uint64_t v = 0;
    int digitos = 0, casas = 0;
    bool ponto = false, algum = false;
    for (; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (c >= u'0' && c <= u'9') {
            algum = true;
            // Not counted towards the 18 digits. Zeros after the separator do count, because they
            // set the scale: "0.05" gives raw 5 with 2 places.
            if (v == 0 && c == u'0' && !ponto)
                continue; // zeros in front of the integer part
            // This limit keeps v below 10^18, within a signed 64-bit integer, and also keeps
            // `casas` at 18 or less, so fromRaw below cannot refuse it.
            if (++digitos > 18)
                return std::nullopt;
            v = v * 10 + (c - u'0');
            if (ponto)
                ++casas;
        } else if ((c == u'.' || c == u',') && !ponto) {
            ponto = true;
        } else {
            return std::nullopt;
        }
    }
    // Catches empty text, a lone sign and a lone separator; "5." and ".5" pass.
    if (!algum)
        return std::nullopt;
    const auto s = static_cast<std::int64_t>(v);
    return fromRaw(negativo ? -s : s, casas);
}

QString NumeroExato::toString() const {
    char buf[48];
    char* p = buf;
    if (raw < 0)
        *p++ = '-';
    const std::uint64_t mag = magnitude(raw);
    const int c = std::clamp(casas, 0, MaxCasas);
    p = internal::escreverDigitos(p, mag / kPot10[c]);
    if (c > 0) {
        *p++ = '.';
        // Padded to the full scale, otherwise 1.05 would print as 1.5.
        p = internal::escreverDigitos(p, mag % kPot10[c], c);
    }
    return QString::fromLatin1(buf, p - buf);
}

// Brings both sides to the larger scale: 25 with 1 place against 250 with 2 compares 250 with 250.
// The products need 128 bits, since a raw value times 10^18 can exceed 64.
bool operator==(const NumeroExato& a, const NumeroExato& b) {
    const int s = std::max(a.casas, b.casas);
    return static_cast<__int128>(a.raw) * kPot10[s - a.casas] ==
           static_cast<__int128>(b.raw) * kPot10[s - b.casas];
}

// ---- byte writers

namespace internal {

// Finds the length first and fills backwards from the end, so the digits need no reversing. `out`
// must have room for the larger of the digit count and `minimo`.
char* escreverDigitos(char* out, std::uint64_t v, int minimo) {
    const int n = std::max(contaDigitos(v), std::min(minimo, 40));
    char* p = out + n;
    while (v >= 100) {
        // For 1247 the first pass has remainder 47, so offset 94 gives '4' and '7', and 12 is
        // left.
        const auto d = static_cast<unsigned>(v % 100) * 2;
        v /= 100;
        *--p = kPares[d + 1];
        *--p = kPares[d];
    }
    if (v >= 10) {
        const auto d = static_cast<unsigned>(v) * 2;
        *--p = kPares[d + 1];
        *--p = kPares[d];
    } else {
        *--p = static_cast<char>('0' + v);
    }
    // Whatever remains in front is padding: 5 with `minimo` 3 gives "005".
    while (p > out)
        *--p = '0';
    return out + n;
}

char* escreverNumero(char* out, NumeroExato valor, int decimais, char decimal, char milhar, int minimo) {
    const Partes p = partes(valor, decimais);
    if (p.negativo)
        *out++ = '-';
    out = escreverInteiro(out, p.inteiro, minimo, milhar);
    // Zero places write neither separator nor fraction.
    if (p.lugares + p.zeros > 0) {
        if (decimal)
            *out++ = decimal;
        out = escreverFracao(out, p);
    }
    return out;
}

} // namespace internal

// ---- QString forms

QString formatarNumero(NumeroExato valor, int decimais, QChar decimal, QChar milhar) {
    char buf[100];
    char* fim = internal::escreverNumero(buf, valor, decimais, latin1OuMarca(decimal, kMarcaDecimal),
                                         latin1OuMarca(milhar, kMarcaMilhar));
    return paraTexto(buf, fim, decimal, milhar);
}

// Splits the mask at its first "." and derives counts from each side, so formatting a value never
// has to read the mask again.
MascaraNumero::MascaraNumero(QStringView mascara) {
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const QStringView parteInteira = ponto < 0 ? mascara : mascara.left(ponto);
    const QStringView parteDecimal = ponto < 0 ? QStringView() : mascara.mid(ponto + 1);
    for (QChar c : parteDecimal) {
        if (marcador(c)) {
            ++m_decimais;
            // Ends at the last "0", so earlier "#" places become mandatory too: "0.0##" gives 3
            // places with 1 mandatory, "0.0#0" gives 3 and 3.
            if (c == QLatin1Char('0'))
                m_obrigatorias = m_decimais;
        }
    }
    bool zeroVisto = false;
    for (QChar c : parteInteira) {
        // From the first "0" on, each placeholder is a mandatory digit: "#,##0" gives 1, "000"
        // gives 3. With no "0" the minimum is 0 and a zero integer part is left out.
        zeroVisto = zeroVisto || c == QLatin1Char('0');
        if (marcador(c) && zeroVisto)
            ++m_minimo;
        m_agrupar = m_agrupar || c == QLatin1Char(',');
    }
    // Literal text before the first placeholder and after the last one.
    qsizetype inicio = 0;
    // A comma ends the prefix as well, being a grouping sign rather than text: "-,0.00" has the
    // prefix "-".
    while (inicio < parteInteira.size() && !marcador(parteInteira[inicio]) &&
           parteInteira[inicio] != QLatin1Char(','))
        ++inicio;
    QStringView sufixo;
    if (ponto >= 0) {
        qsizetype fim = parteDecimal.size();
        while (fim > 0 && !marcador(parteDecimal[fim - 1]))
            --fim;
        sufixo = parteDecimal.mid(fim);
    } else {
        qsizetype fim = parteInteira.size();
        // Stopping at `inicio` keeps a mask without placeholders from using the same text as
        // prefix and suffix.
        while (fim > inicio && !marcador(parteInteira[fim - 1]) && parteInteira[fim - 1] != QLatin1Char(','))
            --fim;
        sufixo = parteInteira.mid(fim);
    }
    m_prefixoTexto = parteInteira.left(inicio).toString();
    m_sufixoTexto = sufixo.toString();
    m_prefixo = m_prefixoTexto.toLatin1();
    m_sufixo = m_sufixoTexto.toLatin1();
    m_simples = m_prefixo.isEmpty() && m_sufixo.isEmpty() && m_obrigatorias == m_decimais;
}

namespace {

// The digits of a masked value: integer part, then the separator and the places the mask writes.
char* corpoMascara(char* out, const Partes& p, int minimo, bool agrupar, int obrigatorias, char decimal,
                   char milhar) {
    out = escreverInteiro(out, p.inteiro, minimo, agrupar ? milhar : 0);
    int n = p.lugares + p.zeros;
    if (n == 0)
        return out;
    char fracao[64];
    escreverFracao(fracao, p);
    // Drops optional trailing zeros only: 2.5 under "0.0##" is held as "500" and cut to "5". If
    // nothing is left the separator goes too, so 3 under "0.##" is "3". Under "#.##" zero gives
    // empty text.
    while (n > obrigatorias && fracao[n - 1] == '0')
        --n;
    if (n > 0) {
        *out++ = decimal;
        std::memcpy(out, fracao, static_cast<size_t>(n));
        out += n;
    }
    return out;
}

} // namespace

// `out` needs tamanhoMaximo() bytes. Nothing is terminated with a null byte; the returned pointer
// marks the end.
char* MascaraNumero::escrever(char* out, NumeroExato valor, char decimal, char milhar) const {
    if (m_simples)
        return internal::escreverNumero(out, valor, m_decimais, decimal, m_agrupar ? milhar : 0, m_minimo);
    const Partes p = partes(valor, m_decimais);
    if (p.negativo)
        *out++ = '-';
    if (!m_prefixo.isEmpty()) {
        std::memcpy(out, m_prefixo.constData(), static_cast<size_t>(m_prefixo.size()));
        out += m_prefixo.size();
    }
    out = corpoMascara(out, p, m_minimo, m_agrupar, m_obrigatorias, decimal, milhar);
    if (!m_sufixo.isEmpty()) {
        std::memcpy(out, m_sufixo.constData(), static_cast<size_t>(m_sufixo.size()));
        out += m_sufixo.size();
    }
    return out;
}

// Joins the mask's text as QString, outside the Latin-1 buffer, so characters beyond Latin-1 are
// kept and the marker replacement touches only the number.
QString formatarMascara(NumeroExato valor, const QString& mascara, QChar decimal, QChar milhar) {
    const MascaraNumero m(mascara);
    const Partes p = partes(valor, m.m_decimais);
    char buf[100];
    char* fim = corpoMascara(buf, p, m.m_minimo, m.m_agrupar, m.m_obrigatorias,
                             latin1OuMarca(decimal, kMarcaDecimal), latin1OuMarca(milhar, kMarcaMilhar));
    QString out;
    if (p.negativo)
        out += QLatin1Char('-');
    out += m.m_prefixoTexto;
    out += paraTexto(buf, fim, decimal, milhar);
    out += m.m_sufixoTexto;
    return out;
}

} // namespace ortaga

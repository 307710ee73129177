/*
 * Parses, compares and prints exact decimals, and formats them through compiled masks, with
 * integer arithmetic throughout. A value travels as an unscaled integer plus its scale: arredonda
 * brings it to the mask's places, separa splits it into integer and fraction, and escreveDigitos
 * writes both parts into the caller's buffer. The 64-bit paths handle whatever fits, and 128-bit
 * arithmetic takes the rest.
 */
#include "OrtaNumero.h"

#include "Currency.h"
#include "Erro.h"

#include <cstring>

namespace ortaga::fiscal::sped {

namespace {

constexpr unsigned __int128 pot10(int n) {
    unsigned __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::uint64_t magnitude(std::int64_t v) {
    // The absolute value of INT64_MIN does not fit in a signed integer: go through unsigned.
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

} // namespace

// The text is refused with an exception, where parse would return nullopt.
Decimal::Decimal(const char* text) {
    const auto d = parse(QString::fromLatin1(text));
    if (!d)
        throw Erro(QStringLiteral("Número decimal inválido: %1").arg(QString::fromLatin1(text)));
    *this = *d;
}

// Keeping the scale within 0 to 18 also keeps later power-of-ten lookups by scale inside their
// tables.
Decimal Decimal::fromUnscaled(std::int64_t unscaled, int scale) {
    if (scale < 0 || scale > MaxScale)
        throw Erro(QStringLiteral("Escala decimal fora de 0 a 18"));
    Decimal d;
    d.m_unscaled = unscaled;
    d.m_scale = scale;
    return d;
}

// For "-0,25" the first zero is skipped, then 2 and 5 give v = 25 with scale 2, so the result is
// -25 at scale 2. "5." is accepted, while "1.234,56" fails on its second separator and blanks are
// refused.
std::optional<Decimal> Decimal::parse(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::uint64_t v = 0;
    int digits = 0, scale = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            any = true;
            if (v == 0 && c == u'0' && !point)
                continue; // leading zeros of the integer part
            // Zeros after the point do count here. Eighteen digits stay below 10^18, so v cannot
            // overflow, the cast below is exact and the scale never passes MaxScale.
            if (++digits > 18)
                return std::nullopt;
            v = v * 10 + (c - u'0');
            if (point)
                ++scale;
        } else if ((c == u'.' || c == u',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Rejects empty text, a lone sign and a lone separator.
    if (!any)
        return std::nullopt;
    const auto s = static_cast<std::int64_t>(v);
    return fromUnscaled(negative ? -s : s, scale);
}

QString Decimal::toString() const {
    char buf[48];
    char* p = buf;
    if (m_unscaled < 0)
        *p++ = '-';
    const std::uint64_t mag = magnitude(m_unscaled);
    const unsigned __int128 q = pot10(m_scale);
    p = internal::escreveDigitos(p, mag / q);
    if (m_scale > 0) {
        *p++ = '.';
        // Padding to the scale keeps the inner zeros: 5 at scale 2 gives "0.05", not "0.5".
        p = internal::escreveDigitos(p, mag % q, m_scale);
    }
    return QString::fromLatin1(buf, p - buf);
}

// Both sides are brought to the larger scale: 25 at scale 1 becomes 250 and equals 250 at scale 2.
// The largest product, about 9.2 x 10^36, fits in 128 bits.
bool operator==(const Decimal& a, const Decimal& b) {
    const int s = std::max(a.m_scale, b.m_scale);
    return static_cast<__int128>(a.m_unscaled) * static_cast<__int128>(pot10(s - a.m_scale)) ==
           static_cast<__int128>(b.m_unscaled) * static_cast<__int128>(pot10(s - b.m_scale));
}

} // namespace ortaga::fiscal::sped

namespace ortaga::fiscal::sped::internal {

namespace {

// No integer literal can hold 10^20, so the last entries are built as products.
constexpr unsigned __int128 kPot10[] = {
    1ULL,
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
    static_cast<unsigned __int128>(1000000000000000000ULL) * 10,
    static_cast<unsigned __int128>(1000000000000000000ULL) * 100,
};
// Index of the last entry above; it must change together with the table.
constexpr int kMaxPot = 20;

// 10^n for the places a caller may ask; more than 38 places would not fit and are capped.
unsigned __int128 p10(int n) {
    if (n <= kMaxPot)
        return kPot10[n];
    unsigned __int128 p = kPot10[kMaxPot];
    for (int i = kMaxPot; i < n && i < 38; ++i)
        p *= 10;
    return p;
}

} // namespace

// 10^19 is the largest power of ten in 64 bits, hence the limit of 19 in the tests that guard this
// table.
constexpr std::uint64_t kPot10u[] = {1ULL,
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

// 12.345 (12345 at scale 3) to 2 places gives q = 1234 and resto = 5, which rounds up to 1235. To
// 4 places it is just multiplied, giving 123450.
Arredondado arredonda(std::int64_t unscaled, int scale, int decimals) {
    if (decimals < 0)
        decimals = 0;
    // A 64-bit magnitude has at most 19 digits before the point is moved, so 19 more places still
    // fit in 128 bits.
    if (decimals > 38 - 19)
        decimals = 38 - 19;
    const std::uint64_t mag =
        unscaled < 0 ? 0 - static_cast<std::uint64_t>(unscaled) : static_cast<std::uint64_t>(unscaled);
    Arredondado r;
    if (decimals >= scale) {
        const int k = decimals - scale;
        // 64-bit arithmetic whenever the product fits, which is every ordinary amount.
        if (k <= 19 && mag <= UINT64_MAX / kPot10u[k])
            r.magnitude = mag * kPot10u[k];
        else
            r.magnitude = static_cast<unsigned __int128>(mag) * p10(k);
    } else {
        const std::uint64_t div = kPot10u[scale - decimals];
        const std::uint64_t q = mag / div, resto = mag % div;
        // Compares the remainder with what is missing to the next unit, which finds the half
        // without doubling it.
        r.magnitude = q + (resto >= div - resto ? 1 : 0);
    }
    // A value such as -0.004 at 2 places rounds to zero and loses its sign, so "-0.00" is never
    // written.
    r.negative = unscaled < 0 && r.magnitude != 0;
    return r;
}

namespace {
constexpr char kPares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";
} // namespace

// Digits are built backwards from the end of tmp and then copied forward. No terminator is
// written; the returned pointer marks the end.
char* escreveDigitos(char* out, unsigned __int128 v, int minDigits) {
    char tmp[48];
    char* fim = tmp + sizeof tmp;
    char* p = fim;
    // One digit at a time while 128-bit division is needed, then two per step in 64 bits.
    while (v > UINT64_MAX) {
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    auto w = static_cast<std::uint64_t>(v);
    while (w >= 100) {
        // The pair for n starts at position 2n: 1234 takes the pair for 34 first and leaves 12 for
        // the step after the loop.
        const auto d = static_cast<unsigned>(w % 100) * 2;
        w /= 100;
        *--p = kPares[d + 1];
        *--p = kPares[d];
    }
    if (w >= 10) {
        const auto d = static_cast<unsigned>(w) * 2;
        *--p = kPares[d + 1];
        *--p = kPares[d];
    } else if (w > 0 || p == fim) {
        *--p = static_cast<char>('0' + w);
    }
    while (fim - p < minDigits && p > tmp)
        *--p = '0';
    while (p < fim)
        *out++ = *p++;
    return out;
}

// "#,##0.00" compiles to two decimals, both required, one minimum integer digit and grouping;
// "0.0##" rounds to three places and requires one.
Mascara Mascara::compila(QStringView mask) {
    Mascara m;
    const qsizetype point = mask.indexOf(u'.');
    const QStringView intMask = point < 0 ? mask : mask.left(point);
    const QStringView fracMask = point < 0 ? QStringView() : mask.mid(point + 1);
    auto placeholder = [](QChar c) { return c == u'0' || c == u'#'; };
    for (QChar c : fracMask) {
        if (placeholder(c)) {
            ++m.decimais;
            // Holds the position of the last "0", so in "#.#0" both places become required.
            if (c == u'0')
                m.obrigatorias = m.decimais;
        }
    }
    for (QChar c : intMask) {
        if (c == u'0')
            ++m.minInteiros;
        else if (c == u',')
            m.milhar = true;
    }
    qsizetype first = 0;
    while (first < intMask.size() && !placeholder(intMask[first]) && intMask[first] != u',')
        ++first;
    m.prefixo = intMask.left(first).toLatin1();
    qsizetype last = fracMask.size();
    while (last > 0 && !placeholder(fracMask[last - 1]))
        --last;
    if (point >= 0)
        m.sufixo = fracMask.mid(last).toLatin1();
    return m;
}

// With 4 places, 123450 splits into 12 and 3450.
void separa(unsigned __int128 magnitude, int decimais, unsigned __int128& inteiro,
            unsigned __int128& fracao) {
    if (magnitude <= UINT64_MAX && decimais <= 19) {
        const auto m = static_cast<std::uint64_t>(magnitude);
        inteiro = m / kPot10u[decimais];
        fracao = m % kPot10u[decimais];
    } else {
        inteiro = magnitude / p10(decimais);
        fracao = magnitude % p10(decimais);
    }
}

// The caller provides the room, which tamanhoMaximo gives. With "#,##0.00", 1234500 at scale 3
// rounds to 123450, splits into 1234 and 50, and comes out as "1,234.50" when the separators are
// "." and ",".
char* Mascara::escreve(char* out, std::int64_t unscaled, int scale, char sepDecimal, char sepMilhar) const {
    const Arredondado r = arredonda(unscaled, scale, decimais);
    unsigned __int128 inteiro, fracao;
    separa(r.magnitude, decimais, inteiro, fracao);
    int casas = decimais;
    // Drops optional zeros from the right: 2.5 under "0.0##" starts with the fraction 500 and
    // stops at 5 with one place.
    while (casas > obrigatorias && fracao % 10 == 0) {
        fracao /= 10;
        --casas;
    }
    if (!prefixo.isEmpty()) {
        std::memcpy(out, prefixo.constData(), static_cast<size_t>(prefixo.size()));
        out += prefixo.size();
    }
    if (r.negative)
        *out++ = '-';
    if (!milhar) {
        // escreveDigitos writes "0" for zero even when asked for no digits, so the call is skipped
        // to let "#.00" show one half as ".50".
        if (inteiro != 0 || minInteiros > 0)
            out = escreveDigitos(out, inteiro, minInteiros);
    } else {
        char dig[48];
        char* fim = dig;
        if (inteiro != 0 || minInteiros > 0)
            fim = escreveDigitos(dig, inteiro, minInteiros);
        const int n = static_cast<int>(fim - dig);
        for (int i = 0; i < n; ++i) {
            // A separator goes wherever a multiple of three digits remains: with seven digits,
            // before those at index 1 and 4.
            if (i > 0 && (n - i) % 3 == 0)
                *out++ = sepMilhar;
            *out++ = dig[i];
        }
    }
    if (casas > 0) {
        *out++ = sepDecimal;
        // Padded to the remaining places, so a fraction of 5 with two places is written as "05".
        out = escreveDigitos(out, fracao, casas);
    }
    if (!sufixo.isEmpty()) {
        std::memcpy(out, sufixo.constData(), static_cast<size_t>(sufixo.size()));
        out += sufixo.size();
    }
    return out;
}

} // namespace ortaga::fiscal::sped::internal

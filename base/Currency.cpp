/*
 * Does the arithmetic, rounding and text reading behind the fixed-point types, on raw 64-bit
 * integers whose number of places comes as an argument. Operations widen to 128 bits, scale or
 * divide there, and pass through conferir, which narrows the result or raises ForaDaFaixa. Text
 * goes through separar, which splits it into sign and digits, and montar, which builds the raw
 * value; finite doubles take the same path after being written as text. numeroExato brings the
 * number types and texts of a QVariant to one form, a raw value and its places.
 */
#include "Currency.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace ortaga::internal {

namespace {

// Leaving out INT64_MIN means the negation of an accepted value fits again.
constexpr __int128 kMaximo = INT64_MAX; // the range is symmetric: -kMaximo .. kMaximo

// 128 bits hold powers up to 10^38. The largest the fixed-point types ask for is 10^36, when two
// values of 18 places are multiplied into one of none.
constexpr __int128 p10(int n) {
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Plain text of raw x 10^-casas for messages (any size of raw).
QString texto(__int128 raw, int casas) {
    const bool neg = raw < 0;
    unsigned __int128 m = neg ? static_cast<unsigned __int128>(-raw) : static_cast<unsigned __int128>(raw);
    QString digitos;
    do {
        digitos.prepend(QLatin1Char(char('0' + int(m % 10))));
        m /= 10;
    } while (m > 0);
    if (casas > 0) {
        if (digitos.size() <= casas)
            digitos.prepend(QString(casas - digitos.size() + 1, QLatin1Char('0')));
        digitos.insert(digitos.size() - casas, QLatin1Char('.'));
    }
    return neg ? QLatin1Char('-') + digitos : digitos;
}

[[noreturn]] void foraDaFaixa(const QString& valor) {
    throw ForaDaFaixa(QStringLiteral("Valor fora da faixa aceita: %1").arg(valor));
}

std::int64_t conferir(__int128 raw, int casas) {
    if (raw > kMaximo || raw < -kMaximo)
        foraDaFaixa(texto(raw, casas));
    return static_cast<std::int64_t>(raw);
}

// n / d (d > 0) with the rounding named.
__int128 dividirArredondando(__int128 n, __int128 d, Rounding r) {
    const bool neg = n < 0;
    const __int128 m = neg ? -n : n;
    __int128 q = m / d;
    // Works on the magnitude, so both signs round alike: -2345 / 10 has quotient 234 and remainder
    // 5, 5 x 2 >= 10 gives 235, and the sign comes back as -235. TowardZero stops at 234.
    if (r == Rounding::HalfAwayFromZero && (m % d) * 2 >= d)
        ++q;
    return neg ? -q : q;
}

// "1.5e-04" -> "0.00015": the database driver hands small NUMERIC values in exponent form.
// Returns an empty text when the mantissa or the exponent is not a plain number.
QString expandirExpoente(const QString& t) {
    const qsizetype e = t.indexOf(u'e', 0, Qt::CaseInsensitive);
    bool ok = false;
    const int exp = t.mid(e + 1).toInt(&ok);
    // Bounds the zeros added below, so a short text such as 1e999999 can't ask for a huge string.
    if (!ok || exp > 40 || exp < -40)
        return {};
    const QString mant = t.left(e);
    const qsizetype p = mant.indexOf(u'.');
    QString digits = p >= 0 ? mant.left(p) + mant.mid(p + 1) : mant;
    // Where the decimal point falls among the digits. For 1.5e-04 they are 15 and point is 1 - 4 =
    // -3, so three zeros go in front and the result is 0.00015.
    qsizetype point = (p >= 0 ? p : mant.size()) + exp;
    if (digits.isEmpty())
        return {};
    for (QChar c : digits)
        if (!c.isDigit())
            return {};
    if (point <= 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    } else if (point > digits.size()) {
        digits.append(QString(point - digits.size(), u'0'));
    }
    const QString intPart = point == 0 ? QStringLiteral("0") : digits.left(point);
    const QString frac = digits.mid(point);
    return frac.isEmpty() ? intPart : intPart + u'.' + frac;
}

struct PartesTexto {
    bool negativo = false;
    QString inteiro; // digits, leading zeros removed
    QString fracao;  // digits as written
};

std::optional<PartesTexto> separar(const QString& input) {
    QString t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    PartesTexto p;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        p.negativo = t.startsWith(u'-');
        t.remove(0, 1);
    }
    if (t.contains(u'e', Qt::CaseInsensitive)) {
        t = expandirExpoente(t);
        if (t.isEmpty())
            return std::nullopt;
    }
    const qsizetype lastDot = t.lastIndexOf(u'.');
    const qsizetype lastComma = t.lastIndexOf(u',');
    QChar dec = u'.';
    QChar group;
    // 1.234,56 has both, the comma last: the points are dropped as grouping and 1234,56 remains.
    // With only one kind there is no grouping, so 1.234 is one and 234 thousandths, and 1.234.567
    // is refused below.
    if (lastDot >= 0 && lastComma >= 0) {
        dec = lastDot > lastComma ? QChar(u'.') : QChar(u',');
        group = lastDot > lastComma ? QChar(u',') : QChar(u'.');
    } else if (lastComma >= 0) {
        dec = u',';
    }
    if (!group.isNull())
        t.remove(group);
    const qsizetype pos = t.indexOf(dec);
    if (pos >= 0 && t.indexOf(dec, pos + 1) >= 0)
        return std::nullopt;
    p.inteiro = pos >= 0 ? t.left(pos) : t;
    p.fracao = pos >= 0 ? t.mid(pos + 1) : QString();
    if (p.inteiro.isEmpty() && p.fracao.isEmpty())
        return std::nullopt;
    for (QChar c : std::as_const(p.inteiro))
        if (c < u'0' || c > u'9')
            return std::nullopt;
    for (QChar c : std::as_const(p.fracao))
        if (c < u'0' || c > u'9')
            return std::nullopt;
    qsizetype zeros = 0;
    while (zeros < p.inteiro.size() && p.inteiro[zeros] == u'0')
        ++zeros;
    p.inteiro.remove(0, zeros);
    return p;
}

// The parts at `casas` places; nullopt when they do not fit.
std::optional<std::int64_t> montar(const PartesTexto& p, int casas, Rounding r) {
    // INT64_MAX has 19 digits, so a longer integer part can't fit. With up to 18 places the value
    // stays within 37 digits, which 128 bits hold until the comparison with kMaximo.
    if (p.inteiro.size() > 19)
        return std::nullopt;
    __int128 raw = 0;
    for (QChar c : p.inteiro)
        raw = raw * 10 + c.digitValue();
    for (int i = 0; i < casas; ++i)
        raw = raw * 10 + (i < p.fracao.size() ? p.fracao[i].digitValue() : 0);
    // The first dropped digit settles the rounding: 2.345 at 2 places is built as 234, the next
    // digit is 5 and raw becomes 235.
    if (r == Rounding::HalfAwayFromZero && p.fracao.size() > casas && p.fracao[casas] >= u'5')
        ++raw;
    if (raw > kMaximo)
        return std::nullopt;
    return static_cast<std::int64_t>(p.negativo ? -raw : raw);
}

} // namespace

std::int64_t somar(std::int64_t a, std::int64_t b) {
    return conferir(__int128(a) + b, 0);
}

std::int64_t subtrair(std::int64_t a, std::int64_t b) {
    return conferir(__int128(a) - b, 0);
}

std::int64_t vezesInteiro(std::int64_t raw, std::int64_t n) {
    return conferir(__int128(raw) * n, 0);
}

std::int64_t multiplicar(std::int64_t a, int casasA, std::int64_t b, int casasB, int casas, Rounding r) {
    __int128 produto = __int128(a) * b;
    // The raw product carries both scales: 1.50 x 2.25 at 2 places is 150 x 225 = 33750 with 4
    // places, so 2 are divided away and 337.5 rounds to 338, that is 3.38.
    const int sobra = casasA + casasB - casas;
    if (sobra > 0)
        return conferir(dividirArredondando(produto, p10(sobra), r), casas);
    // Tested before scaling up, because multiplying an already large product by the power could
    // pass 128 bits.
    if (produto > kMaximo || produto < -kMaximo)
        foraDaFaixa(texto(produto, casasA + casasB));
    return conferir(produto * p10(-sobra), casas);
}

std::int64_t dividir(std::int64_t a, std::int64_t b, int casas, Rounding r) {
    if (b == 0)
        throw Erro(QStringLiteral("Divisão por zero"));
    // The two scales cancel in a quotient, so the numerator is scaled once more: 1.00 / 3.00 is
    // 100 x 100 / 300 = 33, or 0.33.
    __int128 n = __int128(a) * p10(casas);
    __int128 d = b;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return conferir(dividirArredondando(n, d, r), casas);
}

std::int64_t reescalar(std::int64_t raw, int de, int para, Rounding r) {
    if (para >= de)
        return conferir(__int128(raw) * p10(para - de), para);
    return conferir(dividirArredondando(raw, p10(de - para), r), para);
}

std::int64_t deInteiro(std::int64_t unidades, int casas) {
    return conferir(__int128(unidades) * p10(casas), casas);
}

std::int64_t deDouble(double valor, int casas, Rounding r) {
    if (!std::isfinite(valor))
        throw ForaDaFaixa(QStringLiteral("Valor não numérico: %1").arg(valor));
    // The shortest text that reads back as the same double: 0.1 + 0.2 is 0.30000000000000004, 1.005 is
    // 1.005 as a person wrote it.
    const QString escrito = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    const auto partes = separar(escrito);
    const auto raw = partes ? montar(*partes, casas, r) : std::nullopt;
    if (!raw)
        foraDaFaixa(QString::number(valor, 'g', 17));
    return *raw;
}

std::optional<std::int64_t> deTexto(const QString& texto, int casas, Rounding r) {
    const auto partes = separar(texto);
    return partes ? montar(*partes, casas, r) : std::nullopt;
}

bool temFormaDeNumero(const QString& texto) {
    return separar(texto).has_value();
}

std::optional<NumeroExato> numeroDeTexto(const QString& texto) {
    const auto partes = separar(texto);
    if (!partes)
        return std::nullopt;
    // Starts with the places written, up to 18, and gives up one at a time until the value fits:
    // 1234567890123456.12345 doesn't fit with 5 or 4 places and becomes 1234567890123456123 with
    // 3.
    for (int casas = int(std::min<qsizetype>(partes->fracao.size(), 18)); casas >= 0; --casas)
        if (const auto raw = montar(*partes, casas, Rounding::HalfAwayFromZero))
            return NumeroExato{*raw, casas};
    return std::nullopt;
}

std::int64_t arredondar(std::int64_t raw, int casas, int decimais, Rounding r) {
    decimais = decimais < 0 ? 0 : (decimais > casas ? casas : decimais);
    const __int128 passo = p10(casas - decimais);
    // Raw 23456 with 4 places, wanted at 2: passo is 100 and 235 x 100 = 23500. Rounding up next
    // to the limit can pass it, hence the check.
    return conferir(dividirArredondando(raw, passo, r) * passo, casas);
}

} // namespace ortaga::internal

namespace ortaga {

namespace {

template <std::size_t... I>
std::optional<NumeroExato> deDecimal(const QVariant& v, std::index_sequence<I...>) {
    // The fold tries Decimal<0> to Decimal<18> and stops at the first match, since the comma
    // expression yields true after storing the value.
    std::optional<NumeroExato> r;
    ((v.metaType() == QMetaType::fromType<Decimal<int(I)>>() ? (r = v.value<Decimal<int(I)>>().exato(), true)
                                                             : false) ||
     ...);
    return r;
}

// QVariant::toDouble() of a Currency or Decimal, for display code and older callers.
template <std::size_t... I> bool registrarConversoes(std::index_sequence<I...>) {
    QMetaType::registerConverter<Currency, double>([](const Currency& c) { return c.toDouble(); });
    (QMetaType::registerConverter<Decimal<int(I)>, double>(
         [](const Decimal<int(I)>& d) { return d.toDouble(); }),
     ...);
    return true;
}

const bool conversoesRegistradas = registrarConversoes(std::make_index_sequence<19>{});

} // namespace

std::optional<NumeroExato> numeroExato(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Currency and Decimal<4> are different types, so each needs its own test. Neither has a case
    // in the switch, which would answer nullopt.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().exato();
    if (auto d = deDecimal(v, std::make_index_sequence<19>{}))
        return d;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return NumeroExato{v.toLongLong(), 0};
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Above INT64_MAX the conversion to signed would change the value, so there is no exact
        // answer to give.
        if (v.toULongLong() > quint64(INT64_MAX))
            return std::nullopt;
        return NumeroExato{v.toLongLong(), 0};
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return internal::numeroDeTexto(QString::number(d, 'f', QLocale::FloatingPointShortest));
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return internal::numeroDeTexto(v.toString());
    default:
        return std::nullopt;
    }
}

} // namespace ortaga

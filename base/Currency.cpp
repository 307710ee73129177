#include "Currency.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// a / b rounded half away from zero (b > 0).
std::int64_t divRound(__int128 a, __int128 b)
{
    const bool neg = a < 0;
    if (neg)
        a = -a;
    __int128 q = (a + b / 2) / b;
    return static_cast<std::int64_t>(neg ? -q : q);
}

int clampDecimals(int d) { return d < 0 ? 0 : (d > 4 ? 4 : d); }

// "1.5e-04" -> "0.00015": the database driver hands small NUMERIC values in exponent form.
// Returns an empty text when the mantissa or the exponent is not a plain number.
QString expandExponent(const QString& t)
{
    const qsizetype e = t.indexOf(u'e', 0, Qt::CaseInsensitive);
    bool ok = false;
    const int exp = t.mid(e + 1).toInt(&ok);
    if (!ok || exp > 40 || exp < -40)
        return {};
    const QString mant = t.left(e);
    const qsizetype p = mant.indexOf(u'.');
    QString digits = p >= 0 ? mant.left(p) + mant.mid(p + 1) : mant;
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

} // namespace

Currency Currency::fromDouble(double value)
{
    return fromRaw(static_cast<std::int64_t>(std::llround(value * Scale)));
}

std::optional<Currency> Currency::parse(const QString& input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool neg = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        neg = t.startsWith(u'-');
        t.remove(0, 1);
    }
    if (t.contains(u'e', Qt::CaseInsensitive)) {
        t = expandExponent(t);
        if (t.isEmpty())
            return std::nullopt;
    }
    const qsizetype lastDot = t.lastIndexOf(u'.');
    const qsizetype lastComma = t.lastIndexOf(u',');
    QChar dec = u'.';
    QChar group;
    if (lastDot >= 0 && lastComma >= 0) {
        dec = lastDot > lastComma ? QChar(u'.') : QChar(u',');
        group = lastDot > lastComma ? QChar(u',') : QChar(u'.');
    } else if (lastComma >= 0) {
        dec = u',';
    }
    if (!group.isNull())
        t.remove(group);
    const qsizetype p = t.indexOf(dec);
    if (p >= 0 && t.indexOf(dec, p + 1) >= 0)
        return std::nullopt;
    const QString intPart = p >= 0 ? t.left(p) : t;
    const QString fracPart = p >= 0 ? t.mid(p + 1) : QString();
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    __int128 units = 0;
    for (QChar c : intPart) {
        if (!c.isDigit())
            return std::nullopt;
        units = units * 10 + c.digitValue();
        if (units > (static_cast<__int128>(INT64_MAX) / Scale))
            return std::nullopt;
    }
    __int128 frac = 0;
    int digits = 0;
    for (QChar c : fracPart) {
        if (!c.isDigit())
            return std::nullopt;
        if (digits < 18) {
            frac = frac * 10 + c.digitValue();
            ++digits;
        }
    }
    __int128 raw = units * Scale;
    if (digits <= 4)
        raw += frac * pow10(4 - digits);
    else
        raw += divRound(frac, pow10(digits - 4));
    return fromRaw(static_cast<std::int64_t>(neg ? -raw : raw));
}

Currency Currency::rounded(int decimals) const
{
    const std::int64_t step = pow10(4 - clampDecimals(decimals));
    return fromRaw(divRound(m_raw, step) * step);
}

Currency Currency::truncated(int decimals) const
{
    const std::int64_t step = pow10(4 - clampDecimals(decimals));
    return fromRaw(m_raw / step * step);
}

QString Currency::toString(int decimals) const
{
    decimals = clampDecimals(decimals);
    const std::int64_t step = pow10(4 - decimals);
    const std::int64_t v = divRound(m_raw, step); // value in units of 10^-decimals
    const std::int64_t scale = pow10(decimals);
    const std::uint64_t a = v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
    QString s = QString::number(a / scale);
    if (decimals > 0)
        s += u'.' + QString::number(a % scale).rightJustified(decimals, u'0');
    return v < 0 ? u'-' + s : s;
}

QString Currency::toBrazilian(int decimals) const
{
    QString plain = toString(decimals);
    const bool neg = plain.startsWith(u'-');
    if (neg)
        plain.remove(0, 1);
    const qsizetype p = plain.indexOf(u'.');
    QString intPart = p >= 0 ? plain.left(p) : plain;
    const QString frac = p >= 0 ? plain.mid(p + 1) : QString();
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
        intPart.insert(i, u'.');
    QString out = frac.isEmpty() ? intPart : intPart + u',' + frac;
    return neg ? u'-' + out : out;
}

Currency Currency::operator*(Currency o) const
{
    return fromRaw(divRound(static_cast<__int128>(m_raw) * o.m_raw, Scale));
}

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        throw std::domain_error("divisão por zero");
    __int128 num = static_cast<__int128>(m_raw) * Scale;
    __int128 den = o.m_raw;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return fromRaw(divRound(num, den));
}

#include "OrtaNumero.h"

#include "Currency.h"

#include <charconv>
#include <cmath>

namespace ortaga::sped::internal {

namespace {

Decimal normalized(bool negative, QString digits, int exponent) {
    int lead = 0;
    while (lead < digits.size() && digits.at(lead) == u'0')
        ++lead;
    digits.remove(0, lead);
    while (!digits.isEmpty() && digits.back() == u'0') {
        digits.chop(1);
        ++exponent;
    }
    Decimal d;
    d.digits = digits;
    d.exponent = digits.isEmpty() ? 0 : exponent;
    d.negative = negative && !digits.isEmpty();
    return d;
}

// Adds one to a string of decimal digits ("199" -> "200", "9" -> "10").
QString incremented(QString s) {
    int i = s.size() - 1;
    while (i >= 0) {
        if (s[i] == u'9') {
            s[i] = u'0';
            --i;
        } else {
            s[i] = QChar(s[i].unicode() + 1);
            return s;
        }
    }
    return QLatin1Char('1') + s;
}

QString grouped(const QString& digits, QChar sep) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

} // namespace

Decimal Decimal::fromCurrency(const Currency& value) {
    const std::int64_t raw = value.raw();
    // The absolute value of INT64_MIN does not fit: go through unsigned.
    const std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    return normalized(raw < 0, QString::number(mag), -4);
}

Decimal Decimal::fromInt(std::int64_t value) {
    const std::uint64_t mag =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return normalized(value < 0, QString::number(mag), 0);
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        return {};
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    const QString text = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
    bool negative = false;
    QString digits;
    int exponent = 0;
    int i = 0;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            digits += c;
            if (afterPoint)
                --exponent;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u'e' || c == u'E') {
            exponent += text.mid(i + 1).toInt();
            break;
        }
    }
    return normalized(negative, digits, exponent);
}

bool FixedDigits::isZero() const {
    for (QChar c : intPart)
        if (c != u'0')
            return false;
    for (QChar c : fracPart)
        if (c != u'0')
            return false;
    return true;
}

FixedDigits roundFixed(const Decimal& value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    QString n; // value x 10^decimals, rounded
    const int shift = value.exponent + decimals;
    if (value.isZero()) {
        n = QString();
    } else if (shift >= 0) {
        n = value.digits + QString(shift, u'0');
    } else {
        const int keep = value.digits.size() + shift;
        if (keep < 0) {
            n = QString();
        } else {
            n = value.digits.left(keep);
            if (value.digits.at(keep) >= u'5')
                n = incremented(n.isEmpty() ? QStringLiteral("0") : n);
        }
    }
    FixedDigits f;
    if (n.size() < decimals + 1)
        n = QString(decimals + 1 - n.size(), u'0') + n;
    f.intPart = n.left(n.size() - decimals);
    f.fracPart = n.right(decimals);
    int lead = 0;
    while (lead < f.intPart.size() && f.intPart.at(lead) == u'0')
        ++lead;
    f.intPart.remove(0, lead);
    f.negative = value.negative && !f.isZero();
    return f;
}

QString formatFixed(const Decimal& value, int decimals, QChar separator) {
    const FixedDigits f = roundFixed(value, decimals);
    QString out;
    if (f.negative)
        out += u'-';
    out += f.intPart.isEmpty() ? QStringLiteral("0") : f.intPart;
    if (decimals > 0) {
        out += separator;
        out += f.fracPart;
    }
    return out;
}

QString formatMask(const Decimal& value, const QString& mask, QChar decimalSep, QChar groupSep) {
    const int point = mask.indexOf(u'.');
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString fracMask = point < 0 ? QString() : mask.mid(point + 1);

    int decimals = 0, requiredDecimals = 0;
    for (QChar c : fracMask) {
        if (isPlaceholder(c)) {
            ++decimals;
            if (c == u'0')
                requiredDecimals = decimals;
        }
    }
    int minInt = 0;
    bool grouping = false;
    for (QChar c : intMask) {
        if (c == u'0')
            ++minInt;
        else if (c == u',')
            grouping = true;
    }
    // Literal text before the first placeholder and after the last one.
    int first = 0;
    while (first < intMask.size() && !isPlaceholder(intMask[first]) && intMask[first] != u',')
        ++first;
    const QString prefix = intMask.left(first);
    int last = fracMask.size();
    while (last > 0 && !isPlaceholder(fracMask[last - 1]))
        --last;
    const QString suffix = point < 0 ? QString() : fracMask.mid(last);

    const FixedDigits f = roundFixed(value, decimals);
    QString intDigits = f.intPart;
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), u'0') + intDigits;
    QString frac = f.fracPart;
    while (frac.size() > requiredDecimals && frac.back() == u'0')
        frac.chop(1);

    QString out = prefix;
    if (f.negative)
        out += u'-';
    out += grouping ? grouped(intDigits, groupSep) : intDigits;
    if (!frac.isEmpty())
        out += decimalSep + frac;
    out += suffix;
    return out;
}

} // namespace ortaga::sped::internal

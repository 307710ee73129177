/*
 * Turns report values into Brazilian text and reads number text back into exact decimals.
 * formatValue first tries the format code and falls back to a default text chosen by the value's
 * type. Numbers go through an exact form, and number text from the database is parsed by
 * parseDecimalText on the way, so no rounding through double happens to it.
 */
#include "ReportFormat.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace ortaga::report::internal {

using ortaga::NumeroExato;

namespace {

// The exact number a value holds: number text as the database hands it, or any number type.
std::optional<NumeroExato> exactNumber(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString) {
        const auto decimal = parseDecimalText(value.toString());
        return decimal ? std::optional<NumeroExato>(decimal->exato()) : std::nullopt;
    }
    return numeroExato(value);
}

// "1234,5": comma, no thousands, no trailing zeros.
QString plainDecimal(NumeroExato value) {
    QString text = formatarNumero(value, value.casas, u',');
    // Without decimal places the zeros at the end are part of the number: 100 must not become 1.
    // With places, "10,00" loses its zeros and then the comma left behind.
    if (value.casas > 0) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith(','))
            text.chop(1);
    }
    return text;
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString timeText(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

std::optional<Currency> parseDecimalText(const QString& text) {
    // One separator at most, point or comma, so "1.234,56" does not match, and "1.234" reads as a
    // fraction. The exponent is held to three digits, which bounds the zeros added below.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([+-]?)(\d*)(?:[.,](\d*))?(?:[eE]([+-]?\d{1,3}))?\s*$)"));
    const auto m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    // Move the decimal point by the exponent over the plain digits, then read them exactly.
    QString digits = m.captured(2) + m.captured(3);
    // For "1e-04" the point lands at 1 - 4 = -3, three zeros go in front and the result is
    // "0.0001". For "1.5e3" it lands at 1 + 3 = 4, "15" is padded to "1500" and no fraction
    // remains.
    qsizetype point = m.captured(2).size() + m.captured(4).toInt();
    if (point < 0) {
        digits.prepend(QString(-point, '0'));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), '0'));
    // Counts the digits before the point, leading zeros included; longer numbers are refused
    // rather than cut.
    if (point > 18)
        return std::nullopt;
    QString plain = digits.left(point);
    if (plain.isEmpty())
        plain = QStringLiteral("0");
    if (point < digits.size())
        plain += '.' + digits.mid(point);
    return Currency::parse((m.captured(1) == "-" ? "-" : "") + plain);
}

std::optional<Currency> toDecimal(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QString)
        return parseDecimalText(value.toString());
    const auto exact = numeroExato(value);
    if (!exact)
        return std::nullopt;
    try {
        // Extra places are rounded, with halves going away from zero, and a result out of range is
        // reported as no value instead of an exception.
        return Currency::fromRaw(ortaga::internal::reescalar(exact->raw, exact->casas, Currency::Places,
                                                             Rounding::HalfAwayFromZero));
    } catch (const ForaDaFaixa&) {
        return std::nullopt;
    }
}

QString formatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull())
        return QString();
    if (!format.isEmpty()) {
        const QChar kind = format[0];
        if (kind == 'N' || kind == 'F' || format == "C") {
            const auto exact = exactNumber(value);
            if (!exact)
                return value.toString();
            if (format == "C") {
                const QString text = formatarBrasileiro(*exact, 2);
                // The sign goes before the currency symbol: -5 gives "-R$ 5,00".
                return text.startsWith('-') ? "-R$ " + text.mid(1) : "R$ " + text;
            }
            // "N2" gives two places, a bare "N" none, and "N25" is held to 18.
            const int places = std::clamp(format.mid(1).toInt(), 0, 18);
            return kind == 'N' ? formatarBrasileiro(*exact, places) : formatarNumero(*exact, places, u',');
        }
        const int type = value.metaType().id();
        if (format == "D" || format == "DT") {
            QDateTime dt;
            if (type == QMetaType::QDate)
                dt = QDateTime(value.toDate(), QTime(0, 0));
            else if (type == QMetaType::QDateTime)
                dt = value.toDateTime();
            else
                return value.toString();
            return format == "D" ? dateText(dt.date()) : dateText(dt.date()) + ' ' + timeText(dt.time());
        }
        if (format == "T") {
            if (type == QMetaType::QTime)
                return timeText(value.toTime());
            if (type == QMetaType::QDateTime)
                return timeText(value.toDateTime().time());
            return value.toString();
        }
    }
    // Registered types such as the decimal classes get their ids at run time, so they cannot be
    // cases of the switch below.
    if (value.metaType().id() >= QMetaType::User) {
        if (const auto exact = numeroExato(value))
            return plainDecimal(*exact);
    }
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QTime:
        return timeText(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date and time at exactly midnight is shown as a date alone.
        if (dt.time() == QTime(0, 0))
            return dateText(dt.date());
        return dateText(dt.date()) + ' ' + timeText(dt.time());
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0,3". Values from
        // 1e15 up come out in exponent form.
        return QString::number(value.toDouble(), 'g', 15).replace('.', ',');
    case QMetaType::QByteArray:
        return QString();
    default:
        return value.toString();
    }
}

} // namespace ortaga::report::internal

/*
 * Turns loose text into numbers, dates and XML strings, and back. Numbers pass through
 * SeparadorDecimalPonto and then the pattern in LerNumero, with StringToFloatDef adding a fallback
 * on top; dates pass through LerPartesDataHora, which EncodeDataHora wraps into a QDateTime. The
 * functions share no changing state, and a number or date that cannot be read is reported by a
 * false return or a default value. Check digits and number formatting are handed on to shared
 * functions of ortaga.
 */
#include "OrtaUtil.h"

#include "OrtaValidador.h"
#include "ufuncoes.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace ortaga::fiscal {

namespace OrtaUtil {

QString FormatarDecimal(ortaga::NumeroExato value, int decimals, QChar decimalChar) {
    return ortaga::formatarNumero(value, decimals, decimalChar);
}

QString SeparadorDecimalPonto(const QString& text) {
    const QString s = text.trimmed();
    // Whichever separator stands last is the decimal point: "1.234,56" splits at index 5, "1.234"
    // loses its point and the result is "1234.56". A single separator is therefore decimal too, so
    // "1.234" stays one and a fraction.
    const qsizetype last = std::max(s.lastIndexOf(QLatin1Char('.')), s.lastIndexOf(QLatin1Char(',')));
    if (last < 0)
        return s;
    QString head = s.left(last);
    head.remove(QLatin1Char('.'));
    head.remove(QLatin1Char(','));
    return head + QLatin1Char('.') + s.mid(last + 1);
}

bool LerNumero(const QString& text, double& value) {
    const QString s = SeparadorDecimalPonto(text);
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(s).hasMatch())
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(s, &ok);
    return ok;
}

double StringToFloatDef(const QString& text, double defaultValue) {
    double v = 0;
    return LerNumero(text, v) ? v : defaultValue;
}

QString OnlyNumber(const QString& text) {
    return ortaga::ApenasDigitos(text);
}

QString OnlyAlphaNum(const QString& text) {
    QString r;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

bool StrIsNumber(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString PadLeft(const QString& text, int width, QChar fill) {
    return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

QString TiraAcentos(const QString& text) {
    // Latin-1 supplement from U+00C0 to U+00FF.
    static const char16_t map[] = u"AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
    QString r = text;
    for (QChar& c : r) {
        // The table starts at U+00C0, so "ç", U+00E7, reads index 39 and becomes "c". One
        // character replaces one, so the length stays the same.
        const char16_t u = c.unicode();
        if (u >= 0xC0 && u <= 0xFF)
            c = QChar(map[u - 0xC0]);
    }
    return r;
}

bool IsZeroDate(const QDate& date) {
    return !date.isValid() || date == QDate(1899, 12, 30);
}

bool LerPartesDataHora(const QString& input, TOrdemData ordem, QDate& data, QTime& hora) {
    // Both results are cleared first and filled only at the end, so a false return never leaves
    // half a date behind.
    data = QDate();
    hora = QTime();
    QString s = input.trimmed().toUpper();
    if (s.endsWith(QLatin1Char('Z')))
        s.chop(1);
    QString datePart = s, timePart;
    qsizetype sep = s.indexOf(QLatin1Char('T'));
    if (sep < 0)
        sep = s.indexOf(QLatin1Char(' '));
    if (sep >= 0) {
        datePart = s.left(sep);
        timePart = s.mid(sep + 1).trimmed();
    }
    datePart.replace(QLatin1Char('-'), QLatin1Char('/'));
    const QStringList d = datePart.split(QLatin1Char('/'));
    if (d.size() != 3)
        return false;
    QString ys, ms, ds;
    switch (ordem) {
    case TOrdemData::ymd:
        ys = d[0];
        ms = d[1];
        ds = d[2];
        break;
    case TOrdemData::dmy:
        ds = d[0];
        ms = d[1];
        ys = d[2];
        break;
    case TOrdemData::mdy:
        ms = d[0];
        ds = d[1];
        ys = d[2];
        break;
    }
    if (!StrIsNumber(ys) || !StrIsNumber(ms) || !StrIsNumber(ds))
        return false;
    // Tested before the QDate is built, since QDate has no year 0 and would refuse the text; month
    // and day may then be any digits, as in "0000-00-00".
    if (ys == QLatin1String("0000"))
        return true;
    const QDate date(ys.toInt(), ms.toInt(), ds.toInt());
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        // Cuts the offset, then the fraction: "10:00:00.123-03:00" becomes "10:00:00.123" and then
        // "10:00:00". Seconds may be absent and count as 0.
        const qsizetype end = timePart.indexOf(QRegularExpression(QStringLiteral("[-+ ]")));
        if (end >= 0)
            timePart = timePart.left(end);
        const qsizetype frac = timePart.indexOf(QLatin1Char('.'));
        if (frac >= 0)
            timePart = timePart.left(frac);
        const QStringList t = timePart.split(QLatin1Char(':'));
        if (t.size() < 2 || t.size() > 3)
            return false;
        for (const auto& p : t)
            if (!StrIsNumber(p))
                return false;
        time = QTime(t[0].toInt(), t[1].toInt(), t.size() > 2 ? t[2].toInt() : 0);
        if (!time.isValid())
            return false;
    }
    data = date;
    hora = time;
    return true;
}

bool EncodeDataHora(const QString& input, TOrdemData ordem, QDateTime& result) {
    result = QDateTime();
    QDate data;
    QTime hora;
    if (!LerPartesDataHora(input, ordem, data, hora))
        return false;
    // A year "0000" arrives here as a null date with success; result then stays invalid.
    if (data.isValid())
        result = QDateTime(data, hora);
    return true;
}

QString ValidarCNPJ(const QString& numero) {
    return ortaga::validador::ValidarCNPJ(numero);
}
QString ValidarCPF(const QString& numero) {
    return ortaga::validador::ValidarCPF(numero);
}

QString EscapeXml(const QString& text) {
    QString r = text;
    // "&" goes first; later it would also hit the "&" of the escapes just written and turn "&lt;"
    // into "&amp;lt;".
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    r.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return r;
}

QString UnescapeXml(const QString& text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    // One pass over the original text, so what a replacement yields is not read again: "&amp;lt;"
    // gives "&lt;" and not "<".
    static const QRegularExpression re(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString r;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        r += text.mid(last, m.capturedStart() - last);
        const QString e = m.captured(1);
        if (e == QLatin1String("amp"))
            r += QLatin1Char('&');
        else if (e == QLatin1String("lt"))
            r += QLatin1Char('<');
        else if (e == QLatin1String("gt"))
            r += QLatin1Char('>');
        else if (e == QLatin1String("quot"))
            r += QLatin1Char('"');
        else if (e == QLatin1String("apos"))
            r += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint code =
                e.startsWith(QLatin1String("#x")) ? e.mid(2).toUInt(&ok, 16) : e.mid(1).toUInt(&ok, 10);
            // Zero, a value above the last Unicode code point or one too big for toUInt stays in
            // the text as written; "&#x41;" gives 65, "A".
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                r += QString::fromUcs4(&c, 1);
            } else {
                r += m.captured(0);
            }
        }
        last = m.capturedEnd();
    }
    r += text.mid(last);
    return r;
}

} // namespace OrtaUtil

} // namespace ortaga::fiscal

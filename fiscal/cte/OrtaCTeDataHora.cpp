/*
 * Moves date-times between CT-e text and QDateTime without losing the zone. LerDataHora lets
 * OrtaUtil parse date and clock, then rebuilds the value with the zone found after the separator;
 * FormatarDataHora writes the clock followed by the value's own offset.
 */
#include "OrtaCTeDataHora.h"

#include "OrtaException.h"
#include "OrtaUtil.h"

#include <QRegularExpression>
#include <cstdlib>

namespace ortaga::fiscal::cte::internal {

QDateTime LerDataHora(const QString& texto) {
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return {};
    QDateTime relogio;
    if (!OrtaUtil::EncodeDataHora(s, OrtaUtil::TOrdemData::ymd, relogio))
        throw EOrtaException(QStringLiteral("'%1' não é uma data válida").arg(s));
    if (!relogio.isValid())
        return {};
    qsizetype sep = s.indexOf(QLatin1Char('T'), 0, Qt::CaseInsensitive);
    if (sep < 0)
        sep = s.indexOf(QLatin1Char(' '));
    // Without a separator there is no clock part, so no zone is looked for.
    if (sep < 0)
        return relogio;
    const QString hora = s.mid(sep + 1).trimmed();
    if (hora.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
        return QDateTime(relogio.date(), relogio.time(), Qt::UTC);
    static const QRegularExpression fuso(QStringLiteral("([+-])(\\d{2}):?(\\d{2})$"));
    const QRegularExpressionMatch m = fuso.match(hora);
    if (!m.hasMatch())
        return relogio;
    const int horas = m.captured(2).toInt();
    const int minutos = m.captured(3).toInt();
    if (horas > 14 || minutos > 59)
        throw EOrtaException(QStringLiteral("'%1' não é uma data válida").arg(s));
    // The zone only labels the clock, it does not shift it: "-03:00" gives (3 * 3600 + 0) * -1 =
    // -10800 seconds.
    const int segundos = (horas * 3600 + minutos * 60) * (m.captured(1) == QLatin1String("-") ? -1 : 1);
    return QDateTime(relogio.date(), relogio.time(), Qt::OffsetFromUTC, segundos);
}

QString FormatarDataHora(const QDateTime& valor) {
    if (!valor.isValid())
        return {};
    const int fuso = valor.offsetFromUtc();
    // The sign is written apart, so the division needs the absolute value: -12600 gives "-", 3 and
    // 1800 / 60 = 30, written "-03:30".
    const int a = std::abs(fuso);
    return valor.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char(fuso < 0 ? '-' : '+') +
           QStringLiteral("%1:%2")
               .arg(a / 3600, 2, 10, QLatin1Char('0'))
               .arg(a % 3600 / 60, 2, 10, QLatin1Char('0'));
}

} // namespace ortaga::fiscal::cte::internal

/*
 * Turns the date texts of the documents into Qt values and back. Ler and LerData leave splitting
 * the text to OrtaUtil::LerPartesDataHora, and Ler then settles the zone from the part after the
 * date. That choice lives on in the value's time spec, which TemFuso tests later. FormatarNaUF
 * relies on it: a value with its own offset goes to Formatar, and one without gets its offset from
 * GetUTC.
 */
#include "DFeDataHora.h"

#include "DFeFusoHorario.h"
#include "OrtaException.h"
#include "OrtaUtil.h"

#include <QRegularExpression>
#include <cstdlib>

namespace ortaga::fiscal::DataHoraDFe {

namespace {

[[noreturn]] void invalida(const QString& s) {
    throw EOrtaException(QStringLiteral("'%1' não é uma data válida").arg(s));
}

} // namespace

QDateTime Ler(const QString& texto) {
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return {};
    QDate data;
    QTime relogio;
    if (!OrtaUtil::LerPartesDataHora(s, OrtaUtil::TOrdemData::ymd, data, relogio))
        invalida(s);
    // Text the parser accepts without yielding a valid date gives a null value, not an exception.
    if (!data.isValid())
        return {};
    qsizetype sep = s.indexOf(QLatin1Char('T'), 0, Qt::CaseInsensitive);
    if (sep < 0)
        sep = s.indexOf(QLatin1Char(' '));
    if (sep < 0)
        return data.startOfDay();
    const QString hora = s.mid(sep + 1).trimmed();
    if (hora.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
        return QDateTime(data, relogio, Qt::UTC);
    // The colon is optional, so "-0300" and "-03:00" read alike.
    static const QRegularExpression fuso(QStringLiteral("([+-])(\\d{2}):?(\\d{2})$"));
    const QRegularExpressionMatch m = fuso.match(hora);
    if (!m.hasMatch())
        return QDateTime(data, relogio);
    const int horas = m.captured(2).toInt();
    const int minutos = m.captured(3).toInt();
    if (horas > 14 || minutos > 59)
        invalida(s);
    // "-03:00" gives (3 * 3600 + 0) * -1 = -10800 seconds.
    const int segundos = (horas * 3600 + minutos * 60) * (m.captured(1) == QLatin1String("-") ? -1 : 1);
    return QDateTime(data, relogio, Qt::OffsetFromUTC, segundos);
}

// The time is parsed but dropped and no zone is applied, so the day stays as written.
QDate LerData(const QString& texto) {
    const QString s = texto.trimmed();
    if (s.isEmpty())
        return {};
    QDate data;
    QTime hora;
    if (!OrtaUtil::LerPartesDataHora(s, OrtaUtil::TOrdemData::ymd, data, hora))
        invalida(s);
    return data;
}

bool TemFuso(const QDateTime& valor) {
    return valor.isValid() && (valor.timeSpec() == Qt::OffsetFromUTC || valor.timeSpec() == Qt::UTC);
}

QString Formatar(const QDateTime& valor) {
    if (!valor.isValid())
        return {};
    const int fuso = valor.offsetFromUtc();
    // The sign is written apart, so the digits need the absolute value: -12600 gives 12600, then 3
    // and 30, "-03:30".
    const int a = std::abs(fuso);
    return valor.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char(fuso < 0 ? '-' : '+') +
           QStringLiteral("%1:%2")
               .arg(a / 3600, 2, 10, QLatin1Char('0'))
               .arg(a % 3600 / 60, 2, 10, QLatin1Char('0'));
}

QString FormatarNaUF(const QDateTime& valor, const QString& uf, const TTimeZoneConf& conf) {
    if (!valor.date().isValid() || OrtaUtil::IsZeroDate(valor.date()))
        return {};
    if (TemFuso(valor))
        return Formatar(valor);
    return valor.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + GetUTC(uf, valor, conf);
}

} // namespace ortaga::fiscal::DataHoraDFe

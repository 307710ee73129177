#pragma once

// Date-times and dates of the fiscal documents. A date-time read with its zone designator keeps that offset
// (Qt::OffsetFromUTC, or Qt::UTC for "Z") and is written back with it: the same instant, whatever the zone of
// the state or of this computer. A date-time built here (Qt::LocalTime) gets the configured offset when it is
// written. A date is a QDate, never a midnight of some zone.

#include "Configuracoes.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::DataHoraDFe {

// "2025-03-10T14:05:00-03:00" keeps the offset, "…Z" gives UTC, a text without a zone gives local time; a
// date alone gives the first moment of that day here. Empty text gives a null value; text that is no date
// raises EOrtaException.
QDateTime Ler(const QString& texto);
// "yyyy-MM-dd" (a date-time text gives its date). Empty text gives a null date; text that is no date raises
// EOrtaException.
QDate LerData(const QString& texto);
// Whether the value carries the offset it was read with (or was given one).
bool TemFuso(const QDateTime& valor);
// "yyyy-MM-ddTHH:mm:ss" followed by the value's own offset ("-03:00", "+00:00"); empty for a null value.
QString Formatar(const QDateTime& valor);
// A value with its own offset as Formatar; a local one with the offset of the state `uf` by the setting
// (see GetUTC). Empty for a null or zero date.
QString FormatarNaUF(const QDateTime& valor, const QString& uf, const TTimeZoneConf& conf);

} // namespace ortaga::fiscal::DataHoraDFe

#pragma once

// Small text, number and date helpers of the fiscal layer (locale independent).

#include "FormatoNumero.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal {

namespace OrtaUtil {

// Decimal text of an exact value (Currency::exato(), Decimal::exato()) with exactly `decimals` places,
// halves away from zero, no thousands separator.
QString FormatarDecimal(ortaga::NumeroExato value, int decimals, QChar decimalChar = QLatin1Char('.'));
// Number from text with "." or "," as separator; where several stand, all but the last are thousands
// separators.
bool LerNumero(const QString& text, double& value);
// The trimmed text with its last "." or "," as the decimal point and the other separators dropped.
QString SeparadorDecimalPonto(const QString& text);
double StringToFloatDef(const QString& text, double defaultValue);

// Keeps only the characters 0-9.
QString OnlyNumber(const QString& text);
// Keeps only letters and digits.
QString OnlyAlphaNum(const QString& text);
bool StrIsNumber(const QString& text);
QString PadLeft(const QString& text, int width, QChar fill = QLatin1Char('0'));

// Accented Latin letters of the Western code page to their base letters.
QString TiraAcentos(const QString& text);

// Date order of a date text.
enum class TOrdemData { ymd, dmy, mdy };
// Parses a date or date-time; the time-zone offset is dropped, the wall-clock time kept. Returns false for
// text that is no date; a year written "0000" gives an invalid (zero) date-time and true.
bool EncodeDataHora(const QString& text, TOrdemData ordem, QDateTime& result);
// The same as its date and wall-clock time, kept apart (a time that this computer's zone skips stays as
// written); a year "0000" gives a null date and true.
bool LerPartesDataHora(const QString& text, TOrdemData ordem, QDate& data, QTime& hora);
// The zero date (30/12/1899) or an invalid value.
bool IsZeroDate(const QDate& date);

// Check digits of the Brazilian tax numbers (the platform document validator); empty text when valid, else
// the reason. The CNPJ may be alphanumeric.
QString ValidarCNPJ(const QString& numero);
QString ValidarCPF(const QString& numero);

// XML text escapes for the five special characters, and back (also numeric character references).
QString EscapeXml(const QString& text);
QString UnescapeXml(const QString& text);

} // namespace OrtaUtil

} // namespace ortaga::fiscal

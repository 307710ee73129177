#pragma once

// Text helpers of the fiscal prints: wrapping and column justification for receipt lines, and the Brazilian
// number and date texts every print shares. Lengths are counted in characters (tags included).

#include "FormatoNumero.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::danfe {

// The text in lines of at most `n` characters, broken after a space (a longer word is cut at `n`); line
// breaks already in the text are kept; spaces that would start a continuation line are dropped; lines are
// joined by CR LF. `n` of 0 or less returns the text unchanged.
QString QuebraLinhas(const QString& texto, int n);
// A line of exactly `n` columns: without `sep` the text left-aligned; with it, the trimmed text with each
// separator widened so that the parts spread over the line (label left, value right).
QString PadSpace(const QString& texto, int n, QChar sep = QLatin1Char('|'));
QString PadRight(const QString& texto, int n, QChar c = QLatin1Char(' '));
QString PadLeft(const QString& texto, int n, QChar c = QLatin1Char(' '));
QString PadCenter(const QString& texto, int n, QChar c = QLatin1Char(' '));
// Decimal comma and thousands point whatever the machine's settings; "-,0.00" and "+,0.00" write a sign.
QString FormatFloatBr(NumeroExato valor, const QString& mascara = QStringLiteral(",0.00"));
QString IntToStrZero(qint64 n, int largura);
// Date and time as the program prints them ("dd/mm/yyyy hh:mm:ss"); the date alone at midnight; empty for
// a null value.
QString DateTimeToStr(const QDateTime& momento);
// The mask of `casas` decimals: "0" for none, else ",0." and that many zeros.
QString MascaraCasas(int casas);

} // namespace ortaga::fiscal::danfe

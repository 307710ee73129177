#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ortaga {

// Row digests (HASH columns of products, sale rows, fiscal receipt rows ...): the lower-case hexadecimal
// HMAC-SHA-256 of the UTF-8 text made of this prefix and the row's field texts, without separators, keyed
// with chaveDigesto(): a digest cannot be recomputed without the installation's key file, so an edited row
// cannot be given a matching digest from outside the program. Prefix and key are the same for every table;
// changing either invalidates every stored digest.
inline constexpr char PrefixoDigesto[] = "QBPDV#R01";
static_assert(sizeof(PrefixoDigesto) == 10, "the digest prefix has 9 characters");

QString digestoRegistro(const QStringList& campos);
// The digest key, derived from this installation's key file (base/Segredos.h).
QByteArray chaveDigesto();

// Field texts of a digest: numbers as "#0.00" (decimal comma, no thousands separator, halves away from
// zero, rounded once from the stored value; null is 0), dates as "dd/mm/yyyy" with a null date written as
// the zero date 30/12/1899.
QString numeroDigesto(const QVariant& valor);
QString dataDigesto(const QDate& data);

} // namespace ortaga

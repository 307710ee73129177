#pragma once

#include "Decimal.h"

#include <QVariant>
#include <optional>

namespace ortaga {

// Fixed-point number held as a signed 64-bit integer scaled by 10,000 (four decimal places): the money
// type of the program, also used for the quantities and percentages of up to four decimals of the document
// models and register records. Its texts show two decimals unless told otherwise; arithmetic and conversions
// out of range raise ortaga::ForaDaFaixa (see Decimal.h).
class Currency : public internal::PontoFixo<Currency, 4, 2> {};

// The exact value of a QVariant holding Currency, a Decimal, an integer, a double (the shortest decimal that
// reads back as it, so 1.005 is 1.005) or number text; nullopt for anything else, NaN and infinity included.
std::optional<NumeroExato> numeroExato(const QVariant& valor);

} // namespace ortaga

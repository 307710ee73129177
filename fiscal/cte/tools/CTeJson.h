#pragma once

// Reading a CT-e described in JSON into the model, for the support tool. Keys are the model's field names
// (the layout's tags); codes are text ("tpAmb": "2"), money and quantities decimal text ("1250.00"), dates
// "2025-03-10" or "2025-03-10T14:05:00". An unknown key, a value of the wrong kind or an unknown code is
// refused with a message naming the field (ortaga::fiscal::json::ErroEntrada).

#include "OrtaCTeClasses.h"

#include <QByteArray>

namespace ortaga::fiscal::cte::ferramenta {

void LerCTeJson(const QByteArray& texto, TCTe& cte);

} // namespace ortaga::fiscal::cte::ferramenta

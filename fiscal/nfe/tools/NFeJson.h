#pragma once

// An NF-e or NFC-e described in JSON, read into the document model. Keys are the model's group and field
// names ("Ide", "Emit", "EnderEmit", "Det", "Prod", "Imposto", "ICMS", "Total", "ICMSTot", "Transp", ...);
// codes are text in the layout's codes ("tpNF": "1", "CST": "00"), money and quantities decimal text
// ("12.50"), dates "2026-12-01" or "2026-12-01T10:00:00" (local time). Lists are arrays of objects; the
// payments are "pag": {"detPag": [...], "vTroco": "0.00"}. An unknown key, a value of the wrong kind or an
// unknown code is refused with a message naming the field.

#include "OrtaNFeClasses.h"
#include "xml/LeitorJson.h"

namespace ortaga::fiscal::nfe::ferramenta {

using json::ErroEntrada;

// Fills `nfe` from the JSON text (layout version 4.00); raises ErroEntrada.
void LerNFeJson(const QByteArray& json, TNFe& nfe);

} // namespace ortaga::fiscal::nfe::ferramenta

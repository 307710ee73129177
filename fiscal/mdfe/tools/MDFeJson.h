#pragma once

// An MDF-e described in JSON, read into the document model and the writer's settings. Keys are the model's
// field names (the layout's tags); enumerations are given by their layout codes as text ("tpEmit": "2",
// "tpRod": "03"), money and quantities as decimal text ("1234.56"), dates as "2024-05-10" and date-times as
// "2024-05-10T14:30:00" (local time, the offset is the writer's). Lists are arrays of objects. An unknown
// key, a value of the wrong kind or an unknown code is refused with a message naming the field.

#include "OrtaMDFeXmlWriter.h"

#include "Erro.h"

#include <QByteArray>

namespace ortaga::fiscal::mdfe::ferramenta {

class ErroEntrada : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

// Fills `mdfe` and the settings of `writer` (which writes that model) from the JSON text; raises ErroEntrada.
//   "versao": "3.00" or "1.00" (default "3.00");
//   "opcoes": {"fusoHorario": "UF" (the state table, default), "sistema" or a fixed "-03:00";
//              "IdCSRT", "CSRT", "ValidarInscricoes", "AjustarTagNro"};
//   the groups "ide", "emit", "rodo", "aereo", "aquav", "ferrov", "infDoc", "seg", "prodPred", "tot",
//   "lacres", "autXML", "infAdic", "infRespTec", "infMDFeSupl", "procMDFe" (the protocol) and "signature".
void LerMDFeJson(const QByteArray& json, TMDFe& mdfe, TMDFeXmlWriter& writer);

} // namespace ortaga::fiscal::mdfe::ferramenta

#pragma once

#include <QMap>
#include <QString>

namespace ortaga::cte_docs {
class TdmCTe;
}

// Points the CT-e data module of a window at the local SEFAZ: the test authority trusted, the CT-e and CT-e
// OS services of São Paulo (homologation) answered by the named fixture files, printing into a file instead
// of a printer. Kept apart because the CT-e component's headers carry their own "Configuracoes.h".
namespace ortaga::test {

void apontarSefazCTe(cte_docs::TdmCTe& dm, const QString& urlRespostas,
                     const QMap<QString, QString>& respostas, const QString& pasta);
// Prints of the DACTE printer open the window's preview (on) or go to the stand-in command (off).
void mostrarPreviaCTe(cte_docs::TdmCTe& dm, bool ligada);

} // namespace ortaga::test

#pragma once

#include "Conexao.h"

#include <QString>
#include <QVariantMap>

// The terminal row as read from the table, for this folder's settings and their tests; the windows get
// the typed TerminalPDV.
namespace ortaga::pos {

// The whole row of terminal `terminal`, every column by its name (empty when there is none).
QVariantMap linhaTerminal(Conexao& conexao, const QString& terminal);

} // namespace ortaga::pos

#pragma once

#include <QString>

namespace ortaga::ui {

// Switches the look of every window to the named style ("Windows", the plain look, for any other name);
// returns the style applied.
QString ConfiguraEstilo(const QString& Estilo);

} // namespace ortaga::ui

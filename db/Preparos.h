#pragma once

#include <QtGlobal>

namespace ortaga::internal {

// Statements this process has handed to the engine to prepare so far: benchmarks count them per user action.
quint64 preparosFeitos();
// Counts one statement handed to the engine to prepare.
void contarPreparo();

} // namespace ortaga::internal

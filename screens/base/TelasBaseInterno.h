#pragma once

// Helpers shared by the files of this folder.

#include <QString>

namespace ortaga::forms {

inline const QString kData = QStringLiteral("dd/MM/yyyy");

} // namespace ortaga::forms

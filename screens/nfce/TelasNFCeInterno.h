#pragma once

// Helpers shared by the files of this folder.

#include <QString>

inline const QString kData = QStringLiteral("dd/MM/yyyy");

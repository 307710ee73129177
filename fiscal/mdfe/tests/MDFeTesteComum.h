#pragma once

// Helpers shared by the files of this folder.

#include <QString>

inline const QString kChave = QStringLiteral("35240511222333000181580010000012341202405100");

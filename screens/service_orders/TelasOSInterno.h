#pragma once

// Helpers shared by the files of this folder.

#include <QString>

inline const QString kData = QStringLiteral("dd/MM/yyyy");

inline const QString kTela = QStringLiteral("MNServicos");

inline const char* const kSituacoes[] = {"", "A", "F", "C"};

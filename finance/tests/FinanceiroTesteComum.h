#pragma once

// Helpers shared by the files of this folder.

#include "Sessao.h"
#include <QString>

inline const ortaga::Sessao kSessao{7, QStringLiteral("ANA"), false, 1};

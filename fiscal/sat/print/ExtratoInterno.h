#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include "TextoImpressao.h"
#include "ufuncoes.h"
#include <QString>

namespace ortaga::fiscal::sat {

inline QString dinheiro(Currency v, const QString& mascara = QStringLiteral(",0.00")) {
    return danfe::FormatFloatBr(v, mascara);
}

inline QString cep(int v) {
    return FormatarCEP(QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')));
}

} // namespace ortaga::fiscal::sat

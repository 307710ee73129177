/*
 * Dates, profile texts and document situation tests shared as inline definitions, so several
 * sources can include them.
 */
#pragma once

// Helpers shared by the files of this folder.

#include "OrtaEFDBlocos.h"
#include <QDate>
#include <QString>

namespace ortaga::fiscal::sped::efd {

inline const QDate k2017(2017, 1, 1);

inline const QString kPerfilA = QStringLiteral("PerfilA");

inline const QString kPerfilB = QStringLiteral("PerfilB");

inline const QDate k2012_07(2012, 7, 1);

inline const QDate k2018(2018, 1, 1);

inline bool anulado(TOrtaCodSit s) {
    return s == sdCancelado || s == sdCanceladoExtemp || s == sdDoctoDenegado || s == sdDoctoNumInutilizada;
}

// The enum value itself is the index, so 6 gives "06"; a value below 0 or above sdRegimeEspecNEsp
// gives empty text.
inline const char* codSit2(TOrtaCodSit s) {
    static constexpr const char* kCod[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08"};
    return s >= 0 && s <= sdRegimeEspecNEsp ? kCod[s] : "";
}

inline bool semValor(TOrtaCodSit s) {
    return s == sdCancelado || s == sdCanceladoExtemp || s == sdDoctoDenegado || s == sdDoctoNumInutilizada;
}

} // namespace ortaga::fiscal::sped::efd

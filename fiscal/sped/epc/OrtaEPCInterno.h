#pragma once

// Helpers shared by the files of this folder.

#include "OrtaEPCBlocos.h"
#include <QDate>

namespace ortaga::fiscal::sped::epc {

// Before July 2012 a document without payment was coded 9, from then on 2.
inline const QDate k2012_07(2012, 7, 1);

// Cancelled, denied and voided documents carry their identification only.
inline bool semValores(TOrtaCodSit s) {
    return s == sdfCancelado || s == sdfExtCancelado || s == sdfDenegado || s == sdfInutilizado;
}

} // namespace ortaga::fiscal::sped::epc

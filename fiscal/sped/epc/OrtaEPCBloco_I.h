#pragma once

#include "OrtaEPCBloco.h"

// Registers of block I of the EFD Contribuições file (instituições financeiras).
namespace ortaga::fiscal::sped::epc {

class TRegistroI001 : public TOpenBlocos {};

class TRegistroI990 {
public:
    int QTD_LIN_I = 0;
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEPCBloco.h"

// Registers of block M of the EFD Contribuições file (apuração do PIS e da COFINS).
namespace ortaga::fiscal::sped::epc {

class TRegistroM001 : public TOpenBlocos {};

class TRegistroM990 {
public:
    int QTD_LIN_M = 0;
};

} // namespace ortaga::fiscal::sped::epc

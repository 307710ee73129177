#pragma once

#include "OrtaEPCBloco.h"

// Registers of block F of the EFD Contribuições file (demais operações).
namespace ortaga::fiscal::sped::epc {

class TRegistroF001 : public TOpenBlocos {};

class TRegistroF990 {
public:
    int QTD_LIN_F = 0;
};

} // namespace ortaga::fiscal::sped::epc

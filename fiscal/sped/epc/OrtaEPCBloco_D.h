#pragma once

#include "OrtaEPCBloco.h"

// Registers of block D of the EFD Contribuições file (serviços de transporte e comunicação).
namespace ortaga::fiscal::sped::epc {

class TRegistroD001 : public TOpenBlocos {};

class TRegistroD990 {
public:
    int QTD_LIN_D = 0;
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEPCBloco.h"

// Registers of block 1 of the EFD Contribuições file (complemento da escrituração).
namespace ortaga::fiscal::sped::epc {

class TRegistro1001 : public TOpenBlocos {};

class TRegistro1990 {
public:
    int QTD_LIN_1 = 0;
};

} // namespace ortaga::fiscal::sped::epc

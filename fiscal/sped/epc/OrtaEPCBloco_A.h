#pragma once

#include "OrtaEPCBloco.h"

// Registers of block A of the EFD Contribuições file (documentos de serviços).
namespace ortaga::fiscal::sped::epc {

class TRegistroA001 : public TOpenBlocos {};

class TRegistroA990 {
public:
    int QTD_LIN_A = 0;
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEPCBloco.h"

// Registers of block P of the EFD Contribuições file (contribuição previdenciária sobre a receita bruta).
namespace ortaga::fiscal::sped::epc {

class TRegistroP001 : public TOpenBlocos {};

class TRegistroP990 {
public:
    int QTD_LIN_P = 0;
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEFDBloco_0.h"
#include "OrtaEFDBloco_C.h"
#include "OrtaEFDBloco_D.h"
#include "OrtaEFDBloco_E.h"

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Hooks of the EFD ICMS/IPI file component, one object per block that has any. Handlers set here are
// stored in the block (blocks 0 and E) or read by it when it writes (block C: TEventsBloco_C and
// TChecksBloco_C). With no handler set, every block writes exactly the lines it builds.
namespace ortaga::fiscal::sped::efd {

class TEventsBloco_0 {
public:
    explicit TEventsBloco_0(TBloco_0* bloco) : FBloco(bloco) {}
    ORTA_EVENTOS_REGISTRO(0000, FBloco->Eventos0000)
    ORTA_EVENTOS_REGISTRO(0200, FBloco->Eventos0200)
    ORTA_EVENTOS_REGISTRO(0206, FBloco->Eventos0206)
    ORTA_EVENTOS_REGISTRO(0500, FBloco->Eventos0500)
    ORTA_EVENTOS_REGISTRO(0600, FBloco->Eventos0600)
    ORTA_EVENTOS_REGISTRO(0990, FBloco->Eventos0990)

private:
    TBloco_0* FBloco;
};

// Block B offers no hooks.
class TEventsBloco_B {};

class TEventsBloco_D {
public:
    explicit TEventsBloco_D(TBloco_D* bloco) : FBloco(bloco) {}
    ORTA_EVENTOS_REGISTRO(D100, FBloco->EventosD100)
    ORTA_EVENTOS_REGISTRO(D110, FBloco->EventosD110)
    ORTA_EVENTOS_REGISTRO(D510, FBloco->EventosD510)

private:
    TBloco_D* FBloco;
};

class TEventsBloco_E {
public:
    explicit TEventsBloco_E(TBloco_E* bloco) : FBloco(bloco) {}
    ORTA_EVENTOS_REGISTRO(E990, FBloco->EventosE990)

private:
    TBloco_E* FBloco;
};

} // namespace ortaga::fiscal::sped::efd

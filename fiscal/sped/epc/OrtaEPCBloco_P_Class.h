#pragma once

#include "OrtaEPCBloco_P.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block P of the EFD Contribuições file.
class TBloco_P : public TBlocoAbreFecha<TRegistroP001, TRegistroP990, &TRegistroP990::QTD_LIN_P> {
public:
    TBloco_P() : TBlocoAbreFecha('P') { CriaRegistros(); }

    TRegistroP001* RegistroP001New() { return FAbertura.get(); }
    TRegistroP001* RegistroP001() const { return FAbertura.get(); }
    TRegistroP990* RegistroP990() const { return FFechamento.get(); }

    void WriteRegistroP001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroP990() { WriteFechamento(); }

    // From 2025 the block has no opener, and nothing under it.
    void WriteAbertura() override {
        if (DT_INI() < QDate(2025, 1, 1))
            TBlocoEPC::WriteAbertura();
    }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"P001", "P010", "P100", "P110",
                                                 "P199", "P200", "P210", "P990"};
        return kOrdem;
    }
};

} // namespace ortaga::fiscal::sped::epc

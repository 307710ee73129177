#pragma once

#include "OrtaEPCBloco_M.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block M of the EFD Contribuições file.
class TBloco_M : public TBlocoAbreFecha<TRegistroM001, TRegistroM990, &TRegistroM990::QTD_LIN_M> {
public:
    TBloco_M() : TBlocoAbreFecha('M') { CriaRegistros(); }

    TRegistroM001* RegistroM001New() { return FAbertura.get(); }
    TRegistroM001* RegistroM001() const { return FAbertura.get(); }
    TRegistroM990* RegistroM990() const { return FFechamento.get(); }

    void WriteRegistroM001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroM990() { WriteFechamento(); }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {
            "M001", "M100", "M105", "M110", "M115", "M200", "M205", "M210", "M211", "M215", "M220",
            "M225", "M230", "M300", "M350", "M400", "M410", "M500", "M505", "M510", "M515", "M600",
            "M605", "M610", "M611", "M615", "M620", "M625", "M630", "M700", "M800", "M810", "M990"};
        return kOrdem;
    }
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEPCBloco_F.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block F of the EFD Contribuições file.
class TBloco_F : public TBlocoAbreFecha<TRegistroF001, TRegistroF990, &TRegistroF990::QTD_LIN_F> {
public:
    TBloco_F() : TBlocoAbreFecha('F') { CriaRegistros(); }

    TRegistroF001* RegistroF001New() { return FAbertura.get(); }
    TRegistroF001* RegistroF001() const { return FAbertura.get(); }
    TRegistroF990* RegistroF990() const { return FFechamento.get(); }

    void WriteRegistroF001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroF990() { WriteFechamento(); }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {
            "F001", "F010", "F100", "F111", "F120", "F129", "F130", "F139", "F150", "F200", "F205", "F210",
            "F211", "F500", "F510", "F525", "F550", "F559", "F560", "F600", "F700", "F800", "F990"};
        return kOrdem;
    }
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEPCBloco_1.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block 1 of the EFD Contribuições file.
class TBloco_1 : public TBlocoAbreFecha<TRegistro1001, TRegistro1990, &TRegistro1990::QTD_LIN_1> {
public:
    TBloco_1() : TBlocoAbreFecha('1') { CriaRegistros(); }

    TRegistro1001* Registro1001New() { return FAbertura.get(); }
    TRegistro1001* Registro1001() const { return FAbertura.get(); }
    TRegistro1990* Registro1990() const { return FFechamento.get(); }

    void WriteRegistro1001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistro1990() { WriteFechamento(); }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {
            "1001", "1010", "1011", "1020", "1050", "1100", "1101", "1102", "1200", "1210", "1220", "1300",
            "1500", "1501", "1502", "1600", "1610", "1620", "1700", "1800", "1809", "1900", "1990"};
        return kOrdem;
    }
};

} // namespace ortaga::fiscal::sped::epc

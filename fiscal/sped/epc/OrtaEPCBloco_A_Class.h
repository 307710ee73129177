#pragma once

#include "OrtaEPCBloco_A.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block A of the EFD Contribuições file.
class TBloco_A : public TBlocoAbreFecha<TRegistroA001, TRegistroA990, &TRegistroA990::QTD_LIN_A> {
public:
    TBloco_A() : TBlocoAbreFecha('A') { CriaRegistros(); }

    TRegistroA001* RegistroA001New() { return FAbertura.get(); }
    TRegistroA001* RegistroA001() const { return FAbertura.get(); }
    TRegistroA990* RegistroA990() const { return FFechamento.get(); }

    void WriteRegistroA001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroA990() { WriteFechamento(); }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"A001", "A010", "A100", "A110",
                                                 "A111", "A120", "A170", "A990"};
        return kOrdem;
    }
};

} // namespace ortaga::fiscal::sped::epc

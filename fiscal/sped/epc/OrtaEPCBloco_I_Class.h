#pragma once

#include "OrtaEPCBloco_I.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block I of the EFD Contribuições file.
class TBloco_I : public TBlocoAbreFecha<TRegistroI001, TRegistroI990, &TRegistroI990::QTD_LIN_I> {
public:
    TBloco_I() : TBlocoAbreFecha('I') { CriaRegistros(); }

    TRegistroI001* RegistroI001New() { return FAbertura.get(); }
    TRegistroI001* RegistroI001() const { return FAbertura.get(); }
    TRegistroI990* RegistroI990() const { return FFechamento.get(); }

    void WriteRegistroI001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroI990() { WriteFechamento(); }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"I001", "I010", "I100", "I199", "I200",
                                                 "I299", "I300", "I399", "I990"};
        return kOrdem;
    }
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEPCBloco_I.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block I of the EFD Contribuições file. It may be written in portions: each call writes the
// establishments (I010) added since the previous one, or else what was added under the last one, and
// frees the written revenue records.
class TBloco_I : public TBlocoAbreFecha<TRegistroI001, TRegistroI990, &TRegistroI990::QTD_LIN_I> {
public:
    TBloco_I() : TBlocoAbreFecha('I') { CriaRegistros(); }

    TRegistroI001* RegistroI001New() { return FAbertura.get(); }
    TRegistroI010* RegistroI010New() { return FAbertura->RegistroI010.New(); }
    TRegistroI100* RegistroI100New() { return I010("I100")->RegistroI100.New(); }
    TRegistroI199* RegistroI199New() { return I100("I199")->RegistroI199.New(); }
    TRegistroI200* RegistroI200New() { return I100("I200")->RegistroI200.New(); }
    TRegistroI299* RegistroI299New() { return I200("I299")->RegistroI299.New(); }
    TRegistroI300* RegistroI300New() { return I200("I300")->RegistroI300.New(); }
    TRegistroI399* RegistroI399New() {
        return efd::UltimoPai<EOrtaSPEDException>(I200("I399")->RegistroI300, "I399", "I300")
            ->RegistroI399.New();
    }

    TRegistroI001* RegistroI001() const { return FAbertura.get(); }
    TRegistroI990* RegistroI990() const { return FFechamento.get(); }

    void WriteRegistroI001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroI990() { WriteFechamento(); }

    // Lines written per register; RegistroI010Count is also the number of establishments written.
    int RegistroI010Count() const { return LinhasDoRegistro("I010"); }
    int RegistroI100Count() const { return LinhasDoRegistro("I100"); }
    int RegistroI199Count() const { return LinhasDoRegistro("I199"); }
    int RegistroI200Count() const { return LinhasDoRegistro("I200"); }
    int RegistroI299Count() const { return LinhasDoRegistro("I299"); }
    int RegistroI300Count() const { return LinhasDoRegistro("I300"); }
    int RegistroI399Count() const { return LinhasDoRegistro("I399"); }

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"I001", "I010", "I100", "I199", "I200",
                                                 "I299", "I300", "I399", "I990"};
        return kOrdem;
    }

private:
    TRegistroI010* I010(const char* filho) const {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroI010, filho, "I010");
    }
    TRegistroI100* I100(const char* filho) const {
        return efd::UltimoPai<EOrtaSPEDException>(I010(filho)->RegistroI100, filho, "I100");
    }
    TRegistroI200* I200(const char* filho) const {
        return efd::UltimoPai<EOrtaSPEDException>(I100(filho)->RegistroI200, filho, "I200");
    }
    void WriteRegistroI010(TRegistroI010* RegI010);
    void WriteRegistroI100(TRegistroI010* RegI010);
};

} // namespace ortaga::fiscal::sped::epc

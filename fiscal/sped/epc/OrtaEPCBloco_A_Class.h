#pragma once

#include "OrtaEPCBloco_A.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block A of the EFD Contribuições file. New documents go under the last establishment (A010), their
// children under its last document; creating one without its parent raises. The block may be written in
// portions: each portion writes what was added since the previous one and frees it.
class TBloco_A : public TBlocoAbreFecha<TRegistroA001, TRegistroA990, &TRegistroA990::QTD_LIN_A> {
public:
    TBloco_A() : TBlocoAbreFecha('A') { CriaRegistros(); }

    TRegistroA001* RegistroA001New() { return FAbertura.get(); }
    TRegistroA010* RegistroA010New() { return FAbertura->RegistroA010.New(); }
    TRegistroA100* RegistroA100New() { return A010("A100")->RegistroA100.New(); }
    TRegistroA110* RegistroA110New() { return A100("A110")->RegistroA110.New(); }
    TRegistroA111* RegistroA111New() { return A100("A111")->RegistroA111.New(); }
    TRegistroA120* RegistroA120New() { return A100("A120")->RegistroA120.New(); }
    TRegistroA170* RegistroA170New() { return A100("A170")->RegistroA170.New(); }

    TRegistroA001* RegistroA001() const { return FAbertura.get(); }
    TRegistroA990* RegistroA990() const { return FFechamento.get(); }

    // A001 (once per generation) and, with data, what was added since the previous portion.
    void WriteRegistroA001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroA990() { WriteFechamento(); }

    // Lines written per register; RegistroA010Count is also the number of establishments written.
    int RegistroA010Count() const { return LinhasDoRegistro("A010"); }
    int RegistroA100Count() const { return LinhasDoRegistro("A100"); }
    int RegistroA110Count() const { return LinhasDoRegistro("A110"); }
    int RegistroA111Count() const { return LinhasDoRegistro("A111"); }
    int RegistroA120Count() const { return LinhasDoRegistro("A120"); }
    int RegistroA170Count() const { return LinhasDoRegistro("A170"); }

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"A001", "A010", "A100", "A110",
                                                 "A111", "A120", "A170", "A990"};
        return kOrdem;
    }

private:
    TRegistroA010* A010(const char* filho) const;
    TRegistroA100* A100(const char* filho) const;
    void WriteRegistroA010(TRegistroA010* RegA010);
    void WriteRegistroA100(TRegistroA010* RegA010);
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEPCBloco_C.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block C of the EFD Contribuições file. New documents and consolidations go under the last
// establishment (C010), their children under its last document or consolidation; creating one without
// its parent raises. The block may be written in portions: each portion writes what was added since the
// previous one and frees it.
class TBloco_C : public TBlocoAbreFecha<TRegistroC001, TRegistroC990, &TRegistroC990::QTD_LIN_C> {
public:
    TBloco_C() : TBlocoAbreFecha('C') { CriaRegistros(); }

    TRegistroC001* RegistroC001New() { return FAbertura.get(); }
    TRegistroC010* RegistroC010New() { return FAbertura->RegistroC010.New(); }
    TRegistroC100* RegistroC100New() { return C010("C100")->RegistroC100.New(); }
    TRegistroC110* RegistroC110New() { return C100("C110")->RegistroC110.New(); }
    TRegistroC111* RegistroC111New() { return C100("C111")->RegistroC111.New(); }
    TRegistroC120* RegistroC120New() { return C100("C120")->RegistroC120.New(); }
    TRegistroC170* RegistroC170New() { return C100("C170")->RegistroC170.New(); }
    TRegistroC175* RegistroC175New() { return C100("C175")->RegistroC175.New(); }
    TRegistroC180* RegistroC180New() { return C010("C180")->RegistroC180.New(); }
    TRegistroC181* RegistroC181New() { return C180("C181")->RegistroC181.New(); }
    TRegistroC185* RegistroC185New() { return C180("C185")->RegistroC185.New(); }
    TRegistroC188* RegistroC188New() { return C180("C188")->RegistroC188.New(); }
    TRegistroC190* RegistroC190New() { return C010("C190")->RegistroC190.New(); }
    TRegistroC191* RegistroC191New() { return C190("C191")->RegistroC191.New(); }
    TRegistroC195* RegistroC195New() { return C190("C195")->RegistroC195.New(); }
    TRegistroC198* RegistroC198New() { return C190("C198")->RegistroC198.New(); }
    TRegistroC199* RegistroC199New() { return C190("C199")->RegistroC199.New(); }

    TRegistroC001* RegistroC001() const { return FAbertura.get(); }
    TRegistroC990* RegistroC990() const { return FFechamento.get(); }

    // C001 (once per generation) and, with data, what was added since the previous portion.
    void WriteRegistroC001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroC990() { WriteFechamento(); }

    // Lines written per register; RegistroC010Count is also the number of establishments written.
    int RegistroC010Count() const { return LinhasDoRegistro("C010"); }
    int RegistroC100Count() const { return LinhasDoRegistro("C100"); }
    int RegistroC110Count() const { return LinhasDoRegistro("C110"); }
    int RegistroC111Count() const { return LinhasDoRegistro("C111"); }
    int RegistroC120Count() const { return LinhasDoRegistro("C120"); }
    int RegistroC170Count() const { return LinhasDoRegistro("C170"); }
    int RegistroC175Count() const { return LinhasDoRegistro("C175"); }
    int RegistroC180Count() const { return LinhasDoRegistro("C180"); }
    int RegistroC181Count() const { return LinhasDoRegistro("C181"); }
    int RegistroC185Count() const { return LinhasDoRegistro("C185"); }
    int RegistroC188Count() const { return LinhasDoRegistro("C188"); }
    int RegistroC190Count() const { return LinhasDoRegistro("C190"); }
    int RegistroC191Count() const { return LinhasDoRegistro("C191"); }
    int RegistroC195Count() const { return LinhasDoRegistro("C195"); }
    int RegistroC198Count() const { return LinhasDoRegistro("C198"); }
    int RegistroC199Count() const { return LinhasDoRegistro("C199"); }

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

private:
    TRegistroC010* C010(const char* filho) const;
    TRegistroC100* C100(const char* filho) const;
    TRegistroC180* C180(const char* filho) const;
    TRegistroC190* C190(const char* filho) const;

    // The documents and consolidations of an establishment not written yet; the lists are emptied.
    void WriteFilhosC010(TRegistroC010* RegC010);
    void WriteRegistroC010(TRegistroC010* RegC010);
    void WriteRegistroC100(TRegistroC010* RegC010);
    void WriteRegistroC110(TRegistroC100* RegC100);
    void WriteRegistroC111(TRegistroC100* RegC100);
    void WriteRegistroC120(TRegistroC100* RegC100);
    void WriteRegistroC170(TRegistroC100* RegC100);
    void WriteRegistroC175(TRegistroC100* RegC100);
    void WriteRegistroC180(TRegistroC010* RegC010);
    void WriteRegistroC181(TRegistroC180* RegC180);
    void WriteRegistroC185(TRegistroC180* RegC180);
    void WriteRegistroC188(TRegistroC180* RegC180);
    void WriteRegistroC190(TRegistroC010* RegC010);
    void WriteRegistroC191(TRegistroC190* RegC190);
    void WriteRegistroC195(TRegistroC190* RegC190);
    void WriteRegistroC198(TRegistroC190* RegC190);
    void WriteRegistroC199(TRegistroC190* RegC190);
};

} // namespace ortaga::fiscal::sped::epc

/*
 * Keeps the block's records as a tree and lets callers create, write and count them by register
 * code. A creator takes no parent argument: it hangs the new record from the last one above it, so
 * the order of the calls decides the nesting. WriteRegistroF001 writes the opener and the tree,
 * and WriteRegistroF990 writes the closer. Creators and writers share FAbertura, while the
 * counters ask the base class.
 */
#pragma once

#include "OrtaEPCBloco_F.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block F of the EFD Contribuições file. New registers go under the last establishment (F010), their
// children under its last parent register; creating one without its parent raises.
class TBloco_F : public TBlocoAbreFecha<TRegistroF001, TRegistroF990, &TRegistroF990::QTD_LIN_F> {
public:
    // The creators below dereference FAbertura without testing it, so the registers have to exist
    // before the constructor returns.
    TBloco_F() : TBlocoAbreFecha('F') { CriaRegistros(); }

    // Creates nothing despite the name: it returns the opener the block already owns, so callers
    // must not delete it.
    TRegistroF001* RegistroF001New() { return FAbertura.get(); }
    // Needs no earlier record, since it hangs from the opener. From here on the child creators
    // target this establishment and can no longer reach the previous one.
    TRegistroF010* RegistroF010New() { return FAbertura->RegistroF010.New(); }
    // The string names the register being created, not the parent; F010() passes it on for the
    // lookup of the parent.
    TRegistroF100* RegistroF100New() { return F010("F100")->RegistroF100.New(); }
    TRegistroF120* RegistroF120New() { return F010("F120")->RegistroF120.New(); }
    TRegistroF130* RegistroF130New() { return F010("F130")->RegistroF130.New(); }
    TRegistroF150* RegistroF150New() { return F010("F150")->RegistroF150.New(); }
    TRegistroF200* RegistroF200New() { return F010("F200")->RegistroF200.New(); }
    TRegistroF500* RegistroF500New() { return F010("F500")->RegistroF500.New(); }
    TRegistroF510* RegistroF510New() { return F010("F510")->RegistroF510.New(); }
    TRegistroF525* RegistroF525New() { return F010("F525")->RegistroF525.New(); }
    TRegistroF550* RegistroF550New() { return F010("F550")->RegistroF550.New(); }
    TRegistroF560* RegistroF560New() { return F010("F560")->RegistroF560.New(); }
    TRegistroF600* RegistroF600New() { return F010("F600")->RegistroF600.New(); }
    TRegistroF700* RegistroF700New() { return F010("F700")->RegistroF700.New(); }
    TRegistroF800* RegistroF800New() { return F010("F800")->RegistroF800.New(); }
    // Looks up twice: the last F010, then the last F100 inside it. After F010 A, F100, F010 B, a
    // call here raises, because B has no F100 yet, even though A has one.
    TRegistroF111* RegistroF111New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F111")->RegistroF100, "F111", "F100")
            ->RegistroF111.New();
    }
    TRegistroF129* RegistroF129New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F129")->RegistroF120, "F129", "F120")
            ->RegistroF129.New();
    }
    TRegistroF139* RegistroF139New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F139")->RegistroF130, "F139", "F130")
            ->RegistroF139.New();
    }
    TRegistroF210* RegistroF210New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F210")->RegistroF200, "F210", "F200")
            ->RegistroF210.New();
    }
    // Hangs from F200, beside F210 and not below it, so it can be created without any F210.
    TRegistroF211* RegistroF211New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F211")->RegistroF200, "F211", "F200")
            ->RegistroF211.New();
    }
    // Only the last F500 matters here, whatever was created in between: after F500 and then F510,
    // an F509 still goes under that F500, while an F519 goes under the F510.
    TRegistroF509* RegistroF509New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F509")->RegistroF500, "F509", "F500")
            ->RegistroF509.New();
    }
    TRegistroF519* RegistroF519New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F519")->RegistroF510, "F519", "F510")
            ->RegistroF519.New();
    }
    TRegistroF559* RegistroF559New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F559")->RegistroF550, "F559", "F550")
            ->RegistroF559.New();
    }
    TRegistroF569* RegistroF569New() {
        return efd::UltimoPai<EOrtaSPEDException>(F010("F569")->RegistroF560, "F569", "F560")
            ->RegistroF569.New();
    }
    // The F205 of the last F200 (one per unit, created with it).
    TRegistroF205* RegistroF205New() {
        // Returns the address of a member of the F200, so a second call for the same F200 gives
        // the same record again, and the pointer is good only while that F200 lives.
        return &efd::UltimoPai<EOrtaSPEDException>(F010("F205")->RegistroF200, "F205", "F200")->RegistroF205;
    }

    TRegistroF001* RegistroF001() const { return FAbertura.get(); }
    TRegistroF990* RegistroF990() const { return FFechamento.get(); }

    // The opener has to precede the registers under it. The closer is a separate call, to be made
    // after this one.
    void WriteRegistroF001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroF990() { WriteFechamento(); }

    // Lines written per register.
    int RegistroF010Count() const { return LinhasDoRegistro("F010"); }
    // Records that were created but not yet written do not show in these numbers.
    int RegistroF100Count() const { return LinhasDoRegistro("F100"); }
    int RegistroF111Count() const { return LinhasDoRegistro("F111"); }
    int RegistroF120Count() const { return LinhasDoRegistro("F120"); }
    int RegistroF129Count() const { return LinhasDoRegistro("F129"); }
    int RegistroF130Count() const { return LinhasDoRegistro("F130"); }
    int RegistroF139Count() const { return LinhasDoRegistro("F139"); }
    int RegistroF150Count() const { return LinhasDoRegistro("F150"); }
    int RegistroF200Count() const { return LinhasDoRegistro("F200"); }
    int RegistroF205Count() const { return LinhasDoRegistro("F205"); }
    int RegistroF210Count() const { return LinhasDoRegistro("F210"); }
    int RegistroF211Count() const { return LinhasDoRegistro("F211"); }
    int RegistroF500Count() const { return LinhasDoRegistro("F500"); }
    int RegistroF509Count() const { return LinhasDoRegistro("F509"); }
    int RegistroF510Count() const { return LinhasDoRegistro("F510"); }
    int RegistroF519Count() const { return LinhasDoRegistro("F519"); }
    int RegistroF525Count() const { return LinhasDoRegistro("F525"); }
    int RegistroF550Count() const { return LinhasDoRegistro("F550"); }
    int RegistroF559Count() const { return LinhasDoRegistro("F559"); }
    int RegistroF560Count() const { return LinhasDoRegistro("F560"); }
    int RegistroF569Count() const { return LinhasDoRegistro("F569"); }
    int RegistroF600Count() const { return LinhasDoRegistro("F600"); }
    int RegistroF700Count() const { return LinhasDoRegistro("F700"); }
    int RegistroF800Count() const { return LinhasDoRegistro("F800"); }

protected:
    void WriteArvore() override;
    // The array is static because the span only points at it; a local array would be gone when the
    // method returns. Codes run in ascending order from opener to closer, which puts each child
    // after its parent.
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"F001", "F010", "F100", "F111", "F120", "F129", "F130",
                                                 "F139", "F150", "F200", "F205", "F210", "F211", "F500",
                                                 "F509", "F510", "F519", "F525", "F550", "F559", "F560",
                                                 "F569", "F600", "F700", "F800", "F990"};
        return kOrdem;
    }

private:
    // Finds the last establishment and never creates one. It is const but returns a modifiable
    // record, because the creators add children through it.
    TRegistroF010* F010(const char* filho) const {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroF010, filho, "F010");
    }
    void WriteRegistroF010(TRegistroF010* RegF010);
    // The writers of the F010 children take the establishment, not a single record, so each has
    // the whole list of its register at hand. Second-level registers such as F111 or F205 have no
    // writer declared here.
    void WriteRegistroF100(TRegistroF010* RegF010);
    void WriteRegistroF120(TRegistroF010* RegF010);
    void WriteRegistroF130(TRegistroF010* RegF010);
    void WriteRegistroF150(TRegistroF010* RegF010);
    void WriteRegistroF200(TRegistroF010* RegF010);
    void WriteRegistroF500(TRegistroF010* RegF010);
    void WriteRegistroF510(TRegistroF010* RegF010);
    void WriteRegistroF525(TRegistroF010* RegF010);
    void WriteRegistroF550(TRegistroF010* RegF010);
    void WriteRegistroF560(TRegistroF010* RegF010);
    void WriteRegistroF600(TRegistroF010* RegF010);
    void WriteRegistroF700(TRegistroF010* RegF010);
    void WriteRegistroF800(TRegistroF010* RegF010);
};

} // namespace ortaga::fiscal::sped::epc

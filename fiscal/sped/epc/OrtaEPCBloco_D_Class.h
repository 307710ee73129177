/*
 * Builds and counts the D registers of the file as a tree: opening record, establishments,
 * documents, then each document's children. A caller adds records from the top down, because each
 * creation method looks up the current last parent and appends to that parent's list. Writing is
 * then split in two calls, WriteRegistroD001 for the opening line and the body and
 * WriteRegistroD990 for the closing line, so they have to run in that order. The opening and
 * closing records are held by the base class, and the methods here reach the whole tree through
 * FAbertura.
 */
#pragma once

#include "OrtaEPCBloco_D.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block D of the EFD Contribuições file. New documents go under the last establishment (D010), their
// children under its last document; creating one without its parent raises.
class TBloco_D : public TBlocoAbreFecha<TRegistroD001, TRegistroD990, &TRegistroD990::QTD_LIN_D> {
public:
    // RegistroD010New dereferences FAbertura without a test, so the opening record has to exist by
    // the time construction ends. The 'D' given to the base is the letter of this block.
    TBloco_D() : TBlocoAbreFecha('D') { CriaRegistros(); }

    // Despite its name this creates nothing: it hands back the one opening record, so repeated
    // calls return the same pointer and never start a second tree.
    TRegistroD001* RegistroD001New() { return FAbertura.get(); }
    TRegistroD010* RegistroD010New() { return FAbertura->RegistroD010.New(); }
    // The string names the child being created and goes to the parent lookup along with "D010". It
    // does not choose the list, so a copied method needs both the string and the member changed.
    TRegistroD100* RegistroD100New() { return D010("D100")->RegistroD100.New(); }
    TRegistroD200* RegistroD200New() { return D010("D200")->RegistroD200.New(); }
    TRegistroD300* RegistroD300New() { return D010("D300")->RegistroD300.New(); }
    TRegistroD350* RegistroD350New() { return D010("D350")->RegistroD350.New(); }
    TRegistroD500* RegistroD500New() { return D010("D500")->RegistroD500.New(); }
    TRegistroD600* RegistroD600New() { return D010("D600")->RegistroD600.New(); }
    // Two lookups run in turn: the last D010, then the last D100 inside that D010. A D100 of an
    // earlier establishment is never considered. With establishment A holding one D100 and a new,
    // empty establishment B, this call raises instead of attaching the D101 to A's document.
    TRegistroD101* RegistroD101New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D101")->RegistroD100, "D101", "D100")
            ->RegistroD101.New();
    }
    TRegistroD105* RegistroD105New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D105")->RegistroD100, "D105", "D100")
            ->RegistroD105.New();
    }
    TRegistroD111* RegistroD111New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D111")->RegistroD100, "D111", "D100")
            ->RegistroD111.New();
    }
    TRegistroD201* RegistroD201New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D201")->RegistroD200, "D201", "D200")
            ->RegistroD201.New();
    }
    TRegistroD205* RegistroD205New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D205")->RegistroD200, "D205", "D200")
            ->RegistroD205.New();
    }
    TRegistroD209* RegistroD209New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D209")->RegistroD200, "D209", "D200")
            ->RegistroD209.New();
    }
    // D300 has this single kind of child, and so does D350 with D359; the other documents take
    // three each.
    TRegistroD309* RegistroD309New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D309")->RegistroD300, "D309", "D300")
            ->RegistroD309.New();
    }
    TRegistroD359* RegistroD359New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D359")->RegistroD350, "D359", "D350")
            ->RegistroD359.New();
    }
    TRegistroD501* RegistroD501New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D501")->RegistroD500, "D501", "D500")
            ->RegistroD501.New();
    }
    TRegistroD505* RegistroD505New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D505")->RegistroD500, "D505", "D500")
            ->RegistroD505.New();
    }
    TRegistroD509* RegistroD509New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D509")->RegistroD500, "D509", "D500")
            ->RegistroD509.New();
    }
    TRegistroD601* RegistroD601New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D601")->RegistroD600, "D601", "D600")
            ->RegistroD601.New();
    }
    TRegistroD605* RegistroD605New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D605")->RegistroD600, "D605", "D600")
            ->RegistroD605.New();
    }
    TRegistroD609* RegistroD609New() {
        return efd::UltimoPai<EOrtaSPEDException>(D010("D609")->RegistroD600, "D609", "D600")
            ->RegistroD609.New();
    }

    // The method is const but the record it returns is not, so callers can change the opening
    // record through it.
    TRegistroD001* RegistroD001() const { return FAbertura.get(); }
    TRegistroD990* RegistroD990() const { return FFechamento.get(); }

    // The opening line has to come before the establishments it contains. The closing line is not
    // written here, which leaves the caller to ask for it once the body is done.
    void WriteRegistroD001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroD990() { WriteFechamento(); }

    // Lines written per register.
    int RegistroD010Count() const { return LinhasDoRegistro("D010"); }
    // The register code is the lookup key, so it must match the code under which the line was
    // written. Records that sit in the lists but have not been written are not what these methods
    // report.
    int RegistroD100Count() const { return LinhasDoRegistro("D100"); }
    int RegistroD101Count() const { return LinhasDoRegistro("D101"); }
    int RegistroD105Count() const { return LinhasDoRegistro("D105"); }
    int RegistroD111Count() const { return LinhasDoRegistro("D111"); }
    int RegistroD200Count() const { return LinhasDoRegistro("D200"); }
    int RegistroD201Count() const { return LinhasDoRegistro("D201"); }
    int RegistroD205Count() const { return LinhasDoRegistro("D205"); }
    int RegistroD209Count() const { return LinhasDoRegistro("D209"); }
    int RegistroD300Count() const { return LinhasDoRegistro("D300"); }
    int RegistroD309Count() const { return LinhasDoRegistro("D309"); }
    int RegistroD350Count() const { return LinhasDoRegistro("D350"); }
    int RegistroD359Count() const { return LinhasDoRegistro("D359"); }
    int RegistroD500Count() const { return LinhasDoRegistro("D500"); }
    int RegistroD501Count() const { return LinhasDoRegistro("D501"); }
    int RegistroD505Count() const { return LinhasDoRegistro("D505"); }
    int RegistroD509Count() const { return LinhasDoRegistro("D509"); }
    int RegistroD600Count() const { return LinhasDoRegistro("D600"); }
    int RegistroD601Count() const { return LinhasDoRegistro("D601"); }
    int RegistroD605Count() const { return LinhasDoRegistro("D605"); }
    int RegistroD609Count() const { return LinhasDoRegistro("D609"); }

protected:
    void WriteArvore() override;
    // The codes run in file order, with a parent directly before its children: D200, then D201,
    // D205 and D209. A new register needs an entry here as well as its own writer.
    std::span<const char* const> OrdemCenso() const override {
        // The span only points at the array and owns nothing. Static storage keeps the array alive
        // after the return; a plain local array would leave the span dangling.
        static constexpr const char* kOrdem[] = {
            "D001", "D010", "D100", "D101", "D105", "D111", "D200", "D201", "D205", "D209", "D300", "D309",
            "D350", "D359", "D500", "D501", "D505", "D509", "D600", "D601", "D605", "D609", "D990"};
        return kOrdem;
    }

private:
    // Shared first step of the creation methods for documents and their children. The child's code
    // is passed through so that the lookup knows which register was asked for when there is no
    // D010 yet.
    TRegistroD010* D010(const char* filho) const {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroD010, filho, "D010");
    }
    // The writers take one establishment at a time, so a document is written under the D010 that
    // holds it and not under the last one created.
    void WriteRegistroD010(TRegistroD010* RegD010);
    void WriteRegistroD100(TRegistroD010* RegD010);
    void WriteRegistroD200(TRegistroD010* RegD010);
    void WriteRegistroD300(TRegistroD010* RegD010);
    void WriteRegistroD350(TRegistroD010* RegD010);
    void WriteRegistroD500(TRegistroD010* RegD010);
    void WriteRegistroD600(TRegistroD010* RegD010);
    void ChecaModelo(const char* reg, const char* lista, const QString& COD_MOD);
};

} // namespace ortaga::fiscal::sped::epc

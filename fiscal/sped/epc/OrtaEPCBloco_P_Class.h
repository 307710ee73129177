/*
 * Holds the records of block P while a caller fills them in, then writes them out. A child record
 * is stored inside its parent, so records are created in tree order: P010, P100, then P110 or
 * P199, and P200 before P210. WriteRegistroP001 puts out the opener and goes on to the records,
 * and WriteRegistroP990 closes the block. The start date of the period decides whether records are
 * written, so it must be set before the writing starts.
 */
#pragma once

#include "OrtaEPCBloco_P.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block P of the EFD Contribuições file. From 2025 nothing under the opener is written: the block is one
// without data, its opener and its closer, as every block of the file opens and closes.
class TBloco_P : public TBlocoAbreFecha<TRegistroP001, TRegistroP990, &TRegistroP990::QTD_LIN_P> {
public:
    TBloco_P() : TBlocoAbreFecha('P') { CriaRegistros(); }

    // Creates nothing: it hands out the opener that the block already owns, so a second call
    // returns the same record.
    TRegistroP001* RegistroP001New() { return FAbertura.get(); }
    // Does not look at the period: a record can be added for 2025 or later too, and WriteArvore
    // then passes over it.
    TRegistroP010* RegistroP010New() { return FAbertura->RegistroP010.New(); }
    TRegistroP100* RegistroP100New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroP010, "P100", "P010")
            ->RegistroP100.New();
    }
    TRegistroP110* RegistroP110New() { return P100("P110")->RegistroP110.New(); }
    TRegistroP199* RegistroP199New() { return P100("P199")->RegistroP199.New(); }
    TRegistroP200* RegistroP200New() { return FAbertura->RegistroP200.New(); }
    TRegistroP210* RegistroP210New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroP200, "P210", "P200")
            ->RegistroP210.New();
    }

    TRegistroP001* RegistroP001() const { return FAbertura.get(); }
    TRegistroP990* RegistroP990() const { return FFechamento.get(); }

    void WriteRegistroP001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroP990() { WriteFechamento(); }

    // IND_MOV is changed before the base call because the opener line is what carries it. For an
    // earlier period the value set by the caller stays as it is.
    void WriteAbertura() override {
        if (!ComRegistros())
            FAbertura->SetIND_MOV(imSemDados);
        TBlocoEPC::WriteAbertura();
    }

    int RegistroP010Count() const { return LinhasDoRegistro("P010"); }
    int RegistroP100Count() const { return LinhasDoRegistro("P100"); }
    int RegistroP110Count() const { return LinhasDoRegistro("P110"); }
    int RegistroP199Count() const { return LinhasDoRegistro("P199"); }
    int RegistroP200Count() const { return LinhasDoRegistro("P200"); }
    int RegistroP210Count() const { return LinhasDoRegistro("P210"); }

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override {
        // Static, because the returned span only points at the array and is used after this call
        // has ended.
        static constexpr const char* kOrdem[] = {"P001", "P010", "P100", "P110",
                                                 "P199", "P200", "P210", "P990"};
        return kOrdem;
    }

private:
    // Strict comparison: a period that starts on the very day named here already gives false, and
    // one that starts the day before still gives true.
    bool ComRegistros() const { return DT_INI() < QDate(2025, 1, 1); }
    // The P100 is sought only in the list of the P010 found first, so a child cannot land under a
    // P100 that belongs to another P010. filho names the register being created and goes to both
    // lookups.
    TRegistroP100* P100(const char* filho) const {
        TRegistroP010* p010 = efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroP010, filho, "P010");
        return efd::UltimoPai<EOrtaSPEDException>(p010->RegistroP100, filho, "P100");
    }
};

} // namespace ortaga::fiscal::sped::epc

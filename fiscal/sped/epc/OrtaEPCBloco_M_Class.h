/*
 * Holds the tree of block M records and gives callers the means to fill it, write it and count the
 * result. The New methods hang each record in the tree below FAbertura, always choosing the most
 * recently created parent, so records have to be created in hierarchical order. WriteRegistroM001
 * then writes the opening and the records, and WriteRegistroM990 the closing. The counters report
 * what was written, not what was created.
 */
#pragma once

#include "OrtaEPCBloco_M.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block M of the EFD Contribuições file. Registers go under the last parent of their chain; creating one
// without its parent raises. The block writes the values as the caller left them.
class TBloco_M : public TBlocoAbreFecha<TRegistroM001, TRegistroM990, &TRegistroM990::QTD_LIN_M> {
public:
    // The records are created here because the New methods dereference FAbertura without checking
    // it. The letter identifies the block, and the QTD_LIN_M member pointer in the base class
    // gives the shared code access to this block's line total.
    TBloco_M() : TBlocoAbreFecha('M') { CriaRegistros(); }

    // Despite the name it creates nothing: it returns the same opening record as RegistroM001, and
    // the block keeps ownership.
    TRegistroM001* RegistroM001New() { return FAbertura.get(); }
    // Each call appends another M100, which becomes the parent for the M105, M110 and M115 records
    // created afterwards.
    TRegistroM100* RegistroM100New() { return FAbertura->RegistroM100.New(); }
    TRegistroM105* RegistroM105New() {
        // The list is searched for its last M100 at the moment of the call. To add an M105 to an
        // earlier M100, the caller has to do it before creating the next one, or go through that
        // record's own list.
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM100, "M105", "M100")
            ->RegistroM105.New();
    }
    TRegistroM110* RegistroM110New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM100, "M110", "M100")
            ->RegistroM110.New();
    }
    TRegistroM115* RegistroM115New() {
        // Two lookups: the last M100, then the last M110 inside it. After M100, M110, M100, a call
        // raises even though an M110 exists, because the newest M100 has none yet.
        return efd::UltimoPai<EOrtaSPEDException>(
                   efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM100, "M115", "M100")->RegistroM110,
                   "M115", "M110")
            ->RegistroM115.New();
    }
    // Returns the address of the one M200 in the tree, so a second call gives back the same record
    // with the values already set. Its children M205 and M210 can be created without calling this
    // first.
    TRegistroM200* RegistroM200New() { return &FAbertura->RegistroM200; }
    TRegistroM205* RegistroM205New() { return FAbertura->RegistroM200.RegistroM205.New(); }
    // Appends on every call, unlike M200 itself, and the new record becomes the parent of all
    // later M211 to M230 calls.
    TRegistroM210* RegistroM210New() { return FAbertura->RegistroM200.RegistroM210.New(); }
    TRegistroM211* RegistroM211New() {
        // Needs an M210, but returns the member already inside it instead of appending. Two calls
        // under the same M210 reach the same M211; after a new M210 the call reaches a different
        // one.
        return &efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM200.RegistroM210, "M211", "M210")
                    ->RegistroM211;
    }
    TRegistroM215* RegistroM215New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM200.RegistroM210, "M215", "M210")
            ->RegistroM215.New();
    }
    TRegistroM220* RegistroM220New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM200.RegistroM210, "M220", "M210")
            ->RegistroM220.New();
    }
    TRegistroM225* RegistroM225New() {
        // The inner lookup finds the last M210 and the outer one the last M220 within it. If M210
        // number 1 has an M220 and number 2 has none, the call raises instead of falling back to
        // number 1.
        return efd::UltimoPai<EOrtaSPEDException>(
                   efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM200.RegistroM210, "M225", "M210")
                       ->RegistroM220,
                   "M225", "M220")
            ->RegistroM225.New();
    }
    TRegistroM230* RegistroM230New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM200.RegistroM210, "M230", "M210")
            ->RegistroM230.New();
    }
    TRegistroM300* RegistroM300New() { return FAbertura->RegistroM300.New(); }
    // A single record that is always present. Asking for it does not make it appear in the file;
    // that depends on VL_TOT_FOL being above zero when the block is written.
    TRegistroM350* RegistroM350New() { return &FAbertura->RegistroM350; }
    TRegistroM400* RegistroM400New() { return FAbertura->RegistroM400.New(); }
    TRegistroM410* RegistroM410New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM400, "M410", "M400")
            ->RegistroM410.New();
    }
    // Starts the COFINS credits. These parents are separate from the PIS ones: an M100 does not
    // serve as parent for an M505 or M510.
    TRegistroM500* RegistroM500New() { return FAbertura->RegistroM500.New(); }
    TRegistroM505* RegistroM505New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM500, "M505", "M500")
            ->RegistroM505.New();
    }
    TRegistroM510* RegistroM510New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM500, "M510", "M500")
            ->RegistroM510.New();
    }
    TRegistroM515* RegistroM515New() {
        return efd::UltimoPai<EOrtaSPEDException>(
                   efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM500, "M515", "M500")->RegistroM510,
                   "M515", "M510")
            ->RegistroM515.New();
    }
    // Same behaviour as RegistroM200New: one shared record, never a fresh one, and no precondition
    // for creating M605 or M610.
    TRegistroM600* RegistroM600New() { return &FAbertura->RegistroM600; }
    TRegistroM605* RegistroM605New() { return FAbertura->RegistroM600.RegistroM605.New(); }
    TRegistroM610* RegistroM610New() { return FAbertura->RegistroM600.RegistroM610.New(); }
    TRegistroM611* RegistroM611New() {
        // As with M211, the address of the member inside the last M610 is returned, so repeated
        // calls overwrite the same values.
        return &efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM600.RegistroM610, "M611", "M610")
                    ->RegistroM611;
    }
    TRegistroM615* RegistroM615New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM600.RegistroM610, "M615", "M610")
            ->RegistroM615.New();
    }
    TRegistroM620* RegistroM620New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM600.RegistroM610, "M620", "M610")
            ->RegistroM620.New();
    }
    TRegistroM625* RegistroM625New() {
        // Needs both an M610 and an M620 under that same M610. Creating a new M610 resets the
        // position, and an M620 has to be created again before the next M625.
        return efd::UltimoPai<EOrtaSPEDException>(
                   efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM600.RegistroM610, "M625", "M610")
                       ->RegistroM620,
                   "M625", "M620")
            ->RegistroM625.New();
    }
    TRegistroM630* RegistroM630New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM600.RegistroM610, "M630", "M610")
            ->RegistroM630.New();
    }
    TRegistroM700* RegistroM700New() { return FAbertura->RegistroM700.New(); }
    TRegistroM800* RegistroM800New() { return FAbertura->RegistroM800.New(); }
    TRegistroM810* RegistroM810New() {
        return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroM800, "M810", "M800")
            ->RegistroM810.New();
    }

    // The pointers returned here stay owned by the block and must not be deleted by the caller.
    TRegistroM001* RegistroM001() const { return FAbertura.get(); }
    TRegistroM990* RegistroM990() const { return FFechamento.get(); }

    // The opening line has to precede the records, so both steps are tied together in one call.
    // The tree must be complete by now, since records added later are not part of this pass.
    void WriteRegistroM001() {
        WriteAbertura();
        WriteRegistros();
    }
    // Kept as a separate call to be made after WriteRegistroM001, because the closing record
    // carries the block's line total.
    void WriteRegistroM990() { WriteFechamento(); }

    // Lines written per register.
    int RegistroM100Count() const { return LinhasDoRegistro("M100"); }
    int RegistroM105Count() const { return LinhasDoRegistro("M105"); }
    int RegistroM110Count() const { return LinhasDoRegistro("M110"); }
    int RegistroM115Count() const { return LinhasDoRegistro("M115"); }
    int RegistroM200Count() const { return LinhasDoRegistro("M200"); }
    int RegistroM205Count() const { return LinhasDoRegistro("M205"); }
    int RegistroM210Count() const { return LinhasDoRegistro("M210"); }
    // Depends on the company type: if 0000 does not mark a co-operative, no M211 is written and
    // the count stays 0, however many were filled.
    int RegistroM211Count() const { return LinhasDoRegistro("M211"); }
    int RegistroM215Count() const { return LinhasDoRegistro("M215"); }
    int RegistroM220Count() const { return LinhasDoRegistro("M220"); }
    int RegistroM225Count() const { return LinhasDoRegistro("M225"); }
    int RegistroM230Count() const { return LinhasDoRegistro("M230"); }
    int RegistroM300Count() const { return LinhasDoRegistro("M300"); }
    // Zero when the payroll total was not above zero, although the M350 object exists in the tree.
    int RegistroM350Count() const { return LinhasDoRegistro("M350"); }
    int RegistroM400Count() const { return LinhasDoRegistro("M400"); }
    int RegistroM410Count() const { return LinhasDoRegistro("M410"); }
    int RegistroM500Count() const { return LinhasDoRegistro("M500"); }
    int RegistroM505Count() const { return LinhasDoRegistro("M505"); }
    int RegistroM510Count() const { return LinhasDoRegistro("M510"); }
    int RegistroM515Count() const { return LinhasDoRegistro("M515"); }
    int RegistroM600Count() const { return LinhasDoRegistro("M600"); }
    int RegistroM605Count() const { return LinhasDoRegistro("M605"); }
    int RegistroM610Count() const { return LinhasDoRegistro("M610"); }
    int RegistroM611Count() const { return LinhasDoRegistro("M611"); }
    int RegistroM615Count() const { return LinhasDoRegistro("M615"); }
    int RegistroM620Count() const { return LinhasDoRegistro("M620"); }
    int RegistroM625Count() const { return LinhasDoRegistro("M625"); }
    int RegistroM630Count() const { return LinhasDoRegistro("M630"); }
    int RegistroM700Count() const { return LinhasDoRegistro("M700"); }
    int RegistroM800Count() const { return LinhasDoRegistro("M800"); }
    int RegistroM810Count() const { return LinhasDoRegistro("M810"); }

protected:
    // Supplies the block's own part of the writing: the records between the opening and the
    // closing line.
    void WriteArvore() override;
    // Lists the record names in file order, including the opening and closing ones that
    // WriteArvore does not write itself.
    std::span<const char* const> OrdemCenso() const override {
        // The array is static because the returned span only points at it; a plain local array
        // would be gone when the caller reads the span.
        static constexpr const char* kOrdem[] = {
            "M001", "M100", "M105", "M110", "M115", "M200", "M205", "M210", "M211", "M215", "M220",
            "M225", "M230", "M300", "M350", "M400", "M410", "M500", "M505", "M510", "M515", "M600",
            "M605", "M610", "M611", "M615", "M620", "M625", "M630", "M700", "M800", "M810", "M990"};
        return kOrdem;
    }

private:
    // Layout 005 on (the base adjustments of M210 and M610) and a co-operative (M211 and M611), from 0000.
    bool Versao310() const;
    // Controls only whether the M211 and M611 lines are written; the New methods for them do not
    // ask it and work for every kind of company.
    bool Cooperativa() const;
    void LinhaM105(const TRegistroM105& r);
    void LinhaM115(const TRegistroM115& r);
    void LinhaM110(const TRegistroM110& r);
    // Where a record has both methods, parents must be written through the GravaM one; calling
    // LinhaM110 alone would leave out the M115 details.
    void GravaM110(const TRegistroM110& r);
    void LinhaM100(const TRegistroM100& r);
    void GravaM100(const TRegistroM100& r);
    void LinhaM205(const TRegistroM205& r);
    void LinhaM211(const TRegistroM211& r);
    void LinhaM215(const TRegistroM215& r);
    void LinhaM225(const TRegistroM225& r);
    void LinhaM220(const TRegistroM220& r);
    void GravaM220(const TRegistroM220& r);
    void LinhaM230(const TRegistroM230& r);
    void LinhaM210(const TRegistroM210& r);
    void GravaM210(const TRegistroM210& r);
    void LinhaM200(const TRegistroM200& r);
    void GravaM200(const TRegistroM200& r);
    void LinhaM300(const TRegistroM300& r);
    void LinhaM350(const TRegistroM350& r);
    void LinhaM410(const TRegistroM410& r);
    void LinhaM400(const TRegistroM400& r);
    void GravaM400(const TRegistroM400& r);
    void LinhaM505(const TRegistroM505& r);
    void LinhaM515(const TRegistroM515& r);
    void LinhaM510(const TRegistroM510& r);
    void GravaM510(const TRegistroM510& r);
    void LinhaM500(const TRegistroM500& r);
    void GravaM500(const TRegistroM500& r);
    void LinhaM605(const TRegistroM605& r);
    void LinhaM611(const TRegistroM611& r);
    void LinhaM615(const TRegistroM615& r);
    void LinhaM625(const TRegistroM625& r);
    void LinhaM620(const TRegistroM620& r);
    void GravaM620(const TRegistroM620& r);
    void LinhaM630(const TRegistroM630& r);
    void LinhaM610(const TRegistroM610& r);
    void GravaM610(const TRegistroM610& r);
    void LinhaM600(const TRegistroM600& r);
    void GravaM600(const TRegistroM600& r);
    void LinhaM700(const TRegistroM700& r);
    void LinhaM810(const TRegistroM810& r);
    void LinhaM800(const TRegistroM800& r);
    void GravaM800(const TRegistroM800& r);
};

} // namespace ortaga::fiscal::sped::epc

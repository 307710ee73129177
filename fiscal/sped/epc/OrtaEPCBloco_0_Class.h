/*
 * Declares the object that collects the data of block 0 and writes it out. It owns three root
 * registers, and everything else hangs under 0001, so data goes in through the ...New() accessors
 * and comes out through the three public writers. Children attach to the parent created last,
 * which makes the order of the ...New() calls significant: establishment, then item, then item
 * details. The counts and the census describe lines already written and are meaningful only after
 * writing.
 */
#pragma once

#include "OrtaEPCBloco_0.h"

#include <memory>
#include <span>
#include <vector>

namespace ortaga::fiscal::sped::epc {

// Block 0 of the EFD Contribuições file. Participants, units, items, natures and texts belong to an
// establishment (0140): creating one before any 0140 raises.
class TBloco_0 : public TOrtaSPED {
public:
    // Creates the root registers, so a new object is ready to be filled.
    TBloco_0();

    // Discards everything collected so far and starts again with empty registers.
    void CriaRegistros() override;
    // After this call the object cannot be filled or written until CriaRegistros is called.
    void LiberaRegistros() override;

    // Despite the name nothing is created here: the root registers already exist, and repeated
    // calls return the same object.
    TRegistro0000* Registro0000New() { return FRegistro0000.get(); }
    TRegistro0001* Registro0001New() { return FRegistro0001.get(); }
    TRegistro0035* Registro0035New() { return FRegistro0001->Registro0035.New(); }
    TRegistro0100* Registro0100New() { return FRegistro0001->Registro0100.New(); }
    // 0110 is a member of 0001, not a list entry. A second call returns the same register, and
    // filling it again overwrites the first values.
    TRegistro0110* Registro0110New() { return &FRegistro0001->Registro0110; }
    TRegistro0111* Registro0111New() { return &FRegistro0001->Registro0110.Registro0111; }
    TRegistro0120* Registro0120New() { return FRegistro0001->Registro0120.New(); }
    TRegistro0140* Registro0140New() { return FRegistro0001->Registro0140.New(); }
    // One per establishment, held by value. It belongs to the 0140 created last, so fill it before
    // creating the next one.
    TRegistro0145* Registro0145New() { return &Ultimo0140("0145")->Registro0145; }
    TRegistro0150* Registro0150New() { return Ultimo0140("0150")->Registro0150.New(); }
    TRegistro0190* Registro0190New() { return Ultimo0140("0190")->Registro0190.New(); }
    TRegistro0200* Registro0200New() { return Ultimo0140("0200")->Registro0200.New(); }
    // Raises without a 0200 in the current establishment, even if an earlier establishment has
    // items.
    TRegistro0205* Registro0205New() { return Ultimo0200("0205")->Registro0205.New(); }
    TRegistro0206* Registro0206New() { return &Ultimo0200("0206")->Registro0206; }
    TRegistro0208* Registro0208New() { return &Ultimo0200("0208")->Registro0208; }
    TRegistro0400* Registro0400New() { return Ultimo0140("0400")->Registro0400.New(); }
    TRegistro0450* Registro0450New() { return Ultimo0140("0450")->Registro0450.New(); }
    TRegistro0500* Registro0500New() { return FRegistro0001->Registro0500.New(); }
    TRegistro0600* Registro0600New() { return FRegistro0001->Registro0600.New(); }
    // Created on the first call: 0900 is written only when asked for.
    TRegistro0900* Registro0900New();

    // These return the same pointers as the ...New() accessors above, and although the methods are
    // const the registers can be changed through them.
    TRegistro0000* Registro0000() const { return FRegistro0000.get(); }
    TRegistro0001* Registro0001() const { return FRegistro0001.get(); }
    TRegistro0990* Registro0990() const { return FRegistro0990.get(); }

    void WriteRegistro0000();
    // 0001 and, with data, everything under it.
    void WriteRegistro0001();
    // Call it after the other two writers, since it closes the block with the number of lines
    // written until then.
    void WriteRegistro0990();

    // Lines written per register.
    int Registro0035Count() const { return LinhasDoRegistro("0035"); }
    int Registro0100Count() const { return LinhasDoRegistro("0100"); }
    int Registro0110Count() const { return LinhasDoRegistro("0110"); }
    // At most one line each time the block is written, and only for non-cumulative or mixed
    // regimes that take credits by proportion.
    int Registro0111Count() const { return LinhasDoRegistro("0111"); }
    int Registro0120Count() const { return LinhasDoRegistro("0120"); }
    int Registro0140Count() const { return LinhasDoRegistro("0140"); }
    // Can be lower than the number of establishments, since 0145 is left out where it was not
    // filled in and for periods from 2025 on.
    int Registro0145Count() const { return LinhasDoRegistro("0145"); }
    int Registro0150Count() const { return LinhasDoRegistro("0150"); }
    int Registro0190Count() const { return LinhasDoRegistro("0190"); }
    int Registro0200Count() const { return LinhasDoRegistro("0200"); }
    int Registro0205Count() const { return LinhasDoRegistro("0205"); }
    int Registro0206Count() const { return LinhasDoRegistro("0206"); }
    int Registro0208Count() const { return LinhasDoRegistro("0208"); }
    int Registro0400Count() const { return LinhasDoRegistro("0400"); }
    int Registro0450Count() const { return LinhasDoRegistro("0450"); }
    int Registro0500Count() const { return LinhasDoRegistro("0500"); }
    int Registro0600Count() const { return LinhasDoRegistro("0600"); }
    int Registro0900Count() const { return LinhasDoRegistro("0900"); }

    // Census rows of the lines written, in census order.
    std::vector<TLinhaCenso> Censo() const;

private:
    // Parent lookups for the accessors above. The argument is the code of the child being created,
    // not of the parent.
    TRegistro0140* Ultimo0140(const char* filho) const;
    TRegistro0200* Ultimo0200(const char* filho) const;

    // Called from WriteRegistro0001 or from the writer of the parent, which passes itself as reg.
    // Calling one on its own would put lines in the wrong place in the file.
    void WriteRegistro0035(TRegistro0001* reg);
    void WriteRegistro0100(TRegistro0001* reg);
    void WriteRegistro0110(TRegistro0001* reg);
    void WriteRegistro0120(TRegistro0001* reg);
    void WriteRegistro0140(TRegistro0001* reg);
    void WriteRegistro0145(TRegistro0140* reg);
    void WriteRegistro0150(TRegistro0140* reg);
    void WriteRegistro0190(TRegistro0140* reg);
    void WriteRegistro0200(TRegistro0140* reg);
    void WriteRegistro0205(TRegistro0200* reg);
    void WriteRegistro0206(TRegistro0200* reg);
    void WriteRegistro0208(TRegistro0200* reg);
    void WriteRegistro0400(TRegistro0140* reg);
    void WriteRegistro0450(TRegistro0140* reg);
    void WriteRegistro0500(TRegistro0001* reg);
    void WriteRegistro0600(TRegistro0001* reg);
    void WriteRegistro0900(TRegistro0001* reg);

    // Sole owners of the registers. The accessors hand out plain pointers that stay valid only
    // until CriaRegistros, LiberaRegistros or the end of this object.
    std::unique_ptr<TRegistro0000> FRegistro0000;
    std::unique_ptr<TRegistro0001> FRegistro0001;
    std::unique_ptr<TRegistro0990> FRegistro0990;
};

} // namespace ortaga::fiscal::sped::epc

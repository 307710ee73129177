/*
 * Declares the block C model, through which callers build the register tree, write it and read the
 * line counts, and a thin holder that exposes the block's event hooks. Callers create an
 * establishment, then a document or consolidation, then its children, because each creation method
 * attaches to the last parent present. WriteRegistroC001 writes the opening and what has
 * accumulated, may be called again after more is added, and is followed at the end by
 * WriteRegistroC990. Pointers handed out for documents and their children are valid only until the
 * portion holding them is written.
 */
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
    // The methods below use FAbertura and FFechamento without checking them, so both registers
    // have to exist once the constructor is done.
    TBloco_C() : TBlocoAbreFecha('C') { CriaRegistros(); }

    // Creates nothing despite the name: it returns the one opening register the block owns, the
    // same as RegistroC001(), and calling it twice gives the same object.
    TRegistroC001* RegistroC001New() { return FAbertura.get(); }
    // Needs no parent lookup, as the establishments hang straight from the opening register. From
    // this call on, new documents go under the new establishment, and the previous one can't be
    // reached through these methods any more.
    TRegistroC010* RegistroC010New() { return FAbertura->RegistroC010.New(); }
    // After two calls to this method, RegistroC110New attaches to the second document. All
    // children of a document therefore have to be added before the next document is created.
    TRegistroC100* RegistroC100New() { return C010("C100")->RegistroC100.New(); }
    TRegistroC110* RegistroC110New() { return C100("C110")->RegistroC110.New(); }
    TRegistroC111* RegistroC111New() { return C100("C111")->RegistroC111.New(); }
    TRegistroC120* RegistroC120New() { return C100("C120")->RegistroC120.New(); }
    TRegistroC170* RegistroC170New() { return C100("C170")->RegistroC170.New(); }
    TRegistroC175* RegistroC175New() { return C100("C175")->RegistroC175.New(); }
    // Consolidations sit beside the documents under the establishment, so C180 and C190 don't need
    // a C100. Their children look for the last record of their own kind: a C181 can be added even
    // if a C100 was created after its C180.
    TRegistroC180* RegistroC180New() { return C010("C180")->RegistroC180.New(); }
    TRegistroC181* RegistroC181New() { return C180("C181")->RegistroC181.New(); }
    TRegistroC185* RegistroC185New() { return C180("C185")->RegistroC185.New(); }
    TRegistroC188* RegistroC188New() { return C180("C188")->RegistroC188.New(); }
    TRegistroC190* RegistroC190New() { return C010("C190")->RegistroC190.New(); }
    TRegistroC191* RegistroC191New() { return C190("C191")->RegistroC191.New(); }
    TRegistroC195* RegistroC195New() { return C190("C195")->RegistroC195.New(); }
    TRegistroC198* RegistroC198New() { return C190("C198")->RegistroC198.New(); }
    TRegistroC199* RegistroC199New() { return C190("C199")->RegistroC199.New(); }
    TRegistroC380* RegistroC380New() { return C010("C380")->RegistroC380.New(); }
    // Two lookups in a row: the last establishment, then its last C380. Both receive "C381", the
    // register being created, while the final argument names the parent searched for in that step.
    TRegistroC381* RegistroC381New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C381")->RegistroC380, "C381", "C380")
            ->RegistroC381.New();
    }
    TRegistroC385* RegistroC385New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C385")->RegistroC380, "C385", "C380")
            ->RegistroC385.New();
    }
    // A parent of its own beside C380; its C396 items attach to the last C395 and are not affected
    // by other documents created in between.
    TRegistroC395* RegistroC395New() { return C010("C395")->RegistroC395.New(); }
    TRegistroC396* RegistroC396New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C396")->RegistroC395, "C396", "C395")
            ->RegistroC396.New();
    }
    TRegistroC400* RegistroC400New() { return C010("C400")->RegistroC400.New(); }
    // The middle level of the deepest branch, C400 to C405 to C481 or C485. A new C400 starts with
    // no C405, so one must be created before the next C481 or C485.
    TRegistroC405* RegistroC405New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C405")->RegistroC400, "C405", "C400")
            ->RegistroC405.New();
    }
    TRegistroC481* RegistroC481New() { return C405("C481")->RegistroC481.New(); }
    TRegistroC485* RegistroC485New() { return C405("C485")->RegistroC485.New(); }
    // Hangs from C400 and not from C405, unlike C481 and C485, so it can be created on a C400 that
    // has no C405 yet.
    TRegistroC489* RegistroC489New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C489")->RegistroC400, "C489", "C400")
            ->RegistroC489.New();
    }
    // Consolidation at establishment level: although its code follows the C400 group, it needs no
    // C400.
    TRegistroC490* RegistroC490New() { return C010("C490")->RegistroC490.New(); }
    TRegistroC491* RegistroC491New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C491")->RegistroC490, "C491", "C490")
            ->RegistroC491.New();
    }
    TRegistroC495* RegistroC495New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C495")->RegistroC490, "C495", "C490")
            ->RegistroC495.New();
    }
    TRegistroC499* RegistroC499New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C499")->RegistroC490, "C499", "C490")
            ->RegistroC499.New();
    }
    // Its three kinds of children hang side by side from it, so C501, C505 and C509 can be created
    // in any sequence.
    TRegistroC500* RegistroC500New() { return C010("C500")->RegistroC500.New(); }
    TRegistroC501* RegistroC501New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C501")->RegistroC500, "C501", "C500")
            ->RegistroC501.New();
    }
    TRegistroC505* RegistroC505New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C505")->RegistroC500, "C505", "C500")
            ->RegistroC505.New();
    }
    TRegistroC509* RegistroC509New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C509")->RegistroC500, "C509", "C500")
            ->RegistroC509.New();
    }
    // Independent of C500: C601, C605 and C609 look only at the last C600 of the last
    // establishment.
    TRegistroC600* RegistroC600New() { return C010("C600")->RegistroC600.New(); }
    TRegistroC601* RegistroC601New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C601")->RegistroC600, "C601", "C600")
            ->RegistroC601.New();
    }
    TRegistroC605* RegistroC605New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C605")->RegistroC600, "C605", "C600")
            ->RegistroC605.New();
    }
    TRegistroC609* RegistroC609New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C609")->RegistroC600, "C609", "C600")
            ->RegistroC609.New();
    }
    // C810, C820 and C830 are siblings under it; none of them needs another to exist first.
    TRegistroC800* RegistroC800New() { return C010("C800")->RegistroC800.New(); }
    TRegistroC810* RegistroC810New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C810")->RegistroC800, "C810", "C800")
            ->RegistroC810.New();
    }
    TRegistroC820* RegistroC820New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C820")->RegistroC800, "C820", "C800")
            ->RegistroC820.New();
    }
    TRegistroC830* RegistroC830New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C830")->RegistroC800, "C830", "C800")
            ->RegistroC830.New();
    }
    // Opens the last group, with C870, C880 and C890 as direct children. They don't attach to a
    // C800, even when one was created more recently.
    TRegistroC860* RegistroC860New() { return C010("C860")->RegistroC860.New(); }
    TRegistroC870* RegistroC870New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C870")->RegistroC860, "C870", "C860")
            ->RegistroC870.New();
    }
    TRegistroC880* RegistroC880New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C880")->RegistroC860, "C880", "C860")
            ->RegistroC880.New();
    }
    TRegistroC890* RegistroC890New() {
        return efd::UltimoPai<EOrtaSPEDException>(C010("C890")->RegistroC860, "C890", "C860")
            ->RegistroC890.New();
    }

    // Hooks of the fiscal-device registers (see TWriteRegistroC481Event); kept with the block.
    TWriteRegistroC481Event FOnBeforeWriteRegistroC481;
    // These members have to stay reachable from outside the class, because TEventsBloco_C reads
    // and replaces them directly.
    TWriteRegistroC485Event FOnBeforeWriteRegistroC485;
    TWriteRegistroC491Event FOnBeforeWriteRegistroC491;
    TWriteRegistroC495Event FOnBeforeWriteRegistroC495;

    // Borrowed pointer; the block keeps ownership, so the caller must not delete it.
    TRegistroC001* RegistroC001() const { return FAbertura.get(); }
    TRegistroC990* RegistroC990() const { return FFechamento.get(); }

    // C001 (once per generation) and, with data, what was added since the previous portion.
    void WriteRegistroC001() {
        // The opening goes first because nothing of the block may precede C001. Calling this again
        // is how a further portion is written.
        WriteAbertura();
        WriteRegistros();
    }
    // Belongs after the last portion, as C990 closes the block. The base class is told through its
    // template argument that QTD_LIN_C is the closing register's field for the line total.
    void WriteRegistroC990() { WriteFechamento(); }

    // Lines written per register; RegistroC010Count is also the number of establishments written.
    int RegistroC010Count() const { return LinhasDoRegistro("C010"); }
    // Counts come from written lines and not from the lists, which are emptied after each portion:
    // with 3 documents in one portion and 2 in the next, this gives 5 while the list is empty.
    // Records created but not yet written aren't included.
    int RegistroC100Count() const { return LinhasDoRegistro("C100"); }
    int RegistroC110Count() const { return LinhasDoRegistro("C110"); }
    int RegistroC111Count() const { return LinhasDoRegistro("C111"); }
    int RegistroC120Count() const { return LinhasDoRegistro("C120"); }
    // Totals for children span the whole block, not one document: two documents with 4 and 6 items
    // give 10.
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
    int RegistroC380Count() const { return LinhasDoRegistro("C380"); }
    int RegistroC381Count() const { return LinhasDoRegistro("C381"); }
    int RegistroC385Count() const { return LinhasDoRegistro("C385"); }
    int RegistroC395Count() const { return LinhasDoRegistro("C395"); }
    int RegistroC396Count() const { return LinhasDoRegistro("C396"); }
    int RegistroC400Count() const { return LinhasDoRegistro("C400"); }
    int RegistroC405Count() const { return LinhasDoRegistro("C405"); }
    // The code passed must match the one the line was written with; the text is not checked by the
    // compiler, so a typo here wouldn't show at build time.
    int RegistroC481Count() const { return LinhasDoRegistro("C481"); }
    int RegistroC485Count() const { return LinhasDoRegistro("C485"); }
    int RegistroC489Count() const { return LinhasDoRegistro("C489"); }
    int RegistroC490Count() const { return LinhasDoRegistro("C490"); }
    int RegistroC491Count() const { return LinhasDoRegistro("C491"); }
    int RegistroC495Count() const { return LinhasDoRegistro("C495"); }
    int RegistroC499Count() const { return LinhasDoRegistro("C499"); }
    int RegistroC500Count() const { return LinhasDoRegistro("C500"); }
    int RegistroC501Count() const { return LinhasDoRegistro("C501"); }
    int RegistroC505Count() const { return LinhasDoRegistro("C505"); }
    int RegistroC509Count() const { return LinhasDoRegistro("C509"); }
    int RegistroC600Count() const { return LinhasDoRegistro("C600"); }
    int RegistroC601Count() const { return LinhasDoRegistro("C601"); }
    int RegistroC605Count() const { return LinhasDoRegistro("C605"); }
    int RegistroC609Count() const { return LinhasDoRegistro("C609"); }
    int RegistroC800Count() const { return LinhasDoRegistro("C800"); }
    int RegistroC810Count() const { return LinhasDoRegistro("C810"); }
    int RegistroC820Count() const { return LinhasDoRegistro("C820"); }
    int RegistroC830Count() const { return LinhasDoRegistro("C830"); }
    int RegistroC860Count() const { return LinhasDoRegistro("C860"); }
    int RegistroC870Count() const { return LinhasDoRegistro("C870"); }
    int RegistroC880Count() const { return LinhasDoRegistro("C880"); }
    int RegistroC890Count() const { return LinhasDoRegistro("C890"); }

protected:
    // The block's part of the writing process, holding everything between the opening and the
    // closing line.
    void WriteArvore() override;
    // Must list each register the block can write, so a new register needs an entry there besides
    // its writer and its count.
    std::span<const char* const> OrdemCenso() const override;

private:
    // These lookups are const yet return modifiable registers: the const covers the pointer
    // FAbertura, not the tree behind it. That lets a creation method append to what they return.
    TRegistroC010* C010(const char* filho) const;
    TRegistroC100* C100(const char* filho) const;
    TRegistroC180* C180(const char* filho) const;
    TRegistroC190* C190(const char* filho) const;
    // Reaches its register through C400, so it can fail at three levels instead of two.
    TRegistroC405* C405(const char* filho) const;

    // The documents and consolidations of an establishment not written yet; the lists are emptied.
    void WriteFilhosC010(TRegistroC010* RegC010);
    // Writes the C010 line and then calls WriteFilhosC010; for an establishment already in the
    // file only the latter may be called, or its line would appear twice.
    void WriteRegistroC010(TRegistroC010* RegC010);
    // Writers that take the establishment handle a whole list and empty it, hence the non-const
    // pointer.
    void WriteRegistroC100(TRegistroC010* RegC010);
    // Writers that take a document handle the children of that one record and leave the list to be
    // freed with it.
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
    // Consumer, fiscal-device, utility-service and SAT documents of the establishment.
    void WriteRegistroC380(TRegistroC010* RegC010);
    void WriteRegistroC395(TRegistroC010* RegC010);
    void WriteRegistroC400(TRegistroC010* RegC010);
    // Called for one C400 at a time, so that the C405 lines stay under the right device; the C481
    // and C485 writers repeat this one level down.
    void WriteRegistroC405(TRegistroC400* RegC400);
    void WriteRegistroC481(TRegistroC405* RegC405);
    void WriteRegistroC485(TRegistroC405* RegC405);
    void WriteRegistroC490(TRegistroC010* RegC010);
    // Takes a single C490, like the C495 writer, so both sets of lines follow the consolidation
    // they detail.
    void WriteRegistroC491(TRegistroC490* RegC490);
    void WriteRegistroC495(TRegistroC490* RegC490);
    void WriteRegistroC500(TRegistroC010* RegC010);
    void WriteRegistroC600(TRegistroC010* RegC010);
    void WriteRegistroC800(TRegistroC010* RegC010);
    void WriteRegistroC860(TRegistroC010* RegC010);
};

// The component's holder of the block C hooks: each property reads and writes the hook kept in the
// owner's block C.
class TEventsBloco_C {
public:
    // Borrows the block. The accessors use the pointer without checking it, so owner must not be
    // null and has to outlive this object.
    explicit TEventsBloco_C(TBloco_C* owner) : FOwner(owner) {}
    // Lets go of the pointer without deleting the block. Hooks that were set stay in force, since
    // they are stored in the block and not here.
    ~TEventsBloco_C() { FOwner = nullptr; }

    // Gives a reference to the hook inside the block, so a later Set call changes what the
    // reference shows; copy it to keep the earlier hook.
    const TWriteRegistroC481Event& OnBeforeWriteRegistroC481() const {
        return FOwner->FOnBeforeWriteRegistroC481;
    }
    // Taken by value and moved in, so a temporary costs no copy. It replaces the earlier hook
    // rather than adding to it, and two holders of the same block see each other's changes.
    void SetOnBeforeWriteRegistroC481(TWriteRegistroC481Event h) {
        FOwner->FOnBeforeWriteRegistroC481 = std::move(h);
    }
    const TWriteRegistroC485Event& OnBeforeWriteRegistroC485() const {
        return FOwner->FOnBeforeWriteRegistroC485;
    }
    void SetOnBeforeWriteRegistroC485(TWriteRegistroC485Event h) {
        FOwner->FOnBeforeWriteRegistroC485 = std::move(h);
    }
    // The C491 and C495 hooks belong to the C490 consolidation and are separate from those of C481
    // and C485; setting one pair doesn't affect the other.
    const TWriteRegistroC491Event& OnBeforeWriteRegistroC491() const {
        return FOwner->FOnBeforeWriteRegistroC491;
    }
    void SetOnBeforeWriteRegistroC491(TWriteRegistroC491Event h) {
        FOwner->FOnBeforeWriteRegistroC491 = std::move(h);
    }
    const TWriteRegistroC495Event& OnBeforeWriteRegistroC495() const {
        return FOwner->FOnBeforeWriteRegistroC495;
    }
    void SetOnBeforeWriteRegistroC495(TWriteRegistroC495Event h) {
        FOwner->FOnBeforeWriteRegistroC495 = std::move(h);
    }
    // A fixed text, the same for every instance, so it can't tell two holders apart.
    QString Name() const { return QStringLiteral("EventsBloco_C"); }

private:
    // Not owned; the only state of this class.
    TBloco_C* FOwner;
};

} // namespace ortaga::fiscal::sped::epc

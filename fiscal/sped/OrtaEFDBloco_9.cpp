/*
 * Creates the four records of block 9 and writes each kind as text lines. The caller fills them
 * and calls the writers in the order 9001, 9900, 9990, 9999, because the 9990 total depends on the
 * lines already written.
 */
#include "OrtaEFDBloco_9.h"

namespace ortaga::fiscal::sped::efd {

void TBloco_9::CriaRegistros() {
    FRegistro9001 = std::make_unique<TRegistro9001>();
    FRegistro9900 = std::make_unique<TRegistro9900List>();
    FRegistro9990 = std::make_unique<TRegistro9990>();
    FRegistro9999 = std::make_unique<TRegistro9999>();
    ZeraContagem();
}

// After this each writer returns without adding a line, until CriaRegistros runs again.
void TBloco_9::LiberaRegistros() {
    FRegistro9001.reset();
    FRegistro9900.reset();
    FRegistro9990.reset();
    FRegistro9999.reset();
}

void TBloco_9::WriteRegistro9001() {
    if (!FRegistro9001)
        return;
    TLinhaTXT l = Linha("9001");
    l.Int(FRegistro9001->IND_MOV());
    Add(l);
}

void TBloco_9::WriteRegistro9900() {
    if (!FRegistro9900)
        return;
    for (const TRegistro9900& r : *FRegistro9900) {
        TLinhaTXT l = Linha("9900");
        l.Txt(r.REG_BLC).Int(r.QTD_REG_BLC);
        Add(l);
    }
}

// With one 9001 line and ten 9900 lines written, LinhasGravadas() is 11 and the total is 13.
void TBloco_9::WriteRegistro9990() {
    if (!FRegistro9990)
        return;
    // The block's lines so far, this one and the 9999 line that follows.
    FRegistro9990->QTD_LIN_9 = LinhasGravadas() + 2;
    TLinhaTXT l = Linha("9990");
    l.Int(FRegistro9990->QTD_LIN_9);
    Add(l);
}

// QTD_LIN is written as the caller left it; nothing here computes it.
void TBloco_9::WriteRegistro9999() {
    if (!FRegistro9999)
        return;
    TLinhaTXT l = Linha("9999");
    l.Int(FRegistro9999->QTD_LIN);
    Add(l);
}

} // namespace ortaga::fiscal::sped::efd

#include "OrtaEFDBloco_9.h"

namespace ortaga::efd {

void TBloco_9::CriaRegistros() {
    FRegistro9001 = std::make_unique<TRegistro9001>();
    FRegistro9900 = std::make_unique<TRegistro9900List>();
    FRegistro9990 = std::make_unique<TRegistro9990>();
    FRegistro9999 = std::make_unique<TRegistro9999>();
}

void TBloco_9::LiberaRegistros() {
    FRegistro9001.reset();
    FRegistro9900.reset();
    FRegistro9990.reset();
    FRegistro9999.reset();
}

void TBloco_9::WriteRegistro9001() {
    if (!FRegistro9001)
        return;
    Add(LFill("9001") + LFill(static_cast<int>(FRegistro9001->IND_MOV)));
    if (FRegistro9990)
        ++FRegistro9990->QTD_LIN_9;
}

void TBloco_9::WriteRegistro9900() {
    if (!FRegistro9900)
        return;
    for (const TRegistro9900& r : *FRegistro9900)
        Add(LFill("9900") + LFill(r.REG_BLC) + LFill(r.QTD_REG_BLC));
    // The 9990 and 9999 lines that follow.
    if (FRegistro9990)
        FRegistro9990->QTD_LIN_9 += FRegistro9900->Count() + 2;
}

void TBloco_9::WriteRegistro9990() {
    if (FRegistro9990)
        Add(LFill("9990") + LFill(FRegistro9990->QTD_LIN_9));
}

void TBloco_9::WriteRegistro9999() {
    if (FRegistro9999)
        Add(LFill("9999") + LFill(FRegistro9999->QTD_LIN));
}

} // namespace ortaga::efd

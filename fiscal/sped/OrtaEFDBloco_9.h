/*
 * Declares the opener, the list of census entries and the two totals, and TBloco_9, which owns
 * them and hands out raw pointers for the caller to fill before calling the Write methods.
 */
#pragma once

#include "OrtaEFDBlocos.h"
#include "OrtaSPED.h"

#include <memory>

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block 9 of the EFD ICMS/IPI file: the register census and the line totals. Filled by the file component.
namespace ortaga::fiscal::sped::efd {

class TRegistro9001 : public TOpenBlocos {
public:
    // The opener announces data unless the caller changes it.
    TRegistro9001() { FIND_MOV = imComDados; }
};

class TRegistro9900 {
public:
    QString REG_BLC;
    int QTD_REG_BLC = 0;
};
using TRegistro9900List = TOrtaRegistroList<TRegistro9900>;

class TRegistro9990 {
public:
    int QTD_LIN_9 = 0;
};

class TRegistro9999 {
public:
    int QTD_LIN = 0;
};

class TBloco_9 : public TOrtaSPED {
public:
    // Inside a constructor the virtual call runs this class's own version.
    TBloco_9() { CriaRegistros(); }

    void CriaRegistros() override;
    void LiberaRegistros() override;

    // These pointers are borrowed: do not keep them across LiberaRegistros or another
    // CriaRegistros, which destroy the records.
    TRegistro9001* Registro9001() const { return FRegistro9001.get(); }
    TRegistro9900List* Registro9900() const { return FRegistro9900.get(); }
    TRegistro9990* Registro9990() const { return FRegistro9990.get(); }
    TRegistro9999* Registro9999() const { return FRegistro9999.get(); }

    void WriteRegistro9001();
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

private:
    std::unique_ptr<TRegistro9001> FRegistro9001;
    std::unique_ptr<TRegistro9900List> FRegistro9900;
    std::unique_ptr<TRegistro9990> FRegistro9990;
    std::unique_ptr<TRegistro9999> FRegistro9999;
};

} // namespace ortaga::fiscal::sped::efd

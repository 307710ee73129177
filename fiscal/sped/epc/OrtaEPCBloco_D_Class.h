#pragma once

#include "OrtaEPCBloco_D.h"

#include <span>

namespace ortaga::fiscal::sped::epc {

// Block D of the EFD Contribuições file.
class TBloco_D : public TBlocoAbreFecha<TRegistroD001, TRegistroD990, &TRegistroD990::QTD_LIN_D> {
public:
    TBloco_D() : TBlocoAbreFecha('D') { CriaRegistros(); }

    TRegistroD001* RegistroD001New() { return FAbertura.get(); }
    TRegistroD001* RegistroD001() const { return FAbertura.get(); }
    TRegistroD990* RegistroD990() const { return FFechamento.get(); }

    void WriteRegistroD001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroD990() { WriteFechamento(); }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {
            "D001", "D010", "D100", "D101", "D105", "D111", "D200", "D201", "D205", "D209", "D300", "D309",
            "D350", "D359", "D500", "D501", "D505", "D509", "D600", "D601", "D605", "D609", "D990"};
        return kOrdem;
    }
};

} // namespace ortaga::fiscal::sped::epc

#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped::efd {

class TRegistroB001 : public TOpenBlocos {
public:
};

class TRegistroB990 {
public:
    int QTD_LIN_B = 0;
};

// Block B of the EFD ICMS/IPI file.
class TBloco_B : public TBlocoFiscal {
public:
    TBloco_B() : TBlocoFiscal('B') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroB001 = std::make_unique<TRegistroB001>();
        FRegistroB990 = std::make_unique<TRegistroB990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistroB001.reset();
        FRegistroB990.reset();
    }

    TRegistroB001* RegistroB001New() { return FRegistroB001.get(); }
    TRegistroB001* RegistroB001() const { return FRegistroB001.get(); }
    TRegistroB990* RegistroB990() const { return FRegistroB990.get(); }

    void WriteRegistroB001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroB990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroB001; }
    int& QtdLinhas() override { return FRegistroB990->QTD_LIN_B; }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"B001", "B990"};
        return kOrdem;
    }

private:
    std::unique_ptr<TRegistroB001> FRegistroB001;
    std::unique_ptr<TRegistroB990> FRegistroB990;
};

} // namespace ortaga::fiscal::sped::efd

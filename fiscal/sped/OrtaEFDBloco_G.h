#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped::efd {

class TRegistroG001 : public TOpenBlocos {
public:
};

class TRegistroG990 {
public:
    int QTD_LIN_G = 0;
};

// Block G of the EFD ICMS/IPI file.
class TBloco_G : public TBlocoFiscal {
public:
    TBloco_G() : TBlocoFiscal('G') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroG001 = std::make_unique<TRegistroG001>();
        FRegistroG990 = std::make_unique<TRegistroG990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistroG001.reset();
        FRegistroG990.reset();
    }

    TRegistroG001* RegistroG001New() { return FRegistroG001.get(); }
    TRegistroG001* RegistroG001() const { return FRegistroG001.get(); }
    TRegistroG990* RegistroG990() const { return FRegistroG990.get(); }

    void WriteRegistroG001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroG990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroG001; }
    int& QtdLinhas() override { return FRegistroG990->QTD_LIN_G; }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"G001", "G990"};
        return kOrdem;
    }

private:
    std::unique_ptr<TRegistroG001> FRegistroG001;
    std::unique_ptr<TRegistroG990> FRegistroG990;
};

} // namespace ortaga::fiscal::sped::efd

#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped::efd {

class TRegistroD001 : public TOpenBlocos {
public:
};

class TRegistroD990 {
public:
    int QTD_LIN_D = 0;
};

// Block D of the EFD ICMS/IPI file.
class TBloco_D : public TBlocoFiscal {
public:
    TBloco_D() : TBlocoFiscal('D') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroD001 = std::make_unique<TRegistroD001>();
        FRegistroD990 = std::make_unique<TRegistroD990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistroD001.reset();
        FRegistroD990.reset();
    }

    TRegistroD001* RegistroD001New() { return FRegistroD001.get(); }
    TRegistroD001* RegistroD001() const { return FRegistroD001.get(); }
    TRegistroD990* RegistroD990() const { return FRegistroD990.get(); }

    void WriteRegistroD001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroD990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroD001; }
    int& QtdLinhas() override { return FRegistroD990->QTD_LIN_D; }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"D001", "D990"};
        return kOrdem;
    }

private:
    std::unique_ptr<TRegistroD001> FRegistroD001;
    std::unique_ptr<TRegistroD990> FRegistroD990;
};

} // namespace ortaga::fiscal::sped::efd

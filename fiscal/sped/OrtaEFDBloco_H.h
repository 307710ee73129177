#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::efd {

class TRegistroH001 : public TOpenBlocos {
public:
};

class TRegistroH990 {
public:
    int QTD_LIN_H = 0;
};

// Block H of the EFD ICMS/IPI file.
class TBloco_H : public TBlocoEFD {
public:
    TBloco_H() : TBlocoEFD('H') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroH001 = std::make_unique<TRegistroH001>();
        FRegistroH990 = std::make_unique<TRegistroH990>();
    }
    void LiberaRegistros() override {
        FRegistroH001.reset();
        FRegistroH990.reset();
    }

    TRegistroH001* RegistroH001New() { return FRegistroH001.get(); }
    TRegistroH001* RegistroH001() const { return FRegistroH001.get(); }
    TRegistroH990* RegistroH990() const { return FRegistroH990.get(); }

    void WriteRegistroH001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroH990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroH001; }
    int& QtdLinhas() override { return FRegistroH990->QTD_LIN_H; }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"H001", "H990"};
        return kOrdem;
    }

private:
    std::unique_ptr<TRegistroH001> FRegistroH001;
    std::unique_ptr<TRegistroH990> FRegistroH990;
};

} // namespace ortaga::efd

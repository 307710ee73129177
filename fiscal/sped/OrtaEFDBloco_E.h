#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::efd {

class TRegistroE001 : public TOpenBlocos {
public:
};

class TRegistroE990 {
public:
    int QTD_LIN_E = 0;
};

// Block E of the EFD ICMS/IPI file.
class TBloco_E : public TBlocoEFD {
public:
    TBloco_E() : TBlocoEFD('E') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroE001 = std::make_unique<TRegistroE001>();
        FRegistroE990 = std::make_unique<TRegistroE990>();
    }
    void LiberaRegistros() override {
        FRegistroE001.reset();
        FRegistroE990.reset();
    }

    TRegistroE001* RegistroE001New() { return FRegistroE001.get(); }
    TRegistroE001* RegistroE001() const { return FRegistroE001.get(); }
    TRegistroE990* RegistroE990() const { return FRegistroE990.get(); }

    void WriteRegistroE001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroE990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroE001; }
    int& QtdLinhas() override { return FRegistroE990->QTD_LIN_E; }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"E001", "E990"};
        return kOrdem;
    }

private:
    std::unique_ptr<TRegistroE001> FRegistroE001;
    std::unique_ptr<TRegistroE990> FRegistroE990;
};

} // namespace ortaga::efd

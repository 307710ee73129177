#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::efd {

class TRegistro1001 : public TOpenBlocos {
public:
};

class TRegistro1990 {
public:
    int QTD_LIN_1 = 0;
};

// Block 1 of the EFD ICMS/IPI file.
class TBloco_1 : public TBlocoEFD {
public:
    TBloco_1() : TBlocoEFD('1') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistro1001 = std::make_unique<TRegistro1001>();
        FRegistro1990 = std::make_unique<TRegistro1990>();
    }
    void LiberaRegistros() override {
        FRegistro1001.reset();
        FRegistro1990.reset();
    }

    TRegistro1001* Registro1001New() { return FRegistro1001.get(); }
    TRegistro1001* Registro1001() const { return FRegistro1001.get(); }
    TRegistro1990* Registro1990() const { return FRegistro1990.get(); }

    void WriteRegistro1001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistro1990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistro1001; }
    int& QtdLinhas() override { return FRegistro1990->QTD_LIN_1; }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"1001", "1990"};
        return kOrdem;
    }

private:
    std::unique_ptr<TRegistro1001> FRegistro1001;
    std::unique_ptr<TRegistro1990> FRegistro1990;
};

} // namespace ortaga::efd

#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::efd {

class TRegistroC001 : public TOpenBlocos {
public:
};

class TRegistroC990 {
public:
    int QTD_LIN_C = 0;
};

// Block C of the EFD ICMS/IPI file.
class TBloco_C : public TBlocoEFD {
public:
    TBloco_C() : TBlocoEFD('C') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroC001 = std::make_unique<TRegistroC001>();
        FRegistroC990 = std::make_unique<TRegistroC990>();
    }
    void LiberaRegistros() override {
        FRegistroC001.reset();
        FRegistroC990.reset();
    }

    TRegistroC001* RegistroC001New() { return FRegistroC001.get(); }
    TRegistroC001* RegistroC001() const { return FRegistroC001.get(); }
    TRegistroC990* RegistroC990() const { return FRegistroC990.get(); }

    void WriteRegistroC001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroC990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroC001; }
    int& QtdLinhas() override { return FRegistroC990->QTD_LIN_C; }

protected:
    std::span<const char* const> OrdemCenso() const override {
        static constexpr const char* kOrdem[] = {"C001", "C990"};
        return kOrdem;
    }

private:
    std::unique_ptr<TRegistroC001> FRegistroC001;
    std::unique_ptr<TRegistroC990> FRegistroC990;
};

} // namespace ortaga::efd

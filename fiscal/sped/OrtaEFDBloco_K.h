#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped::efd {

class TRegistroK010 {
public:
    TOrtaIndTipoLeiaute IND_TIPO_LEIAUTE = itlSimplificado;
};

class TRegistroK001 : public TOpenBlocos {
public:
    TRegistroK010 RegistroK010;
};

class TRegistroK990 {
public:
    int QTD_LIN_K = 0;
};

// Block K of the EFD ICMS/IPI file.
class TBloco_K : public TBlocoFiscal {
public:
    TBloco_K() : TBlocoFiscal('K') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroK001 = std::make_unique<TRegistroK001>();
        FRegistroK990 = std::make_unique<TRegistroK990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistroK001.reset();
        FRegistroK990.reset();
    }

    TRegistroK001* RegistroK001New() { return FRegistroK001.get(); }
    TRegistroK010* RegistroK010New() { return &FRegistroK001->RegistroK010; }

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

public:
    TRegistroK001* RegistroK001() const { return FRegistroK001.get(); }
    TRegistroK990* RegistroK990() const { return FRegistroK990.get(); }

    void WriteRegistroK001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroK990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroK001; }
    int& QtdLinhas() override { return FRegistroK990->QTD_LIN_K; }

private:
    std::unique_ptr<TRegistroK001> FRegistroK001;
    std::unique_ptr<TRegistroK990> FRegistroK990;
};

} // namespace ortaga::fiscal::sped::efd

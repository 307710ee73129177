#pragma once

#include "OrtaEFDBloco.h"
#include "OrtaEPCBlocos.h"

#include "Currency.h"

#include <memory>
#include <optional>

// Frame of the blocks of the EFD Contribuições file.
namespace ortaga::fiscal::sped::epc {

class TBloco_0;

using efd::TLinhaCenso;

// Opener (X001) of a block: a new one says the block has data; the component marks every block but 0
// and 9 as without data until the caller says otherwise.
class TOpenBlocos : public efd::TOpenBlocos {
public:
    TOpenBlocos() { FIND_MOV = imComDados; }
};

// Money always with a decimal comma, whatever the process number settings: the file's layout asks for
// it and a point would make every amount unreadable to the tax authority's validator.
inline void FixaVirgula(TOrtaTXTClass& txt) {
    txt.FixaSeparadores(u',', u'.');
}

// A number that may be left out: written as an empty field while not given.
using OptDecimal = std::optional<NumeroExato>;

// A block after block 0: reads block 0's period and registers.
class TBlocoEPC : public efd::TBlocoEFD {
public:
    explicit TBlocoEPC(char letra) : TBlocoEFD(letra) { FixaVirgula(*this); }
    TBloco_0* Bloco_0() const { return FBloco_0; }
    void SetBloco_0(TBloco_0* bloco) { FBloco_0 = bloco; }

protected:
    // The process behind a register: its number and origin.
    void WriteProcesso(const char* reg, const QString& NUM_PROC, TOrtaOrigemProcesso IND_PROC) {
        TLinhaTXT l = Linha(reg);
        l.Txt(NUM_PROC).Txt(OrigemProcessoToStr(IND_PROC));
        Add(l);
    }

private:
    TBloco_0* FBloco_0 = nullptr;
};

// A block with its opener and closer, both created with the block; `Qtd` is the closer's line count.
template <class TAbertura, class TFechamento, int TFechamento::*Qtd>
class TBlocoAbreFecha : public TBlocoEPC {
public:
    using TBlocoEPC::TBlocoEPC;

    void CriaRegistros() override {
        FAbertura = std::make_unique<TAbertura>();
        FFechamento = std::make_unique<TFechamento>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FAbertura.reset();
        FFechamento.reset();
    }
    efd::TOpenBlocos& Abertura() override { return *FAbertura; }
    int& QtdLinhas() override { return (*FFechamento).*Qtd; }

protected:
    std::unique_ptr<TAbertura> FAbertura;
    std::unique_ptr<TFechamento> FFechamento;
};

} // namespace ortaga::fiscal::sped::epc

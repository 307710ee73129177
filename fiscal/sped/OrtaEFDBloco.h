#pragma once

#include "OrtaEFDBlocos.h"
#include "OrtaSPED.h"

#include <span>
#include <utility>
#include <vector>

namespace ortaga::fiscal::sped::efd {

class TBloco_0;

// One row of the register census: register code and number of lines.
using TLinhaCenso = std::pair<QString, int>;

// Frame shared by the blocks of the EFD files that open with X001 and close with X990: the opener (with
// its tree) and the closer that counts the block's lines. Every count comes from the lines the block
// actually stored, so the closer and the census always agree with the file, hook lines included.
class TBlocoEFD : public TOrtaSPED {
public:
    explicit TBlocoEFD(char letra) : FLetra(letra) {}

    char Letra() const { return FLetra; }

    virtual TOpenBlocos& Abertura() = 0;
    virtual int& QtdLinhas() = 0;

    // X001 line, only while the block has stored nothing (a block written in batches opens once).
    virtual void WriteAbertura();
    // The registers under the opener, when the block has data.
    void WriteRegistros() {
        if (Abertura().IND_MOV() == imComDados)
            WriteArvore();
    }
    // X990 line: counts itself, so it holds every line of the block.
    void WriteFechamento(const TEventosRegistro* eventos = nullptr);
    // Hooks of the closer, for blocks that offer them.
    virtual const TEventosRegistro* EventosFechamento() const { return nullptr; }
    // Census rows of the lines stored: the block's codes in census order, then any other code stored.
    std::vector<TLinhaCenso> Censo() const;

protected:
    virtual void WriteArvore() {}
    // Register codes of the block in census order, opener first and closer last.
    virtual std::span<const char* const> OrdemCenso() const = 0;
    // The list hooks: before the first line, also for an empty list.
    void Antes(const TEventosRegistro* e) {
        if (e)
            AddEvento(e->OnBefore);
    }
    void Depois(const TEventosRegistro* e) {
        if (e)
            AddEvento(e->OnAfter);
    }
    int Grava(TLinhaTXT& l, const TEventosRegistro* e = nullptr) {
        return Add(l, e ? e->OnWrite : TWriteRegistroEvent());
    }

private:
    char FLetra;
};

// Blocks B, C, D, E, G, H, K and 1 of the EFD ICMS/IPI file: they read the layout version and the
// taxpayer's data from block 0.
class TBlocoFiscal : public TBlocoEFD {
public:
    using TBlocoEFD::TBlocoEFD;
    TBloco_0* Bloco_0() const { return FBloco_0; }
    void SetBloco_0(TBloco_0* bloco) { FBloco_0 = bloco; }

protected:
    TOrtaVersaoLeiauteSPEDFiscal Versao() const;

private:
    TBloco_0* FBloco_0 = nullptr;
};

// Read and write access to the before, on and after hooks of register REG, kept in ALVO (a TEventosRegistro).
#define ORTA_EVENTOS_REGISTRO(REG, ALVO)                                                                     \
    const TWriteRegistroEvent& OnBeforeWriteRegistro##REG() const {                                          \
        return (ALVO).OnBefore;                                                                              \
    }                                                                                                        \
    void SetOnBeforeWriteRegistro##REG(TWriteRegistroEvent h) {                                              \
        (ALVO).OnBefore = std::move(h);                                                                      \
    }                                                                                                        \
    const TWriteRegistroEvent& OnWriteRegistro##REG() const {                                                \
        return (ALVO).OnWrite;                                                                               \
    }                                                                                                        \
    void SetOnWriteRegistro##REG(TWriteRegistroEvent h) {                                                    \
        (ALVO).OnWrite = std::move(h);                                                                       \
    }                                                                                                        \
    const TWriteRegistroEvent& OnAfterWriteRegistro##REG() const {                                           \
        return (ALVO).OnAfter;                                                                               \
    }                                                                                                        \
    void SetOnAfterWriteRegistro##REG(TWriteRegistroEvent h) {                                               \
        (ALVO).OnAfter = std::move(h);                                                                       \
    }

// Parent-missing error of the register-creating operations.
QString MsgSemPai(const QString& filho, const QString& pai);

// Last register of a parent list; the parent-missing error (of class E) when the list is empty.
template <class E = EOrtaSPEDFiscalException, class L>
auto* UltimoPai(const L& lista, const char* filho, const char* pai) {
    auto* r = lista.Last();
    if (!r)
        throw E(MsgSemPai(QLatin1String(filho), QLatin1String(pai)));
    return r;
}

// Census rows of a writer: `ordem` first (codes with lines), then the other codes it stored.
std::vector<TLinhaCenso> CensoDe(const TOrtaTXTClass& txt, std::span<const char* const> ordem);

} // namespace ortaga::fiscal::sped::efd

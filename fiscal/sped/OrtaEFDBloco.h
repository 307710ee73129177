#pragma once

#include "OrtaEFDBlocos.h"
#include "OrtaSPED.h"

#include <utility>
#include <vector>

namespace ortaga::efd {

class TBloco_0;

// One row of the register census: register code and number of lines.
using TLinhaCenso = std::pair<QString, int>;

// Frame shared by blocks B, C, D, E, G, H, K and 1: the opener X001 (with its tree) and the closer X990
// that counts the block's lines. A block with registers overrides WriteArvore and Censo.
class TBlocoEFD : public TOrtaSPED {
public:
    explicit TBlocoEFD(QChar letra) : FLetra(letra) {}

    QChar Letra() const { return FLetra; }
    TBloco_0* Bloco_0() const { return FBloco_0; }
    void SetBloco_0(TBloco_0* bloco) { FBloco_0 = bloco; }

    virtual TOpenBlocos& Abertura() = 0;
    virtual int& QtdLinhas() = 0;

    // X001 line.
    void WriteAbertura();
    // The registers under the opener, when the block has data.
    void WriteRegistros() {
        if (Abertura().IND_MOV == imComDados)
            WriteArvore();
    }
    // X990 line: counts itself, so it holds every line of the block.
    void WriteFechamento();
    // By-counter census rows of the registers under the opener, in census order.
    virtual void Censo(std::vector<TLinhaCenso>& linhas) const { (void)linhas; }

protected:
    virtual void WriteArvore() {}
    void Linha(const QString& linha);
    QString Codigo(const char* sufixo) const { return FLetra + QLatin1String(sufixo); }

private:
    QChar FLetra;
    TBloco_0* FBloco_0 = nullptr;
};

} // namespace ortaga::efd

#include "OrtaEFDBloco.h"

namespace ortaga::efd {

void TBlocoEFD::Linha(const QString& linha) {
    Add(linha);
    ++QtdLinhas();
}

void TBlocoEFD::WriteAbertura() {
    Linha(LFill(Codigo("001")) + LFill(static_cast<int>(Abertura().IND_MOV)));
}

void TBlocoEFD::WriteFechamento() {
    ++QtdLinhas();
    Add(LFill(Codigo("990")) + LFill(QtdLinhas()));
}

} // namespace ortaga::efd

#include "OrtaEFDBloco_K.h"

#include "OrtaEFDBloco_0.h"

namespace ortaga::efd {

namespace {
bool temK010(const TBloco_0* b0) {
    return b0 && b0->Registro0000() && b0->Registro0000()->COD_VER >= vlVersao116;
}
} // namespace

void TBloco_K::WriteArvore() {
    if (temK010(Bloco_0()))
        Linha(LFill("K010") + LFill(static_cast<int>(FRegistroK001->RegistroK010.IND_TIPO_LEIAUTE)));
}

void TBloco_K::Censo(std::vector<TLinhaCenso>& linhas) const {
    if (temK010(Bloco_0()))
        linhas.emplace_back(QStringLiteral("K010"), 1);
}

} // namespace ortaga::efd

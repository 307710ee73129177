#include "OrtaEFDBloco_K.h"

#include "OrtaEFDBloco_0.h"

namespace ortaga::fiscal::sped::efd {

namespace {
bool temK010(const TBloco_0* b0) {
    return b0 && b0->Registro0000() && b0->Registro0000()->COD_VER >= vlVersao116;
}
} // namespace

void TBloco_K::WriteArvore() {
    if (!temK010(Bloco_0()))
        return;
    TLinhaTXT l = Linha("K010");
    l.Int(FRegistroK001->RegistroK010.IND_TIPO_LEIAUTE);
    Add(l);
}

std::span<const char* const> TBloco_K::OrdemCenso() const {
    static constexpr const char* kOrdem[] = {"K001", "K010", "K990"};
    return kOrdem;
}

} // namespace ortaga::fiscal::sped::efd

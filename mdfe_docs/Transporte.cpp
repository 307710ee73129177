#include "Transporte.h"

namespace ortaga::mdfe {

namespace {
CadastrosTransporte*& registrado() {
    static CadastrosTransporte* c = nullptr;
    return c;
}
} // namespace

CadastrosTransporte* cadastrosTransporte() {
    return registrado();
}

void definirCadastrosTransporte(CadastrosTransporte* cadastros) {
    registrado() = cadastros;
}

} // namespace ortaga::mdfe

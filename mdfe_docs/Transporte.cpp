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

QString semCadastrosTransporte() {
    return QStringLiteral(
        "Os cadastros de veículos e destinatários do CT-e não foram ligados ao MDF-e. Entre "
        "em contato com o suporte técnico.");
}

} // namespace ortaga::mdfe

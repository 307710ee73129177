/*
 * Supplies the fixed message that sends the user to support when CT-e registers are missing.
 */
#include "Transporte.h"

namespace ortaga::mdfe {

QString semCadastrosTransporte() {
    return QStringLiteral(
        "Os cadastros de veículos e destinatários do CT-e não foram ligados ao MDF-e. Entre "
        "em contato com o suporte técnico.");
}

} // namespace ortaga::mdfe

/*
 * Translates between an NF-e state and its stored letter and decides which moves between states
 * are allowed. The lookup by letter goes through letra, so its switch is the one place where the
 * two are paired.
 */
#include "EstadoNFe.h"

namespace ortaga::nfe {

std::optional<EstadoNFe> EstadoNFe::daLetra(const QString& letra) {
    // A state left out of this list could not be read back from its letter, even if letra knows
    // it.
    for (EstadoNFe e : {Aberta, Transmitida, Cancelada, Duplicidade, Inutilizada, Denegada, Contingencia})
        if (e.letra() == letra)
            return e;
    return std::nullopt;
}

const QString& EstadoNFe::letra() const {
    switch (m_valor) {
    case Aberta:
        return situacao::Aberta;
    case Transmitida:
        return situacao::Transmitida;
    case Cancelada:
        return situacao::Cancelada;
    case Duplicidade:
        return situacao::Duplicidade;
    case Inutilizada:
        return situacao::Inutilizada;
    case Denegada:
        return situacao::Denegada;
    case Contingencia:
        break;
    }
    return situacao::Contingencia;
}

bool EstadoNFe::podeIrPara(EstadoNFe destino) const {
    // No state may move to itself: "7" may become "6", but neither "7" nor "1".
    switch (m_valor) {
    case Aberta:
        return destino != Aberta;
    case Contingencia:
        return destino != Aberta && destino != Contingencia;
    case Duplicidade:
        return destino == Transmitida || destino == Inutilizada;
    case Transmitida:
        return destino == Cancelada;
    case Cancelada:
    case Inutilizada:
    case Denegada:
        break;
    }
    return false;
}

} // namespace ortaga::nfe

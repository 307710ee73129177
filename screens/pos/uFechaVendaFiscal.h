#pragma once

#include "SessaoPagamento.h"

#include <QString>

#include <functional>

class QWidget;

namespace ortaga {
class Contexto;
}
namespace ortaga::pos_fiscal {
class ServicoNFCe;
}

// The fiscal half of the payment window: the sale's NFC-e (F4, F3 in off-line contingency) or, for a SAT or
// MF-e company, its CF-e (F4). The window hands over what the issuing needs and closes when the sale ends.
struct FechamentoFiscal {
    ortaga::Contexto& contexto;
    ortaga::pos::SessaoPagamento& modelo;
    ortaga::pos_fiscal::ServicoNFCe& nfce; // the NFC-e component's settings
    QWidget* janela = nullptr;             // parent of the issuing's dialogs and waiting window
    bool perguntarImpressao = false;
    std::function<void(int)> progresso;
    // Pulses the drawer after the error code given; unset when the sale screen shows no drawer.
    std::function<void(const QString& codigoErro)> abrirGaveta;
};

// Issues the sale's NFC-e; true when the sale was finished.
bool emitirNFCeDoFechamento(const FechamentoFiscal& fiscal, bool contingencia);
// Issues the sale's CF-e; true when the sale was finished.
bool emitirCFeDoFechamento(const FechamentoFiscal& fiscal);

// At start: NFC-e whose send was cut short before the answer was stored are asked for by key; an authorised
// one is recorded and its sale closed. Never raises.
int recuperarNFCeInterrompidas(ortaga::Contexto& contexto, ortaga::pos_fiscal::ServicoNFCe& nfce);

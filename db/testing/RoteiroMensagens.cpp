/*
 * Swaps in a message responder that logs each box and takes scripted answers, then restores the
 * previous one on destruction, so nested instances must end in reverse order.
 */
#include "RoteiroMensagens.h"

namespace ortaga::test {

RoteiroMensagens::RoteiroMensagens() {
    m_anterior = Mensagens::definirRespondedor([this](const Mensagens::Mostrada& m) {
        m_mostradas.append(m);
        if (m.tipo != Mensagens::Tipo::Confirmacao)
            return Mensagens::Resposta::Ok;
        // The default is read at each call, so changing it mid-test affects the next unscripted
        // confirmation.
        return m_respostas.isEmpty() ? confirmacaoPadrao : m_respostas.takeFirst();
    });
}

RoteiroMensagens::~RoteiroMensagens() {
    Mensagens::definirRespondedor(m_anterior);
}

void RoteiroMensagens::responder(Mensagens::Resposta resposta) {
    m_respostas.append(resposta);
}

QStringList RoteiroMensagens::textos() const {
    QStringList t;
    for (const auto& m : m_mostradas)
        t << m.texto;
    return t;
}

bool RoteiroMensagens::mostrou(const QString& texto) const {
    return textos().contains(texto);
}

} // namespace ortaga::test

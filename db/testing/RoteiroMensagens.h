#pragma once

#include "Mensagens.h"

#include <QList>
#include <QStringList>

namespace ortaga::test {

// Replaces every message box while it lives: records what was shown and answers confirmations from a
// queue (then with `confirmacaoPadrao`). Other boxes answer OK.
class RoteiroMensagens {
public:
    RoteiroMensagens();
    ~RoteiroMensagens();
    RoteiroMensagens(const RoteiroMensagens&) = delete;
    RoteiroMensagens& operator=(const RoteiroMensagens&) = delete;

    // Answer of the next confirmation not yet answered.
    void responder(Mensagens::Resposta resposta);
    void responderSim() { responder(Mensagens::Resposta::Sim); }
    void responderNao() { responder(Mensagens::Resposta::Nao); }
    Mensagens::Resposta confirmacaoPadrao = Mensagens::Resposta::Nao;

    const QList<Mensagens::Mostrada>& mostradas() const { return m_mostradas; }
    QStringList textos() const;
    bool mostrou(const QString& texto) const;
    void limpar() { m_mostradas.clear(); }

private:
    QList<Mensagens::Mostrada> m_mostradas;
    QList<Mensagens::Resposta> m_respostas;
    Mensagens::Respondedor m_anterior;
};

} // namespace ortaga::test

#pragma once

// A client for tests: records every request with its options and answers from a function, without a
// network. Safe to use from the worker threads of the code under test.

#include "ClienteHttp.h"

#include <QMutex>
#include <functional>

namespace ortaga::http {

class ClienteHttpFalso : public ClienteHttp {
public:
    using Responder = std::function<Resposta(const Pedido&, const Opcoes&)>;

    // The answer to every request; raise Erro inside to play a failure. Without one: status 200, no body.
    explicit ClienteHttpFalso(Responder responder = {}) : m_responder(std::move(responder)) {}

    Resposta enviar(const Pedido& pedido, const Opcoes& opcoes) override;

    // What was sent so far (the cancel flag is not kept).
    struct Envio {
        Pedido pedido;
        Opcoes opcoes;
    };
    QList<Envio> envios() const;

    // Answer with a status and a body.
    static Responder sempre(int status, const QByteArray& corpo);

private:
    Responder m_responder;
    mutable QMutex m_lock;
    QList<Envio> m_envios;
};

} // namespace ortaga::http

/*
 * Stores a copy of each request under the lock, then, with the lock released, answers from the
 * responder, or with an empty 200 when there is none.
 */
#include "ClienteHttpFalso.h"

namespace ortaga::http {

Resposta ClienteHttpFalso::enviar(const Pedido& pedido, const Opcoes& opcoes) {
    {
        QMutexLocker l(&m_lock);
        Envio e{pedido, opcoes};
        // The flag belongs to the caller and may be gone when the record is read.
        e.pedido.cancelar = nullptr;
        m_envios.append(e);
    }
    if (!m_responder)
        return Resposta{200, {"HTTP/1.1 200 OK"}, {}};
    return m_responder(pedido, opcoes);
}

QList<ClienteHttpFalso::Envio> ClienteHttpFalso::envios() const {
    QMutexLocker l(&m_lock);
    return m_envios;
}

ClienteHttpFalso::Responder ClienteHttpFalso::sempre(int status, const QByteArray& corpo) {
    return [status, corpo](const Pedido&, const Opcoes&) {
        return Resposta{status, {"HTTP/1.1 " + QByteArray::number(status)}, corpo};
    };
}

} // namespace ortaga::http

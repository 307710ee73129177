/*
 * Lets one process per user hold a lock file and listen on a local socket, both named after the
 * given name and the user id. adquirir either takes the lock and starts the server, or sends
 * "mostrar" to the holder, whose server then emits pedidoMostrar.
 */
#include "InstanciaUnica.h"

#include <QDir>
#include <QLocalSocket>

#include <unistd.h>

namespace brelvando {

InstanciaUnica::InstanciaUnica(const QString& nome, QObject* parent)
    : QObject(parent), m_nome(QStringLiteral("%1-%2").arg(nome).arg(getuid())) {}

InstanciaUnica::~InstanciaUnica() {
    liberar();
}

bool InstanciaUnica::adquirir(bool pedirParaMostrar) {
    m_trava = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(m_nome + QStringLiteral(".lock")));
    // Zero turns off expiry by age, so a long-running holder keeps its lock; a dead owner is still
    // detected by its process id.
    m_trava->setStaleLockTime(0);
    if (!m_trava->tryLock(0)) {
        m_trava.reset();
        if (!pedirParaMostrar)
            return false;
        QLocalSocket s;
        s.connectToServer(m_nome);
        if (s.waitForConnected(1000)) {
            s.write("mostrar\n");
            s.waitForBytesWritten(1000);
            s.disconnectFromServer();
        }
        return false;
    }
    m_servidor = std::make_unique<QLocalServer>();
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a crash would make listen fail. Removal has to wait until the lock is
    // held, or it would cut off a live instance.
    QLocalServer::removeServer(m_nome);
    m_servidor->listen(m_nome);
    connect(m_servidor.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith("mostrar"))
                    emit pedidoMostrar();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

void InstanciaUnica::liberar() {
    // The server goes before the lock: closed later, it could remove the socket of a new holder.
    if (m_servidor) {
        m_servidor->close();
        m_servidor.reset();
    }
    if (m_trava) {
        m_trava->unlock();
        m_trava.reset();
    }
}

} // namespace brelvando

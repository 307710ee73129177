/*
 * Runs pyftpdlib as a child process for the life of the object. The constructor blocks until the
 * server greets or about 10 s have passed, and the destructor kills it.
 */
#include "ServidorFtp.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace ortaga::test {

ServidorFtp::ServidorFtp(const QString& pasta, const QString& usuario, const QString& senha) {
    // Listening on port 0 makes the system choose a free one, which is released so the child can
    // bind it.
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    porta = livre.serverPort();
    livre.close();
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.start("/usr/bin/python3", {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(porta),
                                          "-d", pasta, "-u", usuario, "-P", senha});
    QElapsedTimer r;
    r.start();
    while (r.elapsed() < 10000 && !pronto) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, porta);
        // An accepted connection alone is not enough: 220 is FTP's ready reply.
        pronto = s.waitForConnected(200) && s.waitForReadyRead(1000) && s.readAll().startsWith("220");
        if (!pronto)
            QThread::msleep(50);
    }
}

ServidorFtp::~ServidorFtp() {
    m_processo.kill();
    m_processo.waitForFinished(3000);
}

} // namespace ortaga::test

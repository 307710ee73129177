/*
 * Runs aiosmtpd as a child process on a local port and reads back what it prints from a file in a
 * temporary directory. The constructor blocks until the port accepts a connection or time runs
 * out, and the readers then poll that file.
 */
#include "CaixaSmtp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace ortaga::test {

CaixaSmtp::CaixaSmtp(Tls tls, const QString& cert, const QString& chave) {
    // Port 0 makes the system pick an unused port; the listener must close before the child can
    // bind it.
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    porta = livre.serverPort();
    livre.close();
    QStringList args{"-m", "aiosmtpd", "-n", "-l", QStringLiteral("127.0.0.1:%1").arg(porta)};
    if (tls == Tls::Implicito)
        args << "--smtpscert" << cert << "--smtpskey" << chave;
    else if (tls == Tls::StartTls)
        args << "--tlscert" << cert << "--tlskey" << chave;
    m_arquivo = m_pasta.filePath(QStringLiteral("saida.txt"));
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.setStandardOutputFile(m_arquivo);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Otherwise Python would hold back output bound for a file, and recebido() would miss it.
    env.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
    m_processo.setProcessEnvironment(env);
    m_processo.start("/usr/bin/python3", args);
    QElapsedTimer r;
    r.start();
    // After about 10 s without a connection, `pronta` stays false and no error is raised.
    while (r.elapsed() < 10000 && !pronta) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, porta);
        pronta = s.waitForConnected(200);
        if (!pronta)
            QThread::msleep(50);
    }
}

CaixaSmtp::~CaixaSmtp() {
    // The child is stopped before `m_pasta` deletes the directory holding its output.
    m_processo.kill();
    m_processo.waitForFinished(3000);
}

QString CaixaSmtp::recebido() {
    m_processo.waitForFinished(300); // gives the sink a moment to write
    QFile f(m_arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString CaixaSmtp::aguardar(const QString& trecho) {
    QString r = recebido();
    // Up to 21 reads of 300 ms each, about 6.3 s; on timeout the result lacks `trecho`.
    for (int i = 0; i < 20 && !r.contains(trecho); ++i)
        r = recebido();
    return r;
}

} // namespace ortaga::test

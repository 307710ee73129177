#pragma once

// Starts servidor_https.py on 127.0.0.1 for the life of a test.

#include "CertFixture.h"

#include <QProcess>

class ServidorTeste {
public:
    // With `confiavel` false the server presents a certificate no trusted authority signed.
    explicit ServidorTeste(bool confiavel = true, bool clienteOpcional = false)
    {
        const QString d = pastaCertificados();
        const QString nome = confiavel ? QStringLiteral("servidor") : QStringLiteral("intruso");
        m_proc.setProcessChannelMode(QProcess::SeparateChannels);
        m_proc.start(QStringLiteral("python3"), {QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/servidor_https.py"),
                                                 d + nome + QStringLiteral(".pem"), d + nome + QStringLiteral(".key"),
                                                 d + QStringLiteral("ca.pem"),
                                                 clienteOpcional ? QStringLiteral("opcional") : QString()});
        if (m_proc.waitForReadyRead(10000))
            m_porta = m_proc.readLine().trimmed().toInt();
    }
    ~ServidorTeste()
    {
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(3000)) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    int porta() const { return m_porta; }
    QString url(const char* path) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(m_porta).arg(QLatin1String(path));
    }

private:
    QProcess m_proc;
    int m_porta = 0;
};

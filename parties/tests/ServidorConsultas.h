#pragma once

#include "ConsultaCep.h"
#include "ServidorHttps.h"

#include <QProcess>
#include <QString>

#include <memory>

// A local HTTPS server standing in for the CEP and CNPJ lookup services (servidor_consultas.py beside this
// file), presenting the test certificate for 127.0.0.1; the tests trust the test authority. One per suite.
namespace ortaga::test {

class ServidorConsultas {
public:
    static inline const QString Chave = QStringLiteral("0123456789abcdefghijklmnopqrstu"); // 31 characters

    ServidorConsultas() {
        const QString pasta = pastaCertificados();
        cert = pasta + QStringLiteral("ca.pem");
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(ORTAGA_SERVIDOR_CONSULTAS), pasta + QStringLiteral("servidor.pem"),
                          pasta + QStringLiteral("servidor.key"), Chave});
        if (m_processo.waitForReadyRead(10000))
            porta = m_processo.readLine().trimmed().toInt();
    }
    ~ServidorConsultas() {
        m_processo.kill();
        m_processo.waitForFinished(3000);
    }

    QString endereco() const { return QStringLiteral("https://127.0.0.1:%1").arg(porta); }
    // Settings of the CEP lookup pointing at this server.
    pessoas::ConfigCep configCep() const {
        pessoas::ConfigCep c;
        c.url = endereco() + QStringLiteral("/web_cep.php");
        c.chave = Chave;
        c.arquivoCA = cert;
        return c;
    }

    QString cert; // the authority that signed the server's certificate
    int porta = 0;

private:
    QProcess m_processo;
};

} // namespace ortaga::test

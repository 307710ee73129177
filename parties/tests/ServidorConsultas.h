#pragma once

#include "ConsultaCep.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A local HTTPS server standing in for the CEP and CNPJ lookup services, with a certificate made for it and
// trusted by the tests (servidor_consultas.py beside this file). One per test suite.
namespace ortaga::test {

class ServidorConsultas {
public:
    static inline const QString Chave = QStringLiteral("0123456789abcdefghijklmnopqrstu"); // 31 characters

    ServidorConsultas() {
        cert = m_pasta.filePath(QStringLiteral("cert.pem"));
        const QString chave = m_pasta.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
                       "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", chave,
                       "-out", cert});
        openssl.waitForFinished(30000);
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(ORTAGA_SERVIDOR_CONSULTAS), cert, chave, Chave});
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

    QString cert;
    int porta = 0;

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
};

} // namespace ortaga::test

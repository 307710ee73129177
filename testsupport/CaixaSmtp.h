#pragma once

// An SMTP sink on 127.0.0.1 for the tests that send mail (python3-aiosmtpd). What it prints goes to a file,
// so a large message never stalls the sink on a full pipe while the test is blocked sending.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace ortaga::test {

class CaixaSmtp {
public:
    enum class Tls { Nenhum, Implicito, StartTls };
    // With TLS the server presents the certificate `cert` with its key `chave`.
    CaixaSmtp(Tls tls, const QString& cert = QString(), const QString& chave = QString());
    ~CaixaSmtp();
    CaixaSmtp(const CaixaSmtp&) = delete;
    CaixaSmtp& operator=(const CaixaSmtp&) = delete;

    // What the sink printed so far (waits a little for more).
    QString recebido();
    // Waits until the output holds `trecho` (at most about 6 s); returns the output.
    QString aguardar(const QString& trecho);

    quint16 porta = 0;
    bool pronta = false;

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;
    QProcess m_processo;
};

} // namespace ortaga::test

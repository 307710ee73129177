#pragma once

// An SMTP sink on 127.0.0.1 for the tests that send mail (python3-aiosmtpd), printing what it receives.

#include <QProcess>
#include <QString>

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
    QProcess m_processo;
    QByteArray m_saida;
};

} // namespace ortaga::test

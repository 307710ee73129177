#pragma once

// A private MariaDB server for tests (Debian mariadb-server): a scratch data folder made by
// mariadb-install-db, mariadbd on a free loopback port with a self-signed TLS certificate, user root without
// password. Stopped (by its own pid) when destroyed; parar() and iniciar() stop and start the same server
// mid-test.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace ortaga::test {

class ServidorMariaDb {
public:
    ServidorMariaDb();
    ~ServidorMariaDb();
    ServidorMariaDb(const ServidorMariaDb&) = delete;
    ServidorMariaDb& operator=(const ServidorMariaDb&) = delete;

    // False with the reason when the server package is missing or the server did not start.
    bool pronto = false;
    QString motivo;
    quint16 porta = 0;
    // The server's certificate (self-signed for 127.0.0.1): the CA a client trusts.
    QString certificado() const;

    // Runs SQL text as root through the mariadb command-line client; false (and `motivo`) on failure.
    bool sql(const QString& texto);
    void parar();
    bool iniciar();

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
};

} // namespace ortaga::test

#pragma once

// An FTP server on 127.0.0.1 for the update tests (python3-pyftpdlib): one user, serving a folder.

#include <QProcess>
#include <QString>

namespace ortaga::test {

class ServidorFtp {
public:
    ServidorFtp(const QString& pasta, const QString& usuario, const QString& senha);
    ~ServidorFtp();
    ServidorFtp(const ServidorFtp&) = delete;
    ServidorFtp& operator=(const ServidorFtp&) = delete;

    quint16 porta = 0;
    bool pronto = false;

private:
    QProcess m_processo;
};

} // namespace ortaga::test

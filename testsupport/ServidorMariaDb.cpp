/*
 * Builds a throwaway MariaDB installation in a temporary folder and controls its server process.
 * The constructor creates the data folder, then the certificate and key, then picks a port and
 * calls iniciar; a step that fails leaves its reason in motivo and ends the set-up there. Because
 * folder and port are members, parar followed by iniciar brings back the same data at the same
 * address. One-off tools, including the client behind sql, go through rodar.
 */
#include "ServidorMariaDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace ortaga::test {

namespace {

const QString kServidor = QStringLiteral("/usr/sbin/mariadbd");

// Runs a program to its end and puts its output, errors merged in, into saida. True needs a normal
// exit with code 0 within 120 s; a program that cannot start leaves its name and the error text
// instead.
bool rodar(const QString& programa, const QStringList& argumentos, QString& saida,
           const QByteArray& entrada = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) {
        saida = programa + QStringLiteral(": ") + p.errorString();
        return false;
    }
    if (!entrada.isEmpty())
        p.write(entrada);
    // Signals end of input, without which a client reading SQL from standard input would wait for
    // more.
    p.closeWriteChannel();
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    saida = QString::fromUtf8(p.readAll());
    return ok;
}

QString usuarioDoSistema() {
    // mariadbd refuses to run as root unless told so by --user, so the name is always passed
    // explicitly.
    return geteuid() == 0 ? QStringLiteral("root") : qEnvironmentVariable("USER", QStringLiteral("root"));
}

} // namespace

ServidorMariaDb::ServidorMariaDb() {
    const QString instalador = QStandardPaths::findExecutable(QStringLiteral("mariadb-install-db"));
    if (!QFileInfo::exists(kServidor) || instalador.isEmpty()) {
        motivo = QStringLiteral("mariadb-server não instalado (mariadbd, mariadb-install-db)");
        return;
    }
    const QString dados = m_pasta.filePath(QStringLiteral("dados"));
    QString saida;
    // The "normal" method lets root log in over TCP without a password, which sql relies on.
    if (!rodar(instalador,
               {"--no-defaults", "--datadir=" + dados, "--user=" + usuarioDoSistema(),
                "--auth-root-authentication-method=normal", "--skip-test-db"},
               saida)) {
        // The tail of the output is kept, as the error usually comes last.
        motivo = QStringLiteral("mariadb-install-db falhou: ") + saida.right(400);
        return;
    }
    if (!rodar(QStringLiteral("openssl"),
               {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", m_pasta.filePath("chave.pem"), "-out",
                certificado()},
               saida)) {
        motivo = QStringLiteral("openssl falhou: ") + saida.right(400);
        return;
    }
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    porta = livre.serverPort();
    livre.close();
    iniciar();
}

ServidorMariaDb::~ServidorMariaDb() {
    parar();
}

QString ServidorMariaDb::certificado() const {
    return m_pasta.filePath(QStringLiteral("certificado.pem"));
}

bool ServidorMariaDb::iniciar() {
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.start(kServidor, {"--no-defaults", "--datadir=" + m_pasta.filePath("dados"),
                                 "--user=" + usuarioDoSistema(), "--port=" + QString::number(porta),
                                 "--bind-address=127.0.0.1", "--socket=" + m_pasta.filePath("mysqld.sock"),
                                 "--pid-file=" + m_pasta.filePath("mysqld.pid"),
                                 "--ssl-cert=" + certificado(), "--ssl-key=" + m_pasta.filePath("chave.pem"),
                                 "--skip-log-bin", "--innodb-buffer-pool-size=32M", "--max-connections=20"});
    pronto = false;
    QElapsedTimer r;
    r.start();
    // Ready when it answers the greeting of the MySQL protocol on the port.
    while (r.elapsed() < 60000 && !pronto && m_processo.state() != QProcess::NotRunning) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, porta);
        // A MySQL packet starts with a 4-byte header, so more than 4 bytes means the greeting's
        // content has begun to arrive.
        pronto = s.waitForConnected(200) && s.waitForReadyRead(2000) && s.bytesAvailable() > 4;
        if (!pronto)
            QThread::msleep(100);
    }
    if (!pronto)
        motivo =
            QStringLiteral("mariadbd não iniciou: ") + QString::fromUtf8(m_processo.readAll()).right(600);
    return pronto;
}

void ServidorMariaDb::parar() {
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // Asks for an orderly shutdown, so the data files are closed properly for a later iniciar;
    // kill is the fallback after 30 s.
    m_processo.terminate();
    if (!m_processo.waitForFinished(30000)) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    pronto = false;
}

bool ServidorMariaDb::sql(const QString& texto) {
    QString saida;
    const bool ok = rodar(QStringLiteral("mariadb"),
                          {"--no-defaults", "--protocol=TCP", "-h", "127.0.0.1", "-P", QString::number(porta),
                           "-u", "root", "--batch"},
                          saida, texto.toUtf8());
    // A successful call leaves an earlier motivo in place.
    if (!ok)
        motivo = saida;
    return ok;
}

} // namespace ortaga::test

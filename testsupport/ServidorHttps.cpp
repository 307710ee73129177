/*
 * Makes the test certificates through a shell script and runs a Python HTTPS server as a child
 * process that lives as long as its object. The constructors differ just in the certificate name
 * and the extra arguments they hand to iniciar, which learns the port that url later builds on.
 */
#include "ServidorHttps.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ortaga::test {

QString pastaCertificados() {
    // The static's initialiser runs the script on the first call of the process; later calls
    // return the same path, even after a failed run.
    static const QString pasta = [] {
        const QString dir = QStringLiteral(ORTAGA_BINARY_DIR "/test-certs");
        const int rc = QProcess::execute(
            QStringLiteral("bash"), {QStringLiteral(ORTAGA_TESTSUPPORT_DIR "/gerar-certificados.sh"), dir});
        EXPECT_EQ(rc, 0) << "gerar-certificados.sh falhou";
        return dir + QLatin1Char('/');
    }();
    return pasta;
}

void instalarAutoridadeTeste(const QString& pastaPrograma) {
    const QString destino = pastaPrograma + QStringLiteral("/certs/icp-brasil");
    QDir().mkpath(destino);
    // QFile::copy does not overwrite, so a copy left by an earlier test has to go first.
    QFile::remove(destino + QStringLiteral("/ca.der"));
    EXPECT_TRUE(QFile::copy(pastaCertificados() + QStringLiteral("autoridades/ca.der"),
                            destino + QStringLiteral("/ca.der")));
}

ServidorHttps::ServidorHttps(bool confiavel, bool clienteOpcional)
    : ServidorHttps(confiavel ? QStringLiteral("servidor") : QStringLiteral("intruso"), clienteOpcional) {}

ServidorHttps::ServidorHttps(const QString& nome, bool clienteOpcional) {
    iniciar(nome, {clienteOpcional ? QStringLiteral("opcional") : QString()});
}

ServidorHttps::ServidorHttps(const QString& pastaRespostas, const QString& pastaPedidos) {
    iniciar(QStringLiteral("servidor"),
            {QStringLiteral("respostas=") + pastaRespostas, QStringLiteral("pedidos=") + pastaPedidos});
}

void ServidorHttps::iniciar(const QString& nome, const QStringList& extras) {
    const QString d = pastaCertificados();
    // Keeps error output out of the channel the port is read from.
    m_proc.setProcessChannelMode(QProcess::SeparateChannels);
    m_proc.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral(ORTAGA_TESTSUPPORT_DIR "/servidor_https.py"),
                             d + nome + QStringLiteral(".pem"), d + nome + QStringLiteral(".key"),
                             d + QStringLiteral("ca.pem")} +
                     extras);
    // The child's first output line is the port; with no output in 10 s m_porta stays 0.
    if (m_proc.waitForReadyRead(10000))
        m_porta = m_proc.readLine().trimmed().toInt();
}

ServidorHttps::~ServidorHttps() {
    m_proc.closeWriteChannel();
    if (!m_proc.waitForFinished(3000)) {
        m_proc.kill();
        m_proc.waitForFinished(3000);
    }
}

QString ServidorHttps::url(const char* path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_porta).arg(QLatin1String(path));
}

} // namespace ortaga::test

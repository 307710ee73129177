#pragma once

// Certificates made once per test run by gerar-certificados.sh (openssl) in the build tree.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

inline QString pastaCertificados()
{
    static const QString pasta = [] {
        const QString dir = QStringLiteral(ORTAGA_BINARY_DIR "/fiscal-core-certs");
        const int rc = QProcess::execute(QStringLiteral("bash"),
                                         {QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/gerar-certificados.sh"), dir});
        EXPECT_EQ(rc, 0) << "gerar-certificados.sh falhou";
        return dir + QLatin1Char('/');
    }();
    return pasta;
}

inline QByteArray lerArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline constexpr char kSenhaTeste[] = "senha123";

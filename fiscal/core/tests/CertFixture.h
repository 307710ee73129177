#pragma once

// The test certificates (testsupport/ServidorHttps.h) under the names these tests use.

#include "ServidorHttps.h"

#include <QFile>
#include <QString>

inline QString pastaCertificados() {
    return ortaga::test::pastaCertificados();
}

inline QByteArray lerArquivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline constexpr const char* kSenhaTeste = ortaga::test::kSenhaCertificados;

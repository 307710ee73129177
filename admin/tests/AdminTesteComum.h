#pragma once

// Helpers shared by the files of this folder.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ortaga::test {

inline QByteArray ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace ortaga::test

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ortaga::test {

// The golden file at `caminho`; with ORTAGA_GRAVAR_GOLDEN set it is first written from `atual`.
inline QByteArray golden(const QString& caminho, const QByteArray& atual) {
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVAR_GOLDEN")) {
        QFile g(caminho);
        if (g.open(QIODevice::WriteOnly))
            g.write(atual);
    }
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace ortaga::test

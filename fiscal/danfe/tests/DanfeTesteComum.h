#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include <QProcess>
#include <QString>

inline ortaga::Currency dinheiro(const char* t) {
    return *ortaga::Currency::parse(QString::fromLatin1(t));
}

inline QString executar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

#include "Programa.h"

#include <QCoreApplication>

namespace ortaga {

namespace {
QString& pasta() {
    static QString p;
    return p;
}
} // namespace

QString pastaPrograma() {
    if (!pasta().isEmpty())
        return pasta();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QStringLiteral(".");
}

void definirPastaPrograma(const QString& p) {
    pasta() = p;
}

} // namespace ortaga

#include "Programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

QString pastaSchemasNFe(const QString& programa) {
    const QDir base(QDir(programa).filePath(QStringLiteral("NFe/Schemas")));
    for (const QString& pacote :
         base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        if (QFileInfo::exists(base.filePath(pacote) + QStringLiteral("/nfe_v4.00.xsd")))
            return QDir::cleanPath(base.filePath(pacote));
    return QDir::cleanPath(base.path());
}

} // namespace ortaga

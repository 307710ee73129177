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

namespace {
// The newest package under `programa`/`raiz` holding `xsd`; `raiz` itself when none does.
QString pacoteSchemas(const QString& programa, const QString& raiz, const QString& xsd) {
    const QDir base(QDir(programa).filePath(raiz));
    for (const QString& pacote :
         base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        if (QFileInfo::exists(base.filePath(pacote) + QLatin1Char('/') + xsd))
            return QDir::cleanPath(base.filePath(pacote));
    return QDir::cleanPath(base.path());
}
} // namespace

QString pastaSchemasNFe(const QString& programa) {
    return pacoteSchemas(programa, QStringLiteral("NFe/Schemas"), QStringLiteral("nfe_v4.00.xsd"));
}

QString pastaSchemasCTe(const QString& programa) {
    return pacoteSchemas(programa, QStringLiteral("CTe/Schemas"), QStringLiteral("cte_v4.00.xsd"));
}

QString pastaSchemasMDFe(const QString& programa) {
    return pacoteSchemas(programa, QStringLiteral("MDFe/Schemas"), QStringLiteral("mdfe_v3.00.xsd"));
}

} // namespace ortaga

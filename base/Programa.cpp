/*
 * Finds the program folder and translates paths between their stored and their usable form.
 * caminhoGuardado shortens a path that lies inside the given folder, and caminhoNoPrograma joins
 * it again with the folder of the terminal reading it. The schema functions share one search that
 * looks for a package folder holding a given file.
 */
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
    // applicationDirPath needs an application object; before there is one, the current directory
    // stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QStringLiteral(".");
}

void definirPastaPrograma(const QString& p) {
    pasta() = p;
}

QString caminhoGuardado(const QString& caminho, const QString& pasta) {
    const QString c = caminho.trimmed();
    if (c.isEmpty() || pasta.isEmpty() || QDir::isRelativePath(c))
        return c;
    // With the folder /opt/p, the path /opt/p/NFe/x becomes NFe/x, while /opt/q becomes ../q and
    // is refused below.
    const QString relativo = QDir(QDir::cleanPath(pasta)).relativeFilePath(QDir::cleanPath(c));
    // The folder itself, anything above or beside it, and a path with no relative form (another
    // drive) stay absolute, because they mean nothing under another terminal's folder.
    if (relativo.isEmpty() || relativo == QLatin1String(".") || relativo.startsWith(QLatin1String("..")) ||
        QDir::isAbsolutePath(relativo))
        return c;
    return relativo;
}

QString caminhoNoPrograma(const QString& guardado, const QString& pasta) {
    const QString c = guardado.trimmed();
    if (c.isEmpty() || QDir::isAbsolutePath(c))
        return c;
    return QDir::cleanPath(QDir(pasta).filePath(c));
}

bool colunaCaminhoDoPrograma(const QString& coluna) {
    static const char* const colunas[] = {
        "CAMINHO_CERTIFICADO", "PATHSALVAR",    "PATHSCHEMAS",    "PATHNFE",       "PATHCAN",
        "PATHINUTI",           "PATHEVENTO",    "PATHPDF",        "PATHSALVARNFE", "PATHSCHEMAS_NFE",
        "PATHENVIADA_NFE",     "PATHINUTI_NFE", "PATHEVENTO_NFE", "PATHPDF_NFE"};
    // Column names match in any letter case.
    for (const char* c : colunas)
        if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {
// The newest package under `programa`/`raiz` holding `xsd`; `raiz` itself when none does.
QString pacoteSchemas(const QString& programa, const QString& raiz, const QString& xsd) {
    // Names come in descending order, so the first package that holds the file is the last one by
    // name. A missing folder lists nothing and falls through to the root path.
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

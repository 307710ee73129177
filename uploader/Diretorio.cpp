/*
 * Builds the paths of the program's working folders by appending a fixed subfolder to what
 * ortaga::pastaPrograma reports, asked anew on each call, so no path is cached here.
 */
#include "Diretorio.h"

#include "Programa.h"

#include <QDir>

namespace brelvando {

namespace {

QString comBarra(QString p) {
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// Returns the path whether or not mkpath managed to create it; for mkpath a folder that already
// exists counts as success.
QString criada(const QString& p) {
    QDir().mkpath(p);
    return p;
}

} // namespace

TDiretory& TDiretory::GetInstance() {
    static TDiretory d;
    return d;
}

QString TDiretory::getLOCALAPLICACAO() const {
    return criada(comBarra(ortaga::pastaPrograma()));
}
QString TDiretory::getLOCALLOG() const {
    return criada(comBarra(ortaga::pastaPrograma()) + QStringLiteral("LOG/"));
}
QString TDiretory::getLOCALRELATORIO() const {
    return criada(comBarra(ortaga::pastaPrograma()) + QStringLiteral("RELATORIO/"));
}
QString TDiretory::getLOCALRELATORIOORTA() const {
    return criada(comBarra(ortaga::pastaPrograma()) + QStringLiteral("RELATORIOORTA/"));
}
QString TDiretory::getLOCALDASHBORD() const {
    return comBarra(ortaga::pastaPrograma()) + QStringLiteral("Dashbord/pages/");
}

} // namespace brelvando

#include "TestSupport.h"

#include <QApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace ortaga::test {

QString programDir() {
    return QStringLiteral(ORTAGA_BINARY_DIR "/bin");
}

namespace {
QString instalado(const char* relativo) {
    const QString pasta = programDir() + QLatin1Char('/') + QLatin1String(relativo);
    if (!QFileInfo(pasta).isDir()) {
        ADD_FAILURE() << "missing " << pasta.toStdString()
                      << ": run scripts/setup.sh (it installs the fiscal data)";
    }
    return pasta;
}
} // namespace

QString nfeSchemasDir() {
    return instalado("NFe/Schemas/PL_010b_V1.30");
}
QString cteSchemasDir() {
    return instalado("CTe/Schemas/PL_CTe_400");
}
QString mdfeSchemasDir() {
    return instalado("MDFe/Schemas/PL_MDFe_300a");
}
QString icpBrasilDir() {
    return instalado("certs/icp-brasil");
}

QString municipiosIbge() {
    const QString arquivo = programDir() + QStringLiteral("/OrtaIBGE.txt");
    if (!QFileInfo(arquivo).isFile())
        ADD_FAILURE() << "missing " << arquivo.toStdString()
                      << ": run scripts/setup.sh (it installs the fiscal data)";
    return arquivo;
}

QString binaryDir() {
    return QStringLiteral(ORTAGA_BINARY_DIR);
}

void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ortaga-tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace ortaga::test

/*
 * Gives tests the paths of the build's installed data, a QApplication without a display, and
 * checks of XML by external tools. The path functions report a missing item as a test failure,
 * while the two check functions return the complaint as text and leave the assertion to the
 * caller. Both checks share rodar, which passes the XML through a temporary file.
 */
#include "TestSupport.h"

#include "ServidorHttps.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace ortaga::test {

QString programDir() {
    return QStringLiteral(ORTAGA_BINARY_DIR "/bin");
}

namespace {
// ADD_FAILURE marks the test failed without stopping it, so the path is returned even when the
// folder is missing.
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
    // Has to happen before the QApplication is built, since its constructor loads the platform
    // plugin. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must outlive this function.
    static int argc = 1;
    static char name[] = "ortaga-tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

namespace {
// The file name goes last, after the tool's own options. An empty result means exit code 0.
QString rodar(const QString& programa, const QString& xml, QStringList argumentos) {
    QTemporaryFile f(QStringLiteral("/tmp/ortaga-xml-XXXXXX.xml"));
    if (!f.open())
        return QStringLiteral("sem arquivo temporário");
    f.write(xml.toUtf8());
    // Closing flushes the text for the tool to read; the file itself stays until f is destroyed.
    f.close();
    argumentos << f.fileName();
    QProcess p;
    p.start(programa, argumentos);
    // Also false when the program could not be started.
    if (!p.waitForFinished(60000))
        return programa + QStringLiteral(" não terminou");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    return QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput()).trimmed();
}
} // namespace

QString falhaSchema(const QString& xml, const QString& xsd) {
    return rodar(QStringLiteral("xmllint"), xml,
                 {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd});
}

QString falhaAssinatura(const QString& xml, const QString& idAttr) {
    return rodar(QStringLiteral("xmlsec1"), xml,
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), idAttr,
                  QStringLiteral("--trusted-pem"), pastaCertificados() + QStringLiteral("ca.pem")});
}

} // namespace ortaga::test

#include "TestSupport.h"

#include <QApplication>

namespace ortaga::test {

QString sharedDir()
{
    const QByteArray env = qgetenv("ORTAGA_SHARED_DIR");
    return env.isEmpty() ? QStringLiteral(ORTAGA_SHARED_DIR) : QString::fromLocal8Bit(env);
}

QString binaryDir() { return QStringLiteral(ORTAGA_BINARY_DIR); }

void ensureApplication()
{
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

/*
 * Finds running programs by name through /proc and starts other programs, either detached or with
 * the caller waiting for them. The name lookup feeds the process list, which in turn answers
 * whether a given program is running. Every start first prepares the child's signal mask. Command
 * lines are split into program and arguments without a shell, so pipes, wildcards and variables
 * are not interpreted. Failure to start is reported as false, an Erro or -1, depending on the
 * function.
 */
#include "Processos.h"

#include "Erro.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <csignal>
#include <pthread.h>

namespace ortaga {

namespace {

// Children start with the termination signals the program blocks for itself unblocked again.
void prepararFilho(QProcess& p) {
    // A signal mask survives exec, so without this a child would inherit the block and not react
    // to SIGTERM or SIGINT. The function runs in the child between fork and exec: keep it to
    // async-signal-safe calls, with no allocation and no Qt.
    p.setChildProcessModifier([] {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGTERM);
        sigaddset(&s, SIGINT);
        pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    });
}

// Tries three sources in turn. The exe link can't be read for other users' processes, and cmdline
// is empty for kernel threads, so comm comes last, as the kernel cuts it to 15 characters. A
// process that has ended gives an empty name.
QString nomeExecutavel(const QString& pid) {
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmd.open(QIODevice::ReadOnly)) {
        // The arguments are separated by NUL bytes; the first is the program as it was called.
        const QByteArray primeiro = cmd.readAll().split('\0').value(0);
        if (!primeiro.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(primeiro)).fileName();
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return QString();
}

} // namespace

void GetOpenProcess(QStringList& List) {
    List.clear();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // /proc also holds directories such as "sys" and "net"; only those with a number for a name
    // are processes.
    for (const QString& pid : pids) {
        bool ok = false;
        pid.toInt(&ok);
        if (!ok)
            continue;
        const QString nome = nomeExecutavel(pid);
        if (!nome.isEmpty())
            List << nome;
    }
}

bool VerificaExeWin(const QString& sFileName) {
    auto semExe = [](QString n) {
        if (n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            n.chop(4);
        return n;
    };
    // The folder is dropped and ".exe" is removed on both sides, so "C/Caixa.EXE" finds a process
    // named "caixa".
    const QString procurado = semExe(QFileInfo(sFileName).fileName());
    QStringList lista;
    GetOpenProcess(lista);
    for (const QString& n : lista)
        if (semExe(n).compare(procurado, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Returns once the program is launched: true says that it started, not how it ended. No change of
// user is asked for here.
bool RunAsAdmin(const QString& filename, bool Visible, const QString& Parameters) {
    Q_UNUSED(Visible);
    QProcess p;
    prepararFilho(p);
    p.setProgram(filename);
    p.setArguments(QProcess::splitCommand(Parameters));
    return p.startDetached();
}

void ExecuteAndWaitEx(const QString& CommandLine) {
    QStringList partes = QProcess::splitCommand(CommandLine);
    if (partes.isEmpty())
        throw Erro(QStringLiteral("Comando vazio"));
    QProcess p;
    prepararFilho(p);
    // The list is passed by reference, so start() sees it after takeFirst() has removed the
    // program, leaving only the arguments.
    p.start(partes.takeFirst(), partes);
    if (!p.waitForStarted(10000))
        throw Erro(p.errorString());
    while (!p.waitForFinished(50))
        QCoreApplication::processEvents();
}

// Clicks and keys are held back while the child runs, so the user can't set off another action in
// the meantime; ExecuteAndWaitEx lets them through. Command text beyond 512 characters is cut
// before the split.
int WinExecAndWait32(const QString& Filename, int Visibility) {
    Q_UNUSED(Visibility);
    QStringList partes = QProcess::splitCommand(Filename.left(512));
    if (partes.isEmpty())
        return -1;
    QProcess p;
    prepararFilho(p);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(partes.takeFirst(), partes);
    if (!p.waitForStarted(10000))
        return -1;
    while (!p.waitForFinished(50))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A crash gives -1, the same as an empty command or a failed start; a normal end gives the
    // child's own code.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString ObterVersaoSO() {
    return QSysInfo::prettyProductName() + QLatin1String("   ") + QSysInfo::productVersion() +
           QLatin1String("   ") + QSysInfo::kernelVersion();
}

} // namespace ortaga

#pragma once

#include <QString>
#include <QStringList>

namespace ortaga {

// Programs of this computer. Children start with the termination signals unblocked that the program blocks
// for itself. There is no elevation on this platform: "as administrator" starts the program as this user.

// Executable names of the running processes.
void GetOpenProcess(QStringList& List);
// True when a running process has that executable name (case ignored; ".exe" optional).
bool VerificaExeWin(const QString& sFileName);
// Starts a program without waiting; false when it cannot start.
bool RunAsAdmin(const QString& filename, bool Visible, const QString& Parameters = QString());
// Runs the command line and returns when it ends, keeping the windows alive; throws ortaga::Erro when it
// cannot start.
void ExecuteAndWaitEx(const QString& CommandLine);
// Runs the command line and returns its exit code, -1 when it cannot start.
int WinExecAndWait32(const QString& Filename, int Visibility = 1);
// Description of the operating system: product name, version and kernel joined by three spaces.
QString ObterVersaoSO();

} // namespace ortaga

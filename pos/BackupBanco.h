#pragma once

#include "Conexao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The database backup made when a register is closed: a Firebird backup (gbak) of the connection's database
// into the "backup" folder of the program, named after the moment with its year ("dd MM yyyy hh mm ss.fbk",
// as the backup screen names its files). The credentials go
// to gbak through its environment, never on its command line or into a log; the folder and the file are
// readable by their owner only.
namespace ortaga::pos {

// "16 12 2026 14 05 09.fbk" for 16 December 2026, 14:05:09: a backup of a later year never takes the name
// of an earlier one.
QString nomeBackup(const QDateTime& momento);
// "backup/<nomeBackup>" under `pastaPrograma`.
QString arquivoBackup(const QString& pastaPrograma, const QDateTime& momento);

// Writes the backup and returns where it is (ondeEstaBackup). On a server connection the server writes the
// file on its own disk: the backup is proven by gbak's verbose output reaching its closing line with the size
// written, never by looking at this computer's disk. Throws ortaga::Erro with gbak's message on failure (a
// partial file on this computer is removed). `gbak` names the program (found on the PATH when not absolute).
QString backupBanco(const Conexao& conexao, const QString& pastaPrograma, const QDateTime& momento,
                    const QString& gbak = QStringLiteral("gbak"));

// The size gbak's verbose output says it wrote (its closing line "… N bytes written"); nothing when the
// output never reached that line.
std::optional<qint64> bytesGravados(const QStringList& saida);
// Where a backup written through `conexao` lies, for the user: the full file name, followed on a server
// connection by the computer that holds it (", no computador servidor 192.168.0.10").
QString ondeEstaBackup(const Conexao& conexao, const QString& arquivo);

// gbak's options that reach the connection's database: the server's service manager over TCP/IP when the
// connection has a host (paths are then on the server's disks), nothing for a local file.
QStringList servicoGbak(const Conexao& conexao);

// Runs gbak with `argumentos` and the connection's user and password in its environment. `linha` gets each
// line of gbak's output as it arrives. Throws ortaga::Erro with gbak's whole output (the password masked)
// when gbak can't start or ends with an error.
void rodarGbak(const Conexao& conexao, const QStringList& argumentos,
               const std::function<void(const QString&)>& linha = {},
               const QString& gbak = QStringLiteral("gbak"));

} // namespace ortaga::pos

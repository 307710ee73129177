#pragma once

#include "Conexao.h"

#include <QDateTime>
#include <QString>

// The database backup made when a register is closed: a Firebird backup (gbak) of the connection's database
// into the "backup" folder of the program, named after the moment ("dd MM hh mm ss.fbk"). The credentials go
// to gbak through its environment, never on its command line or into a log; the folder and the file are
// readable by their owner only.
namespace ortaga::pos {

// "backup/16 12 14 05 09.fbk" under `pastaPrograma` for 16 December, 14:05:09.
QString arquivoBackup(const QString& pastaPrograma, const QDateTime& momento);

// Writes the backup and returns its full file name. Throws ortaga::Erro with gbak's message on failure
// (the partial file is removed). `gbak` names the program (found on the PATH when not absolute).
QString backupBanco(const Conexao& conexao, const QString& pastaPrograma, const QDateTime& momento,
                    const QString& gbak = QStringLiteral("gbak"));

} // namespace ortaga::pos

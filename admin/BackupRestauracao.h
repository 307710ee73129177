#pragma once

#include "Conexao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace ortaga::admin {

// Default backup file name for a moment: "16 12 2026 04 10 03.fbk". The year is part of it, so a backup of
// a later year never takes the name (and the file) of an older one.
QString nomeBackup(const QDateTime& momento);

// The volumes a backup can go to (mount points that are ready and writable), sorted.
QStringList destinosBackup();
// The path of the backup file under the volume `raiz`: inside the program's "backup" folder when the program
// lives on that volume, the volume's root otherwise. Relative to `raiz`.
QString caminhoBackup(const QString& raiz, const QString& pastaPrograma, const QDateTime& momento);

// The text shown for a failed backup or restore: "Erro informado: " and the server's message (without gbak's
// closing "Exiting before completion" line), its last LinhasErroServico lines when it is longer. For a
// restore refused because the database is in use, the reason and what to do come first and last.
QString textoErroServico(const QString& mensagem, bool restauracao);
inline constexpr int LinhasErroServico = 12;

// Backup and restore of the connection's database through Firebird's gbak, with the connection's user,
// password, host and database path. Over TCP/IP to the server's service manager when the connection names a
// host; paths are then on the server's disks.
class BackupRestauracao {
public:
    explicit BackupRestauracao(Conexao& conexao, QString gbak = QStringLiteral("gbak"));

    // The message that stops both actions when the configuration lacks the host or the database path;
    // empty when both are there. A local database (no host) is accepted on this platform.
    QString faltaConfiguracao() const;
    QString banco() const;

    // Writes a verbose backup into `arquivo`; each progress line goes to `linha` as it arrives. Throws
    // ortaga::Erro with textoErroServico() on failure (gbak's whole output goes to the log); a file that did
    // not exist before is removed.
    void backup(const QString& arquivo, const std::function<void(const QString&)>& linha = {});
    // Replaces the database with the backup `arquivo`. The connection is closed for the restore and opened
    // again afterwards, whatever the outcome. The backup is first restored whole into a new file beside the
    // database ("<banco>.restaurando"): a local database is then swapped with it, a server's is replaced
    // (through its service manager) only after that. A file that is no backup leaves the database as it
    // was. Throws ortaga::Erro with textoErroServico() on failure.
    void restaurar(const QString& arquivo);

private:
    void restaurarLocal(const QString& arquivo, const QString& banco, const QString& novo);
    void restaurarNoServidor(const QString& arquivo, const QString& banco, const QString& novo,
                             bool& novoInteiro);
    Conexao& m_conexao;
    QString m_gbak;
};

} // namespace ortaga::admin

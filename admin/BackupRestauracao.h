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
    // The server's host on a server connection (paths are then on its disks); empty for the local database.
    QString servidor() const;

    // Writes a verbose backup into `arquivo`; each progress line goes to `linha` as it arrives. Returns where
    // the file is (on a server connection: on the server's disk, proven by what the server reports, see
    // pos::backupBanco). Throws ortaga::Erro with textoErroServico() on failure (gbak's whole output goes to
    // the log); a file on this computer that did not exist before is removed.
    QString backup(const QString& arquivo, const std::function<void(const QString&)>& linha = {});
    // Replaces the database with the backup `arquivo`. The connection is closed for the restore and opened
    // again afterwards, whatever the outcome. The backup is first restored into a new file beside the
    // database ("<banco>.restaurando") and proven whole (see conferirCopia); a local database is then swapped
    // with it, a server's is copied to "<banco>.anterior" and replaced through its service manager. The copy
    // of the old database goes once the new one opens, and comes back when it doesn't. A file that is no
    // backup, or is cut short, leaves the database as it was and no file beside it. Throws ortaga::Erro with
    // the user's text (Portuguese; gbak's own output goes to the log).
    void restaurar(const QString& arquivo);

private:
    // The database replaced and its copy kept: `descartar` drops the copy once the new database opens,
    // `desfazer` puts the copy back in its place.
    struct Troca {
        QString anterior;
        std::function<void()> descartar;
        std::function<void()> desfazer;
    };
    Troca restaurarLocal(const QString& arquivo, const QString& banco, const QString& novo);
    Troca restaurarNoServidor(const QString& arquivo, const QString& banco, const QString& novo);
    // Runs a verbose restore of `arquivo` and returns its output; a refusal throws the user's text.
    QStringList restaurarCopia(const QStringList& argumentos, const QString& arquivo);
    // Throws the user's text unless `copia` holds the whole backup: the verbose restore reached its closing
    // line, the copy opens online with every table and row count the restore listed, and it is a database
    // of this program (its settings row).
    void conferirCopia(const QString& copia, const QStringList& saida, const QString& arquivo) const;
    // Copies the server's database `origem` into `destino` (replaced) through the server's service manager.
    void copiarNoServidor(const QString& origem, const QString& destino);
    Conexao& m_conexao;
    QString m_gbak;
};

} // namespace ortaga::admin

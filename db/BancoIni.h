#pragma once

#include <QString>

namespace ortaga {

// Database location kept in "Banco.ini" next to the program, section [BD].
// IP empty: the Path file is opened directly by the embedded engine; IP set: the Firebird server at that
// host.
struct BancoIni {
    static constexpr const char* NomeArquivo = "Banco.ini";
    static constexpr const char* UsuarioPadrao = "SYSDBA";
    // Administrator password setting as shipped; overridden by [BD] PASS.
    static constexpr const char* SenhaPadrao = "quillhorn";
    // Database file of a first run, inside the program folder.
    static constexpr const char* PathPadrao = "dados/dados.fdb";

    bool existe = false;
    QString ip;
    QString path;
    QString usuario = QString::fromLatin1(UsuarioPadrao);
    QString senha = QString::fromLatin1(SenhaPadrao);
    int porta = 0; // 0: the server's default port; IP "host/port" (the engine's form) or PORT

    bool embutido() const { return ip.isEmpty(); }

    // Reads <pasta>/Banco.ini; keys missing keep their defaults, values are used as written. PASS is stored
    // encrypted with the installation's key (Segredos.h); a password found in clear is used and written back
    // encrypted. Throws ortaga::Erro when the stored password can't be decrypted with this installation's
    // key.
    static BancoIni ler(const QString& pasta);
    // Writes IP and Path into <pasta>/Banco.ini [BD] (the file is created when missing); every other line of
    // the file stays as it was. False when the file cannot be written.
    static bool gravarLocal(const QString& pasta, const QString& ip, const QString& path);
    // First run: writes a Banco.ini with an empty IP and Path "dados/dados.fdb" inside <pasta> when none
    // exists. Returns true when the file was created.
    static bool criarPadrao(const QString& pasta);
    // The database path with a relative Path taken from the program folder (embedded mode only).
    QString caminhoBanco(const QString& pasta) const;
    // True when this is the embedded first-run database next to the program, the one file the program may
    // create.
    bool bancoDePrimeiraExecucao(const QString& pasta) const;
};

} // namespace ortaga

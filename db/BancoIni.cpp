/*
 * Reads the database settings from the BD section of an INI file in the given folder, writes a
 * local configuration, and turns the configured path into the one to open. ler fills a BancoIni
 * whose defaults stand wherever the file gives nothing usable, and it may write to the file as
 * well, to replace a clear password with its encrypted form. caminhoBanco and
 * bancoDePrimeiraExecucao then work on the values read and need the same folder.
 */
#include "BancoIni.h"

#include "ArquivoIni.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Segredos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace ortaga {

BancoIni BancoIni::ler(const QString& pasta) {
    BancoIni b;
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(NomeArquivo));
    if (!QFile::exists(arquivo))
        return b;
    b.existe = true;
    // A plain Windows INI file, edited by hand as well: values are read as written (a path with "\" or a
    // password with "," stays intact).
    const QHash<QString, QString> bd = ArquivoIni(arquivo).secao(QStringLiteral("BD"));
    b.ip = bd.value(QStringLiteral("IP"));
    // The hash lookup minds the case: gravarLocal writes this key as Path, so secao has to deliver
    // it as PATH.
    b.path = bd.value(QStringLiteral("PATH"));
    if (bd.contains(QStringLiteral("USER")))
        b.usuario = bd.value(QStringLiteral("USER"));
    if (bd.contains(QStringLiteral("PASS"))) {
        const QString gravada = bd.value(QStringLiteral("PASS"));
        if (segredoCifrado(gravada)) {
            // An Erro raised here leaves ler, unlike one from the encryption below, which is just
            // logged.
            b.senha = decifrarSegredo(gravada);
        } else {
            // A password typed in clear is taken this once and stored encrypted, as the other secrets.
            b.senha = gravada;
            if (!gravada.isEmpty()) {
                // The clear password is already in b, so failing to encrypt or save it does not
                // stop the connection; the next read tries again.
                try {
                    ArquivoIni ini(arquivo);
                    ini.escrever(QStringLiteral("BD"), QStringLiteral("PASS"), cifrarSegredo(gravada));
                    if (!ini.gravar())
                        GravaLog(QStringLiteral("A senha do banco em %1 não pôde ser cifrada: o arquivo não "
                                                "pode ser gravado.")
                                     .arg(arquivo));
                } catch (const Erro& e) {
                    GravaLog(QStringLiteral("A senha do banco em %1 não pôde ser cifrada: %2")
                                 .arg(arquivo, e.mensagem()));
                }
            }
        }
    }
    bool ok = false;
    const int porta = bd.value(QStringLiteral("PORT")).toInt(&ok);
    // A missing or non-numeric PORT leaves ok false, and one outside 1 to 65535 is ignored, so the
    // default port stays.
    if (ok && porta > 0 && porta < 65536)
        b.porta = porta;
    // The engine's own "host/port" form in IP names the port (before PORT, which is edited by hand).
    static const QRegularExpression hostPorta(QStringLiteral("^\\s*(\\S.*\\S|\\S)\\s*/\\s*(\\d{1,5})\\s*$"));
    if (const auto m = hostPorta.match(b.ip); m.hasMatch()) {
        const int p = m.captured(2).toInt();
        // With "srv/3051" the address becomes "srv" and the port 3051. Five digits also let 99999
        // through the pattern; then both the address and the port stay as they were.
        if (p > 0 && p < 65536) {
            b.ip = m.captured(1);
            b.porta = p;
        }
    }
    return b;
}

bool BancoIni::gravarLocal(const QString& pasta, const QString& ip, const QString& path) {
    ArquivoIni ini(QDir(pasta).filePath(QString::fromLatin1(NomeArquivo)));
    ini.escrever(QStringLiteral("BD"), QStringLiteral("IP"), ip);
    ini.escrever(QStringLiteral("BD"), QStringLiteral("Path"), path);
    return ini.gravar();
}

bool BancoIni::criarPadrao(const QString& pasta) {
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(NomeArquivo));
    // False means either that a file was there, which is never overwritten, or that the new one
    // could not be saved.
    if (QFile::exists(arquivo))
        return false;
    QDir().mkpath(pasta);
    return gravarLocal(pasta, QString(), QString::fromLatin1(PathPadrao));
}

bool BancoIni::bancoDePrimeiraExecucao(const QString& pasta) const {
    // Compared after resolving, so a relative path matches the default by the file it leads to and
    // not by its spelling.
    return embutido() && !path.isEmpty() &&
           caminhoBanco(pasta) == QDir::cleanPath(QDir(pasta).filePath(QString::fromLatin1(PathPadrao)));
}

QString BancoIni::caminhoBanco(const QString& pasta) const {
    // A path on a server belongs to that machine and must not be joined to a local folder. For an
    // embedded database "../x.fdb" under "C:/app" gives "C:/x.fdb".
    if (!embutido() || path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(pasta).filePath(path));
}

} // namespace ortaga

/*
 * Reads and creates the settings file that tells where the database is. Reading starts from the
 * type's defaults and replaces only what the file supplies, so a missing file still gives a usable
 * object, with `existe` left false. The path is kept as written and is made absolute only when
 * caminhoBanco() is asked.
 */
#include "db/BancoIni.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace ortaga {

BancoIni BancoIni::ler(const QString& pasta)
{
    BancoIni b;
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(NomeArquivo));
    if (!QFile::exists(arquivo))
        return b;
    b.existe = true;
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("BD"));
    b.ip = ini.value(QStringLiteral("IP")).toString();
    b.path = ini.value(QStringLiteral("Path")).toString();
    // Tested with contains() because an absent key must keep the default, while a key present but
    // empty replaces it.
    if (ini.contains(QStringLiteral("USER")))
        b.usuario = ini.value(QStringLiteral("USER")).toString();
    if (ini.contains(QStringLiteral("PASS")))
        b.senha = ini.value(QStringLiteral("PASS")).toString();
    bool ok = false;
    // Only 1 to 65535 is taken; a missing key, "abc", 0 or 65536 leaves the default port.
    const int porta = ini.value(QStringLiteral("PORT")).toString().toInt(&ok);
    if (ok && porta > 0 && porta < 65536)
        b.porta = porta;
    return b;
}

bool BancoIni::criarPadrao(const QString& pasta)
{
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(NomeArquivo));
    // An existing file is never overwritten; false therefore also means "already there".
    if (QFile::exists(arquivo))
        return false;
    QDir().mkpath(pasta);
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("BD"));
    ini.setValue(QStringLiteral("IP"), QString());
    ini.setValue(QStringLiteral("Path"), QStringLiteral("dados/dados.fdb"));
    ini.endGroup();
    // Forces the write now, so that status() can report a folder that cannot be written.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString BancoIni::caminhoBanco(const QString& pasta) const
{
    // With a server, the path belongs to the server's machine and must not be joined to a local
    // folder. For an embedded database in "C:/App", "dados/dados.fdb" becomes
    // "C:/App/dados/dados.fdb".
    if (!embutido() || path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(pasta).filePath(path));
}

} // namespace ortaga

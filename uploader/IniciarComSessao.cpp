/*
 * Turns automatic start on or off by creating or deleting one desktop entry in the user's
 * autostart folder. arquivoInicioSessao alone decides where that entry lives, so creation, the
 * existence test and removal agree on the path. Both directions succeed without touching the disk
 * when the entry is already present or absent as wanted.
 */
#include "IniciarComSessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace brelvando {

namespace {

// Quoting of an argument of the Exec key of a desktop entry.
QString argumentoExec(const QString& s) {
    QString r = QStringLiteral("\"");
    for (const QChar c : s) {
        // Inside a quoted Exec argument these four characters need a backslash, and a percent sign
        // is doubled because it starts a field code: /opt/50% a$b becomes "/opt/50%% a\$b".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            r += QLatin1Char('\\');
        if (c == u'%')
            r += QLatin1Char('%');
        r += c;
    }
    return r + QLatin1Char('"');
}

} // namespace

QString arquivoInicioSessao() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules call for ignoring a relative value, so it falls back like an unset one.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart/SincQuiboFiscal.desktop");
}

bool InciarComWindows(bool Iniciar, const QString& programa, QString* erro) {
    const QString arquivo = arquivoInicioSessao();
    auto falha = [&](const QString& m) {
        if (erro)
            *erro = m;
        return false;
    };
    if (!Iniciar) {
        if (QFile::exists(arquivo) && !QFile::remove(arquivo))
            return falha(QStringLiteral("Não foi possível remover %1").arg(arquivo));
        return true;
    }
    // An existing entry stays as it is, even if it names another program path; a call with Iniciar
    // false removes it, and the next one with true writes it anew.
    if (QFile::exists(arquivo))
        return true;
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        return falha(QStringLiteral("Não foi possível criar a pasta de %1").arg(arquivo));
    const QFileInfo info(programa);
    const QByteArray texto = (QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Brelvando\n"
                                             "Comment=Envio dos arquivos XML fiscais\n"
                                             "Exec=%1\n"
                                             "Path=%2\n"
                                             "Terminal=false\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(argumentoExec(info.absoluteFilePath()), info.absolutePath()))
                                 .toUtf8();
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        return falha(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    return true;
}

} // namespace brelvando

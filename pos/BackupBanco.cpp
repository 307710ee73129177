#include "BackupBanco.h"

#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>

#include <sys/stat.h>

namespace ortaga::pos {

QString arquivoBackup(const QString& pastaPrograma, const QDateTime& momento) {
    return QDir(pastaPrograma)
        .filePath(QStringLiteral("backup/") + momento.toString(QStringLiteral("dd MM hh mm ss")) +
                  QStringLiteral(".fbk"));
}

QString backupBanco(const Conexao& conexao, const QString& pastaPrograma, const QDateTime& momento,
                    const QString& gbak) {
    const QString arquivo = arquivoBackup(pastaPrograma, momento);
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QSqlDatabase db = conexao.db();
    QStringList argumentos{QStringLiteral("-b"), QStringLiteral("-g")};
    if (!conexao.servidor().isEmpty()) {
        // Through the server's service manager: the file is written where the server runs.
        QString servico = conexao.servidor();
        if (db.port() > 0)
            servico += QLatin1Char('/') + QString::number(db.port());
        argumentos << QStringLiteral("-se") << servico + QStringLiteral(":service_mgr");
    }
    argumentos << conexao.banco() << arquivo;

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!db.userName().isEmpty())
        env.insert(QStringLiteral("ISC_USER"), db.userName());
    if (!db.password().isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), db.password());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([] { ::umask(077); });
    p.start(gbak, argumentos);
    const bool terminou = p.waitForFinished(-1);
    const QString saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFile::exists(arquivo)) {
        QFile::remove(arquivo);
        QString motivo = saida.isEmpty() ? p.errorString() : saida;
        if (!db.password().isEmpty())
            motivo.replace(db.password(), QStringLiteral("***"));
        throw Erro(motivo);
    }
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return arquivo;
}

} // namespace ortaga::pos

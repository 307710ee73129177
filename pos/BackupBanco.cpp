/*
 * Makes a Firebird backup by running gbak as a child process and then looks for proof that a file
 * was written. backupBanco builds the file name, prepares the folder and hands the arguments to
 * rodarGbak, which blocks until gbak ends, passes on its output line by line and throws on
 * failure. The proof depends on the connection: a local backup must exist on disk, while one made
 * by a server is judged from the collected output through bytesGravados.
 */
#include "BackupBanco.h"

#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>

#include <sys/stat.h>

namespace ortaga::pos {

// Spaces stand where a clock would have colons, which Windows forbids in file names; two calls
// within one second give the same name.
QString nomeBackup(const QDateTime& momento) {
    return momento.toString(QStringLiteral("dd MM yyyy hh mm ss")) + QStringLiteral(".fbk");
}

QString arquivoBackup(const QString& pastaPrograma, const QDateTime& momento) {
    return QDir(pastaPrograma).filePath(QStringLiteral("backup/") + nomeBackup(momento));
}

QStringList servicoGbak(const Conexao& conexao) {
    if (conexao.servidor().isEmpty())
        return {};
    QString servico = conexao.servidor();
    // With host caixa and port 3051 the result is caixa/3051:service_mgr; a port that is not set
    // is left out.
    if (const int porta = conexao.db().port(); porta > 0)
        servico += QLatin1Char('/') + QString::number(porta);
    return {QStringLiteral("-se"), servico + QStringLiteral(":service_mgr")};
}

void rodarGbak(const Conexao& conexao, const QStringList& argumentos,
               const std::function<void(const QString&)>& linha, const QString& gbak) {
    const QSqlDatabase db = conexao.db();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty name or password leaves untouched whatever the inherited environment holds.
    if (!db.userName().isEmpty())
        env.insert(QStringLiteral("ISC_USER"), db.userName());
    if (!db.password().isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), db.password());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before gbak starts, so a file gbak creates has no group or other
    // permissions from the outset, and this process keeps its own mask.
    p.setChildProcessModifier([] { ::umask(077); });
    p.start(gbak, argumentos);
    // A volume that can't be written (a full disk) makes gbak ask on its input for another file name: with
    // the input closed it gives up instead of waiting for an answer that never comes.
    p.closeWriteChannel();

    QString saida;
    QByteArray pendente;
    // A read can end in the middle of a line or of a multibyte character, so the tail waits in
    // pendente and only whole lines are decoded; fim releases a last line that has no newline.
    const auto ler = [&](bool fim) {
        pendente += p.readAll();
        qsizetype n;
        while ((n = pendente.indexOf('\n')) >= 0 || (fim && !pendente.isEmpty())) {
            const QByteArray bruto = n >= 0 ? pendente.left(n) : pendente;
            pendente.remove(0, n >= 0 ? n + 1 : pendente.size());
            const QString texto = QString::fromLocal8Bit(bruto).trimmed();
            if (texto.isEmpty())
                continue;
            saida += texto + QLatin1Char('\n');
            if (linha)
                linha(texto);
        }
    };
    if (p.waitForStarted(-1))
        while (p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(-1);
            ler(false);
        }
    ler(true);
    // FailedToStart is tested apart because a program that never ran has no exit code to judge.
    if (p.error() == QProcess::FailedToStart || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString motivo = saida.trimmed().isEmpty() ? p.errorString() : saida.trimmed();
        if (!db.password().isEmpty())
            motivo.replace(db.password(), QStringLiteral("***"));
        throw Erro(motivo);
    }
}

std::optional<qint64> bytesGravados(const QStringList& saida) {
    static const QRegularExpression fim(
        QStringLiteral("^gbak:\\s*closing file, committing, and finishing\\.\\s*(\\d+) bytes written"));
    for (auto it = saida.crbegin(); it != saida.crend(); ++it)
        if (const auto m = fim.match(it->trimmed()); m.hasMatch())
            return m.captured(1).toLongLong();
    return std::nullopt;
}

QString ondeEstaBackup(const Conexao& conexao, const QString& arquivo) {
    const QString nome = QDir::toNativeSeparators(arquivo);
    if (conexao.servidor().trimmed().isEmpty())
        return nome;
    return nome + QStringLiteral(", no computador servidor ") + conexao.servidor().trimmed();
}

QString backupBanco(const Conexao& conexao, const QString& pastaPrograma, const QDateTime& momento,
                    const QString& gbak) {
    const QString arquivo = arquivoBackup(pastaPrograma, momento);
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    // Done before gbak runs, and also narrows a folder that was already there.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QStringList argumentos{QStringLiteral("-b"), QStringLiteral("-g"), QStringLiteral("-v")};
    // Through the server's service manager: the file is written where the server runs.
    const bool noServidor = !conexao.servidor().isEmpty();
    argumentos << servicoGbak(conexao) << conexao.banco() << arquivo;
    QStringList saida;
    try {
        rodarGbak(
            conexao, argumentos, [&](const QString& l) { saida << l; }, gbak);
    } catch (const Erro&) {
        // A file of that name on this computer is not the server's.
        if (!noServidor)
            QFile::remove(arquivo);
        throw;
    }
    if (noServidor) {
        // A missing closing line and a size of zero both count as failure.
        if (bytesGravados(saida).value_or(0) <= 0)
            throw Erro(QStringLiteral("O servidor %1 terminou o backup sem informar o arquivo %2 gravado")
                           .arg(conexao.servidor(), arquivo));
        return ondeEstaBackup(conexao, arquivo);
    }
    if (!QFile::exists(arquivo))
        throw Erro(QStringLiteral("O gbak terminou sem gravar o arquivo %1").arg(arquivo));
    // The umask does not affect the mode of a file that already existed.
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return arquivo;
}

} // namespace ortaga::pos

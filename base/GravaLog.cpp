/*
 * Appends UTF-8 lines to daily log files under the program's folder, in two independent forms.
 * GravaLog gives up silently on failure, so it can be called where an error must not spread, while
 * TLog::Logar raises an Erro that its caller has to handle. Each call opens its file anew and
 * closes it on return.
 */
#include "GravaLog.h"

#include "Erro.h"
#include "Formatos.h"
#include "Programa.h"

#include <QDir>
#include <QFile>

namespace ortaga {

QString nomeArquivoLogDiario(const QDate& dia) {
    QString data = formatarData(dia);
    // With the Brazilian format 16/12/2026 gives "log16122026.txt"; a slash left in would be read
    // as a folder separator.
    data.remove(QLatin1Char('/'));
    return QLatin1String("log") + data + QLatin1String(".txt");
}

QString linhaLogDiario(const QDateTime& momento, const QString& texto) {
    return formatarDataHora(momento) + QLatin1String(" - ") + texto;
}

} // namespace ortaga

void GravaLog(const QString& sTexto) {
    try {
        // Read once, so the file name and the line agree even when midnight passes during the
        // call.
        const QDateTime agora = QDateTime::currentDateTime();
        QDir pasta(ortaga::pastaPrograma());
        if (!pasta.mkpath(QStringLiteral("log")))
            return;
        QFile f(pasta.filePath(QStringLiteral("log/") + ortaga::nomeArquivoLogDiario(agora.date())));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        f.write((ortaga::linhaLogDiario(agora, sTexto) + QLatin1String("\r\n")).toUtf8());
    } catch (...) {
    }
}

QString TLog::nomeArquivo(const QDate& dia) {
    // The quoted underscores are literal and the spaces around them are kept: "16 _ 12 _
    // 2026_LOG.Txt".
    return dia.toString(QStringLiteral("dd '_' MM '_' yyyy")) + QLatin1String("_LOG.Txt");
}

void TLog::Logar(const QString& aLog) {
    const QDateTime agora = QDateTime::currentDateTime();
    QDir pasta(ortaga::pastaPrograma());
    if (!pasta.mkpath(QStringLiteral("Log")))
        throw ortaga::Erro(
            QStringLiteral("Não foi possível criar a pasta %1").arg(pasta.filePath(QStringLiteral("Log"))));
    QFile f(pasta.filePath(QStringLiteral("Log/") + nomeArquivo(agora.date())));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ortaga::Erro(
            QStringLiteral("Não foi possível gravar %1: %2").arg(f.fileName(), f.errorString()));
    const QByteArray linha = (QLatin1String("#>_ ") + agora.time().toString(QStringLiteral("hh:mm:ss")) +
                              QLatin1Char('|') + aLog + QLatin1String("\r\n"))
                                 .toUtf8();
    // Compares bytes, not characters, so a partial write also counts as a failure.
    if (f.write(linha) != linha.size())
        throw ortaga::Erro(
            QStringLiteral("Não foi possível gravar %1: %2").arg(f.fileName(), f.errorString()));
}

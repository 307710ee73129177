#pragma once

#include <QDateTime>
#include <QString>

// Appends "<date and time> - <texto>" (CR LF) to log/log<date without "/">.txt in the program folder.
// Never raises: logging never disturbs the caller.
void GravaLog(const QString& sTexto);

namespace ortaga {

// Daily log file name for a day, as GravaLog writes it ("log16122026.txt" with dd/mm/yyyy).
QString nomeArquivoLogDiario(const QDate& dia);
// The line GravaLog writes for a moment (without the line break).
QString linhaLogDiario(const QDateTime& momento, const QString& texto);

} // namespace ortaga

// Second log: Log/"dd _ MM _ yyyy"_LOG.Txt, lines "#>_ hh:mm:ss|text". Input/output errors raise
// ortaga::Erro.
class TLog {
public:
    static void Logar(const QString& aLog);
    static QString nomeArquivo(const QDate& dia);
};

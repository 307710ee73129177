/*
 * Appends log lines to a text file named after the moment given to the log object, and prunes
 * older files when that object is created. INFO, ERRO and debug pass through gravar, which
 * flattens the text and writes under one mutex. The same mutex guards creating and dropping the
 * single instance in GetInstance and reiniciar.
 */
#include "LogEnvio.h"

#include "Diretorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

namespace brelvando {

namespace {

// The mutex is not recursive: code that runs while it is held, such as the TLog constructor called
// from GetInstance, must not log or call GetInstance, or the thread would block on itself.
QMutex& trava() {
    static QMutex m;
    return m;
}

std::unique_ptr<TLog>& instancia() {
    static std::unique_ptr<TLog> i;
    return i;
}

} // namespace

QString textoDeUmaLinha(const QString& texto) {
    QString r = texto;
    // Characters are replaced one for one, so "a\r\nb" becomes "a", two spaces and "b". The two
    // Unicode separators are not in the control category and need their own test.
    for (QChar& c : r)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return r;
}

TLog::TLog(const QString& pastaLog, const QDateTime& momento)
    : m_pasta(pastaLog),
      m_filename(momento.toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".txt")) {
    QDir().mkpath(m_pasta);
    aplicarRetencao(m_pasta);
}

TLog& TLog::GetInstance() {
    QMutexLocker l(&trava());
    auto& i = instancia();
    if (!i)
        i = std::make_unique<TLog>(TDiretory::GetInstance().getLOCALLOG(), QDateTime::currentDateTime());
    return *i;
}

void TLog::reiniciar() {
    QMutexLocker l(&trava());
    instancia().reset();
}

QString TLog::caminho() const {
    return QDir(m_pasta).filePath(m_filename);
}

void TLog::aplicarRetencao(const QString& pastaLog) {
    QFileInfoList arquivos =
        QDir(pastaLog).entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System);
    arquivos.erase(
        std::remove_if(arquivos.begin(), arquivos.end(),
                       [](const QFileInfo& f) { return f.fileName().startsWith(QLatin1Char('.')); }),
        arquivos.end());
    if (arquivos.size() < MaximoArquivos)
        return;
    // Oldest first: the names put the day first, so their order is not the order of the days.
    std::stable_sort(arquivos.begin(), arquivos.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ma = a.lastModified(), mb = b.lastModified();
        return ma != mb ? ma < mb : a.fileName() < b.fileName();
    });
    // Leaves room for the file about to start: 30 files remove 1 and 35 remove 6, leaving 29
    // either way.
    const qsizetype remover = arquivos.size() - (MaximoArquivos - 1);
    for (qsizetype i = 0; i < remover; ++i)
        QFile::remove(arquivos[i].filePath());
}

void TLog::INFO(const QString& Classe, const QString& messagem) {
    gravar("INFO", Classe, messagem);
}
void TLog::ERRO(const QString& Classe, const QString& messagem) {
    gravar("ERRO", Classe, messagem);
}
void TLog::debug(const QString& Classe, const QString& messagem) {
    gravar("DEBUG", Classe, messagem);
}

void TLog::gravar(const char* nivel, const QString& classe, const QString& mensagem) {
    try {
        const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                              QLatin1Char('-') + QString::fromLatin1(nivel) + QStringLiteral("-Class: ") +
                              textoDeUmaLinha(classe) + QStringLiteral("-mensagem: ") +
                              textoDeUmaLinha(mensagem) + QStringLiteral("\r\n");
        QMutexLocker l(&trava());
        // Brings the folder back if it was deleted while the program runs; the file itself first
        // appears with the first line written.
        QDir().mkpath(m_pasta);
        QFile f(caminho());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        f.write(linha.toUtf8());
    } catch (...) {
        // A lost log line never stops the program.
    }
}

} // namespace brelvando

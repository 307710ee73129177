#pragma once

#include <QDateTime>
#include <QString>

namespace brelvando {

// The text with every control character (line breaks included) turned into a space: what outside input
// puts into a log line stays on that line.
QString textoDeUmaLinha(const QString& texto);

// The uploader's log: one file per start in the LOG folder, named after the start moment
// ("ddmmyyyyhhnnss.txt"); lines "dd/mm/yyyy hh:nn:ss-LEVEL-Class: <class>-mensagem: <text>", one line per
// write whatever the text holds. Writes are serialised across threads and never raise.
class TLog {
public:
    static constexpr int MaximoArquivos = 30;

    // Creates the log of folder `pastaLog` at `momento` and applies the retention to the folder.
    TLog(const QString& pastaLog, const QDateTime& momento);

    // The single instance, created on first use in TDiretory's LOG folder.
    static TLog& GetInstance();
    // Drops the single instance so that the next GetInstance starts a new file (a new program folder).
    static void reiniciar();

    void INFO(const QString& Classe, const QString& messagem);
    void ERRO(const QString& Classe, const QString& messagem);
    void debug(const QString& Classe, const QString& messagem);

    const QString& Filename() const { return m_filename; }
    QString caminho() const;

    // Removes the oldest "*.txt" logs (names beginning with "." left out) so that, with the file about to
    // start, the folder holds at most MaximoArquivos.
    static void aplicarRetencao(const QString& pastaLog);

private:
    void gravar(const char* nivel, const QString& classe, const QString& mensagem);
    QString m_pasta;
    QString m_filename;
};

} // namespace brelvando

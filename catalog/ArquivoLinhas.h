#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

class QIODevice;

namespace ortaga {

// How the bytes of an imported text file become text.
enum class CodificacaoArquivo {
    // A byte-order mark selects UTF-8 or UTF-16; a file without one is Windows-1252 (the product sheet).
    MarcaOuWindows1252,
    // UTF-8 when the whole file is valid UTF-8 (a mark is skipped), Windows-1252 otherwise (the tax tables).
    Utf8OuWindows1252,
};

// Limits of one import file: its size, and the characters of one line.
struct LimitesArquivo {
    qint64 bytes = 0;
    qsizetype caracteres = 0;
};

// One line of a file.
struct LinhaArquivo {
    QString texto;
    int numero = 0;        // in the file, from 1
    bool terminada = true; // false: the file ends inside this line, without its line break
    // Why the line can't be used, empty when it can: longer than the limit (its text is then left out), a
    // byte with no character in the code page, invalid UTF-8 or UTF-16, or a control character.
    QString recusa;
};

// A CSV file of an import read one line at a time, so that the file is never held whole in memory: a line
// over the limit is skipped to its end and reported, not kept. Lines end at CR LF, LF or CR.
class ArquivoLinhas {
public:
    // Throws Erro when the file is missing, can't be read or is larger than the limit.
    ArquivoLinhas(const QString& caminho, CodificacaoArquivo codificacao, LimitesArquivo limites);
    // The same over bytes in memory.
    ArquivoLinhas(const QByteArray& conteudo, CodificacaoArquivo codificacao, LimitesArquivo limites);
    ~ArquivoLinhas();
    ArquivoLinhas(const ArquivoLinhas&) = delete;
    ArquivoLinhas& operator=(const ArquivoLinhas&) = delete;

    // The next line; false at the end of the file. Throws Erro when the file can no longer be read.
    bool proxima(LinhaArquivo& linha);
    // Lines to be read again before the rest, in their order (a record that ran over them was refused).
    void devolver(const QList<LinhaArquivo>& linhas);
    // Line breaks of the file plus a last line without one, counted when opened (for a progress bar).
    int totalLinhas() const;
    const LimitesArquivo& limites() const;

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

// The character of a Windows-1252 byte; 0 for the five bytes the code page leaves undefined.
char16_t caractereWindows1252(unsigned char byte);
// The Windows-1252 byte of a character; -1 when the code page lacks it.
int byteWindows1252(char16_t caractere);

// A piece of outside text fit for a message or a log: control characters as "?", a tab as a blank, cut
// after `maximo` characters with "…" and the full length.
QString trechoLegivel(QStringView texto, qsizetype maximo = 120);

// A size in bytes as a message shows it ("20 MB", "1,5 KB").
QString tamanhoLegivel(qint64 bytes);

} // namespace ortaga

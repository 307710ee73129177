#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ortaga {

// A Windows-style INI file, as the program's files are kept and edited by hand: "[Section]" headers and
// "key=value" lines. Read as the Windows profile routines read them: a UTF-8 file (a BOM is dropped) or else
// Latin-1, names of sections and keys without regard to case, the first of two equal keys wins, lines
// starting with ";" are comments, values trimmed and a pair of equal quotes around a value removed; anything
// else of the value (a "\" of a path, a "," of a password) stays as written. Writing keeps every other line
// and the file's line ends; a value that would not read back the same (blanks at its ends, a leading quote)
// is written between double quotes, and line ends inside a value are dropped.
class ArquivoIni {
public:
    // Reads the file; a missing or unreadable one is an empty file.
    explicit ArquivoIni(const QString& arquivo);
    // The text of a file, with no file behind it (gravar() then fails).
    static ArquivoIni deTexto(const QString& texto);
    // A settings file the program kept in Qt's own format before: read once as Qt reads it (its quotes,
    // escapes and "[General]" section; Latin-1 text taken as such) and rewritten in this format under a first
    // comment line that marks it converted; a new file starts with that line too. A file that cannot be
    // rewritten is still read converted and stays as it was on disk.
    static ArquivoIni convertido(const QString& arquivo);

    bool existe() const { return m_existe; }
    QString ler(const QString& secao, const QString& chave, const QString& padrao = QString()) const;
    bool contem(const QString& secao, const QString& chave) const;
    // The keys of a section, upper-cased, with their values.
    QHash<QString, QString> secao(const QString& secao) const;
    // Names of the sections in the order of the file.
    QStringList secoes() const;

    void escrever(const QString& secao, const QString& chave, const QString& valor);
    // Drops every line of the key in the section.
    void remover(const QString& secao, const QString& chave);
    // Writes the file whole or not at all (its folder made when missing); false when it cannot be written.
    bool gravar() const;

private:
    ArquivoIni() = default;
    void carregarTexto(QString texto);
    // Index of the line holding the key in the section, -1 when absent.
    qsizetype linhaDa(const QString& secao, const QString& chave) const;
    QString m_arquivo;
    QStringList m_linhas; // without their line ends
    QString m_quebra = QStringLiteral("\r\n");
    bool m_existe = false;
};

} // namespace ortaga

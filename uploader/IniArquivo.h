#pragma once

#include <QString>
#include <QStringList>

namespace brelvando {

// A Windows-style INI file: "[Section]" headers and "key=value" lines; section and key names compare without
// case, values are read trimmed and written as given. Writing keeps every other line of the file.
class IniArquivo {
public:
    explicit IniArquivo(const QString& arquivo);

    bool existe() const { return m_existe; }
    QString ler(const QString& secao, const QString& chave, const QString& padrao = QString()) const;
    bool contem(const QString& secao, const QString& chave) const;
    void escrever(const QString& secao, const QString& chave, const QString& valor);
    // Writes the file (folder created when missing); false when it cannot be written.
    bool gravar() const;

private:
    // Index of the line holding the key in the section, -1 when absent.
    int linhaDa(const QString& secao, const QString& chave) const;
    QString m_arquivo;
    QStringList m_linhas;
    bool m_existe = false;
};

} // namespace brelvando

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct zip;

namespace ortaga::admin {

// How much one archive may hold once extracted: a few bytes of a zip can stand for gigabytes.
struct LimitesZip {
    qint64 porEntrada; // bytes of one entry
    qint64 total;      // bytes of every entry read from the archive together
    qint64 entradas;   // entries in the archive
};

// A zip archive opened for reading; closed with the object. Entries are read into memory, never written out,
// within the archive's limits: each refusal is a Portuguese message naming the archive and what is too large.
class ZipLeitura {
public:
    // Throws ortaga::Erro(`erroAbertura`) when the file is not a readable archive, and a message when it
    // has more entries than `limites` allow.
    ZipLeitura(const QString& arquivo, const QString& erroAbertura, const LimitesZip& limites);

    qint64 entradas() const;
    QString nome(qint64 i) const;
    // Index of the entry of that name (any case, any folder), -1 when there is none.
    qint64 localizar(const QString& nome) const;
    // Checks the sizes of the entries `indices` (of every entry), and their sum, against the limits before
    // anything is read.
    void conferirTamanhos(const QList<qint64>& indices) const;
    void conferirTamanhos() const;
    // The entry's bytes. Throws ortaga::Erro naming it when it is larger than the limit for one entry, when
    // it would take the bytes read from this archive past the total, or when it can't be read.
    QByteArray ler(qint64 i) const;
    // The entry's bytes as they are read, a block at a time (`destino`, at most `maximo`; 0 at the end), with
    // the same limits counted as they come.
    std::function<qint64(char* destino, qint64 maximo)> fluxo(qint64 i) const;
    // The size the entry declares once extracted; refused past the limit for one entry.
    qint64 tamanho(qint64 i) const;
    // True when the entry was stored on Unix with an execute right.
    bool executavel(qint64 i) const;

private:
    [[noreturn]] void recusar(const QString& motivo) const;
    std::unique_ptr<struct zip, void (*)(struct zip*)> m_zip;
    QString m_arquivo;
    LimitesZip m_limites;
    mutable qint64 m_lidos = 0;
};

} // namespace ortaga::admin

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct zip;

namespace ortaga::admin {

// A zip archive opened for reading; closed with the object. Entries are read into memory, never written out.
class ZipLeitura {
public:
    // Throws ortaga::Erro(`erroAbertura`) when the file is not a readable archive.
    ZipLeitura(const QString& arquivo, const QString& erroAbertura);

    qint64 entradas() const;
    QString nome(qint64 i) const;
    // Index of the entry of that name (any case, any folder), -1 when there is none.
    qint64 localizar(const QString& nome) const;
    // The entry's bytes. Throws ortaga::Erro naming it when it is larger than `limite` or can't be read.
    QByteArray ler(qint64 i, qint64 limite) const;

private:
    std::unique_ptr<struct zip, void (*)(struct zip*)> m_zip;
};

} // namespace ortaga::admin

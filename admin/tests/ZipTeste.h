#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <zip.h>

#include <tuple>
#include <utility>
#include <vector>

namespace ortaga::test {

// Writes a zip archive with these entries, compressed.
inline void zipar(const QString& arquivo, const std::vector<std::pair<QByteArray, QByteArray>>& entradas) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_TRUE(z);
    for (const auto& [nome, conteudo] : entradas) {
        zip_source_t* s = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        zip_file_add(z, nome.constData(), s, 0);
    }
    ASSERT_EQ(zip_close(z), 0); // copies the buffers while they still live
}

// As zipar, each entry with the Unix rights it was stored with (0755 for a program).
inline void ziparComDireitos(const QString& arquivo,
                             const std::vector<std::tuple<QByteArray, QByteArray, int>>& entradas) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_TRUE(z);
    for (const auto& [nome, conteudo, direitos] : entradas) {
        zip_source_t* s = zip_source_buffer(z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        const zip_int64_t i = zip_file_add(z, nome.constData(), s, 0);
        ASSERT_GE(i, 0);
        zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(0100000 | direitos) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Makes the archive claim `tamanho` bytes for the entry `nome` once extracted, as a zip bomb's few bytes do
// (the headers are patched; the data stays as it was).
inline void declararTamanho(const QString& arquivo, const QByteArray& nome, quint32 tamanho) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray z = f.readAll();
    const auto u16 = [&](qsizetype p) { return quint16(uchar(z[p]) | uchar(z[p + 1]) << 8); };
    const auto gravar32 = [&](qsizetype p) {
        for (int i = 0; i < 4; ++i)
            z[p + i] = char((tamanho >> (8 * i)) & 0xff);
    };
    int trocados = 0;
    // Local header: size at 22, name length at 26, name at 30; central directory: 24, 28 and 46.
    for (const auto& [assinatura, campo, comprimento, inicio] :
         {std::tuple{QByteArray("PK\x03\x04", 4), 22, 26, 30},
          std::tuple{QByteArray("PK\x01\x02", 4), 24, 28, 46}})
        for (qsizetype p = z.indexOf(assinatura); p >= 0; p = z.indexOf(assinatura, p + 4))
            if (z.mid(p + inicio, u16(p + comprimento)) == nome) {
                gravar32(p + campo);
                ++trocados;
            }
    ASSERT_EQ(trocados, 2) << nome.toStdString();
    f.seek(0);
    ASSERT_EQ(f.write(z), z.size());
}

} // namespace ortaga::test

/*
 * Reads entries of a zip archive through libzip while holding them to size limits. The constructor
 * opens the archive and checks its entry count, and later calls address entries by index. Both ler
 * and fluxo go through tamanho first, so the declared size is checked before any byte is
 * decompressed. They also add to the same m_lidos, so the total limit covers the object's whole
 * life, whichever way the bytes are read.
 */
#include "ZipLeitura.h"

#include "Erro.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>

namespace ortaga::admin {

namespace {

// Rounds up, so a size one byte over a 10 MB limit is reported as 11 MB and not as 10.
QString megabytes(qint64 bytes) {
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

} // namespace

// Discarding closes the archive without writing anything back. Only the file name is kept, so
// messages don't show the folder.
ZipLeitura::ZipLeitura(const QString& arquivo, const QString& erroAbertura, const LimitesZip& limites)
    : m_zip(nullptr, [](zip_t* z) { zip_discard(z); }), m_arquivo(QFileInfo(arquivo).fileName()),
      m_limites(limites) {
    int erro = 0;
    m_zip.reset(zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro));
    if (!m_zip)
        throw Erro(erroAbertura);
    if (entradas() > m_limites.entradas)
        recusar(QStringLiteral("tem %1 entradas, mais que as %2 aceitas")
                    .arg(entradas())
                    .arg(m_limites.entradas));
}

void ZipLeitura::recusar(const QString& motivo) const {
    throw Erro(QStringLiteral("O arquivo %1 foi recusado: %2.").arg(m_arquivo, motivo));
}

qint64 ZipLeitura::entradas() const {
    return zip_get_num_entries(m_zip.get(), 0);
}

QString ZipLeitura::nome(qint64 i) const {
    return QString::fromUtf8(zip_get_name(m_zip.get(), zip_uint64_t(i), 0));
}

qint64 ZipLeitura::localizar(const QString& nome) const {
    return zip_name_locate(m_zip.get(), nome.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_NODIR);
}

// An index of -1 from localizar becomes a huge unsigned value, so the stat fails and this throws.
// The size is compared unsigned, before the cast; the cap in the message keeps the cast positive
// and leaves room for the rounding.
qint64 ZipLeitura::tamanho(qint64 i) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw Erro(
            QStringLiteral("A entrada \"%1\" do arquivo %2 não pode ser lida.").arg(nome(i), m_arquivo));
    // What the archive declares is all that is ever read of the entry.
    if (st.size > zip_uint64_t(m_limites.porEntrada))
        recusar(QStringLiteral("a entrada \"%1\" tem %2 MB descompactada, acima do limite de %3 MB")
                    .arg(nome(i), megabytes(qint64(std::min<zip_uint64_t>(st.size, 1ull << 62))),
                         megabytes(m_limites.porEntrada)));
    return qint64(st.size);
}

bool ZipLeitura::executavel(qint64 i) const {
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(m_zip.get(), zip_uint64_t(i), 0, &sistema, &atributos) != 0)
        return false;
    // The high 16 bits hold the Unix mode: 0755 & 0111 is nonzero, 0644 & 0111 is zero.
    return sistema == ZIP_OPSYS_UNIX && ((atributos >> 16) & 0111) != 0;
}

void ZipLeitura::conferirTamanhos() const {
    QList<qint64> todas;
    for (qint64 i = 0; i < entradas(); ++i)
        todas << i;
    conferirTamanhos(todas);
}

// Sums declared sizes only and leaves m_lidos alone, so checking first uses up none of the total.
void ZipLeitura::conferirTamanhos(const QList<qint64>& indices) const {
    qint64 soma = 0;
    for (const qint64 i : indices) {
        soma += tamanho(i);
        if (soma > m_limites.total)
            recusar(QStringLiteral("o conteúdo descompactado passa de %1 MB, o limite")
                        .arg(megabytes(m_limites.total)));
    }
}

QByteArray ZipLeitura::ler(qint64 i) const {
    const qint64 n = tamanho(i);
    // Checked before the buffer is allocated. Reading an entry again counts again: with a total of
    // 100, a second read of 60 bytes is refused.
    if (m_lidos + n > m_limites.total)
        recusar(QStringLiteral("o conteúdo descompactado passa de %1 MB, o limite")
                    .arg(megabytes(m_limites.total)));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(m_zip.get(), zip_uint64_t(i), 0),
                                                        zip_fclose);
    QByteArray dados(qsizetype(n), Qt::Uninitialized);
    // A short read counts as a failure, so the uninitialized buffer is never returned partly
    // filled.
    if (!f || zip_fread(f.get(), dados.data(), zip_uint64_t(n)) != zip_int64_t(n))
        throw Erro(
            QStringLiteral("A entrada \"%1\" do arquivo %2 não pode ser lida.").arg(nome(i), m_arquivo));
    m_lidos += n;
    return dados;
}

// The returned function uses this object and must not outlive it.
std::function<qint64(char*, qint64)> ZipLeitura::fluxo(qint64 i) const {
    const qint64 declarado = tamanho(i);
    std::shared_ptr<zip_file_t> f(zip_fopen_index(m_zip.get(), zip_uint64_t(i), 0), zip_fclose);
    const QString entrada = nome(i);
    if (!f)
        throw Erro(
            QStringLiteral("A entrada \"%1\" do arquivo %2 não pode ser lida.").arg(entrada, m_arquivo));
    // Shared because std::function can be copied: copies advance the same open entry and the same
    // count.
    auto lidosEntrada = std::make_shared<qint64>(0);
    return [this, f, entrada, declarado, lidosEntrada](char* destino, qint64 maximo) -> qint64 {
        const zip_int64_t n = zip_fread(f.get(), destino, zip_uint64_t(maximo));
        if (n < 0)
            throw Erro(
                QStringLiteral("A entrada \"%1\" do arquivo %2 não pode ser lida.").arg(entrada, m_arquivo));
        *lidosEntrada += n;
        // Counted after the block is already in `destino`, so a caller must drop that block if
        // this throws.
        m_lidos += n;
        // The library stops at what the entry declares; counted here as well.
        if (*lidosEntrada > declarado || *lidosEntrada > m_limites.porEntrada)
            recusar(QStringLiteral("a entrada \"%1\" passa do tamanho declarado").arg(entrada));
        if (m_lidos > m_limites.total)
            recusar(QStringLiteral("o conteúdo descompactado passa de %1 MB, o limite")
                        .arg(megabytes(m_limites.total)));
        return qint64(n);
    };
}

} // namespace ortaga::admin

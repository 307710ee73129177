#include "ZipLeitura.h"

#include "Erro.h"

#include <QFile>

#include <zip.h>

namespace ortaga::admin {

ZipLeitura::ZipLeitura(const QString& arquivo, const QString& erroAbertura)
    : m_zip(nullptr, [](zip_t* z) { zip_discard(z); }) {
    int erro = 0;
    m_zip.reset(zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro));
    if (!m_zip)
        throw Erro(erroAbertura);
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

QByteArray ZipLeitura::ler(qint64 i, qint64 limite) const {
    const auto falha = [&] {
        return Erro(QStringLiteral("A entrada \"%1\" do arquivo não pode ser lida.").arg(nome(i)));
    };
    zip_stat_t st;
    if (zip_stat_index(m_zip.get(), zip_uint64_t(i), 0, &st) != 0 || st.size > zip_uint64_t(limite))
        throw falha();
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(m_zip.get(), zip_uint64_t(i), 0),
                                                        zip_fclose);
    QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
    if (!f || zip_fread(f.get(), dados.data(), st.size) != zip_int64_t(st.size))
        throw falha();
    return dados;
}

} // namespace ortaga::admin

/*
 * Gathers a month's receipt XML files and packs them into one zip named after the day. BackupXml
 * picks the source and target folders from the application type, ListarArquivos appends matching
 * paths to one shared list, and compactanfce writes that list to a temporary archive and renames
 * it. Failures to create, fill or rename are raised as Erro, while a source folder that does not
 * exist just adds nothing.
 */
#include "BackupXml.h"

#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

namespace ortaga::orcamentos {

namespace {

bool casaXml(const QString& nome) {
    // A dot must come somewhere before the final xml: nota.xml and nota.XML match, notaxml and
    // nota.xml.bak do not.
    static const QRegularExpression kPadrao(QStringLiteral("^.*\\..*xml$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return kPadrao.match(nome).hasMatch();
}

QString juntar(const QString& a, const QString& b) {
    return a.endsWith(QLatin1Char('/')) ? a + b : a + QLatin1Char('/') + b;
}

void criarPasta(const QString& pasta) {
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)));
}

// An archive with no entries: only the end-of-central-directory record (libzip writes nothing for it).
void gravarZipVazio(const QString& arquivo) {
    QByteArray eocd(22, '\0');
    eocd[0] = 'P';
    eocd[1] = 'K';
    eocd[2] = 5;
    eocd[3] = 6;
    QFile f(arquivo);
    // The flush brings a write error out here, where it can still be raised, rather than when the
    // file closes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(eocd) != eocd.size() || !f.flush())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
}

} // namespace

// Appends and never clears, so BackupXml can gather several folders into one list.
void ListarArquivos(const QString& pasta, bool recursivo, QStringList& lista) {
    const QDir dir(pasta);
    if (!dir.exists())
        return;
    const QFileInfoList entradas =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& i : entradas) {
        if (!casaXml(i.fileName()))
            continue;
        // Linked folders are not entered, so a link back to a parent cannot make the recursion
        // endless.
        if (i.isDir()) {
            if (recursivo && !i.isSymLink())
                ListarArquivos(i.absoluteFilePath(), true, lista);
        } else {
            lista << i.absoluteFilePath();
        }
    }
}

void compactanfce(const QString& pasta, const QString& nome, const QStringList& arquivos) {
    const QString arquivo = juntar(pasta, nome + QStringLiteral(".zip"));
    // Written beside and renamed when whole: a failure never leaves a half archive under the day's name.
    const QString temporario = arquivo + QStringLiteral(".tmp");
    QFile::remove(temporario);
    if (arquivos.isEmpty()) {
        gravarZipVazio(temporario);
    } else {
        int erro = 0;
        // libzip reads the added files in zip_close, so a file that cannot be read may be reported
        // there and not in the loop.
        zip_t* z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        if (!z)
            throw Erro(QStringLiteral("Não foi possível criar o arquivo %1").arg(arquivo));
        for (const QString& a : arquivos) {
            const QByteArray caminho = QFile::encodeName(a);
            // Only the base name is kept, so files of the same name from two folders share one
            // entry, and ZIP_FL_OVERWRITE leaves the later one.
            const QByteArray nomeZip = QFileInfo(a).fileName().toUtf8();
            zip_source_t* fonte = zip_source_file(z, caminho.constData(), 0, 0);
            const zip_int64_t i =
                fonte ? zip_file_add(z, nomeZip.constData(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            // A source that was added belongs to the archive; one that was not must be freed here.
            // The reason is copied before zip_discard because its text belongs to z.
            if (i < 0) {
                if (fonte)
                    zip_source_free(fonte);
                const QString motivo = QString::fromUtf8(zip_strerror(z));
                zip_discard(z);
                throw Erro(QStringLiteral("Não foi possível incluir %1: %2").arg(a, motivo));
            }
            zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
        }
        // A failed zip_close leaves z open, so it still has to be discarded.
        if (zip_close(z) != 0) {
            const QString motivo = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            QFile::remove(temporario);
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, motivo));
        }
    }
    // QFile::rename does not replace an existing file, so the day's earlier zip has to go first.
    QFile::remove(arquivo);
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    }
}

QString BackupXml(const EntradaBackupXml& e, int* arquivos) {
    static const QRegularExpression kSinais(QStringLiteral("[ (),\\-./_]"));
    const QString cnpj = QString(e.cnpj).remove(kSinais);
    // The month names the folder and the full day names the file, so a second run on the same day
    // replaces that day's zip and other days keep theirs.
    const QString mes = e.hoje.toString(QStringLiteral("yyyyMM"));
    const QString nome = e.hoje.toString(QStringLiteral("yyyyMMdd"));
    QString destino;
    QStringList lista;
    if (e.tipoAplicativo == QLatin1String("N")) {
        if (!e.pastaNfce)
            throw Erro(QStringLiteral("Pasta dos arquivos da NFC-e não informada"));
        const QString origem = e.pastaNfce(e.hoje, cnpj);
        ListarArquivos(origem, false, lista);
        if (e.pastaCancelamentosNfce) {
            const QString eventos = e.pastaCancelamentosNfce(e.hoje, cnpj);
            // When both callbacks give the same folder, a second listing would put its files in
            // the list twice.
            if (QDir(eventos) != QDir(origem))
                ListarArquivos(eventos, false, lista);
        }
        destino = juntar(e.pastaPrograma, QStringLiteral("backup/xml/%1/%2").arg(cnpj, mes));
    } else if (e.tipoAplicativo == QLatin1String("S") || e.tipoAplicativo == QLatin1String("M")) {
        // The device's CF-e is filed under the issuer CNPJ it carries (a test one in homologation), or
        // straight under the year when it carries none.
        const QString raiz = e.pastaCfe.trimmed().isEmpty()
                                 ? juntar(e.pastaPrograma, QStringLiteral("CFe/Venda"))
                                 : e.pastaCfe.trimmed();
        const QString periodo = e.hoje.toString(QStringLiteral("yyyy")) + QLatin1Char('/') +
                                e.hoje.toString(QStringLiteral("MM"));
        // For root R, year Y and month M the list starts with R/Y/M, then gets R/sub/Y/M for each
        // direct subfolder. The year's own folder is skipped, as it is already covered by the
        // first path; paths that do not exist are ignored by ListarArquivos.
        QStringList pastas{juntar(raiz, periodo)};
        const QDir dir(raiz);
        for (const QFileInfo& i : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!i.isSymLink() && i.fileName() != e.hoje.toString(QStringLiteral("yyyy")))
                pastas << juntar(i.absoluteFilePath(), periodo);
        for (const QString& p : pastas)
            ListarArquivos(p, false, lista);
        destino = juntar(e.pastaPrograma, QStringLiteral("backup/xml/CFe/%1/%2").arg(cnpj, mes));
    } else {
        // No folder has been created at this point, and arquivos keeps the caller's value.
        return {};
    }
    criarPasta(destino);
    compactanfce(destino, nome, lista);
    if (arquivos)
        *arquivos = int(lista.size());
    return juntar(destino, nome + QStringLiteral(".zip"));
}

} // namespace ortaga::orcamentos

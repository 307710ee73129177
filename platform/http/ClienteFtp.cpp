/*
 * Fetches files and file sizes from an FTP server, with a new libcurl handle for each call. Both
 * public functions start libcurl, build the address, set up the handle through prepararFtp, run
 * the transfer and turn a failure into an Erro through erroCurl. A download streams through gravar
 * into a QSaveFile, so the destination changes only at the final commit; while it runs, andamento
 * passes the byte counts on to the caller's function.
 */
#include "ClienteFtp.h"

#include "CurlComum.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace ortaga::http {

namespace {

// The path is escaped for libcurl: "a b.zip" becomes /a%20b.zip, and a port of 0 or less becomes
// 21. User and password stay out, since the address also goes into error messages.
QString enderecoFtp(const ContaFtp& conta, const QString& caminho) {
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(conta.host.trimmed());
    url.setPort(conta.porta > 0 ? conta.porta : 21);
    url.setPath(QLatin1Char('/') + caminho);
    return url.toString(QUrl::FullyEncoded);
}

// Frees the handle on every way out, including the throw after a failed transfer.
struct Alca {
    CURL* h = curl_easy_init();
    ~Alca() { curl_easy_cleanup(h); }
};

void prepararFtp(CURL* h, const QByteArray& url, const QByteArray& usuario, const QByteArray& senha,
                 char* buffer, int tempoLimiteMs) {
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L); // passive
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L); // type I
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(tempoLimiteMs));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, buffer);
}

struct Recepcao {
    QSaveFile* arquivo;
    const ProgressoFtp* progresso;
};

// A write that falls short returns 0, which libcurl takes as a refusal and ends the transfer with
// CURLE_WRITE_ERROR.
size_t gravar(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* r = static_cast<Recepcao*>(usuario);
    return r->arquivo->write(dados, qint64(tamanho * n)) == qint64(tamanho * n) ? tamanho * n : 0;
}

int andamento(void* usuario, curl_off_t total, curl_off_t recebidos, curl_off_t, curl_off_t) {
    auto* r = static_cast<Recepcao*>(usuario);
    // The pointer may be set while the function is empty, the default in the header; calling it
    // would then throw.
    if (r->progresso && *r->progresso)
        (*r->progresso)(qint64(recebidos), qint64(total));
    return 0;
}

} // namespace

void baixarFtp(const ContaFtp& conta, const QString& caminho, const QString& destino,
               const ProgressoFtp& progresso, int tempoLimiteMs) {
    iniciarCurl();
    const QString url = enderecoFtp(conta, caminho);
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Erro(Erro::Tipo::Outro, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                   arquivo.errorString(), 0);
    Alca a;
    char buffer[CURL_ERROR_SIZE] = {};
    const QByteArray u = url.toUtf8(), usuario = conta.usuario.toUtf8(), senha = conta.senha.toUtf8();
    prepararFtp(a.h, u, usuario, senha, buffer, tempoLimiteMs);
    Recepcao r{&arquivo, &progresso};
    curl_easy_setopt(a.h, CURLOPT_WRITEFUNCTION, gravar);
    curl_easy_setopt(a.h, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(a.h, CURLOPT_XFERINFOFUNCTION, andamento);
    curl_easy_setopt(a.h, CURLOPT_XFERINFODATA, &r);
    curl_easy_setopt(a.h, CURLOPT_NOPROGRESS, 0L);
    const CURLcode rc = curl_easy_perform(a.h);
    if (rc != CURLE_OK) {
        // Drops the partial data, so a file already at the destination stays as it was.
        arquivo.cancelWriting();
        throw erroCurl(rc, buffer, url, Opcoes{});
    }
    if (!arquivo.commit())
        throw Erro(Erro::Tipo::Outro, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino),
                   arquivo.errorString(), 0);
}

qint64 tamanhoFtp(const ContaFtp& conta, const QString& caminho) {
    iniciarCurl();
    const QString url = enderecoFtp(conta, caminho);
    Alca a;
    char buffer[CURL_ERROR_SIZE] = {};
    const QByteArray u = url.toUtf8(), usuario = conta.usuario.toUtf8(), senha = conta.senha.toUtf8();
    prepararFtp(a.h, u, usuario, senha, buffer, 30000);
    // No content is fetched: libcurl only asks for the size.
    curl_easy_setopt(a.h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(a.h, CURLOPT_FILETIME, 0L);
    const CURLcode rc = curl_easy_perform(a.h);
    if (rc != CURLE_OK)
        throw erroCurl(rc, buffer, url, Opcoes{});
    curl_off_t tamanho = -1;
    curl_easy_getinfo(a.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
    return qint64(tamanho);
}

} // namespace ortaga::http

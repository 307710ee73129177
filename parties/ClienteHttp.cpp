/*
 * Fetches one https address with libcurl and returns the body, behind the interface callers hold.
 * The address is checked before a handle is created, each call has its own handle and buffers, and
 * a failed transfer becomes an Erro. Nothing is kept between calls.
 */
#include "ClienteHttp.h"

#include "Erro.h"

#include <curl/curl.h>

namespace ortaga::pessoas {

namespace {

// libcurl may deliver the body in several pieces, so each one is appended. Returning a count other
// than the bytes received makes libcurl abort the transfer.
size_t juntar(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, static_cast<qsizetype>(tamanho * n));
    return tamanho * n;
}

class ClienteCurl : public ClienteHttp {
public:
    QByteArray get(const QUrl& url, const QString& arquivoCA) override {
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
            throw Erro(QStringLiteral("O endereço do serviço deve começar com https://"));
        const QByteArray endereco = url.toEncoded();
        const QByteArray ca = arquivoCA.toLocal8Bit();
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        if (!curl)
            throw Erro(QStringLiteral("Não foi possível iniciar a consulta."));
        QByteArray corpo;
        char erro[CURL_ERROR_SIZE] = {0};
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, endereco.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!ca.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
        // A redirect is not followed, so the request stays on the given host; a 302 comes back as
        // an ordinary answer.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, juntar);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
        // Keeps libcurl from using signals for timeouts, which matters in a program with several
        // threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        const CURLcode rc = curl_easy_perform(c);
        if (rc != CURLE_OK) {
            // The buffer stays empty when libcurl has no detail to give, hence the fallback to the
            // general text of the code.
            QString texto = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
            // The query may carry an access key: it never reaches a message or a log.
            if (!url.query().isEmpty())
                texto.replace(url.query(QUrl::FullyEncoded), QStringLiteral("..."));
            throw Erro(QStringLiteral("Falha na consulta a %1: %2").arg(url.host(), texto.trimmed()));
        }
        return corpo;
    }
};

} // namespace

std::unique_ptr<ClienteHttp> clienteHttpCurl() {
    return std::make_unique<ClienteCurl>();
}

} // namespace ortaga::pessoas

// HTTPS back end over libcurl (OpenSSL): TLS 1.2 or later, server certificate and host name checked against
// the configured trust store, the taxpayer's certificate as client certificate.

#include "DFeSSL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>

namespace {

// Settings of one send, copied from the facade by lerConfig so that a transfer does not depend on
// later changes there.
struct Config {
    QByteArray certPEM, keyPEM, caBundle;
    QString caFile;
    int timeOut = 5000;
    TSSLType sslType = TSSLType::LT_TLSv1_2;
    QString proxyHost, proxyPort, proxyUser, proxyPass;
};

// The trust store as one PEM bundle: a folder of PEM or DER certificates, or one file.
QByteArray bundleDe(const QString& path)
{
    // The cache is shared by the whole process and lives as long as it does: files changed after
    // the first read of a path are not picked up. The lock is held during the reading too, so two
    // threads do not build the same bundle at once.
    static QMutex lock;
    static QHash<QString, QByteArray> cache;
    QMutexLocker l(&lock);
    if (cache.contains(path))
        return cache.value(path);
    QByteArray bundle;
    const QFileInfo info(path);
    QStringList arquivos;
    // Subfolders are left out; sorting by name keeps the order of the bundle stable.
    if (info.isDir())
        for (const QFileInfo& f : QDir(path).entryInfoList(QDir::Files, QDir::Name))
            arquivos << f.absoluteFilePath();
    else if (info.exists())
        arquivos << path;
    for (const QString& a : std::as_const(arquivos)) {
        QFile f(a);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = f.readAll();
        if (data.contains("-----BEGIN CERTIFICATE-----")) {
            // A PEM file is taken whole and may hold several certificates. The added line break
            // keeps its last END line apart from the next file's BEGIN line.
            bundle += data + '\n';
            continue;
        }
        // d2i_X509 moves the pointer it is given, hence a separate one. A file that does not parse
        // as DER is skipped.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data.constData());
        X509* cert = d2i_X509(nullptr, &p, long(data.size()));
        if (!cert)
            continue;
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* mem = nullptr;
        const long n = BIO_get_mem_data(bio, &mem);
        // mem points into the BIO's own buffer, so the bytes must be copied before BIO_free.
        bundle += QByteArray(mem, int(n));
        BIO_free(bio);
        X509_free(cert);
    }
    cache.insert(path, bundle);
    return bundle;
}

// libcurl may deliver a body in several pieces, so each is appended. Returning a count other than
// size * n would make libcurl end the transfer with a write error.
size_t escreverCorpo(char* ptr, size_t size, size_t n, void* userdata)
{
    static_cast<QByteArray*>(userdata)->append(ptr, qsizetype(size * n));
    return size * n;
}

// Called once per header line, status line included; trimming removes the line end, and the blank
// line that closes the headers is dropped.
size_t escreverCabecalho(char* ptr, size_t size, size_t n, void* userdata)
{
    const QString linha = QString::fromLatin1(ptr, qsizetype(size * n)).trimmed();
    if (!linha.isEmpty())
        static_cast<QStringList*>(userdata)->append(linha);
    return size * n;
}

class TDFeHttpCurl : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpCurl(TDFeSSL& ssl) : TDFeSSLHttpClass(ssl) {}
    const char* ClassName() const override { return "TDFeHttpCurl"; }

    // The settings are read here, in the caller's thread, and m_fixa stops Execute from reading
    // them again. The request fields, such as URL and DataReq, are not copied here.
    std::unique_ptr<TDFeSSLHttpClass> Clone() const override
    {
        auto c = std::make_unique<TDFeHttpCurl>(FpDFeSSL);
        c->m_config = lerConfig();
        c->m_fixa = true; // a send thread works on its own copy, never on the facade
        return c;
    }

    QString GetLastErrorDesc() const override { return m_erro; }

    // Only sets a flag, so another thread may call it; the transfer stops at its next progress
    // callback. Execute clears the flag when it starts, so an earlier call has no effect on it.
    void Abortar() override { m_abortar = true; }

    // Returns normally whenever the transfer completes, even with an HTTP status such as 500, so
    // the caller must check HTTPResultCode. Refused TLS versions and transfer failures raise
    // EOrtaDFeException, with the text also kept in m_erro.
    void Execute() override
    {
        ConfigConnection();
        m_erro.clear();
        m_abortar = false;
        if (!m_fixa)
            m_config = lerConfig();
        const Config& c = m_config;
        // For libcurl these constants name the lowest version accepted, so LT_all and LT_TLSv1_2
        // both still allow 1.3.
        long versao = CURL_SSLVERSION_TLSv1_2;
        switch (c.sslType) {
        case TSSLType::LT_all:
        case TSSLType::LT_TLSv1_2: versao = CURL_SSLVERSION_TLSv1_2; break;
        case TSSLType::LT_TLSv1_3: versao = CURL_SSLVERSION_TLSv1_3; break;
        default: {
            // Indexed by the numeric value of the enum, so the names must keep the order of
            // TSSLType.
            static const char* nomes[] = {"LT_all", "LT_SSLv2", "LT_SSLv3", "LT_TLSv1", "LT_TLSv1_1",
                                          "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};
            // Versions before TLS 1.2 are refused: the tax authorities require 1.2 or later.
            m_erro = QStringLiteral("%1, não suporta %2")
                         .arg(QString::fromLatin1(curl_version()), QLatin1String(nomes[int(c.sslType)]));
            throw EOrtaDFeException(m_erro);
        }
        }
        CURL* curl = curl_easy_init();
        char erro[CURL_ERROR_SIZE] = {0};
        const QByteArray url = URL.toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
        // Keeps libcurl from using signals for time-outs, which would be unsafe with sends running
        // in several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, versao);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
        // This limit covers the whole exchange, connection included: with 5000, connecting,
        // sending and receiving share five seconds.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(c.timeOut));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(c.timeOut));
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Ortaga");
        // CURL_BLOB_COPY makes libcurl take its own copy of the bytes; the same holds for the
        // certificate and key below.
        curl_blob ca{const_cast<char*>(c.caBundle.constData()), size_t(c.caBundle.size()), CURL_BLOB_COPY};
        if (!c.caBundle.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &ca);
        curl_blob cert{const_cast<char*>(c.certPEM.constData()), size_t(c.certPEM.size()), CURL_BLOB_COPY};
        curl_blob key{const_cast<char*>(c.keyPEM.constData()), size_t(c.keyPEM.size()), CURL_BLOB_COPY};
        // Certificate and key go together or not at all; both stay empty when UseCertificateHTTP
        // is off.
        if (!c.certPEM.isEmpty() && !c.keyPEM.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "PEM");
            curl_easy_setopt(curl, CURLOPT_SSLCERT_BLOB, &cert);
            curl_easy_setopt(curl, CURLOPT_SSLKEYTYPE, "PEM");
            curl_easy_setopt(curl, CURLOPT_SSLKEY_BLOB, &key);
        }
        QByteArray proxy, proxyUser, proxyPass;
        if (!c.proxyHost.isEmpty()) {
            // Host "proxy" with port "8080" gives "proxy:8080"; without a port libcurl uses its
            // default.
            proxy = (c.proxyHost + (c.proxyPort.isEmpty() ? QString() : QLatin1Char(':') + c.proxyPort)).toUtf8();
            curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
            if (!c.proxyUser.isEmpty()) {
                proxyUser = c.proxyUser.toUtf8();
                proxyPass = c.proxyPass.toUtf8();
                curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
                curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPass.constData());
            }
        }
        curl_slist* headers = nullptr;
        QList<QByteArray> keep;
        auto addHeader = [&](const QString& h) {
            keep << h.toUtf8();
            headers = curl_slist_append(headers, keep.last().constData());
        };
        addHeader(QStringLiteral("Content-Type: ") + MimeType);
        if (!SoapAction.isEmpty())
            addHeader(QStringLiteral("SOAPAction: \"%1\"").arg(SoapAction));
        // A header name with nothing after the colon removes that header, so libcurl does not wait
        // for a "100 Continue" before sending a larger body.
        addHeader(QStringLiteral("Expect:"));
        for (const QString& h : std::as_const(HeaderReq))
            addHeader(h);
        // libcurl keeps the pointer to the list, which therefore may be freed only after the
        // transfer.
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (Method == QLatin1String("POST")) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // The body is not copied either: DataReq must stay unchanged until curl_easy_perform
            // returns. The explicit size lets it contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, DataReq.constData());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(DataReq.size()));
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, escreverCorpo);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &DataResp);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, escreverCabecalho);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &HeaderResp);
        // The progress callback runs only with this option at 0, and cancelling depends on it.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        // A non-zero result ends the transfer with CURLE_ABORTED_BY_CALLBACK, reported like other
        // failures. The plus sign turns the lambda into the plain function pointer a variadic call
        // needs.
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
            return static_cast<TDFeHttpCurl*>(self)->m_abortar.load() ? 1 : 0;
        });
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode rc = curl_easy_perform(curl);
        // Stays 0 when no response arrived; it must be read before the handle is released.
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        HTTPResultCode = int(status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        if (rc == CURLE_OK)
            return;
        // A time-out is reported as 10060, other failures with libcurl's own number, such as 7 for
        // a refused connection.
        InternalErrorCode = rc == CURLE_OPERATION_TIMEDOUT ? 10060 : int(rc);
        // libcurl may leave the buffer empty; the general text for the code then stands in.
        m_erro = QString::fromUtf8(*erro ? erro : curl_easy_strerror(rc));
        throw EOrtaDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3\r\n")
                                    .arg(InternalErrorCode)
                                    .arg(HTTPResultCode)
                                    .arg(URL) +
                                m_erro);
    }

private:
    // Outside a clone this runs at each Execute, so changed facade settings apply from the next
    // send.
    Config lerConfig() const
    {
        Config c;
        if (FpDFeSSL.UseCertificateHTTP) {
            c.certPEM = FpDFeSSL.SSLCryptClass().CertificadoPEM();
            c.keyPEM = FpDFeSSL.SSLCryptClass().ChavePrivadaPEM();
        }
        if (!FpDFeSSL.ArquivoCA.isEmpty())
            c.caBundle = bundleDe(FpDFeSSL.ArquivoCA);
        c.timeOut = FpDFeSSL.TimeOut;
        c.sslType = FpDFeSSL.SSLType;
        c.proxyHost = FpDFeSSL.ProxyHost;
        c.proxyPort = FpDFeSSL.ProxyPort;
        c.proxyUser = FpDFeSSL.ProxyUser;
        c.proxyPass = FpDFeSSL.ProxyPass;
        return c;
    }

    Config m_config;
    bool m_fixa = false;
    std::atomic<bool> m_abortar{false};
    QString m_erro;
};

} // namespace

std::unique_ptr<TDFeSSLHttpClass> CriarDFeHttpCurl(TDFeSSL& ssl)
{
    // The static makes the global set-up run once, even with concurrent callers, and before the
    // first handle is created.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
    return std::make_unique<TDFeHttpCurl>(ssl);
}

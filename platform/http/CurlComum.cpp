/*
 * Sets up libcurl handles with TLS, time limits, credentials and proxy, and turns libcurl's error
 * codes into Erro. Both aplicarOpcoes overloads lead to aplicar, which hands over to
 * aplicarCredenciais only when asked, as a reused handle still carries its authorities and client
 * certificate. Authorities pass through bundleDe, whose cache is shared by all threads behind a
 * mutex. For a token's key, a CredencialToken goes into the caller's `vida` and usarToken reads it
 * at each new connection, so `vida` must outlive the handle. iniciarCurl has to run before the
 * first handle is made.
 */
#include "CurlComum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUrl>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>

namespace ortaga::http {

namespace {

// The authorities as one PEM bundle: a folder of PEM or DER certificates, or one file. Read once per path.
QByteArray bundleDe(const QString& path) {
    static QMutex lock;
    static QHash<QString, QByteArray> cache;
    // Held while the files are read too, so threads asking for the same path at once read it a
    // single time.
    QMutexLocker l(&lock);
    if (cache.contains(path))
        return cache.value(path);
    QByteArray bundle;
    const QFileInfo info(path);
    QStringList arquivos;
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
            // A PEM file goes in whole, with all the certificates it holds. The added line break
            // keeps the next BEGIN line apart from an END line that closes a file without one.
            bundle += data + '\n';
            continue;
        }
        // Anything else is tried as DER. d2i_X509 moves the pointer it is given, hence the
        // separate `p`; a file that is no certificate gives null and is skipped.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data.constData());
        X509* cert = d2i_X509(nullptr, &p, long(data.size()));
        if (!cert)
            continue;
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* mem = nullptr;
        const long n = BIO_get_mem_data(bio, &mem);
        bundle += QByteArray(mem, int(n));
        BIO_free(bio);
        X509_free(cert);
    }
    cache.insert(path, bundle);
    return bundle;
}

} // namespace

// `opcoes` only fills in the message (proxy host, authorities path) and tells the two meanings of
// a write error apart; the FTP functions pass a default one.
Erro erroCurl(CURLcode rc, const char* buffer, const QString& endereco, const Opcoes& opcoes) {
    // The buffer holds text only if libcurl wrote some, so callers zero it before the transfer; an
    // empty one falls back to the generic text for the code.
    const QString detalhe = QString::fromUtf8(buffer && *buffer ? buffer : curl_easy_strerror(rc));
    const QString url = enderecoParaMensagem(endereco);
    const QString host = QUrl(endereco).host().isEmpty() ? url : QUrl(endereco).host();
    using T = Erro::Tipo;
    auto erro = [&](T tipo, const QString& mensagem) { return Erro(tipo, mensagem, detalhe, int(rc)); };
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return erro(T::Endereco,
                    QStringLiteral("O endereço %1 não é aceito: use um endereço https.").arg(url));
    case CURLE_URL_MALFORMAT:
        return erro(T::Endereco, QStringLiteral("Endereço inválido: %1.").arg(url));
    case CURLE_COULDNT_RESOLVE_HOST:
        return erro(T::Endereco,
                    QStringLiteral("Não foi possível encontrar o servidor %1. Verifique o endereço e "
                                   "a conexão com a internet.")
                        .arg(host));
    case CURLE_COULDNT_RESOLVE_PROXY:
        return erro(T::Proxy,
                    QStringLiteral("Não foi possível encontrar o servidor proxy %1.").arg(opcoes.proxy.host));
    case CURLE_COULDNT_CONNECT:
        return erro(T::Conexao, QStringLiteral("Não foi possível conectar ao servidor %1.").arg(host));
    case CURLE_OPERATION_TIMEDOUT:
        return erro(T::TempoEsgotado,
                    QStringLiteral("O servidor %1 não respondeu dentro do tempo limite.").arg(host));
    // Comes from a progress callback that returns non-zero, as the HTTP client's does once the
    // request's cancel flag is set.
    case CURLE_ABORTED_BY_CALLBACK:
        return erro(T::Cancelado, QStringLiteral("O envio para o servidor %1 foi cancelado.").arg(host));
    case CURLE_SSL_CERTPROBLEM:
        return erro(
            T::CertificadoCliente,
            QStringLiteral("O certificado digital não pôde ser usado: o arquivo ou a senha não conferem."));
    case CURLE_PEER_FAILED_VERIFICATION:
        return erro(T::CertificadoServidor,
                    QStringLiteral("O certificado do servidor %1 não é confiável ou não "
                                   "corresponde ao endereço.")
                        .arg(host));
    case CURLE_SSL_CACERT_BADFILE:
        return erro(T::CertificadoServidor,
                    QStringLiteral("As autoridades certificadoras de %1 não puderam ser lidas.")
                        .arg(opcoes.autoridades));
    case CURLE_USE_SSL_FAILED:
        return erro(T::Conexao,
                    QStringLiteral("O servidor %1 não aceitou a conexão segura exigida.").arg(host));
    case CURLE_SSL_CONNECT_ERROR:
        return erro(T::Conexao, QStringLiteral("A conexão segura com o servidor %1 falhou.").arg(host));
    // With a limit of 1000 bytes, 900 held and 200 more arriving, the HTTP body callback returns 0
    // and the transfer ends here. With no limit set, as in an FTP download whose file write
    // failed, the general message is used.
    case CURLE_WRITE_ERROR:
        if (opcoes.respostaMaxima > 0)
            return erro(T::RespostaGrande, QStringLiteral("A resposta do servidor %1 excede %2 bytes.")
                                               .arg(host)
                                               .arg(opcoes.respostaMaxima));
        return erro(T::Outro, QStringLiteral("Falha na comunicação com o servidor %1.").arg(host));
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_FAIL_REWIND: // dropped after the body went out, and not to be sent twice
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return erro(T::Conexao, QStringLiteral("A conexão com o servidor %1 foi interrompida.").arg(host));
    default:
        return erro(T::Outro, QStringLiteral("Falha na comunicação com o servidor %1.").arg(host));
    }
}

void iniciarCurl() {
    static std::once_flag uma;
    // call_once makes other threads wait until the set-up is complete, so none goes on to create a
    // handle halfway through it.
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

// The certificate and the token's key for the TLS set-up of each new connection of a handle.
struct CredencialToken {
    X509* certificado = nullptr;
    std::shared_ptr<EVP_PKEY> chave;
    ~CredencialToken() { X509_free(certificado); }
};

// libcurl calls this for each new TLS connection, before the handshake; `dados` is the
// CredencialToken set as CURLOPT_SSL_CTX_DATA. An error code returned here ends the connection
// attempt.
CURLcode usarToken(CURL*, void* sslctx, void* dados) {
    const auto* c = static_cast<const CredencialToken*>(dados);
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    // The context takes its own references; it is freed with the connection, before the handle goes.
    const bool ok =
        SSL_CTX_use_certificate(ctx, c->certificado) == 1 && SSL_CTX_use_PrivateKey(ctx, c->chave.get()) == 1;
    // OpenSSL's error queue belongs to the thread; an entry left in it could be taken for a
    // failure of a later TLS call.
    ERR_clear_error();
    return ok ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

// The authorities and the client certificate.
void aplicarCredenciais(CURL* h, const Opcoes& opcoes, std::shared_ptr<const void>* vida) {
    if (!opcoes.autoridades.isEmpty()) {
        const QByteArray autoridades = bundleDe(opcoes.autoridades);
        // CURL_BLOB_COPY is needed: `autoridades` is gone when this block ends, before the
        // transfer starts.
        curl_blob ca{const_cast<char*>(autoridades.constData()), size_t(autoridades.size()), CURL_BLOB_COPY};
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &ca);
    }

    const CertificadoCliente& cert = opcoes.certificado;
    // The first complete form wins: with PKCS#12 bytes present, the PEM fields are not looked at.
    // A PEM certificate with neither a PEM key nor a token's key sets nothing.
    if (!cert.pkcs12.isEmpty()) {
        curl_blob pkcs12{const_cast<char*>(cert.pkcs12.constData()), size_t(cert.pkcs12.size()),
                         CURL_BLOB_COPY};
        curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &pkcs12);
        curl_easy_setopt(h, CURLOPT_KEYPASSWD, cert.senha.constData());
    } else if (!cert.certificadoPem.isEmpty() && !cert.chavePem.isEmpty()) {
        curl_blob pem{const_cast<char*>(cert.certificadoPem.constData()), size_t(cert.certificadoPem.size()),
                      CURL_BLOB_COPY};
        curl_blob chave{const_cast<char*>(cert.chavePem.constData()), size_t(cert.chavePem.size()),
                        CURL_BLOB_COPY};
        curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &pem);
        curl_easy_setopt(h, CURLOPT_SSLKEYTYPE, "PEM");
        curl_easy_setopt(h, CURLOPT_SSLKEY_BLOB, &chave);
    } else if (!cert.certificadoPem.isEmpty() && cert.chaveToken && vida) {
        auto c = std::make_shared<CredencialToken>();
        BIO* bio = BIO_new_mem_buf(cert.certificadoPem.constData(), int(cert.certificadoPem.size()));
        c->certificado = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ERR_clear_error();
        c->chave = cert.chaveToken;
        // An unreadable certificate leaves the callback out: the server then refuses the connection.
        if (c->certificado) {
            curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, usarToken);
            // The raw pointer stays valid after the move below, since moving a shared_ptr leaves
            // the object where it is.
            curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, c.get());
            *vida = std::move(c);
        }
    }
}

void aplicar(CURL* h, const Opcoes& opcoes, bool credenciais, std::shared_ptr<const void>* vida) {
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION,
                     opcoes.versaoMinima == VersaoTls::Tls13 ? CURL_SSLVERSION_TLSv1_3
                                                             : CURL_SSLVERSION_TLSv1_2);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The peer check alone would accept a trusted certificate issued for another host; 2 also
    // demands that the name matches.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(opcoes.tempoConexaoMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(opcoes.tempoLimiteMs));

    // libcurl copies the blobs and the texts it is given: only a token's credential, kept in `vida`, has to
    // outlive the calls.
    if (credenciais)
        aplicarCredenciais(h, opcoes, vida);

    if (!opcoes.proxy.host.isEmpty()) {
        const QByteArray proxy =
            (opcoes.proxy.host + (opcoes.proxy.porta.isEmpty() ? QString() : u':' + opcoes.proxy.porta))
                .toUtf8();
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
        if (!opcoes.proxy.usuario.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, opcoes.proxy.usuario.toUtf8().constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, opcoes.proxy.senha.toUtf8().constData());
        }
    }
}

} // namespace

// With no place to hold a token's credential, this form leaves a token's key unused; PKCS#12 and
// PEM pairs work as in the other.
void aplicarOpcoes(CURL* h, const Opcoes& opcoes, bool credenciais) {
    aplicar(h, opcoes, credenciais, nullptr);
}

void aplicarOpcoes(CURL* h, const Opcoes& opcoes, bool credenciais, std::shared_ptr<const void>& vida) {
    aplicar(h, opcoes, credenciais, &vida);
}

} // namespace ortaga::http

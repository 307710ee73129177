// The libcurl client: TLS 1.2 or later, the server's certificate and host name always checked against the
// configured authorities, the client certificate from memory, no redirects followed.

#include "ClienteHttp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace ortaga::http {

namespace {

// The authorities as one PEM bundle: a folder of PEM or DER certificates, or one file. Read once per path.
QByteArray bundleDe(const QString& path) {
    static QMutex lock;
    static QHash<QString, QByteArray> cache;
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
            bundle += data + '\n';
            continue;
        }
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

size_t juntarCorpo(char* ptr, size_t size, size_t n, void* userdata) {
    static_cast<QByteArray*>(userdata)->append(ptr, qsizetype(size * n));
    return size * n;
}

size_t juntarCabecalho(char* ptr, size_t size, size_t n, void* userdata) {
    const QByteArray linha = QByteArray(ptr, qsizetype(size * n)).trimmed();
    if (!linha.isEmpty())
        static_cast<QList<QByteArray>*>(userdata)->append(linha);
    return size * n;
}

int progresso(void* cancelar, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return cancelar && static_cast<const std::atomic<bool>*>(cancelar)->load() ? 1 : 0;
}

Erro erroDe(CURLcode rc, const char* buffer, const Pedido& pedido, const Opcoes& opcoes) {
    const QString detalhe = QString::fromUtf8(*buffer ? buffer : curl_easy_strerror(rc));
    const QUrl url(pedido.url);
    const QString host = url.host().isEmpty() ? pedido.url : url.host();
    using T = Erro::Tipo;
    auto erro = [&](T tipo, const QString& mensagem) { return Erro(tipo, mensagem, detalhe, int(rc)); };
    switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return erro(T::Endereco,
                    QStringLiteral("O endereço %1 não é aceito: use um endereço https.").arg(pedido.url));
    case CURLE_URL_MALFORMAT:
        return erro(T::Endereco, QStringLiteral("Endereço inválido: %1.").arg(pedido.url));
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
    case CURLE_SSL_CONNECT_ERROR:
        return erro(T::Conexao, QStringLiteral("A conexão segura com o servidor %1 falhou.").arg(host));
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return erro(T::Conexao, QStringLiteral("A conexão com o servidor %1 foi interrompida.").arg(host));
    default:
        return erro(T::Outro, QStringLiteral("Falha na comunicação com o servidor %1.").arg(host));
    }
}

// One easy handle, freed on every path.
struct Curl {
    CURL* h = curl_easy_init();
    curl_slist* cabecalhos = nullptr;
    ~Curl() {
        curl_slist_free_all(cabecalhos);
        curl_easy_cleanup(h);
    }
};

class ClienteCurl : public ClienteHttp {
public:
    Resposta enviar(const Pedido& pedido, const Opcoes& opcoes) override {
        Curl c;
        if (!c.h)
            throw Erro(Erro::Tipo::Outro, QStringLiteral("Não foi possível iniciar a comunicação."),
                       QString(), 0);
        char buffer[CURL_ERROR_SIZE] = {0};
        CURL* h = c.h;
        const QByteArray url = pedido.url.toUtf8();
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, buffer);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, opcoes.permitirHttp ? "https,http" : "https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_SSLVERSION,
                         opcoes.versaoMinima == VersaoTls::Tls13 ? CURL_SSLVERSION_TLSv1_3
                                                                 : CURL_SSLVERSION_TLSv1_2);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(opcoes.tempoConexaoMs));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(opcoes.tempoLimiteMs));
        curl_easy_setopt(h, CURLOPT_USERAGENT, opcoes.agente.constData());

        const QByteArray autoridades =
            opcoes.autoridades.isEmpty() ? QByteArray() : bundleDe(opcoes.autoridades);
        curl_blob ca{const_cast<char*>(autoridades.constData()), size_t(autoridades.size()), CURL_BLOB_COPY};
        if (!opcoes.autoridades.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &ca);

        const CertificadoCliente& cert = opcoes.certificado;
        curl_blob pkcs12{const_cast<char*>(cert.pkcs12.constData()), size_t(cert.pkcs12.size()),
                         CURL_BLOB_COPY};
        curl_blob pem{const_cast<char*>(cert.certificadoPem.constData()), size_t(cert.certificadoPem.size()),
                      CURL_BLOB_COPY};
        curl_blob chave{const_cast<char*>(cert.chavePem.constData()), size_t(cert.chavePem.size()),
                        CURL_BLOB_COPY};
        const QByteArray senha = cert.senha;
        if (!cert.pkcs12.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
            curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &pkcs12);
            curl_easy_setopt(h, CURLOPT_KEYPASSWD, senha.constData());
        } else if (!cert.certificadoPem.isEmpty() && !cert.chavePem.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_SSLCERTTYPE, "PEM");
            curl_easy_setopt(h, CURLOPT_SSLCERT_BLOB, &pem);
            curl_easy_setopt(h, CURLOPT_SSLKEYTYPE, "PEM");
            curl_easy_setopt(h, CURLOPT_SSLKEY_BLOB, &chave);
        }

        QByteArray proxy, proxyUsuario, proxySenha;
        if (!opcoes.proxy.host.isEmpty()) {
            proxy =
                (opcoes.proxy.host + (opcoes.proxy.porta.isEmpty() ? QString() : u':' + opcoes.proxy.porta))
                    .toUtf8();
            curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
            if (!opcoes.proxy.usuario.isEmpty()) {
                proxyUsuario = opcoes.proxy.usuario.toUtf8();
                proxySenha = opcoes.proxy.senha.toUtf8();
                curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUsuario.constData());
                curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxySenha.constData());
            }
        }

        QList<QByteArray> linhas;
        for (const auto& [nome, valor] : pedido.cabecalhos) {
            // "Name:" with no value removes a header libcurl would add by itself (e.g. "Expect:").
            linhas << (valor.isEmpty() ? nome + ':' : nome + ": " + valor);
            c.cabecalhos = curl_slist_append(c.cabecalhos, linhas.last().constData());
        }
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, c.cabecalhos);
        if (pedido.metodo == "POST") {
            curl_easy_setopt(h, CURLOPT_POST, 1L);
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, pedido.corpo.constData());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(pedido.corpo.size()));
        } else {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        }

        Resposta resposta;
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, juntarCorpo);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &resposta.corpo);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, juntarCabecalho);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &resposta.cabecalhos);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progresso);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(pedido.cancelar));

        const CURLcode rc = curl_easy_perform(h);
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        resposta.status = int(status);
        if (rc != CURLE_OK)
            throw erroDe(rc, buffer, pedido, opcoes);
        return resposta;
    }
};

} // namespace

std::shared_ptr<ClienteHttp> clientePadrao() {
    static const std::shared_ptr<ClienteHttp> cliente = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return std::make_shared<ClienteCurl>();
    }();
    return cliente;
}

} // namespace ortaga::http

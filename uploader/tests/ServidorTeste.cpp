#include "ServidorTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace brelvando::teste {

namespace {

EVP_PKEY* novaChave() {
    return EVP_EC_gen("P-256");
}

void extensao(X509* cert, X509* emissor, int nid, const char* valor) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    if (!e)
        throw std::runtime_error("extensão X509");
    X509_add_ext(cert, e, -1);
    X509_EXTENSION_free(e);
}

X509* novoCertificado(EVP_PKEY* chave, const char* nome, X509* emissor, EVP_PKEY* chaveEmissor, bool ca,
                      long serie) {
    X509* c = X509_new();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serie);
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400L * 30);
    X509_set_pubkey(c, chave);
    X509_NAME* n = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(nome), -1, -1,
                               0);
    X509_set_issuer_name(c, emissor ? X509_get_subject_name(emissor) : n);
    X509* ctxEmissor = emissor ? emissor : c;
    if (ca) {
        extensao(c, ctxEmissor, NID_basic_constraints, "critical,CA:TRUE");
        extensao(c, ctxEmissor, NID_key_usage, "critical,keyCertSign,cRLSign");
        extensao(c, ctxEmissor, NID_subject_key_identifier, "hash");
    } else {
        extensao(c, ctxEmissor, NID_basic_constraints, "critical,CA:FALSE");
        extensao(c, ctxEmissor, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        extensao(c, ctxEmissor, NID_ext_key_usage, "serverAuth");
        extensao(c, ctxEmissor, NID_authority_key_identifier, "keyid");
    }
    X509_sign(c, chaveEmissor ? chaveEmissor : chave, EVP_sha256());
    return c;
}

QByteArray pemCert(X509* c) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c);
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, static_cast<qsizetype>(n));
    BIO_free(b);
    return r;
}

QByteArray pemChave(EVP_PKEY* k) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, static_cast<qsizetype>(n));
    BIO_free(b);
    return r;
}

void gravar(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("gravar certificado");
}

// Reads until the headers end and the announced body has arrived.
template <typename Ler> QByteArray lerPedido(Ler ler) {
    QByteArray dados;
    char buf[16384];
    qsizetype fimCabecalho = -1;
    qsizetype total = -1;
    while (true) {
        const int n = ler(buf, sizeof buf);
        if (n <= 0)
            break;
        dados.append(buf, n);
        if (fimCabecalho < 0) {
            fimCabecalho = dados.indexOf("\r\n\r\n");
            if (fimCabecalho >= 0) {
                const QByteArray cab = dados.left(fimCabecalho).toLower();
                const qsizetype i = cab.indexOf("content-length:");
                qsizetype tamanho = 0;
                if (i >= 0)
                    tamanho = cab.mid(i + 15, cab.indexOf("\r\n", i) - i - 15).trimmed().toLongLong();
                total = fimCabecalho + 4 + tamanho;
            }
        }
        if (total >= 0 && dados.size() >= total)
            break;
    }
    return dados;
}

Pedido interpretar(const QByteArray& dados) {
    Pedido p;
    const qsizetype fim = dados.indexOf("\r\n\r\n");
    if (fim < 0)
        return p;
    const QByteArray cab = dados.left(fim);
    const QList<QByteArray> linhas = cab.split('\n');
    const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
    p.caminho = QString::fromUtf8(primeira.value(1));
    QByteArray limite;
    for (const QByteArray& l : linhas) {
        const QByteArray t = l.trimmed();
        if (t.toLower().startsWith("content-type:") && t.contains("boundary="))
            limite = t.mid(t.indexOf("boundary=") + 9).trimmed();
    }
    const QByteArray corpo = dados.mid(fim + 4);
    if (limite.isEmpty())
        return p;
    const QByteArray separador = "--" + limite;
    qsizetype pos = corpo.indexOf(separador);
    while (pos >= 0) {
        const qsizetype inicio = pos + separador.size() + 2;
        const qsizetype proximo = corpo.indexOf("\r\n" + separador, inicio);
        if (proximo < 0)
            break;
        const QByteArray parte = corpo.mid(inicio, proximo - inicio);
        const qsizetype fp = parte.indexOf("\r\n\r\n");
        const QByteArray cp = parte.left(fp);
        const QByteArray conteudo = parte.mid(fp + 4);
        if (cp.contains("name=\"key\""))
            p.chave = conteudo;
        else if (cp.contains("name=\"file\"")) {
            p.arquivo = conteudo;
            const qsizetype i = cp.indexOf("filename=\"");
            if (i >= 0)
                p.nomeArquivo = QString::fromUtf8(cp.mid(i + 10, cp.indexOf('"', i + 10) - i - 10));
        }
        pos = proximo + 2;
    }
    return p;
}

} // namespace

const Certificados& Certificados::obter() {
    static QTemporaryDir pasta;
    static Certificados c = [] {
        Certificados r;
        r.pastaCA = pasta.path();
        EVP_PKEY* kca = novaChave();
        X509* ca = novoCertificado(kca, "Ortaga Teste CA", nullptr, nullptr, true, 1);
        EVP_PKEY* kservidor = novaChave();
        X509* servidor = novoCertificado(kservidor, "127.0.0.1", ca, kca, false, 2);
        EVP_PKEY* koutra = novaChave();
        X509* outra = novoCertificado(koutra, "Outra CA", nullptr, nullptr, true, 3);
        r.caPem = QDir(pasta.path()).filePath(QStringLiteral("ca.pem"));
        r.outraCaPem = QDir(pasta.path()).filePath(QStringLiteral("outra-ca.pem"));
        gravar(r.caPem, pemCert(ca));
        gravar(r.outraCaPem, pemCert(outra));
        r.certServidorPem = pemCert(servidor);
        r.chaveServidorPem = pemChave(kservidor);
        X509_free(ca);
        X509_free(servidor);
        X509_free(outra);
        EVP_PKEY_free(kca);
        EVP_PKEY_free(kservidor);
        EVP_PKEY_free(koutra);
        return r;
    }();
    return c;
}

ServidorTeste::ServidorTeste(bool tls) : m_tls(tls) {
    m_responder = [](const Pedido&) { return Resposta{}; };
    if (m_tls) {
        const Certificados& c = Certificados::obter();
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        BIO* bc = BIO_new_mem_buf(c.certServidorPem.constData(), static_cast<int>(c.certServidorPem.size()));
        X509* cert = PEM_read_bio_X509(bc, nullptr, nullptr, nullptr);
        BIO* bk =
            BIO_new_mem_buf(c.chaveServidorPem.constData(), static_cast<int>(c.chaveServidorPem.size()));
        EVP_PKEY* chave = PEM_read_bio_PrivateKey(bk, nullptr, nullptr, nullptr);
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, chave);
        X509_free(cert);
        EVP_PKEY_free(chave);
        BIO_free(bc);
        BIO_free(bk);
        m_ctx = ctx;
    }
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_escuta, 16) != 0)
        throw std::runtime_error("servidor de teste: bind/listen");
    socklen_t n = sizeof a;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
    m_thread = std::thread([this] { laco(); });
}

ServidorTeste::~ServidorTeste() {
    m_parar = true;
    ::shutdown(m_escuta, SHUT_RDWR);
    ::close(m_escuta);
    if (m_thread.joinable())
        m_thread.join();
    if (m_ctx)
        SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

QString ServidorTeste::url() const {
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_porta);
}

QList<Pedido> ServidorTeste::pedidos() const {
    std::lock_guard l(m_mutex);
    return m_pedidos;
}

void ServidorTeste::limpar() {
    std::lock_guard l(m_mutex);
    m_pedidos.clear();
}

void ServidorTeste::definirResposta(std::function<Resposta(const Pedido&)> responder) {
    std::lock_guard l(m_mutex);
    m_responder = std::move(responder);
}

void ServidorTeste::laco() {
    while (!m_parar) {
        const int fd = ::accept(m_escuta, nullptr, nullptr);
        if (fd < 0)
            break;
        atender(fd);
        ::close(fd);
    }
}

void ServidorTeste::atender(int fd) {
    timeval limite{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
    SSL* ssl = nullptr;
    if (m_tls) {
        ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) <= 0) { // the client refused the certificate
            SSL_free(ssl);
            ERR_clear_error();
            return;
        }
    }
    auto ler = [&](char* b, int n) {
        return ssl ? SSL_read(ssl, b, n) : static_cast<int>(::recv(fd, b, n, 0));
    };
    const Pedido p = interpretar(lerPedido(ler));
    Resposta r;
    {
        std::lock_guard l(m_mutex);
        m_pedidos.append(p);
        r = m_responder(p);
    }
    if (r.semResposta) {
        // Hold the connection until the client gives up (or the server stops); nothing is written.
        pollfd espera{fd, POLLIN | POLLRDHUP, 0};
        while (!m_parar && ::poll(&espera, 1, 50) == 0) {
        }
        if (ssl)
            SSL_free(ssl);
        return;
    }
    const QByteArray saida = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: " + r.tipo +
                             "\r\nContent-Length: " + QByteArray::number(r.corpo.size()) +
                             "\r\nConnection: close\r\n\r\n" + r.corpo;
    if (ssl) {
        SSL_write(ssl, saida.constData(), static_cast<int>(saida.size()));
        SSL_shutdown(ssl);
        SSL_free(ssl);
    } else {
        ::send(fd, saida.constData(), static_cast<size_t>(saida.size()), MSG_NOSIGNAL);
    }
}

} // namespace brelvando::teste

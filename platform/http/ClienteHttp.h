#pragma once

// The one HTTP client of the program: every web service, upload and look-up goes through this interface.
// The libcurl client always checks the server's certificate and host name; a fake answers in tests.

#include "Erro.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <memory>

struct evp_pkey_st; // OpenSSL's EVP_PKEY

namespace ortaga::http {

enum class VersaoTls { Tls12, Tls13 };

// The client certificate: PKCS#12 bytes with their password, or a certificate in PEM with its private key in
// PEM or as a key that never leaves its token.
struct CertificadoCliente {
    QByteArray pkcs12;
    QByteArray senha;
    QByteArray certificadoPem;
    QByteArray chavePem;
    // A token's key (OpenSSL runs its operations on the token). The pointer keeps the token's session open:
    // a kept connection that uses it holds a copy for as long as it lives.
    std::shared_ptr<evp_pkey_st> chaveToken;

    bool vazio() const {
        return pkcs12.isEmpty() && (certificadoPem.isEmpty() || (chavePem.isEmpty() && !chaveToken));
    }
};

struct Proxy {
    QString host; // empty: no proxy
    QString porta;
    QString usuario;
    QString senha;
};

struct Opcoes {
    // Authorities that vouch for the server: a PEM or DER file, or a folder of them; empty: the system's.
    QString autoridades;
    int tempoConexaoMs = 15000;
    int tempoLimiteMs = 30000; // the whole exchange
    VersaoTls versaoMinima = VersaoTls::Tls12;
    // Plain "http://" addresses are refused unless allowed here.
    bool permitirHttp = false;
    Proxy proxy;
    CertificadoCliente certificado;
    QByteArray agente = "Ortaga";
    // A longer answer body ends the request (Erro::Tipo::RespostaGrande); 0: no limit.
    qint64 respostaMaxima = 0;
    // Keep the connection for the next request to the same server. libcurl sends a request again when a kept
    // connection drops before any answer, unless `enviarUmaVez` is set.
    bool manterConexao = false;
    // The body reaches the server at most once: a kept connection that drops after the body went out ends
    // the request (Erro::Tipo::Conexao) instead of sending it again on a new one.
    bool enviarUmaVez = false;
};

struct Pedido {
    QByteArray metodo = "GET"; // "GET" or "POST"
    QString url;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;
    // Set from another thread to abandon the request (it then fails with Erro::Tipo::Cancelado).
    const std::atomic<bool>* cancelar = nullptr;
};

struct Resposta {
    int status = 0;
    QList<QByteArray> cabecalhos; // the lines as received, status line first
    QByteArray corpo;
};

// No answer came: a Portuguese sentence for the user, the library's own text as detail.
class Erro : public ortaga::Erro {
public:
    enum class Tipo {
        Endereco, // no such address or host
        Conexao,  // refused, broken or unreachable
        TempoEsgotado,
        CertificadoServidor, // the server is not who it says, or no trusted authority vouches for it
        CertificadoCliente,  // our certificate could not be used, or the server refused it
        Proxy,
        Cancelado,
        RespostaGrande, // longer than Opcoes::respostaMaxima
        Outro,
    };

    Erro(Tipo tipo, const QString& mensagem, const QString& detalhe, int codigo,
         std::source_location onde = std::source_location::current())
        : ortaga::Erro(mensagem, onde), m_tipo(tipo), m_detalhe(detalhe), m_codigo(codigo) {}
    Tipo tipo() const { return m_tipo; }
    const QString& detalhe() const { return m_detalhe; }
    // The client library's error number, for logs and for callers that report it.
    int codigo() const { return m_codigo; }

private:
    Tipo m_tipo;
    QString m_detalhe;
    int m_codigo;
};

class ClienteHttp {
public:
    virtual ~ClienteHttp() = default;
    // Sends the request and answers whatever the server said (any status); raises Erro when no answer came.
    // Safe to call from several threads at once.
    virtual Resposta enviar(const Pedido& pedido, const Opcoes& opcoes) = 0;
};

// The libcurl client (OpenSSL), shared by the whole program.
std::shared_ptr<ClienteHttp> clientePadrao();

// The address as shown in messages and logs: a user name or password written into it never appears.
QString enderecoParaMensagem(const QString& url);
// True for this computer ("localhost", loopback) or a private network address (10/8, 172.16/12, 192.168/16,
// IPv6 unique or link local): the only places plain http may be allowed to, for a service of the shop itself.
bool enderecoLocal(const QString& host);

} // namespace ortaga::http

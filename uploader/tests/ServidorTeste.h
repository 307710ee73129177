#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace brelvando::teste {

// A certificate authority and a server certificate for 127.0.0.1/localhost, made at test time.
struct Certificados {
    QString pastaCA;    // folder of the files below
    QString caPem;      // the CA that signed the server certificate
    QString outraCaPem; // a CA that signed nothing of this server
    QByteArray certServidorPem;
    QByteArray chaveServidorPem;
    static const Certificados& obter(); // made once per test binary
};

// One request as the document service sees it.
struct Pedido {
    QString caminho;     // request target, e.g. "/api/docs/nfenfce/upload"
    QByteArray chave;    // form field "key"
    QByteArray arquivo;  // bytes of the file part "file"
    QString nomeArquivo; // file name of the file part
};

struct Resposta {
    int status = 200;
    QByteArray corpo = R"({"msg":"100"})";
    QByteArray tipo = "application/json";
    bool semResposta = false; // a hung service: the request is read and never answered
};

// A small HTTPS (or plain HTTP) server on 127.0.0.1 with a free port, on its own thread. Every request is
// recorded and answered by `responder` (default: accepted).
class ServidorTeste {
public:
    explicit ServidorTeste(bool tls = true);
    ~ServidorTeste();

    QString url() const; // base address ending in "/"
    QList<Pedido> pedidos() const;
    void limpar();
    void definirResposta(std::function<Resposta(const Pedido&)> responder);

private:
    void laco();
    void atender(int fd);
    bool m_tls;
    int m_escuta = -1;
    int m_porta = 0;
    void* m_ctx = nullptr;
    std::atomic<bool> m_parar{false};
    mutable std::mutex m_mutex;
    QList<Pedido> m_pedidos;
    std::function<Resposta(const Pedido&)> m_responder;
    std::thread m_thread;
};

} // namespace brelvando::teste

// The libcurl client: TLS 1.2 or later, the server's certificate and host name always checked against the
// configured authorities, the client certificate from memory, no redirects followed.

#include "ClienteHttp.h"
#include "CurlComum.h"

#include <QCryptographicHash>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace ortaga::http {

namespace {

struct Corpo {
    QByteArray dados;
    qint64 maximo = 0; // 0: no limit
};

size_t juntarCorpo(char* ptr, size_t size, size_t n, void* userdata) {
    auto* corpo = static_cast<Corpo*>(userdata);
    const size_t total = size * n;
    // A short count makes libcurl end the transfer (CURLE_WRITE_ERROR).
    if (corpo->maximo > 0 && corpo->dados.size() + qint64(total) > corpo->maximo)
        return 0;
    corpo->dados.append(ptr, qsizetype(total));
    return total;
}

size_t juntarCabecalho(char* ptr, size_t size, size_t n, void* userdata) {
    const QByteArray linha = QByteArray(ptr, qsizetype(size * n)).trimmed();
    if (!linha.isEmpty())
        static_cast<QList<QByteArray>*>(userdata)->append(linha);
    return size * n;
}

// The body handed out as libcurl asks for it. No seek function: a retry on a new connection after the body
// went out cannot rewind, so it ends the request (CURLE_SEND_FAIL_REWIND) instead of sending it twice.
struct Leitura {
    const QByteArray* dados;
    qsizetype lido = 0;
};

size_t lerCorpo(char* buffer, size_t size, size_t n, void* userdata) {
    auto* l = static_cast<Leitura*>(userdata);
    const size_t parte = std::min(size * n, size_t(l->dados->size() - l->lido));
    std::memcpy(buffer, l->dados->constData() + l->lido, parte);
    l->lido += qsizetype(parte);
    return parte;
}

int progresso(void* cancelar, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return cancelar && static_cast<const std::atomic<bool>*>(cancelar)->load() ? 1 : 0;
}

// What decides whether a kept connection may carry a request: the destination and everything that shapes the
// connection (authorities, client certificate and its password, proxy, TLS version). Hashed, so no secret is
// kept in the clear as a key. The first kTamanhoDestino bytes are the destination's alone.
constexpr qsizetype kTamanhoDestino = 32;

QByteArray chaveConexao(const Pedido& pedido, const Opcoes& o) {
    const QUrl url(pedido.url);
    QCryptographicHash d(QCryptographicHash::Sha256);
    QCryptographicHash h(QCryptographicHash::Sha256);
    auto parte = [&h](const QByteArray& b) {
        const qint64 n = b.size();
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
        h.addData(b);
    };
    for (const QByteArray& b :
         {url.scheme().toLower().toUtf8(), url.host().toLower().toUtf8(), QByteArray::number(url.port(-1))}) {
        parte(b);
        d.addData(QByteArray::number(b.size()) + ':' + b);
    }
    parte(o.autoridades.toUtf8());
    parte(o.certificado.pkcs12);
    parte(o.certificado.senha);
    parte(o.certificado.certificadoPem);
    parte(o.certificado.chavePem);
    // A token's key by its identity: a kept connection holds it, so no other key takes its address meanwhile.
    const quintptr token = quintptr(o.certificado.chaveToken.get());
    parte(QByteArray(reinterpret_cast<const char*>(&token), sizeof token));
    parte(o.proxy.host.toUtf8());
    parte(o.proxy.porta.toUtf8());
    parte(o.proxy.usuario.toUtf8());
    parte(o.proxy.senha.toUtf8());
    parte(QByteArray::number(int(o.versaoMinima)));
    parte(QByteArray::number(int(o.permitirHttp)));
    return d.result() + h.result();
}

// An easy handle with what its TLS set-up refers to (a token's key and session), released after it.
struct Manivela {
    CURL* h = nullptr;
    std::shared_ptr<const void> vida;
};

void fechar(Manivela& m) {
    curl_easy_cleanup(m.h); // its connections, and the TLS contexts that use the key, go first
    m.h = nullptr;
    m.vida.reset();
}

// Idle easy handles by connection key: a handle keeps its connection (and TLS session) alive between
// requests, so a run of uploads to one server pays one handshake. A handle is used by one request at a time;
// one that failed is closed, not kept. A request to a destination with another certificate or other
// settings closes the handles kept for it before: a changed certificate leaves no connection holding the old.
class Reserva {
public:
    ~Reserva() {
        for (auto& [chave, lista] : m_livres)
            for (Manivela& m : lista)
                fechar(m);
    }
    // A kept handle (`usado` true) still carries the authorities and the client certificate of its key.
    Manivela tomar(const QByteArray& chave, bool& usado) {
        {
            std::lock_guard l(m_trava);
            fecharOutros(chave);
            auto it = m_livres.find(chave);
            if (it != m_livres.end() && !it->second.empty()) {
                Manivela m = std::move(it->second.back());
                it->second.pop_back();
                usado = true;
                return m;
            }
        }
        usado = false;
        return Manivela{curl_easy_init(), nullptr};
    }
    void devolver(const QByteArray& chave, Manivela m) {
        CURL* h = m.h;
        // What points at the finished request's data goes; the rest is set again by the next request. No
        // curl_easy_reset: it would drop the authorities and the key, parsed again at the next request.
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, nullptr);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, nullptr);
        curl_easy_setopt(h, CURLOPT_READDATA, nullptr);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, nullptr);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, nullptr);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 1L);
        std::lock_guard l(m_trava);
        auto it = m_livres.find(chave);
        if (it == m_livres.end()) {
            if (m_livres.size() >= kDestinos) { // many destinations: the oldest kept ones go
                for (Manivela& velho : m_livres.begin()->second)
                    fechar(velho);
                m_livres.erase(m_livres.begin());
            }
            it = m_livres.emplace(chave, std::vector<Manivela>{}).first;
        }
        if (it->second.size() >= kPorDestino) {
            fechar(m);
            return;
        }
        it->second.push_back(std::move(m));
    }

private:
    void fecharOutros(const QByteArray& chave) {
        const QByteArrayView destino = QByteArrayView(chave).first(kTamanhoDestino);
        for (auto it = m_livres.begin(); it != m_livres.end();) {
            if (it->first != chave && QByteArrayView(it->first).first(kTamanhoDestino) == destino) {
                for (Manivela& m : it->second)
                    fechar(m);
                it = m_livres.erase(it);
            } else {
                ++it;
            }
        }
    }

    static constexpr size_t kDestinos = 16;
    static constexpr size_t kPorDestino = 4;
    std::mutex m_trava;
    std::map<QByteArray, std::vector<Manivela>> m_livres;
};

// One easy handle for one request: back to the reserve when the request got its answer, closed otherwise.
struct Curl {
    Reserva& reserva;
    QByteArray chave;
    bool usado = false; // kept from an earlier request of the same key (set before `m` is taken)
    Manivela m;
    CURL* h;
    curl_slist* cabecalhos = nullptr;
    bool manter = false;
    bool reservado;
    // Without `reservar` the handle is new and closed after the request, so the connection serves only it.
    Curl(Reserva& r, QByteArray c, bool reservar)
        : reserva(r), chave(std::move(c)),
          m(reservar ? r.tomar(chave, usado) : Manivela{curl_easy_init(), nullptr}), h(m.h),
          reservado(reservar) {}
    ~Curl() {
        if (h && manter)
            curl_easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(cabecalhos);
        if (h && manter && reservado)
            reserva.devolver(chave, std::move(m));
        else
            fechar(m);
    }
};

class ClienteCurl : public ClienteHttp {
public:
    Resposta enviar(const Pedido& pedido, const Opcoes& opcoes) override {
        Curl c(m_reserva, opcoes.manterConexao ? chaveConexao(pedido, opcoes) : QByteArray(),
               opcoes.manterConexao);
        if (!c.h)
            throw Erro(Erro::Tipo::Outro, QStringLiteral("Não foi possível iniciar a comunicação."),
                       QString(), 0);
        char buffer[CURL_ERROR_SIZE] = {0};
        CURL* h = c.h;
        const QByteArray url = pedido.url.toUtf8();
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, buffer);
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, opcoes.permitirHttp ? "https,http" : "https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_USERAGENT, opcoes.agente.constData());
        aplicarOpcoes(h, opcoes, !c.usado, c.m.vida);

        QList<QByteArray> linhas;
        for (const auto& [nome, valor] : pedido.cabecalhos) {
            // "Name:" with no value removes a header libcurl would add by itself (e.g. "Expect:").
            linhas << (valor.isEmpty() ? nome + ':' : nome + ": " + valor);
            c.cabecalhos = curl_slist_append(c.cabecalhos, linhas.last().constData());
        }
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, c.cabecalhos);
        Leitura leitura{&pedido.corpo};
        if (pedido.metodo == "POST") {
            curl_easy_setopt(h, CURLOPT_POST, 1L);
            if (opcoes.enviarUmaVez) {
                curl_easy_setopt(h, CURLOPT_POSTFIELDS, nullptr);
                curl_easy_setopt(h, CURLOPT_READFUNCTION, lerCorpo);
                curl_easy_setopt(h, CURLOPT_READDATA, &leitura);
            } else {
                curl_easy_setopt(h, CURLOPT_READFUNCTION, nullptr);
                curl_easy_setopt(h, CURLOPT_POSTFIELDS, pedido.corpo.constData());
            }
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(pedido.corpo.size()));
        } else {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        }

        Resposta resposta;
        Corpo corpo{{}, opcoes.respostaMaxima};
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, juntarCorpo);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &corpo);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, juntarCabecalho);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &resposta.cabecalhos);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progresso);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(pedido.cancelar));

        const CURLcode rc = curl_easy_perform(h);
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        resposta.status = int(status);
        resposta.corpo = std::move(corpo.dados);
        if (rc != CURLE_OK)
            throw erroCurl(rc, buffer, pedido.url, opcoes);
        c.manter = true;
        return resposta;
    }

private:
    Reserva m_reserva;
};

} // namespace

std::shared_ptr<ClienteHttp> clientePadrao() {
    static const std::shared_ptr<ClienteHttp> cliente = [] {
        iniciarCurl();
        return std::make_shared<ClienteCurl>();
    }();
    return cliente;
}

} // namespace ortaga::http

// The libcurl client: TLS 1.2 or later, the server's certificate and host name always checked against the
// configured authorities, the client certificate from memory, no redirects followed.

#include "ClienteHttp.h"
#include "CurlComum.h"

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

int progresso(void* cancelar, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return cancelar && static_cast<const std::atomic<bool>*>(cancelar)->load() ? 1 : 0;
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
        curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, opcoes.permitirHttp ? "https,http" : "https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_USERAGENT, opcoes.agente.constData());
        aplicarOpcoes(h, opcoes);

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
        return resposta;
    }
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

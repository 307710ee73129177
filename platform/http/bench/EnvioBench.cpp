#include "ClienteHttp.h"
#include "CurlComum.h"
#include "ServidorHttps.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace ortaga::http;
using ortaga::test::pastaCertificados;

namespace {

QByteArray ler(const QString& nome) {
    QFile f(pastaCertificados() + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Opcoes opcoes() {
    Opcoes o;
    o.autoridades = pastaCertificados() + QStringLiteral("ca.pem");
    o.certificado.certificadoPem = ler(QStringLiteral("titular.pem"));
    o.certificado.chavePem = ler(QStringLiteral("titular.key"));
    o.manterConexao = true;
    return o;
}

// An uploaded XML file of about 4 KB.
Pedido pedido(const QString& url) {
    Pedido p;
    p.metodo = "POST";
    p.url = url;
    p.cabecalhos = {{"Content-Type", "text/xml; charset=utf-8"}};
    p.corpo = "<nfeProc>" + QByteArray(4096, 'x') + "</nfeProc>";
    return p;
}

ortaga::test::ServidorHttps& servidor() {
    static ortaga::test::ServidorHttps s;
    return s;
}

constexpr int kArquivos = 1000;

// 1,000 uploads through the program's client, as the uploader sends them.
void BM_Envios1000(benchmark::State& state) {
    const Pedido p = pedido(servidor().url("/eco"));
    const Opcoes o = opcoes();
    for (auto _ : state)
        for (int i = 0; i < kArquivos; ++i)
            benchmark::DoNotOptimize(clientePadrao()->enviar(p, o).status);
    state.counters["arquivos/s"] =
        benchmark::Counter(double(kArquivos) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Envios1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

size_t descartar(char*, size_t size, size_t n, void*) {
    return size * n;
}

// Floor: the same uploads on one libcurl handle kept alive by hand.
void BM_Envios1000Piso(benchmark::State& state) {
    const Pedido p = pedido(servidor().url("/eco"));
    const Opcoes o = opcoes();
    iniciarCurl();
    CURL* h = curl_easy_init();
    const QByteArray url = p.url.toUtf8();
    curl_slist* cab = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
    aplicarOpcoes(h, o);
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cab);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, p.corpo.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(p.corpo.size()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, descartar);
    for (auto _ : state)
        for (int i = 0; i < kArquivos; ++i)
            if (curl_easy_perform(h) != CURLE_OK)
                state.SkipWithError("falha no envio");
    curl_slist_free_all(cab);
    curl_easy_cleanup(h);
    state.counters["arquivos/s"] =
        benchmark::Counter(double(kArquivos) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Envios1000Piso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

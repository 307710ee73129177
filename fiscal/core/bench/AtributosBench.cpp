// Reading a text from outside whose element carries 50,000 or 200,000 attributes (refused by the linear
// pre-scan before the parser, which checks attribute names pairwise), and a 20 MB document of elements with
// 32 attributes each (the most allowed, read whole), beside the floor of one pass that only finds every "<".

#include "xml/OrtaXmlDom.h"

#include <libxml/tree.h>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace ortaga::fiscal;

namespace {

QByteArray atributos(int n) {
    QByteArray s;
    s.reserve(n * 12);
    for (int i = 0; i < n; ++i)
        s += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return s;
}

// An element of `n` attributes inside a supplier's NF-e shell.
QByteArray umElemento(int n) {
    return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe "
           "versao=\"4.00\">"
           "<det" +
           atributos(n) + "/></infNFe></NFe></nfeProc>";
}

// About 20 MB of elements with `n` attributes each (MaxAtributosElemento, the most allowed, by default).
QByteArray noLimite(int n = OrtaXmlDom::MaxAtributosElemento) {
    const QByteArray elemento = "<det" + atributos(n) + "/>\n";
    QByteArray s = "<nfeProc>";
    s.reserve(20 * 1024 * 1024 + elemento.size());
    while (s.size() + elemento.size() < 20 * 1024 * 1024 - 16)
        s += elemento;
    return s + "</nfeProc>";
}

void ler(benchmark::State& state, const QByteArray& xml, bool aceito) {
    for (auto _ : state) {
        QString erro;
        xmlDocPtr doc = OrtaXmlDom::LerDocumento(xml, erro);
        if ((doc != nullptr) != aceito)
            state.SkipWithError(aceito ? "documento recusado" : "documento aceito");
        xmlFreeDoc(doc);
    }
    state.counters["MB"] = double(xml.size()) / (1024 * 1024);
}

} // namespace

static void BM_LerElementoComMuitosAtributos(benchmark::State& state) {
    ler(state, umElemento(int(state.range(0))), false);
}
BENCHMARK(BM_LerElementoComMuitosAtributos)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

// 20 MB of elements with 32 attributes each, and with 2 (the parser's cost of so many attributes alone).
static void BM_LerDocumentoDe20MBNoLimite(benchmark::State& state) {
    ler(state, noLimite(int(state.range(0))), true);
}
BENCHMARK(BM_LerDocumentoDe20MBNoLimite)
    ->Arg(OrtaXmlDom::MaxAtributosElemento)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// The pre-scan alone over the 20 MB of 32 attributes per element.
static void BM_RecusaPrevia20MB(benchmark::State& state) {
    const QByteArray xml = noLimite();
    for (auto _ : state)
        if (!OrtaXmlDom::RecusaPrevia(xml).isEmpty())
            state.SkipWithError("documento recusado");
}
BENCHMARK(BM_RecusaPrevia20MB)->Unit(benchmark::kMillisecond);

// The floor: one pass over the same 20 MB finding every "<".
static void BM_PisoUmaPassada(benchmark::State& state) {
    const QByteArray xml = noLimite();
    for (auto _ : state) {
        qsizetype marcas = 0;
        const char* p = xml.constData();
        const char* fim = p + xml.size();
        while ((p = static_cast<const char*>(std::memchr(p, '<', size_t(fim - p))))) {
            ++marcas;
            ++p;
        }
        benchmark::DoNotOptimize(marcas);
    }
}
BENCHMARK(BM_PisoUmaPassada)->Unit(benchmark::kMillisecond);

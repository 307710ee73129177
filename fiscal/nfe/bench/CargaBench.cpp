// Loading many NF-e from one text (TNotasFiscais::LoadFromString) beside a floor measured in the same run:
// reading each of the same documents alone. The ratio stays flat as the count grows when the cut is linear.

#include "AmostraNFe.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeXmlReader.h"
#include "OrtaNFeXmlWriter.h"

#include <benchmark/benchmark.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace {

QString umDocumento() {
    static const QString xml = [] {
        TNFe nfe;
        amostra::amostraCompleta(nfe, 55, 1);
        TNFeXmlWriter w(nfe);
        w.GerarXml();
        return w.Document().xml();
    }();
    return xml;
}

void BM_CarregarNotas(benchmark::State& state) {
    const QString texto = umDocumento().repeated(int(state.range(0)));
    for (auto _ : state) {
        TOrtaNFe nfe;
        nfe.NotasFiscais().LoadFromString(texto);
        benchmark::DoNotOptimize(nfe.NotasFiscais().Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PisoLerNotas(benchmark::State& state) {
    const QString doc = umDocumento();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            TNFe nfe;
            TNFeXmlReader r(&nfe);
            r.Arquivo = doc;
            benchmark::DoNotOptimize(r.LerXml());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_CarregarNotas)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoLerNotas)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Reading the protocols of a receipt answer: the time per protocol stays flat as the answer grows.

#include "DFeMensagens.h"
#include "RetornoAmostra.h"

#include <benchmark/benchmark.h>

using namespace ortaga::fiscal;

static void BM_LerRetornoRecibo(benchmark::State& state) {
    const int protocolos = int(state.range(0));
    const QString texto = retornoReciboAmostra(protocolos);
    for (auto _ : state) {
        TRetConsReciDFe r(QStringLiteral("NFe"));
        r.Leitor.Arquivo = texto;
        if (!r.LerXML() || r.ProtDFe.size() != protocolos)
            state.SkipWithError("retorno não lido");
    }
    state.counters["protocolos/s"] =
        benchmark::Counter(double(protocolos) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LerRetornoRecibo)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Writes document-sized samples (header, issuer, three items, totals, signature template) field by field.

#include "SampleDocument.h"

#include <benchmark/benchmark.h>

using namespace ortaga::fiscal;

static void BM_WriteDocuments(benchmark::State& state) {
    SampleDocumentWriter w;
    const int documents = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < documents; ++i) {
            // The same writer makes every document, so each round changes the number and writes
            // again; bytes adds up what came out.
            w.numero = i + 1;
            w.GerarXml();
            bytes += w.Document().xmlBytes().size();
        }
    }
    state.counters["documentos/s"] =
        benchmark::Counter(double(documents) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(bytes);
}
// A single iteration already writes 10,000 documents, so the time shown is for all of them.
BENCHMARK(BM_WriteDocuments)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Loading many CT-e from one text (TConhecimentos::LoadFromString) beside floors measured in the same run:
// the same text scanned once for its closing tags, and reading each of the same documents alone. The ratio
// to the floors stays flat as the count grows when the cut is linear. The load's own memory peak (above what
// the process held with the text already made) is reported beside the text's size (as the QString handed
// in), and so is the whole process's peak during the load. A list keeps each document's text and reads its
// model again when asked for it: BM_CarregarELerModelos asks for every one. BM_CarregarBytes loads the
// same documents from their UTF-8 bytes, as a file is loaded (its size is that of the bytes).

#include "OrtaCTe.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeXmlReader.h"

#include <QFile>

#include <fstream>
#include <string>

#include <malloc.h>

#include <benchmark/benchmark.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

// The sample road CT-e without its declaration, so that copies can follow each other in one text.
QString umDocumento() {
    static const QString xml = [] {
        QFile f(QStringLiteral(ORTAGA_CTE_AMOSTRA));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QString t = QString::fromUtf8(f.readAll());
        return t.mid(t.indexOf(QLatin1String("?>")) + 2).trimmed();
    }();
    return xml;
}

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double memoria(const char* campo) {
    std::ifstream f("/proc/self/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind(campo, 0) == 0)
            return std::stod(linha.substr(linha.find(':') + 1)) * 1024.0;
    return 0;
}

enum class Carga { texto, textoELerModelos, bytes };

void carregar(benchmark::State& state, Carga carga) {
    const QString texto = carga == Carga::bytes ? QString() : umDocumento().repeated(int(state.range(0)));
    const QByteArray bytes =
        carga == Carga::bytes ? umDocumento().toUtf8().repeated(int(state.range(0))) : QByteArray();
    const double tamanho =
        carga == Carga::bytes ? double(bytes.size()) : double(texto.size()) * sizeof(QChar);
    double pico = 0;
    double picoProcesso = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        const double antes = memoria("VmRSS:");
        state.ResumeTiming();
        TOrtaCTe cte;
        if (carga == Carga::bytes)
            cte.Conhecimentos().LoadFromStream(bytes);
        else
            cte.Conhecimentos().LoadFromString(texto);
        if (carga == Carga::textoELerModelos)
            for (int i = 0; i < cte.Conhecimentos().Count(); ++i)
                benchmark::DoNotOptimize(cte.Conhecimentos()[i].CTe().ide.nCT);
        benchmark::DoNotOptimize(cte.Conhecimentos().Count());
        state.PauseTiming();
        const double hwm = memoria("VmHWM:");
        pico = std::max(pico, hwm - antes);
        picoProcesso = std::max(picoProcesso, hwm);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pico_MB"] = pico / 1e6;
    state.counters["pico_processo_MB"] = picoProcesso / 1e6;
    state.counters["texto_MB"] = tamanho / 1e6;
    state.counters["pico_por_texto"] = pico / tamanho;
}

void BM_CarregarConhecimentos(benchmark::State& state) {
    carregar(state, Carga::texto);
}

void BM_CarregarELerModelos(benchmark::State& state) {
    carregar(state, Carga::textoELerModelos);
}

void BM_CarregarBytes(benchmark::State& state) {
    carregar(state, Carga::bytes);
}

void BM_PisoVarrerTexto(benchmark::State& state) {
    const QString texto = umDocumento().repeated(int(state.range(0)));
    for (auto _ : state) {
        qsizetype n = 0;
        for (qsizetype p = texto.indexOf(QLatin1String("</CTe>")); p >= 0;
             p = texto.indexOf(QLatin1String("</CTe>"), p + 6))
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PisoLerCadaUm(benchmark::State& state) {
    const QString doc = umDocumento();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            TCTe cte;
            TCTeXmlReader r(&cte);
            r.Arquivo = doc;
            benchmark::DoNotOptimize(r.LerXml());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_CarregarConhecimentos)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarregarELerModelos)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarregarBytes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoVarrerTexto)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoLerCadaUm)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

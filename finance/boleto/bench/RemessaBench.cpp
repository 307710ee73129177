// Times a CNAB 240 and a CNAB 400 remittance of Banco do Brasil at 1,000 and 10,000 titles: the records
// written by the bank's tables and the file saved as the remittance screen saves it, beside the floor of the
// very bytes that run wrote, read back and saved the same way.
#include "BancosCobranca.h"
#include "Boleto.h"
#include "TitulosBench.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace ortaga::boleto;

Remessa remessaDe(LayoutRemessa layout, int titulos) {
    Remessa r;
    r.layout = layout;
    r.sequencia = 7;
    r.chave = 31;
    r.geracao = QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30));
    r.cedente = bench::cedente();
    r.titulos.reserve(titulos);
    for (int i = 0; i < titulos; ++i)
        r.titulos << bench::titulo(i);
    return r;
}

// As the remittance screen saves the file.
void salvar(const QString& caminho, const QByteArray& dados) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        std::abort();
}

LayoutRemessa layoutDoArgumento(std::int64_t a) {
    return a == 400 ? LayoutRemessa::Cnab400 : LayoutRemessa::Cnab240;
}

void BM_Remessa(benchmark::State& state) {
    const Remessa r = remessaDe(layoutDoArgumento(state.range(0)), int(state.range(1)));
    const BancoDoBrasil banco;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nomeArquivoRemessa(r));
    for (auto _ : state)
        salvar(caminho, gerarRemessa(banco, r));
    state.counters["bytes"] = double(QFile(caminho).size());
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// The floor: the file the path writes, read back, saved again.
void BM_PisoRemessa(benchmark::State& state) {
    const Remessa r = remessaDe(layoutDoArgumento(state.range(0)), int(state.range(1)));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nomeArquivoRemessa(r));
    salvar(caminho, gerarRemessa(BancoDoBrasil(), r));
    QFile lido(caminho);
    if (!lido.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray dados = lido.readAll();
    lido.close();
    for (auto _ : state)
        salvar(caminho, dados);
    state.counters["bytes"] = double(dados.size());
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void tamanhos(benchmark::internal::Benchmark* b) {
    for (int layout : {240, 400})
        for (int titulos : {1000, 10000})
            b->Args({layout, titulos});
    b->ArgNames({"cnab", "titulos"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Remessa)->Apply(tamanhos);
BENCHMARK(BM_PisoRemessa)->Apply(tamanhos);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// Times TDados::Numerador on a table of 1,000,000 rows (greatest key plus one, with its reservation).
#include "Dados.h"
#include "Programa.h"
#include "FirebirdEmbutido.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<TDados> dados;

    Ambiente()
    {
        static int argc = 1;
        static char nome[] = "numerador_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ortaga::prepararRaizFirebird(QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        dados = std::make_unique<TDados>();
        dados->Conexao.configurar(QString(), banco, "SYSDBA", "x");
        dados->Conexao.conectar();
        dados->Conexao.executar("CREATE TABLE PRODUTO_BENCH (CODIGO INTEGER NOT NULL PRIMARY KEY, GRUPO INTEGER)");
        dados->Conexao.executar("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
                                "INSERT INTO PRODUTO_BENCH (CODIGO, GRUPO) VALUES (:I, MOD(:I, 100)); I = I + 1; "
                                "END END");
        dados->Conexao.executar("CREATE INDEX IX_PRODUTO_BENCH_GRUPO ON PRODUTO_BENCH (GRUPO)");
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

void BM_NumeradorTabelaInteira(benchmark::State& state)
{
    TDados& d = *ambiente().dados;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Numerador("PRODUTO_BENCH", "CODIGO"));
}
BENCHMARK(BM_NumeradorTabelaInteira)->Unit(benchmark::kMillisecond);

void BM_NumeradorComFiltro(benchmark::State& state)
{
    TDados& d = *ambiente().dados;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Numerador("PRODUTO_BENCH", "CODIGO", "S", "GRUPO", "7"));
}
BENCHMARK(BM_NumeradorComFiltro)->Unit(benchmark::kMillisecond);

// With a descending index on the key the engine reads the greatest value from the index.
void BM_NumeradorIndiceDescendente(benchmark::State& state)
{
    TDados& d = *ambiente().dados;
    static bool criado = false;
    if (!criado) {
        d.Conexao.executar("CREATE DESCENDING INDEX IX_PRODUTO_BENCH_DESC ON PRODUTO_BENCH (CODIGO)");
        criado = true;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Numerador("PRODUTO_BENCH", "CODIGO"));
}
BENCHMARK(BM_NumeradorIndiceDescendente)->Unit(benchmark::kMillisecond);

} // namespace

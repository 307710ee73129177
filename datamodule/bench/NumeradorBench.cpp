// Times TDados::Numerador (greatest key plus one, with its reservation) on a table of 1,000,000 rows made by
// the program's own schema, which gives the numbered key its descending index; beside it the floor (the
// greatest key read alone) and the same table without that index, as older schemas had it.
#include "Dados.h"
#include "FirebirdEmbutido.h"
#include "Programa.h"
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

    Ambiente() {
        static int argc = 1;
        static char nome[] = "numerador_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ortaga::prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        dados = std::make_unique<TDados>();
        dados->Conexao.configurar(QString(), banco, "SYSDBA", "x");
        dados->Conexao.conectar();
        // Label fields: a numbered key (CODIGO) and a column numbering can filter on (FK_ETIQUETAS, indexed).
        dados->Conexao.executar("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
                                "INSERT INTO ETIQUETA_CAMPOS (CODIGO, FK_ETIQUETAS, DESCRICAO) VALUES (:I, "
                                "MOD(:I, 100), 'CAMPO'); I = I + 1; END END");
        dados->Conexao.commit();
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// The program's schema: the descending index of the key.
void BM_NumeradorTabelaInteira(benchmark::State& state) {
    TDados& d = *ambiente().dados;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Numerador("ETIQUETA_CAMPOS", "CODIGO"));
}
BENCHMARK(BM_NumeradorTabelaInteira)->Unit(benchmark::kMillisecond);

// Floor: the greatest key read from the index alone, no reservation.
void BM_PisoMaiorChave(benchmark::State& state) {
    TDados& d = *ambiente().dados;
    for (auto _ : state) {
        ortaga::Consulta c(d.Conexao, "SELECT MAX(CODIGO) FROM ETIQUETA_CAMPOS");
        c.executar();
        c.proximo();
        benchmark::DoNotOptimize(c.valor(0));
    }
}
BENCHMARK(BM_PisoMaiorChave)->Unit(benchmark::kMillisecond);

// Within one of 100 labels (10,000 rows each), through the index of the filter column.
void BM_NumeradorComFiltro(benchmark::State& state) {
    TDados& d = *ambiente().dados;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Numerador("ETIQUETA_CAMPOS", "CODIGO", "S", "FK_ETIQUETAS", "7"));
}
BENCHMARK(BM_NumeradorComFiltro)->Unit(benchmark::kMillisecond);

// The table as older schemas left it, with only the ascending index of its primary key (runs last: it drops
// the descending index).
void BM_NumeradorSemIndiceDescendente(benchmark::State& state) {
    TDados& d = *ambiente().dados;
    static bool removido = false;
    if (!removido) {
        d.Conexao.executar("DROP INDEX DX_ETIQUETA_CAMPOS_CODIGO");
        d.Conexao.commit();
        removido = true;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Numerador("ETIQUETA_CAMPOS", "CODIGO"));
}
BENCHMARK(BM_NumeradorSemIndiceDescendente)->Unit(benchmark::kMillisecond);

} // namespace

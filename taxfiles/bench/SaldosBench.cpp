// Times the real stock recompute of 100,000 products (one adjustment and one sale each), beside the
// floor: the same 100,000 absolute UPDATEs by code in one transaction, without the balance query.
#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "SaldosDocumentos.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

namespace {

// Sizes both the test data and the floor's loop, so the two benchmarks cover the same products.
constexpr int Produtos = 100000;

// Members are destroyed in reverse order: the connection goes first, then the temporary folder
// that holds its database file. Keep `pasta` declared before `conexao`.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;

    Ambiente() {
        // QCoreApplication keeps a reference to argc and the argv pointer, so these are static to
        // outlive the constructor.
        static int argc = 1;
        static char nome[] = "saldos_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        // This folder lies outside `pasta`, so it is not removed with it; the user id in its name
        // keeps users of one machine apart.
        ortaga::prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        conexao = std::make_unique<ortaga::Conexao>();
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        conexao->executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, 'PRODUTO ' || :I, 1, "
                "CURRENT_DATE, 0, 0, 1, 30, 2, 0, 0, 0, 1, 18, 0, 0); "
                "INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (:I, :I, "
                "CURRENT_DATE, 'E', 10, 0); "
                "INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, SITUACAO) VALUES (:I, 1, 'F'); "
                "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD) VALUES (:I, :I, 1, :I, "
                "3); "
                "I = I + 1; END END")
                .arg(Produtos));
    }
};

// Built on the first call and shared by both benchmarks, which call it before their timed loop so
// that the setup is not measured.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_RecalculaSaldoReal(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ortaga::taxfiles::recalculaSaldos(*a.conexao, ortaga::catalogo::TipoSaldo::Real));
}
// One fixed iteration stops the library from choosing its own count; three repetitions give the
// spread. The data is not reset between them, so later ones start from the balances left before.
BENCHMARK(BM_RecalculaSaldoReal)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Floor: the writes alone.
void BM_PisoUpdatesNumaTransacao(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state) {
        // Opened inside the timed loop, so the start and the commit count in the result.
        ortaga::Transacao t(*a.conexao);
        // Built once per iteration and only rebound for each product. The codes run from 1 to
        // `Produtos`, as inserted in the setup.
        ortaga::Consulta u(*a.conexao, QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = :Q WHERE CODIGO = :C"));
        for (int c = 1; c <= Produtos; ++c) {
            u.bind(QStringLiteral(":Q"), QStringLiteral("7"));
            u.bind(QStringLiteral(":C"), c);
            u.executar();
        }
        t.commit();
    }
}
BENCHMARK(BM_PisoUpdatesNumaTransacao)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

// Times one stock exit with its commit on an embedded database of 100,000 products, beside the bare relative
// UPDATE and commit of the same row (the floor): the stock's part of the sale's road from a scanned barcode
// to a stored line.
#include "DMEstoque.h"
#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include <unistd.h>

namespace {

constexpr int Produtos = 100000;

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    ortaga::Sessao sessao;
    std::unique_ptr<ortaga::catalogo::TDMEstoque> estoque;
    std::mt19937 sorteio{42};

    Ambiente() {
        static int argc = 1;
        static char nome[] = "estoque_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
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
                "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                "QTD_ATUAL, QTD_MIN, "
                "ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, 'PRODUTO ' || :I, 789000000000 + :I, MOD(:I, "
                "50), "
                "CURRENT_DATE, 0, 0, 1, 30, 2, 0, 0, 1000000, 1, 18, 0, 0); I = I + 1; END END")
                .arg(Produtos));
        conexao->executar(QStringLiteral("CREATE INDEX IX_BENCH_CODBARRA ON PRODUTO (CODBARRA)"));
        sessao.empresa = 1;
        estoque = std::make_unique<ortaga::catalogo::TDMEstoque>(*conexao, sessao);
    }
    int produto() { return std::uniform_int_distribution<int>(1, Produtos)(sorteio); }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

const ortaga::catalogo::Quantidade Um = ortaga::catalogo::Quantidade::fromInt(1);

// The sale's call: one exit of real stock, committed by the stock service itself.
void BM_SaidaDeEstoque(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state)
        a.estoque->AtualizaEstoque(a.produto(), Um, {}, QStringLiteral("S"), QStringLiteral("R"));
}
BENCHMARK(BM_SaidaDeEstoque)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The sale's pair inside its own transaction: the exit and the kit fan-out (nothing for a plain product).
void BM_SaidaComComposicaoNaTransacaoDaVenda(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state) {
        const int p = a.produto();
        ortaga::Transacao venda(*a.conexao);
        a.estoque->AtualizaEstoque(p, Um, {}, QStringLiteral("S"), QStringLiteral("R"));
        a.estoque->AtualizaComposicao(p, Um, {}, QStringLiteral("S"), QStringLiteral("R"));
        venda.commit();
    }
}
BENCHMARK(BM_SaidaComComposicaoNaTransacaoDaVenda)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Floor: the bare relative UPDATE of one product and its commit.
void BM_PisoUpdateECommit(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state) {
        ortaga::Transacao t(*a.conexao);
        ortaga::Consulta c(*a.conexao,
                           QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = QTD_ATUAL - 1 WHERE CODIGO = :P"));
        c.bind(QStringLiteral(":P"), a.produto()).executar();
        t.commit();
    }
}
BENCHMARK(BM_PisoUpdateECommit)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

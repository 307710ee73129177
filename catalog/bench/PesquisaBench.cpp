// Times the product searches per keystroke on an embedded database of 50,000 products: each iteration is
// one keystroke of a description typed letter by letter (the list is fetched whole, as the screens show
// it), beside the floor of one product read by its code through the same search.
#include "FirebirdEmbutido.h"
#include "PesquisaProdutos.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include <unistd.h>

namespace {

constexpr int Produtos = 50000;

using ortaga::catalogo::ColunaVinculo;
using ortaga::catalogo::FiltroPesquisaDetalhada;
using ortaga::catalogo::PesquisaProdutos;

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    std::unique_ptr<PesquisaProdutos> pesquisa;
    QStringList teclas; // every prefix of the words typed, in typing order
    std::mt19937 sorteio{42};

    Ambiente() {
        static int argc = 1;
        static char nome[] = "pesquisa_produtos_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        // A root of its own: the engine's settings measured are the program's, whatever other runs wrote.
        ortaga::prepararRaizFirebird(QDir(pasta.path()).filePath(QStringLiteral("firebird")));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        conexao = std::make_unique<ortaga::Conexao>();
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        // Descriptions of a shop: a kind (40 of them) and a number, brands among 100.
        conexao->executar(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                         "WHILE (I <= 100) DO BEGIN INSERT INTO MARCA (CODIGO, DESCRICAO, "
                                         "ATIVO) VALUES (:I, 'MARCA ' || :I, "
                                         "'S'); I = I + 1; END END"));
        conexao->executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, FK_MARCA, DT_CADASTRO, "
                "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, "
                "TRIM(SUBSTRING('ARROZ     FEIJAO    MACARRAO  OLEO      ACUCAR    CAFE      LEITE     "
                "MANTEIGA  QUEIJO    PRESUNTO  BISCOITO  CHOCOLATE REFRIGERANSUCO      AGUA      CERVEJA   "
                "SABAO     DETERGENTEAMACIANTE DESINFETANPAPEL     ESCOVA    CREME     SHAMPOO   "
                "CONDICIONADESODORANTEFARINHA   FERMENTO  SAL       PIMENTA   MOLHO     EXTRATO   MILHO     "
                "ERVILHA   ATUM      SARDINHA  FRANGO    CARNE     LINGUICA  OVOS      ' FROM MOD(:I, 40) * "
                "10 + 1 "
                "FOR 10)) || ' ' || :I, 789000000000 + :I, MOD(:I, 50), MOD(:I, 100) + 1, CURRENT_DATE, 0, "
                "0, "
                "1, 30, 2, 0, 0, MOD(:I, 7), 1, 18, 0, 0); I = I + 1; END END")
                .arg(Produtos));
        pesquisa = std::make_unique<PesquisaProdutos>(*conexao);
        for (const char* palavra : {"CHOCOLATE", "SABAO", "REFRIGERAN", "FARINHA", "QUEIJO"})
            for (int n = 1; n <= static_cast<int>(qstrlen(palavra)); ++n)
                teclas << QString::fromLatin1(palavra).left(n);
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// The sale screen's detailed search: the description box, one keystroke per iteration.
void BM_PesquisaDetalhadaPorTecla(benchmark::State& state) {
    Ambiente& a = ambiente();
    const bool porParte = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        FiltroPesquisaDetalhada f;
        f.descricao = a.teclas.at(i++ % a.teclas.size());
        benchmark::DoNotOptimize(a.pesquisa->detalhada(f, porParte, false));
    }
}
BENCHMARK(BM_PesquisaDetalhadaPorTecla)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The linking search on the description column, one keystroke per iteration.
void BM_PesquisaVinculoPorTecla(benchmark::State& state) {
    Ambiente& a = ambiente();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            a.pesquisa->vinculo(ColunaVinculo::Descricao, a.teclas.at(i++ % a.teclas.size()), false));
}
BENCHMARK(BM_PesquisaVinculoPorTecla)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Floor: one product by its code through the same search (one indexed row and the round trip).
void BM_PisoUmProdutoPeloCodigo(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state) {
        FiltroPesquisaDetalhada f;
        f.codigo = QString::number(std::uniform_int_distribution<int>(1, Produtos)(a.sorteio));
        benchmark::DoNotOptimize(a.pesquisa->detalhada(f, false, false));
    }
}
BENCHMARK(BM_PisoUmProdutoPeloCodigo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

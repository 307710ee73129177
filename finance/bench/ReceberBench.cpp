// Times the receivables list on an embedded database of 100,000 titles of 1,000 customers: opening the list
// as the screen opens it (every title of the company, by number), the status tabs, a customer chosen and the
// search typed letter by letter, beside the floor of one title read by its number through the same list.
#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "Schema.h"
#include "Titulos.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include <unistd.h>

namespace {

constexpr int Titulos = 100000;
constexpr int Clientes = 1000;
constexpr int Pagina = 300; // rows the list screen reads at a time

using namespace ortaga::financeiro;

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    std::unique_ptr<ortaga::financeiro::Titulos> servico;
    std::mt19937 sorteio{42};

    Ambiente() {
        static int argc = 1;
        static char nome[] = "receber_bench";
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
        conexao->executar(QStringLiteral("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, "
                                         "ENDERECO, BAIRRO, CIDADE, UF, CEP, "
                                         "FONE, FUNDACAO) VALUES (1, 'JURIDICA', 'LOJA LTDA', 'LOJA', "
                                         "'11222333000181', 'ISENTO', 'RUA A', "
                                         "'CENTRO', 'BELEM', 'PA', '66000000', '9133334444', '2020-01-01')"));
        conexao->executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) "
                "VALUES (:I, 1, 'FISICA', '52998224725', 'ISENTO', 'CLIENTE ' || :I, 'C', 'RUA', '1', "
                "'CENTRO', 1501402, 'BELEM', 'PA', '66000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', "
                "CURRENT_DATE); I = I + 1; END END")
                .arg(Clientes));
        // Titles due over two years around today, a fifth settled and a tenth partly paid.
        conexao->executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DOC, HISTORICO, DTVENCIMENTO, "
                "VALOR, "
                "DESCONTO, JUROS, VRECEBIDO, VL_RESTANTE, SITUACAO, TIPO, FLAG) VALUES (:I, 1, MOD(:I, %2) + "
                "1, "
                "CURRENT_DATE - 400 + MOD(:I, 700), 'NF ' || :I, 'VENDA ' || MOD(:I, 97), "
                "CURRENT_DATE - 365 + MOD(:I, 730), 100 + MOD(:I, 900), 0, 0, "
                "CASE WHEN MOD(:I, 5) = 0 THEN 100 + MOD(:I, 900) WHEN MOD(:I, 10) = 1 THEN 50 ELSE 0 END, "
                "CASE WHEN MOD(:I, 5) = 0 THEN 0 WHEN MOD(:I, 10) = 1 THEN 50 + MOD(:I, 900) ELSE "
                "100 + MOD(:I, 900) END, "
                "CASE WHEN MOD(:I, 5) = 0 THEN 'T' WHEN MOD(:I, 10) = 1 THEN 'P' ELSE 'A' END, "
                "SUBSTRING('TCRB' FROM MOD(:I, 4) + 1 FOR 1), 'N'); I = I + 1; END END")
                .arg(Titulos)
                .arg(Clientes));
        servico = std::make_unique<ortaga::financeiro::Titulos>(*conexao, Lado::Receber);
    }

    FiltroTitulos filtro() const {
        FiltroTitulos f;
        f.empresa = 1;
        f.hoje = QDate::currentDate();
        return f;
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// The list as the screen opens it: every title of the company, by number.
void BM_AbrirLista(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.servico->listar(a.filtro(), Pagina));
}
BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The count and totals of every title, which the screen shows once the typing pauses.
void BM_ResumoDaLista(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.servico->resumo(a.filtro()));
}
BENCHMARK(BM_ResumoDaLista)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every row at once, as the printed list reads them.
void BM_LerTodasAsLinhas(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.servico->listar(a.filtro()));
}
BENCHMARK(BM_LerTodasAsLinhas)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Each status tab: "À Receber", "Atrasadas", "Recebidas".
void BM_FiltrarAba(benchmark::State& state) {
    Ambiente& a = ambiente();
    FiltroTitulos f = a.filtro();
    f.situacao = static_cast<AbaSituacao>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(a.servico->listar(f, Pagina));
}
BENCHMARK(BM_FiltrarAba)
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A customer chosen in the filter (100 titles), open titles only.
void BM_FiltrarCliente(benchmark::State& state) {
    Ambiente& a = ambiente();
    FiltroTitulos f = a.filtro();
    f.situacao = AbaSituacao::Abertas;
    for (auto _ : state) {
        f.pessoa = std::uniform_int_distribution<int>(1, Clientes)(a.sorteio);
        benchmark::DoNotOptimize(a.servico->listar(f, Pagina));
    }
}
BENCHMARK(BM_FiltrarCliente)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The customer's name typed letter by letter on the "Cliente" column, one keystroke per iteration.
void BM_BuscaClientePorTecla(benchmark::State& state) {
    Ambiente& a = ambiente();
    const QString nome = QStringLiteral("CLIENTE 123");
    FiltroTitulos f = a.filtro();
    f.coluna = ColunaTitulo::Pessoa;
    int i = 0;
    for (auto _ : state) {
        f.busca = nome.left(9 + i++ % 3); // "CLIENTE 1", "CLIENTE 12", "CLIENTE 123"
        benchmark::DoNotOptimize(a.servico->listar(f, Pagina));
    }
}
BENCHMARK(BM_BuscaClientePorTecla)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Floor: one title by its number through the same list (one indexed row and the round trip).
void BM_PisoUmTituloPeloNumero(benchmark::State& state) {
    Ambiente& a = ambiente();
    FiltroTitulos f = a.filtro();
    for (auto _ : state) {
        f.busca = QString::number(std::uniform_int_distribution<int>(1, Titulos)(a.sorteio));
        benchmark::DoNotOptimize(a.servico->listar(f, Pagina));
    }
}
BENCHMARK(BM_PisoUmTituloPeloNumero)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

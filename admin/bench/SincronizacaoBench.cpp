// Times the upload of 50,000 active products to the web sales app's database (a private MariaDB server on
// loopback, over TLS): the first run (every product new) and a second one (every product updated), beside
// the floor of the same 50,000 rows written straight to the server in the same multi-row inserts, without
// reading them from the local database. The web table is keyed by its code, as the app keeps it.
#include "ClienteMySql.h"
#include "FirebirdEmbutido.h"
#include "ProdutosBench.h"
#include "Programa.h"
#include "Schema.h"
#include "ServidorMariaDb.h"
#include "SincronizacaoWeb.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

namespace {

constexpr int Produtos = 50000;

const char* const kProduto =
    "CREATE TABLE produto (codigo INT, descricao VARCHAR(50), tipo VARCHAR(30), codbarra "
    "VARCHAR(20), referencia VARCHAR(20), unidade VARCHAR(3), pr_custo DECIMAL(10,2), "
    "pr_venda DECIMAL(10,2), qtd_atual DECIMAL(10,2), PRIMARY KEY (codigo));";

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    std::unique_ptr<ortaga::test::ServidorMariaDb> servidor;
    ortaga::mysql::ClienteMySql web;
    ortaga::Sessao sessao;

    Ambiente() {
        static int argc = 1;
        static char nome[] = "sincronizacao_bench";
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
        ortaga::bench::inserirProdutos(*conexao, Produtos);
        conexao->commit();
        sessao.empresa = 1;
        servidor = std::make_unique<ortaga::test::ServidorMariaDb>();
        if (!servidor->pronto)
            return;
        servidor->sql(QStringLiteral("CREATE DATABASE app;"));
        ortaga::mysql::ParametrosMySql p;
        p.servidor = QStringLiteral("127.0.0.1");
        p.porta = servidor->porta;
        p.banco = QStringLiteral("app");
        p.usuario = QStringLiteral("root");
        p.arquivoCA = servidor->certificado();
        p.tempoLimite = 120;
        web.conectar(p);
    }
    void limpar() {
        web.executar(QStringLiteral("DROP TABLE IF EXISTS produto"));
        web.executar(QLatin1String(kProduto));
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// Every product new on the web side (arg 0), or every one already there and updated (arg 1).
void BM_EnviarProdutos(benchmark::State& state) {
    Ambiente& a = ambiente();
    if (!a.servidor->pronto) {
        state.SkipWithError(a.servidor->motivo.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        a.limpar();
        ortaga::admin::SincronizacaoWeb s(*a.conexao, a.sessao, a.web);
        if (state.range(0) == 1)
            s.UploadProduto();
        state.ResumeTiming();
        s.UploadProduto();
    }
    state.counters["produtos"] = Produtos;
}
BENCHMARK(BM_EnviarProdutos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The floor: the same rows straight into the server, 200 per statement, one transaction per statement.
void BM_PisoInsercaoDireta(benchmark::State& state) {
    Ambiente& a = ambiente();
    if (!a.servidor->pronto) {
        state.SkipWithError(a.servidor->motivo.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        a.limpar();
        state.ResumeTiming();
        for (int i = 1; i <= Produtos; i += 200) {
            QVariantList v;
            QStringList linhas;
            for (int j = i; j < i + 200 && j <= Produtos; ++j) {
                v << QStringLiteral("00-MERCADORIA PARA REVENDA") << QStringLiteral("PRODUTO %1").arg(j)
                  << QString::number(789000000000LL + j) << QString() << QStringLiteral("UN")
                  << QStringLiteral("1.50") << QStringLiteral("2.25") << QString::number(j % 7) << j;
                linhas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
            }
            a.web.iniciarTransacao();
            a.web.executar(
                QStringLiteral("INSERT INTO produto (tipo, descricao, codbarra, referencia, unidade, "
                               "pr_custo, pr_venda, qtd_atual, codigo) VALUES ") +
                    linhas.join(QStringLiteral(", ")),
                v);
            a.web.confirmar();
        }
    }
}
BENCHMARK(BM_PisoInsercaoDireta)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

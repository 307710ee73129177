// Memory and time of importing cadastros.zip at two sizes (10,000 and 100,000 products exported by the
// program itself): the rows are read as a stream, so the peak resident memory of the import stays near that
// of the process before it whatever the size of the JSON. Beside it, the floor: the same JSON entry only
// decompressed, in blocks, with nothing parsed nor written.
#include "ExportacaoCadastros.h"
#include "FirebirdEmbutido.h"
#include "ProdutosBench.h"
#include "Programa.h"
#include "Schema.h"
#include "ZipLeitura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <unistd.h>

namespace {

// The process's resident memory now and at its peak, in MB (/proc/self/status).
double memoria(const char* campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qsizetype(qstrlen(campo))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Lets the peak of resident memory start again from what the process holds now.
void zerarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    std::map<int, QString> arquivos; // products -> cadastros.zip

    Ambiente() {
        static int argc = 1;
        static char nome[] = "importacao_cadastros_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ortaga::prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x", false);
        conexao = std::make_unique<ortaga::Conexao>();
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        conexao->executar("UPDATE OR INSERT INTO GRUPO (CODIGO, EMPRESA, DESCRICAO, ATIVO) VALUES (1, 1, "
                          "'DIVERSOS', 'S') MATCHING (CODIGO)");
    }

    const QString& arquivo(int produtos) {
        auto& a = arquivos[produtos];
        if (!a.isEmpty())
            return a;
        conexao->executar("DELETE FROM PRODUTO");
        ortaga::bench::inserirProdutos(*conexao, produtos);
        a = ortaga::admin::ExportacaoCadastros(*conexao, 1)
                .exportar(QDir(pasta.path()).filePath(QString::number(produtos)));
        return a;
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

double tamanhoProdutos(const QString& arquivo) {
    const ortaga::admin::ZipLeitura zip(arquivo, QStringLiteral("inválido"), {1ll << 40, 1ll << 40, 64});
    return double(zip.tamanho(zip.localizar(QStringLiteral("produtos.json")))) / (1024 * 1024);
}

void BM_ImportarCadastros(benchmark::State& state) {
    Ambiente& a = ambiente();
    const QString arquivo = a.arquivo(int(state.range(0)));
    double antes = 0, pico = 0;
    for (auto _ : state) {
        antes = memoria("VmRSS:");
        zerarPico();
        if (!ortaga::admin::ExportacaoCadastros(*a.conexao, 1).importar(arquivo))
            state.SkipWithError("nada importado");
        pico = memoria("VmHWM:");
    }
    state.counters["json_MB"] = tamanhoProdutos(arquivo);
    state.counters["rss_antes_MB"] = antes;
    state.counters["pico_rss_MB"] = pico;
}
BENCHMARK(BM_ImportarCadastros)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: the products' entry decompressed in blocks, nothing else.
void BM_PisoDescompactar(benchmark::State& state) {
    Ambiente& a = ambiente();
    const QString arquivo = a.arquivo(int(state.range(0)));
    for (auto _ : state) {
        const ortaga::admin::ZipLeitura zip(arquivo, QStringLiteral("inválido"), {1ll << 40, 1ll << 40, 64});
        const auto fonte = zip.fluxo(zip.localizar(QStringLiteral("produtos.json")));
        QByteArray bloco(64 * 1024, Qt::Uninitialized);
        qint64 total = 0;
        for (qint64 n; (n = fonte(bloco.data(), bloco.size())) > 0;)
            total += n;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PisoDescompactar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Times the sales list (Consultar Vendas) of one day on an embedded database holding one year and three years
// of closed sales (300 a day): a day with its 300 sales and an empty day, each beside its floor in the same
// run: the same 300 rows read by their primary key range, and one sale read by its key. Flat in the years
// kept when the list reads only the period's days.
#include "Conexao.h"
#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "ResumoCaixa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using namespace ortaga;

constexpr int PorDia = 300;

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<Conexao> conexao;
    QDate hoje = QDate::currentDate();
    int primeiraDeHoje = 0; // sales of today are keys primeiraDeHoje .. + PorDia - 1

    explicit Ambiente(int anos) {
        static int argc = 1;
        static char nome[] = "consulta_vendas_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("vendas.fdb");
        criarBancoNovo(banco, "SYSDBA", "x", false);
        conexao = std::make_unique<Conexao>(QStringLiteral("ConsultaVendas%1").arg(anos));
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        const int dias = 365 * anos;
        // Day 0 is today; the key grows with the day, so today's sales are the last keys.
        Transacao t(*conexao);
        conexao->executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE V INTEGER = 1; DECLARE D INTEGER; BEGIN WHILE (V <= %1) DO BEGIN "
                "D = %2 - 1 - (:V - 1) / %3; INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, "
                "FKEMPRESA, TELA, DATA_EMISSAO, DATA_SAIDA, HORA_SAIDA, SUBTOTAL, DESCONTO, ACRESCIMO, "
                "FRETE, TOTAL) VALUES (:V, 'F', 1, 1, 'PDV', DATEADD(-:D DAY TO CURRENT_DATE), "
                "DATEADD(-:D DAY TO CURRENT_DATE), '10:00:00', 10, 0, 0, 0, 10); V = V + 1; END END")
                .arg(dias * PorDia)
                .arg(dias)
                .arg(PorDia));
        t.commit();
        try {
            // A build without the index (to measure before it) has nothing to refresh.
            conexao->executar(QStringLiteral("SET STATISTICS INDEX IX_VENDAS_MASTER_DATA_SAIDA"));
        } catch (const ErroBanco&) {
        }
        primeiraDeHoje = (dias - 1) * PorDia + 1;
    }
};

Ambiente& ambiente(int anos) {
    // Qt's list of connections is made first, so that it is destroyed after the databases' connections.
    static const bool conexoesDoQt = !QSqlDatabase::connectionNames().contains(QString());
    static std::map<int, std::unique_ptr<Ambiente>> ambientes;
    Q_UNUSED(conexoesDoQt);
    auto& a = ambientes[anos];
    if (!a)
        a = std::make_unique<Ambiente>(anos);
    return *a;
}

void medianas(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

template <class F> void medir(benchmark::State& state, F&& passo) {
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        benchmark::DoNotOptimize(passo());
        ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
    }
    medianas(state, ms);
}

// The list of today: its 300 sales.
void BM_ListaDoDia(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    pos::ResumosCaixa r(*a.conexao);
    medir(state, [&] { return r.vendas(a.hoje, a.hoje).size(); });
}
BENCHMARK(BM_ListaDoDia)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

// An empty day (tomorrow).
void BM_ListaDiaVazio(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    pos::ResumosCaixa r(*a.conexao);
    medir(state, [&] { return r.vendas(a.hoje.addDays(1), a.hoje.addDays(1)).size(); });
}
BENCHMARK(BM_ListaDiaVazio)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

// Floor of the day: the same rows read by their key range.
void BM_PisoVendasPelaChave(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    medir(state, [&] {
        Consulta c(*a.conexao,
                   QStringLiteral("SELECT VM.CODIGO, VM.DATA_SAIDA, VM.HORA_SAIDA, VM.ACRESCIMO, "
                                  "VM.DESCONTO, VM.TOTAL, VM.TELA, VM.SITUACAO FROM VENDAS_MASTER "
                                  "VM WHERE VM.CODIGO BETWEEN :A AND :B"));
        c.bind(QStringLiteral(":A"), a.primeiraDeHoje)
            .bind(QStringLiteral(":B"), a.primeiraDeHoje + PorDia - 1)
            .executar();
        int n = 0;
        while (c.proximo())
            n += c.valor(0).toInt() > 0;
        return n;
    });
}
BENCHMARK(BM_PisoVendasPelaChave)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

// Floor of the empty day: one sale read by its key.
void BM_PisoUmaVendaPelaChave(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    medir(state, [&] {
        Consulta c(*a.conexao, QStringLiteral("SELECT VM.CODIGO, VM.TOTAL FROM VENDAS_MASTER VM WHERE "
                                              "VM.CODIGO = :A"));
        c.bind(QStringLiteral(":A"), a.primeiraDeHoje).executar();
        return c.proximo();
    });
}
BENCHMARK(BM_PisoUmaVendaPelaChave)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

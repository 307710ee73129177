// Times the product spreadsheet import on an embedded database holding a shop's 50,000 products, per line
// of the sheet read from its file: a sheet of new products, the same sheet again (every line an update), and
// the floor of one product row inserted and committed per line, which is what storing each line on its own
// costs at least. Rates are of the wall clock: the commits wait for the disk.
// PLANILHA_LINHAS=200000 in the environment times a whole catalogue instead of 2,000 lines.
#include "FirebirdEmbutido.h"
#include "PlanilhaProdutos.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

namespace {

constexpr int ProdutosExistentes = 50000;

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    ortaga::Sessao sessao;

    Ambiente() {
        static int argc = 1;
        static char nome[] = "planilha_bench";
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
            QStringLiteral("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, "
                           "BAIRRO, CIDADE, UF, CEP, FONE, FUNDACAO, CRT) VALUES (1, 'MATRIZ', 'LOJA', "
                           "'LOJA', '11222333000181', 'ISENTO', 'RUA', 'CENTRO', 'CIDADE', 'SP', "
                           "'01001000', '1133334444', '2020-01-01', 3)"));
        conexao->executar(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20) DO "
                                         "BEGIN INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES "
                                         "(1, :I, 'GRUPO ' || :I, 'S'); I = I + 1; END END"));
        conexao->executar(
            QStringLiteral("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, "
                           "'VENDA', 'S') MATCHING (CODIGO)"));
        conexao->executar(
            QStringLiteral("UPDATE OR INSERT INTO CSOSN (CODIGO, DESCRICAO) VALUES ('000', 'T') "
                           "MATCHING (CODIGO)"));
        conexao->executar(
            QStringLiteral("UPDATE OR INSERT INTO CTS_PIS_COFINS (CODIGO, DESCRICAO) VALUES ('01', "
                           "'T') MATCHING (CODIGO)"));
        conexao->executar(QStringLiteral("UPDATE OR INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('22021000', "
                                         "'AGUA') MATCHING (CODIGO)"));
        conexao->executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, "
                "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, "
                "'PRODUTO DA LOJA ' || :I, 7890000000000 + :I, MOD(:I, 20) + 1, CURRENT_DATE, 0, 0, "
                "1, 30, 2, 0, 0, 5, 1, 18, 0, 0); I = I + 1; END END")
                .arg(ProdutosExistentes));
        sessao.usuario = 0;
        sessao.empresa = 1;
    }

    // A sheet of `n` products as the export writes it.
    QString planilha(int n) {
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("planilha-%1.csv").arg(n));
        if (QFileInfo::exists(arquivo))
            return arquivo;
        QStringList linhas{ortaga::catalogo::planilha::cabecalho().join(QLatin1Char(';'))};
        for (int i = 0; i < n; ++i)
            linhas << QStringLiteral(
                          "0;IMPORTADO %1;780%2;GRUPO %3;I%1;1,50;3,00;2;00;Não;Não;22021000;;5102;"
                          "000;01;TRIBUTADO")
                          .arg(i)
                          .arg(i, 10, 10, QLatin1Char('0'))
                          .arg(i % 20 + 1);
        ortaga::catalogo::planilha::gravarArquivo(arquivo, linhas);
        return arquivo;
    }
    void apagarImportados() {
        conexao->executar(QStringLiteral("DELETE FROM PRODUTO WHERE DESCRICAO STARTING WITH 'IMPORTADO'"));
    }
    ortaga::catalogo::ResultadoImportacao importar(const QString& arquivo) {
        ortaga::catalogo::ImportacaoProdutos imp(*conexao, sessao);
        const auto linhas = ortaga::catalogo::planilha::abrir(arquivo);
        return imp.importar(*linhas, QDate(2026, 12, 17));
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// Runs `corpo` over `range(0)` lines (the products imported before removed first when `apagar`) and counts
// lines per second of the wall clock and milliseconds per line.
template <typename Corpo> void medir(benchmark::State& state, bool apagar, Corpo&& corpo) {
    Ambiente& a = ambiente();
    const int n = static_cast<int>(state.range(0));
    qint64 ms = 0;
    for (auto _ : state) {
        if (apagar) {
            state.PauseTiming();
            a.apagarImportados();
            state.ResumeTiming();
        }
        QElapsedTimer relogio;
        relogio.start();
        const bool todas = corpo(a, n);
        ms += relogio.elapsed();
        if (!todas)
            state.SkipWithError("linhas recusadas");
    }
    state.counters["linhas"] = n;
    state.counters["linhas/s"] = ms > 0 ? n * 1000.0 / double(ms) : 0;
    state.counters["ms/linha"] = double(ms) / n;
}

// New products: each line inserts one.
void BM_PlanilhaNovosProdutos(benchmark::State& state) {
    const QString arquivo = ambiente().planilha(static_cast<int>(state.range(0)));
    medir(state, true,
          [&arquivo](Ambiente& amb, int total) { return amb.importar(arquivo).gravadas == total; });
}

// The same sheet again: each line updates the product of its description.
void BM_PlanilhaAtualizaProdutos(benchmark::State& state) {
    Ambiente& a = ambiente();
    const int n = static_cast<int>(state.range(0));
    const QString arquivo = a.planilha(n);
    a.apagarImportados();
    if (a.importar(arquivo).gravadas != n)
        state.SkipWithError("linhas recusadas");
    medir(state, false,
          [&arquivo](Ambiente& amb, int total) { return amb.importar(arquivo).gravadas == total; });
}

// Floor: one product row per line, inserted and committed on its own.
void BM_PisoUmaGravacaoPorLinha(benchmark::State& state) {
    medir(state, true, [](Ambiente& a, int n) {
        for (int i = 0; i < n; ++i) {
            ortaga::Transacao t(*a.conexao);
            a.conexao->executar(
                QStringLiteral(
                    "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, REFERENCIA, "
                    "DT_CADASTRO, ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, "
                    "PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, "
                    "ALIQ_COF, NCM, CFOP, CSTICMS, CSTS, SITUACAO_TRIBUTARIA, TIPO) VALUES (1, :C, "
                    ":D, :B, 1, :R, '2026-12-17', 0, 0, 1.5, 30, 3, 0, 0, 2, 1, 18, 0, 0, "
                    "'22021000', '5102', '000', '01', 'T', '00-MERCADORIA PARA REVENDA')"),
                {{QStringLiteral(":C"), ProdutosExistentes + 1 + i},
                 {QStringLiteral(":D"), QStringLiteral("IMPORTADO %1").arg(i)},
                 {QStringLiteral(":B"), QStringLiteral("780%1").arg(i, 10, 10, QLatin1Char('0'))},
                 {QStringLiteral(":R"), QStringLiteral("I%1").arg(i)}});
            t.commit();
        }
        return true;
    });
}

// 2,000 lines; PLANILHA_LINHAS=200000 in the environment for a whole catalogue.
void linhas(benchmark::internal::Benchmark* b) {
    const QByteArray pedidas = qgetenv("PLANILHA_LINHAS");
    b->Arg(pedidas.isEmpty() ? 2000 : pedidas.toInt());
    b->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}
BENCHMARK(BM_PisoUmaGravacaoPorLinha)->Apply(linhas);
BENCHMARK(BM_PlanilhaNovosProdutos)->Apply(linhas);
BENCHMARK(BM_PlanilhaAtualizaProdutos)->Apply(linhas);

} // namespace

// Times a year's ABC ranking as the report screen previews it (the ranking from the sales summed ahead, the
// classes, the report's dataset and the laid-out pages of RelCurvaABC.fr3), on an embedded database of 5,000
// products and 1,000,000 sale lines over a year (250,000 closed sales). The floor is one pass over the same
// lines (count and sum), with nothing grouped, joined or laid out. Goal: the preview's work under 1 s. The
// database is built once and kept under the build folder (bench/curva_abc-<schema>.fdb).
#include "CurvaABC.h"
#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "Report.h"
#include "ReportDataset.h"
#include "ResumoVendas.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

namespace {

constexpr int Produtos = 5000;
constexpr int Vendas = 250000;
constexpr int LinhasPorVenda = 4;

using namespace ortaga;

QString bancoGuardado() {
    const QByteArray esquema =
        QCryptographicHash::hash(scriptEmbutido().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(QStringLiteral(ORTAGA_BINARY_DIR "/bench"))
        .filePath(QStringLiteral("curva_abc-%1.fdb").arg(QString::fromLatin1(esquema)));
}

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<Conexao> conexao;

    static void montar(const QString& banco) {
        criarBancoNovo(banco, "SYSDBA", "x");
        Conexao c;
        c.configurar(QString(), banco, "SYSDBA", "x");
        c.conectar();
        Transacao t(c);
        c.executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, UNIDADE) VALUES (1, :I, 'PRODUTO ' || :I, "
                "1, CURRENT_DATE, 0, 0, 1, 30, 2.50, 0, 0, 1000, 1, 18, 0, 0, 'UN'); I = I + 1; END END")
                .arg(Produtos));
        // Product values spread unevenly, so that every class has products.
        c.executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE V INTEGER = 1; DECLARE L INTEGER; DECLARE K INTEGER = 1; "
                "DECLARE P INTEGER; BEGIN WHILE (V <= %1) DO BEGIN INSERT INTO VENDAS_MASTER (CODIGO, "
                "SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, "
                "TOTAL) VALUES (:V, 'F', 1, 1, 'PDV', DATEADD(MOD(:V, 365) DAY TO DATE '2025-01-01'), 10, 0, "
                "0, 0, 10); L = 1; WHILE (L <= %2) DO BEGIN P = MOD(:K * 7919, %3) + 1; INSERT INTO "
                "VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, TOTAL, UNIDADE, "
                "CANCELADO) VALUES (:K, :V, :L, :P, 1, 1 + MOD(:P, 97), 1 + MOD(:P, 97), 1 + MOD(:P, 97), "
                "'UN', 'N'); K = K + 1; L = L + 1; END V = V + 1; END END")
                .arg(Vendas)
                .arg(LinhasPorVenda)
                .arg(Produtos));
        t.commit();
        // The closings would have moved their pending rows into the sums: the same sums, at once.
        pos::ResumoVendas(c).refazer();
        // The pending rows the lines left are gone: a read now clears their remains, as the merges of a
        // shop's day clear theirs a few at a time.
        Consulta q(c, QStringLiteral("SELECT COUNT(*) FROM VENDAS_RESUMO_NOVO"));
        q.executar();
        q.proximo();
        c.desconectar();
    }

    Ambiente() {
        static int argc = 1;
        static char nome[] = "curva_abc_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        definirPastaPrograma(pasta.path());
        const QString guardado = bancoGuardado();
        if (!QFile::exists(guardado)) {
            const QString novo = guardado + QStringLiteral(".novo");
            QFile::remove(novo);
            montar(novo);
            QFile::rename(novo, guardado);
        }
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        QFile::remove(banco);
        QFile::copy(guardado, banco);
        QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
        conexao = std::make_unique<Conexao>();
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_CurvaABCDoAnoAtePaginas(benchmark::State& state) {
    Conexao& c = *ambiente().conexao;
    pos::FiltroCurvaABC f;
    f.inicio = QDate(2025, 1, 1);
    f.fim = QDate(2025, 12, 31);
    for (auto _ : state) {
        const QList<pos::LinhaCurvaABC> linhas = pos::CurvaABC(c).calcular(f);
        auto ds = std::make_shared<report::MemoryDataset>(
            QStringList{"ID_PRODUTO", "DESCRICAO", "QTD", "TOTAL", "PERCENTUAL", "CURVA", "FKEMPRESA"});
        for (const pos::LinhaCurvaABC& l : linhas)
            ds->addRow({l.produto, l.descricao, l.qtd.toString(2), l.total.toString(2),
                        l.percentual.toString(2), l.curva, QVariant()});
        auto empresa =
            std::make_shared<report::MemoryDataset>(QStringList{"FANTASIA", "RAZAO", "CNPJ", "LOGOMARCA"});
        empresa->addRow({QStringLiteral("LOJA"), QStringLiteral("LOJA LTDA"), QString(), QVariant()});
        report::Report r;
        r.load(QStringLiteral("RelCurvaABC.fr3"));
        r.setDataset(QStringLiteral("frxDBVendas"), ds);
        r.setDataset(QStringLiteral("frxDBEmpresa"), empresa);
        r.setVariable(QStringLiteral("PARAMETRO"), QStringLiteral("PERÍODO DE 01/01/2025 ATÉ 31/12/2025"));
        benchmark::DoNotOptimize(r.prepare());
        state.counters["produtos"] = static_cast<double>(linhas.size());
    }
}
BENCHMARK(BM_CurvaABCDoAnoAtePaginas)->Unit(benchmark::kMillisecond)->Iterations(5);

// The ranking alone (query and classes), without the report.
void BM_CurvaABCSoRanking(benchmark::State& state) {
    Conexao& c = *ambiente().conexao;
    pos::FiltroCurvaABC f;
    f.inicio = QDate(2025, 1, 1);
    f.fim = QDate(2025, 12, 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(pos::CurvaABC(c).calcular(f));
}
BENCHMARK(BM_CurvaABCSoRanking)->Unit(benchmark::kMillisecond)->Iterations(3);

// For comparison, in the same run: the same ranking summed from the year's lines joined to their sales,
// as it was read before the sums.
void BM_CurvaABCPelasLinhas(benchmark::State& state) {
    Conexao& c = *ambiente().conexao;
    for (auto _ : state) {
        Consulta q(c,
                   QStringLiteral(
                       "SELECT A.ID_PRODUTO, P.DESCRICAO, A.QTD, A.TOTAL FROM (SELECT VD.ID_PRODUTO, "
                       "SUM(VD.QTD) AS QTD, SUM(VD.TOTAL) AS TOTAL FROM VENDAS_DETALHE VD JOIN VENDAS_MASTER "
                       "VM ON VM.CODIGO + 0 = VD.FKVENDA + 0 WHERE COALESCE(VM.SITUACAO, '') NOT IN ('A', "
                       "'C') AND COALESCE(VD.CANCELADO, 'N') = 'N' AND VM.DATA_EMISSAO >= :INI AND "
                       "VM.DATA_EMISSAO <= :FIM GROUP BY VD.ID_PRODUTO) A LEFT JOIN PRODUTO P ON P.CODIGO = "
                       "A.ID_PRODUTO ORDER BY A.TOTAL DESC, A.ID_PRODUTO"));
        q.bind(QStringLiteral(":INI"), QDate(2025, 1, 1)).bind(QStringLiteral(":FIM"), QDate(2025, 12, 31));
        q.executar();
        QList<pos::LinhaCurvaABC> linhas;
        while (q.proximo()) {
            pos::LinhaCurvaABC l;
            l.produto = q.valor(0).toInt();
            l.descricao = q.valor(1).toString();
            l.qtd = paraMoeda(q.valor(2)).rounded(2);
            l.total = paraMoeda(q.valor(3)).rounded(2);
            linhas << l;
        }
        pos::classificarCurvaABC(linhas);
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_CurvaABCPelasLinhas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor: the same lines read once, summed in the database.
void BM_PisoUmaPassadaNasLinhas(benchmark::State& state) {
    Conexao& c = *ambiente().conexao;
    for (auto _ : state) {
        Consulta q(c, QStringLiteral("SELECT COUNT(*), SUM(TOTAL) FROM VENDAS_DETALHE"));
        q.executar();
        benchmark::DoNotOptimize(q.proximo());
    }
}
BENCHMARK(BM_PisoUmaPassadaNasLinhas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

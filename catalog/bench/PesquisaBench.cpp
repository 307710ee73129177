// Times the product searches per keystroke on an embedded database of 50,000 products: each iteration is
// one keystroke of a description typed letter by letter, beside the floor of one product read by its code
// through the same search. BM_PesquisaDetalhadaPorTecla and BM_PesquisaVinculoPorTecla read the whole list;
// BM_TeclaAntesDepoisPiso times in turns, in one run, the keystroke as it was (the driver's query reading
// every row), the first screen as the search by part read it before (every product read and the matches
// sorted), the whole list and the first 100 rows as the search window now reads them (a window opened per
// word), and the floor, on databases of 10,000 and 100,000 products so that the growth shows.
// BM_GravarProduto times in turns a product's new description (its runs of three characters rewritten)
// and a new price (no run touched); the set-up reports the load of the products without the runs, the
// writing of their runs and the database file before and after.
// Plans (isql-fb, SET PLANONLY, 50,000 products):
//   from the start:       PLAN JOIN (P ORDER IX_PRODUTO_DESCRICAO, M INDEX (PK_MARCA)) - rows come in index
//                         order, the first ones without reading the others;
//   by part, 3+ letters:  PLAN JOIN (JOIN (T ORDER IX_PRODUTO_TRIGRAMA_DESCRICAO, P INDEX (PK_PRODUTO)),
//                         M INDEX (PK_MARCA)) - the products holding the rarest run, read in description
//                         order from the run's index, the first screen without reading the others (before
//                         the runs kept the description: PLAN JOIN (SORT (JOIN (T INDEX
//                         (PK_PRODUTO_TRIGRAMA), P INDEX (PK_PRODUTO))), M INDEX (PK_MARCA)), every product
//                         of the run sorted before the first row);
//   by part, 1-2 letters: PLAN JOIN (SORT (JOIN (SORT (T PRODUTO_TRIGRAMA INDEX (PK_PRODUTO_TRIGRAMA)),
//                         P INDEX (PK_PRODUTO))), M INDEX (PK_MARCA)) - the products with a run starting
//                         with them; when those runs pass 10,000, as from the start, each row checked;
//   by part before:       PLAN SORT (JOIN (P NATURAL, M INDEX (PK_MARCA))) - every product is read and the
//                         matches sorted before the first row;
//   linking search:       PLAN (P ORDER IX_PRODUTO_DESCRICAO).
#include "FiltroSql.h"
#include "FirebirdEmbutido.h"
#include "Leitura.h"
#include "PesquisaProdutos.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

constexpr int Produtos = 50000;

using ortaga::catalogo::ColunaVinculo;
using ortaga::catalogo::FiltroPesquisaDetalhada;
using ortaga::catalogo::PesquisaProdutos;

// The engine's root in a folder of its own: the engine's settings measured are the program's, whatever other
// runs wrote. The engine ends before the folder goes (a static destructor after main).
struct Raiz {
    QTemporaryDir pasta;
    Raiz() {
        static int argc = 1;
        static char nome[] = "pesquisa_produtos_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ortaga::prepararRaizFirebird(QDir(pasta.path()).filePath(QStringLiteral("firebird")));
        ortaga::definirPastaPrograma(pasta.path());
    }
    ~Raiz() { ortaga::encerrarFirebird(); }
};

struct Ambiente {
    int produtos;
    std::unique_ptr<ortaga::Conexao> conexao;
    std::unique_ptr<PesquisaProdutos> pesquisa;
    QStringList teclas; // every prefix of the words typed, in typing order
    std::mt19937 sorteio{42};
    double cargaSemTrigramasMs = 0, trigramasMs = 0, arquivoAntesMb = 0, arquivoDepoisMb = 0;

    Ambiente(const Raiz& raiz, int quantos) : produtos(quantos) {
        const QString banco = QDir(raiz.pasta.path()).filePath(QStringLiteral("bench-%1.fdb").arg(produtos));
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        conexao = std::make_unique<ortaga::Conexao>(QStringLiteral("Pesquisa%1").arg(produtos));
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        // Descriptions of a shop: a kind (40 of them) and a number, brands among 100.
        conexao->executar(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                         "WHILE (I <= 100) DO BEGIN INSERT INTO MARCA (CODIGO, DESCRICAO, "
                                         "ATIVO) VALUES (:I, 'MARCA ' || :I, "
                                         "'S'); I = I + 1; END END"));
        // The products loaded as before the runs existed, then their runs written as the upgrade does: the
        // two times and the file sizes are what the runs cost an import.
        conexao->executar(QStringLiteral("ALTER TRIGGER PRODUTO_PESQUISA_PARTE INACTIVE"));
        QElapsedTimer relogio;
        relogio.start();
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
                .arg(produtos));
        cargaSemTrigramasMs = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        arquivoAntesMb = static_cast<double>(QFileInfo(banco).size()) / 1e6;
        relogio.restart();
        conexao->executar(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE VARIABLE C INTEGER; DECLARE VARIABLE D VARCHAR(8191); BEGIN FOR SELECT "
            "CODIGO, DESCRICAO FROM PRODUTO INTO :C, :D DO EXECUTE PROCEDURE PRODUTO_TRIGRAMAS (:C, :D, 1); "
            "END"));
        trigramasMs = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        arquivoDepoisMb = static_cast<double>(QFileInfo(banco).size()) / 1e6;
        conexao->executar(QStringLiteral("ALTER TRIGGER PRODUTO_PESQUISA_PARTE ACTIVE"));
        pesquisa = std::make_unique<PesquisaProdutos>(*conexao);
        for (const char* palavra : {"CHOCOLATE", "SABAO", "REFRIGERAN", "FARINHA", "QUEIJO"})
            for (int n = 1; n <= static_cast<int>(qstrlen(palavra)); ++n)
                teclas << QString::fromLatin1(palavra).left(n);
    }
};

// The databases of each size, built at their first use: 50,000 products, and 10,000 and 100,000 to show the
// growth.
Ambiente& ambiente(int produtos = Produtos) {
    static Raiz raiz;
    // Qt's list of connections is made before the databases, so that it is destroyed after their connections.
    static const bool conexoesDoQt = !QSqlDatabase::connectionNames().contains(QString());
    static std::map<int, std::unique_ptr<Ambiente>> ambientes;
    Q_UNUSED(conexoesDoQt);
    auto& a = ambientes[produtos];
    if (!a)
        a = std::make_unique<Ambiente>(raiz, produtos);
    return *a;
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
        f.codigo = QString::number(std::uniform_int_distribution<int>(1, a.produtos)(a.sorteio));
        benchmark::DoNotOptimize(a.pesquisa->detalhada(f, false, false));
    }
}
BENCHMARK(BM_PisoUmProdutoPeloCodigo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The keystroke as it ran before: the driver's query in a transaction of its own, every row read and
// converted by column name.
QList<ortaga::catalogo::ProdutoPesquisado> antes(ortaga::Conexao& conexao, const QString& texto,
                                                 bool porParte) {
    ortaga::FiltroSql f;
    if (porParte)
        f.texto(QStringLiteral("P.DESCRICAO"), texto, ortaga::FiltroSql::Busca::QualquerParte);
    else
        f.condicao(QStringLiteral("P.DESCRICAO STARTING WITH :DESCRICAO"),
                   {{QStringLiteral(":DESCRICAO"), texto}});
    ortaga::Consulta c(conexao);
    f.preparar(c,
               QStringLiteral("SELECT P.CODIGO, P.DESCRICAO, M.DESCRICAO AS MARCA, P.PR_VENDA, P.QTD_ATUAL "
                              "FROM PRODUTO P LEFT JOIN MARCA M ON M.CODIGO = P.FK_MARCA "
                              "WHERE P.ATIVO = 'S' /*where*/ ") +
                   (porParte ? QStringLiteral("ORDER BY P.DESCRICAO || ''")
                             : QStringLiteral("ORDER BY P.DESCRICAO")));
    c.query().setForwardOnly(true);
    c.executar();
    QList<ortaga::catalogo::ProdutoPesquisado> r;
    while (c.proximo())
        r.append({c.valor(QStringLiteral("CODIGO")).toInt(), c.valor(QStringLiteral("DESCRICAO")).toString(),
                  c.valor(QStringLiteral("MARCA")).toString(), c.moeda(QStringLiteral("PR_VENDA")),
                  ortaga::catalogo::Quantidade::parse(c.valor(QStringLiteral("QTD_ATUAL")).toString())
                      .value_or(ortaga::catalogo::Quantidade())});
    return r;
}

// The first screen as the search by part read it before: every product read and the matches sorted.
QList<ortaga::catalogo::ProdutoPesquisado> antesPrimeiraTela(ortaga::Conexao& conexao, const QString& texto,
                                                             int quantas) {
    ortaga::FiltroSql f;
    f.texto(QStringLiteral("P.DESCRICAO"), texto, ortaga::FiltroSql::Busca::QualquerParte);
    ortaga::Leitura l(
        conexao, f.aplicar(QStringLiteral("SELECT P.CODIGO, P.DESCRICAO, M.DESCRICAO AS MARCA, P.PR_VENDA, "
                                          "P.QTD_ATUAL FROM PRODUTO P LEFT JOIN MARCA M ON M.CODIGO = "
                                          "P.FK_MARCA WHERE P.ATIVO = 'S' /*where*/ ORDER BY P.DESCRICAO "
                                          "|| ''")));
    l.bind(f.parametros()).executar();
    QList<ortaga::catalogo::ProdutoPesquisado> r;
    while (r.size() < quantas && l.proximo())
        r.append({l.valor(0).toInt(),
                  l.valor(1).toString(),
                  l.valor(2).toString(),
                  ortaga::paraMoeda(l.valor(3)),
                  {}});
    return r;
}

// The first screen as the search by part read it through the runs before they kept the description: the
// products of the text's rarest run (as the search chose it) joined and sorted before the first row; one or
// two characters through the runs starting with them, sorted, or along the description index when those
// runs reached 10,000.
QList<ortaga::catalogo::ProdutoPesquisado> antesTrigramaPrimeiraTela(ortaga::Conexao& conexao,
                                                                     QHash<QString, int>& contagens,
                                                                     const QString& texto, int quantas) {
    QStringList trigramas;
    for (qsizetype i = 0; i + 3 <= texto.size(); ++i)
        if (!trigramas.contains(texto.mid(i, 3)))
            trigramas << texto.mid(i, 3);
    ortaga::FiltroSql f;
    f.texto(QStringLiteral("P.DESCRICAO"), texto, ortaga::FiltroSql::Busca::QualquerParte);
    const auto ler = [&](const QString& origem, const QString& ordem, const QString& trigrama) {
        ortaga::Leitura l(conexao,
                          f.aplicar(QStringLiteral("SELECT P.CODIGO, P.DESCRICAO, M.DESCRICAO AS "
                                                   "MARCA, P.PR_VENDA, P.QTD_ATUAL FROM %1 LEFT JOIN "
                                                   "MARCA M ON M.CODIGO = P.FK_MARCA WHERE P.ATIVO = "
                                                   "'S' /*where*/ ")
                                        .arg(origem) +
                                    ordem));
        if (!trigrama.isEmpty())
            l.bind(QStringLiteral(":TRIGRAMA"), trigrama);
        l.bind(f.parametros()).executar();
        QList<ortaga::catalogo::ProdutoPesquisado> r;
        while (r.size() < quantas && l.proximo())
            r.append({l.valor(0).toInt(),
                      l.valor(1).toString(),
                      l.valor(2).toString(),
                      ortaga::paraMoeda(l.valor(3)),
                      {}});
        return r;
    };
    if (trigramas.isEmpty()) {
        ortaga::Leitura n(conexao, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST 10000 1 AS UM FROM "
                                                  "PRODUTO_TRIGRAMA WHERE TRIGRAMA STARTING WITH "
                                                  "UPPER(CAST(:T AS VARCHAR(3))))"));
        n.bind(QStringLiteral(":T"), texto).executar();
        if (n.proximo() && n.valor(0).toInt() >= 10000)
            return ler(QStringLiteral("PRODUTO P"), QStringLiteral("ORDER BY P.DESCRICAO"), {});
        return ler(
            QStringLiteral("(SELECT DISTINCT CODIGO FROM PRODUTO_TRIGRAMA WHERE TRIGRAMA STARTING WITH "
                           "UPPER(CAST(:TRIGRAMA AS VARCHAR(3)))) T JOIN PRODUTO P ON P.CODIGO = "
                           "T.CODIGO + 0"),
            QStringLiteral("ORDER BY P.DESCRICAO || ''"), texto);
    }
    QString rara;
    int menor = std::numeric_limits<int>::max();
    const qsizetype contados = std::min<qsizetype>(6, trigramas.size());
    for (qsizetype k = 0; k < contados; ++k) {
        const QString t =
            trigramas.size() <= 6 ? trigramas.at(k) : trigramas.at(k * (trigramas.size() - 1) / 5);
        if (!contagens.contains(t)) {
            ortaga::Leitura n(conexao, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST 200 1 AS UM FROM "
                                                      "PRODUTO_TRIGRAMA WHERE TRIGRAMA = UPPER(CAST(:T AS "
                                                      "VARCHAR(3))))"));
            n.bind(QStringLiteral(":T"), t).executar();
            contagens.insert(t, n.proximo() ? n.valor(0).toInt() : 0);
        }
        const int v = contagens.value(t);
        if (v < menor) {
            menor = v;
            rara = t;
        }
    }
    return ler(QStringLiteral("PRODUTO_TRIGRAMA T JOIN PRODUTO P ON P.CODIGO = T.CODIGO + 0 AND T.TRIGRAMA = "
                              "UPPER(CAST(:TRIGRAMA AS VARCHAR(3)))"),
               QStringLiteral("ORDER BY P.DESCRICAO || ''"), rara);
}

// Before, whole list now, first screen now and floor, in turns per keystroke (first argument 1: by part;
// the second the products, 10,000 and 100,000). Counters: p50 and p95 in ms of each; "linhas" the rows of
// the whole lists on average.
void BM_TeclaAntesDepoisPiso(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(1)));
    const bool porParte = state.range(0) != 0;
    constexpr int Primeiras = 100; // the window's first read
    std::vector<double> ms[6];
    qint64 linhas = 0;
    int i = 0;
    std::unique_ptr<PesquisaProdutos> janela;
    QHash<QString, int> contagens; // the runs counted for the word, as the window kept them before
    const auto medir = [](std::vector<double>& v, const auto& passo) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        v.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
    };
    for (auto _ : state) {
        const QString tecla = a.teclas.at(i++ % a.teclas.size());
        FiltroPesquisaDetalhada f;
        f.descricao = tecla;
        medir(ms[0], [&] {
            const auto r = antes(*a.conexao, tecla, porParte);
            linhas += r.size();
            benchmark::DoNotOptimize(r);
        });
        medir(ms[1], [&] { benchmark::DoNotOptimize(a.pesquisa->detalhada(f, porParte, false)); });
        // Each word is typed in a window opened for it: the counts of runs that choose what is read are
        // made again, as they are the first time a user types them.
        if (tecla.size() == 1)
            janela = std::make_unique<PesquisaProdutos>(*a.conexao);
        medir(ms[2], [&] {
            auto aberta = janela->abrirDetalhada(f, porParte, false);
            benchmark::DoNotOptimize(aberta.proximas(Primeiras));
        });

        if (porParte) {
            medir(ms[4], [&] { benchmark::DoNotOptimize(antesPrimeiraTela(*a.conexao, tecla, Primeiras)); });
            if (tecla.size() == 1)
                contagens.clear();
            medir(ms[5], [&] {
                benchmark::DoNotOptimize(antesTrigramaPrimeiraTela(*a.conexao, contagens, tecla, Primeiras));
            });
        }
        medir(ms[3], [&] {
            FiltroPesquisaDetalhada p;
            p.codigo = QString::number(std::uniform_int_distribution<int>(1, a.produtos)(a.sorteio));
            benchmark::DoNotOptimize(a.pesquisa->detalhada(p, false, false));
        });
    }
    const char* nomes[] = {"antes", "inteira", "depois", "piso", "antes_tela", "antes_trigrama"};
    for (int k = 0; k < 6; ++k) {
        std::sort(ms[k].begin(), ms[k].end());
        if (ms[k].empty())
            continue;
        state.counters[std::string(nomes[k]) + "_p50_ms"] = ms[k][ms[k].size() / 2];
        state.counters[std::string(nomes[k]) + "_p95_ms"] =
            ms[k][std::min(ms[k].size() - 1, ms[k].size() * 95 / 100)];
    }
    state.counters["linhas"] =
        static_cast<double>(linhas) / static_cast<double>(std::max<size_t>(1, ms[0].size()));
}
BENCHMARK(BM_TeclaAntesDepoisPiso)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// A product saved with a new description (its runs taken out and written again) and, in turns, with a new
// price (the trigger leaves at once), each in its own transaction. Counters: p50 and p95 in ms of each, and
// the set-up's load of the products without runs, the writing of their runs and the file in MB before and
// after them.
void BM_GravarProduto(benchmark::State& state) {
    Ambiente& a = ambiente();
    std::vector<double> ms[2];
    int n = 0;
    const auto medir = [](std::vector<double>& v, const auto& passo) {
        QElapsedTimer relogio;
        relogio.start();
        passo();
        v.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
    };
    for (auto _ : state) {
        const int codigo = std::uniform_int_distribution<int>(1, a.produtos)(a.sorteio);
        ++n;
        medir(ms[0], [&] {
            a.conexao->executar(
                QStringLiteral("UPDATE PRODUTO SET DESCRICAO = :D WHERE CODIGO = :C"),
                {{QStringLiteral(":D"), QStringLiteral("BISCOITO RECHEADO SABOR %1 PACOTE 140G").arg(n)},
                 {QStringLiteral(":C"), codigo}});
        });
        medir(ms[1], [&] {
            a.conexao->executar(QStringLiteral("UPDATE PRODUTO SET PR_VENDA = :V WHERE CODIGO = :C"),
                                {{QStringLiteral(":V"), n % 50 + 1}, {QStringLiteral(":C"), codigo}});
        });
    }
    const char* nomes[] = {"descricao", "preco"};
    for (int k = 0; k < 2; ++k) {
        std::sort(ms[k].begin(), ms[k].end());
        state.counters[std::string(nomes[k]) + "_p50_ms"] = ms[k][ms[k].size() / 2];
        state.counters[std::string(nomes[k]) + "_p95_ms"] =
            ms[k][std::min(ms[k].size() - 1, ms[k].size() * 95 / 100)];
    }
    state.counters["carga_sem_trigramas_ms"] = a.cargaSemTrigramasMs;
    state.counters["trigramas_ms"] = a.trigramasMs;
    state.counters["arquivo_antes_mb"] = a.arquivoAntesMb;
    state.counters["arquivo_depois_mb"] = a.arquivoDepoisMb;
}
BENCHMARK(BM_GravarProduto)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

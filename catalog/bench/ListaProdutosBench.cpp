// Times the product list per keystroke on embedded databases of 10,000 and 100,000 products, as the screen
// runs it (the count of the rows found and the first page of the grid, the rest read as it scrolls): the list
// opened (every active product by description), then one keystroke of a description typed letter by letter
// (the first page, and apart the count run once typing pauses; by part also as it ran before it read the
// pieces), beside the floor of one product read by its code through the same list; the whole list read at
// once (export, printing), beside the same read in portions of FIRST/SKIP as it was before; and the import of
// a spreadsheet of new products into 50,000.
#include "FirebirdEmbutido.h"
#include "ListaProdutos.h"
#include "PlanilhaProdutos.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

constexpr int Produtos = 50000;
constexpr int Pagina = 200; // rows the grid reads first

using ortaga::catalogo::ColunaLista;
using ortaga::catalogo::FiltroLista;
using ortaga::catalogo::ListaProdutos;

// What the list reads in descending order along.
const char* const IndicesDecrescentes[] = {"DX_PRODUTO_DESCRICAO", "DX_PRODUTO_REFERENCIA",
                                           "DX_PRODUTO_CODBARRA", "DX_PRODUTO_TRIGRAMA_DESCRICAO",
                                           "DX_PRODUTO_TRIGRAMA_REF_DESCR"};

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    std::unique_ptr<ListaProdutos> lista;
    ortaga::Sessao sessao;
    QStringList teclas; // every prefix of the words typed, in typing order
    QStringList raras;  // texts a few products hold, the number typed after part of a word
    std::mt19937 sorteio{42};

    int produtos;
    bool localizacoes = false; // the products placed (localizacoes())

    // `semDecrescentes`: the database as it was before the descending indexes of the list.
    explicit Ambiente(int quantos, bool semDecrescentes = false) : produtos(quantos) {
        static int argc = 1;
        static char nome[] = "lista_produtos_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ortaga::prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        conexao = std::make_unique<ortaga::Conexao>(QStringLiteral("Lista%1").arg(produtos));
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        if (semDecrescentes) {
            for (const char* indice : IndicesDecrescentes)
                conexao->executar(QStringLiteral("DROP INDEX ") + QLatin1String(indice));
            conexao->executar(QStringLiteral("ALTER TRIGGER PRODUTO_PESQUISA_LOCALIZACAO INACTIVE"));
        }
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
                .arg(produtos));
        conexao->executar(
            QStringLiteral("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, "
                           "BAIRRO, CIDADE, UF, CEP, FONE, FUNDACAO, CRT) VALUES (1, 'MATRIZ', 'LOJA', "
                           "'LOJA', '11222333000181', 'ISENTO', 'RUA', 'CENTRO', 'CIDADE', 'SP', "
                           "'01001000', '1133334444', '2020-01-01', 3)"));
        conexao->executar(
            QStringLiteral("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) "
                           "SELECT 1, CODIGO, 'GRUPO ' || CODIGO, 'S' FROM MARCA WHERE CODIGO < 50"));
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
        sessao.usuario = 0;
        sessao.empresa = 1;
        lista = std::make_unique<ListaProdutos>(*conexao, sessao);
        for (const char* palavra : {"CHOCOLATE", "SABAO", "REFRIGERAN", "FARINHA", "QUEIJO"})
            for (int n = 1; n <= static_cast<int>(qstrlen(palavra)); ++n)
                teclas << QString::fromLatin1(palavra).left(n);
        for (const char* texto : {"LATE 4321", "BAO 777", "GERAN 9012", "NHA 3456", "JO 8642"})
            raras << QString::fromLatin1(texto);
    }
};

// The databases of each size, built at their first use: 10,000 and 100,000 products so that the growth shows,
// and 50,000 for the import.
// A negative number: that many products in a database without the descending indexes.
Ambiente& ambiente(int produtos) {
    // Qt's list of connections is made first, so that it is destroyed after the databases' connections.
    static const bool conexoesDoQt = !QSqlDatabase::connectionNames().contains(QString());
    static std::map<int, std::unique_ptr<Ambiente>> ambientes;
    Q_UNUSED(conexoesDoQt);
    auto& a = ambientes[produtos];
    if (!a)
        a = std::make_unique<Ambiente>(std::abs(produtos), produtos < 0);
    return *a;
}

Ambiente& ambiente(const benchmark::State& state, int argumento = 0) {
    return ambiente(static_cast<int>(state.range(argumento)));
}

// The list as it opens: every active product of the company, by description.
void BM_ListaAberta(benchmark::State& state) {
    Ambiente& a = ambiente(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.lista->contar(FiltroLista{}));
        benchmark::DoNotOptimize(a.lista->listar(FiltroLista{}, 0, Pagina));
    }
}

// Every row of the open list read at once (export, printing).
void BM_ListaInteira(benchmark::State& state) {
    Ambiente& a = ambiente(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.lista->listar(FiltroLista{}));
}

// The export as it read the list before: portions of the grid's page, each read with FIRST/SKIP, so that
// every portion reads again the rows before it.
void BM_ListaInteiraAntes(benchmark::State& state) {
    Ambiente& a = ambiente(state);
    for (auto _ : state) {
        qsizetype lidas = 0;
        for (;;) {
            const auto parte = a.lista->listar(FiltroLista{}, static_cast<int>(lidas), Pagina);
            lidas += parte.size();
            if (parte.size() < Pagina)
                break;
        }
        benchmark::DoNotOptimize(lidas);
    }
}
BENCHMARK(BM_ListaInteira)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ListaInteiraAntes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListaAberta)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The sort orders of a search, by the third argument: the description, the reference and the barcode
// ascending (0, 1, 2), then descending (3, 4, 5).
FiltroLista filtroOrdem(const benchmark::State& state, const QString& texto) {
    FiltroLista f;
    f.texto = texto;
    const int ordem = static_cast<int>(state.range(2));
    const ColunaLista colunas[] = {ColunaLista::Descricao, ColunaLista::Referencia,
                                   ColunaLista::CodigoBarras};
    f.coluna = colunas[ordem % 3];
    f.decrescente = ordem >= 3;
    return f;
}

const char* const NomesOrdem[] = {"descricao",      "referencia",      "codbarra",
                                  "descricao_desc", "referencia_desc", "codbarra_desc"};

// The texts typed: the prefixes of words (fourth argument 0) or the rare ones (1).
const QStringList& textos(const benchmark::State& state, const Ambiente& a) {
    return state.range(3) != 0 ? a.raras : a.teclas;
}

void argumentosOrdens(benchmark::internal::Benchmark* b) {
    for (const int produtos : {10000, 100000}) {
        b->Args({0, produtos, 0, 0});
        for (const int raras : {0, 1})
            for (int ordem = 0; ordem < 6; ++ordem)
                b->Args({1, produtos, ordem, raras});
    }
}

// One keystroke in the search box (from the start, or anywhere with the first argument 1; the second the
// products; the third the sort order above; the fourth the texts), as the screen runs it: the first page,
// counted at once only when the page is not full (a fuller search is counted once typing pauses:
// BM_ContagemPorTecla).
void BM_ListaPorTecla(benchmark::State& state) {
    Ambiente& a = ambiente(state, 1);
    a.conexao->executar(
        QStringLiteral("UPDATE EMPRESA SET PESQUISA_POR_PARTE = :P"),
        {{QStringLiteral(":P"), state.range(0) != 0 ? QStringLiteral("S") : QStringLiteral("N")}});
    int i = 0;
    const QStringList& t = textos(state, a);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.lista->pagina(filtroOrdem(state, t.at(i++ % t.size())), Pagina));
    state.SetLabel(std::string(NomesOrdem[state.range(2)]) + (state.range(3) != 0 ? " raras" : ""));
}
BENCHMARK(BM_ListaPorTecla)
    ->Apply(argumentosOrdens)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Before, by part in an order other than the description's ascending (arguments as above, the first 1): the
// page read with the whole statement in the column's order, and when it is not full the count (from the
// pieces, as it already was).
void BM_ListaPorTeclaOrdemAntes(benchmark::State& state) {
    Ambiente& a = ambiente(state, 1);
    a.conexao->executar(QStringLiteral("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S'"));
    const char* const colunas[] = {"PRO.DESCRICAO", "PRO.REFERENCIA", "PRO.CODBARRA"};
    const int ordem = static_cast<int>(state.range(2));
    const QString sql =
        QStringLiteral(
            "SELECT FIRST %1 PRO.CODIGO, PRO.REFERENCIA, PRO.CODBARRA, PRO.DESCRICAO, GR.DESCRICAO "
            "GRUPO_SL, PRO.LOCALIZACAO, PRO.PR_VENDA, PRO.PR_CUSTO, PRO.QTD_ATUAL, PRO.QTD_MIN, "
            "PRO.QTD_FISCAL, PRO.UNIDADE, PRO.NCM, PRO.CEST, PRO.CFOP, PRO.CSTICMS, PRO.CSOSN, "
            "PRO.SITUACAO_TRIBUTARIA, PRO.ALIQ_ICM, PRO.CSTS, PRO.IAT, PRO.IPPT, PRO.TIPO, "
            "PRO.PRODUTO_PESADO, PRO.COMPOSICAO, PRO.TIPO_ALIMENTO FROM PRODUTO PRO LEFT JOIN GRUPO "
            "GR ON GR.CODIGO = PRO.GRUPO WHERE PRO.EMPRESA = 1 AND (PRO.REFERENCIA LIKE :P1 ESCAPE "
            "'\\' OR PRO.CODBARRA STARTING WITH :P2 OR PRO.DESCRICAO LIKE :P1 ESCAPE '\\') AND "
            "PRO.ATIVO = 'S' ORDER BY %2%3")
            .arg(Pagina)
            .arg(QLatin1String(colunas[ordem % 3]))
            .arg(ordem >= 3 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    int i = 0;
    const QStringList& digitados = textos(state, a);
    for (auto _ : state) {
        const QString t = digitados.at(i++ % digitados.size());
        ortaga::Consulta c(*a.conexao, sql);
        c.query().setForwardOnly(true);
        c.bind({{QStringLiteral(":P1"), QLatin1Char('%') + t + QLatin1Char('%')}, {QStringLiteral(":P2"), t}})
            .executar();
        int linhas = 0;
        while (c.proximo())
            ++linhas;
        if (linhas < Pagina)
            benchmark::DoNotOptimize(a.lista->contar(filtroOrdem(state, t)));
        benchmark::DoNotOptimize(linhas);
    }
    state.SetLabel(std::string(NomesOrdem[ordem]) + (state.range(3) != 0 ? " raras" : ""));
}
BENCHMARK(BM_ListaPorTeclaOrdemAntes)
    ->ArgsProduct({{1}, {10000, 100000}, {0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The count of a keystroke's matches, run once typing pauses (arguments as above).
void BM_ContagemPorTecla(benchmark::State& state) {
    Ambiente& a = ambiente(state, 1);
    a.conexao->executar(
        QStringLiteral("UPDATE EMPRESA SET PESQUISA_POR_PARTE = :P"),
        {{QStringLiteral(":P"), state.range(0) != 0 ? QStringLiteral("S") : QStringLiteral("N")}});
    int i = 0;
    for (auto _ : state) {
        FiltroLista f;
        f.texto = a.teclas.at(i++ % a.teclas.size());
        benchmark::DoNotOptimize(a.lista->contar(f));
    }
}
BENCHMARK(BM_ContagemPorTecla)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Before: a keystroke by part as the list ran it before it read the pieces: every product of the company
// matched with LIKE, counted, and the first page read along the description's index.
void BM_ListaPorTeclaAntes(benchmark::State& state) {
    Ambiente& a = ambiente(state);
    const QString condicao = QStringLiteral(
        "FROM PRODUTO PRO LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO WHERE PRO.EMPRESA = 1 AND "
        "(PRO.REFERENCIA LIKE :P1 ESCAPE '\\' OR PRO.CODBARRA STARTING WITH :P2 OR PRO.DESCRICAO LIKE :P1 "
        "ESCAPE '\\') AND PRO.ATIVO = 'S'");
    int i = 0;
    for (auto _ : state) {
        const QString t = a.teclas.at(i++ % a.teclas.size());
        const ortaga::Parametros p{{QStringLiteral(":P1"), QLatin1Char('%') + t + QLatin1Char('%')},
                                   {QStringLiteral(":P2"), t}};
        ortaga::Consulta n(*a.conexao, QStringLiteral("SELECT COUNT(*) ") + condicao);
        n.bind(p).executar();
        benchmark::DoNotOptimize(n.proximo());
        ortaga::Consulta c(*a.conexao,
                           QStringLiteral("SELECT FIRST %1 PRO.*, GR.DESCRICAO GRUPO_SL ").arg(Pagina) +
                               condicao + QStringLiteral(" ORDER BY PRO.DESCRICAO ASC"));
        c.query().setForwardOnly(true);
        c.bind(p).executar();
        int linhas = 0;
        while (c.proximo())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}
BENCHMARK(BM_ListaPorTeclaAntes)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Floor: one product by its code through the same list.
void BM_PisoUmProdutoPeloCodigo(benchmark::State& state) {
    Ambiente& a = ambiente(state);
    for (auto _ : state) {
        FiltroLista f;
        f.coluna = ColunaLista::Codigo;
        f.texto = QString::number(std::uniform_int_distribution<int>(1, a.produtos)(a.sorteio));
        benchmark::DoNotOptimize(a.lista->contar(f));
        benchmark::DoNotOptimize(a.lista->listar(f, 0, Pagina));
    }
}
BENCHMARK(BM_PisoUmProdutoPeloCodigo)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The products placed in 40 aisles of 12 shelves ("C17-P3"), once; the texts typed in the location's column:
// an aisle letter by letter (`range(1)` 0) or a shelf, and one no product holds (1).
const QStringList& localizacoes(Ambiente& a, const benchmark::State& state) {
    a.conexao->executar(QStringLiteral("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S'"));
    if (!a.localizacoes) {
        a.conexao->executar(QStringLiteral(
            "UPDATE PRODUTO SET LOCALIZACAO = 'C' || MOD(CODIGO, 40) || '-P' || MOD(CODIGO, 12)"));
        a.localizacoes = true;
    }
    static const QStringList comuns{QStringLiteral("C"), QStringLiteral("C1"), QStringLiteral("C17"),
                                    QStringLiteral("C17-"), QStringLiteral("C17-P")};
    static const QStringList raras{QStringLiteral("17-P3"), QStringLiteral("C5-P11"), QStringLiteral("Z9")};
    return state.range(1) != 0 ? raras : comuns;
}

std::string rotuloLocalizacao(const benchmark::State& state) {
    return std::string(state.range(1) != 0 ? "prateleira" : "corredor") +
           (state.range(2) != 0 ? " desc" : "");
}

// One keystroke by part in the location's column (products, texts as above, descending with `range(2)` 1),
// as the screen runs it.
void BM_ListaPorTeclaLocalizacao(benchmark::State& state) {
    Ambiente& a = ambiente(state);
    const QStringList& digitados = localizacoes(a, state);
    int i = 0;
    for (auto _ : state) {
        FiltroLista f;
        f.coluna = ColunaLista::Localizacao;
        f.decrescente = state.range(2) != 0;
        f.texto = digitados.at(i++ % digitados.size());
        benchmark::DoNotOptimize(a.lista->pagina(f, Pagina));
    }
    state.SetLabel(rotuloLocalizacao(state));
}
BENCHMARK(BM_ListaPorTeclaLocalizacao)
    ->ArgsProduct({{10000, 100000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Before: the same keystroke with the whole statement (every product matched and sorted), and when the page
// is not full its count.
void BM_ListaPorTeclaLocalizacaoAntes(benchmark::State& state) {
    Ambiente& a = ambiente(state);
    const QStringList& digitados = localizacoes(a, state);
    const QString de =
        QStringLiteral("FROM PRODUTO PRO LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO WHERE "
                       "PRO.EMPRESA = 1 AND PRO.LOCALIZACAO LIKE :P1 ESCAPE '\\' AND PRO.ATIVO = 'S'");
    const QString sql =
        QStringLiteral("SELECT FIRST %1 PRO.CODIGO, PRO.REFERENCIA, PRO.CODBARRA, PRO.DESCRICAO, "
                       "GR.DESCRICAO GRUPO_SL, PRO.LOCALIZACAO, PRO.PR_VENDA ")
            .arg(Pagina) +
        de +
        QString::fromLatin1(state.range(2) != 0 ? " ORDER BY PRO.LOCALIZACAO DESC"
                                                : " ORDER BY PRO.LOCALIZACAO ASC");
    int i = 0;
    for (auto _ : state) {
        const ortaga::Parametros p{
            {QStringLiteral(":P1"),
             QLatin1Char('%') + digitados.at(i++ % digitados.size()) + QLatin1Char('%')}};
        ortaga::Consulta c(*a.conexao, sql);
        c.query().setForwardOnly(true);
        c.bind(p).executar();
        int linhas = 0;
        while (c.proximo())
            ++linhas;
        if (linhas < Pagina) {
            ortaga::Consulta n(*a.conexao, QStringLiteral("SELECT COUNT(*) ") + de);
            n.bind(p).executar();
            benchmark::DoNotOptimize(n.proximo());
        }
        benchmark::DoNotOptimize(linhas);
    }
    state.SetLabel(rotuloLocalizacao(state));
}
BENCHMARK(BM_ListaPorTeclaLocalizacaoAntes)
    ->ArgsProduct({{10000, 100000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the reference pieces cost, on 50,000 products: references of six characters given to all of them with
// the pieces' trigger off, then their pieces written as the upgrade does (time, file in MB before and after);
// then a product saved with a new reference, a new description (its description's pieces and the reference
// pieces' copy of it) and a new price, each in its own transaction. Counters: p50 and p95 in ms.
void BM_GravarReferencia(benchmark::State& state) {
    Ambiente& a = ambiente(Produtos);
    const QString banco = QDir(a.pasta.path()).filePath("bench.fdb");
    a.conexao->executar(QStringLiteral("ALTER TRIGGER PRODUTO_PESQUISA_REFERENCIA INACTIVE"));
    a.conexao->executar(QStringLiteral("UPDATE PRODUTO SET REFERENCIA = 'R' || (10000 + CODIGO)"));
    const double antesMb = static_cast<double>(QFileInfo(banco).size()) / 1e6;
    QElapsedTimer relogio;
    relogio.start();
    a.conexao->executar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE VARIABLE C INTEGER; DECLARE VARIABLE R VARCHAR(20); DECLARE VARIABLE D "
        "VARCHAR(100); BEGIN FOR SELECT CODIGO, REFERENCIA, DESCRICAO FROM PRODUTO INTO :C, :R, :D DO "
        "EXECUTE "
        "PROCEDURE PRODUTO_TRIGRAMAS_REFERENCIA (:C, :R, :D, 1); END"));
    const double cargaMs = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
    const double depoisMb = static_cast<double>(QFileInfo(banco).size()) / 1e6;
    a.conexao->executar(QStringLiteral("ALTER TRIGGER PRODUTO_PESQUISA_REFERENCIA ACTIVE"));
    std::vector<double> ms[3];
    int n = 0;
    const auto medir = [](std::vector<double>& v, const QString& sql, const ortaga::Parametros& p,
                          ortaga::Conexao& c) {
        QElapsedTimer r;
        r.start();
        c.executar(sql, p);
        v.push_back(static_cast<double>(r.nsecsElapsed()) / 1e6);
    };
    for (auto _ : state) {
        const int codigo = std::uniform_int_distribution<int>(1, a.produtos)(a.sorteio);
        const ortaga::Parametros c{{QStringLiteral(":C"), codigo}};
        ++n;
        medir(ms[0], QStringLiteral("UPDATE PRODUTO SET REFERENCIA = :R WHERE CODIGO = :C"),
              {{QStringLiteral(":R"), QStringLiteral("X%1").arg(n + 50000)}, c.front()}, *a.conexao);
        medir(ms[1], QStringLiteral("UPDATE PRODUTO SET DESCRICAO = :D WHERE CODIGO = :C"),
              {{QStringLiteral(":D"), QStringLiteral("BISCOITO RECHEADO SABOR %1 PACOTE 140G").arg(n)},
               c.front()},
              *a.conexao);
        medir(ms[2], QStringLiteral("UPDATE PRODUTO SET PR_VENDA = :V WHERE CODIGO = :C"),
              {{QStringLiteral(":V"), n % 50 + 1}, c.front()}, *a.conexao);
    }
    const char* nomes[] = {"referencia", "descricao", "preco"};
    for (int k = 0; k < 3; ++k) {
        std::sort(ms[k].begin(), ms[k].end());
        state.counters[std::string(nomes[k]) + "_p50_ms"] = ms[k][ms[k].size() / 2];
        state.counters[std::string(nomes[k]) + "_p95_ms"] =
            ms[k][std::min(ms[k].size() - 1, ms[k].size() * 95 / 100)];
    }
    state.counters["pedacos_referencia_ms"] = cargaMs;
    state.counters["arquivo_antes_mb"] = antesMb;
    state.counters["arquivo_depois_mb"] = depoisMb;
}
BENCHMARK(BM_GravarReferencia)->Unit(benchmark::kMillisecond)->Iterations(100);

// What the descending indexes and the location's pieces cost, on `range(0)` products with six-character
// references and locations: a product saved with a new description, reference, location and price (each in
// its own transaction, 100 of each) and the file's size, first without them, then after the upgrade made them
// (its time). Counters: p50 and p95 in ms, sizes in MB.
void BM_CustoIndicesDecrescentes(benchmark::State& state) {
    Ambiente& a = ambiente(-static_cast<int>(state.range(0)));
    const QString banco = QDir(a.pasta.path()).filePath("bench.fdb");
    a.conexao->executar(QStringLiteral("UPDATE PRODUTO SET REFERENCIA = 'R' || (10000 + MOD(CODIGO, 90000)), "
                                       "LOCALIZACAO = 'C' || MOD(CODIGO, 40) || '-P' || MOD(CODIGO, 12)"));
    const auto mb = [&] { return static_cast<double>(QFileInfo(banco).size()) / 1e6; };
    int n = 0;
    const auto gravar = [&](const std::string& quando) {
        std::vector<double> ms[4];
        const auto medir = [&a](std::vector<double>& v, const QString& sql, const ortaga::Parametros& p) {
            QElapsedTimer r;
            r.start();
            a.conexao->executar(sql, p);
            v.push_back(static_cast<double>(r.nsecsElapsed()) / 1e6);
        };
        for (int i = 0; i < 100; ++i) {
            const int codigo = std::uniform_int_distribution<int>(1, a.produtos)(a.sorteio);
            const std::pair<QString, QVariant> c{QStringLiteral(":C"), codigo};
            ++n;
            medir(
                ms[0], QStringLiteral("UPDATE PRODUTO SET DESCRICAO = :D WHERE CODIGO = :C"),
                {{QStringLiteral(":D"), QStringLiteral("BISCOITO RECHEADO SABOR %1 PACOTE 140G").arg(n)}, c});
            medir(ms[1], QStringLiteral("UPDATE PRODUTO SET REFERENCIA = :R WHERE CODIGO = :C"),
                  {{QStringLiteral(":R"), QStringLiteral("X%1").arg(n + 50000)}, c});
            medir(ms[2], QStringLiteral("UPDATE PRODUTO SET PR_VENDA = :V WHERE CODIGO = :C"),
                  {{QStringLiteral(":V"), n % 50 + 1}, c});
            medir(ms[3], QStringLiteral("UPDATE PRODUTO SET LOCALIZACAO = :L WHERE CODIGO = :C"),
                  {{QStringLiteral(":L"), QStringLiteral("D%1-P%2").arg(n % 40).arg(n % 12)}, c});
        }
        const char* nomes[] = {"descricao", "referencia", "preco", "localizacao"};
        for (int k = 0; k < 4; ++k) {
            std::sort(ms[k].begin(), ms[k].end());
            state.counters[quando + "_" + nomes[k] + "_p50_ms"] = ms[k][ms[k].size() / 2];
            state.counters[quando + "_" + nomes[k] + "_p95_ms"] = ms[k][ms[k].size() * 95 / 100];
        }
    };
    for (auto _ : state) {
        state.counters["antes_mb"] = mb();
        gravar("antes");
        QElapsedTimer relogio;
        relogio.start();
        for (const QString& sql :
             {QStringLiteral("CREATE DESCENDING INDEX DX_PRODUTO_DESCRICAO ON PRODUTO (DESCRICAO, CODIGO)"),
              QStringLiteral("CREATE DESCENDING INDEX DX_PRODUTO_REFERENCIA ON PRODUTO (REFERENCIA, CODIGO)"),
              QStringLiteral("CREATE DESCENDING INDEX DX_PRODUTO_CODBARRA ON PRODUTO (CODBARRA, CODIGO)"),
              QStringLiteral("CREATE DESCENDING INDEX DX_PRODUTO_TRIGRAMA_DESCRICAO ON PRODUTO_TRIGRAMA "
                             "(TRIGRAMA, DESCRICAO, CODIGO)"),
              QStringLiteral("CREATE DESCENDING INDEX DX_PRODUTO_TRIGRAMA_REF_DESCR ON "
                             "PRODUTO_TRIGRAMA_REFERENCIA (TRIGRAMA, DESCRICAO, CODIGO)")})
            a.conexao->executar(sql);
        state.counters["criar_indices_ms"] = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        state.counters["com_indices_mb"] = mb();
        relogio.restart();
        a.conexao->executar(QStringLiteral("ALTER TRIGGER PRODUTO_PESQUISA_LOCALIZACAO ACTIVE"));
        a.conexao->executar(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE VARIABLE C INTEGER; DECLARE VARIABLE L VARCHAR(40); BEGIN FOR SELECT "
            "CODIGO, LOCALIZACAO FROM PRODUTO WHERE LOCALIZACAO IS NOT NULL INTO :C, :L DO EXECUTE PROCEDURE "
            "PRODUTO_TRIGRAMAS_LOCALIZACAO (:C, :L, 1); END"));
        state.counters["pedacos_localizacao_ms"] = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        state.counters["depois_mb"] = mb();
        gravar("depois");
    }
}
BENCHMARK(BM_CustoIndicesDecrescentes)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A spreadsheet of `range(0)` new products imported into the database (each line stored on its own).
void BM_ImportarPlanilha(benchmark::State& state) {
    Ambiente& a = ambiente(Produtos);
    const int n = static_cast<int>(state.range(0));
    QStringList linhas{ortaga::catalogo::planilha::cabecalho().join(QLatin1Char(';'))};
    for (int i = 0; i < n; ++i)
        linhas << QStringLiteral(
                      "0;IMPORTADO %1;;GRUPO 7;I%1;1,50;3,00;2;00;Não;Não;22021000;;5102;000;01;TRIBUTADO")
                      .arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        a.conexao->executar(QStringLiteral("DELETE FROM PRODUTO WHERE DESCRICAO STARTING WITH 'IMPORTADO'"));
        state.ResumeTiming();
        ortaga::catalogo::ImportacaoProdutos imp(*a.conexao, a.sessao);
        const auto r = imp.importar(linhas, QDate(2026, 12, 17));
        if (r.gravadas != n)
            state.SkipWithError("linhas recusadas");
        benchmark::DoNotOptimize(r);
    }
    state.counters["linhas"] = n;
}
BENCHMARK(BM_ImportarPlanilha)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

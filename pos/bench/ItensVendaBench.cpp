// Times one scanned barcode at the sale screen, from the entry text to the stored line (look-up, price,
// checks, line, stock movement, totals, commit), on an embedded database of 100,000 products and a year of
// sales (110,000 sales, 440,000 lines). Reports the median and the 95th percentile of single scans and the
// engine's page writes per scan ("escritas": write calls, each a synchronous page write), beside
// the floor of the same line insert and stock update in one transaction with nothing else. The scan and its
// floor run twice: on the embedded file, and through a private Firebird server on loopback (the shop's
// server with several terminals).
// Closing a sale paid in three kinds (cash with change, a credit card in three instalments, a debit card) is
// timed on the same database, from the payment window's opening to the finished sale, with the calls the
// window makes to the closing service for the cashier's keys, with the engine's transactions and the
// statements prepared per closing; beside it the floor of the same rows written in one transaction, and in
// turns with both the window's calls as they were before (each read in a transaction of its own, the
// writes of one action in several); those turns run again on three years of sales, so that the growth shows.
// The scan and the closing run again on an embedded copy whose ranking sums are not kept (their triggers
// inactive), to show what keeping them costs.
// The database is built once and kept under the build folder (bench/itens_venda*.fdb); each run works on
// copies. Each sale of the history has its payment line, cash-book row and register movement, as a closing
// leaves them.
#include "ConfiguracaoPDV.h"
#include "DMEstoque.h"
#include "Erro.h"
#include "FechaVenda.h"
#include "FirebirdEmbutido.h"
#include "ItensVenda.h"
#include "LancarFinanceiro.h"
#include "Numerador.h"
#include "Preparos.h"
#include "Programa.h"
#include "ResumoVendas.h"
#include "Schema.h"
#include "ServidorFirebird.h"
#include "Vendas.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr int Produtos = 100000;
constexpr int Vendas = 110000; // a year of them
constexpr int LinhasPorVenda = 4;
constexpr int ItensPorVenda = 50; // a new open sale after this many scans

using namespace ortaga;

QString barras(int produto) {
    return QString::number(7890000000000LL + produto);
}

// Named after the schema it was built with and the version of its history ("h2": the sales with their
// money rows): a database kept from an older schema or history is never reused.
QString bancoGuardado(int anos = 1) {
    const QByteArray esquema =
        QCryptographicHash::hash(scriptEmbutido().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    const QString nome = anos == 1 ? QStringLiteral("itens_venda-h2-%1.fdb")
                                   : QStringLiteral("itens_venda-h2-%2anos-%1.fdb").arg(anos);
    return QDir(QStringLiteral(ORTAGA_BINARY_DIR "/bench")).filePath(nome.arg(QString::fromLatin1(esquema)));
}

void copiar(const QString& origem, const QString& destino) {
    QFile::remove(destino);
    QFile::copy(origem, destino);
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<Conexao> conexao;
    Sessao sessao;
    std::mt19937 sorteio{42};
    int anos;
    int proximaVenda;

    void montar(const QString& banco) {
        criarBancoNovo(banco, "SYSDBA", "x");
        Conexao c;
        c.configurar(QString(), banco, "SYSDBA", "x");
        c.conectar();
        Transacao t(c);
        c.executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, REFERENCIA, GRUPO, DT_CADASTRO, "
                "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, UNIDADE) VALUES (1, "
                ":I, "
                "'PRODUTO ' || :I, 7890000000000 + :I, 'R' || :I, 1, CURRENT_DATE, 0, 0, 1, 30, 2.50, 0, 0, "
                "1000000, 1, 18, 0, 0, 'UN'); I = I + 1; END END")
                .arg(Produtos));
        // The years of closed sales, four lines each.
        c.executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE V INTEGER = 1; DECLARE L INTEGER; DECLARE K INTEGER = 1; BEGIN "
                "WHILE (V <= %1) DO BEGIN INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, "
                "FKEMPRESA, TELA, DATA_EMISSAO, SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES (:V, "
                "'F', 1, 1, 'PDV', DATEADD(-MOD(:V, %4) DAY TO CURRENT_DATE), 10, 0, 0, 0, 10); L = 1; "
                "WHILE (L <= %2) DO BEGIN INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, "
                "QTD, PRECO, VALOR_ITEM, TOTAL, UNIDADE, CANCELADO) VALUES (:K, :V, :L, MOD(:K * 7919, %3) "
                "+ 1, 1, 2.50, 2.50, 2.50, 'UN', 'N'); K = K + 1; L = L + 1; END V = V + 1; END END")
                .arg(Vendas * anos)
                .arg(LinhasPorVenda)
                .arg(Produtos)
                .arg(365 * anos));
        // What the closings of those sales left: a cash payment line, the cash book's deposit and the
        // register's movement of each (the rows a closing looks for its own among).
        c.executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE V INTEGER = 1; BEGIN WHILE (V <= %1) DO BEGIN INSERT INTO "
                "VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TROCO, FK_USUARIO, FEZ_TEF, TIPO, "
                "SITUACAO, TOTAL) VALUES (:V, :V, 1, 10, 0, 1, 'N', 'D', 'F', 10); INSERT INTO CAIXA "
                "(CODIGO, EMPRESA, EMISSAO, DT_CADASTRO, DOC, HISTORICO, ENTRADA, SAIDA, TIPO_MOVIMENTO, "
                "FKPLANO, FKCONTA, FPG, FKVENDA, ID_USUARIO, TRANSFERENCIA) VALUES (:V, 1, DATEADD(-MOD(:V, "
                "%2) DAY TO CURRENT_DATE), CURRENT_DATE, :V, 'VENDA Nº' || :V || ' DINHEIRO', 10, 0, 'DP', "
                "2, 1, 1, :V, 1, 0); INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, ID_USUARIO, "
                "HISTORICO, DATA, HORA, ENTRADA, TROCA, SAIDA, FKVENDA, LOTE) VALUES (:V, 7, 1, "
                "'REF.VENDA Nº' || :V, DATEADD(-MOD(:V, %2) DAY TO CURRENT_DATE), CURRENT_TIME, 10, 0, 0, "
                ":V, 100 + :V / 300); V = V + 1; END END")
                .arg(Vendas * anos)
                .arg(365 * anos));
        t.commit();
        // The ranking's sums as the closings leave them: built once, nothing pending.
        pos::ResumoVendas(c).refazer();
        Consulta q(c, QStringLiteral("SELECT COUNT(*) FROM VENDAS_RESUMO_NOVO"));
        q.executar();
        q.proximo();
        c.desconectar();
    }

    explicit Ambiente(int quantosAnos) : anos(quantosAnos), proximaVenda(Vendas * quantosAnos + 1) {
        static int argc = 1;
        static char nome[] = "itens_venda_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        definirPastaPrograma(pasta.path());
        const QString guardado = bancoGuardado(anos);
        if (!QFile::exists(guardado)) {
            const QString novo = guardado + QStringLiteral(".novo");
            QFile::remove(novo);
            montar(novo);
            QFile::rename(novo, guardado);
        }
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        copiar(guardado, banco);
        conexao = std::make_unique<Conexao>(QStringLiteral("Conexao%1").arg(anos));
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        sessao.usuario = 1;
        sessao.empresa = 1;
    }

    int novaVenda(Conexao& banco) {
        const int v = proximaVenda++;
        banco.executar(
            QStringLiteral("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, "
                           "SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES (:V, 'X', 1, 1, "
                           "'PDV', 0, 0, 0, 0, 0)"),
            {{QStringLiteral(":V"), v}});
        return v;
    }
    int produto() { return std::uniform_int_distribution<int>(1, Produtos)(sorteio); }
};

// One year of sales, the database of every benchmark; three years beside it for the closing's growth.
Ambiente& ambiente(int anos = 1) {
    // Qt's list of connections is made first, so that it is destroyed after the databases' connections.
    static const bool conexoesDoQt = !QSqlDatabase::connectionNames().contains(QString());
    static std::map<int, std::unique_ptr<Ambiente>> ambientes;
    Q_UNUSED(conexoesDoQt);
    auto& a = ambientes[anos];
    if (!a)
        a = std::make_unique<Ambiente>(anos);
    return *a;
}

// A copy of the same database on a server of its own, reached as "127.0.0.1/<port>:<path>".
struct AmbienteServidor {
    ortaga::test::ServidorFirebird servidor;
    Conexao conexao{QStringLiteral("Servidor")};

    AmbienteServidor() {
        ambiente();
        servidor.iniciar();
        const QString banco = QDir(servidor.pasta()).filePath(QStringLiteral("bancos/bench.fdb"));
        copiar(bancoGuardado(), banco);
        servidor.configurar(conexao, banco);
        conexao.conectar();
    }
};

// Another embedded copy whose ranking sums are not kept (their triggers inactive): the scan and the closing
// as they were before the sums, timed beside them.
struct AmbienteSemResumo {
    Conexao conexao{QStringLiteral("SemResumo")};

    AmbienteSemResumo() {
        Ambiente& a = ambiente();
        const QString banco = QDir(a.pasta.path()).filePath(QStringLiteral("sem_resumo.fdb"));
        copiar(bancoGuardado(), banco);
        conexao.configurar(QString(), banco, "SYSDBA", "x");
        conexao.conectar();
        conexao.executar(QStringLiteral("ALTER TRIGGER VENDAS_DETALHE_RESUMO INACTIVE"));
        conexao.executar(QStringLiteral("ALTER TRIGGER VENDAS_MASTER_RESUMO INACTIVE"));
    }
};

Conexao& embutido() {
    return *ambiente().conexao;
}
Conexao& semResumo() {
    static AmbienteSemResumo s;
    return s.conexao;
}
Conexao& servidor() {
    static AmbienteServidor s;
    return s.conexao;
}

// Write calls of this process so far (the engine writes each page with one): the pages a step writes,
// whatever the disk's speed under other work.
qint64 escritas() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : io.readAll().split('\n'))
        if (linha.startsWith("syscw:"))
            return linha.mid(6).trimmed().toLongLong();
    return 0;
}

// Number of the engine's last transaction, read in a transaction of its own: the difference between two
// readings less one is the transactions started in between (key reservations' own ones included).
qint64 transacaoAtual(Conexao& conexao) {
    Consulta c(conexao, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    c.executar();
    return c.proximo() ? c.valor(0).toLongLong() : 0;
}

void percentis(benchmark::State& state, std::vector<double>& ms, qint64 escritasMedidas = -1) {
    if (ms.empty())
        return;
    // Through a server the writes are the server's, not this process's: none to show.
    if (escritasMedidas > 0)
        state.counters["escritas"] = static_cast<double>(escritasMedidas) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

// A scan: "<barcode>" typed and Enter in fast-cashier mode.
void BM_CodigoDeBarrasAteLinhaGravada(benchmark::State& state, Conexao& (*banco)()) {
    Ambiente& a = ambiente();
    Conexao& conexao = banco();
    pos::ItensVenda itens(conexao, a.sessao, pos::RegrasItem{});
    std::vector<double> ms;
    qint64 paginas = 0;
    int venda = 0;
    int n = 0;
    for (auto _ : state) {
        if (n++ % ItensPorVenda == 0) {
            state.PauseTiming();
            venda = a.novaVenda(conexao);
            state.ResumeTiming();
        }
        const QString entrada = barras(a.produto());
        const qint64 antes = escritas();
        QElapsedTimer relogio;
        relogio.start();
        const pos::EntradaProduto e = pos::analisarEntrada(entrada);
        const QList<pos::ProdutoVenda> achados = itens.PesquisaCodBarra(e.vPesquisa, entrada, e.quantidade());
        const pos::Preenchimento p = pos::BuscaPreco(achados.first(), entrada, e.quantidade(), {});
        pos::NovoItem item;
        item.venda = venda;
        item.entrada = entrada;
        item.preco = p.preco;
        item.quantidade = p.quantidade;
        item.etapa = pos::EtapaVenda::Itens;
        benchmark::DoNotOptimize(itens.InsereItem(achados.first(), item));
        ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        paginas += escritas() - antes;
    }
    percentis(state, ms, paginas);
}
BENCHMARK_CAPTURE(BM_CodigoDeBarrasAteLinhaGravada, embutido, &embutido)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);
BENCHMARK_CAPTURE(BM_CodigoDeBarrasAteLinhaGravada, sem_resumo, &semResumo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);
BENCHMARK_CAPTURE(BM_CodigoDeBarrasAteLinhaGravada, servidor, &servidor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

// What one step cost: wall time to the stored line, wall time with the sale screen's refresh, and the
// engine's page writes, transactions and statements prepared over the whole step (refresh included).
struct Passo {
    double ms = 0;
    double msComTela = 0;
    qint64 escritas = 0;
    qint64 transacoes = 0;
    quint64 preparos = 0;
};

// The sale screen's refresh after a line as it ran before: the sale row and its lines, each read in a
// transaction of its own with a statement prepared again.
void telaAntes(Conexao& conexao, int venda) {
    Consulta v(conexao, QStringLiteral("SELECT CODIGO, FK_VENDEDOR, TOTAL, FRETE FROM VENDAS_MASTER "
                                       "WHERE CODIGO = :C AND TELA = :T"));
    v.bind(QStringLiteral(":C"), venda).bind(QStringLiteral(":T"), QStringLiteral("PDV")).executar();
    if (v.proximo())
        benchmark::DoNotOptimize(v.moeda(QStringLiteral("TOTAL")));
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, UNIDADE, PRECO, "
                              "VDESCONTO, VALOR_ITEM FROM VENDAS_DETALHE WHERE FKVENDA = :C "
                              "ORDER BY ITEM"));
    c.bind(QStringLiteral(":C"), venda).executar();
    while (c.proximo())
        benchmark::DoNotOptimize(c.moeda(QStringLiteral("VALOR_ITEM")));
}

// The line stored as it was before: the sale row taken by a statement of its own, the key after reading
// the table's greatest, the insert, the stock, then the totals read and written.
int gravarAntes(Ambiente& a, const pos::ProdutoVenda& p, const pos::Preenchimento& preco, int venda) {
    Conexao& conexao = *a.conexao;
    int codigo = 0;
    emTransacao(conexao, [&] {
        pos::exigirVendaAberta(conexao, venda);
        codigo = static_cast<int>(
            proximaChaveEmBloco(conexao, QStringLiteral("VENDAS_DETALHE"), QStringLiteral("CODIGO")));
        const Currency valor = pos::valorLinha(preco.quantidade, preco.preco);
        conexao.executar(
            QStringLiteral(
                "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, FK_MESA, ID_PRODUTO, DESCRICAO_PROD, ITEM, "
                "COD_BARRA, QTD, E_MEDIO, PRECO, VALOR_ITEM, TOTAL, UNIDADE, QTD_DEVOLVIDA, OBSERVACAO, "
                "FK_GRADE, ID_SERIAL, VALOR_CUSTO, N_DECIMAL, PRECO_NDECIMAL, HASH, CANCELADO) VALUES "
                "(:CODIGO, :FKVENDA, NULL, :ID_PRODUTO, :DESCRICAO_PROD, (SELECT COALESCE(MAX(ITEM), 0) "
                "+ 1 FROM VENDAS_DETALHE WHERE FKVENDA = :VENDA_ITEM), :COD_BARRA, :QTD, :E_MEDIO, :PRECO, "
                ":VALOR_ITEM, :TOTAL, :UNIDADE, 0, '', NULL, 0, :VALOR_CUSTO, :N_DECIMAL, 2, NULL, 'N')"),
            {{QStringLiteral(":CODIGO"), codigo},
             {QStringLiteral(":FKVENDA"), venda},
             {QStringLiteral(":ID_PRODUTO"), p.codigo},
             {QStringLiteral(":DESCRICAO_PROD"), p.descricao.left(100)},
             {QStringLiteral(":VENDA_ITEM"), venda},
             {QStringLiteral(":COD_BARRA"), p.codBarra},
             {QStringLiteral(":QTD"), preco.quantidade.toString(3)},
             {QStringLiteral(":E_MEDIO"), p.eMedio},
             {QStringLiteral(":PRECO"), preco.preco.toString(2)},
             {QStringLiteral(":VALOR_ITEM"), valor.toString(2)},
             {QStringLiteral(":TOTAL"), valor.toString(2)},
             {QStringLiteral(":UNIDADE"), p.unidade},
             {QStringLiteral(":VALOR_CUSTO"), p.prCusto.toString(2)},
             {QStringLiteral(":N_DECIMAL"), p.nDecimal ? QVariant(*p.nDecimal) : QVariant()}});
        catalogo::TDMEstoque(conexao, a.sessao)
            .AtualizaEstoque(p.codigo, preco.quantidade, {}, QStringLiteral("S"), QStringLiteral("R"));
        pos::Vendas(conexao).CalculaTotalVenda(venda);
    });
    return codigo;
}

// One scan as the sale screen runs it, to the stored line and then the screen's refresh: `antes` as it ran
// before (gravarAntes, telaAntes), else as it runs now.
Passo varrer(Ambiente& a, pos::ItensVenda& itens, int venda, bool antes) {
    const QString entrada = barras(a.produto());
    Conexao& conexao = *a.conexao;
    const qint64 primeira = transacaoAtual(conexao);
    const quint64 preparosAntes = internal::preparosFeitos();
    const qint64 escritasAntes = escritas();
    QElapsedTimer relogio;
    relogio.start();
    const pos::EntradaProduto e = pos::analisarEntrada(entrada);
    const QList<pos::ProdutoVenda> achados = itens.PesquisaCodBarra(e.vPesquisa, entrada, e.quantidade());
    const pos::Preenchimento p = pos::BuscaPreco(achados.first(), entrada, e.quantidade(), {});
    Passo r;
    if (antes) {
        benchmark::DoNotOptimize(gravarAntes(a, achados.first(), p, venda));
        r.ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        telaAntes(conexao, venda);
    } else {
        pos::NovoItem item;
        item.venda = venda;
        item.entrada = entrada;
        item.preco = p.preco;
        item.quantidade = p.quantidade;
        item.etapa = pos::EtapaVenda::Itens;
        benchmark::DoNotOptimize(itens.InsereItem(achados.first(), item));
        r.ms = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        pos::Vendas vendas(conexao);
        benchmark::DoNotOptimize(vendas.AbreVenda(venda, QStringLiteral("PDV")));
        benchmark::DoNotOptimize(vendas.itens(venda));
    }
    r.msComTela = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
    r.escritas = escritas() - escritasAntes;
    r.preparos = internal::preparosFeitos() - preparosAntes;
    r.transacoes = transacaoAtual(conexao) - primeira - 1;
    return r;
}

// The floor's step: the line insert and the stock update in one transaction, nothing else.
Passo piso(Ambiente& a, int venda, int& codigo, int& item) {
    Conexao& conexao = *a.conexao;
    const int produto = a.produto();
    const qint64 primeira = transacaoAtual(conexao);
    const quint64 preparosAntes = internal::preparosFeitos();
    const qint64 escritasAntes = escritas();
    QElapsedTimer relogio;
    relogio.start();
    Transacao t(conexao);
    conexao.executar(QStringLiteral("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, "
                                    "PRECO, VALOR_ITEM, TOTAL, UNIDADE, CANCELADO) VALUES (:C, :V, :I, :P, "
                                    "1, 2.50, 2.50, 2.50, 'UN', 'N')"),
                     {{QStringLiteral(":C"), codigo++},
                      {QStringLiteral(":V"), venda},
                      {QStringLiteral(":I"), item++},
                      {QStringLiteral(":P"), produto}});
    conexao.executar(QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = QTD_ATUAL - 1 WHERE CODIGO = :P"),
                     {{QStringLiteral(":P"), produto}});
    t.commit();
    Passo r;
    r.ms = r.msComTela = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
    r.escritas = escritas() - escritasAntes;
    r.preparos = internal::preparosFeitos() - preparosAntes;
    r.transacoes = transacaoAtual(conexao) - primeira - 1;
    return r;
}

// Before, after and floor in turns on the embedded file, in one run: the machine's load falls on the three
// alike. Counters per step of each ("antes": as the scan ran before, "depois": as it runs now, "piso": the
// insert and stock update alone): p50 and p95 to the stored line (ms), p50 with the sale screen's refresh
// ("tela_p50_ms"), and the means of page writes, transactions and statements prepared, refresh included.
void BM_VarreduraAntesDepoisPiso(benchmark::State& state) {
    Ambiente& a = ambiente();
    Conexao& conexao = *a.conexao;
    pos::ItensVenda itens(conexao, a.sessao, pos::RegrasItem{});
    std::vector<Passo> passos[3];
    int venda = 0;
    const int vendaPiso = a.novaVenda(conexao);
    // Below every key the scans take (the greatest plus one): the two never meet.
    int codigoPiso = -1000000;
    int itemPiso = 1;
    int rodada = 0;
    for (auto _ : state) {
        if (rodada++ % (ItensPorVenda / 2) == 0) {
            state.PauseTiming();
            venda = a.novaVenda(conexao);
            state.ResumeTiming();
        }
        passos[0].push_back(varrer(a, itens, venda, true));
        passos[1].push_back(varrer(a, itens, venda, false));
        passos[2].push_back(piso(a, vendaPiso, codigoPiso, itemPiso));
    }
    const char* nomes[] = {"antes", "depois", "piso"};
    for (int i = 0; i < 3; ++i) {
        std::vector<Passo>& v = passos[i];
        if (v.empty())
            continue;
        const std::string nome(nomes[i]);
        const auto vezes = static_cast<double>(v.size());
        double escritasSoma = 0, transacoesSoma = 0, preparosSoma = 0;
        std::vector<double> ms, msTela;
        for (const Passo& p : v) {
            ms.push_back(p.ms);
            msTela.push_back(p.msComTela);
            escritasSoma += static_cast<double>(p.escritas);
            transacoesSoma += static_cast<double>(p.transacoes);
            preparosSoma += static_cast<double>(p.preparos);
        }
        std::sort(ms.begin(), ms.end());
        std::sort(msTela.begin(), msTela.end());
        state.counters[nome + "_p50_ms"] = ms[ms.size() / 2];
        state.counters[nome + "_p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
        if (i < 2)
            state.counters[nome + "_tela_p50_ms"] = msTela[msTela.size() / 2];
        state.counters[nome + "_escritas"] = escritasSoma / vezes;
        state.counters[nome + "_transacoes"] = transacoesSoma / vezes;
        state.counters[nome + "_preparos"] = preparosSoma / vezes;
    }
}
BENCHMARK(BM_VarreduraAntesDepoisPiso)->Unit(benchmark::kMillisecond)->Iterations(400);

// The look-up alone: barcode to the product row with its rule price; with argument 1 in a read transaction
// of its own (as before it read in the connection's read-committed transaction).
void BM_SoPesquisa(benchmark::State& state) {
    Ambiente& a = ambiente();
    pos::ItensVenda itens(*a.conexao, a.sessao, pos::RegrasItem{});
    const bool propria = state.range(0) != 0;
    std::vector<double> ms;
    qint64 paginas = 0;
    for (auto _ : state) {
        const QString entrada = barras(a.produto());
        const qint64 antes = escritas();
        QElapsedTimer relogio;
        relogio.start();
        if (propria) {
            Transacao t(*a.conexao);
            benchmark::DoNotOptimize(itens.PesquisaCodBarra(entrada, entrada, pos::Quantidade::fromInt(1)));
            t.commit();
        } else {
            benchmark::DoNotOptimize(itens.PesquisaCodBarra(entrada, entrada, pos::Quantidade::fromInt(1)));
        }
        ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        paginas += escritas() - antes;
    }
    percentis(state, ms);
    state.counters["escritas"] = static_cast<double>(paginas) / static_cast<double>(ms.size());
}
BENCHMARK(BM_SoPesquisa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(500);

// Floor: the line insert and the stock update in one transaction, statements written out, no look-up.
void BM_PisoInsercaoEEstoque(benchmark::State& state, Conexao& (*banco)()) {
    Ambiente& a = ambiente();
    Conexao& conexao = banco();
    std::vector<double> ms;
    const int venda = a.novaVenda(conexao);
    int codigo = Vendas * LinhasPorVenda + 1000000;
    int item = 1; // a line number is used once per sale
    qint64 paginas = 0;
    for (auto _ : state) {
        const int produto = a.produto();
        const qint64 antes = escritas();
        QElapsedTimer relogio;
        relogio.start();
        Transacao t(conexao);
        conexao.executar(
            QStringLiteral("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, "
                           "PRECO, VALOR_ITEM, TOTAL, UNIDADE, CANCELADO) VALUES (:C, :V, :I, :P, "
                           "1, 2.50, 2.50, 2.50, 'UN', 'N')"),
            {{QStringLiteral(":C"), codigo++},
             {QStringLiteral(":V"), venda},
             {QStringLiteral(":I"), item++},
             {QStringLiteral(":P"), produto}});
        conexao.executar(QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = QTD_ATUAL - 1 WHERE CODIGO = :P"),
                         {{QStringLiteral(":P"), produto}});
        t.commit();
        ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        paginas += escritas() - antes;
    }
    percentis(state, ms, paginas);
}
BENCHMARK_CAPTURE(BM_PisoInsercaoEEstoque, embutido, &embutido)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);
BENCHMARK_CAPTURE(BM_PisoInsercaoEEstoque, servidor, &servidor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500);

// The company, its sale settings and payment methods, a customer and a seller: what a closing reads.
// Once per database: the embedded file and the server's copy each need them.
void prepararFechamento(Conexao& c) {
    static std::set<const Conexao*> feitos;
    if (!feitos.insert(&c).second)
        return;
    c.executar(QStringLiteral(
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
        "FONE, FUNDACAO, PAGAMENTO_DINHEIRO, LANCAR_CARTAO_CR, ID_PLANO_VENDA, ID_PLANO_TAXA_CARTAO, "
        "ID_CAIXA_GERAL) VALUES (1, 'MATRIZ', 'LOJA LTDA', 'LOJA', '11222333000181', 'ISENTO', 'RUA A', "
        "'CENTRO', 'CIDADE', 'SP', '88000000', '4833330000', '2020-01-01', 'S', 'S', 2, 8, 1)"));
    c.executar(QStringLiteral("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, "
                              "TIPO_APLICATIVO, AMBIENTE) VALUES (1, 1, 2, 'N', 0)"));
    c.executar(QStringLiteral("DELETE FROM FORMA_PAGAMENTO"));
    c.executar(QStringLiteral(
        "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD) VALUES (1, 'Dinheiro', "
        "'D', 'X', 'S', 'S')"));
    c.executar(QStringLiteral(
        "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, PARCELAS, INTERVALO, "
        "TAXA) VALUES (2, 'CARTAO CREDITO', 'C', 'R', 'S', 'S', 3, 30, 2)"));
    c.executar(QStringLiteral(
        "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, DIAS) VALUES (3, "
        "'CARTAO DEBITO', 'E', 'R', 'S', 'S', 1)"));
    c.executar(QStringLiteral(
        "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, PARCELAS, INTERVALO) "
        "VALUES (4, 'A PRAZO', 'F', 'R', 'S', 'S', 3, 30)"));
    c.executar(QStringLiteral(
        "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
        "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (1, 1, 'F', "
        "'', '', 'CONSUMIDOR FINAL', '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', 'N', 'N', "
        "'S', "
        "CURRENT_DATE)"));
    c.executar(
        QStringLiteral("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCAO', 1, 'S')"));
    // A register that finishes the sale at once, without a fiscal receipt.
    c.executar(QStringLiteral("INSERT INTO VENDAS_TERMINAIS (NOME, IP, EH_CAIXA, FLAG, IMPRIME) VALUES "
                              "('PDV1', '127.0.0.1', 'S', 'F', 'N')"));
}

// A sale of five lines of 20,00, as the sale screen leaves it before the payment window.
int vendaParaFechar(Ambiente& a, Conexao& c) {
    static int linha = Vendas * LinhasPorVenda + 2000000;
    const int v = a.novaVenda(c);
    for (int i = 1; i <= 5; ++i)
        c.executar(QStringLiteral("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, "
                                  "PRECO, VALOR_ITEM, TOTAL, UNIDADE, CANCELADO) VALUES (:C, :V, :I, :P, 1, "
                                  "20, 20, 20, 'UN', 'N')"),
                   {{QStringLiteral(":C"), linha++},
                    {QStringLiteral(":V"), v},
                    {QStringLiteral(":I"), i},
                    {QStringLiteral(":P"), a.produto()}});
    c.executar(QStringLiteral("UPDATE VENDAS_MASTER SET SUBTOTAL = 100, TOTAL = 100, ID_CLIENTE = 1, "
                              "FK_VENDEDOR = 2 WHERE CODIGO = :V"),
               {{QStringLiteral(":V"), v}});
    return v;
}

const pos::Checagem SemAvisos{[](const QString&) { return true; }, [](const QString&) {}};

// The amount the cashier types on each line: cash 30,00 (20,00 of it and 10,00 of change), credit 50,00 in
// three, debit 30,00; the fourth method stays at 0.
Currency valorDaForma(int forma) {
    return Currency::fromInt(forma == 1 ? 30 : forma == 2 ? 50 : forma == 3 ? 30 : 0);
}

// The payment window's calls to the closing service for one sale, in the window's order, from its opening to
// the finished sale: the settings once, the window's lists and the sale, the payment opened in memory (no
// write); an amount on each of the first three lines, the first two followed by Down and the last by Enter,
// all kept in the window; Concluir reads the sale (the terminal's row is read once per session, when the
// window's service is made), checks the payment and the customer on what was typed, and stores the row, the
// lines and the closing in one write; the register finishes without a fiscal receipt at once (FLAG "F"), in
// the same write.
void fecharComoAJanela(pos::FechaVenda& f, int venda, const pos::Turno& turno) {
    const pos::ConfigFechamento cfg = f.configuracao();
    benchmark::DoNotOptimize(f.clientes());
    benchmark::DoNotOptimize(f.tabelas());
    std::optional<pos::VendaFechamento> v = f.lerVenda(venda);
    pos::PagamentoVenda p = f.abrirPagamento(venda, cfg);
    for (int i = 0; i < 3; ++i) {
        p.definirValor(i, valorDaForma(p.linhas[i].forma));
        benchmark::DoNotOptimize(p.somas());
    }
    v = f.lerVenda(venda);
    p.venda = *v;
    f.completarVenda(p);
    benchmark::DoNotOptimize(p.soma({QStringLiteral("C"), QStringLiteral("E")}));
    f.ValidaCPF_CNPJ(p.venda);
    if (!f.ChecaFaturas(p, SemAvisos) || !f.ChecaNotinhas(p, SemAvisos) || !f.ChecaLimite(p, SemAvisos))
        throw Erro(QStringLiteral("checagem recusou"));
    benchmark::DoNotOptimize(f.pendencias(p));
    benchmark::DoNotOptimize(f.concluir(p, {}, false, turno));
}

// The same keys as the window called the service before it kept the amounts: the lines made and prefilled
// in one write at the opening, the amount saved at each Down (the grid read again on this line and on the
// next), the last amount saved with the sale row at Concluir, the sale, its card sum and sums read again,
// the checks on what was stored, and the closing posted and finished in a second write.
void fecharComoAntes(pos::FechaVenda& f, Conexao& c, int venda, const pos::Turno& turno) {
    benchmark::DoNotOptimize(f.configuracao());
    benchmark::DoNotOptimize(f.clientes());
    benchmark::DoNotOptimize(f.tabelas());
    std::optional<pos::VendaFechamento> v = f.lerVenda(venda);
    f.abrirPagamento(venda);
    QList<pos::LinhaPagamento> linhas = f.linhas(venda);
    benchmark::DoNotOptimize(f.somas(venda));
    for (int i = 0; i < 2; ++i) {
        f.gravarValor(linhas[i].codigo, valorDaForma(linhas[i].forma));
        for (int vez = 0; vez < 2; ++vez) {
            linhas = f.linhas(venda);
            benchmark::DoNotOptimize(f.somas(venda));
        }
    }
    benchmark::DoNotOptimize(
        f.gravarConclusao(*v, pos::ValorLinha{linhas[2].codigo, valorDaForma(linhas[2].forma)}));
    linhas = f.linhas(venda);
    benchmark::DoNotOptimize(f.somas(venda));
    v = f.lerVenda(venda);
    benchmark::DoNotOptimize(f.SomaCartao(venda));
    benchmark::DoNotOptimize(f.somas(venda));
    benchmark::DoNotOptimize(pos::carregarTerminal(c, QStringLiteral("PDV1")));
    benchmark::DoNotOptimize(f.somas(venda));
    f.ValidaCPF_CNPJ(venda);
    if (!f.ChecaFaturas(venda, SemAvisos) || !f.ChecaNotinhas(venda, SemAvisos) ||
        !f.ChecaLimite(venda, SemAvisos))
        throw Erro(QStringLiteral("checagem recusou"));
    benchmark::DoNotOptimize(f.pendencias(venda));
    benchmark::DoNotOptimize(f.concluir(venda, {}, false, turno));
}

// What one step cost: milliseconds, the engine's page writes, its transactions and the statements prepared.
struct Custos {
    std::vector<double> ms;
    qint64 paginas = 0;
    qint64 transacoes = 0;
    quint64 preparos = 0;

    template <class F> void medir(Conexao& conexao, F&& passo) {
        const qint64 primeira = transacaoAtual(conexao);
        const quint64 preparosAntes = internal::preparosFeitos();
        const qint64 antes = escritas();
        QElapsedTimer relogio;
        relogio.start();
        passo();
        ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        paginas += escritas() - antes;
        preparos += internal::preparosFeitos() - preparosAntes;
        transacoes += transacaoAtual(conexao) - primeira - 1;
    }

    void contadores(benchmark::State& state, const std::string& prefixo, bool comPaginas) const {
        if (ms.empty())
            return;
        std::vector<double> ordem = ms;
        std::sort(ordem.begin(), ordem.end());
        const auto n = static_cast<double>(ordem.size());
        state.counters[prefixo + "p50_ms"] = ordem[ordem.size() / 2];
        state.counters[prefixo + "p95_ms"] = ordem[std::min(ordem.size() - 1, ordem.size() * 95 / 100)];
        // Through a server the writes are the server's, not this process's: none to show.
        if (comPaginas)
            state.counters[prefixo + "escritas"] = static_cast<double>(paginas) / n;
        state.counters[prefixo + "transacoes"] = static_cast<double>(transacoes) / n;
        state.counters[prefixo + "preparos"] = static_cast<double>(preparos) / n;
    }
};

// The closing as the payment window runs it now, per sale (counters: p50, p95, page writes, transactions and
// statements prepared per closing).
void BM_FechamentoTresFormas(benchmark::State& state, Conexao& (*banco)()) {
    Ambiente& a = ambiente();
    Conexao& conexao = banco();
    prepararFechamento(conexao);
    const pos::Turno turno{7, 12, 1};
    Custos custos;
    pos::FechaVenda janela(conexao, a.sessao);
    benchmark::DoNotOptimize(pos::carregarTerminal(conexao, QStringLiteral("PDV1")));
    for (auto _ : state) {
        state.PauseTiming();
        const int venda = vendaParaFechar(a, conexao);
        state.ResumeTiming();
        custos.medir(conexao, [&] { fecharComoAJanela(janela, venda, turno); });
    }
    custos.contadores(state, {}, banco != &servidor);
}
BENCHMARK_CAPTURE(BM_FechamentoTresFormas, embutido, &embutido)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_FechamentoTresFormas, sem_resumo, &semResumo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_FechamentoTresFormas, servidor, &servidor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

void pisoFechamento(Conexao& conexao, int venda, const QList<int>& itens);

// Before, after and floor in turns on the embedded file, in one run: the machine's load falls on the three
// alike. "antes": the window's calls before it kept the typed amounts (fecharComoAntes), "depois": as they
// are (fecharComoAJanela), "piso": the same rows written in one transaction (BM_PisoFechamento). The argument
// is the years of sales kept (1 and 3).
void BM_FechamentoAntesDepoisPiso(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    Conexao& conexao = *a.conexao;
    prepararFechamento(conexao);
    const pos::Turno turno{7, 12, 1};
    Custos custos[3];
    // The window's service is the context's, kept from one closing to the next, and so is the terminal's row.
    pos::FechaVenda janela(conexao, a.sessao);
    benchmark::DoNotOptimize(pos::carregarTerminal(conexao, QStringLiteral("PDV1")));
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const int venda = vendaParaFechar(a, conexao);
            QList<int> itens;
            if (i == 2) {
                Consulta c(conexao, QStringLiteral("SELECT CODIGO FROM VENDAS_DETALHE WHERE FKVENDA = :V"));
                c.bind(QStringLiteral(":V"), venda).executar();
                while (c.proximo())
                    itens << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
            }
            custos[i].medir(conexao, [&] {
                pos::FechaVenda f(conexao, a.sessao);
                if (i == 0)
                    fecharComoAntes(f, conexao, venda, turno);
                else if (i == 1)
                    fecharComoAJanela(janela, venda, turno);
                else
                    pisoFechamento(conexao, venda, itens);
            });
        }
    }
    custos[0].contadores(state, "antes_", true);
    custos[1].contadores(state, "depois_", true);
    custos[2].contadores(state, "piso_", true);
}
BENCHMARK(BM_FechamentoAntesDepoisPiso)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

// Floor: the rows the same closing stores (three payment lines, the discount on the five items, the sale row
// finished with its cash and change, seven card rows of the cash book, the cash deposit and the register
// movement), written out in one transaction with one commit, nothing read.
void pisoFechamento(Conexao& conexao, int venda, const QList<int>& itens) {
    // Below every key the closings take (the greatest plus one): the two never meet.
    static int chave = -50000000;
    Transacao t(conexao);
    const char* const linhas[][5] = {
        {"1", "D", "30", "10", "20"}, {"2", "C", "50", "0", "50"}, {"3", "E", "30", "0", "30"}};
    for (const auto& l : linhas)
        conexao.executar(QStringLiteral("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, "
                                        "TROCO, FK_USUARIO, FEZ_TEF, TIPO, SITUACAO, TOTAL) VALUES (:C, :V, "
                                        ":F, :VALOR, :TROCO, 1, 'N', :T, 'F', :TOTAL)"),
                         {{QStringLiteral(":C"), ++chave},
                          {QStringLiteral(":V"), venda},
                          {QStringLiteral(":F"), QString::fromLatin1(l[0])},
                          {QStringLiteral(":VALOR"), QString::fromLatin1(l[2])},
                          {QStringLiteral(":TROCO"), QString::fromLatin1(l[3])},
                          {QStringLiteral(":T"), QString::fromLatin1(l[1])},
                          {QStringLiteral(":TOTAL"), QString::fromLatin1(l[4])}});
    for (int item : itens)
        conexao.executar(QStringLiteral("UPDATE VENDAS_DETALHE SET VDESCONTO = 0, ACRESCIMO = 0, VFRETE = 0, "
                                        "TOTAL = 20 WHERE CODIGO = :C"),
                         {{QStringLiteral(":C"), item}});
    conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET DINHEIRO = 30, TROCO = 10, SITUACAO = 'F', "
                                    "TIPO = 'V', FLAG_NFCE = 'N', LOTE = 12 WHERE CODIGO = :V"),
                     {{QStringLiteral(":V"), venda}});
    for (int i = 0; i < 8; ++i)
        financeiro::lancarLinhaCaixa(conexao, {{QStringLiteral("CODIGO"), ++chave},
                                               {QStringLiteral("EMPRESA"), 1},
                                               {QStringLiteral("EMISSAO"), QDate::currentDate()},
                                               {QStringLiteral("HORA_EMISSAO"), QTime::currentTime()},
                                               {QStringLiteral("DT_CADASTRO"), QDate::currentDate()},
                                               {QStringLiteral("DOC"), QString::number(venda)},
                                               {QStringLiteral("HISTORICO"), QStringLiteral("VENDA")},
                                               {QStringLiteral("ENTRADA"), 10},
                                               {QStringLiteral("SAIDA"), 0},
                                               {QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("CC")},
                                               {QStringLiteral("FKPLANO"), 2},
                                               {QStringLiteral("FKCONTA"), 1},
                                               {QStringLiteral("FPG"), 2},
                                               {QStringLiteral("FKVENDA"), venda},
                                               {QStringLiteral("ID_USUARIO"), 1},
                                               {QStringLiteral("TRANSFERENCIA"), 0}});
    conexao.executar(QStringLiteral("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, ID_USUARIO, "
                                    "HISTORICO, DATA, HORA, ENTRADA, TROCA, SAIDA, FKVENDA, LOTE) VALUES "
                                    "(:C, 7, 1, 'VENDA', CURRENT_DATE, CURRENT_TIME, 100, 0, 0, :V, 12)"),
                     {{QStringLiteral(":C"), ++chave}, {QStringLiteral(":V"), venda}});
    t.commit();
}

void BM_PisoFechamento(benchmark::State& state, Conexao& (*banco)()) {
    Ambiente& a = ambiente();
    Conexao& conexao = banco();
    prepararFechamento(conexao);
    std::vector<double> ms;
    qint64 paginas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int venda = vendaParaFechar(a, conexao);
        QList<int> itens;
        {
            Consulta c(conexao, QStringLiteral("SELECT CODIGO FROM VENDAS_DETALHE WHERE FKVENDA = :V"));
            c.bind(QStringLiteral(":V"), venda).executar();
            while (c.proximo())
                itens << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        }
        state.ResumeTiming();
        const qint64 antes = escritas();
        QElapsedTimer relogio;
        relogio.start();
        pisoFechamento(conexao, venda, itens);
        ms.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        paginas += escritas() - antes;
    }
    percentis(state, ms, paginas);
}
BENCHMARK_CAPTURE(BM_PisoFechamento, embutido, &embutido)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_PisoFechamento, servidor, &servidor)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

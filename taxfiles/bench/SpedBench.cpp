// Times a month of documents (n purchases, n NF-e and n NFC-e of one item each, n = 10,000 and 100,000)
// staged and written as the EFD ICMS/IPI and the EFD Contribuições files, beside the floor: the same staging
// rows (a document and an item each) inserted bare in one transaction, without reading, mapping or writing a
// file. The peak memory of one size alone: --benchmark_filter='/100000' under /usr/bin/time -v.
#include "FirebirdEmbutido.h"
#include "GeraSped.h"
#include "Programa.h"
#include "Schema.h"
#include "Sintegra.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    int PorTipo;

    explicit Ambiente(int porTipo) : PorTipo(porTipo) {
        static int argc = 1;
        static char nome[] = "sped_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ortaga::prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        conexao = std::make_unique<ortaga::Conexao>();
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        ortaga::Conexao& c = *conexao;
        c.executar(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
            "CEP, FONE,"
            " FUNDACAO, ID_CIDADE) VALUES (1, 'MATRIZ', 'LOJA LTDA', 'LOJA', '11222333000181', "
            "'110042490114',"
            " 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', '1133334444', '2020-01-01', 3550308)"));
        c.executar(
            QStringLiteral("INSERT INTO CONTADOR (CODIGO, NOME, CNPJ, CRC, COD_MUN) VALUES (1, 'CONTADOR',"
                           " '52998224725', 'SP1', 3550308)"));
        c.executar(
            QStringLiteral("UPDATE OR INSERT INTO CFOP (CODIGO, TIPO) VALUES (5102, 'S') MATCHING (CODIGO)"));
        c.executar(QStringLiteral(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN,"
            " MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (1, 1, "
            "'JURIDICA',"
            " '12345678000195', '', 'FORNECEDOR', 'F', 'RUA', '1', 'CENTRO', 3550308, 'SAO PAULO', 'SP',"
            " '01001000', 'S', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')"));
        // 2,000 products; each document has one item of one of them.
        c.executar(QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                       "ULT_COMPRA_ANTERIOR,"
                       " PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, "
                       "QTD_MIN, ALIQ_ICM,"
                       " ALIQ_PIS, ALIQ_COF, UNIDADE, NCM, TIPO) VALUES (1, :I, 'PRODUTO ' || :I, 1, "
                       "CURRENT_DATE, 0, 0, 1,"
                       " 30, 2, 0, 0, 0, 1, 18, 0, 0, 'UN', '22021000', '00-MERCADORIA'); I = I + 1; END END")
                       .arg(2000));
        c.executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D DATE; BEGIN WHILE (I <= %1) DO BEGIN "
                "D = DATEADD(MOD(I, 28) DAY TO DATE '2024-03-01'); "
                "INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, DTEMISSAO, DTENTRADA, MODELO, SERIE, NR_NOTA, "
                "STATUS,"
                " TOTAL, GERA_CP, GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, "
                "DESPESAS,"
                " DESCONTO, BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, "
                "TOTAL_PIS, BASE_COF,"
                " TOTAL_COF) VALUES (:I, 1, 1, :D, :D, '55', '1', :I, 'F', 10, 'N', 'S', 'N', 'N', 'S', 'N', "
                "10, 0,"
                " 0, 0, 0, 10, 1.8, 0, 0, 0, 0, 10, 0.17, 10, 0.76); "
                "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, VL_UNITARIO, "
                "VL_ITEM, CFOP,"
                " CST_ICM, CSOSN, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, VL_IPI, "
                "BASE_PIS,"
                " ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO, CST_PIS, "
                "CST_COF,"
                " CST_IPI) VALUES (:I, :I, 1, 1, MOD(:I, 2000) + 1, 1, 10, 10, '1102', '000', '', 10, 18, "
                "1.8, 0, 0,"
                " 0, 0, 0, 10, 1.65, 0.17, 10, 7.6, 0.76, 0, 0, 0, 0, '01', '01', '49'); "
                "INSERT INTO NFE_MASTER (CODIGO, NUMERO, MODELO, SERIE, DATA_EMISSAO, SITUACAO, FKEMPRESA, "
                "ID_EMITENTE,"
                " ID_CLIENTE, MOVIMENTO, CFOP, TOTAL, SUBTOTAL, BASEICMS, TOTALICMS) VALUES (:I, :I, '55', "
                "'1', :D,"
                " '2', 1, 1, 1, 'S', 5102, 20, 20, 20, 3.6); "
                "INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ITEM, ID_PRODUTO, CFOP, CST, QTD, TOTAL, BASE_ICMS, "
                "ALIQ_ICMS,"
                " VALOR_ICMS, CST_PIS, CST_COFINS, UNIDADE) VALUES (:I, :I, 1, MOD(:I, 2000) + 1, '5102', "
                "'000', 1,"
                " 20, 20, 18, 3.6, '01', '01', 'UN'); "
                "INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, MODELO, DATA_EMISSAO, SITUACAO, FKEMPRESA, "
                "ID_EMITENTE,"
                " TOTAL, SUBTOTAL, BASEICMS, TOTALICMS) VALUES (:I, :I, '1', '65', :D, 'T', 1, 1, 5, 5, 5, "
                "0.9); "
                "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, CFOP, CST, QTD, VALOR_ITEM, "
                "VDESCONTO,"
                " BASE_ICMS, ALIQ_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS, UNIDADE) VALUES (:I, :I, 1, MOD(:I, "
                "2000) + 1,"
                " '5102', '000', 1, 5, 0, 5, 18, 0.9, '01', '01', 'UN'); "
                "I = I + 1; END END")
                .arg(PorTipo));
    }

    ortaga::taxfiles::ParametrosSped parametros() const {
        ortaga::taxfiles::ParametrosSped p;
        p.empresa = 1;
        p.contador = 1;
        p.usuario = 1;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        p.hoje = QDate(2024, 4, 10);
        return p;
    }
    QString saida() const { return QDir(pasta.path()).filePath(QStringLiteral("Sped")); }
};

// Prints how long each step of a run took (stderr), to show where the time goes.
ortaga::taxfiles::ProgressoSped etapas() {
    auto relogio = std::make_shared<QElapsedTimer>();
    auto anterior = std::make_shared<QString>();
    relogio->start();
    return [relogio, anterior](int, int, const QString& etapa) {
        if (!anterior->isEmpty())
            std::fprintf(stderr, "  %-24s %6lld ms\n", qPrintable(*anterior), relogio->restart());
        *anterior = etapa;
    };
}

// One database per size, made at its first benchmark. After the last benchmark their connections close and
// the engine ends before their temporary folders go (static destructors after main).
struct Ambientes {
    std::map<int, std::unique_ptr<Ambiente>> porTamanho;
    ~Ambientes() {
        porTamanho.clear();
        ortaga::encerrarFirebird();
    }
};

Ambiente& ambiente(int porTipo) {
    // Qt's list of connections is made first, so that it is destroyed after the databases' connections.
    static const bool conexoesDoQt = !QSqlDatabase::connectionNames().contains(QString());
    static Ambientes ambientes;
    Q_UNUSED(conexoesDoQt);
    // The connections of every size share one name: a new size's database replaces the earlier one, which
    // is closed first so that no benchmark runs on another size's rows.
    if (!ambientes.porTamanho.contains(porTipo))
        ambientes.porTamanho.clear();
    auto& a = ambientes.porTamanho[porTipo];
    if (!a)
        a = std::make_unique<Ambiente>(porTipo);
    return *a;
}

void BM_SpedFiscalMes(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto progresso = etapas();
        benchmark::DoNotOptimize(
            ortaga::taxfiles::gerarSpedFiscal(*a.conexao, a.parametros(), a.saida(), progresso));
        progresso(0, 0, QString()); // the last step's time
    }
}
BENCHMARK(BM_SpedFiscalMes)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

void BM_SpedContribuicoesMes(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto progresso = etapas();
        benchmark::DoNotOptimize(
            ortaga::taxfiles::gerarSpedContribuicoes(*a.conexao, a.parametros(), a.saida(), progresso));
        progresso(0, 0, QString()); // the last step's time
    }
}
BENCHMARK(BM_SpedContribuicoesMes)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

// The Sintegra file of the same month.
void BM_SintegraMes(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    ortaga::taxfiles::ParametrosSintegra p;
    p.empresa = 1;
    p.inicio = QDate(2024, 3, 1);
    p.fim = QDate(2024, 3, 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(ortaga::taxfiles::gerarSintegra(*a.conexao, p, a.saida()));
}
BENCHMARK(BM_SintegraMes)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

// Floor: a document row and an item row for each document of the month inserted bare, in one transaction,
// then removed.
void BM_PisoInsercoesNumaTransacao(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    const int PorTipo = a.PorTipo;
    for (auto _ : state) {
        ortaga::Transacao t(*a.conexao);
        ortaga::Consulta d(*a.conexao,
                           QStringLiteral("INSERT INTO SPED_C100 (CODIGO, FK_SPED, IND_OPER, COD_MOD,"
                                          " NUM_DOC, VL_DOC) VALUES (:C, -1, '0', '55', :C, 10)"));
        ortaga::Consulta i(*a.conexao,
                           QStringLiteral("INSERT INTO SPED_C170 (CODIGO, FK_C100, FK_PRODUTO, VL_ITEM)"
                                          " VALUES (:C, :D, 1, 10)"));
        for (int n = 1; n <= 3 * PorTipo; ++n) {
            d.query().bindValue(QStringLiteral(":C"), -n);
            d.executar();
            i.query().bindValue(QStringLiteral(":C"), -n);
            i.query().bindValue(QStringLiteral(":D"), -n);
            i.executar();
        }
        a.conexao->executar(QStringLiteral("DELETE FROM SPED_C170 WHERE CODIGO < 0"));
        a.conexao->executar(QStringLiteral("DELETE FROM SPED_C100 WHERE CODIGO < 0"));
        t.commit();
    }
}
BENCHMARK(BM_PisoInsercoesNumaTransacao)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

// The larger month after every benchmark of the smaller one: each size's database is made once.
BENCHMARK(BM_SpedFiscalMes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_SpedContribuicoesMes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_SintegraMes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_PisoInsercoesNumaTransacao)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

} // namespace

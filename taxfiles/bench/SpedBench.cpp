// Times a month of documents (n purchases, n NF-e and n NFC-e of one item each, n = 10,000 and 100,000)
// staged and written as the EFD ICMS/IPI and the EFD Contribuições files, beside two floors:
// - BM_PisoInsercoesNumaTransacao, kept as it was for comparison with earlier figures: a narrow document
//   row and a narrow item row for each document of the month inserted bare in one transaction.
// - BM_PisoEstagioDoMes, the bare staging of the month: every row the month's EFD ICMS/IPI staged (in every
//   SPED_* table, with all its columns) read into memory beforehand, then inserted again through prepared
//   statements with bound values, in one transaction, under negated keys; without reading the documents,
//   mapping or writing a file.
// - BM_SpedFiscalSegundaGeracao, the month's EFD ICMS/IPI run again (the previous run's staging rows deleted
//   and staged anew), with the time of "Preparando a geração" (`preparo_ms`) and of the whole staging up to
//   the reading (`estagio_ms`), beside BM_PisoSegundoEstagioDoMes: the same staged rows, committed before,
//   deleted by their key range (`apagar_ms`) and inserted again, in one transaction.
// The peak memory of one size alone: --benchmark_filter='/100000' under /usr/bin/time -v.
#include "FirebirdEmbutido.h"
#include "GeraSped.h"
#include "Programa.h"
#include "Schema.h"
#include "Sintegra.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <time.h>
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

// One column of staged rows, kept small: each distinct value once (integers as integers, text as UTF-8 in
// one buffer), and per row its index in as few bytes as the count of values needs. Most staged columns hold
// a handful of values; one that passes `MaximoBuscado` distinct values (a key, a document's number) stops
// being looked up and keeps each further value as it comes, so that reading needs no map of every row.
class ColunaEstagiada {
public:
    void acrescentar(const QVariant& v) {
        guardarIndice(indiceDe(v));
        ++m_linhas;
    }
    QVariant valor(std::size_t linha) const {
        std::uint32_t i = 0;
        for (int b = 0; b < m_largura; ++b)
            i |= static_cast<std::uint32_t>(m_indices[linha * m_largura + b]) << (8 * b);
        const std::uint32_t lugar = m_lugares[i];
        switch (m_tipos[i]) {
        case Inteiro:
            return QVariant(static_cast<int>(m_inteiros[lugar]));
        case Inteiro64:
            return QVariant(m_inteiros[lugar]);
        case Texto:
            return QVariant(
                QString::fromUtf8(m_textos.data() + m_inicios[lugar],
                                  static_cast<qsizetype>(m_inicios[lugar + 1] - m_inicios[lugar])));
        default:
            return m_outros[lugar];
        }
    }
    // The look-up maps are needed only while reading.
    void fecharLeitura() {
        m_buscaInteiros = {};
        m_buscaOutros = {};
    }

private:
    enum Tipo : std::uint8_t { Inteiro, Inteiro64, Texto, Outro };
    static constexpr std::size_t MaximoBuscado = 4096;

    std::uint32_t novo(Tipo tipo, std::uint32_t lugar) {
        m_tipos.push_back(tipo);
        m_lugares.push_back(lugar);
        return static_cast<std::uint32_t>(m_tipos.size() - 1);
    }
    std::uint32_t indiceDe(const QVariant& v) {
        const bool buscar = m_tipos.size() < MaximoBuscado;
        const int tipo = v.isNull() ? QMetaType::UnknownType : v.typeId();
        // Integers keep their width: the driver binds each kind its own way.
        if (tipo == QMetaType::Int || tipo == QMetaType::LongLong) {
            const qint64 n = v.toLongLong();
            if (buscar)
                if (const auto it = m_buscaInteiros.find(n); it != m_buscaInteiros.end())
                    return it->second;
            m_inteiros.push_back(n);
            const std::uint32_t i = novo(tipo == QMetaType::Int ? Inteiro : Inteiro64,
                                         static_cast<std::uint32_t>(m_inteiros.size() - 1));
            if (buscar)
                m_buscaInteiros.emplace(n, i);
            return i;
        }
        // Text (NUMERIC comes as exact text), dates, nulls and the rest by their type and text.
        const QString chave = QString::number(tipo) + QLatin1Char('|') + v.toString();
        if (buscar)
            if (const auto it = m_buscaOutros.constFind(chave); it != m_buscaOutros.cend())
                return it.value();
        std::uint32_t i = 0;
        if (tipo == QMetaType::QString) {
            if (m_inicios.empty())
                m_inicios.push_back(0);
            m_textos += v.toString().toStdString();
            m_inicios.push_back(m_textos.size());
            i = novo(Texto, static_cast<std::uint32_t>(m_inicios.size() - 2));
        } else {
            m_outros.push_back(v);
            i = novo(Outro, static_cast<std::uint32_t>(m_outros.size() - 1));
        }
        if (buscar)
            m_buscaOutros.insert(chave, i);
        return i;
    }
    void guardarIndice(std::uint32_t i) {
        const int precisa = i < 0x100u ? 1 : i < 0x10000u ? 2 : 4;
        if (precisa > m_largura)
            alargar(precisa);
        for (int b = 0; b < m_largura; ++b)
            m_indices.push_back(static_cast<std::uint8_t>(i >> (8 * b)));
    }
    void alargar(int largura) {
        std::vector<std::uint8_t> maiores;
        maiores.reserve(m_linhas * static_cast<std::size_t>(largura));
        for (std::size_t l = 0; l < m_linhas; ++l)
            for (int b = 0; b < largura; ++b)
                maiores.push_back(b < m_largura ? m_indices[l * m_largura + b] : 0);
        m_indices = std::move(maiores);
        m_largura = largura;
    }

    // Each distinct value: its kind and its place among the values of that kind.
    std::vector<std::uint8_t> m_tipos;
    std::vector<std::uint32_t> m_lugares;
    std::vector<qint64> m_inteiros;
    std::string m_textos;
    std::vector<std::size_t> m_inicios;
    std::vector<QVariant> m_outros;
    // Per row, the index of its value.
    std::vector<std::uint8_t> m_indices;
    int m_largura = 1;
    std::size_t m_linhas = 0;
    std::unordered_map<qint64, std::uint32_t> m_buscaInteiros;
    QHash<QString, std::uint32_t> m_buscaOutros;
};

// The rows of one staging table that belong to one generation, with all their columns.
struct TabelaEstagiada {
    QString nome;
    QStringList colunas;
    std::vector<ColunaEstagiada> valores;
    std::vector<bool> chaveDeCopia; // the key and the keys of other staged rows: negated in the copies
    std::size_t linhas = 0;
};

// Columns that hold a key of a staged row (the generation's row included).
bool chaveEstagiada(const QString& coluna) {
    static const QStringList chaves = {QStringLiteral("CODIGO"),     QStringLiteral("FK_SPED"),
                                       QStringLiteral("FK_C100"),    QStringLiteral("FK_H005"),
                                       QStringLiteral("FK_UNIDADE"), QStringLiteral("FK_PARTICIPANTES")};
    return chaves.contains(coluna);
}

// Every row the latest generation staged, read table by table, parents before children. A table takes part
// by its tie to the generation: its own key (SPED), FK_SPED, or FK_C100 / FK_H005 to a staged parent.
std::vector<TabelaEstagiada> lerEstagioDaGeracao(ortaga::Conexao& c) {
    ortaga::Consulta g(c, QStringLiteral("SELECT FIRST 1 FK_SPED FROM SPED_C100 ORDER BY CODIGO DESC"));
    g.executar();
    if (!g.proximo())
        return {};
    const qint64 geracao = g.valor(0).toLongLong();

    std::map<QString, QStringList> colunasPorTabela;
    ortaga::Consulta campos(
        c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"
                          " WHERE RDB$RELATION_NAME STARTING WITH 'SPED' ORDER BY 1, RDB$FIELD_POSITION"));
    campos.executar();
    while (campos.proximo())
        colunasPorTabela[campos.valor(0).toString()] << campos.valor(1).toString();

    std::vector<std::pair<QString, QString>> origens; // table, FROM ... WHERE of its generation's rows
    std::vector<std::pair<QString, QString>> filhas;
    for (const auto& [tabela, colunas] : colunasPorTabela) {
        if (tabela == QStringLiteral("SPED"))
            origens.insert(origens.begin(), {tabela, QStringLiteral("SPED X WHERE X.CODIGO = :G")});
        else if (colunas.contains(QStringLiteral("FK_SPED")))
            origens.emplace_back(tabela, QStringLiteral("%1 X WHERE X.FK_SPED = :G").arg(tabela));
        else if (colunas.contains(QStringLiteral("FK_C100")))
            filhas.emplace_back(tabela, QStringLiteral("%1 X JOIN SPED_C100 P ON P.CODIGO = X.FK_C100"
                                                       " WHERE P.FK_SPED = :G")
                                            .arg(tabela));
        else if (colunas.contains(QStringLiteral("FK_H005")))
            filhas.emplace_back(tabela, QStringLiteral("%1 X JOIN SPED_H005 P ON P.CODIGO = X.FK_H005"
                                                       " WHERE P.FK_SPED = :G")
                                            .arg(tabela));
    }
    origens.insert(origens.end(), filhas.begin(), filhas.end());

    std::vector<TabelaEstagiada> tabelas;
    for (const auto& [tabela, origem] : origens) {
        TabelaEstagiada t;
        t.nome = tabela;
        t.colunas = colunasPorTabela[tabela];
        t.valores.resize(t.colunas.size());
        for (const QString& coluna : t.colunas)
            t.chaveDeCopia.push_back(chaveEstagiada(coluna));
        QStringList lidas;
        for (const QString& coluna : t.colunas)
            lidas << QStringLiteral("X.") + coluna;
        ortaga::Consulta linhas(c, QStringLiteral("SELECT %1 FROM %2 ORDER BY X.CODIGO")
                                       .arg(lidas.join(QStringLiteral(", ")), origem));
        linhas.bind(QStringLiteral(":G"), geracao);
        linhas.executar();
        while (linhas.proximo()) {
            for (qsizetype k = 0; k < t.colunas.size(); ++k)
                t.valores[k].acrescentar(linhas.valor(static_cast<int>(k)));
            ++t.linhas;
        }
        for (ColunaEstagiada& coluna : t.valores)
            coluna.fecharLeitura();
        if (t.linhas > 0)
            tabelas.push_back(std::move(t));
    }
    return tabelas;
}

// Every row the month's EFD ICMS/IPI staged, read once per size after one run of it; a new size's rows
// replace the earlier ones.
const std::vector<TabelaEstagiada>& estagioDoMes(Ambiente& a) {
    static std::map<int, std::vector<TabelaEstagiada>> lidas;
    if (!lidas.contains(a.PorTipo)) {
        lidas.clear();
        ortaga::taxfiles::gerarSpedFiscal(*a.conexao, a.parametros(), a.saida());
        lidas[a.PorTipo] = lerEstagioDaGeracao(*a.conexao);
        for (const TabelaEstagiada& t : lidas[a.PorTipo])
            std::fprintf(stderr, "  %-24s %8zu linhas, %2lld colunas\n", qPrintable(t.nome), t.linhas,
                         static_cast<long long>(t.colunas.size()));
    }
    return lidas[a.PorTipo];
}

std::size_t linhasEstagiadas(const std::vector<TabelaEstagiada>& tabelas) {
    std::size_t total = 0;
    for (const TabelaEstagiada& t : tabelas)
        total += t.linhas;
    return total;
}

// Inserts the staged rows again, parents first, under negated keys, through prepared statements with bound
// values, in the caller's transaction. With `state`, making each block's values ready is left untimed.
void inserirCopias(ortaga::Conexao& conexao, const std::vector<TabelaEstagiada>& tabelas,
                   benchmark::State* state) {
    constexpr std::size_t LinhasPorBloco = 8192;
    std::vector<QVariant> bloco;
    for (const TabelaEstagiada& tabela : tabelas) {
        QStringList marcas;
        for (qsizetype k = 0; k < tabela.colunas.size(); ++k)
            marcas << QStringLiteral(":P%1").arg(k);
        ortaga::Consulta ins(conexao, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(tabela.nome, tabela.colunas.join(QStringLiteral(", ")),
                                               marcas.join(QStringLiteral(", "))));
        for (std::size_t inicio = 0; inicio < tabela.linhas; inicio += LinhasPorBloco) {
            const std::size_t fim = std::min(tabela.linhas, inicio + LinhasPorBloco);
            if (state)
                state->PauseTiming();
            bloco.clear();
            for (std::size_t l = inicio; l < fim; ++l)
                for (qsizetype k = 0; k < tabela.colunas.size(); ++k) {
                    QVariant v = tabela.valores[k].valor(l);
                    if (tabela.chaveDeCopia[k] && !v.isNull() && v.toLongLong() > 0)
                        v = v.typeId() == QMetaType::Int ? QVariant(-v.toInt()) : QVariant(-v.toLongLong());
                    bloco.push_back(std::move(v));
                }
            if (state)
                state->ResumeTiming();
            std::size_t n = 0;
            for (std::size_t l = inicio; l < fim; ++l) {
                for (qsizetype k = 0; k < tabela.colunas.size(); ++k)
                    ins.query().bindValue(static_cast<int>(k), bloco[n++]);
                ins.executar();
            }
        }
    }
}

// Deletes the copies, children first: one statement per table over its key range.
void apagarCopias(ortaga::Conexao& conexao, const std::vector<TabelaEstagiada>& tabelas) {
    for (auto it = tabelas.rbegin(); it != tabelas.rend(); ++it)
        conexao.executar(QStringLiteral("DELETE FROM %1 WHERE CODIGO < 0").arg(it->nome));
}

// The copies removed untimed, in a transaction of their own, so that each repetition starts alike.
void removerCopiasSemTempo(benchmark::State& state, ortaga::Conexao& conexao,
                           const std::vector<TabelaEstagiada>& tabelas) {
    state.PauseTiming();
    {
        ortaga::Transacao limpeza(conexao);
        apagarCopias(conexao, tabelas);
        limpeza.commit();
    }
    state.ResumeTiming();
}

// Reads every row of the staging tables once, so that the engine collects the versions earlier deletes left
// behind: the timed deletes then meet only the rows they remove.
void recolherVersoes(ortaga::Conexao& conexao, const std::vector<TabelaEstagiada>& tabelas) {
    for (const TabelaEstagiada& t : tabelas) {
        ortaga::Consulta c(conexao, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.nome));
        c.executar();
        c.proximo();
    }
}

// Floor: the bare staging of the month. Before timing, the month's EFD ICMS/IPI runs once and every row it
// staged is read into memory; timed: all of them inserted again in one transaction, with prepared
// statements and bound values, their keys and the keys they hold of other staged rows negated, then the
// commit. The copies are removed untimed, so each repetition starts alike.
void BM_PisoEstagioDoMes(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    const std::vector<TabelaEstagiada>& tabelas = estagioDoMes(a);
    const std::size_t total = linhasEstagiadas(tabelas);
    if (total == 0)
        return state.SkipWithError("nada estagiado");
    for (auto _ : state) {
        ortaga::Transacao t(*a.conexao);
        inserirCopias(*a.conexao, tabelas, &state);
        t.commit();

        removerCopiasSemTempo(state, *a.conexao, tabelas);
    }
    state.counters["linhas"] = static_cast<double>(total);
}
BENCHMARK(BM_PisoEstagioDoMes)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

// Milliseconds of a run's preparation (from "Preparando a geração" to the first import) and of its whole
// staging (to "Lendo os registros"), on the clock and in the process's CPU time (the embedded engine runs in
// it): the CPU time tells the engine's work apart from waiting on a disk the machine's other jobs share.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
struct TemposEstagio {
    double preparo = 0, estagio = 0, preparoCpu = 0, estagioCpu = 0;
};
ortaga::taxfiles::ProgressoSped medirEstagio(TemposEstagio& tempos) {
    auto relogio = std::make_shared<QElapsedTimer>();
    auto cpu = std::make_shared<double>(0);
    auto preparando = std::make_shared<bool>(false);
    return [relogio, cpu, preparando, &tempos](int, int, const QString& etapa) {
        if (etapa == QStringLiteral("Preparando a geração")) {
            relogio->start();
            *cpu = cpuMs();
            *preparando = true;
        } else if (*preparando) {
            tempos.preparo = static_cast<double>(relogio->nsecsElapsed()) / 1e6;
            tempos.preparoCpu = cpuMs() - *cpu;
            *preparando = false;
        }
        if (etapa == QStringLiteral("Lendo os registros")) {
            tempos.estagio = static_cast<double>(relogio->nsecsElapsed()) / 1e6;
            tempos.estagioCpu = cpuMs() - *cpu;
        }
    };
}

// The month's EFD ICMS/IPI generated again: the run replaces the rows an earlier run of the month staged.
// A month never generated in this database is generated once first, untimed.
void BM_SpedFiscalSegundaGeracao(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    const auto p = a.parametros();
    if (!ortaga::taxfiles::spedFiscalGerado(*a.conexao, p.empresa, p.inicio, p.fim))
        ortaga::taxfiles::gerarSpedFiscal(*a.conexao, p, a.saida());
    TemposEstagio tempos;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ortaga::taxfiles::gerarSpedFiscal(*a.conexao, p, a.saida(), medirEstagio(tempos)));
    state.counters["preparo_ms"] = tempos.preparo;
    state.counters["estagio_ms"] = tempos.estagio;
    state.counters["preparo_cpu_ms"] = tempos.preparoCpu;
    state.counters["estagio_cpu_ms"] = tempos.estagioCpu;
}
BENCHMARK(BM_SpedFiscalSegundaGeracao)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

// Floor of the second run's staging: the month's staged rows, inserted and committed beforehand (untimed, on
// tables without the versions of earlier deletes), deleted by the cheapest statement (each table's key range
// of the copies, children first) and inserted again, all in one transaction, then the commit. `apagar_ms`
// and `apagar_cpu_ms`: the deletes alone.
void BM_PisoSegundoEstagioDoMes(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    const std::vector<TabelaEstagiada>& tabelas = estagioDoMes(a);
    const std::size_t total = linhasEstagiadas(tabelas);
    if (total == 0)
        return state.SkipWithError("nada estagiado");
    double apagar = 0, apagarCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        recolherVersoes(*a.conexao, tabelas);
        {
            ortaga::Transacao antes(*a.conexao);
            inserirCopias(*a.conexao, tabelas, nullptr);
            antes.commit();
        }
        state.ResumeTiming();
        QElapsedTimer relogio;
        relogio.start();
        const double cpu = cpuMs();
        ortaga::Transacao t(*a.conexao);
        apagarCopias(*a.conexao, tabelas);
        apagar = static_cast<double>(relogio.nsecsElapsed()) / 1e6;
        apagarCpu = cpuMs() - cpu;
        inserirCopias(*a.conexao, tabelas, &state);
        t.commit();

        removerCopiasSemTempo(state, *a.conexao, tabelas);
    }
    state.counters["linhas"] = static_cast<double>(total);
    state.counters["apagar_ms"] = apagar;
    state.counters["apagar_cpu_ms"] = apagarCpu;
}
BENCHMARK(BM_PisoSegundoEstagioDoMes)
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

BENCHMARK(BM_PisoEstagioDoMes)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_SpedFiscalSegundaGeracao)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);
BENCHMARK(BM_PisoSegundoEstagioDoMes)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

} // namespace

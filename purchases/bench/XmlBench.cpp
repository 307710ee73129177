// Times a supplier's NF-e of 990 items (and of 99) read into the staging rows of a purchase (parse,
// signature and protocol checks, supplier, the staged items with their product links), beside floors
// measured in the same run: the parse and signature check alone, as many bare inserts of staged items in one
// transaction, and both together (the goal's floor); and the parse and signature check with the very rows
// the reading stages written plainly in one transaction. The argument is the document's number of items.
#include "FirebirdEmbutido.h"
#include "NotaTeste.h"
#include "Programa.h"
#include "Schema.h"
#include "ServidorHttps.h"
#include "XmlCompras.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

// Rows of a table as a query gives them, exact numbers as the Decimal of their column's places.
struct Linhas {
    QStringList colunas;
    QList<QList<QVariant>> valores;
};

Linhas lerLinhas(ortaga::Conexao& conexao, const QString& tabela, const QString& filtro) {
    QHash<QString, int> casas;
    ortaga::Consulta e(conexao,
                       QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), -F.RDB$FIELD_SCALE FROM "
                                      "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                      "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :T"));
    e.bind(QStringLiteral(":T"), tabela).executar();
    while (e.proximo())
        casas.insert(e.valor(0).toString(), e.valor(1).toInt());
    ortaga::Consulta c(conexao, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, filtro));
    c.executar();
    Linhas r;
    r.colunas = c.colunas();
    while (c.proximo()) {
        QList<QVariant> linha;
        for (qsizetype i = 0; i < r.colunas.size(); ++i) {
            QVariant v = c.valor(static_cast<int>(i));
            const QString texto = v.toString();
            switch (v.isNull() ? 0 : casas.value(r.colunas[i])) {
            case 2:
                v = QVariant::fromValue(ortaga::Decimal<2>::parse(texto).value());
                break;
            case 4:
                v = QVariant::fromValue(ortaga::Decimal<4>::parse(texto).value());
                break;
            case 10:
                v = QVariant::fromValue(ortaga::Decimal<10>::parse(texto).value());
                break;
            default:
                break;
            }
            linha << v;
        }
        r.valores << linha;
    }
    return r;
}

// INSERT of every column of `l`.
QString comandoInsercao(const QString& tabela, const Linhas& l) {
    QStringList marcadores;
    for (const QString& c : l.colunas)
        marcadores << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, l.colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
}

struct Ambiente {
    const int itens;
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    ortaga::Sessao sessao;
    QByteArray xml;
    // The rows the reading stages for this document (under keys and a header of their own).
    Linhas cabecalho, detalhes, duplicatas;

    explicit Ambiente(int quantos) : itens(quantos) {
        static int argc = 1;
        static char nome[] = "xml_compras_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        static const bool raiz = [] {
            ortaga::prepararRaizFirebird(
                QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
            return true;
        }();
        Q_UNUSED(raiz);
        ortaga::definirPastaPrograma(pasta.path());
        // The sample is signed under the test authority, installed where the program keeps ICP-Brasil's.
        ortaga::test::instalarAutoridadeTeste(pasta.path());
        const QString banco = QDir(pasta.path()).filePath("bench.fdb");
        ortaga::criarBancoNovo(banco, "SYSDBA", "x");
        conexao = std::make_unique<ortaga::Conexao>(QStringLiteral("Compras%1").arg(itens));
        conexao->configurar(QString(), banco, "SYSDBA", "x");
        conexao->conectar();
        conexao->executar(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
            "CEP, FONE, "
            "FUNDACAO, LUCRO_PADRAO, RATEAR_FRETE) VALUES (1, 'MATRIZ', 'LOJA', 'LOJA', "
            "'11.444.777/0001-61', "
            "'ISENTO', 'RUA', 'CENTRO', 'CIDADE', 'SC', '88000000', '4800000000', '2020-01-01', 30, 'S')"));
        // Every product of the document is the shop's and half of them are already linked.
        conexao->executar(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO "
                                         "BEGIN INSERT INTO PRODUTO (EMPRESA, "
                                         "CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                                         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, "
                                         "PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, "
                                         "ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, "
                                         "'PRODUTO ' || :I, 1, CURRENT_DATE, 0, 0, 1, 30, 2, 0, 0, 0, 1, 18, "
                                         "0, 0); I = I + 1; END END")
                              .arg(itens));
        ortaga::test::NotaAmostra nota;
        nota.itens.clear();
        for (int i = 1; i <= itens; ++i) {
            ortaga::test::ItemAmostra item;
            item.cProd = QStringLiteral("P%1").arg(i);
            item.xProd = QStringLiteral("Produto do fornecedor %1").arg(i);
            nota.itens << item;
        }
        xml = nota.xml();
        sessao.empresa = 1;
        sessao.usuario = 1;
        ortaga::compras::XmlCompras leitura(*conexao, sessao);
        leitura.ler(xml, QString(), QDate::currentDate());
        const int fornecedor = leitura.cabecalho()->fornecedor;
        conexao->executar(
            QStringLiteral("INSERT INTO XMLPRODUTO (ID_FORNECEDOR, ID_PRODUTO_FORN, ID_PRODUTO_LOCAL, "
                           "FKEMPRESA, QTD_E, QTD_S) SELECT %1, 'P' || CODIGO, CODIGO, 1, 1, 1 FROM "
                           "PRODUTO WHERE MOD(CODIGO, 2) = 0")
                .arg(fornecedor));
        leitura.ler(xml, QString(), QDate::currentDate());
        cabecalho = lerLinhas(*conexao, QStringLiteral("XML_MASTER"), QStringLiteral("CODIGO = 1"));
        detalhes = lerLinhas(*conexao, QStringLiteral("XML_DETAIL"), QStringLiteral("FK_XML_MASTER = 1"));
        duplicatas =
            lerLinhas(*conexao, QStringLiteral("XML_DUPLICATA"), QStringLiteral("FK_XML_MASTER = 1"));
    }
};

std::map<int, std::unique_ptr<Ambiente>>& ambientes() {
    static std::map<int, std::unique_ptr<Ambiente>> a;
    return a;
}

// One program folder and database per size, made at its first use; closed at exit before Qt's own
// statics go (the connections need them).
Ambiente& ambiente(int itens) {
    auto& a = ambientes()[itens];
    if (!a) {
        a = std::make_unique<Ambiente>(itens);
        static const bool fechar = (std::atexit([] { ambientes().clear(); }), true);
        Q_UNUSED(fechar);
    }
    return *a;
}

void BM_LeituraXmlItens(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    ortaga::compras::XmlCompras leitura(*a.conexao, a.sessao);
    for (auto _ : state)
        if (!leitura.ler(a.xml, QString(), QDate::currentDate()).isEmpty())
            state.SkipWithError("documento recusado");
}
BENCHMARK(BM_LeituraXmlItens)
    ->Arg(99)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Floor: the parse and the signature check alone.
void BM_PisoLeituraEAssinatura(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ortaga::compras::lerNotasFornecedor(a.xml));
}
BENCHMARK(BM_PisoLeituraEAssinatura)
    ->Arg(99)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The bare inserts of the document's staged items and their commit.
void inserirItens(Ambiente& a) {
    ortaga::Transacao t(*a.conexao);
    a.conexao->executar(QStringLiteral("DELETE FROM XML_DETAIL WHERE FK_XML_MASTER = -1"));
    for (int i = 1; i <= a.itens; ++i) {
        ortaga::Consulta c(*a.conexao,
                           QStringLiteral("INSERT INTO XML_DETAIL (CODIGO, FK_XML_MASTER, FKEMPRESA, "
                                          "NITEM, DESCRICAO_FORNECEDOR) VALUES (:C, -1, 1, :I, 'X')"));
        c.bind(QStringLiteral(":C"), 1000000 + i).bind(QStringLiteral(":I"), i).executar();
    }
    t.commit();
}

// Floor: the inserts alone.
void BM_PisoInsercoes(benchmark::State& state) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    for (auto _ : state)
        inserirItens(a);
}
BENCHMARK(BM_PisoInsercoes)
    ->Arg(99)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Each iteration: the parse and signature check, then `inserir`.
void lerConferirEInserir(benchmark::State& state, void (*inserir)(Ambiente&)) {
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const QList<ortaga::compras::NotaFornecedor> notas = ortaga::compras::lerNotasFornecedor(a.xml);
        if (notas.isEmpty() || !notas.first().assinaturaValida || !notas.first().certificadoIcp)
            state.SkipWithError("assinatura não conferida");
        inserir(a);
    }
}

// Floor of the goal: the parse and signature check, then the inserts in one transaction.
void BM_PisoLeituraAssinaturaInsercoes(benchmark::State& state) {
    lerConferirEInserir(state, inserirItens);
}
BENCHMARK(BM_PisoLeituraAssinaturaInsercoes)
    ->Arg(99)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The rows the reading stages, written again plainly under keys of their own (the header -1, items and
// instalments from 2,000,001): the header with the document's text, every column of the items (one prepared
// statement), the instalments; the previous run's rows deleted first.
void inserirMesmasLinhas(Ambiente& a) {
    static constexpr int Chave = 2000000;
    ortaga::Transacao t(*a.conexao);
    a.conexao->executar(QStringLiteral("DELETE FROM XML_MASTER WHERE CODIGO = -1"));
    a.conexao->executar(QStringLiteral("DELETE FROM XML_DETAIL WHERE FK_XML_MASTER = -1"));
    a.conexao->executar(QStringLiteral("DELETE FROM XML_DUPLICATA WHERE FK_XML_MASTER = -1"));
    const auto inserir = [&](const QString& tabela, const Linhas& l, const QHash<QString, int>& trocar) {
        ortaga::Consulta c(*a.conexao, comandoInsercao(tabela, l));
        for (qsizetype k = 0; k < l.valores.size(); ++k) {
            for (qsizetype i = 0; i < l.colunas.size(); ++i) {
                const auto troca = trocar.constFind(l.colunas[i]);
                c.bind(QLatin1Char(':') + l.colunas[i],
                       troca == trocar.constEnd() ? l.valores[k][i]
                                                  : QVariant(*troca > 0 ? *troca + int(k) : *troca));
            }
            c.executar();
        }
    };
    inserir(QStringLiteral("XML_MASTER"), a.cabecalho, {{"CODIGO", -1}, {"FK_USUARIO", -1}});
    inserir(QStringLiteral("XML_DETAIL"), a.detalhes, {{"CODIGO", Chave + 1}, {"FK_XML_MASTER", -1}});
    inserir(QStringLiteral("XML_DUPLICATA"), a.duplicatas, {{"CODIGO", Chave + 1}, {"FK_XML_MASTER", -1}});
    t.commit();
}

// Floor of the same rows: the parse and signature check, then the very rows the reading stages.
void BM_PisoMesmasLinhas(benchmark::State& state) {
    lerConferirEInserir(state, inserirMesmasLinhas);
}
BENCHMARK(BM_PisoMesmasLinhas)
    ->Arg(99)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

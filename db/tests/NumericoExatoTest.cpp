// NUMERIC and DECIMAL go in and come out of the connection exactly, at any size the column holds: bound as
// text, Currency or Decimal, read by a Consulta, a Leitura or a plain query, in or out of a transaction.
#include "BancoIni.h"
#include "BancoModelo.h"
#include "Conexao.h"
#include "Leitura.h"

#include <QDir>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

class NumericoExatoTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco = test::copiarBancoModelo(QDir(m_pasta.path()).filePath("numerico.fdb"));
        conexao.configurar(QString(), banco, QString::fromLatin1(BancoIni::UsuarioPadrao),
                           QString::fromLatin1(BancoIni::SenhaPadrao));
        conexao.conectar();
        conexao.executar(
            "CREATE TABLE NUM_TESTE (ID INTEGER NOT NULL PRIMARY KEY, QTD NUMERIC(18,6), "
            "VALOR NUMERIC(18,2), PRECO DECIMAL(18,4), CURTO NUMERIC(9,2), MINIMO NUMERIC(4,2))");
    }
    // The column of row `id` as a Consulta reads it.
    QString consulta(const char* coluna, int id = 1) {
        Consulta c(conexao, QString("SELECT %1 FROM NUM_TESTE WHERE ID = :ID").arg(coluna));
        c.bind(":ID", id).executar();
        return c.proximo() ? c.texto(coluna) : QString("sem linha");
    }
    QString leitura(const char* coluna, int id = 1) {
        Leitura l(conexao, QString("SELECT %1 FROM NUM_TESTE WHERE ID = :ID").arg(coluna));
        l.bind(":ID", id).executar();
        return l.proximo() ? paraMoeda(l.valor(0)).toString(2) + "|" + l.valor(0).toString()
                           : QString("sem linha");
    }
    // What the engine itself stored, written by the engine.
    QString gravado(const char* coluna, int id = 1) {
        Consulta c(conexao,
                   QString("SELECT CAST(%1 AS VARCHAR(40)) FROM NUM_TESTE WHERE ID = :ID").arg(coluna));
        c.bind(":ID", id).executar();
        return c.proximo() ? c.valor(0).toString() : QString("sem linha");
    }

    QTemporaryDir m_pasta;
    QString banco;
    Conexao conexao{"NumericoExato"};
};

TEST_F(NumericoExatoTest, LargeValuesAreStoredAndReadAsWritten) {
    const struct {
        const char* coluna;
        QVariant valor;
        const char* gravado; // as the engine writes it
        const char* lido;    // as a Consulta gives it
    } casos[] = {
        {"QTD", QString("123456789012.123456"), "123456789012.123456", "123456789012.123456"},
        {"QTD", QVariant::fromValue(*Decimal<6>::parse("-999999999999.999999")), "-999999999999.999999",
         "-999999999999.999999"},
        {"VALOR", QString("90000000000000.01"), "90000000000000.01", "90000000000000.01"},
        {"VALOR", QVariant::fromValue(*Currency::parse("99999999999999.99")), "99999999999999.99",
         "99999999999999.99"},
        {"VALOR", QString("12.50"), "12.50", "12.5"},
        {"VALOR", QString("100"), "100.00", "100"},
        {"VALOR", QString("0.005"), "0.01", "0.01"}, // the column's two places, halves away from zero
        {"VALOR", QString("-0.005"), "-0.01", "-0.01"},
        {"VALOR", 7, "7.00", "7"},
        {"PRECO", QString("92233720368547.5807"), "92233720368547.5807", "92233720368547.5807"},
        {"CURTO", QString("21474836.47"), "21474836.47", "21474836.47"},
        {"MINIMO", QString("-0.05"), "-0.05", "-0.05"},
    };
    int id = 0;
    for (const auto& c : casos) {
        ++id;
        SCOPED_TRACE(std::string(c.coluna) + " = " + c.valor.toString().toStdString());
        conexao.executar(QString("INSERT INTO NUM_TESTE (ID, %1) VALUES (:ID, :V)").arg(c.coluna),
                         {{":ID", id}, {":V", c.valor}});
        EXPECT_EQ(gravado(c.coluna, id).toStdString(), c.gravado);
        EXPECT_EQ(consulta(c.coluna, id).toStdString(), c.lido);
        EXPECT_EQ(leitura(c.coluna, id).section('|', 1).toStdString(), c.gravado);
        // Inside a transaction the same.
        Transacao t(conexao);
        EXPECT_EQ(consulta(c.coluna, id).toStdString(), c.lido);
    }
}

// Read, written back, read again: a stock of 18 digits does not creep down by a unit each time.
TEST_F(NumericoExatoTest, AValueReadAndWrittenBackStaysTheSame) {
    conexao.executar("INSERT INTO NUM_TESTE (ID, QTD, VALOR) VALUES (1, 123456789012.123456, "
                     "92233720368547758.07)");
    for (int vez = 0; vez < 3; ++vez) {
        Consulta c(conexao, "SELECT QTD, VALOR FROM NUM_TESTE WHERE ID = 1");
        c.executar();
        ASSERT_TRUE(c.proximo());
        conexao.executar("UPDATE NUM_TESTE SET QTD = :Q, VALOR = :V WHERE ID = 1",
                         {{":Q", c.valor("QTD")}, {":V", c.valor("VALOR")}});
    }
    EXPECT_EQ(gravado("QTD"), "123456789012.123456");
    EXPECT_EQ(gravado("VALOR"), "92233720368547758.07");
    // Arithmetic on the server with an exact parameter, and a search by an exact value.
    conexao.executar("UPDATE NUM_TESTE SET QTD = QTD + :Q WHERE ID = 1", {{":Q", "0.000001"}});
    EXPECT_EQ(gravado("QTD"), "123456789012.123457");
    Consulta busca(conexao, "SELECT ID FROM NUM_TESTE WHERE VALOR = :V");
    busca.bind(":V", "92233720368547758.07").executar();
    EXPECT_TRUE(busca.proximo());
    busca.bind(":V", "92233720368547758.06").executar();
    EXPECT_FALSE(busca.proximo());
}

// A query sees the names, kinds, order and nulls it always saw; only the values are exact.
TEST_F(NumericoExatoTest, QueriesKeepTheirColumnsOrderAndNulls) {
    conexao.executar("INSERT INTO NUM_TESTE (ID, QTD, VALOR) VALUES (1, 123456789012.123456, 1.5)");
    conexao.executar("INSERT INTO NUM_TESTE (ID, QTD, VALOR) VALUES (2, 0.000001, NULL)");
    conexao.executar("INSERT INTO NUM_TESTE (ID, QTD, VALOR) VALUES (3, 2, 0)");
    Consulta c(conexao, "SELECT * FROM NUM_TESTE ORDER BY ID DESC -- the newest first");
    c.executar();
    EXPECT_EQ(c.colunas(), QStringList({"ID", "QTD", "VALOR", "PRECO", "CURTO", "MINIMO"}));
    const QSqlRecord r = c.query().record();
    EXPECT_EQ(r.fieldName(1), "QTD");
    EXPECT_EQ(r.field(1).metaType().id(), QMetaType::Double) << "a number column, as reports format it";
    EXPECT_EQ(r.field(0).metaType().id(), QMetaType::Int);
    QStringList linhas;
    while (c.proximo())
        linhas << c.texto("ID") + "=" + c.texto("QTD") + "/" + (c.nulo("VALOR") ? "nulo" : c.texto("VALOR"));
    EXPECT_EQ(linhas, QStringList({"3=2/0", "2=0.000001/nulo", "1=123456789012.123456/1.5"}));

    // Expressions, a union, a common table expression and a first/skip.
    Consulta e(conexao,
               "WITH T AS (SELECT QTD FROM NUM_TESTE WHERE ID = 1) SELECT QTD + 1 AS MAIS, QTD * 2 AS "
               "DOBRO FROM T UNION ALL SELECT FIRST 1 SKIP 1 SUM(QTD), COUNT(*) FROM NUM_TESTE");
    e.executar();
    ASSERT_TRUE(e.proximo());
    EXPECT_EQ(e.colunas(), QStringList({"MAIS", "DOBRO"}));
    EXPECT_EQ(e.texto("MAIS"), "123456789013.123456");
    EXPECT_EQ(e.texto("DOBRO"), "246913578024.246912");
    EXPECT_FALSE(e.proximo());
    Consulta soma(conexao, "SELECT SUM(QTD), QTD + 1 FROM NUM_TESTE WHERE ID = :ID GROUP BY QTD");
    soma.bind(":ID", 1).executar();
    ASSERT_TRUE(soma.proximo());
    EXPECT_EQ(soma.colunas(), QStringList({"SUM", "ADD"}));
    EXPECT_EQ(soma.texto("ADD"), "123456789013.123456");

    // A plain query keeps Qt's default: a double.
    QSqlQuery q(conexao.db());
    ASSERT_TRUE(q.exec("SELECT QTD, VALOR FROM NUM_TESTE WHERE ID = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0.000001);
    EXPECT_TRUE(q.isNull(1));
}

TEST_F(NumericoExatoTest, ReturningAndLockingStatements) {
    conexao.executar("INSERT INTO NUM_TESTE (ID, QTD, VALOR) VALUES (1, 123456789012.123456, 5)");
    Transacao t(conexao);
    Consulta u(conexao,
               "UPDATE NUM_TESTE SET QTD = QTD + :Q WHERE ID = :ID RETURNING ID, QTD, VALOR * 2 AS DOBRO");
    u.bind(":Q", "1.000001").bind(":ID", 1).executar();
    ASSERT_TRUE(u.proximo());
    EXPECT_EQ(u.texto("QTD"), "123456789013.123457");
    EXPECT_EQ(u.texto("DOBRO"), "10");
    EXPECT_EQ(u.inteiro("ID"), 1);
    // A row taken for update runs as written.
    Consulta l(conexao, "SELECT VALOR FROM NUM_TESTE WHERE ID = :ID WITH LOCK");
    l.bind(":ID", 1).executar();
    ASSERT_TRUE(l.proximo());
    EXPECT_EQ(l.moeda("VALOR").toString(2), "5.00");
    t.commit();
}

// Values that are no number go in as before (0), and a definition that turns a column into NUMERIC is seen
// by the next run of a statement prepared before it.
TEST_F(NumericoExatoTest, NoNumberAndChangedColumns) {
    conexao.executar("INSERT INTO NUM_TESTE (ID, VALOR) VALUES (1, :V)", {{":V", ""}});
    EXPECT_EQ(gravado("VALOR"), "0.00");
    // Null as the driver takes it, a null text included.
    for (const QVariant& nulo : {QVariant(QMetaType::fromType<QString>()), QVariant(QString()), QVariant()}) {
        conexao.executar("UPDATE NUM_TESTE SET VALOR = 1 WHERE ID = 1");
        conexao.executar("UPDATE NUM_TESTE SET VALOR = :V WHERE ID = 1", {{":V", nulo}});
        EXPECT_EQ(gravado("VALOR"), "");
    }
    conexao.executar("CREATE TABLE NUM_MUDA (ID INTEGER, N INTEGER)");
    conexao.executar("INSERT INTO NUM_MUDA VALUES (1, 7)");
    const auto le = [this] {
        Consulta c(conexao, "SELECT N FROM NUM_MUDA WHERE ID = :ID");
        c.bind(":ID", 1).executar();
        return c.proximo() ? c.texto("N") : QString();
    };
    EXPECT_EQ(le(), "7");
    conexao.executar("ALTER TABLE NUM_MUDA ALTER N TYPE NUMERIC(18,6)");
    conexao.executar("UPDATE NUM_MUDA SET N = :N", {{":N", "123456789012.123456"}});
    EXPECT_EQ(le(), "123456789012.123456");
}

} // namespace

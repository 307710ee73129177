// The connection's driver runs statements on the engine's own calls: what a query sees (types, values, nulls,
// fields, errors) is what Qt's Firebird driver gives for the same statement, only NUMERIC is exact; a
// statement is prepared once per connection whatever the transactions; a forward-only query and one that
// moves back read the same rows.
#include "BancoIni.h"
#include "BancoModelo.h"
#include "Conexao.h"
#include "Preparos.h"

#include <QDir>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

// Each test works on its own copy of the template, with one table that has a column of each kind
// under test. Tests that compare drivers open the same file a second time through qt().
class DriverFirebirdTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco = test::copiarBancoModelo(QDir(m_pasta.path()).filePath("driver.fdb"));
        conexao.configurar(QString(), banco, QString::fromLatin1(BancoIni::UsuarioPadrao),
                           QString::fromLatin1(BancoIni::SenhaPadrao));
        conexao.conectar();
        conexao.executar(
            "CREATE TABLE DRV_TESTE (ID INTEGER NOT NULL PRIMARY KEY, CURTO SMALLINT, "
            "GRANDE BIGINT, REAL_ DOUBLE PRECISION, FLUT FLOAT, LETRA CHAR(3), NOME VARCHAR(20), "
            "DIA DATE, HORA TIME, MOMENTO TIMESTAMP, ATIVO BOOLEAN, TEXTO BLOB SUB_TYPE 1, "
            "BYTES BLOB SUB_TYPE 0, VALOR NUMERIC(15,2))");
    }
    // Qt's own driver on the same file, beside the connection.
    QSqlDatabase qt() {
        // The connection name is global to the process, so TearDown() must remove it before
        // another test adds it again.
        QSqlDatabase d = QSqlDatabase::addDatabase("QIBASE", "DriverFirebirdTest#qt");
        d.setDatabaseName(banco);
        d.setUserName(QString::fromLatin1(BancoIni::UsuarioPadrao));
        d.setPassword(QString::fromLatin1(BancoIni::SenhaPadrao));
        d.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return the database.
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
        return d;
    }
    void TearDown() override {
        // The false argument keeps database() from opening the connection just to close it. Tests
        // that never called qt() pass through here too, with nothing to close. The test body's own
        // queries and QSqlDatabase copies are destroyed by now, as removeDatabase() requires.
        QSqlDatabase::database("DriverFirebirdTest#qt", false).close();
        QSqlDatabase::removeDatabase("DriverFirebirdTest#qt");
    }
    // "type:value" of every column of every row, nulls as "type:null".
    static QStringList linhas(QSqlQuery& q) {
        QStringList r;
        while (q.next()) {
            QStringList colunas;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // The type is written for nulls too, so both drivers must agree on the type of an
                // empty column. Bytes go as hexadecimal, which keeps zero bytes visible, and
                // doubles with 12 digits, so 0.1 reads "0.1".
                colunas << QString::fromLatin1(v.metaType().name()) + ":" +
                               (q.isNull(i)                           ? QString("null")
                                : v.typeId() == QMetaType::QByteArray ? QString(v.toByteArray().toHex())
                                : v.typeId() == QMetaType::Double     ? QString::number(v.toDouble(), 'g', 12)
                                                                      : v.toString());
            }
            r << colunas.join(' ');
        }
        return r;
    }
    // One line per field with name, type, table, length and required status; precision isn't part
    // of the comparison.
    static QStringList campos(const QSqlRecord& r) {
        QStringList s;
        for (int i = 0; i < r.count(); ++i) {
            const QSqlField f = r.field(i);
            s << QString("%1 %2 %3 %4 %5")
                     .arg(f.name(), QString::fromLatin1(f.metaType().name()), f.tableName())
                     .arg(f.length())
                     .arg(f.requiredStatus());
        }
        return s;
    }

    // Declared before the connection, so it is destroyed after it: the folder goes only when the
    // object using its file is gone.
    QTemporaryDir m_pasta;
    QString banco;
    Conexao conexao{"DriverFirebird"};
};

TEST_F(DriverFirebirdTest, RowsFieldsAndErrorsAreThoseOfQtsDriver) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold; passed through a
    // double it would come back ending in 992. The next two rows tell empty text from null.
    conexao.executar("INSERT INTO DRV_TESTE VALUES (1, -7, 9007199254740993, 0.1, 2.5, 'A', 'Ação', "
                     "'2024-02-29', '13:45:10.123', '2024-02-29 23:59:59.999', TRUE, 'texto ção', "
                     "x'00FF10', 12.5)");
    conexao.executar("INSERT INTO DRV_TESTE (ID, NOME, LETRA, TEXTO) VALUES (2, '', '', '')");
    conexao.executar("INSERT INTO DRV_TESTE (ID) VALUES (3)");
    // VALOR is cast because a plain NUMERIC is where the two drivers differ. U and N are
    // expressions with no table behind them, so field descriptions are compared for computed
    // columns as well.
    const QString sql =
        "SELECT ID, CURTO, GRANDE, REAL_, FLUT, LETRA, NOME, DIA, HORA, MOMENTO, ATIVO, TEXTO, "
        "BYTES, CAST(VALOR AS DOUBLE PRECISION) AS V, UPPER(NOME) AS U, COUNT(*) OVER () AS N "
        "FROM DRV_TESTE ORDER BY ID";
    QSqlQuery nossa(conexao.db());
    ASSERT_TRUE(nossa.exec(sql)) << nossa.lastError().text().toStdString();
    QSqlDatabase base = qt();
    QSqlQuery dele(base);
    ASSERT_TRUE(dele.exec(sql)) << dele.lastError().text().toStdString();
    EXPECT_EQ(campos(nossa.record()).join('\n').toStdString(),
              campos(dele.record()).join('\n').toStdString());
    EXPECT_EQ(linhas(nossa).join('\n').toStdString(), linhas(dele).join('\n').toStdString());

    // Values bound in each parameter's kind, read back by both.
    Consulta c(conexao, "UPDATE DRV_TESTE SET CURTO = :C, GRANDE = :G, REAL_ = :R, LETRA = :L, NOME = :N, "
                        "DIA = :D, HORA = :H, MOMENTO = :M, ATIVO = :A, TEXTO = :T, BYTES = :B WHERE ID = 3");
    // The SMALLINT is bound as the text "12" and must come back as the number. TEXTO gets 40000 +
    // 3 characters, more than a Firebird VARCHAR can hold, so it can only pass as a blob.
    c.bind(":C", "12")
        .bind(":G", qlonglong(-9007199254740993))
        .bind(":R", 1.25)
        .bind(":L", "Zé")
        .bind(":N", "ção")
        .bind(":D", QDate(2000, 1, 1))
        .bind(":H", QTime(8, 0, 1, 500))
        .bind(":M", QDateTime(QDate(1999, 12, 31), QTime(23, 0)))
        .bind(":A", false)
        .bind(":T", QString(40000, QChar('x')) + "fim")
        .bind(":B", QByteArray("\x01\x02", 2))
        .executar();
    EXPECT_EQ(c.linhasAfetadas(), 1);
    // The engine itself counts the characters: "ção" takes 5 bytes in UTF-8 but must count as 3,
    // which shows that it was stored as text in the right character set.
    const QString um = "SELECT CURTO, GRANDE, REAL_, LETRA, CHAR_LENGTH(NOME), DIA, HORA, MOMENTO, ATIVO, "
                       "CHAR_LENGTH(TEXTO), BYTES FROM DRV_TESTE WHERE ID = 3";
    ASSERT_TRUE(nossa.exec(um));
    ASSERT_TRUE(dele.exec(um));
    const QStringList lidas = linhas(nossa);
    EXPECT_EQ(lidas.join('\n').toStdString(), linhas(dele).join('\n').toStdString());
    // LETRA is CHAR(3), which takes 12 bytes in UTF8. "Zé" uses 3 of them, so 9 padding spaces
    // follow and the tenth is the separator from join(). CHAR_LENGTH of a blob is a BIGINT, hence
    // the qlonglong.
    EXPECT_EQ(lidas.value(0).toStdString(),
              "int:12 qlonglong:-9007199254740993 double:1.25 QString:Zé          int:3 "
              "QDate:2000-01-01 QTime:08:00:01.500 QDateTime:1999-12-31T23:00:00.000 bool:false "
              "qlonglong:40003 QByteArray:0102");

    // A refused statement: the engine's code and message, as Qt's driver reports them.
    QSqlQuery repetida(conexao.db());
    // ID 1 exists since the first insert, so the primary key refuses the row in both drivers.
    EXPECT_FALSE(repetida.exec("INSERT INTO DRV_TESTE (ID) VALUES (1)"));
    QSqlQuery repetidaQt(base);
    EXPECT_FALSE(repetidaQt.exec("INSERT INTO DRV_TESTE (ID) VALUES (1)"));
    EXPECT_EQ(repetida.lastError().nativeErrorCode(), "-803");
    EXPECT_EQ(repetida.lastError().databaseText().toStdString(),
              repetidaQt.lastError().databaseText().toStdString());
    EXPECT_THROW(conexao.executar("INSERT INTO DRV_TESTE (ID) VALUES (:ID)", {{":ID", 1}}), ErroBanco);
    // EXPECT_THROW checks the type alone; catching the exception here gives access to
    // chaveDuplicada().
    try {
        conexao.executar("INSERT INTO DRV_TESTE (ID) VALUES (:ID)", {{":ID", 2}});
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.chaveDuplicada()) << e.mensagem().toStdString();
    }
}

TEST_F(DriverFirebirdTest, AStatementIsPreparedOncePerConnectionWhateverTheTransactions) {
    const QString insere = "INSERT INTO DRV_TESTE (ID, NOME) VALUES (:ID, :NOME)";
    const QString conta = "SELECT COUNT(*) FROM DRV_TESTE WHERE ID >= :DE";
    // The Consulta is destroyed on each return, so the count of preparations stays flat only if
    // the statement outlives the object that ran it. -1 marks a missing row, as no count can be
    // negative.
    const auto contar = [&](int de) {
        Consulta c(conexao, conta);
        c.bind(":DE", de).executar();
        return c.proximo() ? c.inteiro("COUNT") : -1;
    };
    conexao.executar(insere, {{":ID", 1}, {":NOME", "um"}});
    EXPECT_EQ(contar(1), 1);
    // Taken after both statements have run once, so their first preparation isn't counted.
    const quint64 antes = internal::preparosFeitos();
    int gravadas = 1;
    // IDs 3 and 5 are committed; 2, 4 and 6 vanish with their transaction. The count inside each
    // one includes its own uncommitted row, giving 2, 2, 3, 3 and 4 in turn.
    for (int i = 2; i <= 6; ++i) {
        Transacao t(conexao);
        conexao.executar(insere, {{":ID", i}, {":NOME", "n"}});
        EXPECT_EQ(contar(1), gravadas + 1);
        if (i % 2) { // the even ones roll back
            t.commit();
            ++gravadas;
        }
    }
    conexao.executar(insere, {{":ID", 100}, {":NOME", "fora"}});
    // Rows 1, 3, 5 and 100 are left.
    EXPECT_EQ(contar(1), 4);
    EXPECT_EQ(internal::preparosFeitos() - antes, 0u) << "no statement prepared again";

    // Closed and opened again: prepared anew on the new attachment.
    conexao.desconectar();
    conexao.conectar();
    EXPECT_EQ(contar(1), 4);
    // Only the count has run since the reconnection, so one preparation is added; running the
    // insert as well would add another.
    EXPECT_EQ(internal::preparosFeitos() - antes, 1u);
}

TEST_F(DriverFirebirdTest, ForwardOnlyAndMovingBackReadTheSameRows) {
    {
        Transacao t(conexao);
        // Row i carries a text of i characters, so a blob delivered with the wrong row shows up as
        // a wrong length.
        for (int i = 1; i <= 300; ++i)
            conexao.executar("INSERT INTO DRV_TESTE (ID, NOME, TEXTO) VALUES (:ID, :N, :T)",
                             {{":ID", i}, {":N", QString::number(i)}, {":T", QString(i, QChar('t'))}});
        t.commit();
    }
    // In descending order the row at position r, counted from 0, has ID 300 - r. The expected
    // values below follow from that: position 9 holds 291 and position 150 holds 150.
    const QString sql = "SELECT ID, NOME, TEXTO FROM DRV_TESTE ORDER BY ID DESC";
    Consulta c(conexao, sql);
    c.executar();
    EXPECT_TRUE(c.query().isForwardOnly());
    int n = 0, soma = 0;
    while (c.proximo()) {
        ++n;
        soma += c.inteiro("ID");
        ASSERT_EQ(c.valor("TEXTO").toString().size(), c.inteiro("ID"));
    }
    EXPECT_EQ(n, 300);
    // Count and sum (45150) together reveal a row that was read twice in place of another.
    EXPECT_EQ(soma, 300 * 301 / 2);

    // A list over a model moves anywhere in the rows.
    QSqlQueryModel modelo;
    modelo.setQuery(QSqlQuery(sql, conexao.db()));
    // The model loads rows in batches, and rowCount() may cover only those loaded so far.
    while (modelo.canFetchMore())
        modelo.fetchMore();
    ASSERT_EQ(modelo.rowCount(), 300);
    EXPECT_EQ(modelo.data(modelo.index(299, 0)).toInt(), 1);
    EXPECT_EQ(modelo.data(modelo.index(0, 1)).toString(), "300");
    EXPECT_EQ(modelo.data(modelo.index(150, 0)).toInt(), 150);
    QSqlQuery volta(conexao.db());
    ASSERT_TRUE(volta.exec(sql));
    ASSERT_TRUE(volta.last());
    EXPECT_EQ(volta.value(0).toInt(), 1);
    // From the last row this moves backwards, which a forward-only query can't do.
    ASSERT_TRUE(volta.seek(9));
    EXPECT_EQ(volta.value(0).toInt(), 291);
    ASSERT_TRUE(volta.previous());
    EXPECT_EQ(volta.value(0).toInt(), 292);
    ASSERT_TRUE(volta.first());
    EXPECT_EQ(volta.value(1).toString(), "300");

    // A cursor of an ended transaction is ended too: the next run of its query reads again.
    Transacao t(conexao);
    // Opened while t is active, so its cursor belongs to that transaction and ends with the
    // commit.
    Consulta aberta(conexao, sql);
    aberta.executar();
    ASSERT_TRUE(aberta.proximo());
    t.commit();
    EXPECT_FALSE(aberta.proximo());
    aberta.executar();
    ASSERT_TRUE(aberta.proximo());
    // 300 and not 299: the second run starts from the first row instead of continuing the ended
    // cursor.
    EXPECT_EQ(aberta.inteiro("ID"), 300);
}

// A null bound goes NULL into a column that takes one; into a NOT NULL column Qt's driver writes the empty
// or zero value of the column's kind, and so does the connection's.
TEST_F(DriverFirebirdTest, NullsBoundAsQtsDriverBindsThem) {
    conexao.executar("CREATE TABLE DRV_NULO (ID INTEGER NOT NULL, T VARCHAR(10), N NUMERIC(15,2), I INTEGER, "
                     "TN VARCHAR(10) NOT NULL, IN_ INTEGER NOT NULL)");
    const QString insere = "INSERT INTO DRV_NULO VALUES (:ID, :T, :N, :I, :TN, :IN)";
    // The brackets tell empty text from null: '' gives "[]", while a NULL in TN would make the
    // whole concatenation NULL.
    const QString le = "SELECT ID, T IS NULL, N IS NULL, I IS NULL, '[' || TN || ']', IN_ FROM DRV_NULO "
                       "ORDER BY ID";
    QSqlDatabase base = qt();
    int id = 0;
    // A null without a type, one typed as string and one typed as int; each goes into text and
    // number columns alike, so the null's own type must not matter.
    for (const QVariant& nulo : {QVariant(), QVariant(QString()), QVariant(QMetaType::fromType<int>())}) {
        QSqlQuery dele(base);
        ASSERT_TRUE(dele.prepare(insere));
        dele.bindValue(":ID", ++id);
        for (const char* p : {":T", ":N", ":I", ":TN", ":IN"})
            dele.bindValue(p, nulo);
        ASSERT_TRUE(dele.exec()) << dele.lastError().text().toStdString();
        // Qt's driver writes IDs 1 to 3 and the connection 101 to 103, so the loop below can sort
        // the rows by origin.
        Parametros nossos = {{":ID", 100 + id}};
        for (const char* p : {":T", ":N", ":I", ":TN", ":IN"})
            nossos.emplace_back(p, nulo);
        conexao.executar(insere, nossos);
    }
    QSqlQuery lidas(conexao.db());
    ASSERT_TRUE(lidas.exec(le));
    // This qt hides the fixture's method of that name; the database was already taken from it
    // above.
    QStringList qt, nossas;
    while (lidas.next()) {
        QStringList l;
        // Starts at column 1, because the IDs differ between the two groups by design.
        for (int c = 1; c < 6; ++c)
            l << lidas.value(c).toString();
        (lidas.value(0).toInt() > 100 ? nossas : qt) << l.join(' ');
    }
    EXPECT_EQ(nossas.join('\n').toStdString(), qt.join('\n').toStdString());
    // Fixes the actual values for the untyped null: three nulls, an empty text and a zero.
    // Equality alone would also hold for two lists that are wrong in the same way.
    EXPECT_EQ(nossas.value(0).toStdString(), "true true true [] 0");
}

} // namespace

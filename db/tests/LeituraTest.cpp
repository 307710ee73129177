// Reads outside the program's transactions: the values a Consulta would give, what other connections
// committed before each run, the own rows of a running transaction, typed text kept a value, and nothing
// left open on the attachment when the connection closes.
#include "Leitura.h"
#include "BancoIni.h"
#include "BancoModelo.h"
#include "Conexao.h"
#include "ValoresFirebird.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

class LeituraTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco = test::copiarBancoModelo(QDir(m_pasta.path()).filePath("leitura.fdb"));
        abrir(conexao);
        conexao.executar(
            "CREATE TABLE LEIT_TESTE (ID INTEGER NOT NULL PRIMARY KEY, PEQUENO SMALLINT, GRANDE BIGINT, "
            "PRECO NUMERIC(15,2), TAXA NUMERIC(9,4), QTD NUMERIC(18,3), SIGLA CHAR(5), NOME VARCHAR(20), "
            "DIA DATE, MOMENTO TIMESTAMP, HORA TIME, TEXTO BLOB SUB_TYPE TEXT, ATIVO BOOLEAN, "
            "FATOR DOUBLE PRECISION)");
    }
    void abrir(Conexao& c) {
        c.configurar(QString(), banco, QString::fromLatin1(BancoIni::UsuarioPadrao),
                     QString::fromLatin1(BancoIni::SenhaPadrao));
        c.conectar();
    }
    void insere(Conexao& c, int id, const QString& nome) {
        c.executar("INSERT INTO LEIT_TESTE (ID, NOME) VALUES (:ID, :NOME)", {{":ID", id}, {":NOME", nome}});
    }
    // The ids of the rows named `nome`, read outside any transaction of the connection.
    QList<int> ids(const QString& nome) {
        Leitura l(conexao, "SELECT ID FROM LEIT_TESTE WHERE NOME = :NOME ORDER BY ID");
        l.bind(":NOME", nome).executar();
        QList<int> r;
        while (l.proximo())
            r << l.valor(0).toInt();
        return r;
    }

    QTemporaryDir m_pasta;
    QString banco;
    Conexao conexao{"Leitura"};
};

TEST_F(LeituraTest, ValuesComeAsAConsultaGivesThem) {
    conexao.executar(
        "INSERT INTO LEIT_TESTE VALUES (1, -7, 9007199254740993, -0.05, 12.3456, 1234567.125, 'AB', "
        "'Pão de açúcar  ', '2024-02-29', '2024-02-29 23:59:58.1230', '07:08:09.5000', 'nota longa', "
        "TRUE, 2.5)");
    conexao.executar("INSERT INTO LEIT_TESTE (ID) VALUES (2)");
    const QString sql = "SELECT ID, PEQUENO, GRANDE, PRECO, TAXA, QTD, SIGLA, NOME, DIA, MOMENTO, HORA, "
                        "TEXTO, ATIVO, FATOR FROM LEIT_TESTE ORDER BY ID";
    Leitura l(conexao, sql);
    l.executar();
    ASSERT_TRUE(l.proximo());
    EXPECT_EQ(l.numeroColunas(), 14);
    const struct {
        int coluna;
        QVariant esperado;
    } casos[] = {
        {0, 1},
        {1, -7},
        {2, qlonglong(9007199254740993LL)},
        {3, QString("-0.05")},
        {4, QString("12.3456")},
        {5, QString("1234567.125")},
        {6, QString("AB")}, // CHAR without its padding
        {7, QString("Pão de açúcar")},
        {8, QDate(2024, 2, 29)},
        {9, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123))},
        {10, QTime(7, 8, 9, 500)},
        {11, QString("nota longa")},
        {12, true},
        {13, 2.5},
    };
    Consulta c(conexao, sql);
    c.executar();
    ASSERT_TRUE(c.proximo());
    for (const auto& caso : casos) {
        EXPECT_EQ(l.valor(caso.coluna), caso.esperado) << "coluna " << caso.coluna;
        // Money and quantities read the same from either.
        if (caso.coluna >= 3 && caso.coluna <= 5) {
            EXPECT_EQ(paraMoeda(l.valor(caso.coluna)).toString(4),
                      paraMoeda(c.valor(caso.coluna)).toString(4));
        } else if (caso.coluna != 9 && caso.coluna != 10) {
            EXPECT_EQ(l.valor(caso.coluna).toString(), c.valor(caso.coluna).toString())
                << "coluna " << caso.coluna;
        }
    }
    // A row of nulls: null values, of the column's kind.
    ASSERT_TRUE(l.proximo());
    for (int i = 1; i < 14; ++i)
        EXPECT_TRUE(l.valor(i).isNull()) << "coluna " << i;
    EXPECT_EQ(l.valor(3).typeId(), QMetaType::QString);
    EXPECT_EQ(l.valor(8).typeId(), QMetaType::QDate);
    EXPECT_FALSE(l.proximo());
    EXPECT_FALSE(l.proximo());
}

TEST_F(LeituraTest, EachRunSeesWhatWasCommittedBeforeItAndATransactionItsOwnRows) {
    Conexao outra{"LeituraOutra"};
    abrir(outra);
    EXPECT_EQ(ids("A"), QList<int>{});
    insere(outra, 1, "A");
    EXPECT_EQ(ids("A"), QList<int>{1}) << "committed by another connection after the first read";
    {
        Transacao t(outra);
        insere(outra, 2, "A");
        EXPECT_EQ(ids("A"), QList<int>{1}) << "not yet committed";
        t.commit();
    }
    EXPECT_EQ(ids("A"), (QList<int>{1, 2}));
    {
        // Inside this connection's transaction the read is part of it.
        Transacao t(conexao);
        insere(conexao, 3, "A");
        EXPECT_EQ(ids("A"), (QList<int>{1, 2, 3}));
    }
    EXPECT_EQ(ids("A"), (QList<int>{1, 2})) << "rolled back";
    // The same statement run again with other values, and two reads of one text side by side.
    insere(conexao, 4, "B");
    Leitura a(conexao, "SELECT ID FROM LEIT_TESTE WHERE NOME = :NOME ORDER BY ID");
    Leitura b(conexao, "SELECT ID FROM LEIT_TESTE WHERE NOME = :NOME ORDER BY ID");
    a.bind(":NOME", "A").executar();
    b.bind(":NOME", "B").executar();
    ASSERT_TRUE(a.proximo());
    ASSERT_TRUE(b.proximo());
    EXPECT_EQ(a.valor(0).toInt(), 1);
    EXPECT_EQ(b.valor(0).toInt(), 4);
    ASSERT_TRUE(a.proximo());
    EXPECT_EQ(a.valor(0).toInt(), 2);
    EXPECT_FALSE(b.proximo());
    EXPECT_EQ(ids("B"), QList<int>{4});
}

TEST_F(LeituraTest, TypedTextIsAValueAndAnUnboundParameterIsNull) {
    insere(conexao, 1, "O'Brien");
    insere(conexao, 2, "X");
    EXPECT_EQ(ids("O'Brien"), QList<int>{1});
    EXPECT_EQ(ids("X' OR '1'='1"), QList<int>{});
    // Longer than the column, in characters or in bytes: no row, no error (as a Consulta reads it).
    EXPECT_EQ(ids(QString(40, QChar(u'ç'))), QList<int>{});
    EXPECT_EQ(ids(QString(90, QChar(u'ç'))), QList<int>{});
    // ":NOME" inside a literal or a comment is text, not a parameter.
    Leitura l(conexao, "SELECT ':NOME' /* :OUTRO */, COUNT(*) FROM LEIT_TESTE WHERE ID = :ID -- :FIM\n");
    l.bind(":ID", 2).executar();
    ASSERT_TRUE(l.proximo());
    EXPECT_EQ(l.valor(0).toString(), ":NOME");
    EXPECT_EQ(l.valor(1).toInt(), 1);
    Leitura semValor(conexao, "SELECT COUNT(*) FROM LEIT_TESTE WHERE NOME IS NOT DISTINCT FROM :NOME");
    semValor.executar();
    ASSERT_TRUE(semValor.proximo());
    EXPECT_EQ(semValor.valor(0).toInt(), 0);
    Leitura errada(conexao, "SELECT NADA FROM LEIT_TESTE");
    EXPECT_THROW(errada.executar(), ErroBanco);
}

// A text parameter fills its whole room: the client library copies sqllen bytes (after the length of a
// VARCHAR) whatever the value's length, so a shorter buffer was read past its end (a crash on a search
// whose pattern is a VARCHAR(8191)).
TEST(TextoDoParametro, FillsTheParametersWholeRoom) {
    const struct {
        const char* nome;
        int tipo;
        short sqllen;
        QString valor;
        QByteArray esperado;
    } casos[] = {
        {"varchar curto", SQL_VARYING, 12, "abc",
         QByteArray("\x03\x00"
                    "abc",
                    5) +
             QByteArray(9, '\0')},
        {"varchar cortado num caractere", SQL_VARYING, 4, QString::fromUtf8("ção"),
         QByteArray("\x04\x00", 2) + QString::fromUtf8("çã").toUtf8()},
        {"varchar vazio", SQL_VARYING, 3, "", QByteArray(5, '\0')},
        {"char com brancos", SQL_TEXT, 5, "ab", QByteArray("ab   ")},
    };
    for (const auto& c : casos) {
        XSQLVAR v{};
        v.sqltype = static_cast<ISC_SHORT>(c.tipo | 1);
        v.sqllen = c.sqllen;
        const QByteArray r = internal::textoDoParametro(c.valor.toUtf8(), v, c.tipo);
        EXPECT_EQ(r.toHex(), c.esperado.toHex()) << c.nome;
        EXPECT_EQ(r.size(), c.sqllen + (c.tipo == SQL_VARYING ? 2 : 0)) << c.nome;
    }
}

// A pattern as long as a wide VARCHAR parameter allows, and a short one after it on the same statement.
TEST_F(LeituraTest, AWideVarcharParameterTakesShortAndLongValues) {
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE 'abc' LIKE "
                                       "CAST(:F AS VARCHAR(8191))");
    for (const QString& f : {QStringLiteral("a%"), QString(8191, QLatin1Char('%')), QStringLiteral("x%")}) {
        Leitura l(conexao, sql);
        l.bind(QStringLiteral(":F"), f).executar();
        ASSERT_TRUE(l.proximo());
        EXPECT_EQ(l.valor(0).toInt(), f.startsWith(QLatin1Char('x')) ? 0 : 1) << f.left(3).toStdString();
    }
}

TEST_F(LeituraTest, NothingIsLeftOpenOnTheAttachment) {
    insere(conexao, 1, "A");
    EXPECT_EQ(ids("A"), QList<int>{1});
    // A definition through this connection after reads of the table.
    conexao.executar("ALTER TABLE LEIT_TESTE ADD EXTRA INTEGER");
    conexao.executar("UPDATE LEIT_TESTE SET EXTRA = 5 WHERE ID = :ID", {{":ID", 1}});
    {
        Leitura l(conexao, "SELECT EXTRA FROM LEIT_TESTE WHERE ID = :ID");
        l.bind(":ID", 1).executar();
        ASSERT_TRUE(l.proximo());
        EXPECT_EQ(l.valor(0).toInt(), 5);
    }
    // Closed and opened again: the reads go on on the new attachment.
    conexao.desconectar();
    conexao.conectar();
    EXPECT_EQ(ids("A"), QList<int>{1});
    // After closing, no statement or transaction of this connection holds the table.
    conexao.desconectar();
    Conexao outra{"LeituraOutra"};
    abrir(outra);
    EXPECT_NO_THROW(outra.executar("DROP TABLE LEIT_TESTE"));
}

} // namespace

// Statements prepared once per transaction: a Consulta of the same text later in the transaction runs the
// statement prepared first, and nothing of one run or one transaction reaches the next.
#include "BancoIni.h"
#include "BancoModelo.h"
#include "Conexao.h"
#include "Preparos.h"

#include <QDir>
#include <QSqlResult>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

const QString Insere = QStringLiteral("INSERT INTO PREP_TESTE (ID, NOME) VALUES (:ID, :NOME)");
const QString Conta =
    QStringLiteral("SELECT COUNT(*), COALESCE(MAX(ID), 0) FROM PREP_TESTE WHERE ID BETWEEN :DE AND :ATE");
const QString Nome = QStringLiteral("SELECT NOME FROM PREP_TESTE WHERE ID = :ID");

class PreparadasTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString banco = test::copiarBancoModelo(QDir(m_pasta.path()).filePath("prep.fdb"));
        conexao.configurar(QString(), banco, QString::fromLatin1(BancoIni::UsuarioPadrao),
                           QString::fromLatin1(BancoIni::SenhaPadrao));
        conexao.conectar();
        conexao.executar("CREATE TABLE PREP_TESTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    }
    void insere(int id, const QVariant& nome) { conexao.executar(Insere, {{":ID", id}, {":NOME", nome}}); }
    // "rows|greatest id" of the ids `de` to `de` + 99.
    QString conta(int de) {
        Consulta c(conexao, Conta);
        c.bind(":DE", de).bind(":ATE", de + 99).executar();
        return c.proximo() ? c.valor(0).toString() + "|" + c.valor(1).toString() : QString("nenhuma");
    }
    QVariant nome(int id) {
        Consulta c(conexao, Nome);
        c.bind(":ID", id).executar();
        return c.proximo() ? c.valor(0) : QVariant("sem linha");
    }
    // The driver's statement behind a query of this text, prepared as a Consulta of the caller would.
    const QSqlResult* resultado(const QString& sql) {
        Consulta c(conexao, sql);
        return c.query().result();
    }

    QTemporaryDir m_pasta;
    Conexao conexao{"Preparadas"};
};

TEST_F(PreparadasTest, InsideATransactionTheSameTextRunsTheStatementPreparedFirst) {
    Transacao t(conexao);
    const QSqlResult* primeiro = resultado(Conta);
    EXPECT_EQ(resultado(Conta), primeiro);
    EXPECT_NE(resultado(Nome), primeiro);
    // Each run sees what the transaction wrote before it, with its own values.
    for (int i = 1; i <= 3; ++i) {
        insere(i, QString("N%1").arg(i));
        EXPECT_EQ(conta(1), QString("%1|%1").arg(i));
        EXPECT_EQ(conta(i + 1), "0|0");
    }
    // A value bound in one run is not left for the next: an unbound parameter is null again.
    insere(4, "QUATRO");
    {
        Consulta c(conexao, Insere);
        c.bind(":ID", 5).executar();
    }
    EXPECT_EQ(nome(4).toString(), "QUATRO");
    EXPECT_TRUE(nome(5).isNull());
    t.commit();
    EXPECT_EQ(conta(1), "5|5");
}

TEST_F(PreparadasTest, TheNextTransactionAndStatementsOutsideOneRunAfterACommitOrARollback) {
    // The driver ties a prepared statement to its transaction: run again after the transaction's end it
    // would fail with "invalid transaction handle".
    for (int rodada = 0; rodada < 3; ++rodada) {
        {
            Transacao t(conexao);
            insere(10 + rodada, "C");
            EXPECT_EQ(conta(10), QString("%1|%2").arg(rodada + 1).arg(10 + rodada));
            t.commit();
        }
        EXPECT_EQ(conta(10), QString("%1|%2").arg(rodada + 1).arg(10 + rodada));
        {
            Transacao t(conexao);
            insere(100 + rodada, "R");
            EXPECT_EQ(conta(100), "1|" + QString::number(100 + rodada));
        } // rolled back
        EXPECT_EQ(conta(100), "0|0");
        insere(1000 + rodada, "FORA");
        EXPECT_EQ(conta(1000), QString("%1|%2").arg(rodada + 1).arg(1000 + rodada));
    }
    // A conflict run again by emTransacao starts on statements of its own.
    int execucoes = 0;
    emTransacao(conexao, [&] {
        EXPECT_EQ(conta(1000), "3|1002");
        insere(2000 + execucoes, "E");
        if (++execucoes == 1)
            throw ErroBanco("update conflicts with concurrent update", "-913");
    });
    EXPECT_EQ(execucoes, 2);
    EXPECT_EQ(conta(2000), "1|2001");
}

TEST_F(PreparadasTest, TwoOpenQueriesOfOneTextAndADefinitionInTheTransaction) {
    Transacao t(conexao);
    for (int i = 1; i <= 3; ++i)
        insere(i, QString("N%1").arg(i));
    // The outer walk keeps its rows while the same text runs inside it.
    Consulta fora(conexao, QStringLiteral("SELECT ID FROM PREP_TESTE WHERE ID >= :DE ORDER BY ID"));
    fora.bind(":DE", 1).executar();
    QStringList vistos;
    while (fora.proximo()) {
        Consulta dentro(conexao, QStringLiteral("SELECT ID FROM PREP_TESTE WHERE ID >= :DE ORDER BY ID"));
        dentro.bind(":DE", 3).executar();
        ASSERT_TRUE(dentro.proximo());
        vistos << fora.valor(0).toString() + ":" + dentro.valor(0).toString();
    }
    EXPECT_EQ(vistos.join(' '), "1:3 2:3 3:3");
    // A query prepared again for another text hands its statement back and runs the new one.
    Consulta c(conexao, Nome);
    c.bind(":ID", 2).executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toString(), "N2");
    EXPECT_EQ(c.valor("nome").toString() + c.valor("Nome").toString() + c.valor("NOME").toString(), "N2N2N2");
    EXPECT_TRUE(c.nulo("OUTRA"));
    c.preparar(Conta);
    c.bind(":DE", 2).bind(":ATE", 9).executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toString() + "|" + c.valor(1).toString(), "2|3");
    EXPECT_EQ(nome(3).toString(), "N3");
    t.commit();

    // A column changed in the transaction: the text prepared before it is prepared again.
    Transacao d(conexao);
    EXPECT_EQ(nome(1).toString(), "N1");
    conexao.executar("ALTER TABLE PREP_TESTE ALTER COLUMN NOME TYPE VARCHAR(40)");
    d.commit();
    insere(4, QString(40, QChar('x')));
    EXPECT_EQ(nome(4).toString(), QString(40, QChar('x')));
}

// The columns' names go with the statement kept: a text taken again finds each column by name where its own
// statement has it, also after a definition renamed one.
TEST_F(PreparadasTest, ColumnsByNameFollowTheStatementTakenAgain) {
    insere(1, "UM");
    const QString ab = QStringLiteral("SELECT ID, NOME FROM PREP_TESTE WHERE ID = :ID");
    const QString ba = QStringLiteral("SELECT NOME, ID FROM PREP_TESTE WHERE ID = :ID");
    const QString todas = QStringLiteral("SELECT * FROM PREP_TESTE WHERE ID = :ID");
    auto ler = [&](const QString& sql, const QString& coluna) {
        Consulta c(conexao, sql);
        c.bind(":ID", 1).executar();
        return c.proximo() ? (c.nulo(coluna) ? QString("nulo") : c.texto(coluna)) : QString("sem linha");
    };
    for (int rodada = 0; rodada < 3; ++rodada) {
        EXPECT_EQ(ler(ab, "NOME") + ler(ba, "NOME") + ler(ab, "id") + ler(ba, "id"), "UMUM11") << rodada;
        EXPECT_EQ(ler(todas, "NOME"), "UM") << rodada;
    }
    conexao.executar("ALTER TABLE PREP_TESTE ALTER COLUMN NOME TO APELIDO");
    EXPECT_EQ(ler(todas, "APELIDO"), "UM");
    EXPECT_EQ(ler(todas, "NOME"), "nulo");
    EXPECT_EQ(ler(todas, "APELIDO"), "UM");
}

} // namespace

// A joined scope left without commit undoes the whole transaction: the outer commit says so instead of
// confirming nothing; an outer transaction committed by a callee, or a joined scope that commits, goes on.
TEST_F(PreparadasTest, AnOuterCommitAfterAJoinedScopeUndidItFails) {
    {
        Transacao fora(conexao);
        insere(1, "UM");
        {
            Transacao dentro(conexao);
            insere(2, "DOIS");
        } // left without commit
        EXPECT_THROW(fora.commit(), Erro);
    }
    EXPECT_EQ(conta(1), "0|0");
    {
        Transacao fora(conexao);
        insere(3, "TRES");
        {
            Transacao dentro(conexao);
            insere(4, "QUATRO");
            dentro.commit();
        }
        fora.commit();
    }
    EXPECT_EQ(conta(1), "2|4");
    {
        Transacao fora(conexao);
        insere(5, "CINCO");
        conexao.commit(); // a callee that commits the caller's work itself
        EXPECT_NO_THROW(fora.commit());
    }
    EXPECT_EQ(conta(1), "3|5");
}

// Turned off, each run prepares its statement anew and what was kept is let go; turned on again, a text is
// kept once more. The rows read are the same either way.
TEST_F(PreparadasTest, TurnedOffNothingIsKept) {
    insere(1, "UM");
    EXPECT_EQ(nome(1), "UM");
    conexao.guardarPreparadas(false);
    const quint64 antes = internal::preparosFeitos();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nome(1), "UM");
    EXPECT_EQ(internal::preparosFeitos() - antes, 3u);
    conexao.guardarPreparadas(true);
    EXPECT_EQ(nome(1), "UM");
    const quint64 depois = internal::preparosFeitos();
    EXPECT_EQ(nome(1), "UM");
    EXPECT_EQ(nome(1), "UM");
    EXPECT_EQ(internal::preparosFeitos(), depois) << "kept again once turned on";
}

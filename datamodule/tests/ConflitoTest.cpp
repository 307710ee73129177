// Two computers changing one row: the operation that finds its row changed by the other after its transaction
// began runs again on fresh data instead of failing.
#include "BancoTeste.h"

using namespace ortaga;
using ortaga::test::BancoDadosTest;

// Holds two connections to the same database: conexao() is the computer under test and outro is
// the rival whose commits cause the conflict.
class ConflitoTest : public BancoDadosTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the table and the second connection need the
        // database it prepares.
        BancoDadosTest::SetUp();
        exec("CREATE TABLE SALDO_TESTE (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER NOT NULL)");
        exec("INSERT INTO SALDO_TESTE (ID, V) VALUES (1, 0)");
        outro.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        outro.conectar();
    }
    // The other computer adds 1 and commits while this one's transaction is open; this one adds 10.
    std::function<void()> somaDepoisDoOutro(int& execucoes) {
        // The counter is captured by reference and must outlive the returned function. The rival
        // writes only on the first run, so a second run meets no conflict.
        return [this, &execucoes] {
            if (++execucoes == 1)
                outro.executar("UPDATE SALDO_TESTE SET V = V + 1 WHERE ID = 1");
            conexao().executar("UPDATE SALDO_TESTE SET V = V + 10 WHERE ID = 1");
        };
    }
    Conexao outro{"Outro"};
};

TEST_F(ConflitoTest, ConcurrentUpdateRunsTheWholeOperationAgain) {
    int execucoes = 0;
    ASSERT_NO_THROW(emTransacao(conexao(), somaDepoisDoOutro(execucoes)));
    EXPECT_EQ(execucoes, 2);
    // 11 is the rival's 1 plus 10 added once: the first attempt left nothing behind.
    EXPECT_EQ(escalar("SELECT V FROM SALDO_TESTE WHERE ID = 1").toInt(), 11);
    EXPECT_FALSE(conexao().emTransacao());
}

TEST_F(ConflitoTest, InsideTheCallersTransactionTheConflictGoesToItsOwner) {
    int execucoes = 0;
    {
        // With a transaction already open, emTransacao must not repeat the operation, as earlier
        // work of the caller would belong to the same transaction. The block ends without a
        // commit, so only the rival's 1 remains.
        Transacao t(conexao());
        try {
            emTransacao(conexao(), somaDepoisDoOutro(execucoes));
            ADD_FAILURE() << "the conflict should reach the caller";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.conflito()) << e.mensagem().toStdString() << " " << e.codigo().toStdString();
        }
    }
    EXPECT_EQ(execucoes, 1);
    EXPECT_EQ(escalar("SELECT V FROM SALDO_TESTE WHERE ID = 1").toInt(), 1);
}

TEST_F(ConflitoTest, OtherFailuresAndTooManyConflictsAreNotRepeatedForever) {
    int execucoes = 0;
    EXPECT_THROW(emTransacao(conexao(),
                             [&] {
                                 ++execucoes;
                                 conexao().executar("INSERT INTO SALDO_TESTE (ID, V) VALUES (1, 5)");
                             }),
                 ErroBanco);
    EXPECT_EQ(execucoes, 1) << "a duplicate key is not a conflict";

    execucoes = 0;
    // The rival writes on every run, so each attempt conflicts. The last argument limits the
    // attempts to 3, after which the error reaches the caller; V is 3 from the rival alone.
    EXPECT_THROW(emTransacao(
                     conexao(),
                     [&] {
                         ++execucoes;
                         outro.executar("UPDATE SALDO_TESTE SET V = V + 1 WHERE ID = 1");
                         conexao().executar("UPDATE SALDO_TESTE SET V = V + 10 WHERE ID = 1");
                     },
                     3),
                 ErroBanco);
    EXPECT_EQ(execucoes, 3);
    EXPECT_EQ(escalar("SELECT V FROM SALDO_TESTE WHERE ID = 1").toInt(), 3) << "each attempt rolled back";
}

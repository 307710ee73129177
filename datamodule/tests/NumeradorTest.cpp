#include "Numerador.h"
#include "BancoTeste.h"

#include <QSet>

#include <atomic>
#include <thread>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

class NumeradorTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        exec("CREATE TABLE ORCAMENTO_ITEM (CODIGO INTEGER NOT NULL PRIMARY KEY, FK_ORCAMENTO INTEGER, "
             "ITEM INTEGER, NOME VARCHAR(20))");
    }
    void inserir(qint64 codigo, int orcamento, int item) {
        exec("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM) VALUES (:C, :O, :I)",
             {{":C", codigo}, {":O", orcamento}, {":I", item}});
    }
};

TEST_F(NumeradorTest, GreatestPlusOneOverTheTableOrWithinTheFilter) {
    EXPECT_EQ(dados->Numerador("ORCAMENTO_ITEM", "CODIGO"), 1);
    EXPECT_EQ(dados->Numerador("ORCAMENTO_ITEM", "ITEM", "S", "FK_ORCAMENTO", "7"), 1);
    inserir(1, 7, 1);
    inserir(41, 7, 2);
    inserir(5, 8, 9);
    struct Case {
        const char* campo;
        const char* filtra;
        const char* where;
        const char* valor;
        qint64 esperado;
    };
    const Case cases[] = {
        {"CODIGO", "N", "", "", 42},
        {"ITEM", "S", "FK_ORCAMENTO", "7", 3},
        {"ITEM", "S", "FK_ORCAMENTO", "8", 10},
        {"ITEM", "S", "FK_ORCAMENTO", "9", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dados->Numerador("ORCAMENTO_ITEM", c.campo, c.filtra, c.where, c.valor), c.esperado)
            << c.campo << " " << c.valor;
}

TEST_F(NumeradorTest, NamesAreCheckedAndValuesBound) {
    inserir(3, 7, 1);
    EXPECT_THROW(dados->Numerador("ORCAMENTO_ITEM; DROP TABLE X", "CODIGO"), Erro);
    EXPECT_THROW(dados->Numerador("ORCAMENTO_ITEM", "CODIGO) FROM RDB$DATABASE --"), Erro);
    EXPECT_THROW(dados->Numerador("ORCAMENTO_ITEM", "ITEM", "S", "FK_ORCAMENTO=7 OR 1", "1"), Erro);
    // A value that would widen the filter if pasted matches nothing.
    EXPECT_EQ(dados->Numerador("ORCAMENTO_ITEM", "ITEM", "S", "FK_ORCAMENTO", "7 OR 1=1"), 1);
    EXPECT_EQ(dados->Numerador("ORCAMENTO_ITEM", "ITEM", "S", "FK_ORCAMENTO", " 7 "), 2);
    EXPECT_THROW(dados->Numerador("TABELA_INEXISTENTE", "CODIGO"), ErroBanco);
    EXPECT_THROW(dados->Numerador("ORCAMENTO_ITEM", "CODIGO", "X"), Erro);
}

TEST_F(NumeradorTest, TwoConnectionsAskingBeforeInsertingGetDifferentKeys) {
    TDados outro("Conexao2");
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();

    inserir(10, 1, 1);
    const qint64 a = dados->Numerador("ORCAMENTO_ITEM", "CODIGO");
    const qint64 b = outro.Numerador("ORCAMENTO_ITEM", "CODIGO");
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 12);
    // Asking again before inserting gives the same key on the same connection (nothing is lost).
    EXPECT_EQ(dados->Numerador("ORCAMENTO_ITEM", "CODIGO"), 11);
    inserir(a, 1, 1);
    outro.Conexao.executar("INSERT INTO ORCAMENTO_ITEM (CODIGO) VALUES (:C)", {{":C", b}});
    EXPECT_EQ(dados->Numerador("ORCAMENTO_ITEM", "CODIGO"), 13);

    // A caller inside a long transaction does not make the other computer wait, nor share its key.
    {
        Transacao t(conexao());
        const qint64 k = dados->Numerador("ORCAMENTO_ITEM", "CODIGO");
        inserir(k, 2, 1);
        const qint64 outroK = outro.Numerador("ORCAMENTO_ITEM", "CODIGO");
        EXPECT_NE(outroK, k);
        outro.Conexao.executar("INSERT INTO ORCAMENTO_ITEM (CODIGO) VALUES (:C)", {{":C", outroK}});
        t.commit();
    }
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT CODIGO) FROM ORCAMENTO_ITEM").toInt(), 5);
}

TEST_F(NumeradorTest, ConcurrentInsertersNeverCollide) {
    constexpr int Porthread = 60;
    std::atomic<int> falhas{0};
    auto trabalhador = [&](int n) {
        TDados d(QStringLiteral("Thread%1").arg(n));
        d.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        try {
            d.Conexao.conectar();
            for (int i = 0; i < Porthread; ++i) {
                const qint64 k = d.Numerador("ORCAMENTO_ITEM", "CODIGO");
                d.Conexao.executar("INSERT INTO ORCAMENTO_ITEM (CODIGO, NOME) VALUES (:C, :N)",
                                   {{":C", k}, {":N", QStringLiteral("t%1").arg(n)}});
            }
        } catch (const Erro& e) {
            ++falhas;
            ADD_FAILURE() << e.mensagem().toStdString();
        }
    };
    std::thread t1(trabalhador, 1), t2(trabalhador, 2);
    t1.join();
    t2.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ORCAMENTO_ITEM").toInt(), 2 * Porthread);
    EXPECT_EQ(escalar("SELECT MAX(CODIGO) FROM ORCAMENTO_ITEM").toInt(), 2 * Porthread);
}

// Keys in blocks: one connection alone gets the greatest plus one; two connections, each in blocks or one of
// them plain, never share a key (the table's key is the judge: a shared key fails the insert).
TEST_F(NumeradorTest, BlocksOfKeysStayDenseAloneAndAreNeverShared) {
    TDados outro("Conexao2");
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();
    const auto bloco = [](Conexao& c) { return proximaChaveEmBloco(c, "ORCAMENTO_ITEM", "CODIGO"); };
    const auto gravar = [](Conexao& c, qint64 k) {
        c.executar("INSERT INTO ORCAMENTO_ITEM (CODIGO) VALUES (:C)", {{":C", k}});
    };
    for (qint64 esperada = 1; esperada <= 3; ++esperada) {
        EXPECT_EQ(bloco(conexao()), esperada);
        EXPECT_EQ(bloco(conexao()), esperada) << "asked again before inserting";
        gravar(conexao(), esperada);
    }
    const qint64 simples = outro.Numerador("ORCAMENTO_ITEM", "CODIGO");
    EXPECT_GT(simples, 4) << "the plain numbering steps over the other connection's block";
    gravar(outro.Conexao, simples);
    EXPECT_EQ(bloco(conexao()), 4) << "the block goes on below the other connection's key";
    gravar(conexao(), 4);

    int linhas = 5;
    for (int i = 0; i < 100; ++i) {
        for (Conexao* c : {&conexao(), &outro.Conexao}) {
            gravar(*c, bloco(*c));
            ++linhas;
        }
        if (i % 10 == 0) {
            // Plain numbering on a connection that holds a block.
            gravar(conexao(), dados->Numerador("ORCAMENTO_ITEM", "CODIGO"));
            ++linhas;
        }
    }
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT CODIGO) FROM ORCAMENTO_ITEM").toInt(), linhas);

    // A connection opened again starts a block of its own.
    outro.Conexao.desconectar();
    outro.Conexao.conectar();
    gravar(outro.Conexao, bloco(outro.Conexao));
    gravar(conexao(), bloco(conexao()));
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT CODIGO) FROM ORCAMENTO_ITEM").toInt(), linhas + 2);
}

// A connection that uses up its block of keys quickly reserves a larger one next, up to 256: the cash book's
// rows of closing after closing reserve again a few times an hour, not every four closings. The keys stay
// the greatest plus one.
TEST_F(NumeradorTest, BlocksUsedUpQuicklyGrowAndKeysStayDense) {
    const auto reservadas = [&] {
        return escalar("SELECT COUNT(*) FROM NUMERADOR_RESERVA WHERE TABELA = 'ORCAMENTO_ITEM'").toInt();
    };
    const struct {
        int chaves;     // keys taken so far
        int reservadas; // reservations made for them
    } passos[] = {{1, 32},    {32, 32},         {33, 32 + 64}, {96, 96},        {97, 96 + 128},
                  {224, 224}, {225, 224 + 256}, {480, 480},    {481, 480 + 256}};
    int tomadas = 0;
    for (const auto& p : passos) {
        while (tomadas < p.chaves) {
            const qint64 k = tomarChaveEmBloco(conexao(), "ORCAMENTO_ITEM", "CODIGO");
            conexao().executar("INSERT INTO ORCAMENTO_ITEM (CODIGO) VALUES (:C)", {{":C", k}});
            ++tomadas;
        }
        EXPECT_EQ(reservadas(), p.reservadas) << p.chaves << " keys";
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) || '/' || MAX(CODIGO) FROM ORCAMENTO_ITEM").toString(), "481/481");
}

// Keys taken from the block without reading the table: dense for one connection alone when the ones not
// inserted are given back, never shared with another connection taking or asking at the same time.
TEST_F(NumeradorTest, KeysTakenFromTheBlockStayDenseWhenGivenBackAndAreNeverShared) {
    const auto tomar = [](Conexao& c) { return tomarChaveEmBloco(c, "ORCAMENTO_ITEM", "CODIGO"); };
    const auto devolver = [](Conexao& c, qint64 k) {
        devolverChaveEmBloco(c, "ORCAMENTO_ITEM", "CODIGO", k);
    };
    const auto gravar = [](Conexao& c, qint64 k) {
        c.executar("INSERT INTO ORCAMENTO_ITEM (CODIGO) VALUES (:C)", {{":C", k}});
    };
    inserir(1, 1, 1);
    inserir(2, 1, 2);
    EXPECT_EQ(tomar(conexao()), 3) << "a block starts above the table's greatest key";
    devolver(conexao(), 3);
    EXPECT_EQ(tomar(conexao()), 3) << "given back: handed out again";
    gravar(conexao(), 3);
    const qint64 quatro = tomar(conexao());
    const qint64 cinco = tomar(conexao());
    EXPECT_EQ(quatro, 4);
    EXPECT_EQ(cinco, 5);
    devolver(conexao(), quatro);
    EXPECT_EQ(tomar(conexao()), 6) << "a key below the last one handed out stays a gap";
    gravar(conexao(), cinco);
    gravar(conexao(), 6);
    EXPECT_EQ(proximaChaveEmBloco(conexao(), "ORCAMENTO_ITEM", "CODIGO"), 7)
        << "the table's greatest plus one, from the same block";
    EXPECT_EQ(tomar(conexao()), 8) << "the block goes on after the key the table gave";
    gravar(conexao(), 7);
    gravar(conexao(), 8);

    TDados outro("Conexao2");
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();
    int linhas = 7;
    for (int i = 0; i < 100; ++i) {
        gravar(conexao(), tomar(conexao()));
        gravar(outro.Conexao, i % 3 == 0 ? proximaChaveEmBloco(outro.Conexao, "ORCAMENTO_ITEM", "CODIGO")
                                         : tomar(outro.Conexao));
        linhas += 2;
        if (i % 25 == 0) {
            gravar(outro.Conexao, outro.Numerador("ORCAMENTO_ITEM", "CODIGO"));
            ++linhas;
        }
    }
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT CODIGO) FROM ORCAMENTO_ITEM").toInt(), linhas);
}

TEST_F(NumeradorTest, ConcurrentInsertersInBlocksNeverCollide) {
    constexpr int Porthread = 100;
    std::atomic<int> falhas{0};
    auto trabalhador = [&](int n) {
        Conexao c(QStringLiteral("Bloco%1").arg(n));
        c.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        try {
            c.conectar();
            for (int i = 0; i < Porthread; ++i) {
                Transacao t(c);
                const qint64 k = proximaChaveEmBloco(c, "ORCAMENTO_ITEM", "CODIGO");
                c.executar("INSERT INTO ORCAMENTO_ITEM (CODIGO, NOME) VALUES (:C, :N)",
                           {{":C", k}, {":N", QStringLiteral("t%1").arg(n)}});
                t.commit();
            }
        } catch (const Erro& e) {
            ++falhas;
            ADD_FAILURE() << e.mensagem().toStdString();
        }
    };
    std::thread t1(trabalhador, 1), t2(trabalhador, 2);
    t1.join();
    t2.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT CODIGO) FROM ORCAMENTO_ITEM").toInt(), 2 * Porthread);
}

TEST_F(NumeradorTest, GetMaximoBindsConditionsAndReportsItsErrors) {
    inserir(4, 7, 2);
    inserir(9, 8, 5);
    EXPECT_EQ(TDB::GetMaximo(conexao(), "ORCAMENTO_ITEM", "ITEM"), 6);
    EXPECT_EQ(TDB::GetMaximo(conexao(), "ORCAMENTO_ITEM", "ITEM", {{"FK_ORCAMENTO", 7}}), 3);
    EXPECT_EQ(TDB::GetMaximo(conexao(), "ORCAMENTO_ITEM", "ITEM", {{"NOME", "x' OR '1'='1"}}), 1);
    try {
        TDB::GetMaximo(conexao(), "  ", "ITEM");
        ADD_FAILURE();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Erro com a função Máximo, paramentros informados."));
    }
    try {
        TDB::GetMaximo(conexao(), "NAO_EXISTE", "ITEM");
        ADD_FAILURE();
    } catch (const Erro& e) {
        EXPECT_TRUE(
            e.mensagem().startsWith(QString::fromUtf8("Erro com a função Máximo, erro na execução :\r\n")));
    }
}

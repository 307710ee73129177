#include "ClienteMySql.h"
#include "Erro.h"
#include "ServidorMariaDb.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using mysql::ClienteMySql;
using mysql::ParametrosMySql;

// One private server for the whole binary, with a database and a user of its own.
class ClienteMySqlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        servidor = new ServidorMariaDb;
        if (servidor->pronto)
            servidor->sql("CREATE DATABASE loja; CREATE USER 'vendas'@'%' IDENTIFIED BY 'S3nh@ \\'forte'; "
                          "GRANT ALL ON loja.* TO 'vendas'@'%';");
    }
    static void TearDownTestSuite() {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override {
        if (!servidor->pronto)
            GTEST_SKIP() << servidor->motivo.toStdString();
    }
    static ParametrosMySql parametros() {
        ParametrosMySql p;
        p.servidor = QStringLiteral("127.0.0.1");
        p.porta = servidor->porta;
        p.banco = QStringLiteral("loja");
        p.usuario = QStringLiteral("vendas");
        p.senha = QStringLiteral("S3nh@ 'forte");
        return p;
    }
    static ServidorMariaDb* servidor;
};
ServidorMariaDb* ClienteMySqlTest::servidor = nullptr;

TEST_F(ClienteMySqlTest, ConnectsOverVerifiedTlsAndBindsHostileValuesAsData) {
    ParametrosMySql p = parametros();
    p.arquivoCA = servidor->certificado();
    ClienteMySql c;
    c.conectar(p);
    EXPECT_FALSE(c.cifraTls().isEmpty());
    c.executar(
        "CREATE TABLE t (codigo INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(100), valor DECIMAL(10,2), "
        "quando DATE)");
    const QString hostil = QStringLiteral("O'Brien\"; DROP TABLE t; -- ação");
    EXPECT_EQ(
        c.executar("INSERT INTO t (nome, valor, quando) VALUES (?, ?, ?)", {hostil, "12.50", "2026-05-11"}),
        1u);
    EXPECT_EQ(c.ultimoId(), 1u);
    c.executar("INSERT INTO t (nome, valor) VALUES (?, ?)", {QVariant(), "0"});
    const QList<QVariantMap> r = c.consultar("SELECT * FROM t WHERE codigo >= ? ORDER BY codigo", {1});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0]["nome"].toString(), hostil);
    EXPECT_EQ(r[0]["valor"].toString(), "12.50");
    EXPECT_EQ(r[0]["quando"].toString(), "2026-05-11");
    EXPECT_TRUE(r[1]["nome"].isNull());
    EXPECT_THROW(c.executar("INSERT INTO t (nome) VALUES (?)", {}), Erro); // a value short
    c.iniciarTransacao();
    c.executar("DELETE FROM t");
    c.desfazer();
    EXPECT_EQ(c.consultar("SELECT COUNT(*) AS n FROM t")[0]["n"].toString(), "2");
    c.executar("DROP TABLE t");
}

TEST_F(ClienteMySqlTest, RefusesAWrongPasswordAClosedPortAndAnUntrustedCertificate) {
    ParametrosMySql p = parametros();
    p.senha = QStringLiteral("errada");
    ClienteMySql c;
    EXPECT_THROW(c.conectar(p), Erro);
    EXPECT_FALSE(c.conectado());
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    p = parametros();
    p.porta = livre.serverPort();
    livre.close();
    p.tempoLimite = 2;
    EXPECT_THROW(c.conectar(p), Erro);
    // A CA that did not sign the server's certificate: refused, never sent in clear instead.
    p = parametros();
    p.arquivoCA = QStringLiteral(ORTAGA_BINARY_DIR "/nenhum-ca.pem");
    EXPECT_THROW(c.conectar(p), Erro);
}

} // namespace
} // namespace ortaga::test

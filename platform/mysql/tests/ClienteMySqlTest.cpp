#include "ClienteMySql.h"
#include "Erro.h"
#include "ServidorMariaDb.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

#include <dlfcn.h>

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

// In a fresh process: the client library is not mapped at start, only by the first connection (here one to a
// closed port, so that no server is needed).
TEST(ClienteMySqlCarga, LibmariadbComesWithTheFirstConnection) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool antes = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_NOLOAD) != nullptr;
            QTcpServer livre;
            livre.listen(QHostAddress::LocalHost, 0);
            ParametrosMySql p;
            p.servidor = QStringLiteral("127.0.0.1");
            p.porta = livre.serverPort();
            livre.close();
            p.tempoLimite = 2;
            ClienteMySql c;
            bool recusada = false;
            try {
                c.conectar(p);
            } catch (const Erro& e) {
                recusada = e.mensagem().startsWith(QStringLiteral("Não foi possível conectar"));
            }
            const bool depois = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_NOLOAD) != nullptr;
            std::exit(!antes && recusada && depois ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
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

// The server is checked by default, as every other connection of the program: a certificate no authority of
// the system vouches for is refused, one the system trusts is taken; only a setting written by hand takes any
// server. Each failure reads in Portuguese, the library's text kept apart for the log.
TEST_F(ClienteMySqlTest, VerifiesTheServerByDefaultAndSaysWhyInPortuguese) {
    QTcpServer mudo; // takes the connection and never answers
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    const quint16 fechada = livre.serverPort();
    livre.close();
    struct Caso {
        std::function<void(ParametrosMySql&)> ajuste;
        const char* mensagem;
    } casos[] = {
        {[](ParametrosMySql&) {}, "A conexão segura (TLS) com o servidor falhou: o servidor não aceita TLS, "
                                  "ou o seu certificado não é de "
                                  "uma autoridade confiável ou não é deste endereço."},
        {[](ParametrosMySql& p) {
             p.arquivoCA = servidor->certificado();
             p.senha = QStringLiteral("errada");
         },
         "O servidor recusou o usuário ou a senha do aplicativo de vendas."},
        {[fechada](ParametrosMySql& p) { p.porta = fechada; },
         "Não foi possível conectar ao servidor: confira o endereço e a porta e se o servidor está no ar."},
        {[&mudo](ParametrosMySql& p) {
             p.porta = mudo.serverPort();
             p.tempoLimite = 1;
         },
         "A conexão com o servidor caiu ou o servidor não respondeu a tempo: tente novamente."},
    };
    for (const Caso& c : casos) {
        ParametrosMySql p = parametros();
        c.ajuste(p);
        ClienteMySql cliente;
        try {
            cliente.conectar(p);
            ADD_FAILURE() << "conectou: " << c.mensagem;
        } catch (const mysql::Erro& e) {
            EXPECT_EQ(e.mensagem().toStdString(), c.mensagem);
            EXPECT_FALSE(e.detalhe().isEmpty());
            EXPECT_NE(e.codigo(), 0u);
        }
        EXPECT_FALSE(cliente.conectado());
    }
    // The system's authorities: OpenSSL's default file, here the server's own certificate.
    qputenv("SSL_CERT_FILE", servidor->certificado().toLocal8Bit());
    ClienteMySql c;
    c.conectar(parametros());
    EXPECT_FALSE(c.cifraTls().isEmpty());
    c.desconectar();
    qunsetenv("SSL_CERT_FILE");
    ParametrosMySql semVerificar = parametros();
    semVerificar.exigirTls = false;
    c.conectar(semVerificar);
    EXPECT_TRUE(c.conectado());
}

} // namespace
} // namespace ortaga::test

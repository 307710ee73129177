#include "Rotinas.h"
#include "Dados.h"
#include "TestSupport.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Ping, ConectaRecusaEValidaArgumentos) {
    ortaga::test::ensureApplication();
    QTcpServer aberto;
    ASSERT_TRUE(aberto.listen(QHostAddress::LocalHost, 0));
    EXPECT_EQ(Ping(1000, QStringLiteral("127.0.0.1"), aberto.serverPort()), 0);
    EXPECT_EQ(Ping(1000, QStringLiteral("localhost"), aberto.serverPort()), 0) << "nome resolvido";
    const quint16 porta = aberto.serverPort();
    aberto.close();
    const int recusa = Ping(1000, QStringLiteral("127.0.0.1"), porta);
    EXPECT_NE(recusa, 0);
    EXPECT_NE(recusa, 10) << "recusa não é tempo esgotado";
    const struct {
        const char* host;
        quint16 porta;
        const char* erro;
    } invalidos[] = {
        {"", 80, "Host inválido"}, {"  ", 80, "Host inválido"}, {"127.0.0.1", 0, "Porta inválida"}};
    for (const auto& c : invalidos) {
        try {
            Ping(1000, QString::fromUtf8(c.host), c.porta);
            ADD_FAILURE() << "sem erro: " << c.erro;
        } catch (const ortaga::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro));
        }
    }
}

// The lookup against a local HTTPS server whose certificate the test makes and trusts.
class BuscaCNPJTest : public ::testing::Test {
protected:
    void SetUp() override {
        ortaga::test::ensureApplication();
        ASSERT_TRUE(pasta.isValid());
        cert = pasta.filePath(QStringLiteral("cert.pem"));
        const QString chave = pasta.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                       QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), chave, QStringLiteral("-out"), cert});
        ASSERT_TRUE(openssl.waitForFinished(30000));
        ASSERT_EQ(openssl.exitCode(), 0);
        servidor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        servidor.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/servidor_cnpj.py"), cert, chave});
        ASSERT_TRUE(servidor.waitForReadyRead(10000));
        const int porta = servidor.readLine().trimmed().toInt();
        ASSERT_GT(porta, 0);
        rotinas.urlBase = QStringLiteral("https://127.0.0.1:%1/").arg(porta);
        rotinas.arquivoCA = cert;
    }
    void TearDown() override {
        servidor.kill();
        servidor.waitForFinished(3000);
    }
    QString erro(const QString& cnpj) {
        try {
            rotinas.BuscaCNPJ(cnpj);
        } catch (const ortaga::Erro& e) {
            return e.mensagem();
        }
        return {};
    }
    QTemporaryDir pasta;
    QString cert;
    QProcess servidor;
    TDMRotinas rotinas;
};

TEST_F(BuscaCNPJTest, PreencheAPessoaComOsDezCamposDaResposta) {
    rotinas.Pessoa.fantasia = QStringLiteral("ANTIGA");
    EXPECT_EQ(erro(QStringLiteral("11.222.333/0001-81")), QString()) << "pontuação sai antes do envio";
    const TPessoa& p = rotinas.Pessoa;
    EXPECT_EQ(p.razao, QStringLiteral("EMPRESA TESTE LTDA"));
    EXPECT_EQ(p.fantasia, QString()) << "fantasia vazia na resposta fica vazia";
    EXPECT_EQ(p.logradouro, QStringLiteral("RUA DAS ACACIAS"));
    EXPECT_EQ(p.numero, QStringLiteral("100"));
    EXPECT_EQ(p.bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(p.municipio, QStringLiteral("CURITIBA"));
    EXPECT_EQ(p.uf, QStringLiteral("PR"));
    EXPECT_EQ(p.cep, QStringLiteral("80.010-000"));
    EXPECT_EQ(p.email, QStringLiteral("contato@teste.com.br"));
    EXPECT_EQ(p.complemento, QStringLiteral("SALA 2"));

    rotinas.Pessoa.Clear();
    EXPECT_EQ(erro(QStringLiteral("11444777000161")), QString()) << "status 500 com corpo válido é lido";
    EXPECT_EQ(rotinas.Pessoa.razao, QStringLiteral("SERVIDOR COM ERRO"));
    EXPECT_EQ(rotinas.Pessoa.bairro, QString());
}

TEST_F(BuscaCNPJTest, RespostaSemNomeCnpjMalFormadoESemCertificadoConfiavelFalham) {
    EXPECT_EQ(erro(QStringLiteral("00000000000191")),
              QStringLiteral("{\"status\":\"ERROR\",\"message\":\"CNPJ rejeitado\"}"));
    EXPECT_EQ(erro(QStringLiteral("99999999000199")),
              QStringLiteral("nao encontrado: /v1/cnpj/99999999000199"));
    for (const char* ruim :
         {"1122233300018", "112223330001811", "11222333000181/../x", "11222333000181?a=1", ""})
        EXPECT_TRUE(erro(QString::fromUtf8(ruim)).startsWith(QStringLiteral("CNPJ inválido"))) << ruim;
    // Network failures read as a Portuguese sentence, the library's text as detail.
    rotinas.arquivoCA = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/servidor_cnpj.py"); // not our certificate
    const QString semConfianca = erro(QStringLiteral("11222333000181"));
    EXPECT_TRUE(semConfianca.startsWith(QStringLiteral("Não foi possível estabelecer uma conexão segura")))
        << semConfianca.toStdString();
    EXPECT_TRUE(semConfianca.contains(QStringLiteral("\r\nDetalhe: "))) << semConfianca.toStdString();
    rotinas.arquivoCA = cert;
    const QString base = rotinas.urlBase;
    rotinas.urlBase = QStringLiteral("https://127.0.0.1:1/");
    EXPECT_TRUE(erro(QStringLiteral("11222333000181")).startsWith(QStringLiteral("O servidor recusou a conexão")));
    rotinas.urlBase = base;
    rotinas.urlBase.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_TRUE(erro(QStringLiteral("11222333000181")).contains(QStringLiteral("https://")));
}

} // namespace

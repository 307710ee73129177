/*
 * Tests Ping() against local sockets and the CNPJ lookup against a Python HTTPS server started as
 * a child process. The server reports its port on standard output, which becomes the base address
 * of the lookup, and the test authority's file lets its certificate be accepted. Lookups go
 * through erro(), which turns an exception into its text, so success and failure are compared in
 * the same way. The failure cases replace the address or the authority file in the same object.
 */
#include "Rotinas.h"
#include "Dados.h"
#include "GravaLog.h"
#include "ServidorHttps.h" // pastaCertificados()
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

TEST(Ping, ConectaRecusaEValidaArgumentos) {
    ortaga::test::ensureApplication();
    QTcpServer aberto;
    // Port 0 lets the system choose a free port, so the test never depends on a fixed one.
    ASSERT_TRUE(aberto.listen(QHostAddress::LocalHost, 0));
    EXPECT_EQ(Ping(1000, QStringLiteral("127.0.0.1"), aberto.serverPort()), 0);
    EXPECT_EQ(Ping(1000, QStringLiteral("localhost"), aberto.serverPort()), 0) << "nome resolvido";
    // Kept before close(), after which serverPort() would answer 0. The port has just been
    // released, so the next connection to it is refused.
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
    // Bad arguments throw Erro instead of returning a code; a blank host counts as empty.
    for (const auto& c : invalidos) {
        try {
            Ping(1000, QString::fromUtf8(c.host), c.porta);
            ADD_FAILURE() << "sem erro: " << c.erro;
        } catch (const ortaga::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro));
        }
    }
}

// The lookup against a local HTTPS server presenting the test certificate for 127.0.0.1; the test trusts the
// test authority that signed it.
class BuscaCNPJTest : public ::testing::Test {
protected:
    void SetUp() override {
        ortaga::test::ensureApplication();
        rotinas.urlBase = iniciar(servidor, QStringLiteral("servidor"));
        rotinas.arquivoCA = ortaga::test::pastaCertificados() + QStringLiteral("ca.pem");
    }
    // servidor_cnpj.py presenting the named certificate of the test folder; answers its address.
    static QString iniciar(QProcess& processo, const QString& certificado) {
        const QString pasta = ortaga::test::pastaCertificados();
        // The child's error output goes to the test's own, leaving standard output for the port
        // line alone.
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/servidor_cnpj.py"),
                        pasta + certificado + QStringLiteral(".pem"),
                        pasta + certificado + QStringLiteral(".key")});
        // Waits up to 10 seconds for the line with the port. Without it the port is 0 and the
        // check below fails, but the test goes on.
        const int porta = processo.waitForReadyRead(10000) ? processo.readLine().trimmed().toInt() : 0;
        EXPECT_GT(porta, 0) << certificado.toStdString();
        return QStringLiteral("https://127.0.0.1:%1/").arg(porta);
    }
    void TearDown() override {
        // The last two run only in the test of network failures; on a process that never started,
        // both calls do nothing.
        for (QProcess* p : {&servidor, &intruso, &outroNome}) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
    // Runs one lookup and returns the text of its Erro, or an empty string if it succeeded; the
    // data itself stays in rotinas.Pessoa.
    QString erro(const QString& cnpj) {
        try {
            rotinas.BuscaCNPJ(cnpj);
        } catch (const ortaga::Erro& e) {
            return e.mensagem();
        }
        return {};
    }
    QProcess servidor, intruso, outroNome;
    TDMRotinas rotinas;
};

TEST_F(BuscaCNPJTest, PreencheAPessoaComOsDezCamposDaResposta) {
    // An old value is planted to show that the lookup overwrites the field even when the answer
    // has it empty.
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
    // The body decides, not the status: a 500 with company data succeeds here, while in the next
    // test a 200 without it fails.
    EXPECT_EQ(erro(QStringLiteral("11444777000161")), QString()) << "status 500 com corpo válido é lido";
    EXPECT_EQ(rotinas.Pessoa.razao, QStringLiteral("SERVIDOR COM ERRO"));
    EXPECT_EQ(rotinas.Pessoa.bairro, QString());
}

TEST_F(BuscaCNPJTest, RespostaSemNomeCnpjMalFormadoESemCertificadoConfiavelFalham) {
    // The user reads a sentence with the status; the server's body goes to the log only, short and clean.
    const QString sentenca = QStringLiteral("A consulta do CNPJ não retornou os dados da empresa (HTTP %1). "
                                            "Confira o CNPJ ou tente novamente mais tarde.");
    EXPECT_EQ(erro(QStringLiteral("00000000000191")), sentenca.arg(200));
    EXPECT_EQ(erro(QStringLiteral("99999999000199")), sentenca.arg(404));
    EXPECT_EQ(erro(QStringLiteral("22333444000181")), sentenca.arg(502));
    QFile log(QCoreApplication::applicationDirPath() + QStringLiteral("/log/") +
              ortaga::nomeArquivoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log ends its lines with CR LF, so a line break let through from the server's body would
    // show up here as a separate entry.
    const QStringList linhas = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    const QStringList gateway = linhas.filter(QStringLiteral("Consulta do CNPJ 22333444000181: HTTP 502: "));
    ASSERT_FALSE(gateway.isEmpty());
    EXPECT_TRUE(gateway.last().contains(QStringLiteral("<h1>502 Bad Gateway</h1> 01/01/2026 - forjada")))
        << gateway.last().left(200).toStdString();
    // The extra 100 characters leave room for what the log line holds besides the excerpt of the
    // body.
    EXPECT_LE(gateway.last().size(), TDMRotinas::TamanhoTrechoLogCNPJ + 100);
    for (const QChar c : gateway.last())
        EXPECT_NE(c.category(), QChar::Other_Control);
    // Equal counts mean that the text from the body appears only in lines that also carry the HTTP
    // 502 heading.
    EXPECT_TRUE(linhas.filter(QStringLiteral("forjada")).size() ==
                linhas.filter(QStringLiteral("HTTP 502")).size())
        << "the forged line stays inside the logged one";
    EXPECT_FALSE(linhas
                     .filter(QStringLiteral("Consulta do CNPJ 00000000000191: HTTP 200: "
                                            "{\"status\":\"ERROR\",\"message\":\"CNPJ rejeitado\"}"))
                     .isEmpty());
    // An answer far beyond a company record ends the request.
    const QString grande = erro(QStringLiteral("33444555000181"));
    EXPECT_TRUE(grande.contains(QStringLiteral("excede %1 bytes").arg(TDMRotinas::TamanhoMaximoRespostaCNPJ)))
        << grande.left(200).toStdString();
    EXPECT_TRUE(rotinas.Pessoa.razao.isEmpty());
    // In turn: 13 digits, 15 digits, 14 digits followed by a path, 14 followed by a query, and
    // nothing. Punctuation is accepted, as the first test shows, but a value that could change the
    // address of the request is not.
    for (const char* ruim :
         {"1122233300018", "112223330001811", "11222333000181/../x", "11222333000181?a=1", ""})
        EXPECT_TRUE(erro(QString::fromUtf8(ruim)).startsWith(QStringLiteral("CNPJ inválido"))) << ruim;
    rotinas.urlBase.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_TRUE(erro(QStringLiteral("11222333000181")).contains(QStringLiteral("https://")));
}

// A lookup that gets no answer reads as a Portuguese sentence, the library's text as detail; a server no
// trusted authority vouches for, or whose certificate names another host, gets no request.
TEST_F(BuscaCNPJTest, FalhasDeRedeEmPortuguesComDetalhe) {
    const QString pasta = ortaga::test::pastaCertificados();
    // The same service behind a certificate signed by nobody, and behind one made out to another host.
    const QString semAutoridade = iniciar(intruso, QStringLiteral("intruso"));
    const QString deOutroHost = iniciar(outroNome, QStringLiteral("outronome"));
    // Copied because the loop below overwrites the fixture's own fields; the rows of the table
    // likewise hold copies of the address.
    const QString ca = rotinas.arquivoCA;
    const QString semCa = pasta + QStringLiteral("nao-existe.pem");
    // Two certificates that must not be accepted, two authority files that can't be used (one
    // holds a private key, the other doesn't exist), and a port where no server is expected.
    const struct {
        QString url, autoridades, inicio;
    } casos[] = {
        {semAutoridade, ca, QStringLiteral("O certificado do servidor 127.0.0.1 não é confiável")},
        {deOutroHost, ca, QStringLiteral("O certificado do servidor 127.0.0.1 não é confiável")},
        {rotinas.urlBase, pasta + QStringLiteral("servidor.key"),
         QStringLiteral("As autoridades certificadoras de %1servidor.key não puderam ser lidas.").arg(pasta)},
        {rotinas.urlBase, semCa,
         QStringLiteral("As autoridades certificadoras de %1 não puderam ser lidas.").arg(semCa)},
        {QStringLiteral("https://127.0.0.1:1/"), ca,
         QStringLiteral("Não foi possível conectar ao servidor 127.0.0.1.")},
    };
    for (const auto& c : casos) {
        rotinas.urlBase = c.url;
        rotinas.arquivoCA = c.autoridades;
        rotinas.Pessoa.Clear();
        const QString texto = erro(QStringLiteral("11222333000181"));
        EXPECT_TRUE(texto.startsWith(c.inicio)) << texto.toStdString();
        // The mark is 11 characters long, so a size above detalhe + 12 asks for at least two
        // characters of technical text after it.
        const qsizetype detalhe = texto.indexOf(QStringLiteral("\r\nDetalhe: "));
        EXPECT_GT(detalhe, 0) << texto.toStdString();
        EXPECT_GT(texto.size(), detalhe + 12) << "o texto técnico vem depois: " << texto.toStdString();
        EXPECT_EQ(rotinas.Pessoa.razao, QString());
    }
}

} // namespace

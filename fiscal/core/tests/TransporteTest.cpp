/*
 * Tests sending at two levels: TDFeSSL against a local HTTPS server, and the back end from
 * CriarDFeHttp over a fake client that records its requests. In both fixtures enviar turns an
 * EOrtaDFeException into a text starting with ERRO:, so answers and failures are compared alike.
 * Settings stay on the ssl object from one send to the next, so the order of steps inside a test
 * matters. A separate test loads a certificate from an address and from its local copy.
 */
#include "ClienteHttpFalso.h"
#include "DFeSSL.h"
#include "ServidorTeste.h"
#include "TestPrinters.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

// googletest builds a new fixture for each test, so settings and kept connections do not pass from
// one test to another.
class Transporte : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, which could not reach a server without a
        // port.
        ASSERT_GT(servidor.porta(), 0);
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        ssl.SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        ssl.SetSenha(kSenhaTeste);
        // Trust rests on the test authority; with a store that does not know it, the sends end in
        // error 60, as ServerCertificateIsChecked shows.
        ssl.ArquivoCA = pastaCertificados() + QStringLiteral("ca.pem");
        ssl.TimeOut = 2000;
    }

    // The default body has a ç so that its encoding is exercised too. With validar false an HTTP
    // error comes back as a plain answer instead of an exception, and an empty mime leaves the
    // content type to the sender.
    QString enviar(const char* path, QString xml = QStringLiteral("<a>ç</a>"), bool validar = true,
                   const QString& mime = QString()) {
        try {
            return ssl.Enviar(xml, servidor.url(path), QStringLiteral("http://ws/acao"), mime, QString(),
                              validar);
        } catch (const EOrtaDFeException& e) {
            return QStringLiteral("ERRO:") + e.mensagem();
        }
    }

    // Declared before ssl, so it is destroyed after it: the client goes away while its server
    // still exists.
    ServidorTeste servidor;
    TDFeSSL ssl;
};

} // namespace

TEST_F(Transporte, RequestCarriesClientCertificateAndSoapAction) {
    const QString r = enviar("/eco");
    EXPECT_TRUE(r.contains(QStringLiteral("<metodo>POST</metodo>"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("<acao>\"http://ws/acao\"</acao>"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("<tipo>application/soap+xml; charset=utf-8</tipo>")));
    EXPECT_TRUE(r.contains(QStringLiteral("<cliente>MERCEARIA TESTE LTDA:11222333000181</cliente>")));
    // The echo gives the received body in base64, which compares the exact UTF-8 bytes that
    // arrived.
    EXPECT_TRUE(r.contains(QStringLiteral("<corpo>") +
                           QString::fromLatin1(QStringLiteral("<a>ç</a>").toUtf8().toBase64())));
    EXPECT_EQ(ssl.GetHTTPResultCode(), 200);
    // The same through the send thread.
    ssl.TimeOutPorThread = true;
    EXPECT_TRUE(
        enviar("/eco").contains(QStringLiteral("<cliente>MERCEARIA TESTE LTDA:11222333000181</cliente>")));
}

TEST_F(Transporte, FailuresAndTimeOuts) {
    const QString e500 = enviar("/erro500");
    // Internal code 0 beside HTTP 500 tells that the transport worked and the server refused. The
    // server's own text closes the message.
    EXPECT_TRUE(e500.startsWith(QStringLiteral("ERRO:Erro Interno: 0\r\nErro HTTP: 500\r\nURL: ") +
                                servidor.url("/erro500")))
        << e500.toStdString();
    EXPECT_TRUE(e500.endsWith(QStringLiteral("<erro>falha interna do servidor</erro>")));
    EXPECT_EQ(enviar("/erro500", QStringLiteral("<a/>"), false),
              QStringLiteral("<erro>falha interna do servidor</erro>"));

    QElapsedTimer t;
    t.start();
    const QString silencio = enviar("/silencio");
    EXPECT_TRUE(silencio.startsWith(QStringLiteral("ERRO:Erro Interno: 10060\r\n")))
        << silencio.toStdString();
    EXPECT_EQ(ssl.GetInternalErrorCode(), 10060);
    // The time-out is 2000 ms; the margin allows for a slow machine but still catches a wait that
    // ignores the setting.
    EXPECT_LT(t.elapsed(), 3500);

    // Thread mode: the deadline is the whole seconds of the time-out.
    ssl.TimeOutPorThread = true;
    // 1500 ms counts as one whole second in this mode, so the send must give up before the 1500 ms
    // checked below.
    ssl.TimeOut = 1500;
    t.restart();
    EXPECT_EQ(enviar("/silencio"),
              QStringLiteral("ERRO:Timeout - Não foi possível obter a resposta do servidor"));
    EXPECT_LT(t.elapsed(), 1500);
    // In thread mode an empty answer is reported with the same message as no answer at all.
    EXPECT_EQ(enviar("/vazio"),
              QStringLiteral("ERRO:Timeout - Não foi possível obter a resposta do servidor"));
    ssl.TimeOut = 5000;
    EXPECT_TRUE(
        enviar("/eco").contains(QStringLiteral("<acao>"))); // the abandoned send does not block the next
    // An empty body is refused with a message of its own in thread mode, distinct from the
    // time-out text.
    EXPECT_EQ(enviar("/eco", QString()), QStringLiteral("ERRO:TDFeSendThread, parâmetros inválidos"));
}

TEST_F(Transporte, ServerCertificateIsChecked) {
    // A second server, one that the test authority does not vouch for.
    ServidorTeste intruso(false);
    QString xml = QStringLiteral("<a/>");
    try {
        ssl.Enviar(xml, intruso.url("/eco"), QStringLiteral("x"));
        // Reached when Enviar returns normally, which here is the failure.
        ADD_FAILURE() << "untrusted server accepted";
    } catch (const EOrtaDFeException& e) {
        // HTTP 0 beside code 60 shows that the connection ended before there was an HTTP answer.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro Interno: 60\r\nErro HTTP: 0")))
            << e.mensagem().toStdString();
    }
    // The ICP-Brasil authorities (the default trust store) do not vouch for the test server either.
    ssl.ArquivoCA = ortaga::test::icpBrasilDir();
    EXPECT_TRUE(enviar("/eco").startsWith(QStringLiteral("ERRO:Erro Interno: 60\r\n")))
        << enviar("/eco").toStdString();
    // Trust is restored first, so that the next refusal comes from the missing client certificate
    // and not from the server's.
    ssl.ArquivoCA = pastaCertificados() + QStringLiteral("ca.pem");
    // Without a client certificate the server refuses the connection.
    ssl.UseCertificateHTTP = false;
    // Just the start of the message is compared; the code that follows is left open.
    EXPECT_TRUE(enviar("/eco").startsWith(QStringLiteral("ERRO:Erro Interno: ")))
        << enviar("/eco").toStdString();
    // Versions before TLS 1.2 are not offered.
    ssl.UseCertificateHTTP = true;
    ssl.SSLType = TSSLType::LT_TLSv1;
    EXPECT_TRUE(enviar("/eco").contains(QStringLiteral("não suporta LT_TLSv1")));
    // No transport back end: nothing is sent.
    TDFeSSL nenhum;
    nenhum.UseCertificateHTTP = false;
    QString x = QStringLiteral("<a/>");
    try {
        nenhum.Enviar(x, QStringLiteral("https://127.0.0.1:1/"), QString());
        ADD_FAILURE();
    } catch (const EOrtaDFeException& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Erro Interno: 0\r\nErro HTTP: 0\r\nURL: https://127.0.0.1:1/\r\n\r\n"));
    }
}

TEST(CertificadoPorEndereco, DownloadsAndKeepsALocalCopy) {
    ServidorTeste servidor(true, true);
    ASSERT_GT(servidor.porta(), 0);
    QTemporaryDir tmp;
    const QString copia = tmp.path() + QStringLiteral("/baixado.pfx");
    struct Case {
        const char* path;
        const char* erro;
    };
    // An empty erro marks the row that must load; the others give the start of the expected
    // message. An empty answer and an answer that is no certificate fail with the same opening
    // words.
    const Case cases[] = {
        {"/pfx", ""},
        {"/erro500", "Http erro 500, baixando Certificado de "},
        {"/vazio", "Certificado obtido de "},
        {"/eco", "Certificado obtido de "},
    };
    for (const auto& c : cases) {
        // Without this the copy saved by the first row would be used by the later ones, and their
        // addresses would not be asked.
        QFile::remove(copia);
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        ssl.ArquivoCA = pastaCertificados() + QStringLiteral("ca.pem");
        ssl.SetURLPFX(servidor.url(c.path));
        ssl.SetArquivoPFX(copia);
        ssl.SetSenha(kSenhaTeste);
        try {
            ssl.CarregarCertificado();
            // Passes for the successful row alone: when a row that should fail gets this far, its
            // erro is not empty and the comparison reports it.
            EXPECT_EQ(QString(), QLatin1String(c.erro)) << c.path;
            EXPECT_EQ(ssl.GetCertCNPJ(), QStringLiteral("11222333000181"));
            // The copy must match the served file byte for byte.
            EXPECT_EQ(lerArquivo(copia), lerArquivo(pastaCertificados() + QStringLiteral("titular.pfx")));
            // The local copy is used next time (the server is not asked again).
            TDFeSSL outro;
            outro.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
            // Nothing is expected to answer at this address, so loading can succeed through the
            // local file alone.
            outro.SetURLPFX(QStringLiteral("https://127.0.0.1:1/nao-responde"));
            outro.SetArquivoPFX(copia);
            outro.SetSenha(kSenhaTeste);
            EXPECT_NO_THROW(outro.CarregarCertificado());
        } catch (const EOrtaDFeException& e) {
            // The test on *c.erro makes an exception in the successful row a failure, since every
            // message starts with an empty text.
            EXPECT_TRUE(*c.erro && e.mensagem().startsWith(QString::fromUtf8(c.erro)))
                << c.path << ": " << e.mensagem().toStdString();
        }
    }
}

namespace {

// The back end over a fake client: what it asks of the client and how it reports the client's failures.
class TransporteFalso : public ::testing::Test {
protected:
    void SetUp() override {
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        ssl.SetSenha(kSenhaTeste);
        ssl.CarregarCertificado();
    }

    // Each call makes a new fake and a new back end, so envios() holds the requests of the latest
    // send and changes to ssl between calls take effect.
    QString enviar(ortaga::http::ClienteHttpFalso::Responder responder, bool validar = true) {
        falso = std::make_shared<ortaga::http::ClienteHttpFalso>(std::move(responder));
        auto http = CriarDFeHttp(ssl, falso);
        try {
            return http->Enviar(QStringLiteral("<a>ç</a>"), QStringLiteral("https://sefaz.exemplo/ws"),
                                QStringLiteral("urn:acao"),
                                QStringLiteral("application/soap+xml; charset=utf-8"),
                                QStringLiteral("Bearer x"), validar);
        } catch (const EOrtaDFeException& e) {
            return QStringLiteral("ERRO:") + e.mensagem();
        }
    }

    TDFeSSL ssl;
    std::shared_ptr<ortaga::http::ClienteHttpFalso> falso;
};

} // namespace

TEST_F(TransporteFalso, RequestAndSettingsReachTheClient) {
    ssl.ArquivoCA = QStringLiteral("/etc/autoridades");
    ssl.TimeOut = 1234;
    ssl.ProxyHost = QStringLiteral("proxy.loja");
    ssl.ProxyPort = QStringLiteral("3128");
    ssl.ProxyUser = QStringLiteral("caixa");
    ssl.ProxyPass = QStringLiteral("segredo");
    EXPECT_EQ(enviar(ortaga::http::ClienteHttpFalso::sempre(200, "<ok/>")), QStringLiteral("<ok/>"));
    // Asserted because first() on an empty list is not allowed.
    ASSERT_EQ(falso->envios().size(), 1);
    // Both names refer to the recorded request; read them before the next enviar, which replaces
    // falso.
    const auto& [pedido, opcoes] = falso->envios().first();
    EXPECT_EQ(pedido.metodo, "POST");
    EXPECT_EQ(pedido.url, QStringLiteral("https://sefaz.exemplo/ws"));
    EXPECT_EQ(pedido.corpo, QStringLiteral("<a>ç</a>").toUtf8());
    // The list is compared in order, so moving a header breaks the test. The action goes in
    // quotes, and Expect is passed with an empty value.
    const QList<QPair<QByteArray, QByteArray>> cabecalhos = {
        {"Content-Type", "application/soap+xml; charset=utf-8"},
        {"SOAPAction", "\"urn:acao\""},
        {"Expect", ""},
        {"Authorization", "Bearer x"}};
    EXPECT_EQ(pedido.cabecalhos, cabecalhos);
    EXPECT_EQ(opcoes.autoridades, QStringLiteral("/etc/autoridades"));
    // The single TimeOut feeds both limits, the one for connecting and the one for the whole
    // request.
    EXPECT_EQ(opcoes.tempoConexaoMs, 1234);
    EXPECT_EQ(opcoes.tempoLimiteMs, 1234);
    EXPECT_EQ(opcoes.proxy.host, QStringLiteral("proxy.loja"));
    EXPECT_EQ(opcoes.proxy.porta, QStringLiteral("3128"));
    EXPECT_EQ(opcoes.proxy.usuario, QStringLiteral("caixa"));
    EXPECT_EQ(opcoes.proxy.senha, QStringLiteral("segredo"));
    EXPECT_TRUE(opcoes.certificado.certificadoPem.contains("BEGIN CERTIFICATE"));
    EXPECT_TRUE(opcoes.certificado.chavePem.contains("PRIVATE KEY"));
    // No SSLType was set, so TLS 1.2 is the minimum by default.
    EXPECT_EQ(opcoes.versaoMinima, ortaga::http::VersaoTls::Tls12);
    // The certificate is still loaded; the switch alone must keep it out of the request.
    ssl.UseCertificateHTTP = false;
    enviar(ortaga::http::ClienteHttpFalso::sempre(200, "<ok/>"));
    EXPECT_TRUE(falso->envios().first().opcoes.certificado.vazio());
}

TEST_F(TransporteFalso, ClientFailuresBecomeTheFiscalMessages) {
    using ortaga::http::Erro;
    // Makes a responder that throws the given client error. The inner lambda copies its captures
    // because it runs after falhar has returned.
    auto falhar = [](Erro::Tipo tipo, const char* mensagem, int codigo) {
        return [=](const ortaga::http::Pedido&, const ortaga::http::Opcoes&) -> ortaga::http::Resposta {
            throw Erro(tipo, QString::fromUtf8(mensagem), QStringLiteral("detalhe"), codigo);
        };
    };
    // arg() returns a new text, so this template can be filled again for each row.
    const QString inicio =
        QStringLiteral("ERRO:Erro Interno: %1\r\nErro HTTP: %2\r\nURL: https://sefaz.exemplo/ws\r\n");
    struct Case {
        ortaga::http::ClienteHttpFalso::Responder responder;
        bool validar;
        QString esperado;
    };
    // A time-out is translated, client code 28 becoming 10060, while certificate code 60 passes
    // unchanged. The client's detail follows its message in brackets. The two 500 rows differ in
    // validar alone: true gives the full message, false the bare body.
    const Case cases[] = {
        {falhar(Erro::Tipo::TempoEsgotado, "O servidor não respondeu.", 28), true,
         inicio.arg(10060).arg(0) + QStringLiteral("O servidor não respondeu. (detalhe)\r\n")},
        {falhar(Erro::Tipo::CertificadoServidor, "Não confiável.", 60), true,
         inicio.arg(60).arg(0) + QStringLiteral("Não confiável. (detalhe)\r\n")},
        {ortaga::http::ClienteHttpFalso::sempre(500, "<erro/>"), true,
         inicio.arg(0).arg(500) + QStringLiteral("\r\n<erro/>")},
        {ortaga::http::ClienteHttpFalso::sempre(500, "<erro/>"), false, QStringLiteral("<erro/>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enviar(c.responder, c.validar), c.esperado);
}

// A web service cannot fill the memory: every request carries an answer limit, and a longer answer ends
// the request with the client's own message.
TEST_F(TransporteFalso, AnswerSizeIsCapped) {
    using ortaga::http::Erro;
    // Plays a client that obeys its limit. A missing limit counts as an error too, so a request
    // sent without one cannot pass unnoticed.
    const auto limitado = [](qint64 tamanho) {
        return
            [tamanho](const ortaga::http::Pedido&, const ortaga::http::Opcoes& o) -> ortaga::http::Resposta {
                if (o.respostaMaxima <= 0 || tamanho > o.respostaMaxima)
                    throw Erro(Erro::Tipo::RespostaGrande, QStringLiteral("Resposta grande demais."),
                               QStringLiteral("detalhe"), 0);
                // The body is built after the check, so an answer over the limit takes no memory.
                return {200, {}, QByteArray(tamanho, 'x')};
            };
    };
    // The largest distribution answer (50 documents, 16 MB inflated in all) comes in compressed well
    // below the limit.
    EXPECT_EQ(enviar(limitado(4 * 1024 * 1024)).size(), 4 * 1024 * 1024);
    EXPECT_GE(falso->envios().first().opcoes.respostaMaxima, 4 * 1024 * 1024);
    EXPECT_EQ(falso->envios().first().opcoes.respostaMaxima, kRespostaMaximaDFe);
    // One byte over the limit is enough to end the request.
    const QString r = enviar(limitado(kRespostaMaximaDFe + 1));
    EXPECT_TRUE(r.startsWith(QStringLiteral("ERRO:"))) << r.left(80).toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("Resposta grande demais."))) << r.left(200).toStdString();
}

namespace {

// The number of the server's connection an echo came on.
int conexao(const QString& eco) {
    // The tag "<conexao>" has nine characters, hence i + 9: "<conexao>12</conexao>" gives 12. A
    // text without the tag, such as an ERRO: message, gives -1.
    const qsizetype i = eco.indexOf(QStringLiteral("<conexao>"));
    return i < 0 ? -1 : QStringView(eco).mid(i + 9).split(u'<').first().toInt();
}

} // namespace

// The program's own sends keep their connection to an authority: a second send, in either mode, takes the
// same TLS connection; a changed certificate or setting opens a new one and closes the one kept before.
TEST_F(Transporte, SendsKeepTheirConnectionUntilTheCertificateOrSettingsChange) {
    const int primeira = conexao(enviar("/eco"));
    // Needed before the comparisons below: two failed sends would both give -1 and look like one
    // shared connection.
    ASSERT_GT(primeira, 0);
    EXPECT_EQ(conexao(enviar("/eco")), primeira);
    ssl.TimeOutPorThread = true;
    EXPECT_EQ(conexao(enviar("/eco")), primeira);
    ssl.TimeOutPorThread = false;

    ssl.SetArquivoPFX(pastaCertificados() + QStringLiteral("outraempresa.pfx"));
    const QString outra = enviar("/eco");
    // The server names the client certificate it saw, so this proves that the new one was really
    // presented.
    EXPECT_FALSE(outra.contains(QStringLiteral("MERCEARIA TESTE LTDA"))) << outra.toStdString();
    const int daOutra = conexao(outra);
    // The server's numbers grow, so a larger one means a new connection and an equal one a reused
    // connection.
    EXPECT_GT(daOutra, primeira);
    EXPECT_EQ(conexao(enviar("/eco")), daOutra);
    // Back to the first certificate: its connection went when the other came.
    ssl.SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    const QString titular = enviar("/eco");
    EXPECT_TRUE(titular.contains(QStringLiteral("MERCEARIA TESTE LTDA"))) << titular.toStdString();
    const int deNovo = conexao(titular);
    // Being above daOutra, and not equal to primeira, shows that the first connection was not kept
    // aside for later.
    EXPECT_GT(deNovo, daOutra);

    // The same authority as a folder of DER files, and a newer minimum TLS version: each a new connection.
    ssl.ArquivoCA = pastaCertificados() + QStringLiteral("autoridades");
    const int porPasta = conexao(enviar("/eco"));
    EXPECT_GT(porPasta, deNovo);
    EXPECT_EQ(conexao(enviar("/eco")), porPasta);
    // Raising the minimum version must not reuse a connection agreed under the earlier setting;
    // the repeated send then shows that the new one is kept in turn.
    ssl.SSLType = TSSLType::LT_TLSv1_3;
    const int tls13 = conexao(enviar("/eco"));
    EXPECT_GT(tls13, porPasta);
    EXPECT_EQ(conexao(enviar("/eco")), tls13);
}

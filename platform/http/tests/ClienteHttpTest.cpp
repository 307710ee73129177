#include "ClienteHttp.h"

#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

#include <dlfcn.h>

using namespace ortaga::http;
using ortaga::test::pastaCertificados;
using ortaga::test::ServidorHttps;

namespace {

QByteArray ler(const QString& nome) {
    QFile f(pastaCertificados() + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Options that trust the test authority and present the holder's certificate as PEM.
Opcoes opcoesTeste() {
    Opcoes o;
    o.autoridades = pastaCertificados() + QStringLiteral("ca.pem");
    o.tempoConexaoMs = 3000;
    o.tempoLimiteMs = 3000;
    o.certificado.certificadoPem = ler(QStringLiteral("titular.pem"));
    o.certificado.chavePem = ler(QStringLiteral("titular.key"));
    return o;
}

Pedido post(const QString& url) {
    Pedido p;
    p.metodo = "POST";
    p.url = url;
    p.cabecalhos = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"urn:acao\""}};
    p.corpo = QByteArrayLiteral("<a>\xc3\xa7</a>");
    return p;
}

// The failure a request raises; fails the test when it got an answer.
std::optional<Erro> falha(const Pedido& p, const Opcoes& o) {
    try {
        clientePadrao()->enviar(p, o);
    } catch (const Erro& e) {
        return e;
    }
    ADD_FAILURE() << "answered: " << p.url.toStdString();
    return std::nullopt;
}

// The three local servers, started once for all the tests (each start costs about a second).
class ClienteHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_servidor = new ServidorHttps;
        s_intruso = new ServidorHttps(false);
        s_outroNome = new ServidorHttps(QStringLiteral("outronome"));
    }
    static void TearDownTestSuite() {
        delete s_servidor;
        delete s_intruso;
        delete s_outroNome;
    }
    void SetUp() override { ASSERT_GT(s_servidor->porta(), 0); }

    static inline ServidorHttps* s_servidor = nullptr;
    static inline ServidorHttps* s_intruso = nullptr;
    static inline ServidorHttps* s_outroNome = nullptr;
    const ServidorHttps& servidor = *s_servidor;
};

} // namespace

// A program that never sends anything never maps libcurl (and its TLS, Kerberos and LDAP stacks): the library
// comes with the first transfer. Checked in a process of its own, started fresh for this test.
TEST_F(ClienteHttpTest, LibcurlComesWithTheFirstTransfer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool antes = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
            const int status = clientePadrao()->enviar(post(servidor.url("/eco")), opcoesTeste()).status;
            const bool depois = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
            std::exit(!antes && depois && status == 200 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ClienteHttpTest, PostWithClientCertificateAsPemOrPkcs12) {
    Opcoes pem = opcoesTeste();
    Opcoes pkcs12 = opcoesTeste();
    pkcs12.certificado = {ler(QStringLiteral("titular.pfx")), ortaga::test::kSenhaCertificados, {}, {}, {}};
    // The authorities may also be a folder of DER certificates.
    pkcs12.autoridades = pastaCertificados() + QStringLiteral("autoridades");
    for (const Opcoes& o : {pem, pkcs12}) {
        const Resposta r = clientePadrao()->enviar(post(servidor.url("/eco")), o);
        EXPECT_EQ(r.status, 200);
        const QString corpo = QString::fromUtf8(r.corpo);
        EXPECT_TRUE(corpo.contains(QStringLiteral("<metodo>POST</metodo><acao>\"urn:acao\"</acao>"
                                                  "<tipo>text/xml; charset=utf-8</tipo>"
                                                  "<cliente>MERCEARIA TESTE LTDA:11222333000181</cliente>")))
            << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(QString::fromLatin1(QByteArrayLiteral("<a>\xc3\xa7</a>").toBase64())));
        EXPECT_TRUE(r.cabecalhos.value(0).startsWith("HTTP/1.1 200"));
        EXPECT_TRUE(r.cabecalhos.contains("Content-Type: application/soap+xml; charset=utf-8"));
    }
    // Any status is an answer: the caller decides what a 500 means.
    Pedido get;
    get.url = servidor.url("/erro500");
    const Resposta r500 = clientePadrao()->enviar(get, pem);
    EXPECT_EQ(r500.status, 500);
    EXPECT_EQ(r500.corpo, "<erro>falha interna do servidor</erro>");
}

TEST_F(ClienteHttpTest, PeerHostAndClientCertificateAreChecked) {
    const ServidorHttps& intruso = *s_intruso;
    const ServidorHttps& outroNome = *s_outroNome;
    struct Case {
        const char* nome;
        QString url;
        std::function<void(Opcoes&)> ajuste;
        Erro::Tipo tipo;
        const char* inicio;
    };
    const Case cases[] = {
        {"server signed by nobody", intruso.url("/eco"), [](Opcoes&) {}, Erro::Tipo::CertificadoServidor,
         "O certificado do servidor 127.0.0.1 não é confiável"},
        {"trusted certificate for another name", outroNome.url("/eco"), [](Opcoes&) {},
         Erro::Tipo::CertificadoServidor, "O certificado do servidor 127.0.0.1 não é confiável"},
        {"the ICP-Brasil authorities do not vouch for the test server", servidor.url("/eco"),
         [](Opcoes& o) { o.autoridades = ortaga::test::icpBrasilDir(); }, Erro::Tipo::CertificadoServidor,
         "O certificado do servidor"},
        {"wrong certificate password", servidor.url("/eco"),
         [](Opcoes& o) {
             o.certificado = {ler(QStringLiteral("titular.pfx")), "errada", {}, {}, {}};
         },
         Erro::Tipo::CertificadoCliente, "O certificado digital não pôde ser usado"},
        {"plain http not allowed", QStringLiteral("http://127.0.0.1:%1/eco").arg(servidor.porta()),
         [](Opcoes&) {}, Erro::Tipo::Endereco, "O endereço http://127.0.0.1"},
        {"nobody listening", QStringLiteral("https://127.0.0.1:1/"), [](Opcoes&) {}, Erro::Tipo::Conexao,
         "Não foi possível conectar ao servidor 127.0.0.1."},
        {"proxy nobody listens on", servidor.url("/eco"),
         [](Opcoes& o) {
             o.proxy = {"127.0.0.1", "1", "u", "s"};
         },
         Erro::Tipo::Conexao, "Não foi possível conectar"},
    };
    for (const auto& c : cases) {
        Opcoes o = opcoesTeste();
        c.ajuste(o);
        const auto e = falha(post(c.url), o);
        ASSERT_TRUE(e.has_value()) << c.nome;
        EXPECT_EQ(e->tipo(), c.tipo) << c.nome << ": " << e->mensagem().toStdString();
        EXPECT_TRUE(e->mensagem().startsWith(QString::fromUtf8(c.inicio))) << c.nome << ": " << e->what();
        EXPECT_FALSE(e->detalhe().isEmpty()) << c.nome;
    }
    // Without a client certificate the server ends the connection.
    Opcoes semCertificado = opcoesTeste();
    semCertificado.certificado = {};
    EXPECT_TRUE(falha(post(servidor.url("/eco")), semCertificado).has_value());
}

TEST_F(ClienteHttpTest, TimeOutAndCancelEndTheRequestEarly) {
    Opcoes o = opcoesTeste();
    o.tempoLimiteMs = 500;
    QElapsedTimer t;
    t.start();
    const auto tempo = falha(post(servidor.url("/silencio")), o);
    ASSERT_TRUE(tempo.has_value());
    EXPECT_EQ(tempo->tipo(), Erro::Tipo::TempoEsgotado);
    EXPECT_EQ(tempo->mensagem(),
              QStringLiteral("O servidor 127.0.0.1 não respondeu dentro do tempo limite."));
    EXPECT_LT(t.elapsed(), 3000);

    std::atomic<bool> cancelar{false};
    Pedido p = post(servidor.url("/silencio"));
    p.cancelar = &cancelar;
    std::thread outro([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelar = true;
    });
    const auto cancelado = falha(p, opcoesTeste());
    outro.join();
    ASSERT_TRUE(cancelado.has_value());
    EXPECT_EQ(cancelado->tipo(), Erro::Tipo::Cancelado);
}

TEST_F(ClienteHttpTest, AnswerLongerThanTheLimitEndsTheRequest) {
    Pedido get;
    get.url = servidor.url("/pfx");
    Opcoes o = opcoesTeste();
    const QByteArray inteiro = clientePadrao()->enviar(get, o).corpo;
    ASSERT_EQ(inteiro, ler(QStringLiteral("titular.pfx")));

    o.respostaMaxima = inteiro.size();
    EXPECT_EQ(clientePadrao()->enviar(get, o).corpo, inteiro) << "exactly the limit is an answer";
    o.respostaMaxima = inteiro.size() - 1;
    const auto e = falha(get, o);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->tipo(), Erro::Tipo::RespostaGrande);
    EXPECT_TRUE(e->mensagem().startsWith(QStringLiteral("A resposta do servidor 127.0.0.1 excede")))
        << e->mensagem().toStdString();
}

// A user name and password written into an address never reach a message or its detail.
TEST_F(ClienteHttpTest, MessagesNeverShowThePasswordOfAnAddress) {
    const QString urls[] = {
        QStringLiteral("http://loja:segredo@127.0.0.1:%1/eco").arg(servidor.porta()),
        QStringLiteral("ftp://loja:segredo@127.0.0.1:%1/eco").arg(servidor.porta()),
        QStringLiteral("https://loja:segredo@127.0.0.1:1/eco"),
    };
    for (const QString& url : urls) {
        const auto e = falha(post(url), opcoesTeste());
        ASSERT_TRUE(e.has_value()) << url.toStdString();
        EXPECT_FALSE(e->mensagem().contains(QStringLiteral("segredo"))) << e->mensagem().toStdString();
        EXPECT_FALSE(e->detalhe().contains(QStringLiteral("segredo"))) << e->detalhe().toStdString();
    }
    EXPECT_EQ(enderecoParaMensagem(QStringLiteral("https://loja:segredo@nfe.exemplo.com.br:8443/ws?x=1")),
              QStringLiteral("https://nfe.exemplo.com.br:8443/ws?x=1"));
}

TEST(EnderecoLocal, OnlyThisComputerAndPrivateNetworks) {
    const struct {
        const char* host;
        bool local;
    } casos[] = {
        {"localhost", true},
        {"LOCALHOST", true},
        {"127.0.0.1", true},
        {"127.8.9.1", true},
        {"::1", true},
        {"10.0.0.5", true},
        {"172.16.0.1", true},
        {"172.31.255.254", true},
        {"192.168.1.10", true},
        {"fd12:3456::1", true},
        {"fe80::1", true},
        {"172.32.0.1", false},
        {"172.15.0.1", false},
        {"192.169.0.1", false},
        {"11.0.0.1", false},
        {"8.8.8.8", false},
        {"2001:db8::1", false},
        {"localhost.exemplo.com", false},
        {"10.0.0.5.nip.io", false},
        {"", false},
        {"exemplo.com.br", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(enderecoLocal(QString::fromLatin1(c.host)), c.local) << c.host;
}

// Connections are kept between requests: a kept connection never carries a request made with another client
// certificate (or none), a failed request leaves the next one working, and threads never share a handle.
TEST_F(ClienteHttpTest, KeptConnectionsServeOnlyRequestsOfTheirOwnKind) {
    ServidorHttps opcional(true, true);
    Opcoes com = opcoesTeste();
    com.manterConexao = true;
    Opcoes sem = com;
    sem.certificado = {};
    Opcoes pkcs12 = com;
    pkcs12.certificado = {ler(QStringLiteral("titular.pfx")), ortaga::test::kSenhaCertificados, {}, {}, {}};
    const QString titular = QStringLiteral("<cliente>MERCEARIA TESTE LTDA:11222333000181</cliente>");
    const struct {
        const Opcoes* opcoes;
        bool comCliente;
    } ordem[] = {{&com, true}, {&sem, false}, {&com, true}, {&sem, false}, {&pkcs12, true}, {&sem, false}};
    for (const auto& [o, comCliente] : ordem) {
        const QString corpo =
            QString::fromUtf8(clientePadrao()->enviar(post(opcional.url("/eco")), *o).corpo);
        EXPECT_EQ(corpo.contains(titular), comCliente) << corpo.toStdString();
        if (!comCliente) {
            EXPECT_TRUE(corpo.contains(QStringLiteral("<cliente></cliente>"))) << corpo.toStdString();
        }
    }

    Opcoes curto = com;
    curto.tempoLimiteMs = 300;
    ASSERT_TRUE(falha(post(servidor.url("/silencio")), curto).has_value());
    EXPECT_EQ(clientePadrao()->enviar(post(servidor.url("/eco")), curto).status, 200);

    std::atomic<int> certos{0};
    std::vector<std::thread> linhas;
    for (int t = 0; t < 4; ++t)
        linhas.emplace_back([&, t] {
            for (int i = 0; i < 15; ++i) {
                Pedido p = post(servidor.url("/eco"));
                p.corpo = QByteArray::number(t * 100 + i);
                const Resposta r = clientePadrao()->enviar(p, com);
                if (r.status == 200 && r.corpo.contains("<corpo>" + p.corpo.toBase64() + "</corpo>"))
                    ++certos;
            }
        });
    for (auto& l : linhas)
        l.join();
    EXPECT_EQ(certos.load(), 60);
}

// A body sent once never goes out a second time: when the kept connection drops after the request, libcurl
// would send it again on a new one; with `enviarUmaVez` the request ends as an interrupted connection.
TEST_F(ClienteHttpTest, SendOnceIsNotRepeatedWhenAKeptConnectionDrops) {
    QTemporaryDir respostas;
    QTemporaryDir pedidos;
    ASSERT_TRUE(respostas.isValid() && pedidos.isValid());
    QFile cai(respostas.filePath(QStringLiteral("cai.xml")));
    ASSERT_TRUE(cai.open(QIODevice::WriteOnly));
    cai.write("<!--cair--><perdida/>");
    cai.close();
    ServidorHttps autoridade(respostas.path(), pedidos.path());
    const auto vezes = [&] {
        return QDir(pedidos.path()).entryList({QStringLiteral("cai.xml.*")}, QDir::Files).size();
    };
    Opcoes o = opcoesTeste();
    o.manterConexao = true;
    for (const bool umaVez : {true, false}) {
        SCOPED_TRACE(umaVez ? "once" : "libcurl's retry");
        for (const QString& f : QDir(pedidos.path()).entryList(QDir::Files))
            QFile::remove(pedidos.filePath(f));
        o.enviarUmaVez = umaVez;
        // The connection is kept from a first request, then dropped after the second reached the server.
        ASSERT_EQ(clientePadrao()->enviar(post(autoridade.url("/eco")), o).status, 200);
        const std::optional<Erro> e = falha(post(autoridade.url("/respostas/cai.xml")), o);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->tipo(), Erro::Tipo::Conexao) << e->detalhe().toStdString();
        EXPECT_EQ(vezes(), umaVez ? 1 : 2);
    }
}

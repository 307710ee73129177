#include "Apoio.h"
#include "ClienteHttpFalso.h"
#include "ConfigFiscal.h"
#include "IniArquivo.h"
#include "ServidorTeste.h"
#include "UploadXML.h"

using namespace brelvando;
using namespace brelvando::teste;

namespace {

struct CasoResposta {
    const char* nome;
    int status;
    QByteArray corpo;
    bool aceito;
    bool comErro;          // Error filled
    const char* logContem; // one ERRO line holding this, or nullptr for no line
};
void PrintTo(const CasoResposta& c, std::ostream* os) {
    *os << c.nome;
}

const CasoResposta CasosResposta[] = {
    {"MsgTexto100", 200, R"({"msg":"100"})", true, false, nullptr},
    {"MsgNumero100", 200, R"({"msg":100,"id":7})", true, false, nullptr},
    {"Status500ComMsg100", 500, R"({"msg":"100"})", true, false, nullptr},
    // A refusal is told by the service's own answer (the run logs it with the file).
    {"MsgTexto101", 200, R"({"msg":"101"})", false, true, nullptr},
    {"MsgNumero101", 200, R"({"msg":101})", false, true, nullptr},
    {"SemMsg", 200, R"({"erro":"chave inválida","x":"a\tb"})", false, false,
     R"(UploadXML-mensagem: {"erro":"chave inv\u00e1lida","x":"a\tb"})"},
    // An answer that is no JSON is a failure with a reason, not a silent refusal.
    {"Html", 502, "<html><body>Bad Gateway</body></html>", false, true,
     "UploadXML-mensagem: Resposta inválida do serviço: <html><body>Bad Gateway</body></html>"},
    {"Vazia", 502, "", false, true, "UploadXML-mensagem: Resposta vazia do serviço"},
    {"Vetor", 200, R"([{"msg":"100"}])", false, true,
     "UploadXML-mensagem: A resposta do serviço não é um objeto JSON"},
};

class RespostaServicoTest : public PastaProgramaTest, public ::testing::WithParamInterface<CasoResposta> {};

} // namespace

// Each answer of the service is judged by its body only; the request carries the key and the file unchanged.
TEST_P(RespostaServicoTest, JulgaARespostaEEnviaChaveEArquivo) {
    const CasoResposta& c = GetParam();
    ServidorTeste servidor;
    servidor.definirResposta([&](const Pedido&) { return Resposta{c.status, c.corpo, "application/json"}; });
    const QByteArray xml = "<?xml version=\"1.0\"?>\n<nfeProc versao=\"4.00\"><x>á</x></nfeProc>\r\n";
    escrever(QStringLiteral("xml/35250112345678000199550010000000011000000010-nfe.xml"), xml);

    QString erro = QStringLiteral("lixo anterior");
    OpcoesEnvio o;
    o.certificadosCA = Certificados::obter().caPem;
    const bool aceito = UploadXML(
        servidor.url() + QStringLiteral("api/docs/nfenfce/upload"), QStringLiteral("Tq8#Lm2!Xw7&Rp"),
        caminho(QStringLiteral("xml/35250112345678000199550010000000011000000010-nfe.xml")), erro, o);
    EXPECT_EQ(aceito, c.aceito);
    EXPECT_EQ(!erro.isEmpty(), c.comErro) << erro.toStdString();

    const QList<Pedido> pedidos = servidor.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].caminho, QStringLiteral("/api/docs/nfenfce/upload"));
    EXPECT_EQ(pedidos[0].chave, QByteArray("Tq8#Lm2!Xw7&Rp"));
    EXPECT_EQ(pedidos[0].arquivo, xml);
    EXPECT_EQ(pedidos[0].nomeArquivo, QStringLiteral("35250112345678000199550010000000011000000010-nfe.xml"));

    const QStringList erros = linhasLogCom(QStringLiteral("-ERRO-Class: "));
    if (c.logContem) {
        ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(erros[0].contains(QString::fromUtf8(c.logContem))) << erros[0].toStdString();
    } else {
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(linhasLogCom(QStringLiteral("Tq8#Lm2!Xw7&Rp")).isEmpty())
        << "a chave de acesso nunca vai ao log";
}

INSTANTIATE_TEST_SUITE_P(Respostas, RespostaServicoTest, ::testing::ValuesIn(CasosResposta),
                         [](const auto& i) { return std::string(i.param.nome); });

namespace {
class RespostaLixoTest : public PastaProgramaTest {};
} // namespace

// A garbage answer reaches the error text and the log as a short excerpt on one line: its control bytes
// cannot break the log into lines of its own making.
TEST_F(RespostaLixoTest, VaiAoLogComoTrechoCurtoNumaLinha) {
    QByteArray corpo("\x01\x02<h1>Erro   interno</h1>\r\n"
                     "16/12/2026 14:30:05-INFO-Class: TForm1.FormCreate-mensagem: forjada\r\n");
    corpo += QByteArray(5000, 'A') + QByteArray("\x1b[2J\x7f\0\x85"
                                                "fim\n",
                                                10);
    ServidorTeste servidor;
    servidor.definirResposta([&](const Pedido&) { return Resposta{200, corpo, "text/html"}; });
    escrever(QStringLiteral("a.xml"), "<a/>");
    OpcoesEnvio o;
    o.certificadosCA = Certificados::obter().caPem;
    QString erro;
    EXPECT_FALSE(UploadXML(servidor.url() + QStringLiteral("api/docs/nfenfce/upload"), QStringLiteral("k"),
                           caminho(QStringLiteral("a.xml")), erro, o));

    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("Resposta inválida do serviço: <h1>Erro interno</h1> 16/12/2026")))
        << erro.toStdString();
    EXPECT_LE(erro.size(), 260) << erro.toStdString();
    for (const QChar c : erro)
        EXPECT_NE(c.category(), QChar::Other_Control) << erro.toStdString();

    QFile log(TLog::GetInstance().caminho());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    EXPECT_EQ(bytes.count('\n'), 1) << bytes.toStdString();
    EXPECT_EQ(bytes.count('\r'), 1) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (const char c : bytes.chopped(2))
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << int(c);
    EXPECT_TRUE(
        QString::fromUtf8(bytes).contains(QStringLiteral("-ERRO-Class: UploadXML-mensagem: ") + erro));
}

namespace {

struct CasoFalha {
    const char* nome;
    bool tls;
    const char* ca;      // "certo", "outro" or "" (system bundle)
    const char* urlFixa; // used instead of the server's address when set
    const char* erroContem;
    int pedidosEsperados;
};
void PrintTo(const CasoFalha& c, std::ostream* os) {
    *os << c.nome;
}

const CasoFalha CasosFalha[] = {
    // A server certificate that the configured CA did not sign is refused before anything is sent.
    {"CertificadoDeOutraCA", true, "outro", nullptr, "Falha no envio", 0},
    {"CertificadoSemCANoSistema", true, "", nullptr, "Falha no envio", 0},
    // Plain http goes only to a local service; elsewhere it is refused without a connection.
    {"HttpForaDaRede", false, "", "http://loja:segredo@documentos.example.com/api/docs/nfenfce/upload",
     "deve usar https", 0},
    {"OutroProtocolo", false, "", "ftp://127.0.0.1/api/docs/nfenfce/upload", "deve usar https", 0},
    {"HttpLocal", false, "", nullptr, nullptr, 1},
    {"ArquivoAusente", true, "certo", nullptr, "Não foi possível ler o arquivo", 0},
};

class FalhaEnvioTest : public PastaProgramaTest, public ::testing::WithParamInterface<CasoFalha> {};

} // namespace

TEST_P(FalhaEnvioTest, FalhaViraFalsoComMotivoNoLog) {
    const CasoFalha& c = GetParam();
    ServidorTeste servidor(c.tls);
    escrever(QStringLiteral("a.xml"), "<a/>");
    OpcoesEnvio o;
    if (QLatin1String(c.ca) == QLatin1String("certo"))
        o.certificadosCA = Certificados::obter().caPem;
    else if (QLatin1String(c.ca) == QLatin1String("outro"))
        o.certificadosCA = Certificados::obter().outraCaPem;
    const QString url = c.urlFixa ? QString::fromLatin1(c.urlFixa)
                                  : servidor.url() + QStringLiteral("api/docs/nfenfce/upload");
    const QString arquivo =
        caminho(QLatin1String(c.nome) == QLatin1String("ArquivoAusente") ? QStringLiteral("b.xml")
                                                                         : QStringLiteral("a.xml"));
    QString erro;
    const bool aceito = UploadXML(url, QStringLiteral("Tq8#Lm2!Xw7&Rp"), arquivo, erro, o);
    EXPECT_EQ(servidor.pedidos().size(), c.pedidosEsperados);
    if (!c.erroContem) {
        EXPECT_TRUE(aceito);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        return;
    }
    EXPECT_FALSE(aceito);
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erroContem))) << erro.toStdString();
    const QStringList erros = linhasLogCom(QStringLiteral("-ERRO-Class: UploadXML-mensagem: "));
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].endsWith(erro)) << erros[0].toStdString();
    EXPECT_FALSE(erros[0].contains(QStringLiteral("segredo"))) << "a password in the address is never logged";
}

INSTANTIATE_TEST_SUITE_P(Falhas, FalhaEnvioTest, ::testing::ValuesIn(CasosFalha),
                         [](const auto& i) { return std::string(i.param.nome); });

namespace {
struct CasoTempo {
    const char* nome;
    const char* valor; // nullptr: no key
    long segundos;
};
void PrintTo(const CasoTempo& c, std::ostream* os) {
    *os << c.nome;
}
class TempoLimiteTest : public PastaProgramaTest, public ::testing::WithParamInterface<CasoTempo> {};
} // namespace

// The upload time-out comes from fiscal.ini; a missing or unreadable value keeps a few tens of seconds.
TEST_P(TempoLimiteTest, LidoDoFiscalIni) {
    const CasoTempo& c = GetParam();
    IniArquivo ini(ConfigFiscal::arquivo(pasta()));
    ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("CertificadosCA"), QStringLiteral("/ca.pem"));
    if (c.valor)
        ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("TempoLimite"),
                     QString::fromLatin1(c.valor));
    ASSERT_TRUE(ini.gravar());
    const OpcoesEnvio o = ConfigFiscal::ler(pasta()).envio();
    EXPECT_EQ(o.tempoLimiteS, c.segundos);
    EXPECT_EQ(o.certificadosCA, QStringLiteral("/ca.pem"));
}

INSTANTIATE_TEST_SUITE_P(Tempos, TempoLimiteTest,
                         ::testing::Values(CasoTempo{"SemChave", nullptr, 30}, CasoTempo{"Dado", "45", 45},
                                           CasoTempo{"Texto", "meio minuto", 30}, CasoTempo{"Zero", "0", 30},
                                           CasoTempo{"Negativo", "-5", 30},
                                           CasoTempo{"Enorme", "100000", 600}),
                         [](const auto& i) { return std::string(i.param.nome); });

namespace {
class FormularioEnvioTest : public PastaProgramaTest {};
} // namespace

// The form goes through the program's HTTP client with the uploader's settings; a file name cannot add a
// header of its own, and the boundary never occurs in the file.
TEST_F(FormularioEnvioTest, NomeDoArquivoNaoForjaCabecalhoELimiteNaoApareceNoArquivo) {
    ortaga::http::ClienteHttpFalso falso(ortaga::http::ClienteHttpFalso::sempre(200, R"({"msg":"100"})"));
    const QString nome = QStringLiteral("nota\"\r\nX-Forjado: 1\r\n.xml");
    const QByteArray xml = "<a>----OrtagaLimite\r\n--</a>";
    escrever(nome, xml);
    OpcoesEnvio o;
    o.certificadosCA = QStringLiteral("/etc/ca-da-loja.pem");
    o.tempoConexaoS = 4;
    o.tempoLimiteS = 9;
    o.cliente = &falso;
    QString erro;
    EXPECT_TRUE(UploadXML(QStringLiteral("https://docs.exemplo.com.br/api/docs/nfenfce/upload"),
                          QStringLiteral("k\"1"), caminho(nome), erro, o))
        << erro.toStdString();

    const auto envios = falso.envios();
    ASSERT_EQ(envios.size(), 1);
    const ortaga::http::Pedido& p = envios[0].pedido;
    const ortaga::http::Opcoes& op = envios[0].opcoes;
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(op.autoridades, QStringLiteral("/etc/ca-da-loja.pem"));
    EXPECT_EQ(op.tempoConexaoMs, 4000);
    EXPECT_EQ(op.tempoLimiteMs, 9000);
    EXPECT_FALSE(op.permitirHttp);
    EXPECT_EQ(op.respostaMaxima, o.respostaMaxima);

    QByteArray limite;
    for (const auto& [n, v] : p.cabecalhos)
        if (n == "Content-Type" && v.startsWith("multipart/form-data; boundary="))
            limite = v.mid(30);
    ASSERT_FALSE(limite.isEmpty());
    EXPECT_FALSE(xml.contains(limite));
    const QList<QByteArray> partes = p.corpo.split('\n');
    for (const QByteArray& linha : partes)
        EXPECT_FALSE(linha.startsWith("X-Forjado")) << linha.toStdString();
    EXPECT_TRUE(p.corpo.contains("Content-Disposition: form-data; name=\"file\"; "
                                 "filename=\"nota%22%0D%0AX-Forjado: 1%0D%0A.xml\"\r\n"
                                 "Content-Type: application/xml\r\n\r\n" +
                                 xml + "\r\n--" + limite + "--\r\n"));
    EXPECT_TRUE(p.corpo.startsWith("--" + limite +
                                   "\r\nContent-Disposition: form-data; name=\"key\"\r\n\r\nk\"1\r\n"));
}

// No answer within the time-out: the run is told so it can stop until its next cycle.
TEST_F(FormularioEnvioTest, TempoEsgotadoDoClienteViraTempoEsgotadoDoEnvio) {
    using ortaga::http::Erro;
    ortaga::http::ClienteHttpFalso falso([](const auto&, const auto&) -> ortaga::http::Resposta {
        throw Erro(Erro::Tipo::TempoEsgotado, QStringLiteral("O servidor x não respondeu."),
                   QStringLiteral("t"), 28);
    });
    escrever(QStringLiteral("a.xml"), "<a/>");
    OpcoesEnvio o;
    o.cliente = &falso;
    const ResultadoEnvio r = enviarXML(QStringLiteral("https://loja:segredo@docs.exemplo.com.br/up"),
                                       QStringLiteral("k"), caminho(QStringLiteral("a.xml")), o);
    EXPECT_FALSE(r.aceito);
    EXPECT_TRUE(r.tempoEsgotado);
    EXPECT_EQ(r.erro,
              QStringLiteral("O serviço não respondeu em 30 segundos (https://docs.exemplo.com.br/up)"));
}

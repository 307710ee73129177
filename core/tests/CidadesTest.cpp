/*
 * Checks how the city table is completed from a web service and how a city's code is found by
 * name. A small HTTP server on its own thread stands in for the service: the test sets its
 * answers, writes its address into the settings and then looks at the table and at the states
 * requested. A further test checks that plain http to another computer is refused.
 */
#include "BancoTeste.h"
#include "CidadesIBGE.h"

#include "Configuracoes.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

// Answers GET .../<UF>/municipios with the fixture of that state; 500 for any other. On a thread of its own:
// the look-up blocks the caller's thread until the answer comes.
class IbgeLocal {
public:
    QMap<QString, QByteArray> respostas; // set before the first request

    // The port is left at 0, so the system picks a free one and getsockname() tells which. The
    // thread starts last, when the socket already listens, so a request cannot come too early.
    IbgeLocal() {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(m_escuta, 8) != 0 ||
            ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("IbgeLocal: sem porta");
        m_porta = ntohs(a.sin_port);
        m_thread = std::thread([this] { laco(); });
    }
    // The order matters: the flag ends the loop, join() waits for it, and the socket is closed
    // once the thread no longer uses it.
    ~IbgeLocal() {
        m_parar = true;
        m_thread.join();
        ::close(m_escuta);
    }
    int serverPort() const { return m_porta; }
    // Returns a copy made under the lock, because the server thread may be adding to the list.
    QStringList pedidos() const {
        std::lock_guard l(m_mutex);
        return m_pedidos;
    }

private:
    // Serves one connection at a time. The 50 ms limit of poll() makes the loop look at m_parar
    // again even when nobody connects.
    void laco() {
        while (!m_parar) {
            pollfd p{m_escuta, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m_escuta, nullptr, nullptr);
            if (fd < 0)
                continue;
            QByteArray pedido;
            char buf[4096];
            // Reads until the blank line that ends the headers; a GET has no body. Two seconds of
            // silence or a closed connection end the reading with what has arrived.
            while (!pedido.contains("\r\n\r\n")) {
                pollfd q{fd, POLLIN, 0};
                if (::poll(&q, 1, 2000) <= 0)
                    break;
                const ssize_t lidos = ::read(fd, buf, sizeof buf);
                if (lidos <= 0)
                    break;
                pedido.append(buf, lidos);
            }
            // From "GET /estados/SP/municipios HTTP/1.1" the second word is the path, and its last
            // part but one is "SP".
            const QString caminho = QString::fromLatin1(pedido.split(' ').value(1));
            const QString uf = caminho.section('/', -2, -2);
            {
                // Noted before the answer is sent, so a caller that has its answer also finds its
                // request in pedidos().
                std::lock_guard l(m_mutex);
                m_pedidos << uf;
            }
            const bool tem = respostas.contains(uf);
            const QByteArray corpo = tem ? respostas.value(uf) : QByteArray("erro");
            // The length is counted in bytes of UTF-8, where "ã" takes two.
            const QByteArray saida =
                (tem ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 500 Erro\r\n") +
                QByteArray("Content-Type: application/json\r\nConnection: close\r\nContent-Length: ") +
                QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo;
            // write() may take part of the data, so the rest is sent from where it stopped.
            for (qsizetype feito = 0; feito < saida.size();) {
                const ssize_t w = ::write(fd, saida.constData() + feito, size_t(saida.size() - feito));
                if (w <= 0)
                    break;
                feito += w;
            }
            ::close(fd);
        }
    }

    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    mutable std::mutex m_mutex;
    QStringList m_pedidos;
    std::thread m_thread;
};

} // namespace

TEST_F(BancoDadosTest, CitiesOfEveryStateButDFAreCompleted) {
    IbgeLocal ibge;
    ibge.respostas["SP"] = R"([{"id":3550308,"nome":"São Paulo"},{"id":3509502,"nome":"Campinas"},
                              {"id":3548500,"nome":"Santos"}])";
    QSettings(Configuracoes::arquivo(), QSettings::IniFormat)
        .setValue(
            "IBGE/Url",
            QStringLiteral("http://127.0.0.1:%1/estados/%2/municipios").arg(ibge.serverPort()).arg("%1"));
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3550308, 'SAO PAULO', 35, 'SP')");
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (5300108, 'BRASILIA', 53, 'DF')");
    AtualizaCidades(conexao());
    // The states already in the table decide what is requested: SP is asked for, DF is left out.
    EXPECT_EQ(ibge.pedidos(), QStringList{"SP"});
    // One city was there and two are added. The existing "SAO PAULO" keeps its spelling although
    // the service writes "São Paulo".
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CIDADE WHERE UF = 'SP'").toInt(), 3);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM CIDADE WHERE CODIGO = 3550308").toString(), "SAO PAULO");
    EXPECT_EQ(escalar("SELECT DESCRICAO || '/' || CODUF FROM CIDADE WHERE CODIGO = 3548500").toString(),
              "Santos/35");
    AtualizaCidades(conexao()); // all present: nothing more
    // Three cities of SP and one of DF: the second run adds no duplicates.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CIDADE").toInt(), 4);

    // A city of SC brings that state into the run. The server has no answer for it, and its status
    // 500 becomes an Erro.
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4205407, 'FLORIANOPOLIS', 42, 'SC')");
    EXPECT_THROW(AtualizaCidades(conexao()), Erro); // the service fails for SC
}

TEST_F(BancoDadosTest, CodigoIbgePeloNomeExatoEUF) {
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4205407, 'Florianópolis', 42, 'SC')");
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4314902, 'Porto Alegre', 43, 'RS')");
    struct Caso {
        const char* nome;
        const char* uf;
        int codigo;
    };
    // Code 0 means not found. Accents, capitals and state must all match, and the name with quotes
    // is compared as plain text.
    const Caso casos[] = {{"Florianópolis", "SC", 4205407}, {"Florianopolis", "SC", 0},
                          {"FLORIANÓPOLIS", "SC", 0},       {"Porto Alegre", "SC", 0},
                          {"Porto Alegre", "RS", 4314902},  {"' OR ''='", "SC", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(BuscaCodigoIbge(conexao(), QString::fromUtf8(c.nome), c.uf), c.codigo)
            << c.nome << "/" << c.uf;
}

// The list of a state comes over https; plain http only from a service of this computer or the shop's
// network.
TEST_F(BancoDadosTest, CitiesOverPlainHttpFromAnotherComputerAreRefused) {
    // Names under .invalid never resolve, so the test cannot reach a real computer.
    QSettings(Configuracoes::arquivo(), QSettings::IniFormat)
        .setValue("IBGE/Url", QStringLiteral("http://ibge.exemplo.invalid/estados/%1/municipios"));
    try {
        buscarCidadesIBGE(QStringLiteral("SP"));
        ADD_FAILURE() << "plain http to another computer was used";
    } catch (const Erro& e) {
        // The message text shows that the address itself was refused, with the state already
        // filled in; a failed name look-up would also throw Erro but read differently.
        EXPECT_TRUE(
            e.mensagem().startsWith(QStringLiteral("Erro ao consultar as cidades de SP: O endereço "
                                                   "http://ibge.exemplo.invalid/estados/SP/municipios "
                                                   "não é aceito")))
            << e.mensagem().toStdString();
    }
}

// The printer component: activation, initialisation, copies, buffer, code pages, ports (file, TCP, USB hook),
// status and identification against fake printers, the daily log and the support tool.
#include "Auxiliares.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using ortaga::Currency;

using namespace ortaga::pos;
using namespace ortaga::device;

namespace {

// A file that cannot be opened gives an empty array, so a missing output file appears as a byte
// mismatch in the comparison and not as a separate error.
QByteArray lerArquivo(const QString& nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* const kInit = "1B 32 1B 74 02"; // ESC/POS, spacing 0, code page 850

// Covers two activations with one comparison of the final file. The initialisation must come
// before the first send, be absent from the second, and return after reactivation; the reopened
// port must also append, since the earlier bytes are still expected.
TEST(PosPrinter, ImprimeEmArquivoComInicializacaoSoNoPrimeiroEnvio) {
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("cupom.prn"));
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(arq);
    p.Ativar();
    // The three line endings CR LF, lone CR and lone LF must each come out as a single 0A, and the
    // accented letters as page 850 bytes 87 and C6.
    p.Imprimir(QStringLiteral("Ação\r\nB\rC\n<n>X</n>"));
    // The second argument asks for a line feed after the text, hence 'Y' 0A.
    p.Imprimir(QStringLiteral("Y"), true);
    p.Desativar();
    p.Ativar();
    p.Imprimir(QStringLiteral("Z"));
    p.Desativar();
    EXPECT_EQ(Hex(lerArquivo(arq)),
              Hex(Bytes(kInit) + Bytes("'A' 87 C6 'o' 0A 'B' 0A 'C' 0A 1B 21 08 'X' 1B 21 00") +
                  Bytes("'Y' 0A") + Bytes(kInit) + Bytes("'Z'")));
}

// Checks when bytes leave the printer object: not for empty text, once per copy, and for buffered
// lines either on request or once the limit is passed.
TEST(PosPrinter, CopiasBufferEEnvioVazio) {
    Captura c;
    EXPECT_THROW(c.p.Imprimir(QStringLiteral("x")), EPosPrinterException); // not active
    c.p.Ativar();
    c.p.Imprimir(QString());
    // Neither activation nor an empty text sends anything, so the initialisation waits for the
    // first real content.
    EXPECT_EQ(c.envios, 0);
    // The last argument is the number of copies. Each copy is a separate send, giving two, but the
    // initialisation precedes only the first.
    c.p.Imprimir(QStringLiteral("AB"), false, true, true, 2);
    EXPECT_EQ(Hex(c.enviado), Hex(Bytes(kInit) + "AB" + "AB"));
    EXPECT_EQ(c.envios, 2);

    c.enviado.clear();
    for (const char* l : {"A", "B", "C"})
        c.p.AdicionarLinhaBuffer(QString::fromLatin1(l));
    // Without arguments the buffered lines are printed, joined by line feeds with none after the
    // last. No initialisation appears because the printer already received it above.
    c.p.Imprimir();
    EXPECT_EQ(c.enviado, QByteArray("A\nB\nC"));

    c.enviado.clear();
    // The limit is how many lines may wait, not the size of a batch: with 2, the third line
    // triggers the flush, all three go out together and the buffer is left empty.
    c.p.LinhasBuffer = 2;
    c.p.AdicionarLinhaBuffer(QStringLiteral("1"));
    c.p.AdicionarLinhaBuffer(QStringLiteral("2"));
    EXPECT_TRUE(c.enviado.isEmpty());
    c.p.AdicionarLinhaBuffer(QStringLiteral("3"));
    EXPECT_EQ(c.enviado, QByteArray("1\n2\n3"));
    EXPECT_TRUE(c.p.Buffer().isEmpty());
}

// With ControlePorta set, printing works without a prior Ativar: the port is opened for the send
// and closed again after it.
TEST(PosPrinter, ControlePortaAbreEFechaACadaEnvio) {
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("c.prn"));
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(QStringLiteral("file:") + arq);
    p.ControlePorta = true;
    p.Imprimir(QStringLiteral("A"));
    EXPECT_FALSE(p.Device().Ativo());
    p.Imprimir(QStringLiteral("B"));
    // a closed file port loses the initialisation: each send carries it again
    EXPECT_EQ(Hex(lerArquivo(arq)), Hex(Bytes(kInit) + "A" + Bytes(kInit) + "B"));
}

// One code page and the bytes it must give for the shared sample text, in the Bytes notation of
// hex pairs and quoted characters.
struct CasoPagina {
    TOrtaPosPaginaCodigo pagina;
    const char* esperado;
};
class PaginaCodigo : public ::testing::TestWithParam<CasoPagina> {};

TEST_P(PaginaCodigo, ConverteTextoParaATabelaDaImpressora) {
    Captura c;
    c.p.PaginaDeCodigo = GetParam().pagina;
    c.p.Ativar();
    // Marks the initialisation as already sent, so that the expected bytes hold only the converted
    // text.
    c.p.Inicializada = true;
    // The trailing tag is there to show that command bytes bypass the conversion: 1B 21 08 must be
    // identical for every page.
    c.p.Imprimir(QStringLiteral("Ação é<n>"));
    EXPECT_EQ(Hex(c.enviado), Hex(Bytes(GetParam().esperado)));
}

// Pages 437 and 852 have no ã and must print '?', while ç and é still convert. With pcNone the
// accents are dropped instead, giving plain 'Acao e'.
INSTANTIATE_TEST_SUITE_P(
    Paginas, PaginaCodigo,
    ::testing::Values(CasoPagina{TOrtaPosPaginaCodigo::pc850, "'A' 87 C6 'o ' 82 1B 21 08"},
                      CasoPagina{TOrtaPosPaginaCodigo::pc437, "'A' 87 '?o ' 82 1B 21 08"},
                      CasoPagina{TOrtaPosPaginaCodigo::pc860, "'A' 87 84 'o ' 82 1B 21 08"},
                      CasoPagina{TOrtaPosPaginaCodigo::pc852, "'A' 87 '?o ' 82 1B 21 08"},
                      CasoPagina{TOrtaPosPaginaCodigo::pc1252, "'A' E7 E3 'o ' E9 1B 21 08"},
                      CasoPagina{TOrtaPosPaginaCodigo::pcUTF8, "'A' C3 A7 C3 A3 'o ' C3 A9 1B 21 08"},
                      CasoPagina{TOrtaPosPaginaCodigo::pcNone, "'Acao e' 1B 21 08"}));

// TCP listener on 127.0.0.1 that keeps what each connection sent.
class OuvinteTcp {
public:
    // The port field stays zero, so the system picks a free port and parallel runs do not collide;
    // getsockname then tells which one. The thread starts last, once the socket is listening and
    // porta is set.
    OuvinteTcp() {
        m_srv = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_srv, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_srv, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_srv, reinterpret_cast<sockaddr*>(&a), &len);
        porta = ntohs(a.sin_port);
        m_t = std::thread([this] { rodar(); });
    }
    // The thread is joined before the socket is closed, so poll and accept never work on a closed
    // descriptor.
    ~OuvinteTcp() {
        m_fim = true;
        m_t.join();
        ::close(m_srv);
    }
    // Returns a copy under the lock because the listener thread may append at the same time.
    QList<QByteArray> conexoes() {
        std::lock_guard<std::mutex> g(m_m);
        return m_conexoes;
    }
    int porta = 0;

private:
    // Serves one connection at a time and records it only after the client closes it, so each list
    // entry is a complete transmission.
    void rodar() {
        while (!m_fim) {
            // The 20 ms limit lets the loop notice m_fim even when nobody connects.
            pollfd pf{m_srv, POLLIN, 0};
            if (::poll(&pf, 1, 20) != 1)
                continue;
            const int c = ::accept(m_srv, nullptr, nullptr);
            QByteArray d;
            char buf[4096];
            for (;;) {
                const auto n = ::read(c, buf, sizeof buf);
                // Zero means the peer closed the connection, a negative value an error; both end
                // this recording.
                if (n <= 0)
                    break;
                d.append(buf, int(n));
            }
            ::close(c);
            // Locked only after reading is over, so a slow client does not hold up conexoes().
            std::lock_guard<std::mutex> g(m_m);
            m_conexoes << d;
        }
    }
    int m_srv = -1;
    std::atomic<bool> m_fim{false};
    std::thread m_t;
    std::mutex m_m;
    QList<QByteArray> m_conexoes;
};

TEST(PosPrinter, ImprimeEmOuvinteTcpLocal) {
    OuvinteTcp o;
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(QStringLiteral("tcp:127.0.0.1:%1").arg(o.porta));
    // Makes each send use its own connection, which is why two entries are awaited below and both
    // begin with the initialisation.
    p.ControlePorta = true;
    p.Imprimir(QStringLiteral("<ce>Pedido 12</ce>\n</corte_total>"));
    p.AbrirGaveta(1);
    // The listener works in its own thread, so the test polls for up to one second (100 times 10
    // ms) and stops early once both connections are recorded.
    for (int i = 0; i < 100 && o.conexoes().size() < 2; ++i)
        QThread::msleep(10);
    const auto c = o.conexoes();
    ASSERT_EQ(c.size(), 2);
    // Centred on 48 columns: "Pedido 12" has 9 characters, the remaining 39 split into 19 spaces
    // before and 20 after.
    EXPECT_EQ(Hex(c[0]), Hex(Bytes(kInit) + QByteArray(19, 0x20) + "Pedido 12" + QByteArray(20, 0x20) +
                             Bytes("0A 1D 56 00")));
    // Drawer 1 is sent as 00, followed by the pulse times 0x32 (50) and 0xC8 (200).
    EXPECT_EQ(Hex(c[1]), Hex(Bytes(kInit) + Bytes("1B 70 00 32 C8")));
}

// A printer on a pseudo-terminal: answers the queries it knows with chosen bytes, keeps the rest.
class ImpressoraFalsa {
public:
    QList<QPair<QByteArray, QByteArray>> respostas; // query -> answer
    // Receives the bytes that matched no query. Answered queries never show up here, so tests can
    // compare it with printed output alone.
    QByteArray recebido;

    // Opens the master side of a pseudo-terminal and publishes the path of the other side as a
    // port name. O_NOCTTY keeps it from becoming the controlling terminal of the test process.
    ImpressoraFalsa() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(m_master);
        ::unlockpt(m_master);
        porta = QString::fromLatin1(::ptsname(m_master));
    }
    // Has to be called before iniciar(), because the thread walks the list without a lock. Among
    // complete matches, the one added first wins.
    void responder(const QByteArray& consulta, const QByteArray& resposta) {
        respostas << qMakePair(consulta, resposta);
    }
    // ESC/POS printer: DLE EOT n answered from `status` (missing: silent), GS I answered with its identity.
    void escPos(const QHash<int, int>& status, int capacidades = 0x02) {
        // A status number absent from the map gets no entry, and thus no reply.
        for (auto it = status.begin(); it != status.end(); ++it)
            responder(QByteArray("\x10\x04") + char(it.key()), QByteArray(1, char(it.value())));
        // The explicit lengths count the terminating NUL, which belongs to the reply: "EPSON" is 5
        // letters plus one.
        responder("\x1D\x49\x42", QByteArray("EPSON", 6));
        responder("\x1D\x49\x41", QByteArray("1.10", 5));
        responder("\x1D\x49\x43", QByteArray("TM-T20", 7));
        responder("\x1D\x49\x44", QByteArray("X123", 5));
        responder("\x1D\x49\x32", QByteArray(1, char(capacidades)));
    }
    // Kept apart from the constructor so that the replies can be registered before the thread
    // reads them.
    void iniciar() {
        m_t = std::thread([this] { rodar(); });
    }
    ~ImpressoraFalsa() {
        m_fim = true;
        // A test may destroy the object without having started it, and joining a thread that never
        // ran would throw.
        if (m_t.joinable())
            m_t.join();
        ::close(m_master);
    }
    QString porta;

private:
    void rodar() {
        // Carries unfinished bytes from one read to the next, since a query can arrive in pieces.
        QByteArray pend;
        while (!m_fim) {
            pollfd pf{m_master, POLLIN, 0};
            if (::poll(&pf, 1, 10) != 1)
                continue;
            char buf[256];
            const auto n = ::read(m_master, buf, sizeof buf);
            // While no one has the other side open, the read fails at once and poll does not wait.
            // The pause avoids a busy loop, and carrying on lets the printer open or reopen the
            // port later.
            if (n <= 0) {
                QThread::msleep(5);
                continue;
            }
            pend.append(buf, int(n));
            while (!pend.isEmpty()) {
                // At the front of the pending bytes there are three outcomes: a whole query is
                // answered and removed, a possible beginning of one waits, and otherwise a single
                // byte is moved to recebido and matching restarts at the next.
                bool esperar = false, tratado = false;
                for (const auto& [consulta, resposta] : respostas) {
                    if (pend.startsWith(consulta)) {
                        ::write(m_master, resposta.constData(), resposta.size());
                        pend.remove(0, consulta.size());
                        tratado = true;
                        break;
                    }
                    if (consulta.startsWith(pend))
                        esperar = true; // the rest of a query is on its way
                }
                // A complete match takes precedence over waiting, even if an earlier entry in the
                // list is longer and starts with the same bytes.
                if (tratado)
                    continue;
                // Waiting matters when one query is the tail of another. With both 05 and 1D 05
                // registered, a lone 1D must be held back; passing it on would make the following
                // 05 look like the shorter query.
                if (esperar)
                    break;
                recebido += pend[0];
                pend.remove(0, 1);
            }
        }
    }
    int m_master = -1;
    std::atomic<bool> m_fim{false};
    std::thread m_t;
};

// Walks the enumeration upwards, so names come out in declaration order and expected strings must
// use that order, whatever the order of detection. A status with no flags gives an empty string.
QString nomes(TOrtaPosPrinterStatus s) {
    QStringList l;
    for (int i = 0; i <= int(TOrtaPosTipoStatus::stBOF); ++i)
        if (s.contem(TOrtaPosTipoStatus(i)))
            l << StatusNome(TOrtaPosTipoStatus(i));
    return l.join(QLatin1Char(','));
}

// The raw reply bytes for DLE EOT 1, 2 and 4, plus the status names they must produce.
struct CasoStatus {
    const char* nome;
    int eot1, eot2, eot4; // -1: no answer
    bool sinalInvertido;
    const char* esperado;
};
class StatusEscPos : public ::testing::TestWithParam<CasoStatus> {};

TEST_P(StatusEscPos, LeDleEotDaImpressoraFalsa) {
    const CasoStatus& c = GetParam();
    ImpressoraFalsa f;
    QHash<int, int> st;
    // A negative value leaves the query unregistered, so the fake printer stays silent and the
    // reading has to fail by itself.
    if (c.eot1 >= 0)
        st[1] = c.eot1;
    if (c.eot2 >= 0)
        st[2] = c.eot2;
    if (c.eot4 >= 0)
        st[4] = c.eot4;
    f.escPos(st);
    f.iniciar();
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(f.porta);
    // Some drawers signal open and closed the other way round; this option flips the meaning of
    // that single bit.
    p.ConfigGaveta.SinalInvertido = c.sinalInvertido;
    EXPECT_EQ(nomes(p.LerStatusImpressora(1)), QString::fromLatin1(c.esperado));
    EXPECT_FALSE(p.Ativo()); // was inactive before the reading
}

// 0x12 is the reply with no condition set, and further bits add meaning. In the first byte, 0x16
// differs from 0x12 by 0x04, read as a closed drawer unless inverted, and 0x1E adds 0x08 for
// offline. In the second, 0x36 adds 0x04 for an open cover and 0x20 for missing paper.
INSTANTIATE_TEST_SUITE_P(
    Status, StatusEscPos,
    ::testing::Values(CasoStatus{"tudo_ok", 0x16, 0x12, 0x12, false, ""},
                      CasoStatus{"gaveta_aberta", 0x12, 0x12, 0x12, false, "stGavetaAberta"},
                      CasoStatus{"gaveta_sinal_invertido", 0x16, 0x12, 0x12, true, "stGavetaAberta"},
                      CasoStatus{"offline_tampa_sem_papel", 0x1E, 0x36, 0x12, false,
                                 "stSemPapel,stOffLine,stTampaAberta"},
                      CasoStatus{"pouco_papel_fim", 0x16, 0x12, 0x7E, false, "stPoucoPapel,stSemPapel"},
                      CasoStatus{"erro_imprimindo", 0x76, 0x5A, 0x12, false, "stErro,stImprimindo"},
                      CasoStatus{"sem_resposta", -1, -1, -1, false, "stErroLeitura"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Here each case brings its own query and reply table, since manufacturers use different status
// commands and formats.
struct CasoStatusDialeto {
    const char* nome;
    TOrtaPosPrinterModelo modelo;
    QList<QPair<QByteArray, QByteArray>> respostas;
    const char* esperado;
};
class StatusDialeto : public ::testing::TestWithParam<CasoStatusDialeto> {};

TEST_P(StatusDialeto, LeOStatusNoFormatoDoFabricante) {
    const CasoStatusDialeto& c = GetParam();
    ImpressoraFalsa f;
    // Must be assigned before iniciar(), as the thread reads this list.
    f.respostas = c.respostas;
    f.iniciar();
    TOrtaPosPrinter p;
    p.setModelo(c.modelo);
    p.setPorta(f.porta);
    EXPECT_EQ(nomes(p.LerStatusImpressora(1)), QString::fromLatin1(c.esperado));
}

using R = QPair<QByteArray, QByteArray>;
// Replies containing NUL are built with an explicit length; as plain strings they would stop at
// the first zero. The short Bematech case sends 1 byte where the others send 5 and must be
// reported as a read error, not as a good status. Daruma also needs replies to its identification
// queries, and Star is read through two separate queries.
INSTANTIATE_TEST_SUITE_P(
    Dialetos, StatusDialeto,
    ::testing::Values(CasoStatusDialeto{"bematech_ok",
                                        TOrtaPosPrinterModelo::ppEscBematech,
                                        {R("\x1D\xF8\x31", QByteArray("\x00\x90\x00\x00\x00", 5))},
                                        ""},
                      CasoStatusDialeto{"bematech_sem_papel_tampa",
                                        TOrtaPosPrinterModelo::ppEscBematech,
                                        {R("\x1D\xF8\x31", QByteArray("\x08\x24\x00\x00\x00", 5))},
                                        "stSemPapel,stGavetaAberta,stOffLine,stTampaAberta"},
                      CasoStatusDialeto{"bematech_resposta_curta",
                                        TOrtaPosPrinterModelo::ppEscBematech,
                                        {R("\x1D\xF8\x31", QByteArray("\x00", 1))},
                                        "stErroLeitura"},
                      CasoStatusDialeto{"elgin",
                                        TOrtaPosPrinterModelo::ppEscVox,
                                        {R("\x05", "\x17")},
                                        "stPoucoPapel,stSemPapel,stGavetaAberta,stTampaAberta"},
                      CasoStatusDialeto{"daruma",
                                        TOrtaPosPrinterModelo::ppEscDaruma,
                                        {R("\x1B\xC7", "1.0\r"), R("\x1B\xC3", "2100\r"), R("\x1B\xE5", "\r"),
                                         R("\x05", "\x31"), R("\x1D\x05", "\x91")},
                                        "stPoucoPapel,stSemPapel,stGavetaAberta,stImprimindo"},
                      CasoStatusDialeto{"star",
                                        TOrtaPosPrinterModelo::ppEscPosStar,
                                        {R("\x1D\x72\x01", "\x04"), R("\x1D\x72\x02", "\x01")},
                                        "stSemPapel,stGavetaAberta"}),
    [](const auto& i) { return std::string(i.param.nome); });

// Activation of this model queries the printer and adopts the answers, so the column count is
// expected to change without being set by the test.
TEST(PosPrinter, DarumaConfiguraColunasPelaImpressora) {
    ImpressoraFalsa f;
    // Marker digits sit at fixed offsets among filler: '1' at 8, '2' at 11 and '7' at 39 (12 +
    // 27). The cutter and code page entries checked below show the values 1 and 7.
    const QByteArray e5 = QByteArray("ABCDEFGH1XY2") + QByteArray(27, 'z') + "7\r";
    f.respostas = {R("\x1B\xC7", "3.2\r"), R("\x1B\xC3", "700\r"), R("\x1B\xE5", e5)};
    f.iniciar();
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscDaruma);
    p.setPorta(f.porta);
    p.Ativar();
    EXPECT_EQ(p.ColunasFonteNormal, 34);
    // The quotient is about 40.4 and the fraction is dropped.
    EXPECT_EQ(p.ColunasFonteCondensada(), 40); // 34 / 0.8421 for models up to 20000
    EXPECT_EQ(p.Dialeto().Info.join(QLatin1Char(';')),
              QStringLiteral("Fabricante=Daruma;Firmware=3.2;Modelo=700;Guilhotina=1;Colunas=34;CodPage=7"));
    p.Imprimir(QStringLiteral("A"));
    p.Desativar();
    // Gives the fake printer's thread time to take the last bytes from the terminal before
    // recebido is examined.
    QThread::msleep(30);
    // the configuration command sent on activation, then the print with the plain initialisation
    EXPECT_EQ(Hex(f.recebido), Hex(TOrtaEscDaruma::ComandoConfiguracao('1') + Bytes("1B 32 'A'")));
}

TEST(PosPrinter, InformacoesEVerificacaoAntesDeImprimir) {
    ImpressoraFalsa f;
    f.escPos({{1, 0x16}, {2, 0x32}, {4, 0x12}}); // out of paper
    f.iniciar();
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(f.porta);
    // Called before Ativar, so the information can be requested from an inactive printer. The
    // space before MICR is part of the expected text.
    EXPECT_EQ(
        p.LerInfoImpressora(),
        QStringLiteral("Fabricante=EPSON\nFirmware=1.10\nModelo=TM-T20\nSerial=X123\nGuilhotina=1\nCheque=0\n"
                       " MICR=0\nAutenticacao=0"));
    p.Ativar();
    EXPECT_EQ(p.TemGuilhotina(), 1);
    EXPECT_EQ(p.TemCheque(), 0);
    // Makes printing read the status first. The reply 0x32 is 0x12 plus the missing-paper bit
    // 0x20, so the call must throw before sending anything.
    p.VerificarImpressora = true;
    p.AdicionarLinhaBuffer(QStringLiteral("linha"));
    try {
        p.Imprimir(QStringLiteral("texto"));
        FAIL() << "printed without paper";
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Impressora Sem Papel"));
    }
    // The refused print also discards the line that was waiting, so it cannot surface in a later
    // print.
    EXPECT_TRUE(p.Buffer().isEmpty());
    QThread::msleep(30);
    // Even the initialisation must not have gone out.
    EXPECT_TRUE(f.recebido.isEmpty()); // only queries went out
}

TEST(PosPrinter, PortaSomenteEscritaNaoLeStatus) {
    QTemporaryDir dir;
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(dir.filePath(QStringLiteral("x.prn")));
    // For a file port the answer comes from the kind of port alone. Opening it would create the
    // file, which the next check rules out.
    EXPECT_EQ(nomes(p.LerStatusImpressora(3)), QStringLiteral("stApenasEscrita"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.prn")))); // port untouched
    try {
        p.LerInfoImpressora();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Leitura de Informações não disponível na porta: dtFile"));
    }
    // Neither yes (1) nor no (0): without a readable port the capability is unknown.
    EXPECT_EQ(p.TemGuilhotina(), -1);
}

// Drawer 2 goes out as 01, one less than its number; a partial cut is 1D 56 01; each skipped line
// is a space followed by a line feed.
TEST(PosPrinter, GavetaECorteDiretos) {
    Captura c;
    c.p.Ativar();
    c.p.Inicializada = true;
    c.p.CortaPapel = false; // direct cut ignores it
    c.p.AbrirGaveta(2);
    c.p.CortarPapel(true);
    c.p.PularLinhas(2);
    EXPECT_EQ(Hex(c.enviado), Hex(Bytes("1B 70 01 32 C8 1D 56 01 ' ' 0A ' ' 0A")));
}

// Control bytes must appear by name in the log: 02 as [STX], 08 as [BS] and 00 as [NUL], so that a
// sent command can be read in a text editor.
TEST(PosPrinter, LogDiarioComControlesLegiveis) {
    QTemporaryDir dir;
    const QString log = TOrtaPosPrinter::ArqLogDiario(dir.path(), QDate(2026, 3, 5));
    EXPECT_TRUE(log.endsWith(QStringLiteral("/POSPRINTER_20260305.TXT")));
    Captura c;
    c.p.ArqLOG = log;
    c.p.Ativar();
    c.p.Imprimir(QStringLiteral("<n>Ok</n>"));
    const QString t = QString::fromUtf8(lerArquivo(log));
    // On failure the entire log is printed, which shows what was written instead.
    EXPECT_TRUE(t.contains(QStringLiteral("ATIVAR - "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("  - Modelo.: EscPosEpson")));
    EXPECT_TRUE(t.contains(QStringLiteral("  - Tipo...: File")));
    EXPECT_TRUE(t.contains(QStringLiteral("TraduzirTag(<n>) -> [ESC]![BS]")));
    EXPECT_TRUE(t.contains(QStringLiteral("OnEnviarStringDevice([ESC]2[ESC]t[STX][ESC]![BS]Ok[ESC]![NUL])")));
    EXPECT_TRUE(t.contains(
        QRegularExpression(QStringLiteral("\n-- \\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} - Imprimir, "
                                          "Copias:1, DecodificarTags:SIM, TraduzirTags:SIM\n"))));
}

class HookFalso : public TOrtaPosPrinterHookUSB {
public:
    // Static because the factory creates the object and hands it to the library, leaving the test
    // no pointer to it. The values also remain readable after the hook is destroyed, and escrito
    // accumulates across instances.
    static inline QByteArray escrito;
    static inline QString aberto;
    QString Marca() const override { return QStringLiteral("TESTE"); }
    bool PodeIniciar() const override { return true; }
    void Open(const QString& p) override { aberto = p; }
    void Close() override {}
    void WriteData(const QByteArray& d) override { escrito += d; }
    // An empty result stands for a device that never answers.
    QByteArray ReadData(int, int) override { return {}; }
};

// The brand registry is shared by the whole process, so it is emptied first to provoke the error
// for no library, and again at the end to keep the fake brand out of other tests.
TEST(PosPrinter, PortaUsbPorBibliotecaDoFabricante) {
    TOrtaPosPrinterHookUSB::LimparRegistro();
    TOrtaPosPrinter p;
    p.setPorta(QStringLiteral("usb"));
    try {
        p.Ativar();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
    }
    TOrtaPosPrinterHookUSB::Registrar(QStringLiteral("TESTE"), [] { return std::make_unique<HookFalso>(); });
    // A brand after the colon must be a registered one. The message shows it in capitals although
    // the port was written in lower case.
    p.setPorta(QStringLiteral("usb:outra"));
    try {
        p.Ativar();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Marca OUTRA, não tem suporte em modo USB"));
    }
    // Without a brand the registered library is used. The port may be changed here because the
    // failed activations left the printer inactive.
    p.setPorta(QStringLiteral("usb"));
    p.Ativar();
    EXPECT_EQ(p.Modelo(), TOrtaPosPrinterModelo::ppEscPosEpson);
    p.Imprimir(QStringLiteral("<n>"));
    // The hook receives the port text as written.
    EXPECT_EQ(HookFalso::aberto, QStringLiteral("usb"));
    EXPECT_EQ(Hex(HookFalso::escrito), Hex(Bytes(kInit) + Bytes("1B 21 08")));
    p.Desativar();
    TOrtaPosPrinterHookUSB::LimparRegistro();
}

TEST(PosPrinter, FerramentaDeLinhaDeComando) {
    QTemporaryDir dir;
    const QString entrada = dir.filePath(QStringLiteral("recibo.txt"));
    {
        // The inner block closes the file before the tool starts, so that the content is on disk.
        QFile f(entrada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<n>Ação</n>\n</corte_total>").toUtf8());
    }
    QProcess hex;
    hex.start(QStringLiteral(POSPRINTER_TOOL), {QStringLiteral("--hex"), entrada});
    // False both when the tool cannot start and when it exceeds ten seconds; the checks that
    // follow would then be meaningless.
    ASSERT_TRUE(hex.waitForFinished(10000));
    EXPECT_EQ(hex.exitCode(), 0) << hex.readAllStandardError().toStdString();
    // The listing breaks after each 0A, so the cut begins a new line. The UTF-8 input has been
    // converted: ç and ã are 87 and C6.
    EXPECT_EQ(hex.readAllStandardOutput(),
              QByteArray("1B 32 1B 74 02 1B 21 08 41 87 C6 6F 1B 21 00 0A\n1D 56 00\n"));

    const QString saida = dir.filePath(QStringLiteral("saida.prn"));
    QProcess arq;
    arq.start(QStringLiteral(POSPRINTER_TOOL), {QStringLiteral("--modelo"), QStringLiteral("bematech"),
                                                QStringLiteral("--saida"), saida, entrada});
    ASSERT_TRUE(arq.waitForFinished(10000));
    EXPECT_EQ(arq.exitCode(), 0);
    // The same text for another model: a mode selection precedes the initialisation, bold is
    // switched by 1B 45 and 1B 46 instead of 1B 21, and the cut becomes 1B 77.
    EXPECT_EQ(Hex(lerArquivo(saida)),
              Hex(Bytes("1D F9 20 00 1B 32 1B 74 02 1B 45 41 87 C6 6F 1B 46 0A 1B 77")));
}

struct CasoExtenso {
    const char* valor;
    const char* texto;
};
class ValorPorExtenso : public ::testing::TestWithParam<CasoExtenso> {};

TEST_P(ValorPorExtenso, EscreveOValorComoNoCheque) {
    // The parse result is dereferenced directly, so each case must hold a valid amount with a
    // decimal comma.
    EXPECT_EQ(OrtaValorPorExtenso(*Currency::parse(QString::fromLatin1(GetParam().valor))),
              QString::fromUtf8(GetParam().texto));
}

// The cases pin down how groups are joined. The last group takes "e" if it is below 100 or a round
// hundred (1001, 1500) and a comma otherwise (1234); a middle group such as "dezesseis mil" takes
// the comma. "De" comes before "reais" only when nothing follows the million, and 1000 is "mil"
// without "um".
INSTANTIATE_TEST_SUITE_P(
    Cheque, ValorPorExtenso,
    ::testing::Values(
        CasoExtenso{"0", "zero reais"}, CasoExtenso{"0,01", "um centavo"}, CasoExtenso{"1", "um real"},
        CasoExtenso{"2,50", "dois reais e cinquenta centavos"}, CasoExtenso{"21", "vinte e um reais"},
        CasoExtenso{"100", "cem reais"}, CasoExtenso{"101,10", "cento e um reais e dez centavos"},
        CasoExtenso{"1000", "mil reais"}, CasoExtenso{"1001", "mil e um reais"},
        CasoExtenso{"1500", "mil e quinhentos reais"},
        CasoExtenso{"1234,56", "mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        CasoExtenso{"1000000", "um milhão de reais"},
        CasoExtenso{"2500000", "dois milhões e quinhentos mil reais"},
        CasoExtenso{"3016415,99", "três milhões, dezesseis mil, quatrocentos e quinze reais e noventa "
                                  "e nove centavos"}));

// Sections are found by numeric value, so [001] answers to bank 1, and the blank in "140, 55" is
// tolerated.
TEST(Cheque, LayoutsDoArquivoEPadrao) {
    TOrtaPosCheques c;
    c.CarregarTexto(QStringLiteral("[Cheque]\nDimensao=170,80\nBancoPadrao=341\n[001]\nNome=BANCO DO BRASIL\n"
                                   "Valor=40,60\nExtenso=140, 55\n[341]\nNome=ITAU\nAno=20,30\n"));
    EXPECT_EQ(c.Dimensao, QSize(170, 80));
    EXPECT_EQ(c.BancoPadrao, 341);
    ASSERT_EQ(c.Layouts.size(), 2);
    ASSERT_TRUE(c.Achar(1));
    EXPECT_EQ(c.Achar(1)->Nome, QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(c.Achar(1)->Extenso, QPoint(140, 55));
    EXPECT_EQ(c.Achar(341)->Ano, QPoint(20, 30));
    // A bank without a section gives null; callers have to choose a fallback themselves.
    EXPECT_EQ(c.Achar(237), nullptr);

    // A second load replaces the first completely: the earlier banks are gone, a text without bank
    // sections yields the built-in layout, and the size returns to 154 x 93 instead of staying at
    // 170 x 80.
    c.CarregarTexto(QStringLiteral("[Cheque]\nBancoPadrao=0\n"));
    ASSERT_EQ(c.Layouts.size(), 1);
    EXPECT_EQ(c.Layouts[0].Nome, QStringLiteral("PADRAO"));
    EXPECT_EQ(c.Layouts[0].Complemento, QPoint(165, 10));
    EXPECT_EQ(c.Dimensao, QSize(154, 93));
    try {
        c.Carregar(QStringLiteral("/nao/existe/OrtaPosCheque.ini"));
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao carregar Posições de Cheques"));
    }
}

// Cheque station on the fake printer: capability and slip status answered, the MICR line read back.
void impressoraDeCheque(ImpressoraFalsa& f, int slip) {
    // Status 5 is the slip sensor, which each test chooses: 0x00 lets printing proceed, 0x08 makes
    // it wait.
    f.escPos({{1, 0x16}, {2, 0x12}, {4, 0x12}, {5, slip}}, 0x0A); // cutter, cheque and MICR
    f.responder("\x10\x04\x08\x01", QByteArray(1, '\0'));
    // The length 38 is the 37 characters plus the closing NUL. The first digits, 341, are the bank
    // that the cheque test expects to be picked up.
    f.responder("\x1C\x62", QByteArray("_ =<34112345<0180000015>123456789012:", 38));
}

// Bank 0 together with the final true argument makes the bank come from the cheque itself. Layout
// 341 must win over the default bank 1, which only positions the value, so the other fields in the
// expected bytes show which layout was used.
TEST(Cheque, ImprimeOsCamposEmModoPaginaComOBancoDoCmc7) {
    ImpressoraFalsa f;
    impressoraDeCheque(f, 0x00);
    f.iniciar();
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(f.porta);
    p.Cheques.CarregarTexto(
        QStringLiteral("[Cheque]\nBancoPadrao=1\n[1]\nValor=43,63\n[341]\nNome=ITAU\n"
                       "Valor=43,63\nExtenso=145,60\nDia=70,38\nMes=55,38\nAno=17,38\nFavorecido=165,45\n"));
    QList<TOrtaPosAguardaCheque> etapas;
    // Records each stage and leaves the cancel flag alone, so the process runs to its end.
    p.OnAguardarCheque = [&](TOrtaPosAguardaCheque e, bool&) { etapas << e; };
    p.Ativar();
    ASSERT_TRUE(p.ImprimirCheque(0, *Currency::parse(QStringLiteral("1234,56")), QDate(2026, 3, 5),
                                 QStringLiteral("Fulano <abre_gaveta>"), QString(), QString(), true));
    p.Desativar();
    QThread::msleep(30);
    using A = TOrtaPosAguardaCheque;
    // The waiting stage is absent because the slip is already reported as inserted.
    EXPECT_EQ(etapas, (QList<A>{A::agcLerCMC7, A::agcImpressao, A::agcConcluido}));
    // Positions are measured from the opposite edges, scaled and cut to whole dots, then sent low
    // byte first. The value gives 627 (73 02) and 186 (BA 00); the written amount at x 145 gives
    // 50.85, sent as 50. The payee at x 165 lies beyond the 154 width and comes out as 5 rather
    // than a negative number.
    const QByteArray esperado =
        Bytes("1B 4C 1B 54 01 1B 32 1B 57 00 00 00 00 1C 02 5A 03") + // region 540 x 858, bottom to top
        Bytes("1B 24 73 02 1D 24 BA 00 '1.234,56'") +                 // value at (154-43)*5.65, (93-63)*6.2
        Bytes("1B 24 32 00 1D 24 CC 00 'mil, duzentos e trinta e quatro reais e cinquenta e seis centavos'") +
        Bytes("1B 24 05 00 1D 24 29 01 'Fulano <abre_gaveta>'") + // escaped: printed, no drawer
        Bytes("1B 24 DA 01 1D 24 55 01 '05'") +
        Bytes("1B 24 2F 02 1D 24 55 01 'mar' 87 'o'") +                  // month in words, code page 850
        Bytes("1B 24 06 03 1D 24 55 01 '2026'") + Bytes("1B 0C 1B 53") + // print the page, leave page mode
        Bytes("10 05 03 18 1B 53 1C 61 32 0C");                          // eject
    // A search and not an equality test, since other commands of the cheque sequence surround this
    // block.
    EXPECT_TRUE(f.recebido.contains(esperado)) << Hex(f.recebido);
    EXPECT_FALSE(f.recebido.contains(Bytes("1B 70"))) << Hex(f.recebido);
}

TEST(Cheque, CanceladoEnquantoAguardaOCheque) {
    ImpressoraFalsa f;
    impressoraDeCheque(f, 0x08); // waiting for the slip
    f.iniciar();
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(f.porta);
    QList<TOrtaPosAguardaCheque> etapas;
    // Requests cancellation at the first opportunity, while the slip is still awaited.
    p.OnAguardarCheque = [&](TOrtaPosAguardaCheque e, bool& cancelar) {
        etapas << e;
        cancelar = true;
    };
    p.Ativar();
    // Cancelling is an ordinary outcome reported as false, unlike a missing cheque station, which
    // throws.
    EXPECT_FALSE(
        p.ImprimirCheque(1, Currency::fromInt(10), QDate(2026, 1, 2), QStringLiteral("X"), QString()));
    using A = TOrtaPosAguardaCheque;
    EXPECT_EQ(etapas, (QList<A>{A::agcSleep, A::agcCancelado}));
}

// The check for a station must come before any output, so not even the initialisation is sent.
TEST(Cheque, SemEstacaoDeCheque) {
    Captura c;
    c.p.Ativar();
    try {
        c.p.ImprimirCheque(1, Currency::fromInt(1), QDate::currentDate(), QStringLiteral("X"), QString());
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Sem Impressora de Cheques"));
    }
    EXPECT_TRUE(c.enviado.isEmpty());
}

} // namespace

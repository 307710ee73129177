// The scale read through a pseudo-terminal: the test plays the scale on the master side.
#include "OrtaBAL.h"

#include "Erro.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

using namespace ortaga;
using namespace ortaga::serial;

namespace {

// A pseudo-terminal: the scale's end (master) and the port name the program opens (slave).
class Pty {
public:
    // The slave can be opened only after grantpt and unlockpt succeed. When any step fails `porta`
    // stays empty, which a test can check before going on.
    Pty() {
        mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre >= 0 && ::grantpt(mestre) == 0 && ::unlockpt(mestre) == 0)
            porta = QString::fromLocal8Bit(::ptsname(mestre));
        // Raw on the scale's side too: bytes pass as sent.
        termios t{};
        if (mestre >= 0 && ::tcgetattr(mestre, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(mestre, TCSANOW, &t);
        }
    }
    ~Pty() {
        if (mestre >= 0)
            ::close(mestre);
    }
    // Answers `resposta` once the ENQ arrives; returns what was asked.
    std::thread responder(QByteArray resposta, QByteArray* pedido) {
        // The answer is copied into the thread but `pedido` is a plain pointer: its buffer must
        // outlive the thread and be read only after join(). The Pty must outlive the thread too,
        // as the thread uses its descriptor.
        return std::thread([this, resposta, pedido] {
            char c = 0;
            while (::read(mestre, &c, 1) == 1) {
                pedido->append(c);
                if (c == 0x05)
                    break;
            }
            // An empty answer plays a scale that hears the request and stays silent.
            if (!resposta.isEmpty()) [[maybe_unused]]
                auto n = ::write(mestre, resposta.constData(), size_t(resposta.size()));
        });
    }
    int mestre = -1;
    QString porta;
};

TEST(PesoTest, RespostasDaBalanca) {
    // The literals are split after "\x02" because a hex escape takes in every hex digit that
    // follows: joined, "\x0201250" would be a single escape.
    const struct {
        const char* resposta;
        const char* peso;
    } casos[] = {
        {"\x02"
         "01250"
         "\x03",
         "1.2500"},
        {"\x02"
         "01.250"
         "\x03",
         "1.2500"},
        {"\x02"
         "1,25"
         "\x03",
         "1.2500"},
        {"\x02"
         "IIIII"
         "\x03",
         "-1.0000"},
        {"\x02"
         "NNNNN"
         "\x03",
         "-2.0000"},
        {"\x02"
         "SSSSS"
         "\x03",
         "-10.0000"},
        {"", "0.0000"},
        {"\x02"
         "\x03",
         "0.0000"},
        {"\x02"
         "1A2"
         "\x03",
         "0.0000"},
        {"\x02"
         "99999999999999999999999"
         "\x03",
         "0.0000"},
    };
    // Grams and both decimal separators must give the same 1.2500. "1A2" stops at the character
    // check, while the 23 nines pass it and fail in the parse; both end as 0.0000. The answer is
    // printed when a case fails.
    for (const auto& c : casos)
        EXPECT_EQ(interpretarPeso(QByteArray(c.resposta)).toString(4), QLatin1String(c.peso)) << c.resposta;
}

TEST(OrtaBALTest, PedeOPesoComEnqELeAResposta) {
    // Declared before the scale object, so the master side is closed only after that object is
    // destroyed.
    Pty pty;
    ASSERT_FALSE(pty.porta.isEmpty());
    QTemporaryDir pasta;
    TOrtaBAL bal;
    // Any valid index would do: LePeso sends the same request for every model.
    bal.Modelo = 2;
    bal.Device().setPorta(pty.porta);
    bal.Device().DataBits = 8;
    bal.ArqLog = pasta.filePath("BAL_20261217.TXT");
    QList<QString> eventos;
    bal.OnLePeso = [&eventos](Peso p, const QByteArray&) { eventos << p.toString(4); };
    bal.Ativar();
    ASSERT_TRUE(bal.Ativo());

    QByteArray pedido;
    // The thread has to be running before LePeso, which blocks until the answer comes. "lixo"
    // stands before STX to show that noise is skipped.
    std::thread escala = pty.responder(QByteArray("lixo\x02"
                                                  "01250"
                                                  "\x03"),
                                       &pedido);
    const Peso p = bal.LePeso(2000);
    // Joined before `pedido` is compared, since the thread writes to it.
    escala.join();
    EXPECT_EQ(pedido, QByteArray("\x05"));
    EXPECT_EQ(p.toString(4), "1.2500");
    EXPECT_EQ(bal.UltimoPesoLido.toString(4), "1.2500");
    EXPECT_EQ(eventos, QList<QString>{"1.2500"});

    // Unstable weight: the status code, the event still called.
    std::thread instavel = pty.responder(QByteArray("\x02"
                                                    "IIIII"
                                                    "\x03"),
                                         &pedido);
    // Without decimals the code -1.0000 prints as "-1". The second ENQ is appended to the first in
    // `pedido`, so that buffer isn't compared again.
    EXPECT_EQ(bal.LePeso(2000).toString(0), "-1");
    instavel.join();

    QFile log(bal.ArqLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    EXPECT_TRUE(texto.contains("TX -> #5"));
    // The noise is missing from the logged answer: it shows STX as #2, the digits, and ETX as #3.
    EXPECT_TRUE(texto.contains("RX <- #201250#3"));
}

TEST(OrtaBALTest, BalancaQueNaoRespondeEsgotaOTempo) {
    Pty pty;
    TOrtaBAL bal;
    bal.Modelo = 1;
    bal.Device().setPorta(pty.porta);
    bal.Ativar();
    QByteArray pedido;
    std::thread muda = pty.responder({}, &pedido); // reads the ENQ, never answers
    // The short wait keeps the test quick. The time-out must come back as code 0 and not as an
    // exception.
    EXPECT_EQ(bal.LePeso(50).toString(0), "0");
    muda.join();
    EXPECT_EQ(pedido, QByteArray("\x05"));
}

// The refusals come from two places: models 0 and 99 fail the index check before the port is
// touched, while model 2 passes it and fails when the device tries to open a port that doesn't
// exist.
TEST(OrtaBALTest, SemModeloOuSemPortaRecusaAtivar) {
    TOrtaBAL bal;
    bal.Device().setPorta(QStringLiteral("/dev/pts/999999"));
    EXPECT_THROW(bal.Ativar(), Erro) << "modelo 0";
    bal.Modelo = 99;
    EXPECT_THROW(bal.Ativar(), Erro);
    bal.Modelo = 2;
    EXPECT_THROW(bal.Ativar(), Erro) << "porta inexistente";
    // A failed attempt must leave the object inactive, or the next LePeso would skip Ativar.
    EXPECT_FALSE(bal.Ativo());
}

} // namespace

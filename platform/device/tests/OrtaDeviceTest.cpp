#include "OrtaDevice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace ortaga::device;

namespace {

struct CasoPorta {
    const char* porta;
    TOrtaDeviceType tipo;
    const char* caminho;
};

class PortaTexto : public ::testing::TestWithParam<CasoPorta> {};

TEST_P(PortaTexto, EscolheTipoPeloTexto) {
    const CasoPorta& c = GetParam();
    TOrtaDevice d;
    d.setPorta(QString::fromUtf8(c.porta));
    EXPECT_EQ(d.Tipo(), c.tipo) << c.porta;
    EXPECT_EQ(d.Caminho(), QString::fromUtf8(c.caminho)) << c.porta;
}

INSTANTIATE_TEST_SUITE_P(
    Portas, PortaTexto,
    ::testing::Values(CasoPorta{"", TOrtaDeviceType::dtNenhum, ""},
                      CasoPorta{"tcp:192.168.0.50:9100", TOrtaDeviceType::dtTCP, "192.168.0.50:9100"},
                      CasoPorta{"TCP:impressora", TOrtaDeviceType::dtTCP, "impressora:9100"},
                      CasoPorta{"10.0.0.7:9101", TOrtaDeviceType::dtTCP, "10.0.0.7:9101"},
                      CasoPorta{"raw:Cozinha", TOrtaDeviceType::dtRawPrinter, "Cozinha"},
                      CasoPorta{"/dev/usb/lp0", TOrtaDeviceType::dtUSB, "/dev/usb/lp0"},
                      CasoPorta{"/dev/lp1", TOrtaDeviceType::dtParallel, "/dev/lp1"},
                      CasoPorta{"lpt1", TOrtaDeviceType::dtParallel, "/dev/lp0"},
                      CasoPorta{"/dev/ttyUSB0", TOrtaDeviceType::dtSerial, "/dev/ttyUSB0"},
                      CasoPorta{"com2", TOrtaDeviceType::dtSerial, "/dev/ttyS1"},
                      CasoPorta{"usb:elgin", TOrtaDeviceType::dtHook, "usb:elgin"},
                      CasoPorta{"bth:00:11:22", TOrtaDeviceType::dtBlueTooth, "00:11:22"},
                      CasoPorta{"file:/tmp/x.prn", TOrtaDeviceType::dtFile, "/tmp/x.prn"},
                      CasoPorta{"c:\\temp\\cupom.txt", TOrtaDeviceType::dtFile, "c:\\temp\\cupom.txt"}));

TEST(OrtaDevice, PortaVaziaFalhaAoAtivar) {
    TOrtaDevice d;
    EXPECT_THROW(d.Ativar(), EOrtaDeviceException);
    EXPECT_FALSE(d.Ativo());
}

TEST(OrtaDevice, ArquivoRecebeOsBytesSemPerderEnviosAnteriores) {
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("saida.prn"));
    TOrtaDevice d;
    d.setPorta(arq);
    d.Ativar();
    d.EnviaString(QByteArray("\x1b@AB", 4));
    d.Desativar();
    d.Ativar();
    d.EnviaString("C\n");
    d.Desativar();
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x1b@ABC\n", 6));
    EXPECT_THROW(d.LeString(10, 1), EOrtaDeviceException); // a file cannot answer
}

TEST(OrtaDevice, TcpEnviaELeDoServidorLocal) {
    const int srv = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(srv, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(srv, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(srv, reinterpret_cast<sockaddr*>(&a), &len);
    QByteArray recebido;
    std::thread t([&] {
        const int c = ::accept(srv, nullptr, nullptr);
        char buf[64];
        const auto n = ::read(c, buf, 3);
        recebido = QByteArray(buf, int(n));
        ::write(c, "OK\0rest", 7);
        ::read(c, buf, sizeof buf); // until closed
        ::close(c);
    });
    TOrtaDevice d;
    d.setPorta(QStringLiteral("tcp:127.0.0.1:%1").arg(ntohs(a.sin_port)));
    d.Ativar();
    d.EnviaString("XYZ");
    EXPECT_EQ(d.LeString(2000, 0, 0), QByteArray("OK"));
    EXPECT_EQ(d.LeString(2000, 4), QByteArray("rest"));
    EXPECT_EQ(d.LeString(50), QByteArray());               // nothing more: empty, no failure
    EXPECT_THROW(d.LeString(50, 1), EOrtaDeviceException); // a counted read times out
    d.Desativar();
    t.join();
    ::close(srv);
    EXPECT_EQ(recebido, QByteArray("XYZ"));
}

TEST(OrtaDevice, TcpRecusadoDaMensagemClara) {
    const int srv = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(srv, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(srv, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(srv); // port now closed
    TOrtaDevice d;
    d.setPorta(QStringLiteral("127.0.0.1:%1").arg(ntohs(a.sin_port)));
    try {
        d.Ativar();
        FAIL() << "connected to a closed port";
    } catch (const EOrtaDeviceException& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Falha ao conectar em 127.0.0.1:"))) << e.what();
        EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral(": conexão recusada"))) << e.what();
    }
}

TEST(OrtaDevice, TcpFechadoPeloOutroLadoFalhaSemDerrubarOPrograma) {
    const int srv = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(srv, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(srv, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(srv, reinterpret_cast<sockaddr*>(&a), &len);
    std::thread t([&] { ::close(::accept(srv, nullptr, nullptr)); });
    TOrtaDevice d;
    d.setPorta(QStringLiteral("tcp:127.0.0.1:%1").arg(ntohs(a.sin_port)));
    d.Ativar();
    t.join();
    ::usleep(20000);
    auto enviarAteFalhar = [&] {
        for (int i = 0; i < 50; ++i) { // the first writes may still be accepted
            d.EnviaString(QByteArray(4096, 'x'));
            ::usleep(2000);
        }
    };
    EXPECT_THROW(enviarAteFalhar(), EOrtaDeviceException);
    d.Desativar();
    ::close(srv);
}

TEST(OrtaDevice, SerialEmPseudoTerminal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString escravo = QString::fromLatin1(::ptsname(master));
    TOrtaDevice d;
    d.Baud = 19200;
    d.setPorta(escravo);
    ASSERT_TRUE(d.IsSerialPort());
    EXPECT_EQ(d.DeviceToString(), QStringLiteral("19200,8,N,1"));
    d.Ativar();
    d.EnviaString(QByteArray("\x10\x04\x01\r\n", 5)); // raw mode: CR LF pass unchanged
    char buf[16];
    pollfd pf{master, POLLIN, 0};
    ASSERT_EQ(::poll(&pf, 1, 2000), 1);
    const auto n = ::read(master, buf, sizeof buf);
    EXPECT_EQ(QByteArray(buf, int(n)), QByteArray("\x10\x04\x01\r\n", 5));
    ::write(master, "\x12", 1);
    EXPECT_EQ(d.LeString(1000, 1), QByteArray("\x12"));
    ::write(master, "old", 3);
    ::usleep(20000);
    d.Limpar();
    EXPECT_EQ(d.LeString(30), QByteArray());
    d.Desativar();
    ::close(master);
}

TEST(OrtaDevice, FilaCupsRecebeUmTrabalhoBrutoPorEnvio) {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("lp"));
    const QString saida = dir.filePath(QStringLiteral("job"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1.args'\ncat >> '%1'\n").arg(saida).toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TOrtaDevice d;
    d.ComandoLP = script;
    d.setPorta(QStringLiteral("raw:Balcao_1"));
    d.Ativar();
    d.EnviaString("AB");
    d.EnviaString("C");
    d.Desativar();
    QFile job(saida), args(saida + QStringLiteral(".args"));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(job.readAll(), QByteArray("ABC"));
    EXPECT_EQ(args.readAll(), QByteArray("-d Balcao_1 -o raw\n-d Balcao_1 -o raw\n"));

    d.setPorta(QStringLiteral("raw:-o;rm"));
    EXPECT_THROW(d.Ativar(), EOrtaDeviceException); // queue names are checked
}

TEST(OrtaDevice, GanchosDesviamAberturaEscritaELeitura) {
    TOrtaDevice d;
    d.setPorta(QStringLiteral("usb:ELGIN"));
    EXPECT_THROW(d.Ativar(), EOrtaDeviceException); // no maker library behind it
    QString aberta;
    QByteArray escrito;
    d.HookAtivar = [&](const QString& p) { aberta = p; };
    d.HookDesativar = [] {};
    d.HookEnviaString = [&](const QByteArray& b) { escrito += b; };
    d.HookLeString = [](int n, int) { return QByteArray(n, 'x'); };
    d.Ativar();
    d.EnviaString("abc");
    EXPECT_EQ(aberta, QStringLiteral("usb:ELGIN"));
    EXPECT_EQ(escrito, QByteArray("abc"));
    EXPECT_EQ(d.LeString(10, 2), QByteArray("xx"));
    d.Desativar();
}

} // namespace

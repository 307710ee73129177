#include "Erro.h"
#include "InstanciaUnica.h"
#include "Processos.h"
#include "Rede.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace ortaga;

TEST(Inicio, SecondInstanceIsRefusedAndCallsTheFirstToTheFront) {
    ortaga::test::ensureApplication();
    const QString nome = QStringLiteral("ORTAGA TESTE %1").arg(QCoreApplication::applicationPid());
    auto primeira = std::make_unique<InstanciaUnica>(nome);
    ASSERT_TRUE(primeira->adquirir());
    int chamadas = 0;
    QObject::connect(primeira.get(), &InstanciaUnica::ativar, [&] { ++chamadas; });

    InstanciaUnica segunda(nome);
    EXPECT_FALSE(segunda.adquirir());
    // The second start runs in its own process in real use; here the first answers from the event loop.
    std::thread chamador([&] {
        InstanciaUnica terceira(nome);
        terceira.chamarAtiva(3000);
    });
    QElapsedTimer t;
    t.start();
    while (chamadas == 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    chamador.join();
    EXPECT_EQ(chamadas, 1);

    primeira.reset(); // the first instance ends: a new start is admitted
    InstanciaUnica depois(nome);
    EXPECT_TRUE(depois.adquirir());
    // Released while still alive (a program starting itself again): the next start is admitted.
    depois.liberar();
    InstanciaUnica reinicio(nome);
    EXPECT_TRUE(reinicio.adquirir());
    EXPECT_FALSE(depois.adquirir()) << "the lock is the new process's now";
}

// A crash never leaves the instance taken: neither a lock file left behind (with a dead process's contents,
// or empty as a power cut leaves it) nor a holder killed outright blocks the next start.
TEST(Inicio, NoCrashLeavesTheInstanceTaken) {
    ortaga::test::ensureApplication();
    const QString nome = QStringLiteral("ORTAGA TESTE QUEDA %1").arg(QCoreApplication::applicationPid());
    const QString arquivo = QDir(QDir::tempPath())
                                .filePath(QStringLiteral("ortaga-teste-queda-%1-%2.lock")
                                              .arg(QCoreApplication::applicationPid())
                                              .arg(getuid()));
    for (const QByteArray& conteudo : {QByteArray(), QByteArray("999999\northaga\nmaquina\n")}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        InstanciaUnica depoisDaQueda(nome);
        EXPECT_TRUE(depoisDaQueda.adquirir()) << conteudo.toStdString();
    }

    // Another process holds the lock on the same file and is killed.
    QProcess dono;
    dono.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                           QStringLiteral("import fcntl, sys, time\n"
                                                          "f = open(sys.argv[1], 'a')\n"
                                                          "fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)\n"
                                                          "print('pronto', flush=True)\n"
                                                          "time.sleep(60)\n"),
                                           arquivo});
    ASSERT_TRUE(dono.waitForReadyRead(10000)) << "the other process did not take the file";
    InstanciaUnica enquantoVive(nome);
    EXPECT_FALSE(enquantoVive.adquirir());
    dono.kill();
    ASSERT_TRUE(dono.waitForFinished(10000));
    EXPECT_TRUE(enquantoVive.adquirir());
    enquantoVive.liberar();
    EXPECT_FALSE(QFile::exists(arquivo))
        << "a file left behind reads as a running instance to older versions";
}

// Ortaga's instance is per user and per program folder: a second installation on the computer starts, a
// second start of one installation (by any path to its folder) does not.
TEST(Inicio, EachProgramFolderHasItsOwnInstance) {
    ortaga::test::ensureApplication();
    QTemporaryDir raiz;
    ASSERT_TRUE(QDir(raiz.path()).mkpath("loja1/bin") && QDir(raiz.path()).mkpath("loja2/bin"));
    const QString loja1 = raiz.filePath("loja1/bin");
    const QString loja2 = raiz.filePath("loja2/bin");
    ASSERT_TRUE(QFile::link(loja1, raiz.filePath("atalho")));
    EXPECT_EQ(InstanciaUnica::nomeDaInstalacao(loja1),
              InstanciaUnica::nomeDaInstalacao(raiz.filePath("atalho")));
    EXPECT_EQ(InstanciaUnica::nomeDaInstalacao(loja1), InstanciaUnica::nomeDaInstalacao(loja1 + "/../bin/"));
    EXPECT_NE(InstanciaUnica::nomeDaInstalacao(loja1), InstanciaUnica::nomeDaInstalacao(loja2));

    InstanciaUnica primeira(InstanciaUnica::nomeDaInstalacao(loja1));
    ASSERT_TRUE(primeira.adquirir());
    InstanciaUnica outraInstalacao(InstanciaUnica::nomeDaInstalacao(loja2));
    EXPECT_TRUE(outraInstalacao.adquirir());
    InstanciaUnica mesma(InstanciaUnica::nomeDaInstalacao(raiz.filePath("atalho")));
    EXPECT_FALSE(mesma.adquirir());
}

// The socket is where earlier versions' local server kept it: a start of this version calls an earlier one
// running to the front, and the other way round. What isn't the request (nothing, other bytes) calls nothing.
TEST(Inicio, EarlierVersionsAndThisOneCallEachOther) {
    ortaga::test::ensureApplication();
    const qint64 pid = QCoreApplication::applicationPid();
    const QString nome = QStringLiteral("ORTAGA TESTE VERSOES %1").arg(pid);
    const QString doSocket = QStringLiteral("ortaga-teste-versoes-%1-%2").arg(pid).arg(getuid());
    const auto esperar = [](const std::function<bool()>& feito) {
        QElapsedTimer t;
        t.start();
        while (!feito() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    {
        InstanciaUnica atual(nome);
        ASSERT_TRUE(atual.adquirir());
        int chamadas = 0;
        QObject::connect(&atual, &InstanciaUnica::ativar, [&] { ++chamadas; });
        struct Caso {
            QByteArray enviado;
            int chamadas;
        };
        for (const Caso& c :
             {Caso{"", 0}, Caso{"mostrar\n", 0}, Caso{QByteArray(5000, 'x'), 0}, Caso{"ativar\n", 1}}) {
            SCOPED_TRACE(c.enviado.left(20).toStdString());
            chamadas = 0;
            QLocalSocket anterior; // an earlier version's second start
            anterior.connectToServer(doSocket);
            ASSERT_TRUE(anterior.waitForConnected(3000));
            if (!c.enviado.isEmpty()) {
                anterior.write(c.enviado);
                anterior.flush();
            } else {
                anterior.disconnectFromServer();
            }
            bool fechou = anterior.state() == QLocalSocket::UnconnectedState;
            QObject::connect(&anterior, &QLocalSocket::disconnected, [&] { fechou = true; });
            esperar([&] { return fechou; });
            EXPECT_TRUE(fechou) << "the running instance closes every connection";
            EXPECT_EQ(chamadas, c.chamadas);
        }
    }
    QLocalServer anterior; // an earlier version running
    ASSERT_TRUE(anterior.listen(doSocket));
    QByteArray recebido;
    QObject::connect(&anterior, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = anterior.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&recebido, s] {
            recebido += s->readAll();
            s->disconnectFromServer();
        });
    });
    bool respondeu = false;
    std::thread segunda([&] { respondeu = InstanciaUnica(nome).chamarAtiva(3000); });
    esperar([&] { return !recebido.isEmpty(); });
    segunda.join();
    EXPECT_TRUE(respondeu);
    EXPECT_EQ(recebido, QByteArray("ativar\n"));
}

TEST(Processos, RunningProgramsAndExitCodes) {
    ortaga::test::ensureApplication();
    const QString eu = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(VerificaExeWin(eu.toUpper()));
    EXPECT_TRUE(VerificaExeWin(eu + ".exe"));
    EXPECT_FALSE(VerificaExeWin("programa-que-nao-existe-123.exe"));
    EXPECT_EQ(WinExecAndWait32("sh -c \"exit 3\""), 3);
    EXPECT_EQ(WinExecAndWait32("/nao/existe/programa"), -1);
    EXPECT_THROW(ExecuteAndWaitEx("/nao/existe/programa"), Erro);
    EXPECT_NO_THROW(ExecuteAndWaitEx("true"));
    EXPECT_EQ(ObterVersaoSO().count("   "), 2);
}

TEST(Rede, MachineIdentity) {
    int erro = -1;
    EXPECT_EQ(GetMacAddr("não é ip", erro), "");
    EXPECT_EQ(erro, 87);
    EXPECT_FALSE(nomeComputador().isEmpty());
    EXPECT_LE(nomeComputador().size(), 35);
    EXPECT_EQ(nomeComputador(), QHostInfo::localHostName().left(35));
    EXPECT_FALSE(enderecoLocal().isEmpty());
}

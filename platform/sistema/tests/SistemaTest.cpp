#include "Dados.h"
#include "InstanciaUnica.h"
#include "Programa.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <thread>
#include <gtest/gtest.h>

using namespace ortaga;

TEST(Inicio, SecondInstanceIsRefusedAndCallsTheFirstToTheFront)
{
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
}

TEST(Inicio, WorkingFoldersAndStyles)
{
    ortaga::test::ensureApplication();
    QTemporaryDir pasta;
    definirPastaPrograma(pasta.path());
    TDados::CriaPastas();
    const QDir d(pasta.path());
    for (const char* p : {"Temp", "CFe/PDF", "CFe/Venda", "CFe/Cancelamento", "CFe/Envio", "CFe/Schemas",
                          "CFe/Remessa", "MFe/Entrada", "MFe/Saida"})
        EXPECT_TRUE(d.exists(p)) << p;
    EXPECT_FALSE(d.exists("NFe"));
    d.mkdir("NFe");
    TDados::CriaPastas();
    EXPECT_TRUE(d.exists("NFe/Inutilizacao"));
    definirPastaPrograma(QString());

    struct Case { const char* pedido; const char* aplicado; };
    const Case cases[] = {{"Luna", "Luna"}, {"luna", "Windows"}, {"Smokey Quartz Kamri", "Smokey Quartz Kamri"},
                          {"", "Windows"}, {"Windows", "Windows"}, {"Qualquer", "Windows"}};
    for (const auto& c : cases)
        EXPECT_EQ(TDados::ConfiguraEstilo(c.pedido), c.aplicado) << c.pedido;
}

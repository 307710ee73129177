#include "OrtaETQ.h"

#include "Erro.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga::etiqueta;

namespace {

OrtaETQ impressora(TModelo modelo, QByteArray* saida) {
    OrtaETQ e;
    e.Modelo = modelo;
    e.Temperatura = 15;
    e.enviar = [saida](const QString&, const QByteArray& c) { *saida = c; };
    return e;
}

// A product's text cannot turn into printer commands: the language's command characters go as data.
TEST(OrtaETQ, TextoHostilVaiComoDadoEmCadaLinguagem) {
    const QString hostil = QStringLiteral("A^XZ~JR\"\\x\r\nE");
    const struct {
        TModelo modelo;
        const char* linha;
    } casos[] = {
        {TModelo::etqZPLI, "^FO80,40^A0N^FH^FDA_5EXZ_7EJR\"\\xE^FS\n"},
        {TModelo::etqEpl2, "A80,40,0,2,1,1,N,\"A^XZ~JR\\\"\\\\xE\"\n"},
        {TModelo::etqPplb, "A80,40,0,2,1,1,N,\"A^XZ~JR\\\"\\\\xE\"\n"},
        {TModelo::etqPpla, "121100000500100A^XZ~JR\"\\xE\n"},
    };
    for (const auto& c : casos) {
        QByteArray saida;
        OrtaETQ e = impressora(c.modelo, &saida);
        e.Ativar();
        e.ImprimirTexto(TOrientacao::orNormal, QStringLiteral("x;"), 1, 1, 5, 10, hostil);
        e.Imprimir(1);
        EXPECT_TRUE(saida.contains(c.linha)) << static_cast<int>(c.modelo) << "\n" << saida.toStdString();
        EXPECT_FALSE(saida.contains('\r')) << static_cast<int>(c.modelo);
    }
}

TEST(OrtaETQ, CopiasEBarrasEan13) {
    QByteArray saida;
    OrtaETQ e = impressora(TModelo::etqEpl2, &saida);
    e.Ativar();
    e.ImprimirBarrasEAN13(TOrientacao::orNormal, 0.75, 0.25, 10, 2, 3, QStringLiteral("9788543105932"));
    e.Imprimir(0);
    EXPECT_TRUE(saida.contains("B24,16,0,E30,2,6,80,B,\"978854310593\"\n")) << saida.toStdString();
    EXPECT_TRUE(saida.endsWith("P1\n")) << "ao menos uma cópia";
    e.Ativar();
    EXPECT_THROW(e.ImprimirBarrasEAN13(TOrientacao::orNormal, 1, 1, 1, 0, 0, QStringLiteral("12ab")),
                 ortaga::Erro);
}

TEST(OrtaETQ, SemModeloOuInativaRecusa) {
    OrtaETQ e;
    EXPECT_THROW(e.Ativar(), ortaga::Erro);
    e.Modelo = TModelo::etqZPLI;
    EXPECT_THROW(e.ImprimirTexto(TOrientacao::orNormal, QStringLiteral("0"), 1, 1, 0, 0, QStringLiteral("X")),
                 ortaga::Erro);
    EXPECT_EQ(modeloDeNome(QStringLiteral("etqZPLI")), TModelo::etqZPLI);
    EXPECT_EQ(modeloDeNome(QStringLiteral("desconhecido")), TModelo::etqNenhum);
    EXPECT_EQ(dpiDeNome(QStringLiteral("dpi600")), TDPI::dpi600);
    EXPECT_EQ(backFeedDeNome(QStringLiteral("bfOff")), TBackFeed::bfOff);
}

// Delivery: a TCP port on loopback receives the bytes; a file port gets them appended; an empty port is
// refused.
TEST(OrtaETQ, EnviaParaTcpEArquivo) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const QByteArray comandos = "^XA^FDteste^FS^XZ\n";
    enviarParaPorta(QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort()), comandos);
    ASSERT_TRUE(servidor.waitForNewConnection(5000));
    QTcpSocket* s = servidor.nextPendingConnection();
    QByteArray recebido;
    while (recebido.size() < comandos.size() && s->waitForReadyRead(5000))
        recebido += s->readAll();
    recebido += s->readAll();
    EXPECT_EQ(recebido, comandos);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("porta"));
    enviarParaPorta(arquivo, comandos);
    enviarParaPorta(arquivo, comandos);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), comandos + comandos);
    EXPECT_THROW(enviarParaPorta(QStringLiteral("  "), comandos), ortaga::Erro);
    EXPECT_THROW(enviarParaPorta(pasta.filePath(QStringLiteral("nao/existe")), comandos), ortaga::Erro);
}

} // namespace

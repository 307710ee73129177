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
    e.ImprimirBarrasEAN13(TOrientacao::orNormal, 3, 2, 10, 2, 3, QStringLiteral("9788543105932"));
    e.Imprimir(0);
    EXPECT_TRUE(saida.contains("B24,16,0,E30,2,3,80,B,\"978854310593\"\n")) << saida.toStdString();
    EXPECT_TRUE(saida.endsWith("P1\n")) << "ao menos uma cópia";
    e.Ativar();
    EXPECT_THROW(e.ImprimirBarrasEAN13(TOrientacao::orNormal, 1, 1, 1, 0, 0, QStringLiteral("12ab")),
                 ortaga::Erro);
}

// A template's "Barra Fina" 1 and "Barra Largura" 2 are dots in every language and at every resolution: an
// EAN-13 of narrow bar 1 is 95 dots (12 mm at 203 dpi), whatever the unit of positions and height.
TEST(OrtaETQ, LargurasDasBarrasSaoPontos) {
    const struct {
        TModelo modelo;
        TDPI dpi;
        const char* barras;
    } casos[] = {
        {TModelo::etqZPLI, TDPI::dpi203, "^FO24,16^BY1,2.0,80^BEN,80,Y,N^FD978854310593^FS\n"},
        {TModelo::etqZPLI, TDPI::dpi300, "^FO35,24^BY1,2.0,118^BEN,118,Y,N^FD978854310593^FS\n"},
        {TModelo::etqEpl2, TDPI::dpi203, "B24,16,0,E30,1,2,80,B,\"978854310593\"\n"},
        {TModelo::etqPplb, TDPI::dpi203, "B24,16,0,E30,1,2,80,B,\"978854310593\"\n"},
        {TModelo::etqPpla, TDPI::dpi203, "1F2110000200030978854310593\n"},
    };
    for (const auto& c : casos) {
        QByteArray saida;
        OrtaETQ e = impressora(c.modelo, &saida);
        e.DPI = c.dpi;
        e.Ativar();
        e.ImprimirBarrasEAN13(TOrientacao::orNormal, 2, 1, 10, 2, 3, QStringLiteral("9788543105932"));
        e.Imprimir(1);
        EXPECT_TRUE(saida.contains(c.barras)) << static_cast<int>(c.modelo) << "\n" << saida.toStdString();
    }
}

// EPL2 and PPLB say which code page the text bytes are in, and the accents go as bytes of that page.
TEST(OrtaETQ, EplDeclaraAPaginaDosAcentos) {
    for (TModelo modelo : {TModelo::etqEpl2, TModelo::etqPplb}) {
        QByteArray saida;
        OrtaETQ e = impressora(modelo, &saida);
        e.Ativar();
        e.ImprimirTexto(TOrientacao::orNormal, QStringLiteral("2"), 1, 1, 0, 0, QStringLiteral("CAFÉ ÇÃO"));
        e.Imprimir(1);
        EXPECT_TRUE(saida.startsWith("\nN\nI8,A,001\n")) << saida.toStdString();
        EXPECT_TRUE(saida.contains("\"CAF\xC9 \xC7\xC3O\"")) << saida.toStdString();
    }
}

// ZPL: the label's origin (^LH) and length (^LL) in dots of the resolution chosen, the back-feed and the
// darkness set, and a template's font number taken as one of the resident fonts (letters and "0").
TEST(OrtaETQ, ZplLevaOrigemAlturaEFontesResidentes) {
    QByteArray saida;
    OrtaETQ e = impressora(TModelo::etqZPLI, &saida);
    e.DPI = TDPI::dpi300;
    e.BackFeed = TBackFeed::bfOn;
    e.Esquerda = 2;
    e.Topo = 1;
    e.Altura = 30;
    e.Ativar();
    int linha = 0;
    for (const char* fonte : {"1", "2", "8", "9", "0", "d", "x;", ""})
        e.ImprimirTexto(TOrientacao::orNormal, QLatin1String(fonte), 1, 1, linha++, 0, QLatin1String(fonte));
    e.Imprimir(2);
    EXPECT_EQ(saida.toStdString(), "~SD15\n~JSA\n^XA\n^CI28\n^MCY\n^LH24,12\n^LL354\n"
                                   "^FO0,0^AAN^FH^FD1^FS\n"
                                   "^FO0,12^ABN^FH^FD2^FS\n"
                                   "^FO0,24^AHN^FH^FD8^FS\n"
                                   "^FO0,35^A0N^FH^FD9^FS\n"
                                   "^FO0,47^A0N^FH^FD0^FS\n"
                                   "^FO0,59^ADN^FH^FDd^FS\n"
                                   "^FO0,71^A0N^FH^FDx;^FS\n"
                                   "^FO0,83^A0N^FH^FD^FS\n"
                                   "^PQ2\n^XZ\n");
    // EPL2 takes the origin as its reference point; without one it says nothing.
    QByteArray epl;
    OrtaETQ p = impressora(TModelo::etqEpl2, &epl);
    p.Esquerda = 2;
    p.Topo = 1;
    p.Ativar();
    p.ImprimirTexto(TOrientacao::orNormal, QStringLiteral("2"), 1, 1, 0, 0, QStringLiteral("X"));
    p.Imprimir(1);
    EXPECT_TRUE(epl.contains("\nR16,8\n")) << epl.toStdString();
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

// Restaurant and delivery tickets: the texts (golden files), which printer each goes to (two TCP printers
// on 127.0.0.1) and what typed values can and cannot do to them.
#include "Comandas.h"
#include "DMImpressao.h"
#include "OrtaTagProcessor.h"
#include "PosTesteComum.h"
#include "Programa.h"
#include "TestSupport.h"
#include "VendasTeste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Compares with a file of tests/data; ORTAGA_GRAVAR_GOLDEN=1 writes it instead (then read it over by eye).
void golden(const QString& nome, const QByteArray& obtido) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome);
    if (qEnvironmentVariableIntValue("ORTAGA_GRAVAR_GOLDEN") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    EXPECT_EQ(f.readAll(), obtido) << nome.toStdString();
}

// Order 7 of table 3: a beer (bar), a long dish with an observation and a juice cancelled after it was
// ordered (kitchen).
Comanda comanda() {
    Comanda c;
    c.empresa = QStringLiteral("CANTINA DA NONNA");
    c.uf = QStringLiteral("SP");
    c.pedido = 7;
    c.mesa = QStringLiteral("3");
    c.total = m("1289.5");
    c.emissao = QDate(2026, 12, 17);
    c.cliente = {QStringLiteral("MARIA SOUZA"), QStringLiteral("RUA DAS FLORES"),
                 QStringLiteral("12"),          QStringLiteral("FUNDOS"),
                 QStringLiteral("CENTRO"),      QStringLiteral("11987654321")};
    c.itens = {
        {1, 10, QStringLiteral("CERVEJA LONG NECK"), QStringLiteral("2"), m("9.5"), m("19"), {}, true, false},
        {2, 22, QStringLiteral("FILE A PARMEGIANA COM ARROZ E FRITAS PORCAO GRANDE"), QStringLiteral("1,5"),
         m("847"), m("1270.5"), QStringLiteral("sem cebola"), false, false},
        {3, 31, QStringLiteral("SUCO DE LARANJA"), QStringLiteral("1"), m("8"), m("8"), {}, false, true}};
    return c;
}

const QString Momento = QStringLiteral("17/12/2026 20:15:00");

TEST(ComandaTextoTest, CadaComandaComoOGoldenEONumeroCentradoEntreAsteriscos) {
    const Comanda c = comanda();
    const QString pedido = textoPedidoMesa(c, 48, Momento);
    EXPECT_TRUE(pedido.contains(QStringLiteral("<n>") + QString(16, '*') + "Pedido No. 0007" +
                                QString(17, '*') + "</n>"))
        << pedido.toStdString();
    golden("comanda-pedido-48.txt", pedido.toUtf8());
    golden("comanda-bar-48.txt", textoBar(c, 48, Momento).toUtf8());
    golden("comanda-cozinha-48.txt", textoCozinha(c, 48, Momento).toUtf8());
    golden("comanda-delivery-48.txt", textoDelivery(c, 48, QStringLiteral("20:15")).toUtf8());
    golden("comanda-item-cancelado.txt", textoItem(c, c.itens[2], 48, Momento).toUtf8());

    // Descriptions are cut to 36 on restaurant tickets and to 24 on the delivery ticket; the kitchen's lines,
    // with their prices, to what the 48 columns leave.
    EXPECT_TRUE(pedido.contains("FILE A PARMEGIANA COM ARROZ E FRITAS1,5   "));
    EXPECT_TRUE(textoDelivery(c, 48, "20:15")
                    .contains("<c>22   FILE A PARMEGIANA COM AR   1,5  847,00   1270,50</c>"));
    EXPECT_TRUE(
        textoCozinha(c, 48, Momento).contains("\nFILE A PARMEGIANA COM AR1,5     847,00   1270,50\n"));
    // The kitchen's total is the total of its lines: the beer goes to the bar and the juice was cancelled.
    EXPECT_TRUE(textoCozinha(c, 48, Momento).contains("\nTOTAL: 1.270,50\n"));
}

// Every line a ticket prints fits the printer's width, at 48 and at 40 columns.
TEST(ComandaTextoTest, LinhasCabemNasColunasDaImpressora) {
    const Comanda c = comanda();
    for (int colunas : {48, 40}) {
        for (const QString& t :
             {textoPedidoMesa(c, colunas, Momento), textoBar(c, colunas, Momento),
              textoCozinha(c, colunas, Momento), textoItem(c, c.itens[1], colunas, Momento)}) {
            for (const QString& linha : t.split('\n')) {
                const QString visivel =
                    QString(linha).remove(QRegularExpression(QStringLiteral("</?[a-z_]+>")));
                EXPECT_LE(visivel.size(), colunas) << colunas << ": " << linha.toStdString();
            }
        }
    }
}

TEST(ComandaTextoTest, CozinhaDeSantaCatarinaSemPrecosEComandasVaziasNaoSaem) {
    Comanda c = comanda();
    c.uf = QStringLiteral("SC");
    const QString cozinha = textoCozinha(c, 48, Momento);
    EXPECT_TRUE(cozinha.startsWith("</ae>Mesa: 3\n</linha_simples>\nPRODUTO")) << cozinha.toStdString();
    EXPECT_TRUE(cozinha.contains("VALOR   ")) << "the heading still names the columns";
    EXPECT_FALSE(cozinha.contains("1270,50"));
    EXPECT_FALSE(cozinha.contains("TOTAL:"));
    EXPECT_FALSE(cozinha.contains("SUCO")) << "a cancelled line is not made";

    c.itens.removeFirst(); // no bar item left
    EXPECT_TRUE(textoBar(c, 48, Momento).isEmpty());
    c.itens.removeFirst(); // only the cancelled juice
    EXPECT_TRUE(textoCozinha(c, 48, Momento).isEmpty());
}

// Typed text prints as typed: it cannot cut the paper, open the drawer or close a tag of the ticket.
TEST(ComandaTextoTest, TextoDigitadoNaoViraComando) {
    Comanda c = comanda();
    const QString hostil = QStringLiteral("</corte><abre_gaveta></c>");
    c.empresa = hostil;
    c.observacoes = hostil;
    c.cliente.razao = hostil;
    c.cliente.endereco = hostil;
    c.itens[1].descricao = QStringLiteral("<qrcode>X</qrcode>");
    c.itens[1].observacao = hostil;
    // What is left once the blocks that print as text are taken out: the ticket's own tags only.
    static const QRegularExpression comoTexto(QStringLiteral("<ignorar_tags>.*?</ignorar_tags>"));
    for (const QString& t : {textoPedidoMesa(c, 48, Momento), textoCozinha(c, 48, Momento),
                             textoDelivery(c, 48, "20:15"), textoItem(c, c.itens[1], 48, Momento)}) {
        const QString tags = QString(t).remove(comoTexto);
        EXPECT_EQ(tags.count(QStringLiteral("</corte>")), 1) << t.toStdString();
        EXPECT_TRUE(tags.endsWith(QStringLiteral("\n</corte>")));
        EXPECT_FALSE(tags.contains(QStringLiteral("abre_gaveta")));
        EXPECT_FALSE(tags.contains(QStringLiteral("qrcode")));
    }
    EXPECT_TRUE(
        textoDelivery(c, 48, "20:15").contains(QStringLiteral("Observações:") + OrtaEscaparTags(hostil)));
}

TEST(ComandaTextoTest, AjustesDeColuna) {
    EXPECT_EQ(direita("ABC", 5), "ABC  ");
    EXPECT_EQ(direita("ABCDEFG", 5), "ABCDE");
    EXPECT_EQ(esquerda("12", 5), "   12");
    EXPECT_EQ(esquerda("1234567", 5), "12345");
    EXPECT_EQ(centralizadoAsteriscos("X", 4), "*X**");
    EXPECT_EQ(centralizadoAsteriscos("ABCDEF", 4), "ABCD");
    EXPECT_EQ(valorComanda(m("1234.5")), "1234,50");
    EXPECT_EQ(totalComanda(m("1234.5")), "1.234,50");
}

// TCP printer on 127.0.0.1: what one connection sent until it closed.
class ImpressoraTcpComanda {
public:
    ImpressoraTcpComanda() { servidor.listen(QHostAddress::LocalHost); }
    QString porta() const { return QStringLiteral("tcp:127.0.0.1:%1").arg(servidor.serverPort()); }
    QByteArray recebido() {
        if (!servidor.waitForNewConnection(5000))
            return {};
        QTcpSocket* s = servidor.nextPendingConnection();
        QByteArray r;
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(5000))
            r += s->readAll();
        return r + s->readAll();
    }
    bool conectou() { return servidor.waitForNewConnection(0) || servidor.hasPendingConnections(); }
    QTcpServer servidor;
};

// Company 1, this computer's terminal with an Epson receipt printer; table 3's sale 7 with a beer (bar
// product 10) and a dish (kitchen product 22, no food kind) and a cancelled line.
class ComandasTest : public VendasTest {
protected:
    void SetUp() override {
        ensureApplication();
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET FANTASIA = 'CANTINA DA NONNA' WHERE CODIGO = 1");
        inserirProduto(10, "TIPO_ALIMENTO, DESCRICAO", "'B', 'CERVEJA LONG NECK'");
        inserirProduto(22, "DESCRICAO", "'FILE A PARMEGIANA'");
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, FK_MESA, "
             "DATA_EMISSAO, "
             "SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES (7, 'X', 3, 1, 'RESTAURANTE', 3, "
             "'2026-12-17', 60, 0, 0, 0, 60)");
        item(71, 7, 10, "2", "10");
        item(72, 7, 22, "1", "40");
        exec("UPDATE VENDAS_DETALHE SET OBSERVACAO = 'sem cebola' WHERE CODIGO = 72");
        item(73, 7, 22, "1", "40");
        exec("UPDATE VENDAS_DETALHE SET CANCELADO = 'S' WHERE CODIGO = 73");
        terminal("", "");
        sessao.empresa = 1;
        dm = std::make_unique<TDMImpressao>(conexao(), sessao, QStringLiteral("CAIXA01"));
    }
    void TearDown() override {
        dm.reset();
        VendasTest::TearDown();
    }
    void terminal(const QString& bar, const QString& cozinha, const char* tipo = "2",
                  const QString& porta = QString()) {
        exec("DELETE FROM VENDAS_TERMINAIS");
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, TIPOIMPRESSORA, MODELO, PORTA, COLUNAS, CAMINHO_BAR, "
             "CAMINHO_COZINHA) VALUES ('CAIXA01', '10.0.0.9', :T, 'EPSON', :P, 48, :B, :C)",
             {{":T", QString::fromLatin1(tipo)}, {":P", porta}, {":B", bar}, {":C", cozinha}});
    }
    QString arquivo(const char* nome) {
        QFile f(QDir(pastaPrograma()).filePath(QLatin1String(nome)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    std::unique_ptr<TDMImpressao> dm;
};

TEST_F(ComandasTest, BarECozinhaChegamCadaUmaASuaImpressora) {
    ImpressoraTcpComanda bar, cozinha;
    terminal(bar.porta(), cozinha.porta());
    ImprimeRestaurante(*dm, conexao(), 1, 7);
    dm->OrtaPosPrinter1.Desativar();
    const QByteArray noBar = bar.recebido();
    const QByteArray naCozinha = cozinha.recebido();
    EXPECT_TRUE(noBar.contains("CERVEJA LONG NECK")) << noBar.toStdString();
    EXPECT_FALSE(noBar.contains("FILE A PARMEGIANA"));
    EXPECT_TRUE(naCozinha.contains("FILE A PARMEGIANA")) << naCozinha.toStdString();
    EXPECT_TRUE(naCozinha.contains("sem cebola"));
    EXPECT_FALSE(naCozinha.contains("CERVEJA"));
    EXPECT_TRUE(naCozinha.contains("TOTAL: 40,00")) << "the dish alone: the beer is on the bar's ticket";
    // The kitchen's ticket is the last one kept.
    EXPECT_TRUE(arquivo("Restaurante.txt").startsWith("<n>CANTINA DA NONNA</n>"));
    EXPECT_TRUE(arquivo("Restaurante.txt").contains("FILE A PARMEGIANA"));

    // Santa Catarina: no prices reach the kitchen.
    exec("UPDATE EMPRESA SET UF = 'SC'");
    ImpressoraTcpComanda bar2, cozinha2;
    terminal(bar2.porta(), cozinha2.porta());
    ImprimeRestaurante(*dm, conexao(), 1, 7);
    dm->OrtaPosPrinter1.Desativar();
    EXPECT_FALSE(bar2.recebido().isEmpty());
    const QByteArray sc = cozinha2.recebido();
    EXPECT_TRUE(sc.contains("FILE A PARMEGIANA"));
    EXPECT_FALSE(sc.contains("40,00"));
    EXPECT_FALSE(sc.contains("TOTAL:"));
}

TEST_F(ComandasTest, MesmaImpressoraImprimeUmPedidoComTudoEOsBytesSaoOsDoGolden) {
    ImpressoraTcpComanda padrao;
    terminal("", "", "2", padrao.porta());
    ImprimeRestaurante(*dm, conexao(), 1, 7);
    dm->OrtaPosPrinter1.Desativar();
    QByteArray bytes = padrao.recebido();
    // The moment of printing is the only part that changes between runs.
    const QString texto = arquivo("Restaurante.txt");
    const QString momento = texto.section('\n', 5, 5);
    ASSERT_TRUE(momento.startsWith("Data/Hora: ")) << texto.toStdString();
    bytes.replace(momento.toLatin1(), "Data/Hora: 17/12/2026 20:15:00");
    golden("comanda-pedido-epson.bin", bytes);
    EXPECT_TRUE(bytes.contains("CERVEJA LONG NECK"));
    EXPECT_TRUE(bytes.contains("FILE A PARMEGIANA"));
}

TEST_F(ComandasTest, SemItemDeBarSoACozinhaImprimeEImpressoraInativaInterrompe) {
    ImpressoraTcpComanda bar, cozinha;
    exec("UPDATE PRODUTO SET TIPO_ALIMENTO = NULL WHERE CODIGO = 10");
    terminal(bar.porta(), cozinha.porta());
    ImprimeRestaurante(*dm, conexao(), 1, 7);
    dm->OrtaPosPrinter1.Desativar();
    EXPECT_FALSE(bar.conectou()) << "no bar item, no bar ticket";
    EXPECT_TRUE(cozinha.recebido().contains("CERVEJA"));

    // No receipt printer on this terminal: the error stops the tickets, the text is kept.
    exec("UPDATE PRODUTO SET TIPO_ALIMENTO = 'B' WHERE CODIGO = 10");
    QFile::remove(QDir(pastaPrograma()).filePath("Restaurante.txt"));
    terminal("/tmp/bar-inexistente.prn", "/tmp/cozinha-inexistente.prn", "1");
    try {
        ImprimeRestaurante(*dm, conexao(), 1, 7);
        ADD_FAILURE() << "impressão sem impressora";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao imprimir!"));
    }
    EXPECT_TRUE(arquivo("Restaurante.txt").contains("CERVEJA"));
    EXPECT_FALSE(arquivo("Restaurante.txt").contains("FILE A")) << "the kitchen ticket was never composed";
}

TEST_F(ComandasTest, ItemCanceladoReimprimeComMarcaEDeliverySaiNaPadrao) {
    ImpressoraTcpComanda padrao;
    terminal("", "", "2", padrao.porta());
    EXPECT_TRUE(ImprimeItem(*dm, conexao(), 1, 7, 73));
    dm->OrtaPosPrinter1.Desativar();
    const QByteArray cancelado = padrao.recebido();
    EXPECT_TRUE(cancelado.contains("*** CANCELADO ***")) << cancelado.toStdString();
    EXPECT_TRUE(arquivo("Restaurante.txt").contains("</ae>Mesa: 3"));

    ImpressoraTcpComanda outra;
    terminal("", "", "2", outra.porta());
    EXPECT_TRUE(ImprimeDelivery(*dm, conexao(), 1, 7));
    dm->OrtaPosPrinter1.Desativar();
    EXPECT_TRUE(outra.recebido().contains("TOTAL: 60,00"));
    EXPECT_TRUE(arquivo("delivery.txt").contains("Data: 17/12/2026"));

    terminal("", "", "1");
    EXPECT_FALSE(ImprimeDelivery(*dm, conexao(), 1, 7));
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Erro ao imprimir!")));
}

} // namespace
} // namespace ortaga::test

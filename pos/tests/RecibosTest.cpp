// Receipt printing: the printer set up from the terminal row, the vouchers and order receipts as text
// (golden files) and as the bytes that reach a TCP printer and a file port.
#include "Recibos.h"
#include "DMImpressao.h"
#include "PosTesteComum.h"
#include "TestSupport.h"
#include "VendasTeste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Compares with a file of tests/data; ORTAGA_GRAVAR_GOLDEN=1 writes it instead (then read it over by eye).
void conferirGolden(const QString& nome, const QByteArray& obtido) {
    // The files are opened without text translation, so the comparison is byte for byte, line
    // endings included.
    const QString caminho = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome;
    QFile f(caminho);
    // In this mode the test passes without comparing anything, since the output has just become
    // the reference.
    if (qEnvironmentVariableIntValue("ORTAGA_GRAVAR_GOLDEN") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido);
        return;
    }
    // A fatal failure here leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    EXPECT_EQ(f.readAll(), obtido) << nome.toStdString();
}

// A file that cannot be opened reads as empty. A check that something is absent therefore also
// passes when nothing was written, so such a test needs its own proof that there was output.
QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ConfiguracaoImpressoraTest, ModelosDaTabela) {
    using M = TOrtaPosPrinterModelo;
    struct Caso {
        const char* nome;
        M modelo;
    };
    // Names must match exactly, upper case included: epson in small letters, an unknown name and
    // an empty one fall back to plain text. Comparing through ModeloNome makes a failure show the
    // model's name instead of a number.
    for (const Caso& c :
         {Caso{"ELGIN", M::ppEscPosEpson}, Caso{"EPSON", M::ppEscPosEpson},
          Caso{"GPRINTER", M::ppEscGPrinter}, Caso{"QUIBOPDV PRINTER", M::ppEscGPrinter},
          Caso{"DARUMA", M::ppEscDaruma}, Caso{"BEMATECH", M::ppEscBematech},
          Caso{"DIEBOLD", M::ppEscDiebold}, Caso{"VOX", M::ppEscVox}, Caso{"POSSTAR", M::ppEscPosStar},
          Caso{"JIANG", M::ppEscZJiang}, Caso{"EPSONP2", M::ppEscEpsonP2}, Caso{"", M::ppTexto},
          Caso{"epson", M::ppTexto}, Caso{"SUNMI", M::ppTexto}})
        EXPECT_EQ(ModeloNome(modeloImpressora(QString::fromLatin1(c.nome))), ModeloNome(c.modelo)) << c.nome;
}

TEST(ConfiguracaoImpressoraTest, ValoresVaziosTomamOPadrao) {
    // NULL, an empty string and text that is not a number all end in the default, for instance 48
    // columns and 5 lines between receipts. A missing key counts as NULL does.
    const ConfiguracaoImpressora vazia = configuracaoImpressora({{"TIPOIMPRESSORA", "2"},
                                                                 {"COLUNAS", QVariant()},
                                                                 {"LINHAS_ENTRE_CUPOM", ""},
                                                                 {"L1", QVariant()},
                                                                 {"L3", "x"}});
    EXPECT_TRUE(vazia.termica);
    EXPECT_EQ(vazia.colunas, 48);
    EXPECT_EQ(vazia.linhasEntreCupons, 5);
    EXPECT_EQ(vazia.espacoEntreLinhas, 0);
    EXPECT_EQ(QList<int>({vazia.logoKeyCode1, vazia.logoKeyCode2, vazia.logoFatorX, vazia.logoFatorY}),
              QList<int>({32, 32, 1, 1}));
    // Values may arrive as numbers or as text, and both forms must be read: 42 columns comes as an
    // integer and 3 lines as a string.
    const ConfiguracaoImpressora cheia = configuracaoImpressora({{"TIPOIMPRESSORA", "2"},
                                                                 {"COLUNAS", 42},
                                                                 {"LINHAS_ENTRE_CUPOM", "3"},
                                                                 {"ESPACO_ENTRE_LINHAS", "4"},
                                                                 {"VELOCIDADE", 115200},
                                                                 {"L1", 33}});
    EXPECT_EQ(QList<int>({cheia.colunas, cheia.linhasEntreCupons, cheia.espacoEntreLinhas, cheia.velocidade,
                          cheia.logoKeyCode1}),
              QList<int>({42, 3, 4, 115200, 33}));
    EXPECT_FALSE(configuracaoImpressora({{"TIPOIMPRESSORA", "1"}}).termica);
    struct Porta {
        const char* terminal;
        const char* device;
    };
    // Device names are trimmed and put in lower case, but a path, with or without the file prefix,
    // keeps its case because file names can depend on it.
    for (const Porta& p : {Porta{"COM1", "com1"}, Porta{" TCP:192.168.0.9:9100 ", "tcp:192.168.0.9:9100"},
                           Porta{"RAW:Caixa", "raw:caixa"}, Porta{"/tmp/Cupom.TXT", "/tmp/Cupom.TXT"},
                           Porta{"file:/var/PDV/x.prn", "file:/var/PDV/x.prn"}})
        EXPECT_EQ(portaImpressora(QString::fromLatin1(p.terminal)), QString::fromLatin1(p.device));
}

EmpresaRecibo empresa() {
    // The blanks around some fields are part of the input behind the golden files, so they should
    // stay.
    return {"MERCADO BOA VISTA", "RUA DAS FLORES", "120", " CENTRO ", "CAMPINAS ", "SP", " (19) 3232-0000 "};
}

Comprovante comprovante(bool suprimento) {
    // Date and time are fixed, as the golden files would otherwise differ on each run. The
    // single-digit hour, minute and second make missing zero padding visible.
    Comprovante c;
    c.suprimento = suprimento;
    c.data = QDate(2026, 12, 17);
    c.momento = QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7));
    c.usuario = "CAIXA";
    c.caixa = "CAIXA 01";
    // The withdrawal text has 46 characters and is printed on 40 columns, so it does not fit on
    // one line.
    c.historico = suprimento ? "SUPRIMENTO DE CAIXA" : "PAGAMENTO DO GAS DA COZINHA E LANCHE DA EQUIPE";
    (suprimento ? c.entrada : c.saida) = m("1234.56");
    return c;
}

TEST(ComprovanteTest, SuprimentoESangriaComoImpressos) {
    conferirGolden("suprimento-48.txt", textoComprovante(empresa(), 48, comprovante(true)).toUtf8());
    conferirGolden("sangria-40.txt", textoComprovante(empresa(), 40, comprovante(false)).toUtf8());
    // The result fills exactly the width asked for. Text that already has that width gets no
    // filler, and an odd remainder puts the extra character on the right: X in 4 columns leaves 3,
    // one before and two after.
    EXPECT_EQ(centralizar("SANGRIA", 48, '*').size(), 48);
    EXPECT_EQ(centralizar("SUPRIMENTO", 10, '*'), "SUPRIMENTO");
    EXPECT_EQ(centralizar("X", 4, '*'), "*X**");
}

// A sale of a cash-register terminal: two items (one with a long description, one printing tickets), paid
// in cash and by card, three instalments and a remark.
Pedido pedido() {
    // The amounts agree with each other: 2 x 9.50 + 0.5 x 8 = 23, paid as 20 in cash and 3 by
    // card, and the three instalments of 1 add up to the card part. Several tests start from this
    // order, so a change here affects their golden files too.
    Pedido p;
    p.codigo = 57;
    p.emissao = QDate(2026, 12, 17);
    p.vendedor = "JOANA";
    p.cliente = {12,    "MARIA DA SILVA", "123.456.789-09", "AV BRASIL",
                 "900", "APTO 3",         "JARDIM",         "CAMPINAS",
                 "SP",  "13000000",       "1933330000",     "19999990000"};
    p.itens = {{1, 301, 7, "REFRIGERANTE COLA GARRAFA PET 2 LITROS", m("2"), m("9.5"), m("19"), false},
               {2, 302, 15, "PASTEL", m("0.5"), m("8"), m("4"), true}};
    p.pagamentos = {{"DINHEIRO", m("20")}, {"CARTAO DE CREDITO MASTERCARD", m("3")}};
    p.parcelas = {{QDate(2027, 1, 17), m("1")}, {QDate(2027, 2, 17), m("1")}, {QDate(2027, 3, 17), m("1")}};
    p.subtotal = m("23");
    p.desconto = m("0");
    p.total = m("23");
    p.dinheiro = m("20");
    p.troco = m("0");
    p.observacoes = "ENTREGAR APOS AS 18H";
    return p;
}

TEST(PedidoTest, ReciboDoPedidoComoImpresso) {
    OpcoesPedido o;
    o.colunas = 48;
    o.enderecoCliente = true;
    o.gaveta = true;
    // Without a fixed time the golden file could not be reproduced.
    o.hora = QTime(10, 20, 30);
    conferirGolden("pedido-48.txt", textoPedido(empresa(), pedido(), o).toUtf8());
}

TEST(PedidoTest, PreVendaSemParcelasNemObservacao) {
    Pedido p = pedido();
    p.parcelas.clear();
    // A remark made only of blanks counts as none and must not leave an empty section.
    p.observacoes = "  ";
    OpcoesPedido o;
    o.terminalCaixa = false;
    o.gaveta = true;
    const QString t = textoPedido(empresa(), p, o);
    // With terminalCaixa off, the payment block disappears as a whole even though the order still
    // carries payments, cash and a subtotal.
    for (const char* ausente : {"SubtTotal", "Desconto", "Valor Pago", "Troco", "Forma de pagamento",
                                "DINHEIRO", "Parcelas", "CNPJ/CPF", "ENTREGAR"})
        EXPECT_FALSE(t.contains(QLatin1String(ausente))) << ausente;
    EXPECT_TRUE(t.contains("\nTotal......: 23,00\n"));
    EXPECT_TRUE(t.endsWith("</corte>\n</abre_gaveta>")) << "dinheiro recebido abre a gaveta";
    o.gaveta = false;
    EXPECT_TRUE(textoPedido(empresa(), p, o).endsWith("</corte>"));
    // The drawer opens only if the option asks for it and there is cash to put in or take out, so
    // the option alone is not enough here.
    p.dinheiro = p.troco = Currency();
    o.gaveta = true;
    EXPECT_TRUE(textoPedido(empresa(), p, o).endsWith("</corte>")) << "sem dinheiro, sem gaveta";
}

// The copy reprinted from the back-office sales list: no drawer, the printing moment at the end.
TEST(PedidoTest, CopiaDoEscritorioComoImpressa) {
    Pedido p = pedido();
    // A number below four digits shows the zero padding: 12 is printed as 0012.
    p.codigo = 12;
    OpcoesPedido o;
    o.colunas = 48;
    // The option is on and the order has 20 in cash, so only the office copy setting can be what
    // keeps the drawer closed.
    o.gaveta = true;
    o.hora = QTime(10, 20, 30);
    o.copiaEscritorio = true;
    o.emitido = QDateTime(QDate(2026, 12, 18), QTime(10, 20, 30));
    const QString t = textoPedido(empresa(), p, o);
    conferirGolden("pedido-escritorio-48.txt", t.toUtf8());
    const QStringList linhas = t.split('\n');
    // The lines are read by position below, and an index past the end of the list would break the
    // test run instead of failing the check.
    ASSERT_GT(linhas.size(), 6);
    // The title has 13 characters, which leaves 35 of the 48 columns: 17 asterisks before it and
    // 18 after. The bold tags do not count towards the width.
    EXPECT_EQ(linhas[5], "<n>" + QString(17, '*') + "NOTA No. 0012" + QString(18, '*') + "</n>");
    EXPECT_FALSE(t.contains("abre_gaveta"));
    EXPECT_TRUE(t.endsWith("</linha_dupla>\nRelatório emitido em 18/12/2026 10:20:30\n</corte>"));

    // A filled company observation replaces the declaration; typed tags print as text.
    o.observacaoVenda = "TROCAS EM 7 DIAS\r\nCOM NOTA </corte></abre_gaveta>";
    const QString c = textoPedido(empresa(), p, o);
    EXPECT_FALSE(c.contains("Declaro ter recebido"));
    EXPECT_FALSE(c.contains("DOCUMENTO NAO FISCAL"));
    const QStringList l = c.split('\n');
    const qsizetype i = l.indexOf("TROCAS EM 7 DIAS");
    // When the line is not found indexOf gives -1, and the checks below would then look at the
    // first lines of the receipt.
    ASSERT_GE(i, 0);
    // The line break in the remark starts a new printed line, while the tags typed in it are
    // escaped, so they come out on paper and are not carried out.
    EXPECT_EQ(l[i + 1], OrtaEscaparTags(QStringLiteral("COM NOTA </corte></abre_gaveta>")))
        << "a observação não corta o papel";
    EXPECT_EQ(l[i + 2], "</linha_dupla>");
}

TEST(PedidoTest, TicketsPorUnidadeInteira) {
    Pedido p = pedido();
    p.itens[0].imprimeTicket = true; // 2 units
    // The fraction is dropped, not rounded: 1.999 gives one ticket and 0.5 gives none. With two
    // for the first item that makes three, the last one being this item's.
    p.itens.append({3, 303, 16, "SUCO", m("1.999"), m("1"), m("2"), true});
    const QStringList t = textosTickets("MERCADO BOA VISTA", p, 32, "JOANA", QTime(10, 20, 30));
    ASSERT_EQ(t.size(), 3) << "2 do refrigerante, nenhum do meio pastel, 1 do suco";
    EXPECT_EQ(t[0], t[1]) << "mesmo número nos dois";
    // The number comes from the item, 301, not from order 57. In 32 columns the 15 characters of
    // the title leave 17 asterisks, 8 before and 9 after.
    EXPECT_EQ(t[0].toStdString(),
              "<n>MERCADO BOA VISTA</n>\n</linha_simples>\n<n>********TICKET No. 0301*********</n>\n"
              "DATA:17/12/2026\nHora: 10:20:30\nVendedor: JOANA\n</linha_simples>\n"
              "<n>REFRIGERANTE COLA GARRAFA PET 2 LITROS</n>\n</linha_simples>\n</corte>");
    EXPECT_TRUE(t[2].contains("TICKET No. 0303"));
}

// TCP printer on 127.0.0.1: what one connection sent until it closed.
class ImpressoraTcp {
public:
    // No port is given, so the system picks a free one and porta has to be asked after the server
    // is listening.
    ImpressoraTcp() { servidor.listen(QHostAddress::LocalHost); }
    QString porta() const { return QStringLiteral("tcp:127.0.0.1:%1").arg(servidor.serverPort()); }
    // Called after the printing has ended, on the same thread. This works because the system
    // completes the connection and holds the bytes of a short receipt until they are read here.
    QByteArray recebido() {
        if (!servidor.waitForNewConnection(5000))
            return {};
        QTcpSocket* s = servidor.nextPendingConnection();
        QByteArray r;
        // Ends when the sender closes the connection, or after five seconds without data. The last
        // readAll picks up what arrived together with the closing.
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(5000))
            r += s->readAll();
        return r + s->readAll();
    }
    QTcpServer servidor;
};

// The company, its fiscal settings and this computer's terminal row with a receipt printer.
class ImpressaoTest : public VendasTest {
protected:
    void SetUp() override {
        ensureApplication();
        VendasTest::SetUp();
        // A fatal failure in the base SetUp does not stop this function, and the statements below
        // need its database.
        if (HasFatalFailure())
            return;
        exec(
            "UPDATE EMPRESA SET FANTASIA = 'MERCADO BOA VISTA', ENDERECO = 'RUA DAS FLORES', NUMERO = '120', "
            "BAIRRO = 'CENTRO', CIDADE = 'CAMPINAS', UF = 'SP', FONE = '1932320000' WHERE CODIGO = 1");
        terminal("2", "EPSON", "");
        sessao.empresa = 1;
        // Created once the terminal row and the company are in place. The name passed here is the
        // one that terminal writes in NOME, which is how the row is found.
        dm = std::make_unique<TDMImpressao>(conexao(), sessao, QStringLiteral("CAIXA01"));
    }
    void TearDown() override {
        // It was built on the fixture's connection, so it goes before the base class takes its own
        // state down.
        dm.reset();
        VendasTest::TearDown();
    }
    void terminal(const char* tipo, const char* modelo, const QString& porta) {
        // Leaves a single row for this computer. A test may call this again without building dm
        // anew; the next job then uses the new settings.
        exec("DELETE FROM VENDAS_TERMINAIS");
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, TIPOIMPRESSORA, MODELO, PORTA, COLUNAS) VALUES "
             "('CAIXA01', '10.0.0.9', :T, :M, :P, 40)",
             {{":T", QString::fromLatin1(tipo)}, {":M", QString::fromLatin1(modelo)}, {":P", porta}});
    }
    QString arquivoPrograma(const char* nome) { return QDir(pastaPrograma()).filePath(QLatin1String(nome)); }
    std::unique_ptr<TDMImpressao> dm;
};

TEST_F(ImpressaoTest, ComprovanteChegaAImpressoraTcpEAPortaArquivo) {
    // The company is read from the row that SetUp filled in, not from the constant used by the
    // plain text tests.
    const QString texto = textoComprovante(lerEmpresaRecibo(conexao(), 1), 40, comprovante(false));

    ImpressoraTcp tcp;
    terminal("2", "EPSON", tcp.porta());
    ASSERT_TRUE(imprimirRecibo(*dm, texto, QStringLiteral("Suprimento.txt"), true));
    EXPECT_EQ(dm->OrtaPosPrinter1.Porta(), tcp.porta());
    EXPECT_EQ(dm->OrtaPosPrinter1.ColunasFonteNormal, 40);
    // Closes the connection, which is what lets recebido finish without waiting for its time
    // limit.
    dm->OrtaPosPrinter1.Desativar();
    const QByteArray pelaRede = tcp.recebido();
    conferirGolden("sangria-40-epson.bin", pelaRede);
    // The text is also kept in the program folder, with its tags as written and not as printer
    // bytes.
    EXPECT_EQ(lerArquivo(arquivoPrograma("Suprimento.txt")), texto.toUtf8());

    // The same job on a file port (the terminal's port is used as given, a path keeps its case).
    const QString arquivo = arquivoPrograma("Impressora.PRN");
    terminal("2", "ELGIN", QStringLiteral("file:") + arquivo);
    ASSERT_TRUE(imprimirRecibo(*dm, texto, QStringLiteral("Suprimento.txt"), false));
    dm->OrtaPosPrinter1.Desativar();
    // ELGIN and EPSON stand for the same printer model, so the bytes must be equal whichever port
    // carries them.
    EXPECT_EQ(lerArquivo(arquivo), pelaRede);
}

TEST_F(ImpressaoTest, PortaDoChamadorSubstituiADoTerminal) {
    // This port cannot be opened, so the test can pass only if the one given by the caller is used
    // in its place.
    terminal("2", "EPSON", "/nao/existe/impressora");
    const QString cozinha = arquivoPrograma("cozinha.prn");
    dm->ConfiguraImpressora(cozinha);
    ASSERT_TRUE(dm->OrtaPosPrinter1.Ativo());
    dm->ImprimeTexto("PEDIDO 12\n</corte>\n");
    // An empty text has to be accepted without an exception.
    dm->ImprimeTexto(QString());
    dm->OrtaPosPrinter1.Desativar();
    EXPECT_TRUE(lerArquivo(cozinha).contains("PEDIDO 12\n"));
    EXPECT_FALSE(QFile::exists("/nao/existe/impressora"));
}

TEST_F(ImpressaoTest, TerminalSemImpressoraTermicaNaoImprime) {
    // Type 1 is not a thermal printer, so the port must not even be opened, although it names a
    // file that could be written.
    terminal("1", "EPSON", arquivoPrograma("a4.prn"));
    dm->ConfiguraImpressora();
    EXPECT_FALSE(dm->OrtaPosPrinter1.Ativo());
    // With the printer inactive the logo is skipped in silence, whereas printing text throws.
    dm->ImprimeLogo();
    EXPECT_THROW(dm->ImprimeTexto("X"), Erro) << "Não está Ativo";
    EXPECT_FALSE(QFile::exists(arquivoPrograma("a4.prn")));

    // The order receipt is still kept in caixa.txt, and the cashier told.
    venda(40, "F");
    // Unlike ImprimeTexto, this call lets no exception out: it shows a message and the order stays
    // readable in the text file.
    ImprimePedido(*dm, conexao(), 1, 40, {});
    EXPECT_TRUE(mensagens.mostrou("Erro ao imprimir o pedido!"));
    EXPECT_TRUE(lerArquivo(arquivoPrograma("caixa.txt")).contains("NOTA No. 0040"));
}

TEST_F(ImpressaoTest, ImpressoraSemPortaAvisaEGuardaOPedido) {
    // The printer is thermal but has no port, which leads to another message than a terminal
    // without a thermal printer.
    terminal("2", "EPSON", "");
    venda(41, "F");
    ImprimePedido(*dm, conexao(), 1, 41, {});
    EXPECT_TRUE(
        mensagens.mostrou("Erro: Verifique se a impressora foi configurada corretamente ou está desligada"))
        << mensagens.textos().join("\n").toStdString();
    EXPECT_TRUE(lerArquivo(arquivoPrograma("caixa.txt")).contains("NOTA No. 0041"));
}

TEST_F(ImpressaoTest, TextoDeForaNaoViraComando) {
    // A customer's name and a remark that would open the drawer, read a file and close the bold block.
    const QString hostil = "ANA </abre_gaveta><bmp>/etc/passwd</bmp></n></ignorar_tags></abre_gaveta>";
    exec(
        "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
        "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, 'F', "
        "'1', '', :R, '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)",
        {{":R", hostil}});
    venda(42, "F");
    exec("UPDATE VENDAS_MASTER SET ID_CLIENTE = 9, OBSERVACOES = :O WHERE CODIGO = 42", {{":O", hostil}});
    const QString arquivo = arquivoPrograma("saida.prn");
    terminal("2", "EPSON", QStringLiteral("file:") + arquivo);
    ImprimePedido(*dm, conexao(), 1, 42, {});
    dm->OrtaPosPrinter1.Desativar();
    const QByteArray bytes = lerArquivo(arquivo);
    // Needed before the next check, since an empty file would also contain no drawer command.
    ASSERT_FALSE(bytes.isEmpty()) << mensagens.textos().join("\n").toStdString();
    // These two bytes, ESC p, are the ESC/POS command that opens the cash drawer.
    EXPECT_FALSE(bytes.contains("\x1b\x70")) << "nenhum comando de gaveta";
    EXPECT_EQ(bytes.count("ANA </abre_gaveta><bmp>/etc/passwd</bmp></n></ignorar_tags></abre_gaveta>"), 2)
        << "o nome e a observação saem como escritos";

    // The drawer the receipt itself asks for still opens.
    exec("UPDATE VENDAS_MASTER SET DINHEIRO = 10 WHERE CODIGO = 42");
    // Removes the first job's output, so that the count below covers the second receipt alone.
    QFile::remove(arquivo);
    OpcoesPedido o;
    o.gaveta = true;
    ImprimePedido(*dm, conexao(), 1, 42, o);
    dm->OrtaPosPrinter1.Desativar();
    EXPECT_EQ(lerArquivo(arquivo).count("\x1b\x70"), 1);
}

TEST_F(ImpressaoTest, LogoDaEmpresaEImagensSoDaPastaDoLogo) {
    QDir(pastaPrograma()).mkpath("logo");
    const QString logo = QDir(pastaPrograma()).filePath("logo/logo.bmp");
    // Only 8 rows high, so the image fits in one band of 24 dots and each printing of it gives one
    // graphics command. A taller image would change the count checked below.
    QImage imagem(16, 8, QImage::Format_Mono);
    imagem.fill(1);
    ASSERT_TRUE(imagem.save(logo, "BMP"));
    // A valid image, identical to the logo, so that only its folder can be the reason for the
    // refusal.
    const QString fora = QDir(pastaPrograma()).filePath("fora.bmp");
    ASSERT_TRUE(QFile::copy(logo, fora));
    exec("UPDATE VENDAS_PARAMETROS SET LOGOMARCA = :L WHERE EMPRESA = 1", {{":L", logo}});
    const QString arquivo = arquivoPrograma("logo.prn");
    terminal("2", "EPSON", QStringLiteral("file:") + arquivo);

    dm->ConfiguraImpressora();
    dm->ImprimeLogo();
    // A bare file name is looked for in the folder of the configured logo.
    dm->ImprimeTexto("<bmp>logo.bmp</bmp>");
    // Caught by hand because the message matters: the image must be refused for its place, not for
    // some other error.
    try {
        dm->ImprimeTexto("<bmp>" + fora + "</bmp>");
        ADD_FAILURE() << "imagem fora da pasta do logo";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains("fora das pastas")) << e.mensagem().toStdString();
    }
    dm->OrtaPosPrinter1.Desativar();
    const QByteArray bytes = lerArquivo(arquivo);
    // ESC a 1 is the ESC/POS command for centred alignment.
    EXPECT_TRUE(bytes.contains("\x1b\x61\x01")) << "logo centralizado";
    const QByteArray imprimeGrafico("\x1b\x2a\x21"); // ESC * 33: a band of the image
    EXPECT_EQ(bytes.count(imprimeGrafico), 2) << "o logo e a imagem da pasta do logo";

    // Without the file nothing is printed and nothing fails.
    QFile::remove(logo);
    QFile::remove(arquivo);
    dm->ConfiguraImpressora();
    dm->ImprimeLogo();
    dm->OrtaPosPrinter1.Desativar();
    EXPECT_FALSE(lerArquivo(arquivo).contains(imprimeGrafico));
}

} // namespace
} // namespace ortaga::test

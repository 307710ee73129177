// A restaurant's service worked through the windows, as its staff does: the register opened, two tables
// with a bar item and a kitchen item each, the item tickets and the table tickets on the terminal's printers
// (the receipt printer, the bar's and the kitchen's, three file ports), a transfer, one table closed with
// cash above the bill, and a delivery order for a new customer paid to the courier; then the NFC-e of the
// closed table.
#include "ServicosPDVTeste.h"
#include "TelasFixture.h"

#include "DMImpressao.h"
#include "Dados.h"
#include "NFCeRecibo.h"
#include "ReciboFiscal.h"
#include "uCadPessoaRapido.h"
#include "uCaixaPDV.h"
#include "uFechaVenda.h"
#include "uPDV.h"
#include "uPDVDelivery.h"
#include "uPDVMesas.h"
#include "uRelatriosGerenciais.h"
#include "uTransfComanda.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;

namespace ortaga::test {
namespace {

struct ProdutoCardapio {
    int codigo;
    const char* descricao;
    const char* barras;
    const char* preco;
    const char* tipoAlimento; // "B" the bar's, NULL the kitchen's
    const char* ncm;
    int origem;
};

// A restaurant in São Paulo issuing NFC-e: a beer (imported, the bar's), a dish and a pizza (the kitchen's)
// and a juice (the bar's), each NCM with its IBPT row; three tables; this computer a cashier of the tables
// and of delivery, its receipt printer, bar printer and kitchen printer on files; one payment method, cash.
class RestauranteTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'ABERTURA DE CAIXA', 'C')");
        exec("UPDATE EMPRESA SET FANTASIA = 'CANTINA', CRT = 1, EXCLUI_PDV = 'N', ID_PLANO_ABERTURA = 1, "
             "CAIXA_RAPIDO = 'N', PAGAMENTO_DINHEIRO = 'S'");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE, UF, CAMINHO_CERTIFICADO, IDTOKEN, TOKEN) VALUES (1, 1, 2, 'N', 0, 'SP', '/cert.pfx', "
             "'1', 'CSC')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'SALAO', 1, 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA', 'S', 'S')");
        exec("DELETE FROM FORMA_PAGAMENTO");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, PARCELAS, "
             "INTERVALO) "
             "VALUES (1, 'DINHEIRO', 'D', 'X', 'S', 'S', 0, 0)");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, PARCELAS, "
             "INTERVALO) VALUES (2, 'CARTAO DEBITO', 'E', 'X', 'S', 'S', 0, 0)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (1, 1, "
            "'F', '', '', 'CONSUMIDOR FINAL', '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', "
            "'N', 'N', 'S', CURRENT_DATE)");
        const ProdutoCardapio cardapio[] = {
            {1, "CERVEJA IMPORTADA", "7891000000011", "9.50", "B", "22030000", 2},
            {2, "FILE A PARMEGIANA", "7891000000028", "40.00", nullptr, "16023220", 0},
            {3, "SUCO DE LARANJA", "7891000000035", "8.00", "B", "20091200", 0},
            {4, "PIZZA GRANDE", "7891000000042", "33.00", nullptr, "19059090", 0}};
        for (const ProdutoCardapio& p : cardapio)
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO, UNIDADE, TIPO_ALIMENTO, NCM, "
                 "ORIGEM, CFOP, CSOSN, CSTS) VALUES (:C, 1, :D, :B, 1, CURRENT_DATE, 0, 0, 1, 0, :P, 0, 0, "
                 "100, 0, 0, 0, 0, 'N', 'UN', :T, :N, :O, '5102', '102', '49')",
                 {{":C", p.codigo},
                  {":D", QString::fromLatin1(p.descricao)},
                  {":B", QString::fromLatin1(p.barras)},
                  {":P", QString::fromLatin1(p.preco)},
                  {":T", p.tipoAlimento ? QVariant(QString::fromLatin1(p.tipoAlimento)) : QVariant()},
                  {":N", QString::fromLatin1(p.ncm)},
                  {":O", p.origem}});
        // Federal 10 % national and 20 % imported, 18 % state for the beer; 5/15/12 for the dish.
        for (const char* ibpt :
             {"'22030000', '10.00', '20.00', '18.00', '0'",
              "'16023220', '5.00', '15.00', "
              "'12.00', '0'",
              "'20091200', '8.00', '16.00', '17.00', '0'", "'19059090', '6.00', '14.00', '12.00', '0'"})
            exec(QStringLiteral("INSERT INTO IBPT (CODIGO, NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, "
                                "MUNICIPAL, FONTE, VERSAO, CHAVE) VALUES (%1, 'IBPT', '25.1.A', 'ABC')")
                     .arg(QLatin1String(ibpt)));
        for (int m = 1; m <= 3; ++m)
            exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (:C, :D, 'L', 0, "
                 "1)",
                 {{":C", m}, {":D", QStringLiteral("MESA %1").arg(m)}});
        for (const char* porta : {"caixa.prn", "bar.prn", "cozinha.prn"})
            QFile::remove(arquivo(porta));
        exec("DELETE FROM VENDAS_TERMINAIS");
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, RESTAURANTE, DELIVERY, "
             "EH_CAIXA, FLAG, IMPRIME, TIPOIMPRESSORA, MODELO, PORTA, COLUNAS, CAMINHO_BAR, CAMINHO_COZINHA) "
             "VALUES (:N, '10.0.0.9', '1', 100, 'S', 'S', 'S', 'F', 'N', '2', 'EPSON', :P, 48, :B, :K)",
             {{":N", dados->terminal()},
              {":P", QStringLiteral("file:") + arquivo("caixa.prn")},
              {":B", QStringLiteral("file:") + arquivo("bar.prn")},
              {":K", QStringLiteral("file:") + arquivo("cozinha.prn")}});
        dados->ChecaPDV();
        impressao = std::make_unique<pos::TDMImpressao>(conexao(), dados->sessao, dados->terminal());
        contexto->definirImpressao(impressao.get());
    }
    void TearDown() override {
        contexto->definirImpressao(nullptr);
        impressao.reset();
        TelasTest::TearDown();
    }
    QString arquivo(const char* nome) const { return QDir(pastaPrograma()).filePath(QLatin1String(nome)); }
    QByteArray impresso(const char* porta) const {
        QFile f(arquivo(porta));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString texto(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toString(); }
    // "situation|cash|change" of a sale.
    QString paga(int venda) {
        return texto(
            "SELECT SITUACAO || '|' || DINHEIRO || '|' || TROCO FROM VENDAS_MASTER WHERE CODIGO = :V",
            {{":V", venda}});
    }
    static void aba(QTabWidget* abas, QWidget* pagina) {
        auto* barra = abas->findChild<QTabBar*>();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
        QCoreApplication::processEvents();
    }
    // An item typed on the product field that has the focus: its barcode, Enter, the quantity (Enter), then
    // the price taken whole: a new one when given, else Enter keeps the registered one.
    static void item(TFrmPDV& t, const char* barras, const char* qtd, const char* preco = nullptr) {
        QTest::keyClicks(t.focusWidget(), QLatin1String(barras));
        tecla(t, Qt::Key_Return);
        if (t.focusWidget() != t.EdtQtdR() && t.focusWidget() != t.edtQtdD())
            tecla(t, Qt::Key_Return); // the delivery item's observation, left empty
        QTest::keyClicks(t.focusWidget(), QLatin1String(qtd));
        tecla(t, Qt::Key_Return);
        if (preco)
            QTest::keyClicks(t.focusWidget(), QLatin1String(preco));
        tecla(t, Qt::Key_Return);
    }
    // The payment window: cash typed on its line, left by Tab (the change shown), concluded with F10.
    void pagarEmDinheiro(const char* valor, QString* troco) {
        passos.push_back([valor, troco](QDialog& d) {
            auto& f = como<TfrmFechaVenda>(d);
            f.definirPausaProgresso(0);
            f.tela().JVDBGrid1->setFocus();
            QTest::keyClick(f.tela().JVDBGrid1, Qt::Key_A);
            QTest::keyClick(f.tela().JVDBGrid1, Qt::Key_Return);
            QTest::keyClicks(f.tela().edtValor, QLatin1String(valor));
            QTest::keyClick(f.tela().edtValor, Qt::Key_Tab);
            *troco = f.tela().lblTroco->text();
            QTest::keyClick(&f, Qt::Key_F10);
        });
    }
    // The sale screen shown and its register opened with 100,00 (F2).
    void abrirCaixa(TFrmPDV& t) {
        t.show();
        QCoreApplication::processEvents();
        passos.push_back([](QDialog& d) {
            auto& f = como<TfrmAbreCaixa>(d);
            f.tela().edtValor->setText("100,00");
            f.tela().btnAbrir->click();
        });
        tecla(t, Qt::Key_F2);
    }
    std::unique_ptr<pos::TDMImpressao> impressao;
    ortaga::forms::Partida partida{.versaoLibera = true}; // what the main window's start-up decided
};

TEST_F(RestauranteTelaTest, ServicoDeUmaNoiteComMesasComandasTransferenciaTrocoEDelivery) {
    TFrmPDV t(*contexto, servicosPDV(*contexto), nullptr, partida);
    abrirCaixa(t);
    ASSERT_TRUE(t.sessaoVenda().caixaAberto()) << mensagens.textos().join('|').toStdString();

    // Table 1: a beer (the bar's) and the dish at the price the waiter typed over the registered one.
    aba(t.PgCtlPDV(), t.tabRestaurante());
    ASSERT_EQ(t.paginaMesas()->DBCtrlGrid1()->count(), 3);
    t.paginaMesas()->DBCtrlGrid1()->setFocus();
    QTest::keyClick(t.paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
    ASSERT_EQ(t.mesaAtual(), 1);
    ASSERT_EQ(t.focusWidget(), t.edtProdutoR()) << mensagens.textos().join('|').toStdString();
    item(t, "7891000000011", "2");
    item(t, "7891000000028", "1", "38,00");
    const int mesa1 = t.codigoVenda();
    EXPECT_EQ(texto("SELECT LIST(ID_PRODUTO || ':' || QTD || ':' || PRECO, ' ') FROM (SELECT * FROM "
                    "VENDAS_DETALHE WHERE FKVENDA = :V ORDER BY ITEM)",
                    {{":V", mesa1}}),
              "1:2.000:9.50 2:1.000:38.00");
    EXPECT_EQ(t.paginaMesas()->lblGeral()->text(), "57,00");

    // Table 2: a juice (the bar's) and a dish.
    t.paginaMesas()->DBCtrlGrid1()->setFocus();
    QTest::keyClick(t.paginaMesas()->DBCtrlGrid1(), Qt::Key_Right);
    QTest::keyClick(t.paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
    ASSERT_EQ(t.mesaAtual(), 2);
    item(t, "7891000000035", "1");
    item(t, "7891000000028", "1");
    const int mesa2 = t.codigoVenda();
    ASSERT_NE(mesa2, mesa1);
    // Each item went to the receipt printer as it was typed.
    const QByteArray itens = impresso("caixa.prn");
    for (const char* d : {"CERVEJA IMPORTADA", "FILE A PARMEGIANA", "SUCO DE LARANJA"})
        EXPECT_TRUE(itens.contains(d)) << d;

    // Ctrl+S on each table: the bar's items on the bar's printer only, the kitchen's on the kitchen's with
    // the total of its own lines.
    for (int mesa : {2, 1}) {
        t.paginaMesas()->DBCtrlGrid1()->setFocus();
        t.paginaMesas()->DBCtrlGrid1()->setCurrentRow(mesa - 1);
        mensagens.responderSim();
        tecla(t, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(mensagens.mostrou("Deseja imprimir o pedido?"));
    }
    const QByteArray bar = impresso("bar.prn");
    const QByteArray cozinha = impresso("cozinha.prn");
    EXPECT_TRUE(bar.contains("CERVEJA IMPORTADA")) << bar.toStdString();
    EXPECT_TRUE(bar.contains("SUCO DE LARANJA"));
    EXPECT_FALSE(bar.contains("FILE A PARMEGIANA")) << "a kitchen item on the bar's printer";
    EXPECT_EQ(cozinha.count("FILE A PARMEGIANA"), 2) << cozinha.toStdString();
    EXPECT_FALSE(cozinha.contains("CERVEJA")) << "a bar item on the kitchen's printer";
    EXPECT_FALSE(cozinha.contains("SUCO"));
    EXPECT_TRUE(cozinha.contains("TOTAL: 38,00")) << "table 1's kitchen: the dish alone";
    EXPECT_TRUE(cozinha.contains("TOTAL: 40,00")) << "table 2's kitchen: the dish alone";

    // Table 2 moves to table 3: the form opens with table 2 as the origin.
    t.paginaMesas()->DBCtrlGrid1()->setFocus();
    t.paginaMesas()->DBCtrlGrid1()->setCurrentRow(1);
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmTransfComanda>(d);
        EXPECT_EQ(f.edtOrigem->text(), "2");
        QTest::keyClicks(f.focusWidget(), "3");
        QTest::keyClick(&f, Qt::Key_F5);
    });
    tecla(t, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(mensagens.mostrou("Transferência da mesa/comanda realizada com sucesso!"))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM MESAS ORDER BY CODIGO)"), "OLO");
    const int mesa3 = texto("SELECT FK_VENDA FROM MESAS WHERE CODIGO = 3").toInt();
    EXPECT_EQ(
        texto("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :V AND FK_MESA = 3", {{":V", mesa3}}),
        "2");

    // Table 1 pays 100,00 in cash for its 57,00: the change is shown and stored, the table is free again.
    t.paginaMesas()->DBCtrlGrid1()->setFocus();
    t.paginaMesas()->DBCtrlGrid1()->setCurrentRow(0);
    QString troco;
    pagarEmDinheiro("100,00", &troco);
    tecla(t, Qt::Key_F7);
    EXPECT_EQ(troco, "43,00");
    EXPECT_EQ(paga(mesa1), "F|100.00|43.00") << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT SITUACAO FROM MESAS WHERE CODIGO = 1"), "L");

    // Table 3 (the moved one) gets a second juice typed and left with Tab, the first juice (not the last
    // line) is chosen in the list and deleted, and the bill of 48,00 is paid 20,00 by card first, then 50,00
    // in cash: the change is the cash above what the card leaves.
    QApplication::setActiveWindow(&t); // the cashier's keyboard: leaving a field is a focus change
    t.paginaMesas()->DBCtrlGrid1()->setFocus();
    t.paginaMesas()->DBCtrlGrid1()->setCurrentRow(2);
    QTest::keyClick(t.paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
    ASSERT_EQ(t.mesaAtual(), 3);
    ASSERT_EQ(t.focusWidget(), t.edtProdutoR());
    QTest::keyClicks(t.edtProdutoR(), "7891000000035");
    QTest::keyClick(t.edtProdutoR(), Qt::Key_Tab);
    ASSERT_EQ(t.focusWidget(), t.EdtQtdR());
    QTest::keyClick(t.EdtQtdR(), Qt::Key_Tab);
    ASSERT_EQ(t.focusWidget(), t.edtPrecoR());
    EXPECT_EQ(t.edtPrecoR()->text().remove(",00"), "8") << "the juice's price, not the last product's";
    QTest::keyClick(t.edtPrecoR(), Qt::Key_Return);
    const QString itensMesa3 =
        "SELECT LIST(ID_PRODUTO || ':' || PRECO, ' ') FROM (SELECT * FROM VENDAS_DETALHE "
        "WHERE FKVENDA = :V ORDER BY ITEM)";
    EXPECT_EQ(texto(itensMesa3, {{":V", mesa3}}), "3:8.00 2:40.00 3:8.00");
    QTableWidget* itensR = t.paginaMesas()->DBGridR();
    ASSERT_EQ(itensR->rowCount(), 3);
    QTest::mouseClick(itensR->viewport(), Qt::LeftButton, {},
                      itensR->visualRect(itensR->model()->index(0, 1)).center());
    QTest::mouseClick(t.edtProdutoR(), Qt::LeftButton);
    mensagens.responderSim();
    QTest::keyClick(t.edtProdutoR(), Qt::Key_Delete);
    EXPECT_TRUE(mensagens.mostrou("Deseja excluir o item?\r\nItem 1 - SUCO DE LARANJA, quantidade 1\r\n"))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto(itensMesa3, {{":V", mesa3}}), "2:40.00 3:8.00");
    QString trocoMesa3;
    passos.push_back([&trocoMesa3](QDialog& j) {
        auto& f = como<TfrmFechaVenda>(j);
        f.definirPausaProgresso(0);
        f.tela().JVDBGrid1->setFocus();
        QTest::keyClick(f.tela().JVDBGrid1, Qt::Key_B);
        QTest::keyClicks(f.tela().edtValor, "20,00");
        QTest::keyClick(f.tela().edtValor, Qt::Key_A);
        EXPECT_EQ(f.tela().edtValor->selectedText(), "28,00");
        QTest::keyClicks(f.tela().edtValor, "50,00");
        QTest::keyClick(f.tela().edtValor, Qt::Key_Tab);
        trocoMesa3 = f.tela().lblTroco->text();
        QTest::keyClick(&f, Qt::Key_F10);
    });
    tecla(t, Qt::Key_F7);
    EXPECT_EQ(trocoMesa3, "22,00");
    EXPECT_EQ(paga(mesa3), "F|50.00|22.00") << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(
        texto("SELECT LIST(ID_FORMA || '=' || VALOR || '/' || TROCO, ' ') FROM (SELECT * FROM VENDAS_FPG "
              "WHERE VENDAS_MASTER = :V ORDER BY ID_FORMA)",
              {{":V", mesa3}}),
        "1=50.00/22.0000 2=20.00/0.0000");

    // A delivery order for a customer nobody registered: the quick form opens with the phone, the order is
    // hers, the pizza goes to production, out for delivery, and the courier takes 50,00 for 33,00.
    aba(t.PgCtlPDV(), t.tabDelivery());
    // The window the clerk works in has the keyboard: leaving the phone field is a focus change it sees.
    t.activateWindow();
    QCoreApplication::processEvents();
    TPaginaDelivery& d = *t.paginaDelivery();
    ASSERT_EQ(d.PgCtlDelivery()->currentIndex(), TPaginaDelivery::Pedido);
    passos.push_back([this](QDialog& j) {
        auto& f = como<TfrmCadPessoaRapido>(j);
        EXPECT_EQ(f.edtCelular->text(), QStringLiteral("(11)98888-7777"));
        digitar(f.edtRazao, QStringLiteral("JOANA PRADO"));
        f.edtCEP->setText(QStringLiteral("01001000"));
        digitar(f.edtEndereco, QStringLiteral("RUA DAS FLORES"));
        digitar(f.edtNumero, QStringLiteral("12"));
        digitar(f.edtBairro, QStringLiteral("CENTRO"));
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible()) << mensagens.textos().join('|').toStdString();
    });
    digitar(t.edtFone(), QStringLiteral("11988887777"));
    QTest::keyClick(t.edtFone(), Qt::Key_Tab);
    t.activateWindow(); // the keyboard back to the sale screen once the customer's window is closed
    QCoreApplication::processEvents();
    ASSERT_EQ(t.focusWidget(), t.edtFone()) << "back on the phone once she is registered";
    EXPECT_EQ(d.edtCliente()->text(), QStringLiteral(" JOANA PRADO | 11988887777")) << "hers at once";
    EXPECT_EQ(d.pnEndereco()->text(), QStringLiteral(" RUA DAS FLORES, 12 | CENTRO"));
    QTest::keyClick(t.edtFone(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.focusWidget(), t.edtProdutoD());
    const int pedido = t.codigoVenda();
    EXPECT_EQ(texto("SELECT P.RAZAO FROM VENDAS_MASTER V JOIN PESSOA P ON P.CODIGO = V.ID_CLIENTE WHERE "
                    "V.CODIGO = :V",
                    {{":V", pedido}}),
              "JOANA PRADO");
    item(t, "7891000000042", "1");
    EXPECT_EQ(d.lblTotalD()->text(), "33,00");
    tecla(t, Qt::Key_F7);
    aba(d.PgCtlDelivery(), d.PgCtlDelivery()->widget(TPaginaDelivery::Producao));
    tecla(t, Qt::Key_F7);
    aba(d.PgCtlDelivery(), d.PgCtlDelivery()->widget(TPaginaDelivery::Entrega));
    ASSERT_EQ(d.pedidoSelecionado(TPaginaDelivery::Entrega), pedido);
    QString trocoEntrega;
    pagarEmDinheiro("50,00", &trocoEntrega);
    tecla(t, Qt::Key_F7);
    EXPECT_EQ(trocoEntrega, "17,00");
    EXPECT_EQ(paga(pedido), "F|50.00|17.00") << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(
        texto("SELECT LIST(VALOR || '|' || TROCO) FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND VALOR > 0",
              {{":V", pedido}}),
        "50.00|17.0000");

    // The NFC-e of table 1: its approximate taxes are the items' single-rate burdens, the beer's by the
    // imported federal rate, the dish's by the national one: 19,00 x 38 % + 38,00 x 17 % = 7,22 + 6,46.
    const int recibo = pos_fiscal::ReciboFiscal(conexao()).ImportaPedido(mesa1, dados->terminal());
    const pos_fiscal::DadosNFCe nota =
        pos_fiscal::lerDadosNFCe(conexao(), recibo, dados->terminal(), "ADMIN");
    fiscal::nfe::TNFe nfce;
    pos_fiscal::preencherNFCe(nfce, nota, {}, pos_fiscal::TipoEmissao::Normal, QDateTime::currentDateTime());
    ASSERT_EQ(nfce.Det.Count(), 2);
    EXPECT_EQ(nfce.Det[0].Imposto.vTotTrib.toString(2), "7.22");
    EXPECT_EQ(nfce.Det[1].Imposto.vTotTrib.toString(2), "6.46");
    EXPECT_EQ(nfce.Total.ICMSTot.vTotTrib, nfce.Det[0].Imposto.vTotTrib + nfce.Det[1].Imposto.vTotTrib);
    EXPECT_EQ(nfce.Total.ICMSTot.vTotTrib.toString(2), "13.68");

    // The program killed while closing the register, right after the closing's write and before its
    // backups (a child process doing it): the next start finds the register closed whole and makes the
    // backups it was owed.
    const QString lote = texto("SELECT LOTE FROM CONTAS WHERE CODIGO = 1");
    QProcess filho;
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QDir(QCoreApplication::applicationDirPath()).filePath("fechamento_filho"),
                {caminhoBanco(), "caixa", "turno-encerrado", "1", lote, pastaPrograma(),
                 QString::number(dados->sessao.usuario), "100"});
    ASSERT_TRUE(filho.waitForFinished(120000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAll().toStdString();
    conexao().desconectar();
    conexao().conectar();
    mensagens.limpar();
    TFrmPDV depois(*contexto, servicosPDV(*contexto), nullptr, partida);
    depois.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensagens.mostrou("O último fechamento de caixa foi interrompido antes das cópias de "
                                  "segurança.\r\nAs cópias são feitas agora."))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(depois.btnCaixa()->Tag(), 1) << "F2 opens a register: the closing was whole";
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE CODIGO = 1"), "F");
    EXPECT_EQ(
        texto("SELECT COUNT(*) FROM CAIXA WHERE RESUMO_CAIXA = 'S' AND ID_SUBCAIXA = :L", {{":L", lote}}),
        "1");
    EXPECT_EQ(QDir(pastaPrograma() + "/backup").entryList({"*.fbk"}, QDir::Files).size(), 1);
    EXPECT_FALSE(QFile::exists(pastaPrograma() + "/backup/fechamento-pendente"));
}

// The waiter prints the table's conference from the tables tab in a shop outside SC (São Paulo here): the
// label (or Ctrl+G) opens the restaurant's reports, the table's bill goes to the bar printer and the table
// is marked as conferred. The label is the tables tab's alone.
TEST_F(RestauranteTelaTest, ConferenciaDaMesaPelaAbaDeMesasEmQualquerEstado) {
    ASSERT_EQ(texto("SELECT UF FROM EMPRESA"), "SP");
    TFrmPDV t(*contexto, servicosPDV(*contexto), nullptr, partida);
    abrirCaixa(t);
    ASSERT_TRUE(t.sessaoVenda().caixaAberto()) << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(t.btnRelatoriosGerenciais()->isHidden()) << "not on the counter";

    aba(t.PgCtlPDV(), t.tabRestaurante());
    t.paginaMesas()->DBCtrlGrid1()->setFocus();
    QTest::keyClick(t.paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
    ASSERT_EQ(t.mesaAtual(), 1);
    item(t, "7891000000011", "2");
    ASSERT_FALSE(t.btnRelatoriosGerenciais()->isHidden());
    EXPECT_EQ(t.btnRelatoriosGerenciais()->text(), QString::fromUtf8("Ctrl+G  Relatórios Gerenciais"));

    const auto conferir = [this](QDialog& d) {
        auto& r = como<TfrmRelatriosGerenciais>(d);
        ASSERT_TRUE(r.rdgOpcoes[0]->isChecked()) << "the conference first";
        r.edtLoc->setFocus();
        QTest::keyClicks(r.edtLoc, "1");
        tecla(r, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Impressão realizada com sucesso!")))
            << mensagens.textos().join('|').toStdString();
        tecla(r, Qt::Key_Escape);
    };
    passos.push_back(conferir);
    QTest::mouseClick(t.btnRelatoriosGerenciais(), Qt::LeftButton);
    EXPECT_TRUE(passos.empty());
    QFile relatorio(arquivo("Restaurante.txt"));
    ASSERT_TRUE(relatorio.open(QIODevice::ReadOnly));
    const QString conferencia = QString::fromUtf8(relatorio.readAll());
    EXPECT_TRUE(conferencia.contains(QString::fromUtf8("<ce>CONFERÊNCIA DE MESA</ce>")))
        << conferencia.toStdString();
    EXPECT_TRUE(conferencia.contains("<n>MESA: 001</n>")) << conferencia.toStdString();
    EXPECT_TRUE(conferencia.contains("CERVEJA IMPORTADA")) << conferencia.toStdString();
    EXPECT_TRUE(conferencia.contains("<n>TOTAL: 19,00</n>")) << conferencia.toStdString();
    EXPECT_TRUE(impresso("bar.prn").contains("TOTAL: 19,00")) << "on the bar printer";
    EXPECT_EQ(texto("SELECT CM FROM MESAS WHERE CODIGO = 1"), "S");

    // The key does the same.
    mensagens.limpar();
    passos.push_back(conferir);
    tecla(t, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(passos.empty());
}

} // namespace

} // namespace ortaga::test

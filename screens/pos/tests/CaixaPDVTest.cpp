// The register windows driven as the cashier does: the opening and a withdrawal with its voucher printed.
#include "TelasFixture.h"

#include "DMImpressao.h"
#include "Dados.h"
#include "PedidoA4.h"
#include "uCaixaPDV.h"
#include "uRemoveProduto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Company 1 with its opening plan, two free registers and a cash payment method; this computer prints on a
// receipt printer whose port is a file of the program folder.
class CaixaPDVTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'ABERTURA DE CAIXA', 'C')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (2, 'SANGRIAS', 'D')");
        exec("UPDATE EMPRESA SET ID_PLANO_ABERTURA = 1, FANTASIA = 'LOJA' WHERE CODIGO = 1");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'D')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA 1', 'S', 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'CAIXA 2', 'S', 'S')");
        // The "file:" port sends the printer's bytes to a file that a test can read back. The name
        // PDV1 is the one given to TDMImpressao below, which ties it to this row.
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, TIPOIMPRESSORA, MODELO, PORTA) VALUES ('PDV1', "
             "'10.0.0.1', '2', 'EPSON', :P)",
             {{":P", QStringLiteral("file:") + impressora()}});
        dm = std::make_unique<TDMImpressao>(conexao(), dados->sessao, QStringLiteral("PDV1"));
        contexto->definirImpressao(dm.get());
    }
    // The context is handed a plain pointer while `dm` owns the object, so the pointer is cleared
    // before the object goes. `contexto` may be null when the base SetUp failed.
    void TearDown() override {
        if (contexto)
            contexto->definirImpressao(nullptr);
        dm.reset();
        TelasTest::TearDown();
    }
    QString impressora() const { return QDir(pastaPrograma()).filePath("impressora.prn"); }
    std::unique_ptr<TDMImpressao> dm;
};

TEST_F(CaixaPDVTest, AberturaPedeOCaixaEGuardaOValorDigitado) {
    TfrmAbreCaixa f(*contexto);
    EXPECT_EQ(f.tela().cbConta->count(), 2);
    EXPECT_EQ(f.tela().cbConta->currentIndex(), -1) << "com dois livres nenhum vem escolhido";
    // With no register chosen the click is refused, and aberto() keeps code 0, its value for
    // nothing opened.
    f.btnAbrirClick();
    EXPECT_TRUE(mensagens.mostrou("Selecione um caixa!"));
    EXPECT_EQ(f.aberto().codigo, 0);

    // Index 1 is the second register listed, code 2.
    f.tela().cbConta->setCurrentIndex(1);
    f.tela().edtValor->setText("1.234,56");
    f.btnAbrirClick();
    EXPECT_EQ(f.aberto().codigo, 2);
    // Joining an empty text makes the database return the amount as text, so 1.234,56 is compared
    // exactly as 1234.56, with no floating point in between.
    EXPECT_EQ(escalar("SELECT ENTRADA || '' FROM CONTAS_MOVIMENTO").toString(), "1234.56");

    // Register 2 is now open, which leaves CAIXA 1 as the only free one for a new window.
    TfrmAbreCaixa outra(*contexto);
    EXPECT_EQ(outra.tela().cbConta->currentText(), "CAIXA 1") << "o único livre vem escolhido";
}

TEST_F(CaixaPDVTest, SangriaAcimaDoSaldoRecusadaEComprovanteImpresso) {
    // The opening amount is the whole balance of the register, so 100,00 is the limit for the
    // withdrawal below. The window's last argument picks its kind: "1" is a withdrawal, "2" a
    // supply.
    const CaixaAberto caixa = Caixas(conexao()).abrirCaixa(1, 1, 1, *lerValor("100,00")).caixa;
    TFrmSuprimento_Sangria f(*contexto, caixa, "1");
    EXPECT_EQ(f.windowTitle(), "SANGRIA");
    // The history carries a printer tag typed by the cashier. It must reach the paper as plain
    // text and not work as a command, which the last two checks confirm.
    f.tela().edtHistorico->setText("troco </abre_gaveta>");
    f.tela().cbPlano->setCurrentIndex(f.tela().cbPlano->findText("SANGRIAS"));
    // One cent over the balance is refused; further down, exactly 100,00 is accepted, so the limit
    // itself is allowed.
    f.tela().edtValor->setText("100,01");
    f.btnGravarClick();
    EXPECT_TRUE(mensagens.mostrou("Saldo do caixa insuficiente!\r\nSaldo: 100,00"));
    EXPECT_EQ(f.result(), QDialog::Rejected);

    f.tela().edtValor->setText("100,00");
    // The answer is queued before the click because the question comes up while btnGravarClick is
    // still running.
    mensagens.responderSim(); // "Deseja imprimir o comprovante?"
    f.btnGravarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(escalar("SELECT SUM(SAIDA) || '' FROM CONTAS_MOVIMENTO").toString(), "100.00");
    // The printer is deactivated before its port file is read, so the check looks at the finished
    // output.
    dm->OrtaPosPrinter1.Desativar();
    EXPECT_FALSE(QFile::exists(QDir(pastaPrograma()).filePath("Suprimento.txt")))
        << "o comprovante impresso não fica na pasta do programa";
    QFile porta(impressora());
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
    const QByteArray bytes = porta.readAll();
    EXPECT_TRUE(bytes.contains("Ref.....:TROCO </ABRE_GAVETA>"));
    // ESC p is the ESC/POS command that pulses the cash drawer.
    EXPECT_FALSE(bytes.contains("\x1b\x70")) << "a gaveta não abre";
}

// The opening takes the amount typed at once when the register is already chosen (the only free one): the
// focus starts on the amount, taken whole; with two free the list comes first. The title keeps its date
// whole.
TEST_F(CaixaPDVTest, AberturaComecaNoValorQuandoOCaixaJaVemEscolhido) {
    // The pass with two free registers has to come first: it opens neither, and the second pass
    // then deactivates register 2, leaving only register 1 to be preselected.
    for (const bool umLivre : {false, true}) {
        if (umLivre)
            exec("UPDATE CONTAS SET ATIVO = 'N' WHERE CODIGO = 2");
        TfrmAbreCaixa f(*contexto);
        // A fixed date keeps the title, and so the width measured below, the same on whatever day
        // the test runs.
        f.setData(QDateTime(QDate(2026, 12, 29), QTime(8, 0)));
        f.show();
        // Keyboard focus belongs to the active window, so the window is activated and the pending
        // events are run before the focus is checked.
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.focusWidget(), umLivre ? static_cast<QWidget*>(f.tela().edtValor) : f.tela().cbConta)
            << umLivre;
        EXPECT_GE(f.width(), QFontMetrics(f.font()).horizontalAdvance(f.windowTitle()))
            << "o título inteiro: " << f.windowTitle().toStdString();
        if (umLivre) {
            // Nothing is selected or cleared here. The text comes out as exactly 50,00 only if the
            // window itself had selected the initial amount.
            QTest::keyClicks(f.focusWidget(), "50,00");
            EXPECT_EQ(f.tela().edtValor->text(), "50,00");
            QTest::keyClick(&f, Qt::Key_F10);
            EXPECT_EQ(f.aberto().codigo, 1);
            EXPECT_EQ(escalar("SELECT ENTRADA || '' FROM CONTAS_MOVIMENTO").toString(), "50.00");
        }
        f.hide();
    }
}

// The small windows of the sale screen keep their title whole in the title bar.
TEST_F(CaixaPDVTest, JanelasPequenasComOTituloInteiro) {
    // The callback is there only because the constructor asks for one; this test removes no
    // product.
    TFrmRemoveProduto remover(*contexto, [](const QString&) { return false; });
    TfrmAbreCaixa abertura(*contexto);
    abertura.setData(QDateTime(QDate(2026, 12, 29), QTime(8, 0)));
    for (QDialog* d : {static_cast<QDialog*>(&remover), static_cast<QDialog*>(&abertura)}) {
        d->show();
        QCoreApplication::processEvents();
        // The title bar's font (the window manager's) is about a size above the window's; its buttons take
        // about 100 pixels more.
        QFont fonte = d->font();
        // A 10-point window font is measured at 12 points, and a title 300 pixels wide at that
        // size then needs a window of at least 400.
        fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
        EXPECT_GE(d->width(), QFontMetrics(fonte).horizontalAdvance(d->windowTitle()) + 100)
            << d->windowTitle().toStdString();
        d->hide();
    }
}

// A supply starts on its own account of the plan; a refusal keeps the window with what the cashier typed,
// and saving then records it.
TEST_F(CaixaPDVTest, SuprimentoRecusadoFicaComODigitadoEComecaNaSuaConta) {
    // The account must exist before the window is built, since the window is expected to have it
    // selected from the start. SetUp creates only the opening and withdrawal accounts.
    exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (5, 'SUPRIMENTO DE CAIXA', 'C')");
    const CaixaAberto caixa = Caixas(conexao()).abrirCaixa(1, 1, 1, *lerValor("10,00")).caixa;
    TFrmSuprimento_Sangria f(*contexto, caixa, "2");
    EXPECT_EQ(f.tela().cbPlano->currentText(), "SUPRIMENTO DE CAIXA");
    f.show();
    QApplication::setActiveWindow(&f);
    f.tela().edtValor->setFocus();
    f.tela().edtValor->selectAll();
    QTest::keyClicks(f.tela().edtValor, "25,00");
    f.tela().edtHistorico->setText("TROCO DA MANHA");
    // Clearing the account the window had chosen is what provokes the refusal on F10.
    f.tela().cbPlano->setCurrentIndex(-1);
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou("Selecione tipo de conta!"));
    EXPECT_TRUE(f.isVisible()) << "a janela fica";
    // Rejected is also the result of a dialog that has not finished, so this check counts only
    // together with the visibility check above it.
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.tela().edtValor->text(), "25,00");
    EXPECT_EQ(f.tela().edtHistorico->text(), "TROCO DA MANHA");
    // The opening is recorded in the same table as an entry of 10,00. Filtering by 25 leaves it
    // out, and the count shows that the refused supply wrote nothing.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CONTAS_MOVIMENTO WHERE ENTRADA = 25").toInt(), 0);

    f.tela().cbPlano->setCurrentIndex(f.tela().cbPlano->findText("SUPRIMENTO DE CAIXA"));
    // Answering No skips the voucher, so this save exercises only the recording.
    mensagens.responderNao(); // "Deseja imprimir o comprovante?"
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(
        escalar("SELECT HISTORICO || '|' || ENTRADA FROM CONTAS_MOVIMENTO WHERE ENTRADA = 25").toString(),
        "TROCO DA MANHA|25.00");
}

// The rows are linked by their codes: sale 57 names customer 9, seller 2, register 1 and payment
// method 1. The last two come from SetUp, which is where CAIXA 1 and DINHEIRO in the expected text
// originate.
TEST_F(CaixaPDVTest, PedidoA4ComEnderecoDoCliente) {
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
         "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, 'F', "
         "'12345678909', '', 'MARIA DA SILVA', '', 'AV BRASIL', '900', 'JARDIM', 1, 'CAMPINAS', 'SP', "
         "'13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'JOANA', 1, 'S')");
    exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, ID_CLIENTE, FK_VENDEDOR, FK_CAIXA, FKEMPRESA, "
         "SITUACAO, SUBTOTAL, DESCONTO, TOTAL) VALUES (57, '2026-12-17', 9, 2, 1, 1, 'F', 30, 0, 30)");
    exec(
        "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, UNIDADE, QTD, PRECO, "
        "VALOR_ITEM) VALUES (1, 57, 1, 7, 'PASTEL DE QUEIJO', 'UN', 3, 10, 30)");
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (1, 57, 1, 30)");
    // The note is a text BLOB.
    exec("UPDATE VENDAS_MASTER SET OBSERVACOES = 'Entregar após as 18h, portão \"azul\" d''água' WHERE "
         "CODIGO = 57");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("pedido.pdf");
    // The template folder is a static setting shared by all reports. It has to be set before
    // relatorioPedidoA4, which loads its template by bare file name, and is set again after the
    // export so that this folder does not stay for later tests.
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    // Passing true picks the delivery template, the one with the customer's address.
    relatorioPedidoA4(conexao(), 1, 57, true).exportPdf(pdf);
    report::Report::setTemplateFolder(QString());
    QProcess p;
    // The -layout option keeps texts that share a line on the page together, so a label and its
    // value can be searched as one string. The final "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    // This also fails when pdftotext cannot be started, before the output is compared.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The expected texts hold accented UTF-8 characters, hence fromUtf8. The doubled quote in the
    // SQL note is one apostrophe in the stored text, as in the last string here.
    for (const char* esperado :
         {"PEDIDO DE VENDA Nº 57", "MARIA DA SILVA", "Vendedor: JOANA", "Caixa: CAIXA 1", "PASTEL DE QUEIJO",
          "AV BRASIL, 900", "TOTAL:30,00", "DINHEIRO:30,00",
          "Observações: Entregar após as 18h, portão \"azul\" d'água"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

} // namespace
} // namespace ortaga::test

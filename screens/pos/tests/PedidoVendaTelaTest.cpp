// The back-office sales list and the sale screen's import, driven as the office and the cashier do.
#include "ServicosPDVTeste.h"
#include "TelasFixture.h"

#include "CaixaSmtp.h"
#include "Dados.h"
#include "Report.h"
#include "RoteiroMensagens.h"
#include "ServidorHttps.h"
#include "uEmail.h"
#include "uImportarPDV.h"
#include "uParCurvaABC.h"
#include "uPedidoVenda.h"
#include "uSupervisor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;

namespace ortaga::test {
namespace {

// Company 1 (e-mail LOJA@EXEMPLO.COM.BR) with a seller and a customer; sales 11 (closed, a title half
// received), 12 (closed, two units of product 1 out of stock) this week, 13 (closed) last month.
class PedidoVendaTelaTest : public TelasTest {
protected:
    // A fatal failure in the base SetUp returns only from that function, so it is tested here
    // before any row is inserted. The seller, customer and product go in first because the sales
    // and items below refer to them.
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        // Stored in mixed case on purpose: the mail test expects the address in lower case.
        exec("UPDATE EMPRESA SET EMAIL = 'Loja@Exemplo.com.br' WHERE CODIGO = 1");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'JOANA', 1, 'S')");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'F', "
            "'12345678909', '', 'MARIA DA SILVA', '', 'AV BRASIL', '900', 'JARDIM', 1, 'CAMPINAS', 'SP', "
            "'13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        // The stock of 8 is the figure the tests count from. It stands for the quantity after sale
        // 12 took its two units, so cancelling that sale must bring it to 10.
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, UNIDADE, COMPOSICAO) VALUES (1, 1, 'PASTEL DE QUEIJO', 1, CURRENT_DATE, 0, "
            "0, 1, 0, "
            "15, 0, 0, 8, 0, 0, 0, 0, 'UN', 'N')");
        const QDate hoje = QDate::currentDate();
        venda(11, hoje, "F", "40");
        venda(12, hoje, "F", "30");
        // One month back is at least 28 days, so sale 13 stays out of the weekly list on whatever
        // day the test runs.
        venda(13, hoje.addMonths(-1), "F", "10");
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, UNIDADE, QTD, "
             "PRECO, "
             "VALOR_ITEM, TOTAL, OS) VALUES (1, 12, 1, 1, 'PASTEL DE QUEIJO', 'UN', 2, 15, 30, 30, 'N')");
        // Sale 11 has 20 of its 40 received, which blocks its cancel. The title of sale 12 has
        // nothing received and may be removed with it.
        exec(
            "INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (1, 1, 40, 20, 11)");
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (2, 1, 30, 0, 12)");
        direitos(QStringLiteral("MNVendas"), "S", "S", "S");
    }
    // Inserts only the header, with customer 9 and seller 2, which must exist already. The total
    // goes in as subtotal too, with no discount, and NECF 0 marks a sale without a fiscal receipt.
    // Items, titles and FK_USUARIO are left to the caller.
    void venda(int codigo, const QDate& data, const char* situacao, const char* total) {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, ID_CLIENTE, FK_VENDEDOR, FKEMPRESA, SITUACAO, "
             "TIPO, "
             "TELA, SUBTOTAL, DESCONTO, TOTAL, NECF) VALUES (:C, :D, 9, 2, 1, :S, 'V', 'PDV', :T, 0, :T2, 0)",
             {{":C", codigo},
              {":D", data},
              {":S", QString::fromLatin1(situacao)},
              {":T", total},
              {":T2", total}});
    }
    // Reads one column from top to bottom, so comparing the result checks the order of the rows as
    // well as their text. Each row needs an item in column c, since item() returns null for a cell
    // that has none.
    QStringList coluna(QTableWidget* g, int c) {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, c)->text();
        return r;
    }
};

TEST_F(PedidoVendaTelaTest, ListaDaSemanaECancelamentoPeloEscritorio) {
    TfrmPedidoVenda tela(*contexto, servicosPDV(*contexto));
    tela.show();
    QCoreApplication::processEvents();
    // Sales without a fiscal receipt of this week, newest first.
    EXPECT_EQ(coluna(tela.DBGrid1(), 0), QStringList({"12", "11"}));
    EXPECT_EQ(coluna(tela.DBGrid1(), 5), QStringList({"FECHADO", "FECHADO"}));
    // 40 + 30 from sales 12 and 11; the 10 of sale 13 is outside the week.
    EXPECT_EQ(tela.lblTotal()->text(), "70,00");
    // Nothing has been selected yet, so the items shown are those of the first row, sale 12.
    EXPECT_EQ(coluna(tela.DBGridItens(), 2), QStringList({"PASTEL DE QUEIJO"}));

    // A title with money received refuses the cancel.
    tela.selecionar(11);
    RoteiroMensagens roteiro;
    tecla(tela, Qt::Key_F4);
    EXPECT_TRUE(roteiro.mostrou("Venda não pode ser cancelada!\rExistem parcelas recebidas desta venda!"))
        << roteiro.textos().join(" | ").toStdString();
    EXPECT_EQ(escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 11").toString(), "F");

    // The other one goes once a supervisor allows it, with its stock and open titles.
    tela.selecionar(12);
    // F4 opens the supervisor dialog modally and does not return until it closes, so the step that
    // fills it in must be queued before the key is sent.
    passos.push_back([](QDialog& d) {
        auto& s = como<TFrmSupervisor>(d);
        s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText("ADMIN"));
        s.Edit2->setText("CHEFE");
        s.BitBtn1Click();
    });
    roteiro.responderSim();
    tecla(tela, Qt::Key_F4);
    EXPECT_TRUE(roteiro.mostrou("Pedido de Venda Cancelado Com Sucesso!"))
        << roteiro.textos().join(" | ").toStdString();
    EXPECT_EQ(escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 12").toString(), "C");
    // Joining an empty string turns the number into text with its full scale, so the comparison is
    // exact: 8 + 2 returned units gives 10.000000.
    EXPECT_EQ(escalar("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = 1").toString(), "10.000000");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = 12").toInt(), 0);
    // The list still stands on the cancelled sale after the refresh and shows its new state.
    EXPECT_EQ(tela.DBGrid1()->item(tela.DBGrid1()->currentRow(), 5)->text(), "CANCELADO");
    EXPECT_TRUE(tela.btnCancelar()->isEnabled());
}

// Hiding the button is not enough, because F4 leads to the same action. Sale 12 is the one the
// previous test could cancel, so its unchanged 'F' comes from the missing right and not from a
// received title.
TEST_F(PedidoVendaTelaTest, BotaoCancelarSoComDireitoDeEditar) {
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("SENHA1"), false);
    direitos(QStringLiteral("MNVendas"), "S", "N", "N", 2);
    // Both copies of the user id are switched, and before the form is built, so that the form
    // opens as user 2.
    dados->sessao.usuario = 2;
    dados->idUsuario = 2;
    TfrmPedidoVenda tela(*contexto, servicosPDV(*contexto));
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.btnCancelar()->isVisible());
    tela.selecionar(12);
    tecla(tela, Qt::Key_F4);
    EXPECT_EQ(escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 12").toString(), "F");
}

// F9 writes Temp/PDV.PDF from the A4 order and hands it to the mail form, addressed to the company; the
// sink receives it.
TEST_F(PedidoVendaTelaTest, EmailLevaOPdfDoPedidoAoServidor) {
    CaixaSmtp caixa(CaixaSmtp::Tls::StartTls, pastaCertificados() + "servidor.pem",
                    pastaCertificados() + "servidor.key");
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    // The port is the one the sink is listening on, so it can be written only after the sink has
    // started. EMAILSSL and EMAILTLS are both 'N', and the mail is still expected to reach a sink
    // set up for StartTls.
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, EMAILHOST, EMAILPORTA, EMAILUSER, EMAILSSL, EMAILTLS) "
         "VALUES "
         "(1, '127.0.0.1', :P, 'loja@exemplo.com.br', 'N', 'N')",
         {{":P", QString::number(caixa.porta)}});
    // The template folder is static and shared by all reports, so it is put back to empty right
    // after the mail is sent; otherwise later tests would inherit it.
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    TfrmPedidoVenda tela(*contexto, servicosPDV(*contexto));
    tela.show();
    QCoreApplication::processEvents();
    tela.selecionar(12);
    tela.chkEndereco()->setChecked(true); // the mail ignores it
    // The mail form exists only while F9 is being handled, so the step copies its fields into
    // these locals for checking afterwards. They are captured by reference and must outlive the
    // key press.
    QString assunto, destino, anexo;
    passos.push_back([&](QDialog& d) {
        auto& email = como<TFrmEmail>(d);
        assunto = email.EdtAssunto->text();
        destino = email.edtEmail->text();
        anexo = email.LstAnexo->count() ? email.LstAnexo->item(0)->text() : QString();
        // The sink uses the test certificates, so the form is given the matching CA file before it
        // sends.
        email.autoridades = pastaCertificados() + "ca.pem";
        email.btnEnviarClick();
    });
    RoteiroMensagens roteiro;
    tecla(tela, Qt::Key_F9);
    report::Report::setTemplateFolder(QString());
    EXPECT_EQ(assunto, "PEDIDO DE VENDA N.12");
    EXPECT_EQ(destino, "loja@exemplo.com.br");
    EXPECT_EQ(anexo, QDir(pastaPrograma()).filePath("Temp/PDV.PDF"));
    EXPECT_TRUE(roteiro.mostrou(QString::fromUtf8("E-mail Enviado com Sucesso!")))
        << roteiro.textos().join(" | ").toStdString();
    // Waits for the "--" that ends the closing MIME boundary, so the whole message has arrived.
    // The attachment's name appears as a base64 encoded word and differs from the file on disk:
    // PDV N.12.PDF against PDV.PDF.
    const QString recebido = caixa.aguardar("--\r\n");
    EXPECT_TRUE(recebido.contains("=?UTF-8?B?" + QByteArray("PDV N.12.PDF").toBase64() + "?="))
        << recebido.left(2000).toStdString();

    QProcess p;
    p.start("pdftotext", {"-layout", anexo, "-"});
    // waitForFinished also returns false when pdftotext could not be started, so a machine without
    // the tool fails here and not on the text checks.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("PEDIDO DE VENDA Nº 12")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PASTEL DE QUEIJO")) << texto.toStdString();
    // The address box was ticked before F9, so its absence shows that the mailed order leaves the
    // address out regardless.
    EXPECT_FALSE(texto.contains("AV BRASIL")) << "sem o endereço do cliente";
}

// The import form of the sale screen: a service order imported once; the second time names the sale.
TEST_F(PedidoVendaTelaTest, ImportarOSUmaVezSo) {
    // The sale taking the import gets its default customer and seller from this row, so both codes
    // match people the fixture has inserted.
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO) VALUES (1, 9, 2)");
    const QDate hoje = QDate::currentDate();
    // The order's total is 29: one item of 2 x 15 = 30, less the discount of 1 on parts.
    exec("INSERT INTO OS_MASTER (CODIGO, FK_EMPRESA, DATA_EMISSAO, DATA_INICIO, SITUACAO, VL_DESC_PECAS, "
         "VL_DESC_SERVICOS, TOTAL_GERAL) VALUES (5, 1, :D, :D2, 'F', 1, 0, 29)",
         {{":D", hoje}, {":D2", hoje}});
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, TIPO, FK_PRODUTO, QTD, PRECO, TOTAL) VALUES (1, 5, "
         "'P', 1, "
         "2, 15, 30)");
    // Two empty sales in state 'X', one for each import attempt. venda() sets no user, so the
    // UPDATE below assigns them to user 1, the same user as in ctx.
    venda(20, hoje, "X", "0");
    venda(21, hoje, "X", "0");
    exec("UPDATE VENDAS_MASTER SET FK_USUARIO = 1 WHERE CODIGO IN (20, 21)");
    pos::ContextoVenda ctx;
    ctx.usuario = 1;
    ctx.empresa = 1;
    RoteiroMensagens roteiro;
    {
        TfrmImportar f(*contexto, servicosPDV(*contexto), ctx, 20, TfrmImportar::OS);
        f.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.grdOS()->rowCount(), 1);
        tecla(f, Qt::Key_F3); // another list's key does nothing
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = 20").toInt(), 0);
        tecla(f, Qt::Key_F4);
        EXPECT_TRUE(roteiro.mostrou("Importação realizada com sucesso!"))
            << roteiro.textos().join(" | ").toStdString();
        EXPECT_EQ(f.vendaImportada(), 20);
    }
    // The import leaves the stock at the fixture's 8, although the order carries two units of
    // product 1.
    EXPECT_EQ(escalar("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = 1").toString(), "8.000000");
    // The sale started at 0 and now has the order's 30 less its discount of 1.
    EXPECT_EQ(escalar("SELECT TOTAL || '' FROM VENDAS_MASTER WHERE CODIGO = 20").toString(), "29.00");
    // The messages of the first import are dropped so that the check below can be met only by the
    // second.
    roteiro.limpar();
    TfrmImportar f(*contexto, servicosPDV(*contexto), ctx, 21, TfrmImportar::OS);
    f.show();
    QCoreApplication::processEvents();
    // The button's handler is called directly here, where the first import used F4. The target is
    // sale 21, yet the message must name sale 20, which already took the order.
    f.btnOSClick();
    EXPECT_TRUE(roteiro.mostrou("OS já foi importada para o Pedido nº20"))
        << roteiro.textos().join(" | ").toStdString();
    // Zero means that nothing was imported, so the caller can tell a refusal from the sale code
    // returned on success.
    EXPECT_EQ(f.vendaImportada(), 0);
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

// Asks each layout for the smallest size it accepts, by requesting 0 x 0, instead of reading the
// size the window happens to open with. The height limit is 768 - 70 = 698 pixels. No import is
// run, so sale 0 and an empty context are enough.
TEST_F(PedidoVendaTelaTest, JanelasCabemEm1366x768) {
    TfrmPedidoVenda lista(*contexto, servicosPDV(*contexto));
    pos::ContextoVenda ctx;
    TfrmImportar importar(*contexto, servicosPDV(*contexto), ctx, 0, TfrmImportar::Orcamento);
    for (QWidget* w : std::initializer_list<QWidget*>{&lista, &importar}) {
        w->show();
        QCoreApplication::processEvents();
        const QSize minimo = QLayout::closestAcceptableSize(w, QSize(0, 0));
        EXPECT_LE(minimo.width(), 1366) << w->objectName().toStdString();
        EXPECT_LE(minimo.height(), 768 - 70) << w->objectName().toStdString();
    }
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

// A seeded year of closed sales: the ABC report previews as a PDF with its classes and the period.
TEST_F(PedidoVendaTelaTest, CurvaABCDoAnoEmPdf) {
    exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
         "ALIQ_PIS, ALIQ_COF, UNIDADE, COMPOSICAO) VALUES (2, 1, 'COXINHA', 1, CURRENT_DATE, 0, 0, 1, 0, 5, "
         "0, 0, 8, "
         "0, 0, 0, 0, 'UN', 'N')");
    // Last year is complete, so all twelve months are in the past. In January the fixture's sale
    // 13 falls in this period too, but it has no item row.
    const int ano = QDate::currentDate().year() - 1;
    for (int mes = 1; mes <= 12; ++mes) {
        const int codigo = 100 + mes;
        // The header total is 0 on purpose: the 1.200,00 expected in the report can come only from
        // the item rows, 12 x 100.
        venda(codigo, QDate(ano, mes, 10), "F", "0");
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, TOTAL, "
             "OS) VALUES "
             "(:C, :V, 1, :P, 1, :T, :T2, :T3, 'N')",
             {{":C", codigo},
              {":V", codigo},
              {":P", mes <= 9 ? 1 : 2},
              {":T", 100},
              {":T2", 100},
              {":T3", 100}});
    }
    TfrmParCurvaABC tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    tela.chkPeriodo->setChecked(true);
    tela.MaskInicio->setText(QDate(ano, 1, 1).toString("dd/MM/yyyy"));
    tela.MaskFim->setText(QDate(ano, 12, 31).toString("dd/MM/yyyy"));
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    QTemporaryDir pasta;
    std::optional<report::Report> r = tela.relatorio();
    // relatorio() returns an empty optional when there is nothing to show, so it is tested before
    // r is dereferenced.
    ASSERT_TRUE(r);
    r->exportPdf(pasta.filePath("abc.pdf"));
    report::Report::setTemplateFolder(QString());
    QProcess p;
    p.start("pdftotext", {"-layout", pasta.filePath("abc.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& esperado :
         {QStringLiteral("CURVA A"), QStringLiteral("PASTEL DE QUEIJO"), QStringLiteral("COXINHA"),
          QStringLiteral("75,00"), QStringLiteral("1.200,00"),
          QStringLiteral("PERÍODO DE 01/01/%1 ATÉ 31/12/%1").arg(ano)})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();

    // A period without sales says so and prints nothing.
    RoteiroMensagens roteiro;
    // Five years earlier there are no sales at all, neither the seeded ones nor the fixture's. The
    // same form is used again, so the new dates must replace the earlier period.
    tela.MaskInicio->setText(QDate(ano - 5, 1, 1).toString("dd/MM/yyyy"));
    tela.MaskFim->setText(QDate(ano - 5, 12, 31).toString("dd/MM/yyyy"));
    EXPECT_FALSE(tela.relatorio());
    EXPECT_TRUE(roteiro.mostrou("Não existe nenhum registro para ser visualizado!"));
}

} // namespace
} // namespace ortaga::test

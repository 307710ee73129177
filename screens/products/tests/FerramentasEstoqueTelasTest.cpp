/*
 * Runs the stock tool windows (product history, production, inventory, fiscal stock, partial list,
 * sales by CFOP, labels and scale export) against a test database and checks messages, rows,
 * printed text and exported bytes. The fixture seeds a company and three products, and a report
 * handler stores what a window previews, so a test can turn the latest report into text. A test
 * inserts the movements it needs, builds the window on the shared context, sets its fields and
 * calls the button handlers directly. Answers to questions are set before the call that asks them,
 * and the message log is cumulative until it is cleared.
 */
#include "TelasFixture.h"

#include "Relatorios.h"
#include "Report.h"
#include "uBalanca.h"
#include "uEstoqueParcial.h"
#include "uEtiquetas.h"
#include "uFabricar.h"
#include "uHistoricoProduto.h"
#include "uInventario.h"
#include "uParCSOSN_CFOP.h"
#include "uParEstoqueFI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace ortaga::test {
namespace {

using report::PreparedReport;

// A company under CST (CRT 3) with a cake made of 2 x flour and 0.5 x sugar, the stock screens' reports
// caught as they are previewed.
class FerramentasEstoqueTelasTest : public TelasTest {
protected:
    // A fatal failure inside the base SetUp returns from that function alone, so the check after
    // it is what stops the inserts below from running on a half-built fixture.
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET CRT = 3");
        // produto() writes GRUPO = 1 on its rows, so this group goes in before the products.
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', 'S')");
        // The cost of 2.5 matches the recipe at the components' cost of 1: 2 x 1 + 0.5 x 1. The
        // inventory test multiplies by it.
        produto(1, "BOLO", "S", "0", "2.5");
        produto(2, "FARINHA", "N", "100", "1");
        produto(3, "ACUCAR", "N", "100", "1");
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (1, 2, 2)");
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (1, 3, 0.5)");
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        // The template folder is static state of the report class and outlives the test, so
        // TearDown sets it back to empty.
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        // The handler captures this fixture, so it has to be removed before the fixture is gone.
        // It stores a copy of the report, which lets the text be extracted after the preview call
        // has returned.
        forms::definirTratadorRelatorio([this](const PreparedReport& r) { relatorios << r; });
    }
    // Removes the process-wide report settings first, then lets the base take down what it set up.
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // Inserts an active product of company 1 with reference REF plus its code and a sale price of
    // 9, which the label and scale tests expect. Cost and quantity are pasted into the SQL as
    // text, so they must be numeric literals with a decimal point; the other values are bound. The
    // fiscal quantity starts at 0 whatever the quantity given.
    void produto(int codigo, const char* descricao, const char* fabricado, const char* qtd,
                 const char* custo) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, REFERENCIA, GRUPO, DT_CADASTRO, "
                 "ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, ATIVO, FABRICADO, CSTICMS, "
                 "TIPO) "
                 "VALUES (1, :C, :D, :R, 1, CURRENT_DATE, 0, 0, %1, 0, 9, 0, 0, %2, 0, 0, 0, 0, 0, 'S', :F, "
                 "'000', '00-MERCADORIA PARA REVENDA')")
                 .arg(QLatin1String(custo), QLatin1String(qtd)),
             {{":C", codigo},
              {":D", QString::fromUtf8(descricao)},
              {":R", QStringLiteral("REF%1").arg(codigo)},
              {":F", QLatin1String(fabricado)}});
    }
    // Puts the stock of every product in one string, such as "1=4.00 2=92.00 3=98.00", so one
    // comparison shows both what moved and what did not. The cast fixes two decimals, and the
    // ordered subquery feeds LIST the rows by code.
    std::string estoques() {
        return escalar("SELECT LIST(CODIGO || '=' || CAST(QTD_ATUAL AS NUMERIC(18,2)), ' ') FROM "
                       "(SELECT * FROM PRODUTO ORDER BY CODIGO)")
            .toString()
            .toStdString();
    }
    // The text of the last previewed report.
    QString textoRelatorio() {
        // With nothing previewed the text is empty, since back() on an empty list is not allowed.
        if (relatorios.isEmpty())
            return {};
        // The same file is overwritten by each call, so the text has to be read before the next
        // report is extracted.
        const QString pdf = QDir(pastaPrograma()).filePath(QStringLiteral("relatorio.pdf"));
        relatorios.back().writePdf(pdf);
        QProcess p;
        // The final "-" sends the text to standard output, and -layout keeps the cells of a
        // printed row on one line. simplified() then reduces runs of blanks to one space, which is
        // why the expected strings in the tests have single spaces between columns. The pdftotext
        // program must be on the path.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // Grows with each preview during a test; textoRelatorio() reads the last entry.
    QList<PreparedReport> relatorios;
};

// The history's date checks run with or without the period; with every product and no period it lists
// every movement, and choosing a product by reference sets the other two choosers.
TEST_F(FerramentasEstoqueTelasTest, HistoricoDeProdutos) {
    // An old entry of flour and an exit of sugar dated today: the distance in time lets the period
    // filter be told apart from the full listing.
    exec(
        "INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (1, 2, '2020-05-04', "
        "'E', 12.5, 0)");
    exec(
        "INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (2, 3, CURRENT_DATE, "
        "'S', 3, 0)");
    TfrmHistoricoProduto f(*contexto);
    // The date is taken once and handed to the window, so its check against the current date and
    // the dates typed here use the same day.
    const QDate hoje = QDate::currentDate();
    f.hoje = [hoje] { return hoje; };
    EXPECT_EQ(f.cbDescricao->currentText(), QStringLiteral("<todos os produtos>"));
    f.edtDataInicial->setDate(hoje);
    // An end one day before the start gives the first message. Tomorrow, set next, is after the
    // start and so gets past that check and meets the second one.
    f.edtDataFinal->setDate(hoje.addDays(-1));
    EXPECT_FALSE(f.btnImprimirClick());
    f.edtDataFinal->setDate(hoje.addDays(1));
    EXPECT_FALSE(f.btnImprimirClick());
    EXPECT_EQ(mensagens.textos(),
              (QStringList{QStringLiteral("Data final não pode ser menor que a inicial"),
                           QStringLiteral("Data final não pode ser maior que a data atual")}));
    // Start and end are now both today, the edge that both checks accept. The period box is not
    // ticked, so the flour entry of 2020 must still be printed.
    f.edtDataFinal->setDate(hoje);
    ASSERT_TRUE(f.btnImprimirClick());
    QString texto = textoRelatorio();
    EXPECT_TRUE(texto.contains(QStringLiteral("2 - FARINHA"))) << texto.toStdString();
    // After the document number come the entry and exit columns with three decimals: an entry of
    // 12.5 fills the first and leaves 0,000 in the second.
    EXPECT_TRUE(texto.contains(QStringLiteral("04/05/2020 ACERTO ESTOQUE - ENTRADA 1 12,500 0,000")))
        << texto.toStdString();
    // The exit fills the second column instead. Its date is left out of the expected text because
    // it changes with the day of the run.
    EXPECT_TRUE(texto.contains(QStringLiteral("ACERTO ESTOQUE - SAÍDA 2 0,000 3,000")))
        << texto.toStdString();

    f.cbReferencia->setCurrentIndex(f.cbReferencia->findText(QStringLiteral("REF3")));
    EXPECT_EQ(f.cbCodigo->currentText(), QStringLiteral("3"));
    EXPECT_EQ(f.cbDescricao->currentText(), QStringLiteral("ACUCAR"));
    // With the box ticked the period runs from today to today. Flour is now out on both counts: it
    // is not the chosen product, and its movement is from 2020.
    f.chkPeriodo->setChecked(true);
    f.edtDataInicial->setDate(hoje);
    ASSERT_TRUE(f.btnImprimirClick());
    texto = textoRelatorio();
    EXPECT_TRUE(texto.contains(QStringLiteral("3 - ACUCAR"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("FARINHA"))) << texto.toStdString();
}

// Producing 4 cakes through the grid moves the stock and lists the entry; a quantity under one is refused
// with the row kept; Delete, confirmed, undoes it. Without the edit right no entry can be typed.
TEST_F(FerramentasEstoqueTelasTest, FabricarPelaGrade) {
    // The rights are in place before the window is built, and the read-only case further down uses
    // a new window for the same reason: neither depends on when the window reads them.
    direitos(QStringLiteral("FabricarProduto1"), "S", "S", "S");
    TfrmFabricar f(*contexto);
    f.novaEntrada();
    ASSERT_TRUE(f.emEdicao());
    // "BO" is the start of BOLO and occurs in neither of the other descriptions, so the search can
    // settle on product 1.
    f.pesquisarProduto(QStringLiteral("BO"));
    EXPECT_EQ(f.produtoEscolhido(), 1);
    // Quantities are typed with a decimal comma. 0,4 is above zero yet below one, so it shows that
    // the limit is one and not zero.
    f.edtQuantidade->setText(QStringLiteral("0,4"));
    EXPECT_FALSE(f.gravarEntrada());
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe a quantidade do produto!")));
    EXPECT_TRUE(f.emEdicao());
    f.edtQuantidade->setText(QStringLiteral("4"));
    // No invoice has been inserted, so number 55 cannot be found and the entry is refused although
    // its quantity is now good.
    f.edtNfe->setText(QStringLiteral("55"));
    EXPECT_FALSE(f.gravarEntrada());
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Nota não foi localizada!")));
    // An empty invoice field is accepted, so the same entry, still open after two refusals, can be
    // saved without typing it again.
    f.edtNfe->clear();
    ASSERT_TRUE(f.gravarEntrada());
    // Four cakes take 4 x 2 = 8 of flour and 4 x 0.5 = 2 of sugar: 100 - 8 = 92 and 100 - 2 = 98,
    // while the cake goes from 0 to 4.
    EXPECT_EQ(estoques(), "1=4.00 2=92.00 3=98.00");
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), QStringLiteral("BOLO"));
    EXPECT_EQ(f.DBGrid1->item(0, 3)->text(), QStringLiteral("4,0000"));

    // excluirAtual() takes no argument, so the row to delete is made current first. The answer is
    // also set beforehand, because the question comes up inside the call.
    f.DBGrid1->setCurrentCell(0, 0);
    mensagens.responderSim();
    f.excluirAtual();
    // Deleting the entry gives back 8 of flour and 2 of sugar and takes away the 4 cakes, so all
    // three stocks are where they started.
    EXPECT_EQ(estoques(), "1=0.00 2=100.00 3=100.00");
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);

    direitos(QStringLiteral("FabricarProduto1"), "S", "N", "N");
    TfrmFabricar somenteLeitura(*contexto);
    somenteLeitura.novaEntrada();
    EXPECT_FALSE(somenteLeitura.emEdicao());
}

// Generating asks first (No keeps the book); the book holds the company's fiscal balance at the date, a
// corrected quantity recomputes its total and the printout carries the book number, year and totals.
TEST_F(FerramentasEstoqueTelasTest, InventarioGeradoCorrigidoEImpresso) {
    // The movement has a fiscal quantity of 6 and an actual quantity of 0, so a book that used the
    // wrong column would come out without it.
    exec(
        "INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (1, 1, '2026-01-05', "
        "'E', 0, 6)");
    TFrmInventario f(*contexto);
    // The book date lies after the movement of January, which therefore counts in the balance.
    f.edtData->setDate(QDate(2026, 12, 31));
    mensagens.responderNao();
    EXPECT_FALSE(f.btnGerarClick());
    EXPECT_TRUE(f.linhas().empty());
    mensagens.responderSim();
    ASSERT_TRUE(f.btnGerarClick());
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Inventário gerado com sucesso!")));
    // Flour and sugar have 100 in actual stock but no fiscal balance, so the cake is the one row.
    ASSERT_EQ(f.linhas().size(), 1u);
    // 6 units at a cost of 2.5 make 15,00.
    EXPECT_EQ(f.DBGrid1->item(0, 4)->text(), QStringLiteral("15,00"));
    // Setting the item's text raises the table's change signal just as an edit by the user does,
    // and that is how the window recomputes: 3 x 2.5 = 7,50.
    f.DBGrid1->item(0, 3)->setText(QStringLiteral("3"));
    EXPECT_EQ(f.DBGrid1->item(0, 4)->text(), QStringLiteral("7,50"));
    // The correction is already in the table without any save step. Joining the number to a string
    // makes the database format it, so the comparison is on the text "7.50" and not on a
    // floating-point value.
    EXPECT_EQ(escalar("SELECT '' || TOTAL FROM INVENTARIO").toString(), QStringLiteral("7.50"));

    // The book number in the heading comes from this field; the year and the stock date match the
    // date set at the top.
    f.edtLivro->setText(QStringLiteral("12"));
    ASSERT_TRUE(f.btnImprimirClick());
    const QString texto = textoRelatorio();
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 12 - Inventário Ref. 2026 - ESTOQUE EM 31/12/2026")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TRIBUTADA INTEGRALMENTE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL 7,50"))) << texto.toStdString();

    // Generating again rebuilds the rows from the movements, so the quantity returns from the
    // corrected 3 to 6 and the total to 15,00.
    mensagens.responderSim();
    ASSERT_TRUE(f.btnGerarClick());
    EXPECT_EQ(f.DBGrid1->item(0, 4)->text(), QStringLiteral("15,00")) << "a nova geração descarta a correção";
}

// The fiscal stock summary keeps the products of the balance chosen; the detail lists the documents.
TEST_F(FerramentasEstoqueTelasTest, EstoqueFiscalResumidoEDetalhado) {
    // A fiscal exit of 4 with no entry gives flour a balance of 0 - 4 = -4, while its actual stock
    // stays at 100. The listing therefore has to go by the fiscal side.
    exec(
        "INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (7, 2, '2026-01-05', "
        "'S', 0, 4)");
    TfrmParEstoqueFI f(*contexto);
    f.cbOpcao->setCurrentIndex(f.cbOpcao->findText(QStringLiteral("Positivo")));
    ASSERT_TRUE(f.btnImprimirClick());
    EXPECT_FALSE(textoRelatorio().contains(QStringLiteral("FARINHA")));
    // The three figures expected are entries, exits and balance, so the sign is checked as well as
    // the presence of the row.
    f.cbOpcao->setCurrentIndex(f.cbOpcao->findText(QStringLiteral("Negativo")));
    ASSERT_TRUE(f.btnImprimirClick());
    QString texto = textoRelatorio();
    EXPECT_TRUE(texto.contains(QStringLiteral("2 FARINHA 0,000 4,000 -4,000"))) << texto.toStdString();
    // The second type is the detailed report. The choice of balance does not apply to it and is
    // disabled.
    f.cbTipo->setCurrentIndex(1);
    EXPECT_FALSE(f.cbOpcao->isEnabled());
    ASSERT_TRUE(f.btnImprimirClick());
    texto = textoRelatorio();
    // The 7 is the code of the adjustment inserted above, which identifies the document in the
    // detail.
    EXPECT_TRUE(texto.contains(QStringLiteral("AJUSTE SAIDA 7"))) << texto.toStdString();
}

// The partial list: digits only, each product once, unknown codes refused, F2 needs a product; the codes
// go back in the order added.
TEST_F(FerramentasEstoqueTelasTest, EstoqueParcial) {
    TfrmEstoqueParcial f(*contexto);
    // The window has to be shown because a later check relies on isVisible() to tell a refused
    // save from one that closed the dialog.
    f.show();
    // The code box is still empty, which gives the first of the three messages compared below.
    f.btnAdicionarClick();
    digitar(f.edtCodigo, QStringLiteral("abc"));
    EXPECT_EQ(f.edtCodigo->text(), QString()) << "só dígitos";
    // 3 and 1 are added, the second 3 is a duplicate, and 99 is not in the product table. The two
    // refusals follow the empty-box message in the log, and typing letters adds none.
    for (const char* c : {"3", "1", "3", "99"}) {
        f.edtCodigo->setText(QLatin1String(c));
        f.btnAdicionarClick();
    }
    EXPECT_EQ(mensagens.textos(), (QStringList{QStringLiteral("Informe o código do produto para pesquisar!"),
                                               QStringLiteral("Código já foi informado!"),
                                               QStringLiteral("O produto não foi encontrado!")}));
    // The order is the one of entry, not sorted, and a refused code leaves no trace in the list.
    EXPECT_EQ(f.codigos(), (QList<int>{3, 1}));
    EXPECT_EQ(f.lblRegistros->text(), QStringLiteral("2 registros "));
    EXPECT_EQ(TfrmEstoqueParcial::listaCodigos(f.codigos()), QStringLiteral("(3,1)"));
    mensagens.responderSim();
    f.btnLimparClick();
    EXPECT_TRUE(f.codigos().isEmpty());
    EXPECT_EQ(f.lblRegistros->text(), QString());
    // Clearing the log lets the next comparison cover the save alone.
    mensagens.limpar();
    // Saving an empty list is refused and the window stays open; with one product in the list the
    // same handler closes it as accepted.
    f.btnSalvarClick();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Informe um produto para o estoque parcial!")});
    EXPECT_TRUE(f.isVisible());
    f.edtCodigo->setText(QStringLiteral("2"));
    f.btnAdicionarClick();
    f.btnSalvarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.codigos(), QList<int>{2});
}

// The sales by CFOP: without a period every authorised document counts and the report says "TODOS"; a
// CFOP of a receipt and of an NF-e prints once with the two sums; the start date sets the end of its month.
TEST_F(FerramentasEstoqueTelasTest, VendasPorCfop) {
    // A receipt of 10.50 in March 2020 and, below, an NF-e of 100 dated today share CFOP 5102, so
    // the period can separate them later.
    exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES (1, 1, "
         "'2020-03-02', "
         "'T', 1)");
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, CFOP, CST, VALOR_ITEM) VALUES (1, 1, 1, "
         "'5102', "
         "'00', 10.5)");
    exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES (1, 1, "
         "CURRENT_DATE, "
         "'2', 1)");
    exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, CFOP, CST, TOTAL) VALUES (1, 1, 1, '5102', "
         "'00', "
         "100)");
    TfrmParCSOSN_CFOP f(*contexto);
    ASSERT_TRUE(f.btnImpClick());
    QString texto = textoRelatorio();
    EXPECT_TRUE(texto.contains(QStringLiteral("VENDAS POR CFOP / CST / CSOSN - TODOS")))
        << texto.toStdString();
    // One line for the CFOP: 10.50 + 100 = 110,50.
    EXPECT_TRUE(texto.contains(QStringLiteral("5102 110,50"))) << texto.toStdString();
    f.chkPeriodo->setChecked(true);
    f.edtDataInicial->setDate(QDate(2020, 2, 15));
    // Setting a date from code does not raise editingFinished, so the test emits it to run the
    // handler that fills in the end date.
    emit f.edtDataInicial->editingFinished();
    // 2020 is a leap year, so the month of 15/02 ends on the 29th.
    EXPECT_EQ(f.edtDataFinal->date(), QDate(2020, 2, 29));
    // The end date can still be changed by hand. Moving it to 31 March takes in the receipt of 2
    // March and leaves out the NF-e of today.
    f.edtDataFinal->setDate(QDate(2020, 3, 31));
    ASSERT_TRUE(f.btnImpClick());
    texto = textoRelatorio();
    EXPECT_TRUE(texto.contains(QStringLiteral("PERÍODO DE 15/02/2020 ATÉ 31/03/2020")))
        << texto.toStdString();
    // The receipt alone remains. The text "5102 10,50" does not occur inside "5102 110,50", so the
    // earlier sum would not pass here.
    EXPECT_TRUE(texto.contains(QStringLiteral("5102 10,50"))) << texto.toStdString();
}

// Labels through the window: marks by click, a bad quantity refused, two of each marked product queued and
// the marks gone; no template asks for one; printing sends one strip per label on the template's port; the
// clear asks first.
TEST_F(FerramentasEstoqueTelasTest, EtiquetasPelaTela) {
    exec("UPDATE PRODUTO SET CODBARRA = '7891000000017' WHERE CODIGO = 2");
    exec("UPDATE PRODUTO SET CODBARRA = '7891000000024' WHERE CODIGO = 3");
    TfrmEtiquetas f(*contexto);
    QByteArray enviado;
    QStringList portas;
    // Replaces the sending to the printer: each call records its port and appends its bytes, so
    // calls can be counted apart from the data. The lambda refers to locals of this test, which
    // are alive during the printing below.
    f.impressora.enviar = [&](const QString& porta, const QByteArray& comandos) {
        portas << porta;
        enviado += comandos;
    };
    f.btnPesquisarClick();
    EXPECT_EQ(f.paginas->currentWidget(), f.tsProdutos);
    // The ">>" in the heading marks the column the list is ordered by.
    EXPECT_EQ(f.grdProdutos->horizontalHeaderItem(3)->text(), QStringLiteral(">>Descrição"));
    ASSERT_EQ(f.produtos().size(), 3u);
    // By description the rows are ACUCAR, BOLO and FARINHA, so rows 0 and 2 are products 3 and 2,
    // the two that were given bar codes.
    EXPECT_EQ(f.produtos()[0].descricao, QStringLiteral("ACUCAR")) << "pela descrição";
    const QString primeiro = QString::number(f.produtos()[0].codigo);
    const QString terceiro = QString::number(f.produtos()[2].codigo);
    f.alternarMarca(0);
    f.alternarMarca(2);
    // Zero, a negative, letters and an empty box all give the one message. The marks survive these
    // refusals, since the valid quantity afterwards queues both products.
    for (const char* q : {"0", "-1", "xy", ""}) {
        mensagens.limpar();
        f.edtQtd->setText(QLatin1String(q));
        f.btnAdicionarClick();
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Quantidade inválida!")}) << q;
    }
    f.edtQtd->setText(QStringLiteral("2"));
    f.btnAdicionarClick();
    EXPECT_EQ(f.paginas->currentWidget(), f.tsFila);
    // Two marked products with two labels each make four queue entries.
    EXPECT_EQ(f.itensFila().size(), 4u);
    // "Código" is the product's, as in the product list, not the queue's own number.
    QStringList codigos;
    for (int r = 0; r < f.grdFila->rowCount(); ++r)
        codigos << f.grdFila->item(r, 0)->text();
    // Both sides are sorted, so the comparison covers which codes are queued and how often, but
    // not their order.
    std::sort(codigos.begin(), codigos.end());
    QStringList esperados{primeiro, primeiro, terceiro, terceiro};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(codigos, esperados);
    EXPECT_EQ(f.edtQtd->text(), QStringLiteral("1"));
    // The marks are kept in the ETQ column of the product, so their removal is checked in the
    // table.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE ETQ = 'S'").toInt(), 0);

    mensagens.limpar();
    f.btnImprimirClick();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Configure a etiqueta!")});
    // The form itself is not shown, so isVisible() would be false for any child. isVisibleTo()
    // tells whether the panel would appear if the form were.
    EXPECT_FALSE(f.pnlImpressao->isVisibleTo(&f));
    // One label per strip (COLUNAS = 1). The port name is passed on as it stands to the sending
    // function.
    exec("INSERT INTO ETIQUETAS (CODIGO, DESCRICAO, LARGURA, COLUNAS, BARRA_ALTURA, BARRA_LARGURA, "
         "BARRA_FINA, "
         "PORTA, MODELO) VALUES (1, 'GONDOLA', 40, 1, 8, 2, 1, 'RAW:ZEBRA', 'etqZPLII')");
    exec("INSERT INTO ETIQUETA_CAMPOS (CODIGO, FK_ETIQUETAS, DESCRICAO, CAMPO, COLUNA, LINHA, FONTES, "
         "CARACTERES) VALUES (1, 1, 'PREÇO', 'PR_VENDA', 2, 2, 3, 12)");
    exec("INSERT INTO ETIQUETA_CAMPOS (CODIGO, FK_ETIQUETAS, DESCRICAO, CAMPO, COLUNA, LINHA, FONTES, "
         "CARACTERES) VALUES (2, 1, 'CÓDIGO DE BARRA', 'CODBARRA', 2, 8, 1, 0)");
    f.btnImprimirClick();
    EXPECT_TRUE(f.pnlImpressao->isVisibleTo(&f));
    ASSERT_TRUE(f.btnConfirmarClick()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    // Four labels at one per strip mean four calls, all with the template's port.
    EXPECT_EQ(portas, QStringList(4, QStringLiteral("RAW:ZEBRA")));
    // ^XA opens a label format in ZPL, so counting it counts the labels in the data; the price of
    // 9 set by produto() must appear in each of them.
    EXPECT_EQ(enviado.count("^XA"), 4);
    EXPECT_EQ(enviado.count("R$ 9,00"), 4);
    // The bar code is sent without its last digit: 7891000000017 becomes 789100000001 between the
    // field marks ^FD and ^FS.
    EXPECT_TRUE(enviado.contains("^FD789100000001^FS")) << enviado.toStdString();
    EXPECT_TRUE(f.btnConfirmar->isEnabled());
    EXPECT_EQ(f.itensFila().size(), 4u) << "a lista fica";

    // The template is changed behind the window's back, and the next print click already refuses
    // its four columns, so the value in the table is the one that counts.
    exec("UPDATE ETIQUETAS SET COLUNAS = 4");
    mensagens.limpar();
    f.btnImprimirClick();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Informe o número de colunas!")});

    mensagens.responderNao();
    f.btnLimparClick();
    EXPECT_EQ(f.itensFila().size(), 4u);
    mensagens.responderSim();
    f.btnLimparClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza que deseja limpar a lista de impressão?")));
    EXPECT_TRUE(f.itensFila().empty());
}

// The scale load: only active fiscal products of the company with a scale code, a promotion running today at
// its price, the sale kind of the company's setting; with no such product nothing is written.
TEST_F(FerramentasEstoqueTelasTest, ExportaBalanca) {
    QTemporaryDir pasta;
    TfrmBalanca f(*contexto);
    // Stands in for the folder dialog, which would otherwise wait for a user.
    f.escolherPasta = [&](QWidget*) { return pasta.path(); };
    f.btnDiretorio->click();
    EXPECT_EQ(f.edtDiretorio->text(), pasta.path());
    // No product has a scale code yet. The notice about the code comes first on every export,
    // followed by the result, and the folder must stay empty.
    EXPECT_FALSE(f.btnGravarClick());
    EXPECT_EQ(
        mensagens.textos(),
        (QStringList{
            QStringLiteral("AVISO! Somente serão exportados os produtos com prefixo balança preenchido"),
            QStringLiteral("Não foram encontrados produtos para exportação do arquivo balança!")}));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, TIPO_BALANCA) VALUES (1, 'N', 2)");
    // The promotion runs from yesterday to tomorrow, so today falls inside it and 7.50 replaces
    // the sale price of 9.
    exec("UPDATE PRODUTO SET PREFIXO_BALANCA = '2000001', EFISCAL = 'S', DIAS_VALIDADE = 3, "
         "PRECO_PROMO_VAREJO = 7.5, INICIO_PROMOCAO = CURRENT_DATE - 1, FIM_PROMOCAO = CURRENT_DATE + 1 "
         "WHERE CODIGO = 1");
    // This promotion starts tomorrow, so its price of 1 must not be used and the product goes out
    // at 9.
    exec("UPDATE PRODUTO SET PREFIXO_BALANCA = '2000002', EFISCAL = 'S', DIAS_VALIDADE = 10, "
         "PRECO_PROMO_VAREJO = 1, INICIO_PROMOCAO = CURRENT_DATE + 1, FIM_PROMOCAO = CURRENT_DATE + 9 "
         "WHERE CODIGO = 2");
    exec("UPDATE PRODUTO SET PREFIXO_BALANCA = '2000003', EFISCAL = 'N' WHERE CODIGO = 3"); // not fiscal
    produto(4, "INATIVO", "N", "0", "1");
    exec("UPDATE PRODUTO SET PREFIXO_BALANCA = '2000004', EFISCAL = 'S', ATIVO = 'N' WHERE CODIGO = 4");
    produto(5, "SEM PREFIXO", "N", "0", "1");
    // An empty scale code counts as none, even on an active fiscal product.
    exec("UPDATE PRODUTO SET PREFIXO_BALANCA = '', EFISCAL = 'S' WHERE CODIGO = 5");
    mensagens.limpar();
    ASSERT_TRUE(f.btnGravarClick()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Arquivo gerado com sucesso!")));
    QFile arquivo(QDir(pasta.path()).filePath(QStringLiteral("CADTXT.TXT")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The end of each record is the price in cents on seven digits and the shelf life in days on
    // three: 7.50 and 3 days give 0000750 and 003, 9.00 and 10 days give 0000900 and 010.
    // Descriptions are padded with blanks so that the price starts at the same column, and the
    // bytes are compared whole, line ends included.
    EXPECT_EQ(arquivo.readAll(), QByteArray("000001UBOLO                  0000750003\r\n"
                                            "000002UFARINHA               0000900010\r\n"));
    EXPECT_EQ(f.ProgressBar1->value(), f.ProgressBar1->maximum());

    // A folder that does not exist makes the write fail after products were found. The usual
    // notice comes first and the error second, so the size is asserted before the second message
    // is read.
    f.edtDiretorio->setText(QDir(pasta.path()).filePath(QStringLiteral("nao-existe")));
    mensagens.limpar();
    EXPECT_FALSE(f.btnGravarClick());
    ASSERT_EQ(mensagens.textos().size(), 2);
    // The fixed first line is compared; what follows the line break is left open.
    EXPECT_TRUE(mensagens.textos()[1].startsWith(
        QStringLiteral("Erro ao exportar produtos para arquivo da balança!\n")));
}

} // namespace
} // namespace ortaga::test

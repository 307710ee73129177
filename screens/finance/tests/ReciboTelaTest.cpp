/*
 * Drives the receipt screens and the two title reports as a user would, and checks what they show,
 * store and print. Hooks on the receipt window replace its dialogs: abrirCadastro receives the
 * entry screen and mostrar receives the finished report, so no test waits for a person. Printed
 * output is checked as text, taken from the PDF by pdftotext or read from the Recibo.txt written
 * for the roll printer. The later report test reuses the same fixture for its database and
 * template folder.
 */
#include "TelasFixture.h"

#include "Dados.h"
#include "Programa.h"
#include "uRecibo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class ReciboTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        // Set before a test builds its window; the test about missing rights switches it off
        // again.
        dados->eSupervisor = true;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    void TearDown() override {
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
};

// A receipt typed in the entry screen, listed with its total, previewed with its words and printed as text.
TEST_F(ReciboTelaTest, NovoReciboImpressoEmPdfEBobina) {
    TfrmRecibo tela(*contexto);
    // The hook plays the user inside the entry screen. It has to be assigned before F2 is pressed,
    // since that key is what runs it.
    tela.abrirCadastro = [](TfrmCadRecibo& c) {
        c.show();
        c.edtValor->clear();
        TelasTest::digitar(c.edtValor, QStringLiteral("1234,56"));
        // The amount in words follows the typing, before anything is saved: 1234,56 already reads
        // as one thousand two hundred and thirty-four reais and fifty-six centavos.
        EXPECT_EQ(c.edtExtenso->text(),
                  QStringLiteral("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"));
        // The first F5 comes with the payer still blank, so it must be refused and leave the
        // screen usable for the second try.
        TelasTest::tecla(c, Qt::Key_F5);
        EXPECT_FALSE(c.gravou) << "Recebi de is required";
        // The tags are typed on purpose: the PDF must print them as plain characters, and the roll
        // text must not let them through as markup.
        c.edtNominal->setText(QStringLiteral("MARIA <b>CLIENTE</b>"));
        c.edtReferente1->setText(QStringLiteral("ALUGUEL DE DEZEMBRO"));
        TelasTest::tecla(c, Qt::Key_F5);
        EXPECT_TRUE(c.gravou);
    };
    tela.show();
    tecla(tela, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe o campo Recebido de!")));
    // The rest of the test prints this receipt, so going on without exactly one row would be
    // pointless.
    ASSERT_EQ(tela.recibos().size(), 1);
    EXPECT_EQ(tela.lblTotal->text(), QStringLiteral("TOTAL  |  1.234,56"));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
    // Exporting takes the place of the preview, and must be hooked in before btnVisualizar is
    // clicked. The path is captured by reference and lives as long as the window.
    tela.mostrar = [&](const report::Report& r) { r.exportPdf(pdf); };
    tecla(tela, Qt::Key_F4);
    tela.btnVisualizar->click();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The layout option pads columns with spaces and keeps line breaks. Collapsing each run to one
    // space lets a phrase match however it was laid out.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* t : {"R$ 1.234,56", "MARIA <b>CLIENTE</b>", "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS",
                          "ALUGUEL DE DEZEMBRO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    tela.btnBobina->click();
    // The roll receipt is a text file in the program folder, not in the temporary one.
    QFile recibo(QDir(pastaPrograma()).filePath(QStringLiteral("Recibo.txt")));
    ASSERT_TRUE(recibo.open(QIODevice::ReadOnly));
    const QString bobina = QString::fromUtf8(recibo.readAll());
    // The roll text carries its own formatting tags around the value, and has no space after R$,
    // unlike the PDF.
    EXPECT_TRUE(bobina.contains(QStringLiteral("<N><ad>VALOR R$1.234,56 ***</AD></n>")));
    EXPECT_FALSE(bobina.contains(QStringLiteral("MARIA <b>"))) << "typed text escaped";
}

TEST_F(ReciboTelaTest, SemDireitoNaoIncluiNemAltera) {
    exec("INSERT INTO RECIBO (CODIGO, FKEMPRESA, DATA_EMISSAO, NOMINAL, REFERENTE1, VALOR, SITUACAO) VALUES "
         "(1, 1, "
         "CURRENT_DATE, 'ANA', 'X', 10, 'A')");
    // SetUp made the user a supervisor, so this is withdrawn and the three rights are set to N
    // before the window is built.
    dados->eSupervisor = false;
    direitos(QStringLiteral("MnRecibo"), "N", "N", "N");
    TfrmRecibo tela(*contexto);
    int aberturas = 0;
    // The hook just counts, so zero at the end proves that neither key reached the entry screen.
    tela.abrirCadastro = [&](TfrmCadRecibo&) { ++aberturas; };
    tela.show();
    EXPECT_FALSE(tela.btnNovo->isVisible());
    EXPECT_FALSE(tela.btnAlterar->isVisible());
    // Hidden buttons don't prove that their keys are dead, so both keys are pressed as well.
    tecla(tela, Qt::Key_F2);
    tecla(tela, Qt::Key_F3);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(tela.recibos().size(), 1);
}

} // namespace

#include "uParTitulos.h"

#include <QComboBox>

namespace {

// Exports the report first, so that pdftotext finds a finished file, and returns its text. The
// final dash sends the text to standard output, and the layout spacing is kept.
QString textoPdf(const report::Report& r, const QString& pdf) {
    r.exportPdf(pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Both title reports render with their totals; the receivables with today's days and interest of delay.
TEST_F(ReciboTelaTest, RelatoriosDeReceberEPagar) {
    // Half a percent a day with no grace days: 200 overdue by 10 days gives 200 x 0.5% x 10 =
    // 10,00, the interest looked for below.
    exec("UPDATE EMPRESA SET JUROS_DIA = 0.5, CARENCIA_JUROS = 0");
    const QDate hoje = QDate::currentDate();
    exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, DATA, DTVENCIMENTO, VALOR, DESCONTO, JUROS, VRECEBIDO, "
         "VL_RESTANTE, SITUACAO, TIPO, HISTORICO) VALUES (1, 1, :D, :V, 200, 0, 0, 0, 200, 'A', 'T', 'VENDA "
         "A PRAZO')",
         {{":D", hoje.addDays(-30)}, {":V", hoje.addDays(-10)}});
    // Issued and due today, so the title lies in the current month whatever day the test runs.
    exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, DATA, DTVENCIMENTO, VALOR, DESCONTO, JUROS, VLPAGO, "
         "VL_RESTANTE, "
         "SITUACAO, HISTORICO) VALUES (1, 1, :D, :D, 345.67, 0, 0, 0, 345.67, 'A', 'ALUGUEL')",
         {{":D", hoje}});
    QTemporaryDir pasta;
    TfrmParReceber receber(*contexto);
    receber.cbSituacao->setCurrentIndex(3); // "Atrasadas"
    const QString r = textoPdf(receber.montar(), pasta.filePath(QStringLiteral("receber.pdf")));
    for (const char* t : {"VENDA A PRAZO", "10", "10,00", "200,00", "<TODO O PERÍODO>", "TOTAL (1 títulos)"})
        EXPECT_TRUE(r.contains(QString::fromUtf8(t))) << t << "\n" << r.toStdString();
    // The same window is used again with another choice, which shows that montar reads the boxes
    // on each call. The title fell due 10 days ago, so it must drop out.
    receber.cbSituacao->setCurrentIndex(1); // not yet due only
    EXPECT_FALSE(
        textoPdf(receber.montar(), pasta.filePath(QStringLiteral("r2.pdf"))).contains("VENDA A PRAZO"));

    TfrmParPagar pagar(*contexto);
    // With a period chosen the heading names the date it filters by, whereas the receivables
    // report, left without one, prints that it covers the whole period.
    pagar.cbTipoPeriodo->setCurrentIndex(2); // "Vencimento", this month
    const QString p = textoPdf(pagar.montar(), pasta.filePath(QStringLiteral("pagar.pdf")));
    for (const char* t : {"ALUGUEL", "345,67", "VENCIMENTO DE"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(t))) << t << "\n" << p.toStdString();
}

} // namespace

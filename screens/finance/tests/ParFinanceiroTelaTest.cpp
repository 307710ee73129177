/*
 * Seeds a small set of finance rows, renders each report variant to PDF and looks for the expected
 * words and amounts in its text. The fixture inserts one cash entry of 123.45 and one sale of
 * 54.32, so the amount found tells which rows a report has read. A single table-driven test then
 * builds the parameter screen for each case, exports the report it assembles, and reads the file
 * back through the external pdftotext program.
 */
#include "TelasFixture.h"

#include "Dados.h"
#include "uParFinanceiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class ParFinanceiroTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal assertion inside the base SetUp leaves just that function, so the failure has to
        // be tested here before any insert is tried.
        if (HasFatalFailure())
            return;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        // The test sets no period on the screens, so the rows are dated today to fall within the
        // period each screen starts with.
        const QDate hoje = QDate::currentDate();
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO) VALUES (10, 'BANCO DO BAIRRO', 'B')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO) VALUES (20, 'CAIXA PDV', 'S')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC, CONTA_COMPLETA) VALUES (1, 'RECEITAS DE VENDAS', "
             "'C', '1.1')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'CARTAO CREDITO', 'C')");
        // This row ties account 10, plan 1 and payment form 2 together, so reports grouped in
        // different ways all reach the same 123.45.
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FKCONTA, FKPLANO, FPG, HISTORICO) "
             "VALUES "
             "(1, 1, :D, 123.45, 0, 10, 1, 2, 'VENDA CARTAO')",
             {{":D", hoje}});
        // The sale is recorded three times with 54.32: as a movement of account 20, as sale 77,
        // and as its payment by form 2.
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, FKVENDA, ID_USUARIO, "
             "HISTORICO, "
             "ENTRADA, SAIDA) VALUES (1, 20, :D, '10:00:00', 77, 1, 'VENDA 77', 54.32, 0)",
             {{":D", hoje}});
        exec("INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, DATA_EMISSAO, FK_USUARIO, FK_CAIXA) VALUES (77, "
             "1, :D, 1, "
             "20)",
             {{":D", hoje}});
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, TIPO, VALOR, SITUACAO, TOTAL) VALUES "
             "(1, 77, 2, "
             "'C', 54.32, 'F', 54.32)");
    }
    void TearDown() override {
        // The template folder is set through a static call and would outlive this test, so it is
        // put back to empty for whatever runs next.
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
};

// Each report renders as PDF with its rows and totals.
TEST_F(ParFinanceiroTelaTest, CadaRelatorioComSeusTotais) {
    using T = TfrmParFinanceiroBase::Tipo;
    // Each case holds the report, the option to pick in cbTipo and the fragments to find,
    // separated by bars. The fragments may appear anywhere and in any order.
    const struct {
        T tipo;
        int indiceTipo;
        const char* esperados;
    } casos[] = {
        {T::Caixa, 0, "VENDA CARTAO|123,45|SALDO>>>|RELATÓRIO - FINANCEIRO"},
        {T::Diario, 0, "VENDA 77|54,32|CAIXA PDV"},
        {T::FormaPagamento, 0, "CARTAO CREDITO|54,32"},
        {T::FormaPagamento, 1, "CARTAO CREDITO|77|54,32"},
        {T::Financeiro, 0, "BANCO DO BAIRRO|123,45|CONTAS A RECEBER|CONTAS A PAGAR"},
        {T::Cartao, 0, "VENDA CARTAO|123,45"},
        {T::PlanoConta, 0, "RECEITAS DE VENDAS|123,45"},
        {T::PlanoConta, 1, "RECEITAS DE VENDAS|VENDA CARTAO|123,45"},
    };
    QTemporaryDir pasta;
    int n = 0;
    for (const auto& c : casos) {
        TfrmParFinanceiroBase tela(*contexto, c.tipo);
        // Index 0 leaves the screen at its own starting choice, so those cases also cover the
        // default.
        if (c.indiceTipo)
            tela.cbTipo->setCurrentIndex(c.indiceTipo);
        // The counter gives r1.pdf to r8.pdf, and the same number is printed with a failed
        // expectation to tell which case broke.
        const QString pdf = pasta.filePath(QStringLiteral("r%1.pdf").arg(++n));
        tela.montar().exportPdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The wait is false when the program can't be started or takes over a minute, which ends
        // the test here instead of comparing against empty text.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& e : QString::fromUtf8(c.esperados).split(QLatin1Char('|')))
            EXPECT_TRUE(texto.contains(e)) << n << ": " << e.toStdString() << "\n" << texto.toStdString();
    }
}

} // namespace

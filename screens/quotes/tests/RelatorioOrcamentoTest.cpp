/*
 * Exports a quote stored in the test database to PDF and reads the page back as text to check what
 * was printed. The fixture adds the company, seller and product that the quote needs, and
 * textoDoPdf() runs the external pdftotext program.
 */
#include "RelatorioOrcamento.h"
#include "CatalogoTeste.h"
#include "Orcamentos.h"
#include "TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

class RelatorioOrcamentoTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // A fatal failure in the base SetUp() ends just that function, so it has to be tested here
        // before the database is used.
        if (HasFatalFailure())
            return;
        report::Report::setTemplateFolder(binaryDir() + QStringLiteral("/bin/Relatorio"));
        inserirEmpresa(1, "SC");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, VENDEDOR_PADRAO, TIPO_APLICATIVO) VALUES (1, 2, 'N')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'ANA VENDEDORA', 1, 'S')");
        inserirProduto(1, "PR_VENDA, CODBARRA, ATIVO, DESCRICAO", "10, '789', 'S', 'PARAFUSO SEXTAVADO'");
    }
};

// Returns an empty text when pdftotext cannot start or takes over 60 seconds, which makes the
// checks on the text fail. The -layout option keeps a table row on one line, as the pattern for
// the item line requires.
QString textoDoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(RelatorioOrcamentoTest, PdfMostraNumeroClienteItensETotais) {
    orcamentos::Orcamentos servico(conexao(), 1);
    orcamentos::Orcamento o = servico.novo(1, QDate(2026, 5, 11));
    // The tag and the entity in the name have to print as typed, not be read as markup.
    o.CLIENTE = QStringLiteral("MARIA <b>&amp; FILHOS");
    // Three units of barcode 789 at 10,00 make the 30,00 expected below.
    servico.InsereItem(o, QStringLiteral("3*789"), QDate(2026, 5, 11));
    o.DESCONTO = *Currency::parse("1.50");
    servico.salvar(o);
    QTemporaryDir dir;
    const QString pdf = forms::exportarPdfOrcamento(conexao(), 1, o.CODIGO, dir.filePath("ORCAMENTO.PDF"));
    const QString t = textoDoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("ORÇAMENTO Nº %1").arg(o.CODIGO))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("MARIA <b>&amp; FILHOS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PARAFUSO SEXTAVADO")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANA VENDEDORA")));
    EXPECT_TRUE(t.contains(QStringLiteral("28,50"))) << "30,00 less 1,50";
    // The line with its unit, quantity, price and total, inside the page.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(PARAFUSO SEXTAVADO\s+UN\s+3[,0]*\s+10,00\s+30,00)"))
                    .match(t)
                    .hasMatch())
        << t.toStdString();
    EXPECT_THROW(forms::exportarPdfOrcamento(conexao(), 1, 999, dir.filePath("X.PDF")), Erro);
}

} // namespace
} // namespace ortaga::test

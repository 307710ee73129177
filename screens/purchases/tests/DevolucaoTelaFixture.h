/*
 * Prepares one finished sale that a customer can return in part, and offers a helper that prints
 * the return selected in the list and gives back the text of the PDF. Setup and teardown handle
 * the report handler and the template folder in pairs, so one test's printing does not reach the
 * next.
 */
#pragma once

#include "DMImpressao.h"
#include "PreparedReport.h"
#include "Relatorios.h"
#include "Report.h"
#include "TelasFixture.h"
#include "uDevolucao.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Finished sale 20 of company 1 to customer 5: 3 units of product 1 for 30.00.
class DevolucaoTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        contexto->sessao().supervisor = true;
        contexto->sessao().empresa = 1;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
            "'FISICA', '52998224725', 'ISENTO', 'MARIA CLIENTE', 'M', 'RUA', '1', 'CENTRO', 1, 'CIDADE', "
            "'SC', '88000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        // The list price is 2, but the sale below charged 30 for 3 units, or 10 each. A return of
        // 2 units worth 20 therefore shows that the price comes from the sale and not from the
        // product.
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
            "QTD_ATUAL, "
            "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, UNIDADE) VALUES (1, 1, 'CAFE', 1, '2026-01-01', 0, 0, 1, "
            "0, 2, 0, 0, 20, 0, 0, 0, 0, 'UN')");
        exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, SITUACAO, TOTAL, ID_CLIENTE, FKEMPRESA, "
             "DINHEIRO, TROCO) VALUES (20, CURRENT_DATE, 'F', 30, 5, 1, 30, 0)");
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, TOTAL) VALUES (200, 20, 1, "
             "1, "
             "3, 30)");
    }
    void TearDown() override {
        // Cleared because a test's handler may refer to variables that end with the test.
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // F7 only opens the print panel here; the button passed in chooses the output. The handler has
    // to be set before the click, since it receives the prepared report and writes the file that
    // pdftotext then reads.
    QString pdfDe(TfrmDevolucao& lista, QPushButton* botao) {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("d.pdf");
        forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
        tecla(lista, Qt::Key_F7);
        EXPECT_TRUE(lista.pnlImpressao->isVisible());
        botao->click();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        // The text is read in full before the temporary folder is removed on return.
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

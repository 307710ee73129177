/*
 * Prepares a small company in the test database, so the tests can drive the finance screens with
 * keys and then check widgets, table rows and printed text. SetUp writes the rows and grants the
 * rights before a test builds its screen. The codes matter: the tests look for the next free ones,
 * such as account 4 after accounts 1 to 3. Printing goes through a global report handler, which
 * pdfTexto installs and removes around one print.
 */
#pragma once

#include "TelasFixture.h"

#include "Dados.h"
#include "Relatorios.h"
#include "TelasFinanceiroTesteComum.h"
#include "uContas.h"
#include "uFichaCliente.h"
#include "uTDI.h"
#include "uTransferencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Company 1 seen by a supervisor: the general cash (1), an open register, a bank with 100,00, a chart with
// a credit entry, a method a sale used, and a customer.
class CadastrosFinanceirosTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the inserts would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        exec("DELETE FROM CONTAS");
        exec("DELETE FROM PLANO");
        exec("DELETE FROM FORMA_PAGAMENTO");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, EMPRESA) VALUES (1, 'CAIXA GERAL', 'X', 1)");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, EMPRESA, SITUACAO) VALUES (2, 'PDV 1', 'S', 1, "
             "'A')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, EMPRESA) VALUES (3, 'BANCO', 'B', 1)");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (5, 'RECEBIMENTOS', 'C')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'D')");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (1, 1, 1, 10)");
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FKCONTA) VALUES (1, 1, "
             "CURRENT_DATE, 100, "
             "0, 3)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'F', "
            "'12345678909', '', 'MARIA DA SILVA', 'MARIA', 'RUA', '1', 'CENTRO', 1, 'CAMPINAS', 'SP', "
            "'13000000', "
            "'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        // The transfer and ledger screens take their chart entry from these company columns; the
        // receipt window preselects RECEBIMENTOS.
        exec("UPDATE EMPRESA SET ID_PLA_CONTA_FICHA_CLI = 5, ID_PLANO_TRANSFERENCIA_D = 5, "
             "ID_PLANO_TRANSFERENCIA_C = 5 WHERE CODIGO = 1");
        for (const char* tela : {"MNContas", "MNPlano", "MNFPG", "MnTransfConta", "MNFichadeCliente"})
            direitos(QLatin1String(tela), "S", "S", "S");
    }
    void TearDown() override {
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // A missing text fails here, but the ASSERT leaves only this helper and the calling test goes
    // on.
    static void escolher(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    static QString pdfTexto(const std::function<void()>& imprimir) {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("r.pdf");
        // The handler holds a reference to the local path, so it must be cleared before this
        // function returns.
        forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
        imprimir();
        forms::definirTratadorRelatorio({});
        QProcess p;
        // Needs pdftotext on the path; -layout keeps columns side by side, which the row patterns
        // rely on.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

/*
 * Gives the NF-e window tests a company, a customer, a product and the user's rights, so that a
 * test starts with `novaNota` and sets only what it is about. `novaNota` goes through the NF-e
 * service, not through SQL, and returns the code by which the windows and the queries find the
 * note. The headers included here also serve the test file.
 */
#pragma once

#include "TelasFixture.h"

#include "ServidorHttps.h"

#include "AmostraNFe.h"
#include "Modal.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "Relatorios.h"
#include "Report.h"
#include "ReportControls.h"
#include "ReportPreview.h"
#include "uConsNFe.h"
#include "uNFe.h"
#include "uSupervisor.h"
#include "uTDI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// The result of `parse` is dereferenced at once, so `texto` has to be a valid number with a
// decimal point, as in 9.00.
inline Currency m(const char* texto) {
    return *Currency::parse(QString::fromLatin1(texto));
}

// Company 1 (SP) with NF-e series 1 from 1500, a customer of SP with a CPF and a product with a barcode.
class NFeTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET CRT = 3, NFE_SERIE = 1, N_INICIAL_NFE = 1500, USAR_NUMERO_INICIAL = 'N', "
             "PUXA_CFOP_PRODUTO = 'N' WHERE CODIGO = 1");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, ISENTO) VALUES "
            "(9, 1, "
            "'FÍSICA', '123.456.789-09', ' ', 'MARIA DA SILVA', 'MARIA', 'RUA', '1', 'CENTRO', 1, "
            "'CAMPINAS', "
            "'SP', '13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, '2')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        // Price 10 and ICMS 18% are the base of the amounts the tests expect: 5 units make 50.00
        // with 9.00 of ICMS.
        exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CSTICMS) VALUES (1, 100, 'REFRIGERANTE', "
             "'7891234567895', 1, "
             "CURRENT_DATE, 0, 0, 1, 0, 10, 0, 0, 0, 0, 18, 0, 0, '000')");
        direitos(QStringLiteral("MnNFe"), "S", "S", "S");
    }

    int novaNota() {
        return nfe::NotasFiscais(conexao(), contexto->sessao()).criar(QDateTime::currentDateTime());
    }

    static void enter(QWidget* w) {
        w->setFocus();
        // Events are processed after the key so that work the window has put off is done before
        // the next check.
        QTest::keyClick(w, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

} // namespace

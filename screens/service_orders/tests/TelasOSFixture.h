/*
 * Gives the service-order tests a common start: SetUp() adds its rows to what TelasTest prepared
 * and then grants the rights, so lista() belongs after it. lista() returns a shown window that the
 * test owns, and estoque() reads the stock from the table, not from a screen.
 */
#pragma once

#include "TelasFixture.h"
#include "TextosCortados.h"

#include "Relatorios.h"
#include "Report.h"
#include "uCadOS.h"
#include "uCadProduto.h"
#include "uConsOS.h"
#include "uTDI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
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

// Company 1 with a part (barcode 789, 10,00, stock 10) and a service (barcode 555, 80,00); a customer; every
// right on the service-order screen for a supervisor.
class TelasOSTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so without this
        // test the inserts would run on a half-prepared database.
        if (HasFatalFailure())
            return;
        // One statement serves both products; the :S value decides whether the row is a part or a
        // service.
        const char* produto =
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, CODBARRA, ATIVO, SERVICO) VALUES (:C, 1, :D, 1, '2026-01-01', 0, 0, 1, 0, "
            ":P, 0, 0, "
            ":Q, 0, 0, 0, 0, :B, 'S', :S)";
        exec(QLatin1String(produto),
             {{":C", 5}, {":D", "PARAFUSO"}, {":P", 10}, {":Q", 10}, {":B", "789"}, {":S", "N"}});
        exec(QLatin1String(produto),
             {{":C", 6}, {":D", "MAO DE OBRA"}, {":P", 80}, {":Q", 0}, {":B", "555"}, {":S", "S"}});
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, CELULAR1) "
            "VALUES (9, "
            "1, 'F', '12345678909', 'ISENTO', 'MARIA DA SILVA', 'MARIA', 'RUA', '1', 'CENTRO', 1, "
            "'CAMPINAS', "
            "'SP', '13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, '19988887777')");
        direitos(QStringLiteral("MNServicos"), "S", "S", "S");
        dados->eSupervisor = true;
    }
    // The cast drops the decimals, so tests can compare with "8" or "10".
    QString estoque() {
        return escalar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 5").toString();
    }
    std::unique_ptr<TfrmConsOS> lista() {
        auto t = std::make_unique<TfrmConsOS>(*contexto);
        t->show();
        // Lets the pending show events run before the test looks at the window.
        QCoreApplication::processEvents();
        return t;
    }
};

} // namespace

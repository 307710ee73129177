/*
 * Prepares one finished purchase that can be returned in part, and points the reports at the
 * templates in the build folder. SetUp goes from the supplier and the product to the purchase and
 * its single item, which refer to one another by fixed codes. TearDown resets the report handler
 * and the template folder, which are set outside the fixture object and would otherwise carry over
 * into the next test.
 */
#pragma once

#include "PreparedReport.h"
#include "Relatorios.h"
#include "Report.h"
#include "TelasFixture.h"
#include "uDevolucaoCompra.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Finished purchase 10 of company 1: 5 units of product 1 at 2.00 from supplier 5.
class DevolucaoCompraTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        // The supervisor flag is held both in dados and in the session, and both are raised here.
        dados->eSupervisor = true;
        contexto->sessao().supervisor = true;
        contexto->sessao().empresa = 1;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
             "BAIRRO, CODMUN, "
             "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
             "'JURIDICA', "
             "'11444777000161', 'ISENTO', 'DISTRIBUIDORA SUL', 'D', 'RUA', '1', 'CENTRO', 1, 'CIDADE', 'SC', "
             "'88000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        // Stock starts at 20, so a return of 2 must leave 18. The cost here is 1 while the
        // purchase paid 2, which shows in the return's total which of the two prices was used.
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF) VALUES (1, 1, 'CAFE', 1, '2026-01-01', 0, 0, 1, 0, 2, 0, 0, 20, 0, 0, 0, "
            "0)");
        // Of the amounts only TOTAL is filled, with 10 for the 5 x 2 of the item below.
        exec(
            "INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR, GERA_CP, GERA_ES, AJUSTA_PV, "
            "AJUSTA_PC, EHFISCAL, LEUXML, STATUS, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, BASE_ICM, "
            "TOTAL_ICM, "
            "BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF, TOTAL) VALUES "
            "(10, 1, "
            "CURRENT_DATE, CURRENT_DATE, 5, 'N', 'S', 'N', 'N', 'N', 'N', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, "
            "0, 0, 10)");
        exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, DESCRICAO, UNIDADE, CFOP, "
             "CST_ICM, "
             "QTD, VL_UNITARIO, VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
             "VL_IPI, "
             "BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO, "
             "QTD_DEVOLVIDA) VALUES (100, 10, 1, 1, 1, 'CAFE', 'UN', '1102', '000', 5, 2, 10, 0, 0, 0, 0, 0, "
             "0, 0, 0, "
             "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    }
    void TearDown() override {
        // A handler set by a test can hold references to that test's local variables, so it is
        // dropped here, before a later report could call it.
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
};

} // namespace

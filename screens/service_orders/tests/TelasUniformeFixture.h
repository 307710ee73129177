/*
 * Prepares the database a uniform-shop test starts from and gives it a way to read the stock back.
 * SetUp runs the base set-up, turns the company into a clothing shop, then adds the product,
 * customer and fabric rows whose codes 5, 9 and 1 the tests select by. Stock is read straight from
 * the table, so a test sees what a window really stored.
 */
#pragma once

// The clothing-order list and editor of a uniform shop, driven as the shop does.
#include "TelasFixture.h"

#include "Report.h"
#include "uCadUniforme.h"
#include "uConsOS_Roupa.h"
#include "uSupervisor.h"
#include "uTDI.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// A uniform shop with a shirt (45,00, stock 20) and a customer; every right on the order screen.
class TelasUniformeTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A failed ASSERT in the base SetUp ends that function alone, so it is checked here before
        // the inserts run on a half-built base.
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET LOJA_ROUPA = 'S' WHERE CODIGO = 1");
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, ATIVO, SERVICO) VALUES (5, 1, 'CAMISA DRY', 1, '2026-01-01', 0, 0, 1, 0, "
            "45, 0, 0, "
            "20, 0, 0, 0, 0, 'S', 'N')");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'J', "
            "'00.000.000/0000-00', 'ISENTO', 'ESPORTE CLUBE', 'EC', 'RUA', '1', 'CENTRO', 1, 'CAMPINAS', "
            "'SP', "
            "'13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        exec("INSERT INTO TIPO_TECIDO (CODIGO, DESCRICAO) VALUES (1, 'DRY FIT')");
        direitos(QStringLiteral("MNServicos"), "S", "S", "S");
    }
    // The cast to INTEGER drops the decimals, so a test can compare with plain text such as "20".
    QString estoque() {
        return escalar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 5").toString();
    }
};

} // namespace

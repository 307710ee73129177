/*
 * Seeds the database that the purchase entry tests start from, and gives them one helper to read a
 * query's result as text and one to type into a box as a user does. The base fixture is set up
 * first, then the supplier, product, variant and CFOP rows go in, and last the session is pointed
 * at company 1 and user 1. The windows take their company from that session, so it has to be set
 * before one is opened.
 */
#pragma once

#include "Compras.h"
#include "TelasFixture.h"
#include "uCadCompra.h"
#include "uCompra.h"
#include "uCompraPagar.h"
#include "uGradeCompra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Company 1 (SP) with a supplier from PR, a product with barcode 789 (cost 20, price 30) and a product with
// variants P and G.
class CompraTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so without this
        // check the seeding would go on over a setup that had failed.
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'S', LUCRO_PADRAO = 0 WHERE CODIGO = 1");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
            "'JURIDICA', '11444777000161', 'ISENTO', 'DISTRIBUIDORA SUL', 'SUL', 'RUA B', '1', 'CENTRO', "
            "4106902, 'CURITIBA', 'PR', '80000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        // Both products cost 20 and start with no stock, so the quantities read after a purchase
        // are just what it brought in.
        for (int c : {1, 2})
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CODBARRA, GRADE) VALUES (:C, "
                 "1, "
                 ":D, 1, '2026-01-01', 0, 0, 20, 10, 30, 0, 0, 0, 0, 0, 0, 0, 0, :B, :G)",
                 {{":C", c},
                  {":D", c == 1 ? "CAFE" : "CAMISA"},
                  {":B", c == 1 ? "789" : "790"},
                  {":G", c == 1 ? "N" : "S"}});
        exec(
            "INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 2, 'P', 0, 0)");
        exec(
            "INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (2, 2, 'G', 0, 0)");
        // UPDATE OR INSERT avoids a duplicate when the table already holds CFOP 2102, and leaves
        // it active either way.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (2102, 'COMPRA', 'S') MATCHING "
             "(CODIGO)");
        contexto->sessao().empresa = 1;
        contexto->sessao().usuario = 1;
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    // Types a value and leaves the box with Tab (the window is made active again after a dialog).
    static void digitarLinha(QLineEdit* e, const QString& t) {
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        // With the old text selected, typing replaces it: 50 typed over 150 gives 50, not a mix of
        // both.
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
    }
};

} // namespace

#pragma once

// The tables register driven by keyboard: generating tables, renaming one, and the delete button that needs
// the delete right and refuses a table a sale carried.
#include "TelasFixture.h"

#include "DMImpressao.h"
#include "Mesas.h"
#include "uMesas.h"
#include "uRelatriosGerenciais.h"
#include "uTransfComanda.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class MesasTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (10, 'MESA 10', 'L', "
             "0, 1)");
    }
};

} // namespace

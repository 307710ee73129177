/*
 * Prepares the database for the taker, sender, recipient and vehicle window tests: two São Paulo
 * state cities, the company placed in the first, and rights on the four screens.
 */
#pragma once

#include "TelasFixture.h"

#include "uRemetente.h"
#include "uTomador.h"
#include "uVeiculos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class RegistrosCTeTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // An ASSERT in the base returns only from the base, so its failure is tested here.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3550308, 'SÃO PAULO', 35, 'SP')");
        exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3509502, 'CAMPINAS', 35, 'SP')");
        exec("UPDATE EMPRESA SET ID_CIDADE = 3550308");
        for (const char* tela : {"MnTomador", "MnRemetente", "MnDestinatario", "MnVeiculos"})
            direitos(QLatin1String(tela), "S", "S", "N");
    }
    // ASSERT_GE leaves only this helper: with a missing text the calling test fails but runs on.
    static void escolher(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i); // as the user's choice
    }
};

} // namespace

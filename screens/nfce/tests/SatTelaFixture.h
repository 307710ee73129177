/*
 * Seeds a small set of CF-e sales and opens the SAT screen on them, so that the tests can compare
 * what the screen shows with known numbers. SetUp writes the parameters and sales first; a test
 * then adjusts rights or data and calls abrir, because the rows have to exist before the screen is
 * opened. The screen lives in tela, and numeros turns its current rows into one string that is
 * easy to compare.
 */
#pragma once

#include "TelasFixture.h"

#include "Dados.h"
#include "TelasNFCeTesteComum.h"
#include "uPacoteNFCe.h"
#include "uSat.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Company 1 (MF-e) with CF-e of this month: two transmitted, one cancelled, one transmitted without its XML,
// and one of company 2.
class SatTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so the check
        // stops the seeding here too.
        if (HasFatalFailure())
            return;
        dados->sessao.empresa = 1;
        dados->sessao.usuario = 1;
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, AMBIENTE) VALUES (1, 'M', 0)");
        cfe(1, 123, "35261211222333000181590001234560001231111110", "10.50", "T");
        cfe(2, 124, "35261211222333000181590001234560001242222220", "9.99", "T");
        cfe(3, 125, "35261211222333000181590001234560001253333330", "25.00", "C");
        cfe(4, 126, "35261211222333000181590001234560001264444440", "5.00", "T");
        cfe(5, 127, "35261299888777000166590001234560001275555550", "50.00", "T", 2);
        exec("UPDATE NFCE_MASTER SET XML = '<CFe/>' WHERE CODIGO <> 4");
    }
    void TearDown() override {
        // The screen was built on the fixture's context, so it goes before the base class takes
        // its own state down.
        tela.reset();
        TelasTest::TearDown();
    }
    void cfe(int codigo, int numero, const char* chave, const char* total, const char* situacao,
             int empresa = 1) {
        // NUMERO and the CF-e number differ on purpose: cfe(4, 126, ...) stores NUMERO 904 and
        // SAT_NUMERO_CFE 126.
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, SAT_NUMERO_CFE, CHAVE, TOTAL, SITUACAO, "
             "FKEMPRESA, AMBIENTE, MODELO, DATA_EMISSAO, HORA_EMISSAO) VALUES (:C, :N, '1', :S, :K, :T, :X, "
             ":E, "
             "0, '59', CURRENT_DATE, '10:00')",
             {{":C", codigo},
              {":N", codigo + 900},
              {":S", numero},
              {":K", QString::fromLatin1(chave)},
              {":T", QString::fromLatin1(total)},
              {":X", QString::fromLatin1(situacao)},
              {":E", empresa}});
    }
    void abrir() {
        tela = std::make_unique<TfrmSat>(*contexto);
        tela->resize(1366, 700);
        tela->show();
        QCoreApplication::processEvents();
    }
    QString numeros() const {
        QStringList r;
        for (const auto& l : tela->linhas())
            r << QString::number(l.numeroCfe);
        return r.join(' ');
    }
    std::unique_ptr<TfrmSat> tela;
};

} // namespace

/*
 * Gives the cash-book tests five known entries on two days, and short helpers to open the screen,
 * set a period and read the result. The dates are worked out from today, so the rows keep their
 * place relative to the current month. Tests change the tables first and call abrir afterwards,
 * because the screen loads its list on opening. The helpers then work on the shared window in
 * tela.
 */
#pragma once

#include "TelasFixture.h"

#include "Dados.h"
#include "Relatorios.h"
#include "TelasFinanceiroTesteComum.h"
#include "uCadCaixa.h"
#include "uCaixa.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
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

// The cash book of company 1, with rows ten days before the current month and on its first day, seen by a
// supervisor with every right on the screen.
class CaixaTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal failure in the base SetUp returns only from there, so the inserts must be
        // stopped here.
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        direitos(QStringLiteral("MnCaixa"), "S", "S", "S");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO) VALUES (10, 'CAIXA GERAL', 'X')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO) VALUES (11, 'BANCO', 'B')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'RECEITAS', 'C')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (2, 'DESPESAS', 'D')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'D')");
        const QDate hoje = QDate::currentDate();
        inicioMes = QDate(hoje.year(), hoje.month(), 1);
        // Ten days back from the first always falls in the previous month: on 15 May, inicioMes is
        // 1 May and antes is 21 April.
        antes = inicioMes.addDays(-10);
        // The two older rows give a previous balance of 200 - 12,50 = 187,50.
        lancar(1, antes, "200", "0", "ABERTURA");
        lancar(2, antes, "0", "12.5", "LUZ");
        lancar(3, inicioMes, "10.5", "0", "VENDA A");
        lancar(4, inicioMes, "40", "0", "VENDA B");
        lancar(5, inicioMes, "0", "7", "TAXA");
    }
    void TearDown() override {
        // The window was built on the context, so it is destroyed before the base class tears
        // down.
        tela.reset();
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // Amounts are bound as text with a decimal point, unlike the comma the screen shows. Account
    // 10, method 1 and company 1 are fixed.
    void lancar(int codigo, const QDate& dia, const char* entrada, const char* saida, const char* historico) {
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FKCONTA, FPG, HISTORICO) VALUES "
             "(:C, 1, "
             ":D, :E, :S, 10, 1, :H)",
             {{":C", codigo}, {":D", dia}, {":E", entrada}, {":S", saida}, {":H", historico}});
    }
    void abrir() {
        tela = std::make_unique<TfrmCaixa>(*contexto);
        tela->show();
        QCoreApplication::processEvents();
    }
    void periodo(const QDate& de, const QDate& ate) {
        tela->edtDataInicial->setText(de.toString(kData));
        tela->edtDataFinal->setText(ate.toString(kData));
        tela->btnFiltrar->click();
    }
    // Codes in list order, so one comparison checks both filter and sorting; an empty list gives
    // "".
    QString codigos() const {
        QStringList r;
        for (const ortaga::Registro& l : tela->lista->registros())
            r << l.value("CODIGO").toString();
        return r.join(',');
    }
    // Previous balance, entries, expenses and balance, in that order, separated by single spaces.
    QString totais() const {
        return tela->lblSaldoAnterior->text() + " " + tela->lblEntrada->text() + " " +
               tela->lblSaida->text() + " " + tela->lblSaldo->text();
    }

    QDate inicioMes, antes;
    std::unique_ptr<TfrmCaixa> tela;
};

} // namespace

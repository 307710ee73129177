/*
 * Checks the cash-book screen: its period, filter and totals, the printed report, the entry window
 * and the rules for changing or deleting rows. A test may first adjust the tables or rights, then
 * opens the screen, acts on it and compares the codes, the four totals or the stored rows. The
 * totals follow one formula, previous balance plus entries less expenses. Steps for the entry
 * window are queued before the click that opens it, because they run while that window is up.
 */
#include "CaixaTelaFixture.h"

namespace {

TEST_F(CaixaTelaTest, OpensOnTheMonthNewestFirstAndAnEmptyPeriodShowsThePreviousBalance) {
    abrir();
    EXPECT_EQ(codigos(), "5,4,3");
    EXPECT_EQ(tela->lista->DBGrid1->horizontalHeaderItem(0)->text(), ">>Código");
    // 187,50 before the month, 10,50 + 40 in, 7 out: 187,50 + 50,50 - 7,00 = 231,00.
    EXPECT_EQ(totais(), "187,50 50,50 7,00 231,00");
    EXPECT_EQ(tela->lista->lblRegistros->text(), "3 registros ");

    // These two days lie after the old rows and before the month, so no row falls inside but both
    // old rows count as previous.
    periodo(antes.addDays(1), antes.addDays(2));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('\n').toStdString();
    EXPECT_EQ(codigos(), "");
    EXPECT_EQ(totais(), "187,50 0,00 0,00 187,50");
    EXPECT_EQ(tela->lista->lblRegistros->text(), "");
    EXPECT_TRUE(tela->lblSaldo->styleSheet().contains("green"));
}

TEST_F(CaixaTelaTest, ABadPeriodIsRefusedAndKeepsTheList) {
    abrir();
    // Both dates are in the future and in the right order, so the end date is what gets refused.
    tela->edtDataInicial->setText(QDate::currentDate().addDays(1).toString(kData));
    tela->edtDataFinal->setText(QDate::currentDate().addDays(2).toString(kData));
    tela->btnFiltrar->click();
    EXPECT_TRUE(mensagens.mostrou("Data final não pode ser maior que a data atual"));
    EXPECT_EQ(codigos(), "5,4,3");
}

TEST_F(CaixaTelaTest, AmountsTypedWithACommaFilterAsNumbersAndQuotesAreHarmless) {
    abrir();
    tela->lista->DBGrid1->horizontalHeader()->sectionClicked(6); // "Entrada"
    EXPECT_EQ(tela->lista->grpLocalizar->title(), "Localizar <<Entrada>>");
    digitar(tela->lista->edtLoc, "10,5");
    // The filter keeps amounts from 10,50 up, smallest first: row 3 with 10,50, then row 4 with
    // 40. Row 5 has no entry and drops out.
    EXPECT_EQ(codigos(), "3,4");
    // The filter also applies to the previous balance: row 1 with 200 counts and row 2, with no
    // entry, doesn't. So 200,00 + 50,50 - 0,00 = 250,50.
    EXPECT_EQ(totais(), "200,00 50,50 0,00 250,50");
    tela->lista->edtLoc->clear();
    digitar(tela->lista->edtLoc, "x'y");
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('\n').toStdString();
    // Text that is no number filters nothing, but the order by amount stays: 0, 10,50, 40.
    EXPECT_EQ(codigos(), "5,3,4");
    tela->lista->DBGrid1->horizontalHeader()->sectionClicked(3); // "Histórico": the box is cleared
    digitar(tela->lista->edtLoc, "VENDA'); DELETE FROM CAIXA; --");
    // The whole text is searched for as a description, quotes included, and matches no row.
    EXPECT_EQ(codigos(), "");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 5);
}

TEST_F(CaixaTelaTest, ThePrintedListShowsThePeriodAndTheBalance) {
    abrir();
    tela->lista->DBGrid1->horizontalHeader()->sectionClicked(3);
    digitar(tela->lista->edtLoc, "VENDA");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pdf = pasta.filePath("caixa.pdf");
    // The handler refers to the local path, so it is cleared right after the click.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    tela->btnImprimir->click();
    forms::definirTratadorRelatorio({});
    EXPECT_TRUE(tela->btnImprimir->isEnabled());

    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression esperado("PERÍODO DE " + inicioMes.toString(kData) + " ATÉ " +
                                      QDate::currentDate().toString(kData) +
                                      "\\s+\\| FILTRO:VENDA \\| ORDENADO: Histórico");
    EXPECT_TRUE(texto.contains(esperado)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("<todas as contas>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("VENDA B"));
    EXPECT_FALSE(texto.contains("TAXA"));
    // Previous balance, the period's entries and the balance: 0,00 + 50,50 - 0,00.
    EXPECT_TRUE(texto.contains(QRegularExpression("SALDO ANTERIOR:\\s+0,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("ENTRADAS DO PERÍODO:\\s+50,50")));
    EXPECT_TRUE(texto.contains(QRegularExpression("SALDO:\\s+50,50")));
    // The summary by payment method ignores the filter: the 7,00 of TAXA is in it although that
    // row is not printed above.
    EXPECT_TRUE(texto.contains(QRegularExpression("DINHEIRO\\s+50,50\\s+7,00"))) << texto.toStdString();
}

TEST_F(CaixaTelaTest, AnEmptyPeriodPrintsZeroesAndThePreviousBalance) {
    abrir();
    periodo(antes.addDays(1), antes.addDays(2));
    QString texto;
    // Reads the prepared items directly instead of a PDF. Each item ends with a line break, so a
    // label and its value are found as two neighbouring lines.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) {
        for (int i = 0; i < r.pageCount(); ++i)
            for (const report::PreparedItem& item : r.pages[i])
                texto += r.itemText(item, i) + "\n";
    });
    tela->btnImprimir->click();
    forms::definirTratadorRelatorio({});
    EXPECT_TRUE(texto.contains("SALDO ANTERIOR:\n187,50")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ENTRADAS DO PERÍODO:\n0,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SALDO:\n187,50")) << texto.toStdString();
}

// Fills in both amounts on a debit plan and expects the plan to decide which one is kept.
TEST_F(CaixaTelaTest, ANewEntryOnADebitPlanIsStoredAsAnExpense) {
    abrir();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadCaixa>(d);
        EXPECT_EQ(e.windowTitle(), "Lançamento Financeiro - Inclusão");
        EXPECT_EQ(e.edtEmissao->text(), QDate::currentDate().toString(kData));
        e.edtHistorico->setText("CONTA DE AGUA");
        e.cbPlano->setCurrentIndex(e.cbPlano->findText("DESPESAS"));
        e.edtEntrada->setText("5,00");
        e.edtSaida->setText("33,10");
        e.aplicarPlano(true); // leaving the plan list
        EXPECT_TRUE(e.edtEntrada->isReadOnly());
        // DESPESAS has DC 'D', so the 5,00 typed as an entry is dropped and the 33,10 stays.
        EXPECT_EQ(e.edtEntrada->text(), "0,00");
        e.btnConfirmar->click(); // no account yet
        EXPECT_TRUE(mensagens.mostrou("Selecione a Conta!"));
        EXPECT_TRUE(e.isVisible());
        e.cbConta->setCurrentIndex(e.cbConta->findText("BANCO"));
        e.cbForma->setCurrentIndex(0);
        e.btnConfirmar->click();
    });
    tela->btnNovo->click();
    // The new row is code 6, type DD, with 33.10 as expense on account 11, the bank.
    EXPECT_EQ(escalar("SELECT TIPO_MOVIMENTO || '|' || ENTRADA || '|' || SAIDA || '|' || FKCONTA FROM CAIXA "
                      "WHERE CODIGO = 6")
                  .toString(),
              "DD|0.00|33.10|11");
    EXPECT_EQ(tela->lista->chaveAtual().toInt(), 6);
    // The old 7,00 plus the new 33,10.
    EXPECT_EQ(tela->lblSaida->text(), "40,10");
}

TEST_F(CaixaTelaTest, AChangedRowOpensWithTheAmountItsPlanTakesToday) {
    // Row 3 holds an entry of 10,50; its plan is turned into a debit plan next, so the amount and
    // the plan disagree when the window opens.
    exec("UPDATE CAIXA SET FKPLANO = 1 WHERE CODIGO = 3");
    exec("UPDATE PLANO SET DC = 'D' WHERE CODIGO = 1"); // the entry became an expense since
    abrir();
    tela->lista->selecionar(3);
    passos.push_back([](QDialog& d) {
        auto& e = como<TfrmCadCaixa>(d);
        EXPECT_EQ(e.windowTitle(), "Lançamento Financeiro - Alteração");
        EXPECT_EQ(e.edtHistorico->text(), "VENDA A");
        EXPECT_EQ(e.edtEntrada->text(), "10,50");
        // The old amount still shows but is locked, while the expense box is open for typing.
        EXPECT_TRUE(e.edtEntrada->isReadOnly());
        EXPECT_FALSE(e.edtSaida->isReadOnly());
        e.btnCancelar->click();
    });
    tela->btnAlterar->click();
    // Cancelling must leave the stored entry alone.
    EXPECT_EQ(escalar("SELECT ENTRADA FROM CAIXA WHERE CODIGO = 3").toString(), "10.5");
    EXPECT_EQ(tela->lista->chaveAtual().toInt(), 3);
}

TEST_F(CaixaTelaTest, AutomaticRowsAreRefusedAndTransfersGoAsPairs) {
    // A value in FKVENDA marks row 4 as made by a sale; the same TRANSFERENCIA on rows 3 and 5
    // makes them a pair.
    exec("UPDATE CAIXA SET FKVENDA = 9 WHERE CODIGO = 4");
    exec("UPDATE CAIXA SET TRANSFERENCIA = 3 WHERE CODIGO IN (3, 5)");
    abrir();
    tela->lista->selecionar(4);
    tela->btnAlterar->click();
    EXPECT_TRUE(mensagens.mostrou("Lançamento gerado pela venda nº 9\r\nNão pode ser alterado por esta "
                                  "tela!\r\nÉ necessário alterar a venda!"));
    tela->btnExcluir->click();
    // One refusal for the change and one for the deletion. The ASSERT also keeps last() below from
    // running on an empty list.
    ASSERT_EQ(mensagens.mostradas().size(), 2);
    EXPECT_EQ(mensagens.mostradas().last().tipo, Mensagens::Tipo::Erro);

    tela->lista->selecionar(5);
    mensagens.responderSim();
    tela->btnExcluir->click();
    EXPECT_TRUE(mensagens.mostrou("Deseja realmente excluir a conta?"));
    // Deleting row 5 took row 3 with it, so row 4 is left in the month and rows 1, 2 and 4 in the
    // table.
    EXPECT_EQ(codigos(), "4");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 3);
}

TEST_F(CaixaTelaTest, CommandsFollowTheRightsAndTheCompanySettings) {
    // As the buttons below show, the three flags stand for new, change and delete, in that order;
    // only change is granted.
    direitos(QStringLiteral("MnCaixa"), "N", "S", "N");
    exec("UPDATE EMPRESA SET OCULTAR_SALDO_ANTERIOR = 'S'");
    abrir();
    // The previous balance is hidden but still counts in the balance.
    EXPECT_FALSE(tela->lblSaldoAnterior->isVisibleTo(tela.get()));
    // Still 187,50 + 50,50 - 7,00, so hiding the label leaves the sum as it was.
    EXPECT_EQ(tela->lblSaldo->text(), "231,00");
    EXPECT_FALSE(tela->btnNovo->isVisibleTo(tela.get()));
    EXPECT_TRUE(tela->btnAlterar->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->btnExcluir->isVisibleTo(tela.get()));
    tela->lista->DBGrid1->setFocus();
    tecla(*tela, Qt::Key_F2); // a hidden command does nothing from its key either
    tecla(*tela, Qt::Key_Delete);
    // Neither key added or removed a row.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 5);
}

} // namespace

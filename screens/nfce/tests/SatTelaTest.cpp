/*
 * Drives the SAT screen and the NFC-e month closing through their own widgets and checks the rows,
 * captions and messages that result. The tests rely on the sales seeded by the fixture and change
 * rights or tables before the window that reads them is opened. Messages pile up in mensagens, so
 * a test that expects none, or an exact list, clears it after opening the screen.
 */
#include "SatTelaFixture.h"

namespace {

// The first tab shows 126, 124 and 123: the cancelled 125 has its own tab and 127 belongs to
// company 2. The total is 10.50 + 9.99 + 5.00 = 25.49, so a row leaking in from either would
// change it.
TEST_F(SatTelaTest, ListOfTheCompanyByTabTitleAndSearch) {
    abrir();
    EXPECT_EQ(numeros(), "126 124 123") << "series ascending, latest number first";
    EXPECT_EQ(tela->DBGrid1->horizontalHeaderItem(1)->text(), QString::fromUtf8(">>Número"));
    EXPECT_EQ(tela->lblDescricao->text(), QString::fromUtf8("Localizar <<Número>>"));
    EXPECT_EQ(tela->lblItem->text(), QStringLiteral("3 registros  "));
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("25,49"));
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(4)) << "the protocol column is hidden";
    // The list already opens sorted by this column, as the >> in its title shows, so one click is
    // enough to reverse it.
    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(numeros(), "123 124 126") << "a second click turns it ascending";

    // The search follows the sorted column, so the total column is chosen before typing; 10,5 then
    // finds the sale of 10.50.
    tela->DBGrid1->horizontalHeader()->sectionClicked(9);
    digitar(tela->edtLoc, QStringLiteral("10,5"));
    EXPECT_EQ(numeros(), "123");
    tela->DBGrid1->horizontalHeader()->sectionClicked(2);
    EXPECT_TRUE(tela->edtLoc->text().isEmpty()) << "the date column empties the search";
    // The search is empty by now; text left in it could hide 125, whose total is 25.00.
    tela->TabSet1->setCurrentIndex(2);
    EXPECT_EQ(numeros(), "125");
    EXPECT_EQ(tela->TabSet1->count(), 3);
    EXPECT_EQ(tela->TabSet1->tabText(1), QStringLiteral("Gravados"));

    // A period ending tomorrow is refused with the end-date message, the start today included.
    const QDate hoje = QDate::currentDate();
    tela->maskInicio->setText(hoje.toString(kData));
    tela->maskFim->setText(hoje.addDays(1).toString(kData));
    tela->btnFiltrar->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Data final não pode ser maior que a data atual!")));
}

TEST_F(SatTelaTest, HiddenCommandsDoNothingAndCancelNeedsTheEditRight) {
    direitos(QStringLiteral("MnNFCe"), "N", "N", "N");
    abrir();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Terminal não cadastrado!")))
        << "this computer has no terminal row: said, and the screen still opens";
    // Opening has already left the terminal message, which would break the check for an empty list
    // below.
    mensagens.limpar();
    EXPECT_FALSE(tela->btnCancelar->isVisible());
    for (int k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F8})
        tecla(*tela, k);
    // Calls the handler directly, past the hidden button, to prove that the handler itself refuses
    // without a message.
    tela->btnCancelarClick();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(tela->btnEnviar->isVisible());
    EXPECT_FALSE(tela->btnEnviarTodos->isVisible());
    EXPECT_FALSE(tela->btnEmail->isVisible());
    // Destroys the old screen before the rights change; abrir alone would build the new one while
    // the old one still exists.
    tela.reset();

    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    abrir();
    EXPECT_TRUE(tela->btnCancelar->isVisible());
}

// F10 previews as its caption says; the month closing's caption names the key that opens it.
TEST_F(SatTelaTest, PreviewOfARecordWithoutXmlNamesItsNumber) {
    abrir();
    // The preview acts on the first row, which has to be code 4, the sale seeded without XML. The
    // message names its NUMERO, 4 + 900 = 904, and not the CF-e number 126.
    ASSERT_EQ(tela->linhas().first().numeroCfe, 126);
    EXPECT_EQ(tela->btnVisualizar->text(), QStringLiteral("F10 | Visualizar"));
    EXPECT_EQ(tela->btnFecharMes->text(), QString::fromUtf8("F11 | Fechar\nMês"));
    tecla(*tela, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Erro XML não encontrado CFe.904")))
        << mensagens.textos().join('|').toStdString();
}

// F2 on a cancelled CF-e says it is cancelled, not that it never reached the device.
TEST_F(SatTelaTest, CancelOfACancelledCFeSaysSo) {
    // The right to edit is granted so that the key gets as far as the check of the sale's
    // situation.
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    abrir();
    mensagens.limpar();
    tela->TabSet1->setCurrentIndex(2);
    ASSERT_EQ(numeros(), "125");
    tecla(*tela, Qt::Key_F2);
    // Compares the whole list, so a second message after the right one fails the test as well.
    EXPECT_EQ(mensagens.textos(), QStringList{QString::fromUtf8("Este CFe já está cancelado!")});
}

TEST_F(SatTelaTest, MonthClosingOpensThePanelAndRefusesAPeriodAcrossMonths) {
    abrir();
    tecla(*tela, Qt::Key_F11);
    ASSERT_TRUE(tela->pnExportar->isVisible());
    // First day of the month: on the 17th it adds 1 - 17 = -16 days.
    const QDate inicio = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    EXPECT_TRUE(
        tela->edtArquivo->text().endsWith(inicio.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".zip")))
        << tela->edtArquivo->text().toStdString();
    // Moves just the start, to the 15th of the previous month, so that the period covers two
    // months while both dates remain valid.
    tela->maskInicio->setText(inicio.addMonths(-1).addDays(14).toString(kData));
    tela->BitBtn1->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Período inválido!")));
    mensagens.limpar();
    tela->edtEmail->setEditText(QString());
    tela->Button1->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Informe o e-mail do contador!")));
    tela->BitBtn2->click();
    EXPECT_FALSE(tela->pnExportar->isVisible());
}

} // namespace

namespace {

// The NFC-e list's month closing: transmitted NFC-e whose total differs from their items are named first;
// the package window refuses a period across months.
TEST_F(SatTelaTest, NFCeMonthClosingNamesDivergentTotalsAndRefusesAPeriodAcrossMonths) {
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'N'");
    // Gives sale 1 a single item of 5 against its total of 10.50. The sale has NUMERO 901, which
    // is the number the message has to name.
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, VDESCONTO, "
         "OUTROS) "
         "VALUES (1, 1, 1, 5, 1, 5, 5, 0, 0)");
    const QDate hoje = QDate::currentDate();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    abrirPacoteNFCe(*contexto, nullptr, inicio, hoje, false);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Recupere a(s) NFCe:\r\n\r\n901")))
        << mensagens.textos().join('|').toStdString();
    mensagens.limpar();

    TfrmPacoteNFCe janela(*contexto, inicio.addMonths(-1).addDays(14), hoje);
    janela.BitBtn1->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Período inválido!")))
        << mensagens.textos().join('|').toStdString();
}

} // namespace

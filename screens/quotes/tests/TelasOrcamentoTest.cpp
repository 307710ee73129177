/*
 * Drives the quote list and its editor with keys and typed text, then compares the screen, the
 * messages shown and the stored rows. A key that opens a dialog does not return until that dialog
 * closes, so the work inside it is queued in `passos` beforehand and each step ends by closing its
 * dialog. Answers to questions are queued in the same way, with responderSim() before the key that
 * asks. Screen values use a decimal comma and database values a point.
 */
#include "TelasOrcamentoFixture.h"

namespace {

TEST_F(TelasOrcamentoTest, ANewQuoteIsWrittenByKeyboardSavedAndFinalised) {
    auto tela = lista();
    // Queued now, run when the F2 after this block opens the editor.
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOrcamento>(d);
        EXPECT_EQ(e.windowTitle(), "Lançamento de Orçamento");
        EXPECT_EQ(e.cbVendedor->currentText(), "ANA VENDEDORA");
        // Part of the name, then leaving the field takes the first match's copies.
        digitar(e.edtCliente, "mar");
        // Inside a step, a failed ASSERT leaves just the lambda; the test body after it still
        // runs.
        ASSERT_FALSE(e.grdClientes->isHidden());
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(e.edtCliente->text(), "MARIA DA SILVA");
        EXPECT_EQ(e.edtCidade->text(), "CAMPINAS");
        EXPECT_EQ(e.cbUF->currentText(), "SP");
        // F3 with no lines is refused; the barcode box adds 3 units.
        tecla(e, Qt::Key_F3);
        EXPECT_TRUE(mensagens.mostrou("Informe os Itens do Orçamento!"));
        tecla(e, Qt::Key_F11);
        EXPECT_EQ(e.focusWidget(), e.EdtProduto);
        // Quantity and barcode in one entry: 3 x 10,00 gives the 30,00 checked in the line and in
        // the subtotal.
        QTest::keyClicks(e.EdtProduto, "3*789");
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(e.EdtProduto->text(), "");
        ASSERT_EQ(e.itens().size(), 1);
        EXPECT_EQ(e.grdItens->item(0, TfrmCadOrcamento::ColTotal)->text(), "30,00");
        EXPECT_EQ(e.edtSubtotal->text(), "30,00");
        // An unknown barcode keeps the box's text.
        QTest::keyClicks(e.EdtProduto, "000");
        tecla(e, Qt::Key_Return);
        EXPECT_TRUE(mensagens.mostrou("Produto não encontrado!"));
        EXPECT_EQ(e.EdtProduto->text(), "000");
        // A discount above the subtotal is refused; 10 % is 3,00.
        e.edtDesconto->setFocus();
        // One real above the subtotal of 30,00, so it must be refused.
        e.edtDesconto->setText("31,00");
        tecla(e, Qt::Key_Tab);
        EXPECT_TRUE(mensagens.mostrou("Desconto maior que o subtotal do orçamento!"));
        e.edtPercentual->setFocus();
        e.edtPercentual->setText("10");
        tecla(e, Qt::Key_Tab);
        // 30,00 less 10 % is 27,00, which also shows that the refused 31,00 left nothing behind.
        EXPECT_EQ(e.edtTotal->text(), "27,00");
        tecla(e, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou("Orçamento Salvo com Sucesso!"));
        mensagens.responderSim(); // finalise
        mensagens.responderSim(); // leave
        tecla(e, Qt::Key_F3);
        EXPECT_FALSE(e.isVisible());
    });
    tecla(*tela, Qt::Key_F2);
    // The columns are joined into one text, and since joining with a null gives null, a column
    // left unfilled fails the comparison too.
    EXPECT_EQ(
        escalar("SELECT CLIENTE || '|' || CIDADE || '|' || FK_CLIENTE || '|' || SUBTOTAL || '|' || DESCONTO "
                "|| '|' || TOTAL || '|' || SITUACAO FROM ORCAMENTO")
            .toString(),
        "MARIA DA SILVA|CAMPINAS|9|30.00|3.00|27.00|F");
    // The quote's discount is also stored on its lines; with a single line, that line carries the
    // whole 3.00.
    EXPECT_EQ(escalar("SELECT QTD || '|' || DESCONTO FROM ORCAMENTO_ITEM").toString(), "3.000|3.00");
    ASSERT_EQ(tela->linhas().size(), 1);
    // The list already shows the new total without F5, so it was read again after the editor
    // closed.
    EXPECT_EQ(tela->lblTotal->text(), "27,00");
}

TEST_F(TelasOrcamentoTest, LinesTypedInTheGridArePricedCheckedAndDeleted) {
    orcamento(1, "A");
    auto tela = lista();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOrcamento>(d);
        ASSERT_EQ(e.grdItens->rowCount(), 2); // the line and the empty row of a new one
        // A refused quantity puts back the earlier value, 1, and the line stays usable.
        e.grdItens->item(0, TfrmCadOrcamento::ColQtd)->setText("10000");
        EXPECT_TRUE(mensagens.mostrou("Quantidade maior que o permitido!"));
        EXPECT_EQ(e.grdItens->item(0, TfrmCadOrcamento::ColQtd)->text(), "1");
        e.grdItens->item(0, TfrmCadOrcamento::ColPreco)->setText("-1");
        EXPECT_TRUE(mensagens.mostrou("Valor Inválido!"));
        // 2,5 x 10,00 is 25,00, so the refused price of -1 did not replace the 10,00.
        e.grdItens->item(0, TfrmCadOrcamento::ColQtd)->setText("2,5");
        EXPECT_EQ(e.grdItens->item(0, TfrmCadOrcamento::ColTotal)->text(), "25,00");
        // A product code typed in the new row takes its price.
        e.grdItens->item(1, TfrmCadOrcamento::ColCodigo)->setText("5");
        ASSERT_EQ(e.itens().size(), 2);
        EXPECT_EQ(e.itens()[1].PRECO.toString(2), "10.00");
        // The line of 25,00 plus the new one, which comes in as 1 x 10,00.
        EXPECT_EQ(e.edtSubtotal->text(), "35,00");
        e.grdItens->setFocus();
        // Delete acts on the current row, here the line of 25,00. The queued yes confirms it, and
        // the subtotal falls from 35,00 to 10,00.
        e.grdItens->setCurrentCell(0, TfrmCadOrcamento::ColTotal);
        mensagens.responderSim();
        tecla(e, Qt::Key_Delete);
        ASSERT_EQ(e.itens().size(), 1);
        EXPECT_EQ(e.edtSubtotal->text(), "10,00");
        mensagens.responderSim();
        tecla(e, Qt::Key_Escape);
    });
    tecla(*tela, Qt::Key_F3);
    // The join counts the stored lines beside the stored subtotal; neither the second line nor the
    // 35,00 reached in between may remain.
    EXPECT_EQ(escalar("SELECT SUBTOTAL || '|' || COUNT(*) FROM ORCAMENTO o JOIN ORCAMENTO_ITEM i ON "
                      "i.FK_ORCAMENTO = o.CODIGO GROUP BY SUBTOTAL")
                  .toString(),
              "10.00|1");
}

// F7 opens a finished quote for reading. Besides the disabled controls, the keys are tried as
// well, since a shortcut could act without its button.
TEST_F(TelasOrcamentoTest, ViewModeIsReadOnly) {
    orcamento(1, "F");
    auto tela = lista();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOrcamento>(d);
        EXPECT_FALSE(e.btnSalvar->isEnabled());
        EXPECT_FALSE(e.btnFinalizar->isEnabled());
        EXPECT_FALSE(e.pnlCabecalho->isEnabled());
        EXPECT_EQ(e.grdItens->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(e.grdItens->rowCount(), 1); // no row for a new line
        e.grdItens->setFocus();
        e.grdItens->setCurrentCell(0, 0);
        // Neither key may even ask or refuse something, so the list of messages has to be empty
        // afterwards.
        tecla(e, Qt::Key_Delete);
        tecla(e, Qt::Key_F2);
        EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
        // The yes is queued after that check, so it is there for the question on leaving and not
        // for one raised by Delete or F2.
        mensagens.responderSim();
        tecla(e, Qt::Key_Escape);
    });
    tecla(*tela, Qt::Key_F7);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ORCAMENTO_ITEM").toInt(), 1);
    EXPECT_EQ(situacao(1), "F");
}

TEST_F(TelasOrcamentoTest, StatusRulesOfAlterAndCancel) {
    // One quote in each state that restricts altering: cancelled, imported and final.
    orcamento(1, "C");
    orcamento(2, "I");
    orcamento(3, "F");
    auto tela = lista();
    ASSERT_EQ(tela->linhas().size(), 3);
    tela->selecionar(1);
    tecla(*tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Orçamento Cancelado não pode ser Alterado!"));
    tecla(*tela, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("Orçamento já está CANCELADO!"));
    // Reopened, an imported quote could be imported again.
    tela->selecionar(2);
    tecla(*tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Orçamento Importado não pode ser Alterado!"));
    EXPECT_EQ(situacao(2), "I");
    // A final quote reopens after the question; its save stores "A".
    tela->selecionar(3);
    // Answers the question about reopening, which comes before the editor and so before the step
    // queued next.
    mensagens.responderSim();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOrcamento>(d);
        EXPECT_EQ(e.modo(), TfrmCadOrcamento::Modo::Alterar);
        tecla(e, Qt::Key_F2);
        // A second yes, for the question on leaving the editor.
        mensagens.responderSim();
        tecla(e, Qt::Key_Escape);
    });
    tecla(*tela, Qt::Key_F3);
    EXPECT_EQ(situacao(3), "A");
    // Quote 3 is open again by now, so F4 asks for confirmation and cancels it, where quote 1 was
    // refused.
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("Orçamento Cancelado Com Sucesso!"));
    EXPECT_EQ(situacao(3), "C");
}

TEST_F(TelasOrcamentoTest, ListFiltersByTotalAndStatusTab) {
    // The totals lie around the 100,5 searched below: 99.99 falls out, while 100.50 and 250 stay.
    // The search on this column therefore means "from this total up", compared as a number and not
    // as text.
    orcamento(1, "A", "99.99");
    orcamento(2, "I", "100.50");
    orcamento(3, "F", "250");
    auto tela = lista();
    tela->escolherColuna(6);
    EXPECT_EQ(tela->lblLocalizar->text(), "Localizar <<Total>>");
    EXPECT_EQ(tela->DBGrid1->horizontalHeaderItem(6)->text(), ">>Total");
    digitar(tela->edtLoc, "100,5x");
    EXPECT_EQ(tela->edtLoc->text(), "100,5"); // letters are not taken
    ASSERT_EQ(tela->linhas().size(), 2);
    EXPECT_EQ(tela->linhas()[0].codigo, 2);
    // The tab narrows the search already typed: of the two quotes left, the one with state "I"
    // remains, and the total label drops to its 100,50.
    tela->tabSituacao->setCurrentIndex(4); // "Importado"
    ASSERT_EQ(tela->linhas().size(), 1);
    EXPECT_EQ(tela->linhas()[0].situacao, "I");
    EXPECT_EQ(tela->lblTotal->text(), "100,50");
    // A quote of another company never shows.
    exec("INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, CLIENTE, TOTAL, SITUACAO) VALUES (4, CURRENT_DATE, "
         "2, "
         "'OUTRA', 500, 'I')");
    // The added quote fits both the tab and the search, with 500 and state "I", so nothing but its
    // company can keep it out of the refreshed list.
    tecla(*tela, Qt::Key_F5);
    EXPECT_EQ(tela->linhas().size(), 1);
}

TEST_F(TelasOrcamentoTest, TheEditorFitsA1366x768Screen) {
    TfrmCadOrcamento e(*contexto, TfrmCadOrcamento::Modo::Novo);
    e.show();
    QCoreApplication::processEvents();
    // Asking for a size of 0 x 0 returns the smallest size that the layout accepts, which must not
    // exceed 1366 x 698.
    const QSize minimo = QLayout::closestAcceptableSize(&e, QSize(0, 0));
    EXPECT_LE(minimo.width(), 1366);
    EXPECT_LE(minimo.height(), 768 - 70);
    // boundedTo() takes the smaller value of each side, so the window shrinks to the limit but
    // does not grow. The events processed next let the layout place the buttons before they are
    // measured.
    e.resize(QSize(1366, 768 - 70).boundedTo(e.size()));
    QCoreApplication::processEvents();
    for (QPushButton* b : e.findChildren<QPushButton*>()) {
        // Buttons hidden inside the editor have no place on the screen to check.
        if (b->isVisibleTo(&e)) {
            // mapTo() brings the button's corner into window coordinates, since its own position
            // is relative to its parent panel. The whole button must lie inside, not just its
            // corner.
            EXPECT_TRUE(e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size())))
                << b->objectName().toStdString();
        }
    }
    e.hide();
}

// Sunday counts as the last day of the week: the 20th goes back six days to the 14th, while a
// Monday is its own start.
TEST_F(TelasOrcamentoTest, TheWeekStartsOnMonday) {
    EXPECT_EQ(TfrmOrcamento::inicioSemana(QDate(2026, 12, 14)), QDate(2026, 12, 14)); // Monday
    EXPECT_EQ(TfrmOrcamento::inicioSemana(QDate(2026, 12, 20)), QDate(2026, 12, 14)); // Sunday
}

TEST_F(TelasOrcamentoTest, ReceiptIsKeptAsTextAndWhatsappQueuesTheNumber) {
    orcamento(7, "F", "10", "19988887777");
    auto tela = lista();
    tecla(*tela, Qt::Key_F6);
    EXPECT_TRUE(tela->pnlImprimir->isVisible());
    // The receipt printer's version is also written to a text file in the program folder, which
    // the test reads back. Code 7 is padded there to four digits, "0007", but not in the PDF's
    // name checked at the end.
    tela->btnBobina->click();
    QFile f(pastaPrograma() + "/orcamento.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("*** ORÇAMENTO No. 0007 ***"));

    // Nine digits are refused; the proposed number is the quote's mobile.
    passos.push_back([](QDialog& d) {
        auto& p = como<QInputDialog>(d);
        EXPECT_EQ(p.textValue(), "19988887777");
        // The proposed number without its two-digit area code, so nine digits instead of eleven.
        p.setTextValue("988887777");
        p.accept();
    });
    tecla(*tela, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou("Numero de Celular Inválido!"));
    // The refusal must come before anything is queued.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MENSAGEM_ZAP").toInt(), 0);
    passos.push_back([](QDialog& d) {
        auto& p = como<QInputDialog>(d);
        p.setTextValue("(11) 98765-4321");
        p.accept();
    });
    tecla(*tela, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou("Solicatação enviada com sucesso!"));
    // Punctuation is dropped and the country code put in front: "(11) 98765-4321" becomes
    // 11987654321 and then 5511987654321, followed by the "@c.us" ending. The name comes from the
    // quote's customer.
    EXPECT_EQ(escalar("SELECT FONE || '|' || ORIGEM || '|' || NOME FROM MENSAGEM_ZAP").toString(),
              "5511987654321@c.us|ORCAMENTO|JOSE");
    EXPECT_TRUE(QFile::exists(pastaPrograma() + "/Temp/ORCAMENTO7.pdf"));
}

} // namespace

/*
 * Exercises the title list and the dialogs it opens: sorting, paging, settlement, reversal,
 * printing, batches, registration, keys and rights. Dialogs are answered by functions queued in
 * passos and questions by answers queued in mensagens, and both must be queued before the click
 * that needs them, as the click comes back after the dialog has closed. Results are then checked
 * in the window and again in the database, which shows whether the change was stored or just
 * displayed.
 */
#include "TitulosTelaFixture.h"

namespace {

// Follows one list through ordering, search and the tabs. The search typed midway stays in force
// when the tab changes.
TEST_F(TitulosTelaTest, ListSortsSearchesAndFiltersByTab) {
    abrir<TfrmConsReceber>();
    EXPECT_EQ(tela->windowTitle(), "Contas à Receber");
    EXPECT_EQ(codigos(), "1,2,3");
    // The marker in the header shows the column that the list is ordered by when it opens.
    EXPECT_EQ(tela->grade->horizontalHeaderItem(1)->text(), ">>Número");
    EXPECT_EQ(tela->lblTotalAberto->text(), "350,00");
    EXPECT_EQ(tela->lblRegistros->text(), "3 registros ");
    // The header's signal is raised directly in place of a mouse click. On the column already in
    // use it turns the order round, and a second time brings it back.
    tela->grade->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(codigos(), "3,2,1");
    tela->grade->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(codigos(), "1,2,3");
    tela->grade->horizontalHeader()->sectionClicked(7); // "Valor"
    EXPECT_EQ(tela->grpLocalizar->title(), "Localizar <<Valor>>");
    // The search on an amount keeps titles from that amount upward: 100 and 200 stay, 50 goes.
    digitar(tela->edtLoc, "100,00");
    EXPECT_EQ(codigos(), "1,2");
    tela->tabSituacao->setCurrentIndex(2); // "Atrasadas"
    EXPECT_EQ(codigos(), "1");
    EXPECT_FALSE(tela->grade->isColumnHidden(0));
    // An overdue title is written in red.
    EXPECT_EQ(tela->grade->item(0, 1)->foreground().color(), QColor(255, 0, 0));
    tela->tabSituacao->setCurrentIndex(3); // "Recebidas"
    EXPECT_EQ(codigos(), "");
    // Column 0 is there while titles are open and goes away on the tab of received ones.
    EXPECT_TRUE(tela->grade->isColumnHidden(0));
    EXPECT_EQ(tela->lblRegistros->text(), "");
}

TEST_F(TitulosTelaTest, ALongListShowsItsFirstRowsAndBringsTheRestWithItsTotals) {
    // The block adds titles 4 to 700, which is 697 titles of 1,00. With the 350,00 of the fixture
    // the total is 1.047,00 over 700 titles. They must exist before the window opens, since
    // opening reads the first rows.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 4; BEGIN WHILE (I <= 700) DO BEGIN INSERT INTO CRECEBER "
         "(CODIGO, "
         "FKEMPRESA, FKCLIENTE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, JUROS, VRECEBIDO, VL_RESTANTE, "
         "SITUACAO, "
         "TIPO, FLAG) VALUES (:I, 1, 5, CURRENT_DATE, 'DOC', CURRENT_DATE, 1, 0, 0, 0, 1, 'A', 'T', 'N'); "
         "I = I + 1; END END");
    abrir<TfrmConsReceber>();
    EXPECT_EQ(tela->lista().titulos.size(), 300);
    // Until the summary is computed the total shows dots, and the count says just that there are
    // more than the 300 rows read.
    EXPECT_EQ(tela->lblTotalAberto->text(), "...");
    EXPECT_EQ(tela->lblRegistros->text(), "300+ registros ");
    // Called directly so that the test need not wait for the window to bring the summary by
    // itself.
    tela->atualizarResumo();
    EXPECT_EQ(tela->lblTotalAberto->text(), "1.047,00");
    EXPECT_EQ(tela->lblRegistros->text(), "700 registros ");
    // Scrolling to the end reads the next rows; F5 on a title far down finds it again.
    tela->grade->verticalScrollBar()->setValue(tela->grade->verticalScrollBar()->maximum());
    // Each read brings 300 more rows: 300, then 600, then the last 100.
    EXPECT_EQ(tela->lista().titulos.size(), 600);
    // Title 650 is beyond the 600 rows loaded, so selecting it has to read on. The refresh must
    // then find it again instead of falling back to the first page.
    tela->selecionar(650);
    EXPECT_EQ(tela->atual()->codigo, 650);
    tela->btnAtualizar->click();
    EXPECT_EQ(tela->atual()->codigo, 650);
    EXPECT_EQ(tela->lista().titulos.size(), 700);
}

TEST_F(TitulosTelaTest, SettlingAndReversingFromTheList) {
    abrir<TfrmConsReceber>();
    tela->selecionar(1);
    // The cast to a reference throws if another kind of dialog opens, so a wrong window can't pass
    // unnoticed.
    passos.push_back([](QDialog& d) {
        auto& b = dynamic_cast<TfrmBaixaTitulo&>(d);
        EXPECT_EQ(b.windowTitle(), "Baixar - Contas à Receber");
        EXPECT_EQ(b.edtValorParcela->text(), "100,00");
        QStringList rotulos;
        for (const QLabel* l : b.findChildren<QLabel*>())
            rotulos << l->text();
        EXPECT_TRUE(rotulos.contains("Valor à Receber:")) << rotulos.join('|').toStdString();
        // An interest rate beyond any amount is refused and the figures stay.
        b.edtPercJuros->setText("9999999999999999");
        // setText doesn't raise editingFinished, so the signal is raised by hand to run the
        // recomputation.
        b.edtPercJuros->editingFinished();
        EXPECT_EQ(b.lblSaldoComJuros->text(), "100,00");
        // The refused text stays in the box, and each recomputation reads all the boxes, so it has
        // to be replaced before anything else can work.
        b.edtPercJuros->setText("0");
        b.edtPercJuros->editingFinished();
        b.btnSalvar->click();
        EXPECT_TRUE(b.isVisible()); // no plan yet
        b.cbPlano->setCurrentIndex(b.cbPlano->findText("RECEITAS"));
        // No editingFinished follows this text; saving reads the box again by itself.
        b.edtValorRecebido->setText("40,00");
        b.btnSalvar->click();
    });
    mensagens.responderNao(); // no receipt
    tela->btnBaixar->click();
    EXPECT_TRUE(mensagens.mostrou("Valor fora da faixa aceita."));
    EXPECT_TRUE(mensagens.mostrou("Digite PLANO DE CONTAS!"));
    EXPECT_TRUE(mensagens.mostrou("Baixa de título efetuada com sucesso!\r\nDeseja Imprimir Comprovante?"));
    // 40 paid of 100 leaves 60, and the title becomes partly paid.
    EXPECT_EQ(titulo(1), "P 60.00");
    EXPECT_EQ(escalar("SELECT SUM(ENTRADA) || '' FROM CAIXA").toString(), "40.00");
    ASSERT_EQ(tela->gradeBaixas->rowCount(), 1);
    EXPECT_EQ(tela->gradeBaixas->item(0, 4)->text(), "40,00");

    // A settled title's delete is refused before anyone is asked for a password.
    const auto abertas = janelas.size();
    // Delete acts on the title list, so the focus is put there first. The count of windows opened
    // so far was taken before the key.
    tela->grade->setFocus();
    tecla(*tela, Qt::Key_Delete);
    EXPECT_TRUE(mensagens.mostrou("Não é possivel excluir conta baixada!"));
    EXPECT_EQ(janelas.size(), abertas);

    // Answers the question that comes before a reversal.
    mensagens.responderSim();
    tela->btnEstornar->click();
    EXPECT_TRUE(mensagens.mostrou("Estorno de título efetuado com sucesso!"));
    // The reversal gives the title its whole balance back and also removes the cash entry made by
    // the payment.
    EXPECT_EQ(titulo(1), "A 100.00");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
}

TEST_F(TitulosTelaTest, TheListTheBookletAndTheReceiptPrint) {
    QString texto;
    // Takes the prepared pages in place of a preview. Each item ends with a line break, so that a
    // check can tell where an amount ends.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) {
        for (int i = 0; i < r.pageCount(); ++i)
            for (const report::PreparedItem& item : r.pages[i])
                texto += r.itemText(item, i) + "\n";
    });
    abrir<TfrmConsReceber>();
    tela->tabSituacao->setCurrentIndex(1); // "À Receber"
    tela->btnImprimir->click();
    EXPECT_TRUE(texto.contains(" SITUAÇÃO:À Receber | ORDENADO: Número")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("MARIA CLIENTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("350,00")) << texto.toStdString();

    // The booklet prints the marked open titles only.
    texto.clear();
    // The argument is a row counted from zero, so 1 is the second row. The click marks the title,
    // and the selection is a separate step.
    tela->cliqueTitulo(1); // title 2
    tela->selecionar(2);
    tela->btnCarne->click();
    // isVisibleTo asks whether the panel would show within its window, and doesn't depend on the
    // window itself being on screen.
    ASSERT_TRUE(tela->pnlCarne->isVisibleTo(tela.get()));
    tela->btnCarneVisualizar->click();
    EXPECT_TRUE(texto.contains("200,00")) << texto.toStdString();
    // The text would hold this ending if title 3 were printed, or if the total were the 350,00 of
    // the whole list.
    EXPECT_FALSE(texto.contains("50,00\n")) << texto.toStdString();

    texto.clear();
    passos.push_back([](QDialog& d) {
        auto& b = dynamic_cast<TfrmBaixaTitulo&>(d);
        b.cbPlano->setCurrentIndex(b.cbPlano->findText("RECEITAS"));
        b.edtValorRecebido->setText("200");
        b.btnSalvar->click();
    });
    mensagens.responderSim(); // the receipt
    tela->btnBaixar->click();
    // The handler writes into a local string, so it is removed before that string goes out of
    // scope.
    forms::definirTratadorRelatorio({});
    EXPECT_TRUE(texto.contains("COMPROVANTE DE RECEBIMENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Cliente: MARIA CLIENTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("200,00")) << texto.toStdString();
}

TEST_F(TitulosTelaTest, BatchSettlementOfTheMarkedTitles) {
    abrir<TfrmConsReceber>();
    tela->tabSituacao->setCurrentIndex(1); // "À Receber"
    // The first click comes with no customer chosen, and must be refused before any dialog opens.
    tela->btnLote->click();
    EXPECT_TRUE(mensagens.mostrou("Selecione o Cliente!"));
    tela->cbPessoa->setCurrentIndex(tela->cbPessoa->findData(5));
    // Qt raises activated for a choice made by the user, not for setCurrentIndex, so it is raised
    // here to make the window react.
    tela->cbPessoa->activated(tela->cbPessoa->currentIndex());
    tela->cliqueTitulo(0);
    tela->cliqueTitulo(1);
    // Marks are written to the database as soon as a row is clicked, so they can be counted there
    // before the batch starts.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'").toInt(), 2);
    passos.push_back([](QDialog& d) {
        auto& l = dynamic_cast<TfrmBaixaLote&>(d);
        EXPECT_EQ(l.edtSaldo->text(), "300,00");
        l.cbPlano->setCurrentIndex(l.cbPlano->findText("RECEITAS"));
        l.cbForma->setCurrentIndex(0);
        // Half of the 300,00 is paid. Title 1 takes its 100 and is settled; title 2 takes the
        // remaining 50 and still owes 150.
        l.edtRecebido->setText("150,00");
        l.btnSalvar->click();
    });
    QString recibo;
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) {
        for (int i = 0; i < r.pageCount(); ++i)
            for (const report::PreparedItem& item : r.pages[i])
                recibo += r.itemText(item, i) + "\n";
    });
    mensagens.responderSim();
    tela->btnLote->click();
    forms::definirTratadorRelatorio({});
    EXPECT_TRUE(recibo.contains("COMPROVANTE DE RECEBIMENTO EM LOTE")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("Cliente: MARIA CLIENTE")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("150,00")) << recibo.toStdString();
    EXPECT_EQ(titulo(1), "T 0.00");
    EXPECT_EQ(titulo(2), "P 150.00");
    // A finished batch clears its marks, or the same titles would be proposed again.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'").toInt(), 0);
    EXPECT_EQ(escalar("SELECT SUM(ENTRADA) || '' FROM CAIXA").toString(), "150.00");
}

TEST_F(TitulosTelaTest, NewTitleWithInstalmentsFromTheRegister) {
    abrir<TfrmConsReceber>();
    passos.push_back([this](QDialog& d) {
        auto& c = dynamic_cast<TfrmCadTitulo&>(d);
        EXPECT_EQ(c.windowTitle(), "Cadastro de Contas à Receber");
        // The first save comes with the form still blank, to draw the refusal about the customer.
        // The dialog stays open and is filled in next.
        c.btnSalvar->click();
        c.cbPessoa->setCurrentIndex(c.cbPessoa->findData(5));
        c.edtDocumento->setText("CARNE 1");
        // The last day of January makes the monthly instalments cross months that have no 31st.
        c.edtVencimento->setText(QDate(hoje.year(), 1, 31).toString(kData));
        c.edtValor->setText("1.234,50");
        c.edtParcelas->setValue(3);
        c.btnSalvar->click();
    });
    tela->btnNovo->click();
    EXPECT_TRUE(mensagens.mostrou("Digite o Cliente!"));
    // The amount is not divided: three instalments give three titles of 1.234,50 each.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE DOC = 'CARNE 1' AND VALOR = 1234.5").toInt(), 3);
    EXPECT_EQ(tela->atual()->doc, "CARNE 1");
}

// Each side's windows share the context's service of that side, never the other side's.
TEST_F(TitulosTelaTest, EachSideTakesItsOwnServiceFromTheContext) {
    using ortaga::financeiro::Lado;
    abrir<TfrmConsReceber>();
    ortaga::financeiro::Titulos* receber = &tela->servico();
    EXPECT_EQ(receber->lado(), Lado::Receber);
    // The window must work on the very object that the context holds, not on a copy or a second
    // one.
    EXPECT_EQ(receber, contexto->servicoDefinido<ortaga::financeiro::TitulosReceber>());
    abrir<TfrmConsPagar>();
    EXPECT_EQ(tela->servico().lado(), Lado::Pagar);
    // Opening the payables destroyed the first window, but its service belongs to the context, so
    // the kept pointer can still be compared.
    EXPECT_NE(&tela->servico(), receber);
    EXPECT_EQ(codigos(), "") << "the payables list reads no receivable";
    abrir<TfrmConsReceber>();
    EXPECT_EQ(&tela->servico(), receber);
    EXPECT_EQ(codigos(), "1,2,3");
}

// Payables: F8 reverses the current payment and only that; the batch settlement is F11, as its button says.
TEST_F(TitulosTelaTest, PayablesKeysDoWhatTheirButtonsSay) {
    exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, JUROS, "
         "VLPAGO, VL_RESTANTE, SITUACAO, FLAG) VALUES (1, 1, 6, CURRENT_DATE, 'NF 1', CURRENT_DATE, 100, 0, "
         "0, 0, 100, 'A', 'N')");
    abrir<TfrmConsPagar>();
    tela->tabSituacao->setCurrentIndex(1); // "À Pagar"
    EXPECT_EQ(tela->btnLote->text(), "F11 | Baixar Lote");
    EXPECT_EQ(tela->btnEstornar->text(), "F8 | Estornar");
    // Looks through each visible button, so a new one that also claims F8 in its text fails here.
    for (QPushButton* b : tela->findChildren<QPushButton*>()) {
        if (b != tela->btnEstornar && b->isVisibleTo(tela.get())) {
            EXPECT_FALSE(b->text().startsWith("F8 ")) << b->text().toStdString();
        }
    }

    // On the titles page F8 neither reverses nor starts a batch.
    tela->grade->setFocus();
    // With the focus on the titles there is no current payment to reverse. The batch message
    // stands in for the batch itself, as no supplier is chosen.
    tecla(*tela, Qt::Key_F8);
    EXPECT_FALSE(mensagens.mostrou("Selecione o fornecedor!"));
    tecla(*tela, Qt::Key_F11);
    EXPECT_TRUE(mensagens.mostrou("Selecione o fornecedor!"));

    // A payment, then F8 on the payments page reverses it.
    passos.push_back([](QDialog& d) {
        auto& b = dynamic_cast<TfrmBaixaTitulo&>(d);
        b.cbPlano->setCurrentIndex(b.cbPlano->findText("DESPESAS"));
        b.edtValorRecebido->setText("30");
        b.btnSalvar->click();
    });
    // Settling a payable offers no receipt, so no answer has to be queued for a question here.
    tela->btnBaixar->click();
    EXPECT_EQ(escalar("SELECT SITUACAO || ' ' || VL_RESTANTE FROM CPAGAR").toString(), "P 70.00");
    tela->paginas->setCurrentIndex(1);
    ASSERT_EQ(tela->gradeBaixas->rowCount(), 1);
    // The key acts on the current payment, so the page, the row and the focus are all set before
    // it is pressed.
    tela->gradeBaixas->setCurrentCell(0, 0);
    tela->gradeBaixas->setFocus();
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F8);
    EXPECT_TRUE(mensagens.mostrou("Estorno de título efetuado com sucesso!"));
    EXPECT_EQ(escalar("SELECT SITUACAO || ' ' || VL_RESTANTE FROM CPAGAR").toString(), "A 100.00");
}

TEST_F(TitulosTelaTest, WithoutTheEditRightNothingIsSettledOrMarked) {
    // Replaces the rights given by SetUp, and does so before the window that goes by them is
    // built.
    direitos(QStringLiteral("MnCR"), "N", "N", "N");
    abrir<TfrmConsReceber>();
    EXPECT_FALSE(tela->btnNovo->isVisibleTo(tela.get()));
    EXPECT_FALSE(tela->btnAlterar->isVisibleTo(tela.get()));
    tela->cliqueTitulo(0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'").toInt(), 0);
    // The button is clicked from code, so this checks the action itself. No dialog may open and no
    // payment may be stored.
    tela->btnBaixar->click();
    EXPECT_TRUE(janelas.isEmpty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRRECEBIMENTO").toInt(), 0);
}

} // namespace

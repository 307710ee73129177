/*
 * Drives the service-order screens by keys and clicks and checks the labels, the messages and the
 * rows left in the database. An editor opened from the list blocks the key press that opened it,
 * so its steps are queued in passos beforehand and run while that press is still being handled;
 * they end by closing the editor. Answers to questions are likewise queued in mensagens before the
 * key that asks. Database checks after the key press therefore see the finished order.
 */
#include "TelasOSFixture.h"

namespace {

// Follows one order through its life: customer, part, service, discount, start and finish of the
// service, save, finalise and finally cancel. The later checks build on the state left by the
// earlier ones.
TEST_F(TelasOSTest, AnOrderIsWrittenByKeyboardAndFinished) {
    auto tela = lista();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOS>(d);
        EXPECT_EQ(e.windowTitle(), "Lançamento OS");
        digitar(e.edtNome, "mar");
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(e.edtNome->text(), "MARIA DA SILVA");
        // The fixture's customer has "ISENTO" as IE and digits as CNPJ, so this shows that the
        // document box was filled from IE.
        EXPECT_EQ(e.edtDocumento->text(), "ISENTO");
        // Pressed too early on purpose: with no lines the order is refused and the editor stays
        // open for the next steps.
        tecla(e, Qt::Key_F3);
        EXPECT_TRUE(mensagens.mostrou("Informe os Itens da OS!"));
        tecla(e, Qt::Key_F11);
        QTest::keyClicks(e.EdtProduto, "2*789");
        tecla(e, Qt::Key_Return);
        // The text before the asterisk is the quantity: 10 in stock less 2 leaves 8. The stock
        // moves as the line is entered, before the order is saved.
        EXPECT_EQ(estoque(), "8");
        EXPECT_EQ(e.tabLinhas->currentIndex(), 1); // a part goes to "Peças"
        QTest::keyClicks(e.EdtProduto, "555");
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(e.tabLinhas->currentIndex(), 0);
        // Two parts at 10,00 and one service at 80,00.
        EXPECT_EQ(e.lblSubtotal->text(), "100,00");
        // 30 % on the parts; the service starts and finishes from its keys.
        e.edtPercPecas->setFocus();
        e.edtPercPecas->setText("30");
        // Leaving the box is what applies the percentage: 30 % of the parts' 20,00 is 6,00, and
        // 100,00 less 6,00 is 94,00. The service's 80,00 is not discounted.
        tecla(e, Qt::Key_Tab);
        EXPECT_EQ(e.edtDescPecas->text(), "6,00");
        EXPECT_EQ(e.lblTotalGeral->text(), "94,00");
        e.grdItens->setFocus();
        // F6 and F7 act on the current line, so the service is selected first.
        e.grdItens->setCurrentCell(0, TfrmCadOS::ColTotal);
        // Queued before the key, because the question is asked and answered while the key press is
        // being handled.
        mensagens.responderSim();
        tecla(e, Qt::Key_F6);
        EXPECT_TRUE(mensagens.mostrou("Serviço Iniciado com Sucesso!"));
        mensagens.responderSim();
        tecla(e, Qt::Key_F7);
        EXPECT_TRUE(mensagens.mostrou("Serviço Finalizado com Sucesso!"));
        mensagens.responderSim(); // save
        tecla(e, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou("OS salva com sucesso!"));
        mensagens.responderSim(); // finish
        tecla(e, Qt::Key_F3);
        EXPECT_FALSE(e.isVisible());
    });
    tecla(*tela, Qt::Key_F2);
    // One string checks four columns at once; in SQL a null in any of them would make the whole
    // result null. The decimals follow the columns: two for the discount, four for the total.
    EXPECT_EQ(escalar("SELECT NOME || '|' || SITUACAO || '|' || VL_DESC_PECAS || '|' || TOTAL_GERAL FROM "
                      "OS_MASTER")
                  .toString(),
              "MARIA DA SILVA|F|6.00|94.0000");
    EXPECT_EQ(escalar("SELECT SITUACAO FROM OS_DETALHE WHERE TIPO = 'S'").toString(), "F");
    // The test does not refresh the list itself, so the row must have come from the reload after
    // the editor closed.
    ASSERT_EQ(tela->linhas().size(), 1);
    EXPECT_EQ(tela->lblTotal->text(), "94,00");

    // Cancelled, the part comes back; a second cancel and an alter are refused.
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("OS Cancelado Com Sucesso!"));
    // The 2 parts taken by the order return to the 8 left in stock.
    EXPECT_EQ(estoque(), "10");
    // No answer is queued here: the refusal must come without a question.
    tecla(*tela, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("OS já está CANCELADO!"));
    tecla(*tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Não é possível alterar OS Cancelada!"));
}

// Labour registered in the product form with its "Serviço" switch, then scanned into an order: a service
// line under "Serviços", no stock moved, and F6/F7 start and finish it.
TEST_F(TelasOSTest, LabourMadeInTheProductFormIsAServiceOfTheOrder) {
    exec("UPDATE EMPRESA SET CRT = 1, CFOP = '5102', CSOSN = '102', CST_SAIDA = '01', LUCRO_PADRAO = 30");
    // In Firebird this updates the row matched by its code or inserts it, so it works whether or
    // not the base set-up already made the group.
    exec("UPDATE OR INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S') "
         "MATCHING (CODIGO)");
    exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA', 'S') MATCHING "
         "(CODIGO)");
    // The NCM typed into the form below needs an entry here.
    exec("INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('00000000', 'SERVICOS')");
    // The fixture grants rights on the service-order screen only, so the product form needs its
    // own.
    direitos(QStringLiteral("MNProdutos"), "S", "S", "S");
    // Declared outside the block because the form is destroyed at its end, while the code of the
    // new product is needed up to the last check.
    int codigo = 0;
    {
        TFrmCadProduto f(*contexto);
        f.inserir();
        // Shown directly and not modally, so the steps follow in line instead of going through
        // passos.
        f.show();
        QCoreApplication::processEvents();
        f.edtDescricao->setText("TROCA DE TELA");
        f.edtCodBarra->setText("4321");
        f.cbGrupo->setCurrentIndex(f.cbGrupo->findData(1));
        f.edtNCM->setText("00000000");
        f.edtPrVenda->setText("150,00");
        f.cbTipo->setCurrentIndex(f.cbTipo->findText("09-SERVIÇOS"));
        f.cbOrigem->setCurrentIndex(f.cbOrigem->findData(0));
        f.cbSitTrib->setCurrentIndex(f.cbSitTrib->findData(QStringLiteral("T")));
        ASSERT_TRUE(f.ckServico->isVisibleTo(&f));
        // A check box reacts on its box and label, not across its whole width, so the click goes
        // near the left edge instead of the default centre.
        QTest::mouseClick(f.ckServico, Qt::LeftButton, {}, QPoint(5, f.ckServico->height() / 2));
        EXPECT_TRUE(f.ckServico->isChecked());
        // F5 saves and closes this form. If it stays open, the messages printed below tell which
        // field was refused.
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible()) << mensagens.textos().join('|').toStdString();
        codigo = f.FRetornoCadastro.Identificador.toInt();
    }
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(escalar("SELECT SERVICO FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toString(), "S");
    // Kept as text and compared with the same query later, so the test doesn't depend on what
    // stock a new service starts with.
    const QString estoqueAntes =
        escalar("SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toString();

    auto tela = lista();
    passos.push_back([&](QDialog& d) {
        auto& e = como<TfrmCadOS>(d);
        tecla(e, Qt::Key_F11);
        QTest::keyClicks(e.EdtProduto, "4321");
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(e.tabLinhas->currentIndex(), 0) << "under Serviços";
        ASSERT_EQ(e.itens().size(), 1) << mensagens.textos().join('|').toStdString();
        // The "S" comes from the switch set in the product form; the barcode typed here carries no
        // hint of the type.
        EXPECT_EQ(e.itens()[0].TIPO, "S");
        EXPECT_EQ(e.lblSubtotalServicos->text(), "150,00");
        EXPECT_EQ(e.lblSubtotalPecas->text(), "0,00");
        e.grdItens->setFocus();
        e.grdItens->setCurrentCell(0, TfrmCadOS::ColTotal);
        // The two buttons follow the state of the current line: start is open at first, finish
        // once the service has been started.
        EXPECT_TRUE(e.btnIniciar->isEnabled());
        mensagens.responderSim();
        tecla(e, Qt::Key_F6);
        EXPECT_TRUE(mensagens.mostrou("Serviço Iniciado com Sucesso!"));
        EXPECT_TRUE(e.btnFinalizarServico->isEnabled());
        mensagens.responderSim();
        tecla(e, Qt::Key_F7);
        EXPECT_TRUE(mensagens.mostrou("Serviço Finalizado com Sucesso!"));
        // Esc asks, as the quote editor does; No keeps the editor.
        mensagens.responderNao();
        tecla(e, Qt::Key_Escape);
        EXPECT_TRUE(mensagens.mostrou("Deseja Sair da Tela?"));
        EXPECT_TRUE(e.isVisible());
        mensagens.responderSim();
        tecla(e, Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    tecla(*tela, Qt::Key_F2);
    EXPECT_EQ(escalar("SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}).toString(),
              estoqueAntes)
        << "a service moves no stock";
    // Type "S" and status "F". The editor was left with Esc and never saved with F2, so the line
    // and its status were written as they happened.
    EXPECT_EQ(escalar("SELECT TIPO || SITUACAO FROM OS_DETALHE").toString(), "SF");
}

// A discount typed in R$ stays as typed when the focus later passes through the percentage boxes and when
// the order is saved; the percentage follows it. A percentage typed on the other side moves only that side.
TEST_F(TelasOSTest, TheDiscountFieldTypedIsTheOneKept) {
    // The price makes rounding visible: 20,00 off 280,00 is 7,142...%, shown as 7,14, and 7,14 %
    // of 280,00 is 19,99. A value recalculated from the percentage would no longer read 20,00.
    exec("UPDATE PRODUTO SET PR_VENDA = 140 WHERE CODIGO = 5");
    auto tela = lista();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOS>(d);
        tecla(e, Qt::Key_F11);
        QTest::keyClicks(e.EdtProduto, "2*789");
        tecla(e, Qt::Key_Return);
        QTest::keyClicks(e.EdtProduto, "555");
        tecla(e, Qt::Key_Return);
        ASSERT_EQ(e.lblSubtotalPecas->text(), "280,00");
        // Enters a box, types if a text is given and leaves with Tab. A null text means passing
        // through, which must change nothing.
        const auto sair = [&](QLineEdit* campo, const char* texto) {
            campo->setFocus();
            if (texto)
                campo->setText(QString::fromUtf8(texto));
            tecla(e, Qt::Key_Tab);
        };
        sair(e.edtDescPecas, "20");
        EXPECT_EQ(e.edtPercPecas->text(), "7,14");
        EXPECT_EQ(e.edtDescPecas->text(), "20,00");
        sair(e.edtPercPecas, nullptr); // passed through, nothing typed
        // 10 % of the service's 80,00 is 8,00; the parts' side must keep its 20,00 and 7,14.
        sair(e.edtPercServicos, "10");
        sair(e.edtDescServicos, nullptr);
        EXPECT_EQ(e.edtDescPecas->text(), "20,00");
        EXPECT_EQ(e.edtPercPecas->text(), "7,14");
        EXPECT_EQ(e.edtDescServicos->text(), "8,00");
        // 280,00 + 80,00 - 20,00 - 8,00.
        EXPECT_EQ(e.lblTotalGeral->text(), "332,00");
        mensagens.responderSim();
        tecla(e, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou("OS salva com sucesso!"));
        // Read again after the save, which could otherwise have put back the value worked out from
        // the rounded percentage.
        EXPECT_EQ(e.edtDescPecas->text(), "20,00");
        mensagens.responderSim();
        tecla(e, Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    tecla(*tela, Qt::Key_F2);
    // The rounded percentage is stored beside the typed amount, and the total comes from the
    // amount: 7.14 % would have given 332.01.
    EXPECT_EQ(escalar("SELECT VL_DESC_PECAS || '|' || DESC_PERC_PECAS || '|' || VL_DESC_SERVICOS || '|' || "
                      "TOTAL_GERAL FROM OS_MASTER")
                  .toString(),
              "20.00|7.14|8.00|332.0000");
}

TEST_F(TelasOSTest, ViewModeIsReadOnly) {
    // Written straight to the tables, so the order is already finished when the list opens and no
    // editor step is needed to get it there.
    exec("INSERT INTO OS_MASTER (CODIGO, FK_EMPRESA, DATA_EMISSAO, DATA_INICIO, HORA_INICIO, NOME, SITUACAO, "
         "TOTAL_GERAL) VALUES (1, 1, CURRENT_DATE, CURRENT_DATE, '08:00', 'JOSE', 'F', 10)");
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, TIPO, FK_PRODUTO, DISCRIMINACAO, QTD, PRECO, TOTAL) "
         "VALUES (1, 1, 'S', 6, 'MAO DE OBRA', 1, 10, 10)");
    auto tela = lista();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOS>(d);
        EXPECT_EQ(e.grdItens->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(e.grdItens->rowCount(), 1);
        EXPECT_FALSE(e.btnFinalizar->isEnabled());
        EXPECT_FALSE(e.pnlServico->isEnabled());
        e.grdItens->setFocus();
        e.grdItens->setCurrentCell(0, 0);
        // In this mode both keys must be ignored without a question or even a refusal, so the
        // message list has to stay empty.
        tecla(e, Qt::Key_Delete);
        tecla(e, Qt::Key_F3);
        EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
        tecla(e, Qt::Key_Escape);
    });
    // In the list F6 opens the order for viewing; inside the editor the same key starts a service.
    tecla(*tela, Qt::Key_F6);
    // Proves from the table that Del removed nothing, not just that the grid looked unchanged.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM OS_DETALHE").toInt(), 1);
}

// The three orders share date and time, so the code is what tells newest from oldest here: 3 comes
// first, then 1 after the click.
TEST_F(TelasOSTest, ListOpensNewestFirstAndASecondClickSortsOldestFirst) {
    for (int c : {1, 2, 3})
        exec(QStringLiteral(
                 "INSERT INTO OS_MASTER (CODIGO, FK_EMPRESA, DATA_EMISSAO, DATA_INICIO, HORA_INICIO, "
                 "NOME, SITUACAO, TOTAL_GERAL) VALUES (:C, 1, CURRENT_DATE, CURRENT_DATE, '08:00', "
                 "'JOSE', 'A', 10)"),
             {{":C", c}});
    auto tela = lista();
    ASSERT_EQ(tela->linhas().size(), 3);
    EXPECT_EQ(tela->linhas()[0].codigo, 3);
    // The ">>" marks the column in use; the titles gathered below must be without it.
    EXPECT_EQ(tela->DBGrid1->horizontalHeaderItem(0)->text(), ">>Número");
    QStringList titulos;
    for (int c = 1; c < tela->DBGrid1->columnCount(); ++c)
        titulos << tela->DBGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos,
              QStringList({"Nº Série", "Data Início", "Data Término", "Solicitante", "Descrição", "Total"}));
    // Column 0 is already the chosen one, so this click turns the order round instead of changing
    // the column.
    tela->tituloClicado(0);
    EXPECT_EQ(tela->linhas()[0].codigo, 1);
    // The three orders have status "A", so this tab must come out empty.
    tela->tabSituacao->setCurrentIndex(2); // "Finalizada"
    EXPECT_TRUE(tela->linhas().isEmpty());
}

// Both prints of an order, from the list's F7: every line with its quantity, price and total inside the page,
// nothing cut.
TEST_F(TelasOSTest, PrintsShowEachLinesQuantityPriceAndTotal) {
    exec("INSERT INTO OS_MASTER (CODIGO, FK_EMPRESA, DATA_EMISSAO, DATA_INICIO, HORA_INICIO, NOME, SITUACAO, "
         "SUBTOTAL, SUBTOTAL_PECAS, SUBTOTAL_SERVICOS, TOTAL_PRODUTOS, TOTAL_SERVICOS, TOTAL_GERAL) VALUES "
         "(1, "
         "1, CURRENT_DATE, CURRENT_DATE, '08:00', 'JOSE', 'F', 100, 20, 80, 20, 80, 100)");
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, TIPO, FK_PRODUTO, DISCRIMINACAO, QTD, PRECO, TOTAL) "
         "VALUES (1, 1, 'P', 5, 'PARAFUSO', 2, 10, 20)");
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, TIPO, FK_PRODUTO, DISCRIMINACAO, QTD, PRECO, TOTAL) "
         "VALUES (2, 1, 'S', 6, 'MAO DE OBRA', 1, 80, 80)");
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    QList<report::PreparedReport> impressos;
    // Catches the prepared reports in a list instead of letting them open, so their contents can
    // be checked below.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { impressos << r; });
    auto tela = lista();
    ASSERT_EQ(tela->linhas().size(), 1);
    // The order of the buttons sets the order of the captured reports, A4 first and receipt
    // second, and esperados must keep the same order. F7 is pressed again for each print.
    for (QPushButton* botao : {tela->btnVisualizar, tela->btnBobina}) {
        tecla(*tela, Qt::Key_F7);
        ASSERT_TRUE(tela->pnlImprimir->isVisible());
        QTest::mouseClick(botao, Qt::LeftButton);
    }
    // The handler refers to a local list and the template folder is a static setting, so both are
    // put back before the checks below, which may leave the test early.
    forms::definirTratadorRelatorio({});
    report::Report::setTemplateFolder(QString());
    ASSERT_EQ(impressos.size(), 2) << mensagens.textos().join('|').toStdString();
    QTemporaryDir pasta;
    // The patterns allow any run of spaces between the columns. The A4 lines carry code, quantity,
    // price and total; the receipt's patterns ask for quantity and total only.
    const struct {
        const char* modelo;
        QStringList linhas;
    } esperados[] = {
        {"RelOS.fr3",
         {R"(PEÇA\s+5\s+PARAFUSO\s+2,000\s+10,00\s+20,00)",
          R"(SERVIÇO\s+6\s+MAO DE OBRA\s+1,000\s+80,00\s+80,00)"}},
        {"RelOS80.fr3", {R"(PARAFUSO\s+2,000\s+20,00)", R"(MAO DE OBRA\s+1,000\s+80,00)"}},
    };
    for (int i = 0; i < 2; ++i) {
        const QString pdf = pasta.filePath(QString::number(i) + ".pdf");
        impressos[i].writePdf(pdf);
        QProcess p;
        // Needs the pdftotext program on the path; if it can't start, the wait below fails. With
        // -layout the cells of a printed row stay on one text line, and "-" sends the text to
        // standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& linha : esperados[i].linhas)
            EXPECT_TRUE(QRegularExpression(linha).match(texto).hasMatch())
                << esperados[i].modelo << ": " << linha.toStdString() << "\n"
                << texto.toStdString();
        // A text can be found in the PDF and still be cut on paper, so this is checked apart from
        // the patterns.
        EXPECT_EQ(test::textosCortados(impressos[i]), QStringList()) << esperados[i].modelo;
    }
}

TEST_F(TelasOSTest, TheEditorFitsA1366x768Screen) {
    // Built directly, without the list, so it isn't modal and needs no queued steps.
    TfrmCadOS e(*contexto, TfrmCadOS::Modo::Novo);
    e.show();
    QCoreApplication::processEvents();
    QStringList rotulos;
    for (QLabel* l : e.findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("Data Término")) << rotulos.join('|').toStdString();
    // Asking for a size of zero yields the smallest size the layout accepts, which must fit in
    // 1366 by 698.
    const QSize minimo = QLayout::closestAcceptableSize(&e, QSize(0, 0));
    EXPECT_LE(minimo.width(), 1366);
    EXPECT_LE(minimo.height(), 768 - 70);
    // Only ever shrinks: a window already narrower or lower than the limit keeps that measure.
    e.resize(QSize(1366, 768 - 70).boundedTo(e.size()));
    QCoreApplication::processEvents();
    // Buttons sit inside nested panels, so their corner is mapped to the window before comparing.
    // Those hidden in this mode are skipped.
    for (QPushButton* b : e.findChildren<QPushButton*>()) {
        if (b->isVisibleTo(&e)) {
            EXPECT_TRUE(e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size())))
                << b->objectName().toStdString();
        }
    }
    e.hide();
}

} // namespace

/*
 * Checks the return of goods by a customer: entry, stock, report, receipt, tab order and the
 * refusal to print an open return. The long test follows one return through the whole path, first
 * refused for each missing piece, then finished, then printed both as a report and on the receipt
 * printer. The two short ones open a single window each.
 */
#include "DevolucaoTelaFixture.h"

namespace {

TEST_F(DevolucaoTelaTest, AReturnIsImportedFinishedAndPrinted) {
    TfrmDevolucao lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.lblRegistros->text(), "0 registros  ");
    passos.push_back([&](QDialog& d) {
        auto& tela = como<TfrmCadDevolucao>(d);
        EXPECT_EQ(tela.lblSituacao->text(), "ABERTO");
        tela.btnFinalizarClick();
        EXPECT_TRUE(mensagens.mostrou("Informe os itens da devolução!"));
        tela.btnImportaClick();
        EXPECT_TRUE(mensagens.mostrou("Digite o número da venda"));
        tela.edtVenda->setText("20");
        tela.btnImportaClick();
        ASSERT_EQ(tela.grid->rowCount(), 1);
        EXPECT_EQ(tela.edtCliente->text(), "MARIA CLIENTE");
        // 4 is more than the 3 sold and is refused; 2 at 10.00 each give 20,00.
        tela.grid->item(0, 5)->setText("4");
        EXPECT_TRUE(mensagens.mostrou("Quantidade Devolvida não pode ser maior que Quantidade"));
        tela.grid->item(0, 5)->setText("2");
        EXPECT_EQ(tela.lblTotal->text(), "TOTAL  | 20,00");
        tela.btnFinalizarClick();
        EXPECT_TRUE(mensagens.mostrou("Selecione o Tipo de Devolução!"));
        tela.cbTipo->setCurrentText("TROCA MERCADORIA");
        mensagens.responderSim();
        tecla(tela, Qt::Key_F3);
        EXPECT_FALSE(tela.isVisible());
    });
    tecla(lista, Qt::Key_F2);
    // Goods returned by a customer go back into stock: 20 + 2 = 22.
    EXPECT_EQ(escalar("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO").toString(), "22.00");
    ASSERT_EQ(lista.grid->rowCount(), 1);
    lista.abas->setCurrentIndex(2);
    EXPECT_EQ(lista.grid->rowCount(), 1);
    EXPECT_EQ(lista.grid->item(0, 5)->text(), "TROCA MERCADORIA");

    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Devolução FINALIZADA não pode ser alterada!"));

    const QString texto = pdfDe(lista, lista.btnVisualizar);
    EXPECT_TRUE(texto.contains("Devolução de Mercadoria nº")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("MARIA CLIENTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CAFE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ASSINATURA")) << texto.toStdString();

    // "Bobina" goes to this terminal's receipt printer, as the receipts do; no report page is made.
    bool relatorio = false;
    // This handler replaces the one that wrote the PDF, and its flag would turn true if the
    // receipt button made a report.
    forms::definirTratadorRelatorio([&](const report::PreparedReport&) { relatorio = true; });
    lista.btnBobina->click();
    EXPECT_TRUE(mensagens.mostrou("Impressora não configurada neste terminal!"));
    const QString porta = QDir(pastaPrograma()).filePath("bobina.prn");
    // The row carries this terminal's name, and its "file:" port sends the printer's output to a
    // file that the test can read.
    exec("DELETE FROM VENDAS_TERMINAIS");
    exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, TIPOIMPRESSORA, MODELO, PORTA, COLUNAS) VALUES (:N, "
         "'10.0.0.9', '2', 'EPSON', :P, 40)",
         {{":N", contexto->terminal()}, {":P", "file:" + porta}});
    pos::TDMImpressao impressao(contexto->conexao(), contexto->sessao(), contexto->terminal());
    contexto->definirImpressao(&impressao);
    lista.btnBobina->click();
    // The printer is deactivated before its file is read, and taken out of the context because
    // impressao is a local variable that ends with this test.
    impressao.OrtaPosPrinter1.Desativar();
    contexto->definirImpressao(nullptr);
    EXPECT_FALSE(relatorio);
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly)) << mensagens.textos().join(" | ").toStdString();
    const QByteArray bytes = impresso.readAll();
    // These words have no accents, so finding them does not depend on how the printer encodes
    // accented letters.
    for (const char* t : {"MARIA CLIENTE", "CAFE", "ASSINATURA", "TROCA MERCADORIA"})
        EXPECT_TRUE(bytes.contains(t)) << t;
    QFile guardado(QDir(pastaPrograma()).filePath("Devolucao.txt"));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    const QString recibo = QString::fromUtf8(guardado.readAll());
    EXPECT_TRUE(recibo.contains("Devolução de Mercadoria nº")) << recibo.toStdString();
    // Formatting tags take no room on the paper, so they are stripped before measuring:
    // "<b>CAFE</b>" counts as 4. The limit of 40 is the COLUNAS value given to the terminal above.
    // The copy is needed because remove changes the string in place.
    for (const QString& linha : recibo.split('\n'))
        EXPECT_LE(QString(linha).remove(QRegularExpression("</?[A-Za-z_]+>")).size(), 40)
            << linha.toStdString();
}

TEST_F(DevolucaoTelaTest, TabWalksTheHeaderAsLaidOutThenTheItems) {
    compras::DevolucoesVenda servico(contexto->conexao(), contexto->sessao());
    TfrmCadDevolucao tela(*contexto, servico.nova(QDate::currentDate()), false);
    QList<QWidget*> ordem;
    // The focus chain also holds widgets that Tab skips, such as labels, so only those accepting
    // Tab focus are collected. The chain is a ring: with fewer than 8 stops the walk would come
    // round to edtVenda again and the comparison would fail.
    for (QWidget* w = tela.edtVenda; ordem.size() < 8; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            ordem << w;
    const QList<QWidget*> esperada{tela.edtVenda, tela.btnImporta, tela.edtCliente,    tela.edtVendedor,
                                   tela.cbTipo,   tela.edtData,    tela.edtObservacao, tela.grid};
    EXPECT_EQ(ordem, esperada);
}

TEST_F(DevolucaoTelaTest, OnlyFinishedReturnsPrint) {
    // The return is left in status A, open, and is stored before the list is built so that the
    // list shows it at once.
    exec(
        "INSERT INTO DEVOLUCAO_MASTER (CODIGO, FK_VENDA, FKEMPRESA, DATA, TOTAL, SITUACAO) VALUES (1, 20, 1, "
        "CURRENT_DATE, 0, 'A')");
    TfrmDevolucao lista(*contexto);
    ASSERT_EQ(lista.grid->rowCount(), 1);
    // The message alone would not prove that printing stopped; the flag shows that no report
    // reached the handler.
    bool imprimiu = false;
    forms::definirTratadorRelatorio([&](const report::PreparedReport&) { imprimiu = true; });
    lista.btnImpClick();
    lista.btnVisualizar->click();
    EXPECT_TRUE(mensagens.mostrou("Só é permitido a impressão de Devolução Fechada!"));
    EXPECT_FALSE(imprimiu);
}

} // namespace

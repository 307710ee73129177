/*
 * Takes a purchase return from the empty list to the printed report. The list's F2 opens the entry
 * dialog, where the queued step imports purchase 10, tries a quantity that is too high, and
 * finishes with F3. The test then checks the stock, the list and the text of the PDF.
 */
#include "DevolucaoCompraTelaFixture.h"

namespace {

TEST_F(DevolucaoCompraTelaTest, AReturnIsImportedFinishedAndPrinted) {
    TfrmDevolucaoCompra lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.lblRegistros->text(), "0 registros  ");
    passos.push_back([&](QDialog& d) {
        auto& tela = como<TfrmCadDevolucaoCompra>(d);
        EXPECT_EQ(tela.lblItens->text(), "0 itens  ");
        tela.btnFinalizarClick();
        EXPECT_TRUE(mensagens.mostrou("Informe os itens da devolução!"));
        tela.edtCompra->setText("10");
        tela.btnImportaClick();
        ASSERT_EQ(tela.grid->rowCount(), 1);
        EXPECT_EQ(tela.lblItens->text(), "1 itens  ");
        // 6 is more than the 5 purchased and is refused when the cell changes; 2 at the purchase
        // price of 2.00 give 4,00.
        tela.grid->item(0, 3)->setText("6");
        EXPECT_TRUE(mensagens.mostrou("Quantidade devolvida não pode ser miaor que a quantidade comprada"));
        tela.grid->item(0, 3)->setText("2");
        EXPECT_EQ(tela.lblTotal->text(), "TOTAL  | 4,00");
        mensagens.responderSim();
        tecla(tela, Qt::Key_F3);
        EXPECT_FALSE(tela.isVisible());
    });
    tecla(lista, Qt::Key_F2);
    // Goods sent back to the supplier leave the stock: 20 - 2 = 18. The cast fixes the text at two
    // decimals whatever the column's scale.
    EXPECT_EQ(escalar("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO").toString(), "18.00");
    ASSERT_EQ(lista.grid->rowCount(), 1);
    lista.abas->setCurrentIndex(2);
    EXPECT_EQ(lista.grid->rowCount(), 1);

    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Devolução finalizada não pode ser alterada!"));

    // The folder is deleted with its PDF when this object goes out of scope.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("d.pdf");
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    tecla(lista, Qt::Key_F7);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("DEVOLUÇÃO DE COMPRA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DISTRIBUIDORA SUL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CAFE")) << texto.toStdString();
}

} // namespace

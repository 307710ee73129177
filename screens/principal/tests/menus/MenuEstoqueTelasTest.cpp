/*
 * Runs three stock commands from the main window, each meeting the dialog step queued for it, in
 * the same order. The first step records, prints and deletes an adjustment, following the stock of
 * product 101 through each change. The second checks the fiscal mode's opening state, and the
 * third zeroes a negative stock that the test creates between commands.
 */
#include "EstoqueTelasFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace ortaga::test {
namespace {

// The menu's commands open the adjustment in its two modes and the zeroing tool.
TEST_F(EstoqueTelasTest, AjustaEstoquePeloMenu) {
    direitos(QStringLiteral("MNAcerta"), "S", "S", "S");
    direitos(QStringLiteral("AjustaEstoqueFiscal1"), "S", "S", "S");
    direitos(QStringLiteral("MNZeraEstoqueNegativo"), "S", "S", "S");
    auto janela = std::make_unique<TfrmPrincipal>(*contexto);
    janela->carregarAoMostrar = false;
    passos.push_back([&](QDialog& d) {
        auto& a = como<TfrmAcerta>(d);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Ajusta Estoque"));
        EXPECT_EQ(a.PageControl1->currentWidget(), a.tsLista);
        tecla(a, Qt::Key_F2);
        ASSERT_EQ(a.PageControl1->currentWidget(), a.tsCadastro);
        a.cbProduto->setCurrentIndex(a.cbProduto->findData(102));
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand to make the code field follow.
        emit a.cbProduto->activated(a.cbProduto->currentIndex());
        EXPECT_EQ(a.edtProduto->text(), QStringLiteral("102"));
        a.edtProduto->clear();
        digitar(a.edtProduto, QStringLiteral("101")); // "1" and "10" are no product: the code stays typed
        EXPECT_EQ(a.edtProduto->text(), QStringLiteral("101"));
        EXPECT_EQ(a.cbProduto->currentData().toInt(), 101);
        EXPECT_EQ(a.edtEstoque->text(), QStringLiteral("5,000"));
        a.cbTipo->setCurrentIndex(1);
        // Index 1 is an exit, printed later as S. Taking 6 from a stock of 5 must be refused, and
        // the form stays open for a smaller quantity.
        a.edtQuantidade->setText(QStringLiteral("6"));
        a.btnSalvar->click();
        EXPECT_TRUE(
            mensagens.mostrou(QStringLiteral("Quantidade de saída não pode ser maior que estoque atual!")));
        a.edtQuantidade->setText(QStringLiteral("2"));
        a.btnSalvar->click();
        EXPECT_EQ(a.PageControl1->currentWidget(), a.tsLista);
        ASSERT_EQ(a.DBGrid1->rowCount(), 1);
        EXPECT_EQ(a.DBGrid1->item(0, 3)->text(), QStringLiteral("2,000"));
        // The accepted exit of 2 takes the stock from 5 to 3.
        EXPECT_EQ(contar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 101"), 3);
        // The printed list: the period and the entry.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("acerta.pdf");
        forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
        tecla(a, Qt::Key_F4);
        // The handler holds a reference to the local pdf path, so it is cleared before this step
        // returns.
        forms::definirTratadorRelatorio({});
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString impresso = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(
            impresso.contains("PERÍODO DE " + a.edtDataInicial->text() + " ATÉ " + a.edtDataFinal->text()))
            << impresso.toStdString();
        EXPECT_TRUE(impresso.contains(QRegularExpression("101\\s+XICARA\\s+S\\s+2,000")))
            << impresso.toStdString();
        // Deleting the entry takes its movement back.
        a.DBGrid1->setFocus();
        a.DBGrid1->selectRow(0);
        // The answer is set before the key press because the deletion asks for confirmation while
        // the key is being handled.
        mensagens.responderSim();
        tecla(a, Qt::Key_Delete);
        EXPECT_EQ(a.DBGrid1->rowCount(), 0);
        // Removing the exit adds its 2 units back to the 3 in stock.
        EXPECT_EQ(contar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 101"), 5);
        a.close();
    });
    passos.push_back([&](QDialog& d) {
        auto& a = como<TfrmAcerta>(d);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Ajusta Estoque - Fiscal"));
        EXPECT_EQ(a.PageControl1->currentWidget(), a.tsCadastro);
        EXPECT_FALSE(a.tsCadastro->isEnabled()) << "no entry started";
        a.close();
    });
    passos.push_back([&](QDialog& d) {
        auto& z = como<TfrmZeraNegativo>(d);
        z.btnExecutar->click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Atualização concluída com sucesso!")));
        EXPECT_EQ(z.ProgressBar1->value(), 1);
        z.close();
    });
    janela->executarComando(QStringLiteral("MNAcerta"));
    janela->executarComando(QStringLiteral("AjustaEstoqueFiscal1"));
    // Set only now, after both adjustment dialogs have closed, so that the zeroing tool finds
    // product 102 below zero.
    exec("UPDATE PRODUTO SET QTD_ATUAL = -3 WHERE CODIGO = 102");
    janela->executarComando(QStringLiteral("MNZeraEstoqueNegativo"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    EXPECT_EQ(contar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 102"), 0);
    // Going from -3 to 0 is recorded as an entry ('E') of 3, so the correction leaves its own
    // adjustment row.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ACERTA_ESTOQUE WHERE FKPRODUTO = 102 AND E_S = 'E' AND QTD_A = 3"),
              1);
}

} // namespace
} // namespace ortaga::test

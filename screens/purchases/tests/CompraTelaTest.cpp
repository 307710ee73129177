/*
 * Drives the purchase entry by keys and clicks, and checks both what the window shows and what
 * reaches the database. One test takes a purchase from the empty form to finished with
 * instalments, one opens the same purchase in two windows, and one changes the session's company
 * between windows. Dialogs met on the way are handled by functions pushed to passos before the
 * action that opens them, and the messages shown are looked up through mensagens.
 */
#include "CompraTelaFixture.h"

namespace {

// The figures build on each other: 3 x 20 plus 4 x 20 gives the subtotal of 140, freight of 10
// makes it 150, and a down payment of 30 leaves 120, in three instalments of 40. A change to a
// seeded cost or a typed quantity moves the figures after it.
TEST_F(CompraTelaTest, APurchaseIsTypedAndFinishedWithInstalments) {
    TfrmCadCompra tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.lblSituacao->text(), "ALTERANDO");
    EXPECT_TRUE(tela.chkGeraCp->isChecked());
    EXPECT_TRUE(tela.chkGeraEs->isChecked());
    EXPECT_FALSE(tela.chkAjustaPv->isChecked());
    EXPECT_EQ(tela.edtEntrada->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    // No item without a supplier.
    tela.btnAdicionar->click();
    EXPECT_TRUE(mensagens.mostrou("Informe o fornecedor!"));
    EXPECT_FALSE(tela.editandoItem());

    digitar(tela.edtFornecedor, "dist");
    ASSERT_EQ(tela.lstFornecedores->count(), 1);
    tecla(tela, Qt::Key_Down);
    tela.edtModelo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.compra().fornecedor, 5);
    EXPECT_EQ(tela.lblUF->text(), "PR");
    EXPECT_EQ(tela.lblCNPJ->text(), "11.444.777/0001-61");

    digitarLinha(tela.edtChave, "1234");
    EXPECT_TRUE(mensagens.mostrou("Chave da NFe é inválida"));
    EXPECT_EQ(tela.edtChave->text(), "");
    digitarLinha(tela.edtNumero, "4321");

    // Quick entry: 3 units at the product's cost, CFOP of another state.
    digitar(tela.edtCodigoBarras, "3*789");
    tecla(tela, Qt::Key_Return);
    ASSERT_TRUE(tela.editandoItem());
    EXPECT_EQ(tela.edtCfop->text(), "2102");
    EXPECT_EQ(tela.edtQtd->text(), "3,000");
    // 41 lacks the leading origin digit and is refused, which leaves the item open for editing;
    // 041 passes.
    digitarLinha(tela.edtCst, "41");
    tela.btnSalvarItem->click();
    EXPECT_TRUE(mensagens.mostrou("CST ICMS inválido!"));
    EXPECT_TRUE(tela.editandoItem());
    digitarLinha(tela.edtCst, "041");
    // The margin is a share of the selling price, not a markup on the cost: 20 / (1 - 0.50) = 40.
    // At 100 the divisor would be zero, hence the limit.
    digitarLinha(tela.edtMargem, "150");
    EXPECT_TRUE(mensagens.mostrou("Margem de lucro deve ser inferior a 100!"));
    digitarLinha(tela.edtMargem, "50");
    EXPECT_EQ(tela.edtVenda->text(), "40,00");
    tela.btnSalvarItem->click();
    EXPECT_FALSE(tela.editandoItem()) << mensagens.textos().join(" | ").toStdString();

    // A variant product: the split must match the item.
    tela.btnAdicionar->click();
    tela.cbProduto->setCurrentIndex(tela.cbProduto->findText("CAMISA"));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test has to emit it.
    emit tela.cbProduto->activated(tela.cbProduto->currentIndex());
    digitarLinha(tela.edtCfop, "2102");
    digitarLinha(tela.edtQtd, "4");
    digitarLinha(tela.edtMargem, "20");
    // Closing the dialog is what checks the split: 1 + 2 = 3 against an item of 4 keeps it open,
    // and 1 + 3 = 4 lets it close.
    passos.push_back([&](QDialog& d) {
        auto& g = como<TFrmGradeCo>(d);
        EXPECT_EQ(g.lblQtdItem->text(), "4,000");
        g.grid->item(0, 1)->setText("1");
        g.grid->item(1, 1)->setText("2");
        g.reject();
        EXPECT_TRUE(mensagens.mostrou(" Quantidade do Item diferente da quantidade da Grade!"));
        EXPECT_TRUE(g.isVisible());
        g.grid->item(1, 1)->setText("3");
        g.reject();
    });
    tela.btnSalvarItem->click();
    ASSERT_EQ(tela.gridItens->rowCount(), 2);
    EXPECT_EQ(tela.edtSubTotal->text(), "140,00");
    digitarLinha(tela.edtFrete, "10");
    EXPECT_EQ(tela.edtFrete->text(), "10") << tela.focusWidget()->objectName().toStdString();
    EXPECT_EQ(tela.edtTotal->text(), "150,00");

    // F3: confirmation, then instalments with a down payment.
    mensagens.responderSim();
    passos.push_back([&](QDialog& d) {
        auto& p = como<TfrmCPParcela>(d);
        EXPECT_EQ(p.edtSubTotal->text(), "150,00");
        p.btnAvancarClick();
        EXPECT_TRUE(mensagens.mostrou("Gere as parcelas!"));
        digitarLinha(p.edtEntrada, "30");
        EXPECT_EQ(p.edtTotal->text(), "120,00");
        p.edtParcelas->setText("3");
        p.edtIntervalo->setText("30");
        tecla(p, Qt::Key_F2);
        ASSERT_EQ(p.grid->rowCount(), 3);
        // One instalment raised to 41 makes the sum 121 against the 120 left after the down
        // payment, so F5 is refused until it is back at 40.
        p.grid->item(0, 2)->setText("41,00");
        tecla(p, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou("Total das parcelas difere do Total das Compras!"));
        p.grid->item(0, 2)->setText("40,00");
        tecla(p, Qt::Key_F5);
    });
    tecla(tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Tem certeza que deseja finalizar a compra?"));
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    // Three columns joined into one text: status F, note 4321 and freight 10.000000.
    EXPECT_EQ(texto("SELECT STATUS || NR_NOTA || FRETE FROM COMPRA"), "F432110.000000");
    EXPECT_EQ(texto("SELECT LIST(QTD_ATUAL, ' ') FROM (SELECT QTD_ATUAL FROM PRODUTO ORDER BY CODIGO)"),
              "3.000000 4.000000");
    EXPECT_EQ(texto("SELECT LIST(QTD, ' ') FROM (SELECT QTD FROM PRODUTO_GRADE ORDER BY CODIGO)"),
              "1.000 3.000");
    EXPECT_EQ(texto("SELECT COUNT(*) || '/' || SUM(VALOR) FROM CPAGAR WHERE FK_COMPRA = 1"), "3/120.00");
    // The down payment is recorded as money out of the cash book and not as a fourth bill: 30 here
    // and 120 in CPAGAR make up the total of 150.
    EXPECT_EQ(texto("SELECT SAIDA FROM CAIXA WHERE FKCOMPRA = 1"), "30");
    // Items typed without an ST or IPI rate carry no base for them, nor does the purchase.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM COMPRA WHERE ID = 1 AND BASE_ST = 0"), "1");
    EXPECT_EQ(
        texto("SELECT COUNT(*) FROM COMPRA_ITENS WHERE FK_COMPRA = 1 AND (BASE_ST <> 0 OR BASE_IPI <> 0)"),
        "0");
}

// Two windows hold the same open purchase. Each one's Esc writes only what it changed; once one finishes the
// purchase, the other's Esc writes nothing over it and its F3 is refused: the stock enters once.
TEST_F(CompraTelaTest, TwoWindowsOnOnePurchase) {
    compras::Compras servico(contexto->conexao(), contexto->sessao());
    compras::Compra c = servico.nova(QDate::currentDate());
    c.fornecedor = 5;
    c.nome = QStringLiteral("DISTRIBUIDORA SUL");
    c.nrNota = QStringLiteral("4321");
    // With no bills to generate, F3 can finish this purchase without the instalments dialog, for
    // which no step is queued here.
    c.geraCp = false;
    compras::ItemCompra i = servico.novoItem(c);
    servico.aplicarProduto(c, i, *servico.produto(1));
    i.cfop = QStringLiteral("2102");
    i.qtd = *compras::Quantidade::parse("5");
    compras::recalcularValores(i);
    servico.salvarItem(c, i, {});
    using Modo = TfrmCadCompra::Modo;
    {
        // Both windows load the purchase before either one writes. b closes last, still holding
        // the series it loaded, so the 7 survives only because b leaves that column alone. The
        // total is 5 x 20 + 10 = 110.
        TfrmCadCompra a(*contexto, c.id, Modo::Alterar), b(*contexto, c.id, Modo::Alterar);
        a.show();
        b.show();
        digitarLinha(a.edtSerie, "7");
        digitarLinha(b.edtFrete, "10");
        tecla(a, Qt::Key_Escape);
        tecla(b, Qt::Key_Escape);
        EXPECT_EQ(texto("SELECT SERIE || '/' || FRETE || '/' || TOTAL || '/' || STATUS FROM COMPRA"),
                  "7/10.000000/110.000000/A");
    }
    // A new pair, again loaded while the purchase is open, so b still holds it as open after a has
    // finished it. If the stock entered twice, the quantity would be 10 instead of 5.
    TfrmCadCompra a(*contexto, c.id, Modo::Alterar), b(*contexto, c.id, Modo::Alterar);
    a.show();
    b.show();
    mensagens.responderSim();
    tecla(a, Qt::Key_F3);
    ASSERT_EQ(a.result(), QDialog::Accepted) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = 1"), "5.000000");
    tecla(b, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Compra já está fechada!"));
    EXPECT_EQ(texto("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = 1"), "5.000000");
    digitarLinha(b.edtNumero, "9999");
    tecla(b, Qt::Key_Escape);
    EXPECT_TRUE(mensagens.mostrou(compras::CompraNaoAberta));
    EXPECT_EQ(texto("SELECT STATUS || NR_NOTA FROM COMPRA"), "F4321");
}

// The purchase service lives as long as the context: after the user is changed (here to another company), a
// window opened next works for the session as it is now, not as it was when the service was made.
TEST_F(CompraTelaTest, AWindowOpenedAfterAChangeOfUserFollowsTheSession) {
    {
        // This window brings the service into use under company 1. Without it the service would
        // first be needed after the change, and the check on the second window would prove
        // nothing.
        TfrmCadCompra primeira(*contexto);
        EXPECT_EQ(primeira.compra().empresa, 1);
    }
    contexto->sessao().empresa = 2;
    TfrmCadCompra segunda(*contexto);
    EXPECT_EQ(segunda.compra().empresa, 2);
}

} // namespace

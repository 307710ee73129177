/*
 * Drives the product form and the stock adjustment window through their widgets, then compares
 * fields, messages and database rows. In the product form, components, serials and variants are
 * held by the form until a save, so tests look at both the form's state and the tables. The
 * adjustment test types into the fields and uses keys to start and save an entry. The message
 * recorder is cleared before a step whose message could be confused with an earlier one, and a yes
 * answer is set before the action that asks.
 */
#include "EstoqueTelasFixture.h"

namespace ortaga::test {
namespace {

// A kit's components are kept by the form and priced there; the product and its components are stored by
// the save, once, with the save's checks.
TEST_F(EstoqueTelasTest, KitMontadoNaTelaEGravadoComOProduto) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    f.edtDescricao->setText(QStringLiteral("KIT CAFE"));
    f.cbGrupo->setCurrentIndex(f.cbGrupo->findData(QStringLiteral("1")));
    f.ckComposicao->click();
    f.edtMargem->setText(QStringLiteral("20"));
    // Setting the text emits no editingFinished; the signal is what makes the form take the
    // margin.
    emit f.edtMargem->editingFinished();
    // The new product's code is already in the field before any save, and the later queries look
    // for it.
    const int codigo = f.edtCodigo->text().toInt();

    componente(f, 101, QStringLiteral("2"));
    componente(f, 102, QStringLiteral("3"));
    // 2 x 2.50 for product 101 plus 3 x 1.00 for product 102 gives 8,00.
    EXPECT_EQ(f.edtPrCusto->text(), QStringLiteral("8,00"));
    // The margin is a share of the sale price: 8.00 / (1 - 0.20) = 10.00. Adding 20% to the cost
    // would give 9.60.
    EXPECT_EQ(f.edtPrVenda->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f.lblTotalComposicao->text(), QStringLiteral("Total: 8,00"));

    mensagens.limpar();
    // No quantity is passed, because the duplicate is refused as soon as its code is entered.
    componente(f, 101);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("O produto selecionado já faz parte da composição")));
    EXPECT_FALSE(f.editandoItem()) << "a duplicate leaves the row edit";
    // This is product 103, the fractional one, so 0,5 passes where 101 would be refused.
    componente(f, 102 + 1, QStringLiteral("0,5"));
    EXPECT_EQ(f.satelites().composicao.size(), 3) << "a fractional component takes half a unit";
    // Row 2 is the third component, product 103; deleting it brings the cost back to 8,00.
    f.grdComposicao->setCurrentCell(2, 0);
    mensagens.responderSim();
    f.btnExcluirItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja excluir o item da composição?")));
    EXPECT_EQ(f.edtPrCusto->text(), QStringLiteral("8,00"));

    // Nothing is stored while the kit is being built.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO"), 0);

    f.btnSalvarClick();
    // The window hides only when the save is accepted; on failure the recorded messages tell why
    // it was refused.
    EXPECT_FALSE(f.isVisible()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    // Two rows remain, since the third component was removed before the save.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO = :C", {{":C", codigo}}), 2);
    EXPECT_EQ(escalar("SELECT '' || CAST(PR_VENDA AS NUMERIC(18,2)) FROM PRODUTO WHERE CODIGO = :C",
                      {{":C", codigo}})
                  .toString(),
              QStringLiteral("10.00"));
}

// The composition editor's checks on "Salvar", in order; the row stays in edit.
TEST_F(EstoqueTelasTest, ChecagensDoItemDaComposicao) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    f.ckComposicao->click();
    f.btnAdicionarItem->click();
    f.btnSalvarItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Nenhum produto foi selecionado!")));
    EXPECT_TRUE(f.editandoItem());
    f.edtItemCodigo->setText(QStringLiteral("101"));
    emit f.edtItemCodigo->editingFinished();
    // Product 101 is not fractional, so half a unit must be refused.
    f.edtItemQtd->setText(QStringLiteral("0,5"));
    emit f.edtItemQtd->textEdited(f.edtItemQtd->text());
    f.btnSalvarItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Produto não pode ser fracionado!")));
    // The quantity is whole again, which leaves the zero cost as the reason for the next refusal.
    f.edtItemQtd->setText(QStringLiteral("1"));
    f.edtItemCusto->setText(QStringLiteral("0"));
    emit f.edtItemCusto->textEdited(f.edtItemCusto->text());
    f.btnSalvarItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Valor inválido!")));
    EXPECT_TRUE(f.editandoItem());
    // None of the three refused attempts may have reached the form's component list.
    EXPECT_TRUE(f.satelites().composicao.isEmpty());
    f.btnCancelarItem->click();
    EXPECT_FALSE(f.editandoItem());
}

// A serial number or a component given to a new product that the save's checks refuse stores nothing, and
// leaving the window keeps nothing either.
TEST_F(EstoqueTelasTest, SatelitesDeProdutoNovoInvalidoNaoGravamNada) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    const int codigo = f.edtCodigo->text().toInt();
    f.ckComposicao->click();
    componente(f, 101, QStringLiteral("1"));
    f.btnAdicionarSerial->click();
    f.grdSerial->item(0, 0)->setText(QStringLiteral("sn-9"));
    // The form takes the serial from the edited cell and keeps it in upper case.
    EXPECT_EQ(f.satelites().seriais.value(0).numeroSerie, QStringLiteral("SN-9"));
    f.btnSalvarClick(); // no description: refused
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}), 0);
    mensagens.responderSim();
    f.close();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}), 0);
    // Counted without a product filter, so a row stored under another code would be noticed too.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_SERIAL"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO"), 0);
}

// With negative stock blocked, variants that do not add up to the stock keep the window open.
TEST_F(EstoqueTelasTest, GradeDiferenteDoEstoqueNaoDeixaFechar) {
    exec("UPDATE EMPRESA SET BLOQUEAR_ESTOQUE_NEGATIVO = 'S'");
    // The stock is set to 10 while the variants below add up to 4 + 5 = 9, one short.
    exec("UPDATE PRODUTO SET GRADE = 'S', QTD_ATUAL = 10, NCM = '09012100', ORIGEM = 0, "
         "SITUACAO_TRIBUTARIA = 'T', CFOP = '5102', CSOSN = '102', CSTS = '01' WHERE CODIGO = 101");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (1, 101, 'P', 4)");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (2, 101, 'G', 5)");
    TFrmCadProduto f(*contexto);
    // The later steps need the loaded product, so the test stops here if it cannot be opened.
    ASSERT_TRUE(f.editar(101));
    f.show();
    EXPECT_EQ(f.lblTotalGrade->text(), QStringLiteral("9"));
    // Even with yes as the answer, the mismatch must keep the window open.
    mensagens.responderSim();
    f.close();
    const QString msg = QStringLiteral("Quantidade do item da grade é diferente do estoque atual!");
    EXPECT_TRUE(mensagens.mostrou(msg));
    EXPECT_TRUE(f.isVisible());

    mensagens.limpar();
    // Raising variant G from 5 to 6 makes 4 + 6 = 10, which matches the stock and lets the save
    // pass.
    f.grdGrade->item(1, 1)->setText(QStringLiteral("6"));
    EXPECT_EQ(f.lblTotalGrade->text(), QStringLiteral("10"));
    EXPECT_EQ(contar("SELECT CAST(QTD AS INTEGER) FROM PRODUTO_GRADE WHERE CODIGO = 2"), 5)
        << "kept by the form";
    f.btnSalvarClick();
    EXPECT_FALSE(f.isVisible()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(contar("SELECT CAST(QTD AS INTEGER) FROM PRODUTO_GRADE WHERE CODIGO = 2"), 6);
}

// "Ajusta Estoque" refuses a quantity that is no number, or zero, naming the field, and stores nothing; a
// quantity typed with a decimal comma is stored and moves the stock.
TEST_F(EstoqueTelasTest, AjusteRecusaQuantidadeQueNaoENumero) {
    direitos(QStringLiteral("MNAcerta"), "S", "S", "S");
    exec("UPDATE PRODUTO SET CODBARRA = '7890000001012', REFERENCIA = 'REF101' WHERE CODIGO = 101");
    exec("UPDATE PRODUTO SET REFERENCIA = 'REF102' WHERE CODIGO = 102");
    // The window is opened under the same command name the rights were granted for above.
    TfrmAcerta a(*contexto, nullptr, forms::Abertura{QStringLiteral("MNAcerta")});
    a.show();
    QCoreApplication::processEvents();
    tecla(a, Qt::Key_F2);
    ASSERT_EQ(a.PageControl1->currentWidget(), a.tsCadastro);
    // Qt reports a focus widget only within the active window, and the focus is checked below.
    QApplication::setActiveWindow(&a);
    digitar(a.edtProduto, QStringLiteral("101"));
    ASSERT_EQ(a.cbProduto->currentData().toInt(), 101);
    // The chosen product's barcode and reference show; a reference typed finds its product.
    EXPECT_EQ(a.edtCodBarra->text(), QStringLiteral("7890000001012"));
    EXPECT_EQ(a.edtReferencia->text(), QStringLiteral("REF101"));
    a.edtReferencia->clear();
    digitar(a.edtReferencia, QStringLiteral("REF102"));
    EXPECT_EQ(a.cbProduto->currentData().toInt(), 102);
    EXPECT_EQ(a.edtReferencia->text(), QStringLiteral("REF102"));
    EXPECT_EQ(a.edtCodBarra->text(), QString()) << "102 has none";
    a.edtProduto->clear();
    digitar(a.edtProduto, QStringLiteral("101"));
    ASSERT_EQ(a.cbProduto->currentData().toInt(), 101);
    // The first type is the incoming one, shown as ENTRADA in the list and stored as E.
    a.cbTipo->setCurrentIndex(0);
    const QString recusa = QStringLiteral("Quantidade inválida: informe um número maior que zero!");
    // The last two begin with a valid number, so a parser that stops at the first bad character
    // would wrongly accept them.
    for (const char* qtd : {"abc", "0", "", "1,2,3", "2 cx"}) {
        mensagens.limpar();
        a.edtQuantidade->clear();
        digitar(a.edtQuantidade, QString::fromUtf8(qtd));
        tecla(a, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(recusa)) << qtd << ": " << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(a.PageControl1->currentWidget(), a.tsCadastro) << qtd;
        // A refusal also puts the cursor back in the quantity field, ready to be corrected.
        EXPECT_EQ(QApplication::focusWidget(), a.edtQuantidade) << qtd;
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ACERTA_ESTOQUE"), 0);
    EXPECT_EQ(
        escalar("SELECT '' || CAST(QTD_ATUAL AS NUMERIC(18,2)) FROM PRODUTO WHERE CODIGO = 101").toString(),
        "5.00");
    a.edtQuantidade->clear();
    digitar(a.edtQuantidade, QStringLiteral("2,5"));
    tecla(a, Qt::Key_F5);
    // Returning to the list page shows that the save was accepted.
    EXPECT_EQ(a.PageControl1->currentWidget(), a.tsLista) << mensagens.textos().join('|').toStdString();
    ASSERT_EQ(a.DBGrid1->rowCount(), 1);
    EXPECT_EQ(a.DBGrid1->item(0, 3)->text(), QStringLiteral("2,500"));
    EXPECT_EQ(a.DBGrid1->item(0, 4)->text(), QStringLiteral("ENTRADA"));
    EXPECT_EQ(a.DBGrid1->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
    // The stock of 5 plus the incoming 2.5 gives 7.50.
    EXPECT_EQ(
        escalar("SELECT '' || CAST(QTD_ATUAL AS NUMERIC(18,2)) FROM PRODUTO WHERE CODIGO = 101").toString(),
        "7.50");
    // LIST joins the values of all rows, so this exact text also proves that a single adjustment
    // was stored.
    EXPECT_EQ(escalar("SELECT LIST(E_S || CAST(QTD_A AS NUMERIC(18,2))) FROM ACERTA_ESTOQUE").toString(),
              "E2.50");
}

} // namespace
} // namespace ortaga::test

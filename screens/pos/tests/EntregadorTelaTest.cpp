/*
 * Walks one window through a whole session in order: print the list, start a record, fail to save
 * it without a name, save it, search for it and close. Each step relies on the rows left by the
 * one before.
 */
#include "EntregadorTelaFixture.h"

namespace ortaga::test {
namespace {

TEST_F(EntregadorTelaTest, NovoEntregadorRecusaNomeVazioGravaEmMaiusculasEImprimeALista) {
    direitos(QStringLiteral("MnEntregador"), "S", "S", "S");
    exec("INSERT INTO ENTREGADOR (CODIGO, NOME) VALUES (10, 'ZECA')");
    TfrmEntregador t(*contexto);
    t.show();
    EXPECT_FALSE(t.BtnExcluir->isVisibleTo(&t)) << "entregadores não são excluídos";
    EXPECT_EQ(t.lista->idx, 1) << "a lista abre pelo nome";

    tecla(t, Qt::Key_F4);
    EXPECT_TRUE(textoRelatorio().contains(QStringLiteral("ZECA"))) << textoRelatorio().toStdString();

    tecla(t, Qt::Key_F2);
    // ZECA holds code 10, so the new record is offered 11.
    EXPECT_EQ(t.edtCodigo->text(), QStringLiteral("11"));
    tecla(t, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o Nome!")));
    EXPECT_EQ(t.focusWidget(), t.edtNome);
    // Still only ZECA: the refused F5 wrote no row.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ENTREGADOR").toInt(), 1);

    digitar(t.edtNome, QStringLiteral("ana o'neil"));
    tecla(t, Qt::Key_F5);
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    EXPECT_EQ(escalar("SELECT NOME FROM ENTREGADOR WHERE CODIGO = 11").toString(),
              QStringLiteral("ANA O'NEIL"));

    // A quote in the search box is a plain character of the name.
    digitar(t.lista->edtLoc, QStringLiteral("ANA O'"));
    // Stops the test on any other count, because item(0, 1) is null in an empty grid and the next
    // line dereferences it.
    ASSERT_EQ(t.lista->DBGrid1->rowCount(), 1);
    EXPECT_EQ(t.lista->DBGrid1->item(0, 1)->text(), QStringLiteral("ANA O'NEIL"));

    // Esc on the list page closes the window, as in the other registers.
    t.lista->edtLoc->setFocus();
    tecla(t, Qt::Key_Escape);
    EXPECT_FALSE(t.isVisible());
}

} // namespace
} // namespace ortaga::test

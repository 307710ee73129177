/*
 * Opens the same form twice: directly, with the right to include denied, then from the menu as a
 * supervisor.
 */
#include "EntregadorTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace ortaga::test {
namespace {

TEST_F(EntregadorTelaTest, SemDireitoDeIncluirF2NaoFazNadaEOMenuAbreATela) {
    direitos(QStringLiteral("MnEntregador"), "N", "S", "N");
    {
        TfrmEntregador t(*contexto);
        t.show();
        EXPECT_FALSE(t.bbNovo->isVisibleTo(&t));
        tecla(t, Qt::Key_F2);
        // F2 must respect the denied right too, since hiding the button alone would not stop the
        // key.
        EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    }
    dados->eSupervisor = true;
    TfrmPrincipal janela(*contexto);
    passos.push_back([](QDialog& d) { EXPECT_TRUE(qobject_cast<TfrmEntregador*>(&d)); });
    janela.executarComando(QStringLiteral("MnEntregador"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

} // namespace
} // namespace ortaga::test

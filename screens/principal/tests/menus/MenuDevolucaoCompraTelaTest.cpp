/*
 * Runs the purchase return command by its menu name and checks that the first tab holds the
 * matching form.
 */
#include "DevolucaoCompraTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(DevolucaoCompraTelaTest, TheMenuOpensTheList) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("DevoluodeCompra1"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    // Stops the test on a null FTDI, which the next line dereferences.
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmDevolucaoCompra*>(principal.FTDI->Formulario(0)));
}

} // namespace

/*
 * Opens the service order list by its menu command and checks the type of the screen in the first
 * tab. FTDI is asserted before it is dereferenced.
 */
#include "TelasOSFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(TelasOSTest, MenuCommandOpensTheOrderListAsATab) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MNServicos"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmConsOS*>(principal.FTDI->Formulario(0)));
}

} // namespace

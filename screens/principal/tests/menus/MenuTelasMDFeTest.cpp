/*
 * Runs two commands for the MDF-e list one after the other and expects the list in the first tab
 * both times. The second command runs with the tab from the first still open.
 */
#include "TelasMDFeFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(TelasMDFeTest, TheMainWindowCommandsOpenTheListAsATab) {
    direitos("S", "S");
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    for (const char* comando : {"MnMDFe", "btnMDFe"}) {
        principal.executarComando(QLatin1String(comando));
        EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")))
            << comando;
        ASSERT_TRUE(principal.FTDI);
        EXPECT_TRUE(qobject_cast<TfrmConsMDFe*>(principal.FTDI->Formulario(0))) << comando;
    }
}

} // namespace

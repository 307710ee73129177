/*
 * Opens the quote list by its menu command, whose name is spelled MnOramento, and checks by type
 * that the first tab holds that list.
 */
#include "TelasOrcamentoFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(TelasOrcamentoTest, MenuCommandOpensTheQuoteListAsATab) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MnOramento"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmOrcamento*>(principal.FTDI->Formulario(0)));
}

} // namespace

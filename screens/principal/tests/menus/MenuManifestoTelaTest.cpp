/*
 * Opens the supplier notes screen by its menu command and checks that it sits in the first tab,
 * with its start date on the first day of the current month.
 */
#include "ManifestoTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(ManifestoTelaTest, MenuOpensTheScreenAsATab) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MNNotasFornecedorLerXML"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    auto* tela = qobject_cast<TFrmManifesto*>(principal.FTDI->Formulario(0));
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Notas de Fornecedor"));
    EXPECT_EQ(tela->maskInicio->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    // The main window is not shown here, so isVisible() would be false in any case; isHidden()
    // tells whether the button itself was hidden.
    EXPECT_FALSE(tela->btnLote->isHidden());
}

} // namespace

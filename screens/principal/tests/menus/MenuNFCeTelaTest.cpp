/*
 * Calls the main window's NFC-e handler directly, without a command name, and expects the screen
 * among the window's children.
 */
#include "NFCeTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(NFCeTelaTest, MenuCommandOpensTheScreenForNFCe) {
    auto janela = std::make_unique<TfrmPrincipal>(*contexto);
    janela->carregarAoMostrar = false;
    janela->MnNFCeClick();
    TfrmNFCe* aberta = janela->findChild<TfrmNFCe*>();
    ASSERT_NE(aberta, nullptr) << mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(mensagens.mostrou(QString::fromUtf8("Esta função não está disponível nesta versão.")));
}

} // namespace

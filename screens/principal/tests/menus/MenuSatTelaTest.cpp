/*
 * Opens the CF-e screen through the main window's NFC-e handler, then again through the fixture,
 * and checks how the title follows TIPO_APLICATIVO.
 */
#include "SatTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(SatTelaTest, MenuCommandOpensTheCFeScreenTitledByTheDeviceFamily) {
    auto janela = std::make_unique<TfrmPrincipal>(*contexto);
    janela->carregarAoMostrar = false;
    janela->MnNFCeClick();
    TfrmSat* aberta = janela->findChild<TfrmSat*>();
    ASSERT_NE(aberta, nullptr) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(aberta->windowTitle(), QStringLiteral("MFE-CFe"));
    EXPECT_FALSE(mensagens.mostrou(QString::fromUtf8("Esta função não está disponível nesta versão.")));
    // The first screen goes before the parameter changes, so the second title is read after the
    // update.
    janela.reset();

    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S'");
    abrir();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("SAT-CFe"));
}

} // namespace

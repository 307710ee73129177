/*
 * Checks the identification dialog reached from the fiscal menu, the text chosen for a database
 * host, and F1 of the main window opening the fiscal menu. Steps queued in passos act on the
 * dialogs and janelas holds their names, so a step is queued before the call that opens its
 * dialog.
 */
#include "MenuFiscalTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(MenuFiscalTelaTest, IdentificationSheetAndF1OfTheMainWindow) {
    abrir();
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmIdentificacaoPAFNFCe>(d);
        EXPECT_EQ(f.lblBancoDados->text(), QStringLiteral("Banco de dados local")) << "an embedded database";
        EXPECT_TRUE(f.lblVersao->text().startsWith(QString::fromUtf8("Versão do PAF-NFC-e: ")));
        f.btnSair->click();
    });
    menu->btnExecutar->click();
    EXPECT_EQ(janelas, QStringList({QStringLiteral("frmIdentificacaoPAFNFCe")}));
    EXPECT_TRUE(menu->btnExecutar->isEnabled());
    menu.reset();

    EXPECT_EQ(arquiteturaBancoDados(QStringLiteral("127.0.0.1")), QStringLiteral("Banco de dados local"));
    EXPECT_EQ(arquiteturaBancoDados(QStringLiteral("203.0.113.9")), QStringLiteral("Banco de dados interno"));

    // Emptied so that the comparison at the end sees the dialog opened by F1 and not the name
    // recorded above.
    janelas.clear();
    auto janela = std::make_unique<TfrmPrincipal>(*contexto);
    janela->carregarAoMostrar = false;
    janela->MenuFiscal(true);
    janela->show();
    passos.push_back([](QDialog& d) { d.reject(); });
    QTest::keyClick(janela.get(), Qt::Key_F1);
    EXPECT_EQ(janelas, QStringList({QStringLiteral("frmMenuFiscal")}));
    EXPECT_FALSE(mensagens.mostrou(QString::fromUtf8("Esta função não está disponível nesta versão.")));
}

} // namespace

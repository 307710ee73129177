/*
 * Runs three import commands through the main window and checks the title of the dialog that opens
 * and the caption of its F3 button. The dialogs are modal, so the test swaps in its own handler,
 * which reads both texts while the command is still running.
 */
#include "ImportarXmlTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(ImportarXmlTelaTest, MenuCommandsOpenTheThreeWindowsModally) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    const struct {
        const char* comando;
        const char* titulo;
        const char* f3; // the button F3 clicks
        const char* f3Texto;
    } casos[] = {{"MNImportarNFCe", "Importar XML de NFCe", "btnImportar", "Importar Individual"},
                 {"ImportarNFeVenda1", "Importar XML de NFe", "btnImportar", "Importar Individual"},
                 {"MnImportaXMLCo", "Importar Compra em Lote", "btnImportar", "Importar Todos"}};
    for (const auto& c : casos) {
        QString titulo, f3;
        // The previous handler is put back after each command, because this one captures the
        // titulo and f3 of the current pass by reference.
        const auto anterior = modais->definir([&](QDialog& janela) {
            titulo = janela.windowTitle();
            // With no such button f3 stays empty and the comparison below fails.
            if (auto* b = janela.findChild<QPushButton*>(QLatin1String(c.f3)))
                f3 = b->text();
            return 0;
        });
        EXPECT_TRUE(principal.findChild<QAction*>(QLatin1String(c.comando))->isVisible()) << c.comando;
        principal.executarComando(QLatin1String(c.comando));
        modais->definir(anterior);
        EXPECT_EQ(titulo.toStdString(), c.titulo);
        EXPECT_EQ(f3.toStdString(), c.f3Texto);
    }
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

} // namespace

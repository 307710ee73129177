/*
 * Runs four register commands and checks the name of the dialog each one opens. The steps are
 * queued first, in the order of the commands, so the two lists must stay paired.
 */
#include "RegistrosCTeTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(RegistrosCTeTelaTest, ComandosDoMenuAbremOsCadastros) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    for (const char* nome : {"frmTomador", "frmRemetente", "frmDestinatario", "frmVeiculos"})
        passos.push_back([nome](QDialog& d) {
            // nome is captured by value, as the step runs after the loop has ended.
            EXPECT_EQ(d.objectName(), QLatin1String(nome));
            d.reject();
        });
    for (const char* comando : {"MnTomador", "MnRemetente", "MnDestinatario", "MnVeiculos"})
        principal.executarComando(QLatin1String(comando));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

} // namespace

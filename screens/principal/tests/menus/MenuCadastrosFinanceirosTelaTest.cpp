/*
 * Runs menu commands by name and checks what each opens: four modal dialogs, then a customer
 * record placed in a tab.
 */
#include "CadastrosFinanceirosTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(CadastrosFinanceirosTelaTest, MenuCommandsOpenTheScreens) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    const char* esperadas[] = {"frmContas", "frmPlano", "frmFPG", "frmTransferencia"};
    // The steps are queued in the same order as the commands below. Each copies its nome pointer,
    // because the loop variable is gone when the step runs.
    for (const char* nome : esperadas)
        passos.push_back([nome](QDialog& d) {
            EXPECT_EQ(d.objectName(), QLatin1String(nome));
            d.reject();
        });
    for (const char* comando : {"MNContas", "MNPlano", "MNFPG", "MnTransfConta"})
        principal.executarComando(QLatin1String(comando));
    principal.executarComando(QStringLiteral("MNFichadeCliente"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmFichaCliente*>(principal.FTDI->Formulario(0)));
}

} // namespace

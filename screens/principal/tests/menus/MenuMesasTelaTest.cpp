/*
 * Opens two screens by their menu commands, rejects each dialog at once and compares the recorded
 * names in order.
 */
#include "MesasTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(MesasTelaTest, ComandosDoMenuAbremAsTelas) {
    direitos(QStringLiteral("MnMesas"), "S", "S", "N");
    // This screen is expected to open even with N in all three rights.
    direitos(QStringLiteral("MnRelatriosGerenciais"), "N", "N", "N");
    TfrmPrincipal janela(*contexto);
    janela.carregarAoMostrar = false;
    for (const char* comando : {"MnMesas", "MnRelatriosGerenciais"}) {
        passos.push_back([](QDialog& d) { d.reject(); });
        janela.executarComando(QLatin1String(comando));
        // A step left in the queue means that no dialog appeared.
        EXPECT_TRUE(passos.empty()) << comando << mensagens.textos().join('|').toStdString();
    }
    EXPECT_EQ(janelas, QStringList({"frmMesas", "frmRelatriosGerenciais"}));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

} // namespace

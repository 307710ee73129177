#include "TelasPessoasFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace ortaga::test {
namespace {

TEST_F(TelasPessoasTest, ComandosDoMenuAbremAsTelas) {
    dados->idUsuario = 1;
    dados->eSupervisor = true;
    TfrmPrincipal janela(*contexto);
    janela.carregarAoMostrar = false;
    // The menu's registry and rights: the only user gets every item ("Transportadoras" among them).
    janela.InsereTela();
    forms::AjustaPermissoes(*contexto);
    janela.executarComando(QStringLiteral("MnPessoas"));
    ASSERT_TRUE(janela.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmPessoas*>(janela.FTDI->Formulario(0)));
    janela.executarComando(QStringLiteral("MnTransportadoras"));
    EXPECT_TRUE(qobject_cast<TfrmTransportadora*>(janela.FTDI->Formulario(1)));
    passos.push_back([](QDialog& d) { EXPECT_TRUE(qobject_cast<TfrmVendedor*>(&d)); });
    janela.executarComando(QStringLiteral("MNVendedores"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    janela.MnFecharJanelasClick();
}

} // namespace
} // namespace ortaga::test

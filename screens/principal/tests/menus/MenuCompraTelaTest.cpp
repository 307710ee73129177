#include "CompraTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(CompraTelaTest, TheMenuOpensThePurchaseListWhoseF2OpensThePurchaseEntry) {
    contexto->sessao().supervisor = true;
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    passos.push_back([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmCadCompra");
        d.reject();
    });
    for (const char* comando : {"MnCompra", "btnCompra"})
        principal.executarComando(QLatin1String(comando));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    auto* lista = qobject_cast<TfrmCompra*>(principal.FTDI->Formulario(0));
    ASSERT_TRUE(lista);
    lista->bbNovoClick();
}

// What the main window's start-up decides reaches the purchase entry through the list the menu opened, also
// when it is decided after the list opened: the entry's product and people buttons follow it.
TEST_F(CompraTelaTest, DecisoesDaPartidaChegamAoCadastroPelaLista) {
    contexto->sessao().supervisor = true;
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MnCompra"));
    ASSERT_TRUE(principal.FTDI);
    auto* lista = qobject_cast<TfrmCompra*>(principal.FTDI->Formulario(0));
    ASSERT_TRUE(lista);
    for (bool libera : {false, true}) {
        SCOPED_TRACE(libera);
        principal.decidirPartida([&](forms::Partida& p) { p.liberaProduto = p.liberaPessoa = libera; });
        passos.push_back([&](QDialog& d) {
            auto& cadastro = como<TfrmCadCompra>(d);
            EXPECT_EQ(cadastro.btnProdutos->isVisibleTo(&cadastro), libera);
            EXPECT_EQ(cadastro.btnPessoas->isVisibleTo(&cadastro), libera);
            d.reject();
        });
        lista->bbNovoClick();
    }
}

} // namespace

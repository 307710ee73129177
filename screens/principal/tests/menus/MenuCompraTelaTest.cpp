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

} // namespace

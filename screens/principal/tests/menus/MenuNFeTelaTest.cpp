/*
 * Opens the NF-e list as a tab from the menu, then presses F2 in it to create a note and leaves
 * that note's dialog without saving. The list starts sorted by number, descending, and must end up
 * holding the new note, 1500.
 */
#include "NFeTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(NFeTelaTest, MenuNFeAbreAListaENovoAbreUmaNotaNumerada) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MnNFe"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    auto* lista = qobject_cast<TfrmConsNFe*>(principal.FTDI->Formulario(0));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->windowTitle(), "NF-e");
    EXPECT_EQ(lista->colunaOrdem(), nfe::ColunaNFe::Numero);
    EXPECT_TRUE(lista->descendente());
    EXPECT_EQ(lista->edtInicio->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    EXPECT_EQ(lista->gridNFe->horizontalHeaderItem(1)->text(), ">>Número");

    passos.push_back([this](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmCadNFe");
        auto& tela = como<TfrmCadNFe>(d);
        EXPECT_EQ(tela.edtNumero->text(), "1500");
        EXPECT_EQ(tela.windowTitle(), "Emissão NFe");
        // Yes is prepared before reject(), so that a question raised while closing gets its
        // answer.
        mensagens.responderSim();
        tela.reject();
    });
    // The window is shown and its events are processed before a key goes to a field inside the
    // tab.
    principal.show();
    QCoreApplication::processEvents();
    QTest::keyClick(lista->edtLoc, Qt::Key_F2);
    EXPECT_EQ(escalar("SELECT NUMERO FROM NFE_MASTER").toInt(), 1500);
    ASSERT_EQ(lista->linhas().size(), 1) << "an NF-e left without saving stays open in the list";
    EXPECT_EQ(lista->gridNFe->item(0, 1)->text(), "1500");
}

} // namespace

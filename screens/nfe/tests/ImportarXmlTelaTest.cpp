/*
 * Fills the file list of the XML import windows from a temporary folder, then checks the rows
 * written to NFCE_MASTER, the error lines and the messages. The fixture replaces the file dialog,
 * so a click on a list button takes the path in `escolhido`; the answers to questions are queued
 * before the click that asks them.
 */
#include "ImportarXmlTelaFixture.h"

namespace {

TEST_F(ImportarXmlTelaTest, AFolderIsChosenTrimmedAndImportedWithItsErrorsListed) {
    for (int n = 1; n <= 3; ++n) {
        Documento d;
        d.modelo = 65;
        d.nNF = n;
        d.dest = QStringLiteral("52998224725");
        escolhido = gravar(QStringLiteral("nfce%1.xml").arg(n), d.xml().toUtf8());
    }
    gravar(QStringLiteral("ruim.xml"), "<nfeProc>");
    // A folder whose name ends in .xml must not be listed as a file.
    QDir(pasta.path()).mkdir(QStringLiteral("sub.xml"));

    TfrmImportaXML tela(*contexto);
    tela.show();
    mensagens.responderSim();
    tela.botaoTodos()->click();
    EXPECT_EQ(QDir::fromNativeSeparators(tela.edtNumero->text()), QDir(pasta.path()).absolutePath());
    EXPECT_EQ(lista(tela.memLista), (QStringList{"nfce1.xml", "nfce2.xml", "nfce3.xml", "ruim.xml"}));
    // Delete drops the selected file before processing.
    tela.memLista->setFocus();
    // Row 2, counted from 0, is nfce3.xml, so two good files and the broken one are left to
    // process.
    tela.memLista->setCurrentRow(2);
    tecla(tela, Qt::Key_Delete);
    EXPECT_EQ(lista(tela.memLista), (QStringList{"nfce1.xml", "nfce2.xml", "ruim.xml"}));

    tela.Button1->click();
    EXPECT_TRUE(tela.Button1->isEnabled());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFCE_MASTER").toInt(), 2);
    EXPECT_EQ(escalar("SELECT MIN(FK_USUARIO) FROM NFCE_MASTER").toInt(), 1);
    ASSERT_EQ(tela.ListBoxErro->count(), 1);
    EXPECT_TRUE(tela.ListBoxErro->item(0)->text().startsWith(QStringLiteral("ruim.xml|")));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.ListBoxErro);
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("NFC-e Importado com sucesso!")))
        << "a run with errors is not reported as a success";

    // Again: nothing new, and the error lines of both runs stay.
    mensagens.limpar();
    tela.Button1->click();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFCE_MASTER").toInt(), 2);
    // nfce1 and nfce2 are already stored and add neither a row nor an error, while ruim.xml fails
    // once more: 1 + 1 = 2 lines.
    EXPECT_EQ(tela.ListBoxErro->count(), 2);

    // One file alone, without errors.
    mensagens.limpar();
    mensagens.responderSim();
    // This file was deleted from the list earlier and so was not imported; it is the one that
    // brings the count from 2 to 3.
    escolhido = QDir(pasta.path()).filePath(QStringLiteral("nfce3.xml"));
    tela.botaoIndividual()->click();
    EXPECT_EQ(lista(tela.memLista), QStringList{"nfce3.xml"});
    tela.Button1->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("NFC-e Importado com sucesso!")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFCE_MASTER").toInt(), 3);
}

TEST_F(ImportarXmlTelaTest, NoFileOrNoAnswerLeavesTheList) {
    // The content is not valid XML, which does not matter here because the test lists the file and
    // never processes it.
    escolhido = gravar(QStringLiteral("a.xml"), "x");
    TfrmImportaXMLNFe tela(*contexto);
    mensagens.responderSim();
    tela.botaoTodos()->click();
    EXPECT_EQ(lista(tela.memLista), QStringList{"a.xml"});
    EXPECT_EQ(mensagens.mostradas().first().texto, QStringLiteral("Tem certeza que Deseja Importar XML?"));

    mensagens.limpar();
    mensagens.responderNao();
    tela.botaoTodos()->click();
    EXPECT_EQ(lista(tela.memLista), QStringList{"a.xml"});

    mensagens.limpar();
    mensagens.responderSim();
    escolhido.clear();
    tela.botaoTodos()->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Arquivo inválido!")));
    EXPECT_EQ(lista(tela.memLista), QStringList{"a.xml"});
}

TEST_F(ImportarXmlTelaTest, WithoutTheAddRightNothingCanBeImported) {
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("SENHA"), false);
    direitos(QStringLiteral("MnImportaXMLCo"), "N", "S", "S", 2);
    contexto->sessao().usuario = 2;
    contexto->sessao().supervisor = false;
    TfrmImportaCompra tela(*contexto);
    for (QPushButton* b : {tela.botaoTodos(), tela.botaoIndividual(), tela.Button1})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // The first right, the one to add, goes from N to S while the other two go from S to N, which
    // shows that those two do not decide who may import.
    direitos(QStringLiteral("MnImportaXMLCo"), "S", "N", "N", 2);
    TfrmImportaCompra outra(*contexto);
    EXPECT_TRUE(outra.Button1->isEnabled());
}

} // namespace

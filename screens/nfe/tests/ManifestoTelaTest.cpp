/*
 * Checks the received-notes screen from its opening to the purchase made from a stored XML: which
 * rows a tab and a search show, which buttons follow the current row, and what F2 and F6 do. The
 * fixture's factory makes a test fail if a command builds the fiscal component; the reading test
 * replaces that factory, because there the component is needed.
 */
#include "ManifestoTelaFixture.h"

namespace {

TEST_F(ManifestoTelaTest, OpensOnPendingOfThisMonthAndSortsByTheClickedTitle) {
    TFrmManifesto tela(*contexto);
    semAutoridade(tela);
    tela.show();
    EXPECT_EQ(tela.tabs->tabText(tela.tabs->currentIndex()), QStringLiteral("Pendentes"));
    // Of the three notes, `kAceita` is not pending and `kAntiga` is dated a year back, so one row
    // is left and its 100.50 is the whole total.
    EXPECT_EQ(chaves(tela), QStringList{kPendente});
    EXPECT_EQ(tela.grid->horizontalHeaderItem(0)->text(), QStringLiteral(">>Data Entrada"));
    EXPECT_EQ(tela.lblLoc->text(), QStringLiteral("Localizar <<Data Entrada>>"));
    EXPECT_EQ(tela.edtChave->text(), kPendente);
    EXPECT_TRUE(tela.lblTotal->text().endsWith(QStringLiteral("100,50")))
        << tela.lblTotal->text().toStdString();

    // Sorted by name, no period applies; a second click turns the order.
    tela.tabs->setCurrentIndex(4);
    tela.grid->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(tela.grid->horizontalHeaderItem(0)->text(), QStringLiteral("Data Entrada"));
    EXPECT_EQ(tela.lblLoc->text(), QStringLiteral("Localizar <<Nome>>"));
    // The first click sorts the names downwards, FORNECEDOR, BETA, ANTIGO, and last year's note
    // appears although the screen opened on this month.
    EXPECT_EQ(chaves(tela), (QStringList{kPendente, kAceita, kAntiga}));
    tela.grid->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(chaves(tela), (QStringList{kAntiga, kAceita, kPendente}));

    // A typed quote is text, not SQL.
    tela.edtLoc->setText(QStringLiteral("FORNECEDOR D'"));
    EXPECT_EQ(chaves(tela), QStringList{kPendente});
    // Taken as SQL, this text would match every row; taken as text, it matches no name.
    tela.edtLoc->setText(QStringLiteral("X' OR '1'='1"));
    EXPECT_TRUE(tela.linhas().isEmpty());
}

// Pending notes may be confirmed or declared unknown; confirmed ones may be read into a purchase.
TEST_F(ManifestoTelaTest, ButtonsFollowTheCurrentRowsState) {
    TFrmManifesto tela(*contexto);
    semAutoridade(tela);
    tela.show();
    tela.tabs->setCurrentIndex(4);
    const int pendente = int(chaves(tela).indexOf(kPendente));
    const int aceita = int(chaves(tela).indexOf(kAceita));
    tela.grid->setCurrentCell(pendente, 0);
    EXPECT_TRUE(tela.btnManifestar->isEnabled());
    EXPECT_TRUE(tela.btnDesconhecer->isEnabled());
    EXPECT_FALSE(tela.btnGerar->isEnabled());
    tela.grid->setCurrentCell(aceita, 0);
    EXPECT_FALSE(tela.btnManifestar->isEnabled());
    EXPECT_FALSE(tela.btnDesconhecer->isEnabled());
    EXPECT_TRUE(tela.btnGerar->isEnabled());
    EXPECT_EQ(tela.edtChave->text(), kAceita);
}

TEST_F(ManifestoTelaTest, CommandsAreHiddenWithoutTheEditRight) {
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("SENHA"), false);
    direitos(QStringLiteral("MNNotasFornecedorLerXML"), "S", "N", "N", 2);
    contexto->sessao().usuario = 2;
    contexto->sessao().supervisor = false;
    TFrmManifesto tela(*contexto);
    semAutoridade(tela);
    // The screen is not shown, so isVisible() would be false for any of its buttons and would
    // prove nothing; isHidden() tells whether the button itself was hidden.
    for (QPushButton* b :
         {tela.btnChave, tela.btnLote, tela.btnManifestar, tela.btnDesconhecer, tela.btnGerar})
        EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
}

TEST_F(ManifestoTelaTest, KeyOfWrongLengthIsRefusedBeforeAnyCall) {
    TFrmManifesto tela(*contexto);
    semAutoridade(tela);
    tela.show();
    // A key has 44 digits; 43 and 45 test both sides of that length.
    for (const QString& chave : {kPendente.left(43), kPendente + QLatin1Char('1')}) {
        tela.pedirChave = [chave](QWidget*) { return chave; };
        QTest::keyClick(tela.edtLoc, Qt::Key_F2);
    }
    EXPECT_EQ(mensagens.textos().count(QStringLiteral("Chave Inválida")), 2)
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(tela.btnChave->isEnabled());
}

// F6 hands the stored XML to the reader; a purchase saved there moves the note to "Gerou Compras".
TEST_F(ManifestoTelaTest, ReadingTheStoredXmlMarksThePurchase) {
    TFrmManifesto tela(*contexto);
    semAutoridade(tela);
    tela.show();
    tela.tabs->setCurrentIndex(2); // "Aceitas"
    ASSERT_EQ(chaves(tela), QStringList{kAceita});
    // The component is made but, with the XML stored, never asked anything.
    tela.fabricaDmNFe = [](Contexto& c) { return std::make_unique<pos_fiscal::TdmNFe>(c.conexao(), 1); };
    QString lido;
    tela.lerXml = [&](Contexto&, QWidget*, const QString& arquivo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        lido = QString::fromUtf8(f.readAll());
        // This replaces the purchase window's own save. The purchase's CHAVE is the note's key,
        // which links the two and lets the screen list the note under the tab of notes with
        // purchases.
        exec(QStringLiteral(
                 "INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR, CHAVE, GERA_CP, "
                 "GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, STATUS, SUBTOTAL, FRETE, SEGURO, "
                 "DESPESAS, DESCONTO, BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, "
                 "BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF, TOTAL) VALUES (1, 1, CURRENT_DATE, "
                 "CURRENT_DATE, 1, :K, 'N', 'N', 'N', 'N', 'S', 'S', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                 "0, 0, 0, 0, 0, 0)"),
             {{":K", kAceita}});
    };
    QTest::keyClick(tela.edtLoc, Qt::Key_F6);
    EXPECT_EQ(lido, QStringLiteral("<nfeProc>guardado</nfeProc>"));
    // The rows are read again after the reader returns, so the note has already left the accepted
    // tab without any further key.
    EXPECT_TRUE(tela.linhas().isEmpty());
    tela.tabs->setCurrentIndex(1); // "Gerou Compras"
    EXPECT_EQ(chaves(tela), QStringList{kAceita});
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
}

} // namespace

/*
 * Opens the CT-e and CT-e OS lists as tabs from the menu, then takes one CT-e OS through its life:
 * entered with F2, transmitted with F4 and cancelled with F6. After each stage the grid text must
 * match, and after the last two the stored SITUACAO as well.
 */
#include "TelasCTeFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(TelasCTeTest, ComandoDoMenuAbreAListaComoAba) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MNCTe"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    auto* lista = qobject_cast<TfrmConsCTe_Rodo*>(principal.FTDI->Formulario(0));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("CTe"));
    EXPECT_EQ(lista->grid->horizontalHeaderItem(0)->text(), QStringLiteral(">>Número"));
}

TEST_F(TelasCTeOSTest, NovoGravadoTransmitidoECanceladoPelaLista) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MnCTEOS"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    auto* aba = qobject_cast<TfrmConsCTe*>(principal.FTDI->Formulario(0));
    ASSERT_TRUE(aba);
    EXPECT_EQ(aba->windowTitle(), QStringLiteral("CTe OS"));

    // From here the test drives a list of its own instead of the tab, because sefazOS is applied
    // to this instance.
    TfrmConsCTe lista(*contexto);
    sefazOS(lista, QStringLiteral("sit-101.xml"));
    lista.show();
    // Queued before F2 is pressed, since the registration dialog opens inside that key press and
    // the step works on it there.
    passos.push_back([&](QDialog& d) {
        auto& cad = como<TfrmCadCTeOS>(d);
        EXPECT_EQ(cad.windowTitle(), QStringLiteral("Cadastro de CTe OS"));
        EXPECT_EQ(cad.edtNumero->text(), QStringLiteral("500"));
        EXPECT_TRUE(cad.edtTAF->text().isEmpty()) << "no TAF is made up";
        EXPECT_EQ(cad.cbTipoServico->currentText(), QStringLiteral("TranspPessoas"));
        // F5 on the incomplete form is refused: the focus moves to the missing field and the
        // dialog stays open for the filling below.
        tecla(cad, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe o Tomador do Serviço")));
        EXPECT_EQ(cad.focusWidget(), cad.cbTomador);
        escolher(cad.cbTomador, 3);
        escolher(cad.cbTransportador, 4);
        escolher(cad.cbCFOP, 5357);
        escolher(cad.cbOrigem, 3550308);
        escolher(cad.cbDestino, 3509502);
        cad.cbUFIni->setCurrentIndex(cad.cbUFIni->findText(QStringLiteral("SP")));
        cad.cbUFFim->setCurrentIndex(cad.cbUFFim->findText(QStringLiteral("SP")));
        cad.edtDescricao->setText(QStringLiteral("FRETAMENTO"));
        cad.edtQtd->setText(QStringLiteral("40"));
        // Amounts are typed in the Brazilian format: 3.500,00 is three thousand five hundred.
        cad.edtTotal->setText(QStringLiteral("3.500,00"));
        cad.edtRecebido->setText(QStringLiteral("3.500,00"));
        cad.edtTAF->setText(QStringLiteral("123456789012"));
        tecla(cad, Qt::Key_F5);
        // Accepted shows that the second F5 saved and closed the form; otherwise the messages
        // printed tell what was still refused.
        EXPECT_EQ(cad.result(), QDialog::Accepted) << mensagens.textos().join('|').toStdString();
    });
    tecla(lista, Qt::Key_F2);
    // The assert guards first() below, which must not be called on an empty list.
    ASSERT_EQ(lista.linhas().size(), 1);
    const int codigo = lista.linhas().first().codigo;
    EXPECT_EQ(lista.grid->item(0, 5)->text(), QStringLiteral("ABERTA"));
    // An open row can be transmitted but not yet cancelled.
    EXPECT_TRUE(lista.btnTransmitir->isEnabled());
    EXPECT_FALSE(lista.btnCancelar->isEnabled());

    // Earlier messages are dropped so that the authorisation found below comes from this F4.
    mensagens.limpar();
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("CT-e OS autorizado: protocolo 135260000000301")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("2"));
    EXPECT_EQ(lista.grid->item(0, 5)->text(), QStringLiteral("TRANSMITIDA"));
    EXPECT_FALSE(lista.btnTransmitir->isEnabled());
    // Altering an authorised row is refused by the handler too.
    lista.btnAlterarClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("CTe não pode ser alterado!")));

    // The reason is set before F6, because the prompt asking for it appears while the key is being
    // handled.
    respostaTexto = QStringLiteral("Viagem não realizada");
    tecla(lista, Qt::Key_F6);
    EXPECT_EQ(perguntas.last(), QStringLiteral("Cancelamento"));
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Cancelamento realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    // SITUACAO has moved from 2, shown as TRANSMITIDA, to 3, shown as CANCELADA.
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("3"));
    EXPECT_EQ(lista.grid->item(0, 5)->text(), QStringLiteral("CANCELADA"));
}

} // namespace

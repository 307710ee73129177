/*
 * Drives the clothing-order windows by key presses and checks grid, totals, stock, messages and
 * printed text together. Modal windows block the key press that opens them, so what happens inside
 * is queued in passos, and the answers in mensagens, before the key is sent. The second test
 * measures whether the windows fit a small screen.
 */
#include "TelasUniformeFixture.h"

namespace {

// F2 opens the editor; three lines are generated from the order's product, a colour painted on the first,
// the order finished; then cancelled from the list (a supervisor), its stock back; the print shows it.
TEST_F(TelasUniformeTest, PedidoGeradoFinalizadoImpressoECancelado) {
    TfrmConsOS_Roupa lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    // Queued before F2 is pressed, because the editor runs inside that key press and the test
    // resumes after it closes.
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOS_Roupa>(d);
        EXPECT_EQ(e.windowTitle(), "Cadastro de Ordem de Serviço");
        e.cbCliente->setCurrentIndex(e.cbCliente->findData(9));
        e.cbTecido->setCurrentIndex(e.cbTecido->findData(1));
        digitar(e.edtNomeTime, "tigres");
        e.pedido().FK_PRODUTO = 5; // set by the order, not by this window
        e.edtQuantidade->setText("3");
        tecla(e, Qt::Key_F6);
        // A failed ASSERT leaves this lambda alone; the test body then goes on to its own checks.
        ASSERT_EQ(e.pecas().size(), 3);
        EXPECT_EQ(e.grdItens->item(2, TfrmCadOS_Roupa::ColNumero)->text(), "3");
        EXPECT_EQ(e.edtSubTotal->text(), "135,00");
        // Generating the lines already takes the stock, before the order is finished: 20 - 3 = 17.
        EXPECT_EQ(estoque(), "17");
        tecla(e, Qt::Key_F7);
        EXPECT_TRUE(e.pnlCores->isVisible());
        e.escolherCor("Azul Escuro");
        e.pintarLinha(0);
        EXPECT_EQ(e.pecas()[0].COR, "Azul Escuro");
        EXPECT_EQ(e.grdItens->item(0, 0)->foreground().color(), QColor(0, 0, 0xFF));
        // Lowering a quantity puts the difference back.
        e.grdItens->item(1, TfrmCadOS_Roupa::ColQtd)->setText("0");
        EXPECT_EQ(estoque(), "18");
        e.edtDesconto->setText("35,00");
        e.descontoValorSaiu();
        // Two pieces remain after the 0 typed above: 2 x 45,00 = 90,00, less 35,00 gives 55,00.
        EXPECT_EQ(e.edtTotal->text(), "55,00");
        mensagens.responderSim();
        tecla(e, Qt::Key_F3);
        // The first F3 is refused for want of a delivery date; the second, with the date filled
        // in, goes through.
        EXPECT_TRUE(mensagens.mostrou("Informe a data do témino do serviço!"))
            << mensagens.textos().join("|").toStdString();
        e.edtDataEntrega->setText(QDate::currentDate().addDays(10).toString("dd/MM/yyyy"));
        mensagens.responderSim();
        tecla(e, Qt::Key_F3);
    });
    tecla(lista, Qt::Key_F2);
    ASSERT_EQ(lista.linhas().size(), 1);
    const int codigo = lista.linhas()[0].codigo;
    EXPECT_EQ(lista.linhas()[0].situacao, "F");
    EXPECT_EQ(lista.linhas()[0].nome, "ESPORTE CLUBE | EC");
    EXPECT_EQ(lista.linhas()[0].total.toString(2), "55.00");

    QTemporaryDir pasta;
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    TfrmConsOS_Roupa::relatorio(*contexto, codigo).exportPdf(pasta.filePath("os.pdf"));
    // The template folder is set through a static call, so it is put back for whatever runs next.
    report::Report::setTemplateFolder(QString());
    QProcess p;
    p.start("pdftotext", {"-layout", pasta.filePath("os.pdf"), "-"});
    // Fails here as well when pdftotext cannot be started on the machine.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado :
         {"OS ", "ESPORTE CLUBETIGRES", "DRY FIT", "CAMISA DRY", "Azul Escuro", "45,00", "90,00", "55,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // The supervisor window opens during the F4 below, so its step has to be waiting by then.
    passos.push_back([](QDialog& d) {
        auto& s = como<TFrmSupervisor>(d);
        s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText("ADMIN"));
        s.Edit2->setText("CHEFE");
        s.BitBtn1Click();
    });
    mensagens.responderSim();
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("OS Cancelado Com Sucesso!")) << mensagens.textos().join("|").toStdString();
    // The two pieces still on the order return: 18 + 2 = 20.
    EXPECT_EQ(estoque(), "20");
    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Não é possível alterar OS Cancelada!"));
}

} // namespace

namespace {

TEST_F(TelasUniformeTest, JanelasCabemEm1366x768) {
    TfrmCadOS_Roupa e(*contexto, TfrmCadOS_Roupa::Modo::Novo);
    TfrmConsOS_Roupa l(*contexto);
    for (QWidget* w : std::initializer_list<QWidget*>{&e, &l}) {
        w->show();
        QCoreApplication::processEvents();
        // Asking for a size of 0 x 0 yields the smallest size the layout accepts.
        const QSize minimo = QLayout::closestAcceptableSize(w, QSize(0, 0));
        EXPECT_LE(minimo.width(), 1366) << w->objectName().toStdString();
        // Leaves 70 pixels of the screen height free, so the window may need 698 at most.
        EXPECT_LE(minimo.height(), 768 - 70) << w->objectName().toStdString();
    }
}

} // namespace

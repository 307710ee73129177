/*
 * Drives the tables register, the transfer form and the management reports form by keys and
 * clicks, then checks the message boxes, the MESAS rows and the printed text. Message boxes are
 * recorded in mensagens and pile up until limpar(), and a Yes is prepared before the key or click
 * that needs it. The last test is one chain: the sale opened on table 3 is moved to table 5, and
 * the reports then print what that move left behind, so its steps cannot be reordered.
 */
#include "MesasTelaFixture.h"

namespace {

// The first form lives in its own block and is gone before the delete right is granted. The second
// form is built afterwards, so each set of rights is checked on a fresh form.
TEST_F(MesasTelaTest, GeraRenomeiaEExcluiPeloBotao) {
    direitos(QStringLiteral("MnMesas"), "S", "S", "N");
    QStringList respostas{QStringLiteral("tres"), QStringLiteral("3")};
    int perguntas = 0;
    // Takes the place of the modal quantity box. Once the answers run out it returns nullopt, so a
    // surplus question ends as unanswered instead of calling takeFirst() on an empty list.
    const auto pergunta = [&](QWidget*) -> std::optional<QString> {
        ++perguntas;
        return respostas.isEmpty() ? std::nullopt : std::optional<QString>(respostas.takeFirst());
    };
    {
        TfrmMesas tela(*contexto);
        tela.definirPedidoQuantidade(pergunta);
        tela.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(tela.lista->DBGrid1->rowCount(), 1);
        EXPECT_FALSE(tela.BtnExcluir->isVisibleTo(&tela)) << "excluir pede o direito de excluir";
        EXPECT_EQ(tela.bbNovo->text(), "F2 | Gerar");

        mensagens.responderSim();
        tecla(tela, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza que deseja criar mesas?")));
        // "tres" is refused and "3" is accepted, which makes two questions. Three new tables plus
        // table 10 give the four rows below.
        EXPECT_EQ(perguntas, 2) << "uma resposta que não é número pergunta de novo";
        ASSERT_EQ(tela.lista->DBGrid1->rowCount(), 4);
        // Numbering goes on from the highest code, so 10 is followed by 11, 12 and 13. The inner
        // SELECT sorts the rows because LIST itself promises no order.
        EXPECT_EQ(
            escalar("SELECT LIST(DESCRICAO, '|') FROM (SELECT DESCRICAO FROM MESAS WHERE SITUACAO = 'L' "
                    "AND FK_EMPRESA = 1 ORDER BY CODIGO)")
                .toString(),
            "MESA 10|MESA 11|MESA 12|MESA 13");

        // Letters don't enter the search on the code column.
        digitar(tela.lista->edtLoc, "1a2");
        EXPECT_EQ(tela.lista->edtLoc->text(), "12");
        ASSERT_EQ(tela.lista->DBGrid1->rowCount(), 1);
        // The search has left table 12 as the only row, so that is the record F3 opens and the one
        // read back after saving.
        tecla(tela, Qt::Key_F3);
        ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
        tela.edtDescricao()->clear();
        tecla(tela, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o nome da mesa!")));
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
        // Typed in lower case, but the saved row is expected in upper case.
        digitar(tela.edtDescricao(), "varanda");
        tecla(tela, Qt::Key_F5);
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);
        EXPECT_EQ(escalar("SELECT DESCRICAO FROM MESAS WHERE CODIGO = 12").toString(), "VARANDA");
    }

    direitos(QStringLiteral("MnMesas"), "S", "S", "S");
    // The sale on table 11 is already closed ('F'), so the refusal below shows that past sales
    // also hold a table, not just open ones.
    exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_MESA) VALUES (1, 'F', 11)");
    TfrmMesas tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela.BtnExcluir->isVisibleTo(&tela));
    // F7 is not bound: only the button deletes.
    tela.lista->DBGrid1->setCurrentCell(0, 0);
    // Row 0 is table 10, which no sale refers to. A count still at 4 therefore means the key did
    // nothing, not that a delete was refused.
    tecla(tela, Qt::Key_F7);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MESAS").toInt(), 4);
    tela.lista->DBGrid1->setCurrentCell(1, 0); // table 11, once sold at
    // The answer has to be in place before click(), because click() runs the whole handler, boxes
    // included, before it returns.
    mensagens.responderSim();
    tela.BtnExcluir->click();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("A mesa não pode ser excluída. Mesa está vinculada à uma venda!")));
    // The refusal removed nothing, so the rows are still 10, 11, 12 and 13, and index 3 is table
    // 13.
    tela.lista->DBGrid1->setCurrentCell(3, 0); // table 13
    mensagens.responderSim();
    tela.BtnExcluir->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja excluir a mesa?")));
    EXPECT_EQ(escalar("SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM MESAS ORDER BY CODIGO)").toString(),
              "10,11,12");
    // Esc on the list closes the register.
    tecla(tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
}

// The quantity box is wide enough for its whole title ("Informe a quantidade de mesas", not "Inform…esas").
TEST_F(MesasTelaTest, PerguntaDaQuantidadeMostraOTituloInteiro) {
    QWidget janela;
    janela.show();
    int largura = 0;
    QString titulo;
    // pedirQuantidade blocks in the dialog's own event loop, so the timer must be set before the
    // call; it fires inside that loop, measures the box and accepts it. ASSERT_NE returns from the
    // lambda only, not from the test.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        largura = d->width();
        titulo = d->windowTitle();
        d->setTextValue(QStringLiteral("4"));
        d->accept();
    });
    TfrmMesas tela(*contexto);
    EXPECT_EQ(tela.pedirQuantidade(&janela), std::optional<QString>(QStringLiteral("4")));
    EXPECT_EQ(titulo, QStringLiteral("Informe a quantidade de mesas"));
    // The dialog's font says nothing about the title bar's, so the title is measured in a font 1.2
    // times the application's, with 100 pixels on top.
    QFont fonte = QApplication::font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    EXPECT_GE(largura, QFontMetrics(fonte).horizontalAdvance(titulo) + 100);
}

// Gives an empty string when the file cannot be opened, so a report that was never written shows
// up as a failed contains() check.
QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The transfer form and the reports form, printing on the terminal's bar printer (a file port here).
TEST_F(MesasTelaTest, TransferenciaConferenciaEMesasAbertasNaImpressoraDoBar) {
    // CAMINHO_BAR points to a real file while PORTA goes to /dev/null, so bytes in bar.prn prove
    // that the bar path was used.
    const QString bar = QDir(pastaPrograma()).filePath("bar.prn");
    exec(
        "INSERT INTO VENDAS_TERMINAIS (NOME, IP, TIPOIMPRESSORA, MODELO, PORTA, CAMINHO_BAR) VALUES ('PDV1', "
        "'10.0.0.1', '2', 'EPSON', 'file:/dev/null', :B)",
        {{":B", QStringLiteral("file:") + bar}});
    dados->usarTerminal(QStringLiteral("PDV1"));
    pos::TDMImpressao dm(conexao(), dados->sessao, QStringLiteral("PDV1"));
    contexto->definirImpressao(&dm);
    for (int m : {3, 5})
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (:C, :D, 'L', 0, 1)",
             {{":C", m}, {":D", QStringLiteral("MESA %1").arg(m)}});
    exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
         "ALIQ_PIS, "
         "ALIQ_COF, COMPOSICAO) VALUES (1, 1, 'SUCO DE LARANJA', 1, CURRENT_DATE, 0, 0, 1, 0, 6, 0, 0, 10, "
         "0, 0, 0, "
         "0, 'N')");
    pos::ContextoVenda venda;
    venda.usuario = 1;
    venda.empresa = 1;
    venda.tela = pos::TelaRestaurante;
    // ocupar returns the code of the sale opened on table 3. The item is attached to it: 2 units
    // at 6 make the 12,00 expected on the printed check.
    const int v = pos::Mesas(conexao(), dados->sessao).ocupar(3, venda, true);
    exec(
        "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, UNIDADE, QTD, PRECO, "
        "VALOR_ITEM, CANCELADO) VALUES (1, :V, 1, 1, 'SUCO', 'UN', 2, 6, 12, 'N')",
        {{":V", v}});

    {
        TfrmTransfComanda t(*contexto, venda);
        t.show();
        QCoreApplication::processEvents();
        digitar(t.edtOrigem, "3a");
        EXPECT_EQ(t.edtOrigem->text(), "3") << "só dígitos";
        QTest::keyClick(t.edtOrigem, Qt::Key_Return);
        EXPECT_EQ(t.focusWidget(), t.edtDestino);
        digitar(t.edtDestino, "3");
        tecla(t, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Origem é igual ao destino!")));
        EXPECT_TRUE(t.isVisible());
        // setText replaces the 3 already in the field. The form stayed open after the refusal, so
        // the same window can carry on.
        t.edtDestino->setText("5");
        tecla(t, Qt::Key_F5);
        EXPECT_TRUE(
            mensagens.mostrou(QStringLiteral("Transferência da mesa/comanda realizada com sucesso!")));
        EXPECT_EQ(t.result(), QDialog::Accepted);
    }
    // Ordered by code, "LO" reads as table 3 back to 'L' and table 5 now 'O'.
    EXPECT_EQ(escalar("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM MESAS WHERE CODIGO IN (3, 5) "
                      "ORDER BY CODIGO)")
                  .toString(),
              "LO");

    TfrmRelatriosGerenciais r(*contexto);
    r.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(r.rdgOpcoes[0]->isChecked());
    tecla(r, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o código!")));
    digitar(r.edtLoc, "3");
    tecla(r, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Mesa não está ocupada!")));
    // The refused code is cleared, so typing 5 next gives "5" and not "35".
    EXPECT_EQ(r.edtLoc->text(), "");
    digitar(r.edtLoc, "5");
    tecla(r, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Impressão realizada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    const QString texto = lerArquivo(QDir(pastaPrograma()).filePath("Restaurante.txt"));
    EXPECT_TRUE(texto.contains("<n>MESA: 005</n>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SUCO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(" Transf. da Mesa 003")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("<n>TOTAL: 12,00</n>")) << texto.toStdString();
    EXPECT_TRUE(QFile(bar).size() > 0) << "impresso na impressora do bar";
    EXPECT_EQ(escalar("SELECT CM FROM MESAS WHERE CODIGO = 5").toString(), "S");

    // The third option: the field is cleared and disabled.
    r.rdgOpcoes[2]->click();
    EXPECT_FALSE(r.edtLoc->isEnabled());
    // Without this, the success message of the previous print would satisfy the check below even
    // if nothing were printed now.
    mensagens.limpar();
    tecla(r, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Impressão realizada com sucesso!")));
    EXPECT_TRUE(
        lerArquivo(QDir(pastaPrograma()).filePath("Restaurante.txt")).contains("<ce>MESAS ABERTAS</ce>"));

    r.rdgOpcoes[1]->click();
    mensagens.limpar();
    tecla(r, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Impressão realizada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    // Table 3 to table 5, quantity 2, price 6. The name is the one in PRODUTO, since the sale item
    // itself says only SUCO.
    EXPECT_TRUE(lerArquivo(QDir(pastaPrograma()).filePath("Restaurante.txt"))
                    .contains("003    005    SUCO DE LARANJA     2,00      6,00"));

    // A printer that cannot be reached: the error box names the report.
    exec("UPDATE VENDAS_TERMINAIS SET CAMINHO_BAR = 'file:/nao/existe/bar.prn'");
    // dm is not rebuilt after the UPDATE, so the failure also shows that the new path is picked up
    // from the database. Clearing matters here because the check below expects no success message.
    mensagens.limpar();
    r.rdgOpcoes[1]->click();
    tecla(r, Qt::Key_F2);
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Impressão realizada com sucesso!")));
    bool erro = false;
    // Only the start is compared: the report's name and the line break. The text after it depends
    // on the error.
    for (const QString& m : mensagens.textos())
        erro = erro || m.startsWith("Erro no Relatório Gerencial Transferências entre Mesas\r\n");
    EXPECT_TRUE(erro) << mensagens.textos().join('|').toStdString();
    // dm is a local while contexto belongs to the fixture, so the pointer is taken back before dm
    // goes out of scope.
    contexto->definirImpressao(nullptr);
}

} // namespace

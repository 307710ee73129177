/*
 * Runs whole CT-e jobs through the road and OS windows against the local server, then checks the
 * screen, the rows and the files written. A modal dialog holds up the key that opens it, so a test
 * first puts a function in passos and then sends the key; the function receives the dialog, works
 * in it and leaves it. When a step opens a second dialog, that dialog's step goes to the front of
 * passos. An empty passos afterwards shows that the expected dialogs did open. The tests on
 * first-run settings also hold the stored XML against the installed schemas and verify its
 * signature.
 */
#include "ReportPreview.h"
#include "TelasCTeFixture.h"

#include <QTest>

namespace {

// Takes one document through entry, import, save, authorisation, printing, correction, e-mail,
// WhatsApp and cancellation. Each part builds on the state left by the one before, so the order
// matters.
TEST_F(TelasCTeTest, NovoImportadoGravadoTransmitidoEnviadoECancelado) {
    TfrmConsCTe_Rodo lista(*contexto);
    sefaz(lista);
    lista.show();
    // Tab 0 lists the transmitted documents. The test never leaves it, which is why the row
    // appears after the authorisation and is gone after the cancellation.
    EXPECT_EQ(lista.tabSituacao->currentIndex(), 0);
    int codigo = 0;
    // Put in place before F2, since tecla returns only when the dialog is done. codigo is filled
    // inside the step because the checks after it need the row's code.
    passos.push_back([&](QDialog& d) {
        auto& cad = como<TfrmCadCTe>(d);
        codigo = cad.cte().codigo;
        EXPECT_EQ(cad.windowTitle(), QStringLiteral("Emissao de CTe"));
        // The number comes from CTE_NUMERO in the fixture's settings row.
        EXPECT_EQ(cad.lblNumero->text(), QStringLiteral("500"));
        EXPECT_FALSE(cad.btnTransmitir->isEnabled()) << "a save comes first";
        // The import needs the nature of the operation.
        tecla(cad, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe a Natureza de operação, antes de importar")));
        escolher(cad.cbCFOP, 5353);
        // The transport codes come with a new database.
        EXPECT_EQ(cad.lblCFOP->text(), QStringLiteral("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE A ESTABELECIMENTO "
                                                      "COMERCIAL"));
        for (int c : {5351, 5357, 5360, 6353, 6357, 7358})
            EXPECT_GE(cad.cbCFOP->findData(c), 0) << c;
        EXPECT_LT(cad.cbCFOP->findData(5358), 0) << "not in the published table";
        // The import step is added only now, because the first F5 was refused without opening a
        // dialog. It goes to the front so that it is the next step taken.
        passos.push_front([](QDialog& i) {
            auto& imp = como<TfrmImportarCTe>(i);
            EXPECT_FALSE(imp.edtCaminho->isVisible());
            imp.chkLerXml->setChecked(true);
            EXPECT_EQ(imp.lblOrigem->text(), QStringLiteral("Caminho"));
            imp.edtCaminho->setText(
                QStringLiteral(ORTAGA_SOURCE_DIR "/mdfe_docs/tests/data/nfe-autorizada.xml"));
            tecla(imp, Qt::Key_F2);
        });
        tecla(cad, Qt::Key_F5);
        ASSERT_EQ(cad.gridItens->rowCount(), 1) << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(cad.gridItens->item(0, 0)->text(), QStringLiteral("1234"));
        // Neither the cargo value nor the destination was typed: both were filled in by the import
        // of the XML.
        EXPECT_EQ(cad.edtValorCarga->text(), QStringLiteral("1.500,50"));
        EXPECT_EQ(cad.cbDestino->currentText(), QStringLiteral("CAMPINAS - SP"));
        // A double click alters the row in the document boxes.
        emit cad.gridItens->cellDoubleClicked(0, 1);
        EXPECT_EQ(cad.btnIncluirDocumento->text(), QStringLiteral("Alterar"));
        EXPECT_EQ(cad.edtDocPreco->text(), QStringLiteral("1.500,50"));
        cad.edtDocDescricao->setText(QStringLiteral("MATERIAL DE ESCRITORIO"));
        cad.btnIncluirDocumento->click();
        // Still one row: in "Alterar" mode the button writes back to the row being edited instead
        // of adding a second one, and afterwards returns to "Incluir".
        ASSERT_EQ(cad.gridItens->rowCount(), 1);
        EXPECT_EQ(cad.gridItens->item(0, 1)->text(), QStringLiteral("MATERIAL DE ESCRITORIO"));
        EXPECT_EQ(cad.gridItens->item(0, 5)->text(), QStringLiteral("1.500,50"));
        EXPECT_EQ(cad.btnIncluirDocumento->text(), QStringLiteral("Incluir"));
        // The save names what is missing, one thing at a time.
        mensagens.limpar();
        // Keys depend on the window: here F2 saves, F3 transmits, F4 prints and F5 imports, while
        // in the import dialog F2 runs the import.
        tecla(cad, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe a Placa")));
        EXPECT_FALSE(cad.btnTransmitir->isEnabled());
        preencherRodoviario(cad);
        // Cleared before each attempt, so that mostrou cannot be satisfied by a message from an
        // earlier refusal.
        mensagens.limpar();
        tecla(cad, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe o CST")));
        test::TelasTest::digitar(cad.edtCST, QStringLiteral("00"));
        mensagens.limpar();
        tecla(cad, Qt::Key_F2);
        EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
        // A successful save swaps the two buttons: transmitting becomes possible and saving again
        // does not.
        ASSERT_TRUE(cad.btnTransmitir->isEnabled());
        EXPECT_FALSE(cad.btnGravar->isEnabled());
        tecla(cad, Qt::Key_F3);
        // The protocol is the one carried by aut-100.xml, the answer that sefaz assigned to the
        // reception service.
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("CT-e autorizado: protocolo 135260000000201")))
            << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(cad.cte().situacao, QStringLiteral("T"));
        EXPECT_FALSE(cad.btnGravar->isEnabled());
        EXPECT_TRUE(cad.btnImprimir->isEnabled());
        tecla(cad, Qt::Key_F4); // printed through the stand-in command, PDF written
        tecla(cad, Qt::Key_F12);
    });
    tecla(lista, Qt::Key_F2);
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("T"));
    EXPECT_EQ(campo(codigo, "PROTOCOLO"), QStringLiteral("135260000000201"));
    const QString chave = campo(codigo, "CHAVE");
    // The files are named after the access key, so the key read from the row is used to find the
    // PDF here and the attachments further on.
    EXPECT_TRUE(arquivos("/pdf").contains(chave + "-cte.pdf")) << arquivos("/pdf").join(',').toStdString();
    ASSERT_EQ(lista.linhas().size(), 1);
    EXPECT_EQ(lista.edtChave->text(), chave);
    EXPECT_EQ(lista.lblTotal->text(), QStringLiteral("500,00"));

    // A correction letter of the lines typed; once registered its printout opens in the preview.
    test::mostrarPreviaCTe(lista.dm(), true);
    // The step waits for the preview that opens once the letter is registered, and closes it;
    // without it the modal dialog would hold up the click on the send button.
    passos.push_back([&](QDialog& d) {
        auto& previa = como<report::ReportPreviewDialog>(d);
        // relatorioDasPaginas makes one report page per picture and uses the print's title as the
        // report name, hence one page named "Evento do CT-e".
        EXPECT_EQ(previa.report().pageCount(), 1);
        EXPECT_EQ(previa.report().name, QStringLiteral("Evento do CT-e"));
        previa.closeButton()->click();
    });
    tecla(lista, Qt::Key_F8);
    ASSERT_TRUE(lista.utilitarios->isVisible());
    EXPECT_EQ(lista.utilitarios->currentWidget(), lista.pagCorrecao);
    lista.edtGrupo->setText(QStringLiteral("compl"));
    lista.edtCampo->setText(QStringLiteral("xObs"));
    lista.edtValor->setText(QStringLiteral("ENTREGA NO FUNDOS"));
    lista.btnEnviarCorrecao->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Carta de Correção nº 1 registrada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    // The first letter for this document takes sequence 1, and the field name keeps its mixed
    // case, xObs, as XML names need.
    EXPECT_EQ(escalar("SELECT SEQUENCIA || '/' || CAMPO || '/' || VALOR FROM CTE_CARTA").toString(),
              QStringLiteral("1/xObs/ENTREGA NO FUNDOS"));
    EXPECT_TRUE(passos.empty()) << "a prévia do evento não abriu";
    // Switched off again, so that a later print goes to the command instead of opening a dialog no
    // step is waiting for.
    test::mostrarPreviaCTe(lista.dm(), false);
    EXPECT_EQ(lista.gridCorrecao->rowCount(), 1);
    lista.btnFecharCorrecao->click();

    // E-mail: the form opens with the XML and the DACTE attached.
    passos.push_back([&](QDialog& d) {
        auto& email = como<TFrmEmail>(d);
        EXPECT_EQ(email.EdtAssunto->text(), QStringLiteral("CTE nº500"));
        EXPECT_EQ(email.edtMensagem->text(), QStringLiteral("SEGUE EM ANEXO XML E DACTE CTE nº500"));
        QStringList anexos;
        for (int i = 0; i < email.LstAnexo->count(); ++i)
            anexos << QFileInfo(email.LstAnexo->item(i)->text()).fileName();
        // Sorted so that the comparison does not depend on the order in which the files were
        // attached.
        anexos.sort();
        EXPECT_EQ(anexos, (QStringList{chave + "-cte.pdf", chave + "-cte.xml"}));
        // Leaves the form without sending; only what it was filled with is under test.
        email.reject();
    });
    lista.btnEmail->click();

    // WhatsApp: a wrong number queues nothing, a mobile one row with the DACTE.
    exec("DELETE FROM MENSAGEM_ZAP");
    // This number has 10 digits. The one accepted below, 11999998888, has 11: the area code 11 and
    // a nine-digit mobile number.
    respostaTexto = QStringLiteral("1199999888");
    tecla(lista, Qt::Key_F11);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Numero de Celular Inválido!")));
    respostaTexto = QStringLiteral("11999998888");
    tecla(lista, Qt::Key_F11);
    // The count is 1 after two attempts, so the refused number left no row behind.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MENSAGEM_ZAP").toInt(), 1);

    // Cancel: a short justification is refused; then "C" with the processed event kept.
    mensagens.responderSim();
    // "curta" has 5 characters, under the minimum of 15, and the row stays T. "Frete digitado em
    // dobro" has 23 and goes through.
    respostaTexto = QStringLiteral("curta");
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("A Justificativa deve ter no minímo 15 caracteres!")));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("T"));
    mensagens.responderSim();
    respostaTexto = QStringLiteral("Frete digitado em dobro");
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Cancelamento realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("C"));
    // The correction letter's (110110) and the cancellation's (110111) processed events are kept.
    EXPECT_EQ(arquivos("/eventos")
                  .filter(QStringLiteral("110111"))
                  .filter(QStringLiteral("-procEventoCTe.xml"))
                  .size(),
              1)
        << arquivos("/eventos").join(',').toStdString();
    EXPECT_TRUE(lista.linhas().isEmpty()) << "the transmitted tab no longer lists it";
}

// With the settings a first run leaves (only the certificate typed), a road CT-e is authorised, printed,
// corrected and cancelled; what is stored passes the installed 4.00 schemas and its signatures verify.
TEST_F(TelasCTeTest, PrimeiraExecucaoCTeAutorizadoPassaOSchemaEAAssinatura) {
    // Replaces the fixture's settings row, so it has to run before the list is built and pointed
    // at the server.
    configuracoesDaPrimeiraExecucao();
    // A failed ASSERT in the helper returns only from the helper; without this check the test
    // would go on with half-made settings.
    ASSERT_FALSE(HasFatalFailure());
    TfrmConsCTe_Rodo lista(*contexto);
    sefaz(lista);
    lista.show();
    passos.push_back([&](QDialog& d) {
        auto& cad = como<TfrmCadCTe>(d);
        // Numbering starts at 1 with first-run settings, not at the fixture's 500.
        EXPECT_EQ(cad.lblNumero->text(), QStringLiteral("1"));
        escolher(cad.cbCFOP, 5353);
        passos.push_front([](QDialog& i) {
            auto& imp = como<TfrmImportarCTe>(i);
            imp.chkLerXml->setChecked(true);
            imp.edtCaminho->setText(
                QStringLiteral(ORTAGA_SOURCE_DIR "/mdfe_docs/tests/data/nfe-autorizada.xml"));
            tecla(imp, Qt::Key_F2);
        });
        tecla(cad, Qt::Key_F5);
        ASSERT_EQ(cad.gridItens->rowCount(), 1) << mensagens.textos().join('|').toStdString();
        preencherRodoviario(cad);
        test::TelasTest::digitar(cad.edtCST, QStringLiteral("00"));
        mensagens.limpar();
        tecla(cad, Qt::Key_F2);
        ASSERT_TRUE(cad.btnTransmitir->isEnabled()) << mensagens.textos().join('|').toStdString();
        tecla(cad, Qt::Key_F3);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("CT-e autorizado: protocolo 135260000000201")))
            << mensagens.textos().join('|').toStdString();
        tecla(cad, Qt::Key_F4); // the DACTE
        tecla(cad, Qt::Key_F12);
    });
    tecla(lista, Qt::Key_F2);
    // If the entry window had not opened, its step would still be waiting here and the later
    // checks would mislead.
    EXPECT_TRUE(passos.empty());
    const QString chave = escalar("SELECT CHAVE FROM CTE_MASTER").toString().trimmed();
    // The folder is read from the settings row because first-run settings choose it themselves;
    // arquivos() looks only inside pasta.
    const QString pdf = escalar("SELECT PATH_PDF_CTE FROM VENDAS_PARAMETROS").toString();
    QStringList pdfs;
    for (QDirIterator it(pdf, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        pdfs << QFileInfo(it.next()).fileName();
    EXPECT_TRUE(pdfs.contains(chave + "-cte.pdf")) << pdfs.join(',').toStdString();

    // A correction letter and the cancellation, their processed events in the default folder.
    ASSERT_EQ(lista.linhas().size(), 1);
    tecla(lista, Qt::Key_F8);
    ASSERT_TRUE(lista.utilitarios->isVisible());
    lista.edtGrupo->setText(QStringLiteral("compl"));
    lista.edtCampo->setText(QStringLiteral("xObs"));
    lista.edtValor->setText(QStringLiteral("ENTREGA NO FUNDOS"));
    lista.btnEnviarCorrecao->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Carta de Correção nº 1 registrada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    lista.btnFecharCorrecao->click();
    mensagens.responderSim();
    respostaTexto = QStringLiteral("Frete digitado em dobro");
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Cancelamento realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    const QString eventos = escalar("SELECT PATH_EVENTO_CTE FROM VENDAS_PARAMETROS").toString();
    QStringList processados;
    // The pattern has the access key in the middle, so only processed events of this document are
    // counted, whatever stands before and after the key.
    for (QDirIterator it(eventos, {QStringLiteral("*") + chave + QStringLiteral("*-procEventoCTe.xml")},
                         QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        processados << it.next();
    // Two events are expected: the correction letter and the cancellation.
    EXPECT_EQ(processados.size(), 2) << processados.join(',').toStdString();
    const QString xsdEvento =
        escalar("SELECT PATH_SCHEMA_CTE FROM VENDAS_PARAMETROS").toString() + "/procEventoCTe_v4.00.xsd";
    for (const QString& arquivo : std::as_const(processados)) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString evento = QString::fromUtf8(f.readAll());
        // Both checks give an empty string when nothing is wrong. Comparing with one, instead of
        // testing a flag, prints the reason when the check fails.
        EXPECT_EQ(test::falhaSchema(evento, xsdEvento), QString()) << arquivo.toStdString();
        // The second argument names the signed element with its namespace: infEvento for an event,
        // infCte for the document itself.
        EXPECT_EQ(
            test::falhaAssinatura(evento, QStringLiteral("http://www.portalfiscal.inf.br/cte:infEvento")),
            QString())
            << arquivo.toStdString();
    }
    const QString xml = escalar("SELECT XML FROM CTE_MASTER").toString();
    ASSERT_FALSE(xml.isEmpty());
    const QString schemas = escalar("SELECT PATH_SCHEMA_CTE FROM VENDAS_PARAMETROS").toString();
    // Shows that the schemas come from the program folder linked by the helper and not from the
    // path the fixture had set.
    EXPECT_TRUE(schemas.startsWith(pastaPrograma() + QStringLiteral("/CTe/Schemas/")))
        << schemas.toStdString();
    // The stored text may be the document alone or wrapped in cteProc with its protocol, and each
    // form has its own schema, so the root decides which file is used.
    EXPECT_EQ(test::falhaSchema(xml, schemas + (xml.contains(QStringLiteral("<cteProc"))
                                                    ? QStringLiteral("/procCTe_v4.00.xsd")
                                                    : QStringLiteral("/cte_v4.00.xsd"))),
              QString());
    EXPECT_EQ(test::falhaAssinatura(xml, QStringLiteral("http://www.portalfiscal.inf.br/cte:infCte")),
              QString());
}

TEST_F(TelasCTeTest, ListasUsamOModuloFeitoNoInicio) {
    // Registered in the context before the windows are built, so both have to take this module
    // instead of making one of their own.
    auto programa = std::make_shared<cte_docs::TdmCTe>(conexao(), contexto->sessao());
    contexto->definirServico(programa);
    {
        // Both windows end with this block. programa still holds the module, so its address can be
        // compared again below.
        TfrmConsCTe_Rodo rodoviario(*contexto);
        TfrmConsCTe os(*contexto);
        EXPECT_EQ(&rodoviario.dm(), programa.get());
        EXPECT_EQ(&os.dm(), programa.get());
        // The tab titles and the names the rights and the census go by.
        EXPECT_EQ(rodoviario.windowTitle(), QStringLiteral("CTe"));
        EXPECT_EQ(os.windowTitle(), QStringLiteral("CTe OS"));
        EXPECT_EQ(rodoviario.objectName(), QStringLiteral("frmConsCTe_Rodo"));
        EXPECT_EQ(os.objectName(), QStringLiteral("frmConsCTe"));
    }
    // A context the program handed no module: the list makes its own.
    Contexto semModulo(*dados);
    TfrmConsCTe_Rodo propria(semModulo);
    EXPECT_NE(&propria.dm(), programa.get());
}

// Voids numbers 10 to 11 when only 10 has a row: the existing row has to change its status and the
// missing number has to be added.
TEST_F(TelasCTeTest, InutilizacaoPelaListaMarcaOsNumerosDaSerie) {
    exec("UPDATE VENDAS_PARAMETROS SET VERSAO_CTE = 1, PATH_INU_CTE = :P", {{":P", pasta.path() + "/inu"}});
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA) VALUES (1, 1, "
         "10, 1, 57, "
         "'A', CURRENT_DATE)");
    TfrmConsCTe_Rodo lista(*contexto);
    // The voiding service is asked for under a name ending in 3.00, which sefaz does not map, so
    // this test gives its own answer file.
    test::apontarSefazCTe(lista.dm(), servidor->url("/respostas/"), {{"CTeInutilizacao_3.00", "inu-102.xml"}},
                          pasta.path());
    lista.show();
    tecla(lista, Qt::Key_F5);
    ASSERT_TRUE(lista.utilitarios->isVisible());
    // Model, series and justification are filled in by the window when F5 opens the page; only the
    // two numbers are left to type.
    EXPECT_EQ(lista.edtModelo->text(), QStringLiteral("57"));
    EXPECT_EQ(lista.edtSerie->text(), QStringLiteral("1"));
    EXPECT_EQ(lista.edtJustificativa->text(), QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"));
    lista.edtNumInicial->setText(QStringLiteral("10"));
    lista.edtNumFinal->setText(QStringLiteral("11"));
    lista.btnEnviarInutilizacao->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Inutilização realizada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    // The page closes itself after a success.
    EXPECT_FALSE(lista.utilitarios->isVisible());
    // LIST joins the rows into one string, and the inner query puts them in number order first.
    // Row 10 went from A to I, and 11 was inserted as I.
    EXPECT_EQ(
        escalar("SELECT LIST(NUMERO || '/' || SITUACAO, ' ') FROM (SELECT * FROM CTE_MASTER ORDER BY NUMERO)")
            .toString(),
        QStringLiteral("10/I 11/I"));
    // Tab 4 lists the voided numbers, so both 10 and 11 show there.
    lista.tabSituacao->setCurrentIndex(4);
    EXPECT_EQ(lista.linhas().size(), 2);
}

// The same voiding done with real key presses and with the preview on. No row exists beforehand,
// so 20 and 21 are both inserted.
TEST_F(TelasCTeTest, InutilizacaoPelasTeclasMostraOComprovanteNaPrevia) {
    exec("UPDATE VENDAS_PARAMETROS SET VERSAO_CTE = 1, PATH_INU_CTE = :P", {{":P", pasta.path() + "/inu"}});
    TfrmConsCTe_Rodo lista(*contexto);
    test::apontarSefazCTe(lista.dm(), servidor->url("/respostas/"), {{"CTeInutilizacao_3.00", "inu-102.xml"}},
                          pasta.path());
    test::mostrarPreviaCTe(lista.dm(), true);
    lista.show();
    tecla(lista, Qt::Key_F5);
    ASSERT_TRUE(lista.utilitarios->isVisible());
    lista.edtNumInicial->setFocus();
    QTest::keyClicks(lista.edtNumInicial, QStringLiteral("20"));
    lista.edtNumFinal->setFocus();
    QTest::keyClicks(lista.edtNumFinal, QStringLiteral("21"));
    // Copied out of the dialog inside the step, because the preview is gone by the time they are
    // checked.
    int paginas = 0;
    QString titulo;
    passos.push_back([&](QDialog& d) {
        auto& previa = como<report::ReportPreviewDialog>(d);
        paginas = previa.report().pageCount();
        titulo = previa.windowTitle();
        // The page is the voiding printout drawn as a picture over the whole A4 sheet.
        ASSERT_EQ(previa.report().pages.size(), 1);
        ASSERT_EQ(previa.report().pages[0].size(), 1);
        EXPECT_FALSE(previa.report().pages[0][0].image.isNull());
        // The rectangle is in millimetres and is rounded to whole ones, so it is compared with A4
        // as 210 x 297.
        EXPECT_EQ(previa.report().pages[0][0].rect.size().toSize(), QSize(210, 297));
        // Escape ends the modal preview; until then the press of the button below does not return.
        QTest::keyClick(&previa, Qt::Key_Escape);
    });
    // Space on the focused button presses it as a keyboard user would.
    lista.btnEnviarInutilizacao->setFocus();
    QTest::keyClick(lista.btnEnviarInutilizacao, Qt::Key_Space);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Inutilização realizada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    // Still 0 if the preview never opened, so this also shows that the step ran.
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Inutilização de numeração do CT-e"));
    EXPECT_EQ(escalar("SELECT LIST(NUMERO || '/' || SITUACAO, ' ') FROM CTE_MASTER").toString(),
              QStringLiteral("20/I 21/I"));
}

TEST_F(TelasCTeTest, SemDireitoDeEditarAsAcoesNaoRodam) {
    // The rights are withdrawn before the window is built, so that it opens without them.
    direitos(QStringLiteral("MNCTe"), "N", "N", "N");
    // A transmitted row with key and protocol gives the commands something to act on, so their
    // silence below comes from the missing rights and not from an empty list.
    exec(
        "INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, CHAVE, PROTOCOLO, "
        "TOTAL) VALUES (1, 1, 10, 1, 57, 'T', CURRENT_DATE, '35261211222333000181570010000000101000000105', "
        "'135260000000201', 50)");
    TfrmConsCTe_Rodo lista(*contexto);
    sefaz(lista);
    lista.show();
    ASSERT_EQ(lista.linhas().size(), 1);
    for (QPushButton* b : {lista.btnNovo, lista.btnAlterar, lista.btnCancelar, lista.btnInutilizar,
                           lista.btnCCe, lista.btnEmail})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    // Printing changes nothing, so its button stays visible without the right to edit.
    EXPECT_TRUE(lista.btnImprimir->isVisible());
    // A hidden button does not prove that its key is dead, so the keys are pressed too. The cancel
    // handler is then called directly to show that it checks the right itself.
    for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F5, Qt::Key_F8, Qt::Key_F11})
        tecla(lista, k);
    lista.btnCancelarClick();
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
    // No text question was asked, so the cancellation stopped before its justification.
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(campo(1, "SITUACAO"), QStringLiteral("T"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_MASTER").toInt(), 1);
}

TEST_F(TelasCTeTest, PesquisaComAspasEListaDoRelatorio) {
    // The two totals, 1500.50 and 99.25, add up to 1599.75, which the report has to show as
    // 1.599,75.
    for (const auto& [codigo, numero, chave, total] :
         {std::tuple{1, 15, "35261211222333000181570010000000151000000150", "1500.50"},
          std::tuple{2, 16, "35261211222333000181570010000000161000000160", "99.25"}})
        exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, CHAVE, "
             "PROTOCOLO, "
             "TOTAL) VALUES (:C, 1, :N, 1, 57, 'T', CURRENT_DATE, :K, '135260000000201', :T)",
             {{":C", codigo}, {":N", numero}, {":K", QLatin1String(chave)}, {":T", QLatin1String(total)}});
    // Model 67 is the CT-e OS; it is stored in the same table as the road documents, which have
    // model 57.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, TOTAL) VALUES "
         "(3, 1, "
         "17, 1, 67, '2', CURRENT_DATE, 7)");
    TfrmConsCTe_Rodo lista(*contexto);
    lista.show();
    ASSERT_EQ(lista.linhas().size(), 2) << "the CT-e OS row is not a road row";
    // The list opens in descending order: number 16 comes before 15.
    EXPECT_EQ(lista.linhas().first().numero, 16);
    // The search applies to the sort column, which lerFiltro passes on with the text, so the
    // heading is clicked before typing.
    lista.tituloClick(2);
    // The quotes have to reach the database as part of the value. Were they read as SQL, the OR
    // '1'='1' would bring every row; as plain text they match none.
    test::TelasTest::digitar(lista.edtPesquisa, QStringLiteral("3526' OR '1'='1"));
    EXPECT_TRUE(lista.linhas().isEmpty());
    lista.edtPesquisa->clear();
    lista.localiza();
    ASSERT_EQ(lista.linhas().size(), 2);

    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("r.pdf"));
    // The handler writes the report to a PDF instead of showing it. It captures the local pdf by
    // reference, so it is removed again right after F10.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    tecla(lista, Qt::Key_F10);
    forms::definirTratadorRelatorio({});
    // The template folder is a setting shared by the whole program, so it is put back for the
    // tests that follow.
    report::Report::setTemplateFolder(QString());
    QProcess p;
    // The final "-" sends the text to standard output, and -layout keeps the columns in place. The
    // test needs pdftotext installed; without it waitForFinished gives false and the ASSERT stops
    // here.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE CT-e"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TRANSMITIDO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("35261211222333000181570010000000151000000150")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.599,75")));
}

// A CT-e OS typed in its window on the settings a first run leaves: authorised, and what is stored passes the
// installed 4.00 schema and its signature verifies.
TEST_F(TelasCTeOSTest, PrimeiraExecucaoCTeOSAutorizadoPassaOSchemaEAAssinatura) {
    configuracoesDaPrimeiraExecucao();
    ASSERT_FALSE(HasFatalFailure());
    TfrmConsCTe lista(*contexto);
    sefazOS(lista, QStringLiteral("sit-100.xml"));
    lista.show();
    passos.push_back([](QDialog& d) {
        auto& cad = como<TfrmCadCTeOS>(d);
        d.show();
        // The taker, the carrier and the CFOP are the rows added by this fixture's SetUp; the two
        // cities come from the base fixture.
        escolher(cad.cbTomador, 3);
        escolher(cad.cbTransportador, 4);
        escolher(cad.cbCFOP, 5357);
        escolher(cad.cbOrigem, 3550308);
        escolher(cad.cbDestino, 3509502);
        cad.edtDescricao->setText(QStringLiteral("TRANSPORTE DE PASSAGEIROS"));
        cad.edtQtd->setText(QStringLiteral("1"));
        cad.edtTotal->setText(QStringLiteral("50,00"));
        cad.edtRecebido->setText(QStringLiteral("50,00"));
        cad.edtTAF->setText(QStringLiteral("123456789012"));
        // F5 saves in the OS entry, whereas in the road entry it opens the import.
        tecla(d, Qt::Key_F5);
    });
    tecla(lista, Qt::Key_F2);
    EXPECT_TRUE(passos.empty());
    // The new row is already listed after the save; it is sent from the list, not from the entry
    // window.
    ASSERT_EQ(lista.linhas().size(), 1) << mensagens.textos().join('|').toStdString();
    mensagens.limpar();
    // In the OS list F4 transmits, while in the road list the same key cancels.
    tecla(lista, Qt::Key_F4);
    const QString xml = escalar("SELECT XML FROM CTE_MASTER").toString();
    ASSERT_FALSE(xml.isEmpty()) << mensagens.textos().join('|').toStdString();
    // An authorised CT-e OS is stored as 2, where a road CT-e is stored as T.
    EXPECT_EQ(escalar("SELECT SITUACAO FROM CTE_MASTER").toString().trimmed(), QStringLiteral("2"));
    const QString schemas = escalar("SELECT PATH_SCHEMA_CTE FROM VENDAS_PARAMETROS").toString();
    // As with the road document, the root decides the schema: cteOSProc when the protocol is
    // wrapped in, else the plain OS one.
    EXPECT_EQ(test::falhaSchema(xml, schemas + (xml.contains(QStringLiteral("<cteOSProc"))
                                                    ? QStringLiteral("/procCTeOS_v4.00.xsd")
                                                    : QStringLiteral("/cteOS_v4.00.xsd"))),
              QString());
    EXPECT_EQ(test::falhaAssinatura(xml, QStringLiteral("http://www.portalfiscal.inf.br/cte:infCte")),
              QString());
}

// With the series emptied in the settings, a new road CT-e and the sending of a CT-e OS say where it is set.
TEST_F(TelasCTeOSTest, SemSerieAMensagemNomeiaAJanelaDasConfiguracoes) {
    exec("UPDATE VENDAS_PARAMETROS SET CTE_SERIE = NULL");
    const QString texto =
        QStringLiteral("Cadastre o número de série do CT-e em Fiscal → Configurações, aba CTe.");
    {
        TfrmConsCTe_Rodo rodo(*contexto);
        rodo.show();
        tecla(rodo, Qt::Key_F2);
        // Compared with the whole list of messages, so a second message would fail the test as
        // well.
        EXPECT_EQ(mensagens.textos(), QStringList{texto});
        // The road window refuses as soon as F2 asks for a new document, and no row is left
        // behind.
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_MASTER").toInt(), 0);
    }
    // For the OS the series is missed only on sending, so an open row, status 1, has to exist
    // first.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, TOMADOR, "
         "FKTOMADOR, FKTRANSPORTADOR, CFOP, TOTAL, RESPSEG, TIPOSERVICO) VALUES (1, 1, 10, 1, 67, '1', "
         "CURRENT_DATE, '0', 3, 4, 5357, 50, 4, 6)");
    mensagens.limpar();
    TfrmConsCTe os(*contexto);
    sefazOS(os, QStringLiteral("sit-100.xml"));
    os.show();
    ASSERT_EQ(os.linhas().size(), 1);
    tecla(os, Qt::Key_F4);
    // Looks for the text inside what was shown, since the sending may surround it with other
    // words.
    EXPECT_TRUE(mensagens.textos().join('|').contains(texto)) << mensagens.textos().join('|').toStdString();
    // The refused sending leaves the row open, ready to be sent once the series is set.
    EXPECT_EQ(campo(1, "SITUACAO"), QStringLiteral("1"));
}

// Esc on a new CT-e OS leaves no empty open row behind; an open row altered and left stays.
TEST_F(TelasCTeOSTest, EscNumNovoNaoDeixaLinhaAberta) {
    TfrmConsCTe lista(*contexto);
    sefazOS(lista, QStringLiteral("sit-100.xml"));
    lista.show();
    passos.push_back([](QDialog& d) {
        // Called for the conversion alone: the step relies on the dialog being the OS entry but
        // needs none of its fields.
        como<TfrmCadCTeOS>(d);
        d.show();
        tecla(d, Qt::Key_Escape);
    });
    tecla(lista, Qt::Key_F2);
    EXPECT_TRUE(passos.empty());
    // Both the table and the list are checked, as a row could be removed from one and linger in
    // the other.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_MASTER").toInt(), 0);
    EXPECT_TRUE(lista.linhas().isEmpty());

    // An open row of the list, altered and left with Esc, stays.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, TOMADOR, "
         "FKTOMADOR) VALUES (7, 1, 10, 1, 67, '1', CURRENT_DATE, '0', 3)");
    // The row was inserted by SQL behind the window's back, so the list has to be loaded again
    // before F3 can find it.
    lista.localiza();
    ASSERT_EQ(lista.linhas().size(), 1);
    passos.push_back([](QDialog& d) {
        como<TfrmCadCTeOS>(d);
        d.show();
        tecla(d, Qt::Key_Escape);
    });
    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(passos.empty());
    // The row was there before the window opened, so Esc must not remove it as it does the row of
    // an abandoned new document.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_MASTER").toInt(), 1);
}

TEST_F(TelasCTeOSTest, SemDireitoOuForaDeStatusNadaAcontece) {
    // The first right stays, so the list still opens and shows its row; the other two are
    // withheld.
    direitos(QStringLiteral("MnCTEOS"), "S", "N", "N");
    exec(
        "INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, CHAVE, PROTOCOLO, "
        "TOTAL, XML) VALUES (1, 1, 10, 1, 67, '2', CURRENT_DATE, "
        "'35261211222333000181670010000000101000000105', "
        "'135260000000301', 50, '<x/>')");
    TfrmConsCTe lista(*contexto);
    sefazOS(lista, QStringLiteral("sit-101.xml"));
    lista.show();
    ASSERT_EQ(lista.linhas().size(), 1);
    for (QPushButton* b : {lista.btnAlterar, lista.btnTransmitir, lista.btnCancelar, lista.btnInutilizar,
                           lista.btnRecuperar, lista.btnCCe})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    // At 20 characters the answer clears the 15 that the road cancellation demands, so a
    // cancellation that got as far as asking would not stop for a short text.
    respostaTexto = QStringLiteral("Viagem não realizada");
    for (const Qt::Key k :
         {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F11})
        tecla(lista, k);
    // The handlers are called directly as well, since hidden buttons and silent keys alone would
    // not show that the handlers check the right.
    lista.btnCancelarClick();
    lista.btnEnviarClick();
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(campo(1, "SITUACAO"), QStringLiteral("2"));
    // F5 and F8, which open the voiding and correction pages, left them closed.
    EXPECT_FALSE(lista.utilitarios->isVisible());
}

// Voids the single number 3, given as both first and last, in the OS list, where the page is
// filled with model 67 instead of 57.
TEST_F(TelasCTeOSTest, InutilizacaoPelaListaGuardaCincoEOPdf) {
    exec("UPDATE VENDAS_PARAMETROS SET VERSAO_CTE = 1, PATH_INU_CTE = :P", {{":P", pasta.path() + "/inu"}});
    TfrmConsCTe lista(*contexto);
    test::apontarSefazCTe(lista.dm(), servidorOS->url("/respostas/"),
                          {{"CTeInutilizacao_3.00", "inu-102.xml"}}, pasta.path());
    lista.show();
    tecla(lista, Qt::Key_F5);
    ASSERT_TRUE(lista.utilitarios->isVisible());
    EXPECT_EQ(lista.edtModelo->text(), QStringLiteral("67"));
    lista.edtNumInicial->setText(QStringLiteral("3"));
    lista.edtNumFinal->setText(QStringLiteral("3"));
    lista.btnEnviarInutilizacao->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Inutlização realizada com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    // The OS list stores a voided number as 5, where the road list stores I. No row existed, so
    // the voiding inserted this one.
    EXPECT_EQ(escalar("SELECT NUMERO || '/' || SITUACAO || '/' || MODELO FROM CTE_MASTER").toString(),
              QStringLiteral("3/5/67"));
    ASSERT_EQ(lista.linhas().size(), 1);
    // The grid shows the status as a word: column 5 turns the stored 5 into INUTILIZADA.
    EXPECT_EQ(lista.grid->item(0, 5)->text(), QStringLiteral("INUTILIZADA"));
    // Only part of the file name is known here, so the list is filtered by it. On failure the
    // message lists every file under pasta, which shows where the PDF went.
    EXPECT_FALSE(arquivos("/pdf").filter(QStringLiteral("procInutCTe.pdf")).isEmpty())
        << arquivos("").join(',').toStdString();
}

} // namespace

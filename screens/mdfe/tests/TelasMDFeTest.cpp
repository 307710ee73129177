/*
 * Works the MDF-e windows with key presses and checks the messages, buttons, stored rows and XML
 * that result. Control starts at the list window: a key there opens the entry or closing window,
 * whose callback runs to its end before the key press returns, and F5 in the entry window nests
 * the import callback in the same way. The authority's answers come from files mapped to service
 * names by servicosSefaz, set again when a step needs another answer. Rights are written before
 * the first window is built.
 */
#include "ConfigPadrao.h"
#include "TelasMDFeFixture.h"
#include "TestSupport.h"

#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Takes one manifest through import, save, transmission, cancellation and the preview of its
// event. The steps build on each other: a part moved or removed changes the button states and
// lists that the next ones expect.
TEST_F(TelasMDFeTest, NewManifestIsImportedSavedTransmittedAndCancelled) {
    direitos("S", "S");
    TfrmConsMDFe lista(*contexto);
    // No service is mapped yet; the one for the transmission is added just before F3.
    servicosSefaz(lista.dm().OrtaMDFe(), {}, pasta("ini"));
    lista.show();
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Manifesto de Transporte Eletrônico - MDFe"));
    EXPECT_EQ(lista.tabSituacao->currentIndex(), 0);
    EXPECT_TRUE(lista.btnNovo->isVisible());

    // Runs when F5 is pressed in the entry window, not here. It tries a missing file first, then a
    // good one in the same window, which closes by itself after the second.
    aoImportar = [this](TfrmImportarMDFe& imp) {
        imp.show();
        EXPECT_EQ(imp.cbTipo->currentText(), QStringLiteral("NFE"));
        EXPECT_FALSE(imp.edtCaminho->isVisible());
        imp.chkLerXml->setChecked(true);
        EXPECT_TRUE(imp.btnArquivo->isEnabled());
        // A file that can't be read is told and the window stays for another one.
        imp.edtCaminho->setText(dadoTeste(QStringLiteral("nao-existe.xml")));
        tecla(imp, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Arquivo Inválido!")));
        EXPECT_TRUE(imp.isVisible());
        imp.edtCaminho->setText(dadoTeste(QStringLiteral("nfe-autorizada.xml")));
        tecla(imp, Qt::Key_F2);
        EXPECT_FALSE(imp.isVisible());
    };
    aoCadastro = [&](TfrmCadMDFe& cad) {
        cad.show();
        EXPECT_EQ(cad.windowTitle(), QStringLiteral("Emissao de MDFe"));
        EXPECT_EQ(cad.lblNumero->text(), QStringLiteral("1"));
        EXPECT_FALSE(cad.btnTransmitir->isEnabled()) << "a save comes first";
        escolher(cad.cbTransportador, QStringLiteral("CARGAS RAPIDAS"));
        escolher(cad.cbMotorista, QStringLiteral("JOSE"));
        escolher(cad.cbPlaca, QStringLiteral("ABC1D23"));
        escolher(cad.cbUFFim, QStringLiteral("SP"));
        // The save without documents writes the row and names what is missing.
        tecla(cad, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe os itens da NF-e")));
        EXPECT_FALSE(cad.btnTransmitir->isEnabled());
        // The import window opens and closes within this key press, so the grid can be checked
        // right after it.
        tecla(cad, Qt::Key_F5);
        ASSERT_EQ(cad.gridItens->rowCount(), 1) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cad.gridItens->item(0, 2)->text(), QStringLiteral("CLIENTE CAMPINAS LTDA"));
        EXPECT_EQ(cad.edtValorCarga->text(), QStringLiteral("1.500,50"));
        EXPECT_EQ(cad.cbUFInicio->currentText(), QStringLiteral("SP"));
        // The file names no carrier: the chosen carrier, driver and plate stay.
        EXPECT_TRUE(cad.cbTransportador->currentText().contains(QStringLiteral("CARGAS RAPIDAS")));
        EXPECT_TRUE(cad.cbMotorista->currentText().contains(QStringLiteral("JOSE")));
        EXPECT_EQ(cad.cbPlaca->currentText(), QStringLiteral("ABC1D23"));
        // Messages pile up until cleared. Clearing them before a key makes sure that the text
        // found next comes from that key and not from an earlier step.
        mensagens.limpar();
        // The document is there now, so the same key gets one step further and stops at the
        // product.
        tecla(cad, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe o Produto Predominante")));
        cad.edtProduto->setText(QStringLiteral("MATERIAL DE ESCRITORIO"));
        mensagens.limpar();
        tecla(cad, Qt::Key_F2);
        ASSERT_TRUE(mensagens.mostrou(QStringLiteral("MDFe gravado com sucesso!")))
            << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(cad.btnTransmitir->isEnabled());
        // After a good save the two buttons change places: nothing is left to save, and
        // transmitting is open.
        EXPECT_FALSE(cad.btnGravar->isEnabled());
        // Editing again asks for another save.
        QTest::keyClicks(cad.edtCodBarra, QStringLiteral("7"));
        EXPECT_FALSE(cad.btnTransmitir->isEnabled());
        cad.edtCodBarra->clear();
        // The edit above closed the transmission, even though the box was emptied again. Without
        // this save F3 would find its button disabled.
        tecla(cad, Qt::Key_F2);
        servicosSefaz(lista.dm().OrtaMDFe(),
                      {{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100.xml")}}, pasta("ini"));
        mensagens.limpar();
        tecla(cad, Qt::Key_F3);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral(" MDFe transmitido com sucesso!")))
            << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cad.manifesto().situacao, situacao::Transmitido);
        EXPECT_FALSE(cad.btnGravar->isEnabled());
        EXPECT_TRUE(cad.btnImprimir->isEnabled());
        EXPECT_FALSE(cad.btnImportar->isEnabled());
    };
    // Runs the whole of aoCadastro before returning. The list is on its first tab, Transmitido, so
    // the manifest shows there only if the transmission was recorded.
    tecla(lista, Qt::Key_F2);
    ASSERT_EQ(lista.linhas().size(), 1) << "listed under Transmitido";
    EXPECT_EQ(lista.linhas()[0].protocolo, QStringLiteral("935260000000777"));
    // Only the end of the label is compared, which leaves room for a caption before the key.
    EXPECT_TRUE(lista.lblChave->text().endsWith(lista.linhas()[0].chave));

    // Cancelling it: a justification of 14 characters is refused, one of 15 sent.
    servicosSefaz(lista.dm().OrtaMDFe(), {{QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-135.xml")}},
                  pasta("ini"));
    mensagens.limpar();
    mensagens.responderSim();
    // 8 letters, a space and 5 letters make 14 characters, one below the minimum of 15.
    respostaTexto = QStringLiteral("QUATORZE CARAC");
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("A Justificativa deve ter no minímo 15 caracteres!")));
    EXPECT_EQ(lista.linhas().size(), 1);
    mensagens.responderSim();
    // 25 characters, so this one passes the length check and goes out in the event.
    respostaTexto = QStringLiteral("CLIENTE DESISTIU DA CARGA");
    tecla(lista, Qt::Key_F4);
    // The list is still on Transmitido, so the cancelled manifest disappears from it and has to be
    // looked for on the fourth tab, index 3.
    EXPECT_TRUE(lista.linhas().isEmpty());
    lista.tabSituacao->setCurrentIndex(3);
    ASSERT_EQ(lista.linhas().size(), 1) << "listed under Cancelado";
    // Looks at the request that was answered with this file, to prove that the typed justification
    // reached the authority and not only the database.
    EXPECT_TRUE(pedidoSefaz(QStringLiteral("eve-135.xml"))
                    .contains(QStringLiteral("<xJust>CLIENTE DESISTIU DA CARGA</xJust>")));

    // F8 on the cancelled manifest: the cancellation it keeps, in the preview.
    tecla(lista, Qt::Key_F8);
    ASSERT_EQ(previas.size(), 1) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(previas[0].first, QStringLiteral("Evento do MDF-e"));
    EXPECT_EQ(previas[0].second, 1);
    // The event behind the preview stays loaded in the component, so its content can be checked
    // field by field and not just by the title and page count.
    const auto& eventos = lista.dm().OrtaMDFe().EventoMDFe().Evento;
    ASSERT_EQ(eventos.Count(), 1);
    EXPECT_EQ(eventos[0].InfEvento.TpEvento, ortaga::fiscal::TOrtaTipoEvento::teCancelamento);
    EXPECT_EQ(eventos[0].InfEvento.DetEvento.xJust, QStringLiteral("CLIENTE DESISTIU DA CARGA"));
    // Reduced to digits before comparing, so that a prefix or punctuation in the event's key makes
    // no difference.
    EXPECT_EQ(ortaga::fiscal::OrtaUtil::OnlyNumber(eventos[0].InfEvento.Chave), lista.linhas()[0].chave);
}

// The settings a first run leaves (with only the certificate typed), and settings saved before the layout had
// a value (MDFE_VERSAO null): the manifest goes out in the current layout, 3.00, with the emission time's
// offset, and what is stored passes the installed schema and its signature verifies.
TEST_F(TelasMDFeTest, PrimeiraExecucaoELayoutSemValorEmitemNaVersao300) {
    direitos("S", "S");
    const QDir programa(pastaPrograma());
    // Made once, outside the loop, because QFile::link fails when the name already exists.
    ASSERT_TRUE(QFile::link(test::programDir() + QStringLiteral("/MDFe"), programa.filePath("MDFe")));
    const struct {
        const char* caso;
        bool primeiraExecucao;
        bool cte; // a carrier's manifest of a CT-e file, else the own goods of an NF-e file
    } casos[] = {{"primeira execução", true, false}, {"versão nula", false, false}, {"com CT-e", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The detail and route rows go before their master. Each case then starts without
        // manifests, which the list size of 1 and the SELECTs without WHERE below depend on.
        for (const char* tabela : {"MDFE_DETALHE", "MDFE_PERCURSO", "MDFE_MASTER"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // The order of the cases matters: "versão nula" works on the settings row that "primeira
        // execução" created and only empties its version, while "com CT-e" creates the row again.
        if (c.primeiraExecucao) {
            exec("DELETE FROM VENDAS_PARAMETROS");
            ASSERT_TRUE(admin::criarParametrosEmpresa(conexao(), 1, pastaPrograma()));
            // The password is stored encrypted, so the plain text of the test certificate goes
            // through cifrarSegredo first.
            exec("UPDATE VENDAS_PARAMETROS SET CAMINHO_CERTIFICADO = :P, SENHACERTIFICADO = :S",
                 {{":P", test::pastaCertificados() + QStringLiteral("titular.pfx")},
                  {":S", cifrarSegredo(QLatin1String(test::kSenhaCertificados))}});
        } else {
            exec("UPDATE VENDAS_PARAMETROS SET MDFE_VERSAO = NULL");
        }
        // Built inside the loop, after the settings were changed, so that no case runs on a window
        // opened under the settings of the case before.
        TfrmConsMDFe lista(*contexto);
        servicosSefaz(lista.dm().OrtaMDFe(),
                      {{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100.xml")}}, pasta("ini"));
        lista.show();
        aoImportar = [&c](TfrmImportarMDFe& imp) {
            imp.show();
            // Index 0 is CT-e and index 1 is NF-e; the type has to agree with the file chosen
            // below.
            imp.cbTipo->setCurrentIndex(c.cte ? 0 : 1);
            imp.chkLerXml->setChecked(true);
            imp.edtCaminho->setText(dadoTeste(c.cte ? QStringLiteral("cte-autorizado.xml")
                                                    : QStringLiteral("nfe-autorizada.xml")));
            tecla(imp, Qt::Key_F2);
        };
        aoCadastro = [&](TfrmCadMDFe& cad) {
            cad.show();
            escolher(cad.cbTransportador, QStringLiteral("CARGAS RAPIDAS"));
            escolher(cad.cbMotorista, QStringLiteral("JOSE"));
            escolher(cad.cbPlaca, QStringLiteral("ABC1D23"));
            escolher(cad.cbUFFim, c.cte ? QStringLiteral("RJ") : QStringLiteral("SP"));
            // The manifest's own type is set before F5, so that the CT-e file is imported into a
            // manifest of that kind.
            if (c.cte)
                escolher(cad.cbTipoMdfe, QStringLiteral("CTE"));
            tecla(cad, Qt::Key_F5);
            // An ASSERT in a callback leaves only the callback. If this one fails nothing is
            // transmitted, and the check of the list's size after the key press ends the test.
            ASSERT_EQ(cad.gridItens->rowCount(), 1)
                << mensagens.textos().join(QLatin1Char('|')).toStdString();
            cad.edtProduto->setText(QStringLiteral("MATERIAL DE ESCRITORIO"));
            mensagens.limpar();
            tecla(cad, Qt::Key_F2);
            ASSERT_TRUE(mensagens.mostrou(QStringLiteral("MDFe gravado com sucesso!")))
                << mensagens.textos().join(QLatin1Char('|')).toStdString();
            mensagens.limpar();
            tecla(cad, Qt::Key_F3);
            EXPECT_TRUE(mensagens.mostrou(QStringLiteral(" MDFe transmitido com sucesso!")))
                << mensagens.textos().join(QLatin1Char('|')).toStdString();
            // The DAMDFE, printed and kept as PDF in the MDF-e folder of the settings.
            mensagens.limpar();
            tecla(cad, Qt::Key_F4);
            const QString aviso = QStringLiteral("DAMDFE enviado para a impressora e gravado em ");
            // Exactly one message is expected. It is a fixed text followed by the file's path, so
            // cutting off the length of the fixed text leaves the path, used to check that the PDF
            // exists, is not empty and lies in the configured folder.
            const QStringList textos = mensagens.textos();
            ASSERT_EQ(textos.size(), 1);
            ASSERT_TRUE(textos[0].startsWith(aviso)) << textos[0].toStdString();
            const QString pdf = textos[0].mid(aviso.size());
            EXPECT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString();
            EXPECT_TRUE(pdf.startsWith(escalar("SELECT MDFE_PATH_MDFE FROM VENDAS_PARAMETROS").toString()))
                << pdf.toStdString();
        };
        tecla(lista, Qt::Key_F2);
        ASSERT_EQ(lista.linhas().size(), 1);
        const QString xml = escalar("SELECT XML FROM MDFE_MASTER").toString();
        EXPECT_TRUE(xml.contains(QStringLiteral("versao=\"3.00\""))) << xml.left(400).toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("versaoModal=\"3.00\""))) << xml.left(400).toStdString();
        // The offset is required: a time ending in "10:20:30-03:00" matches, while one ending in
        // "10:20:30" or "10:20:30Z" does not.
        EXPECT_TRUE(
            QRegularExpression(
                QStringLiteral("<dhEmi>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d</dhEmi>"))
                .match(xml)
                .hasMatch())
            << xml.toStdString();
        // The schema follows the root that was stored: a manifest joined to its protocol is an
        // mdfeProc and has a schema of its own, and the bare manifest is checked against the
        // other.
        const QString xsd = escalar("SELECT MDFE_PATH_SCHEMA FROM VENDAS_PARAMETROS").toString() +
                            (xml.contains(QStringLiteral("<mdfeProc")) ? QStringLiteral("/procMDFe_v3.00.xsd")
                                                                       : QStringLiteral("/mdfe_v3.00.xsd"));
        // The helper returns the reason of the failure, empty when the XML passes, so comparing
        // with an empty string prints that reason.
        EXPECT_EQ(test::falhaSchema(xml, xsd), QString());
        // The second argument names the signed element with its namespace: infMDFe here, infEvento
        // for the cancellation below.
        EXPECT_EQ(test::falhaAssinatura(xml, QStringLiteral("http://www.portalfiscal.inf.br/mdfe:infMDFe")),
                  QString());
        if (c.cte) {
            EXPECT_TRUE(xml.contains(QStringLiteral("<infCTe><chCTe>"))) << xml.toStdString();
            EXPECT_TRUE(xml.contains(QStringLiteral("<vCarga>25000.00</vCarga>"))) << xml.toStdString();
        }
        // Only "primeira execução" goes on to the cancellation: "versão nula" stops at the first
        // condition and "com CT-e" at the second.
        if (!c.primeiraExecucao || c.cte)
            continue;
        // Its cancellation: the processed event passes its schema and verifies.
        servicosSefaz(lista.dm().OrtaMDFe(),
                      {{QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-135.xml")}}, pasta("ini"));
        mensagens.responderSim();
        respostaTexto = QStringLiteral("CLIENTE DESISTIU DA CARGA");
        tecla(lista, Qt::Key_F4);
        EXPECT_TRUE(lista.linhas().isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        const QString cancelamento = escalar("SELECT XML_CANCELAMENTO FROM MDFE_MASTER").toString();
        // Checked before the schema, so that a cancellation that was not stored is reported with
        // the messages shown and not as a schema error.
        ASSERT_FALSE(cancelamento.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(test::falhaSchema(cancelamento,
                                    escalar("SELECT MDFE_PATH_SCHEMA FROM VENDAS_PARAMETROS").toString() +
                                        QStringLiteral("/procEventoMDFe_v3.00.xsd")),
                  QString());
        EXPECT_EQ(test::falhaAssinatura(cancelamento,
                                        QStringLiteral("http://www.portalfiscal.inf.br/mdfe:infEvento")),
                  QString());
    }
}

// A refused transmission or one that could not run: the user edits, and F2 and F3 work again.
TEST_F(TelasMDFeTest, DepoisDeTransmissaoFalhaEdicaoReabreGravarETransmitir) {
    direitos("S", "S");
    TfrmConsMDFe lista(*contexto);
    lista.show();
    aoImportar = [](TfrmImportarMDFe& imp) {
        imp.show();
        imp.chkLerXml->setChecked(true);
        imp.edtCaminho->setText(dadoTeste(QStringLiteral("nfe-autorizada.xml")));
        tecla(imp, Qt::Key_F2);
    };
    const struct {
        const char* resposta; // empty: the service is not in the table and the send throws
    } casos[] = {{"rec-686.xml"}, {""}};
    // Both failures happen to the same manifest in the same open window, so the second case starts
    // from the state that the recovery from the first one left.
    aoCadastro = [&](TfrmCadMDFe& cad) {
        cad.show();
        escolher(cad.cbTransportador, QStringLiteral("CARGAS RAPIDAS"));
        escolher(cad.cbMotorista, QStringLiteral("JOSE"));
        escolher(cad.cbPlaca, QStringLiteral("ABC1D23"));
        escolher(cad.cbUFFim, QStringLiteral("SP"));
        tecla(cad, Qt::Key_F5);
        ASSERT_EQ(cad.gridItens->rowCount(), 1) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        cad.edtProduto->setText(QStringLiteral("MATERIAL DE ESCRITORIO"));
        tecla(cad, Qt::Key_F2);
        for (const auto& c : casos) {
            QMap<QString, QString> servicos;
            // For the empty answer the table stays without the service, which makes F3 fail before
            // any reply is read.
            if (*c.resposta)
                servicos.insert(QStringLiteral("MDFeRecepcaoSinc"), QLatin1String(c.resposta));
            servicosSefaz(lista.dm().OrtaMDFe(), servicos, pasta("ini"));
            ASSERT_TRUE(cad.btnTransmitir->isEnabled()) << c.resposta;
            mensagens.limpar();
            tecla(cad, Qt::Key_F3);
            // The two failures give different texts, so only the presence of a message is checked.
            EXPECT_FALSE(mensagens.textos().isEmpty()) << c.resposta;
            // Neither failure may move the manifest on from Aberto, or it could not be edited and
            // sent again.
            EXPECT_EQ(cad.manifesto().situacao, situacao::Aberto) << c.resposta;
            cad.edtProduto->setFocus();
            // Typed as keys, so that the window sees a user's edit. The product grows by " A" on
            // each turn, so each save has a real change to store.
            QTest::keyClicks(cad.edtProduto, QStringLiteral(" A"));
            EXPECT_TRUE(cad.btnGravar->isEnabled()) << c.resposta;
            mensagens.limpar();
            tecla(cad, Qt::Key_F2);
            EXPECT_TRUE(mensagens.mostrou(QStringLiteral("MDFe gravado com sucesso!")))
                << c.resposta << mensagens.textos().join(QLatin1Char('|')).toStdString();
            // This is also what the next turn needs, as it begins by requiring the button to be
            // enabled.
            EXPECT_TRUE(cad.btnTransmitir->isEnabled()) << c.resposta;
        }
        tecla(cad, Qt::Key_F12);
    };
    tecla(lista, Qt::Key_F2);
}

// A number another terminal saved meanwhile: the save takes the next one and says so; the list, opened on a
// database where two manifests of one series share a number (saved before numbers were unique), names them.
TEST_F(TelasMDFeTest, TakenAndRepeatedNumbersAreTold) {
    direitos("S", "S");
    TfrmConsMDFe lista(*contexto);
    lista.show();
    // Writes the row straight to the table, past the numbering of the save, as another terminal
    // could have done. Company and series are fixed at 1, so only the number decides whether two
    // rows clash.
    auto inserir = [&](int codigo, int numero) {
        exec("INSERT INTO MDFE_MASTER (CODIGO, FK_EMPRESA, NUMERO_MDFE, SERIE, DATA, SITUACAO, "
             "FK_TRANSPORTADOR, "
             "ID_MUNICIPIO, UF_FIM, UNIDADE_CARGA, QTD_CTE, VALOR_CARGA) VALUES (:C, 1, :N, 1, CURRENT_DATE, "
             "'A', "
             "7, '0', 'RJ', '1', 1, 0)",
             {{":C", codigo}, {":N", numero}});
    };
    aoCadastro = [&](TfrmCadMDFe& cad) {
        cad.show();
        ASSERT_EQ(cad.lblNumero->text(), QStringLiteral("1"));
        // The order is the point: the window already shows number 1 when this row takes it, so the
        // clash comes up only at the save, which moves on to 2.
        inserir(900, 1);
        escolher(cad.cbTransportador, QStringLiteral("CARGAS RAPIDAS"));
        escolher(cad.cbUFFim, QStringLiteral("SP"));
        // No document was imported: a save without items still writes the row, and that is enough
        // to use up the number.
        tecla(cad, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral(
            "O número 1 já foi usado em outro MDFe desta série: este MDFe foi gravado com o número 2.")))
            << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cad.lblNumero->text(), QStringLiteral("2"));
    };
    tecla(lista, Qt::Key_F2);
    lista.close();

    // The unique index would refuse the next row. With it gone, row 901 shares number 2 with the
    // manifest just saved, while number 1 belongs to row 900 alone and is not named in the
    // warning.
    exec("DROP INDEX UQ_MDFE_MASTER_NUMERO");
    inserir(901, 2);
    mensagens.limpar();
    // The warning comes when the list is opened, so a second window is needed, and the messages
    // are cleared before it.
    TfrmConsMDFe outra(*contexto);
    outra.show();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Há MDFe gravados com o mesmo número na mesma série:\n"
                                         "Série 1, número 2: 2 MDFe\nConfira a situação de cada um na "
                                         "SEFAZ; os novos MDFe não repetem número.")))
        << mensagens.textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(TelasMDFeTest, RightsHideTheButtonsAndTheirKeys) {
    direitos("N", "N");
    Manifestos servico(conexao(), contexto->sessao());
    // Leaves an open manifest, listed on the second tab, so that the buttons are missing for want
    // of the right and not for want of a row.
    manifestoPronto(servico);
    TfrmConsMDFe lista(*contexto);
    lista.show();
    lista.tabSituacao->setCurrentIndex(1);
    ASSERT_EQ(lista.linhas().size(), 1);
    for (QPushButton* b :
         {lista.btnNovo, lista.btnAlterar, lista.btnCancelar, lista.btnEncerrar, lista.btnRecuperar})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_FALSE(lista.btnImprimir->isVisible())
        << "print shows on Transmitido, Encerrado and Cancelado only";
    bool abriu = false;
    aoCadastro = [&](TfrmCadMDFe&) { abriu = true; };
    // The Yes is ready in advance, so if F4 did ask, the cancellation would go through and the
    // count below would show it.
    mensagens.responderSim();
    for (int t : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F6})
        tecla(lista, t);
    EXPECT_FALSE(abriu);
    // Counted through the service and not in the window, so that a list left unrefreshed cannot
    // hide a cancellation.
    EXPECT_EQ(
        servico.lista({1, QDate::currentDate(), QDate::currentDate(), 0, {}, false, situacao::Aberto}).size(),
        1)
        << "nothing was cancelled";
}

// At 1366 wide the open list shows the whole number and date, and their titles.
TEST_F(TelasMDFeTest, OpenListShowsNumberAndDateWholeAt1366) {
    direitos("S", "S");
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoPronto(servico);
    // Nine digits give the number column a long value to fit; the manifest's own number would be
    // too short to test the width.
    exec("UPDATE MDFE_MASTER SET NUMERO_MDFE = 987654321 WHERE CODIGO = :C", {{":C", m.codigo}});
    TfrmConsMDFe lista(*contexto);
    lista.resize(1366 - 20, 700);
    lista.show();
    lista.tabSituacao->setCurrentIndex(1);
    ASSERT_EQ(lista.linhas().size(), 1);
    const QFontMetrics texto(lista.grid->font());
    QFont negrito = lista.grid->horizontalHeader()->font();
    // Bold text is wider, so the title is measured in the form it takes when the list is ordered
    // by that column.
    negrito.setBold(true); // the ordering column's title
    const QFontMetrics titulo(negrito);
    // Columns 0 and 1, the number and the date, must each hold both their cell and their title,
    // with at least 6 pixels to spare.
    for (int c : {0, 1}) {
        const QString celula = lista.grid->item(0, c)->text();
        const QString cabeca = lista.grid->horizontalHeaderItem(c)->text();
        EXPECT_GE(lista.grid->columnWidth(c), texto.horizontalAdvance(celula) + 6) << celula.toStdString();
        EXPECT_GE(lista.grid->columnWidth(c), titulo.horizontalAdvance(cabeca) + 6) << cabeca.toStdString();
    }
}

// The insurer's boxes carry the captions of the grid's columns.
TEST_F(TelasMDFeTest, InsurerBoxesHaveTheirCaptions) {
    direitos("S", "S");
    TfrmConsMDFe lista(*contexto);
    lista.show();
    QStringList legendas;
    aoCadastro = [&](TfrmCadMDFe& cad) {
        cad.show();
        // The captions are found through the label's buddy, so a label that merely stands beside
        // the box does not count. The list follows the order of the fields, and a missing or
        // second label changes it.
        for (QWidget* campo :
             {static_cast<QWidget*>(cad.cbResponsavel), static_cast<QWidget*>(cad.edtSegCnpj),
              static_cast<QWidget*>(cad.edtSegNome), static_cast<QWidget*>(cad.edtSegApolice)})
            for (QLabel* l : cad.findChildren<QLabel*>())
                if (l->buddy() == campo)
                    legendas << l->text();
        tecla(cad, Qt::Key_F12);
    };
    tecla(lista, Qt::Key_F2);
    EXPECT_EQ(legendas, (QStringList{"Responsável", "CNPJ/CPF", "Nome", "Apólice"}));
}

// The authority's answer without open manifests (112) is told, not shown as an empty list only.
TEST_F(TelasMDFeTest, ClosingScreenTellsWhenTheAuthorityHasNoOpenManifest) {
    direitos("S", "S");
    TfrmConsMDFe lista(*contexto);
    lista.show();
    aoEncerrar = [&](TfrmEncerrar& enc) {
        enc.show();
        // Configura runs before the answers are set, and they are set on the OrtaMDFe of this
        // window's encerramento(), not on the list's.
        enc.encerramento().Configura();
        servicosSefaz(enc.encerramento().OrtaMDFe(),
                      {{QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("cons-112.xml")}}, pasta("ini"));
        mensagens.limpar();
        tecla(enc, Qt::Key_F2);
        EXPECT_EQ(enc.grid->rowCount(), 0);
        // The whole list is compared, so there must be exactly one message: the program's
        // sentence, then the authority's code and text on the next line.
        EXPECT_EQ(mensagens.textos(),
                  QStringList{QStringLiteral("Nenhum MDF-e não encerrado na SEFAZ.\r\n112 - Consulta não "
                                             "encerrados não localizou MDF-e nessa situação")});
    };
    tecla(lista, Qt::Key_F7);
}

// F4 on a manifest never sent: the authority does not know it (217), so it is cancelled here only, and the
// user is told so.
TEST_F(TelasMDFeTest, CancellingAnUnsentManifestSaysItIsCancelledHereOnly) {
    direitos("S", "S");
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoPronto(servico);
    TfrmConsMDFe lista(*contexto);
    // Only the protocol query is mapped. An attempt to send a cancellation event would find no
    // service, so the success below also shows that none was needed.
    servicosSefaz(lista.dm().OrtaMDFe(),
                  {{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-217.xml")}}, pasta("ini"));
    lista.show();
    lista.tabSituacao->setCurrentIndex(1);
    ASSERT_EQ(lista.linhas().size(), 1);
    mensagens.responderSim();
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral(
        "MDFe não autorizado pela SEFAZ: cancelado somente no sistema, sem evento de cancelamento.")))
        << mensagens.textos().join(QLatin1Char('|')).toStdString();
    // Read back from the database, to show that the local cancellation was stored.
    EXPECT_EQ(servico.ler(m.codigo)->situacao, situacao::Cancelado);
}

TEST_F(TelasMDFeTest, ClosingScreenQueriesAndCloses) {
    direitos("S", "S");
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoPronto(servico);
    // Records the authorisation directly, with key and protocol, so the manifest counts as
    // transmitted without a transmission in this test.
    servico.autorizar(m.codigo, QStringLiteral("35261211222333000181580010000000011000000019"),
                      QStringLiteral("935260000000001"), QStringLiteral("<x/>"), QDate::currentDate());
    TfrmConsMDFe lista(*contexto);
    lista.show();
    aoEncerrar = [&](TfrmEncerrar& enc) {
        enc.show();
        EXPECT_EQ(enc.windowTitle(), QStringLiteral("MDF-e  não encerrados"));
        EXPECT_EQ(enc.lblEmpresa->text(), QStringLiteral("ORTAGA"));
        // Pressed before any query: the grid is empty, so there is nothing to close and the user
        // is told.
        tecla(enc, Qt::Key_F3);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Não existe MDFe para ser ENCERRADA ")));
        enc.encerramento().Configura();
        // Two services are needed: F2 asks for the open manifests and F3 sends the closing event.
        servicosSefaz(enc.encerramento().OrtaMDFe(),
                      {{QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("cons-111.xml")},
                       {QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-enc-135.xml")}},
                      pasta("ini"));
        tecla(enc, Qt::Key_F2);
        ASSERT_EQ(enc.grid->rowCount(), 2);
        // F3 closes the selected manifest. Of the two rows returned by the query one must remain,
        // so a successful closing removes just its own row.
        enc.grid->selectRow(0);
        tecla(enc, Qt::Key_F3);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("MDFe encerrado com sucesso!")))
            << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(enc.grid->rowCount(), 1);
    };
    tecla(lista, Qt::Key_F7);
    // The third tab lists the closed ones. Finding the same code there shows that the local row
    // was updated too, beyond the grid of the closing window.
    lista.tabSituacao->setCurrentIndex(2);
    ASSERT_EQ(lista.linhas().size(), 1) << "listed under Encerrado";
    EXPECT_EQ(lista.linhas()[0].codigo, m.codigo);
}

TEST_F(TelasMDFeTest, F6AndF8OpenTheRecipientAndVehicleRegisters) {
    direitos("S", "S");
    // The vehicle register has a screen right of its own. It takes code 901, as 900 belongs to the
    // MDF-e screen written by direitos().
    exec("UPDATE OR INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (901, 'MnVeiculos', "
         "'MnVeiculos', 1, 2) "
         "MATCHING (CODIGO)");
    exec("UPDATE OR INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, INCLUIR, EDITAR, EXCLUIR, VISIVEL) "
         "VALUES (1, 901, 'S', 'S', 'S', 'N', 'S') MATCHING (FKUSUARIO, FKTELA)");
    TfrmConsMDFe lista(*contexto);
    lista.show();
    aoCadastro = [&](TfrmCadMDFe& cad) {
        cad.show();
        // Neither register runs: executor only notes the opening, in the order of the keys.
        tecla(cad, Qt::Key_F6);
        tecla(cad, Qt::Key_F8);
    };
    tecla(lista, Qt::Key_F2);
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    // The vehicle register opens on a new tractor.
    EXPECT_EQ(registros, (QStringList{QStringLiteral("destinatarios"), QStringLiteral("veiculos:1")}));
}

TEST_F(TelasMDFeTest, ListReportPrintsTheListedManifests) {
    direitos("S", "S");
    Manifestos servico(conexao(), contexto->sessao());
    // The two values add up to 1599.75, which the report must print as "1.599,75".
    for (const char* valor : {"1500.50", "99.25"}) {
        const Manifesto m = manifestoPronto(servico);
        exec("UPDATE MDFE_MASTER SET VALOR_CARGA = :V WHERE CODIGO = :C",
             {{":V", QLatin1String(valor)}, {":C", m.codigo}});
        // Authorised with a key made from the manifest's number, so that both appear on the tab
        // the list opens on and can be told apart in the printed text.
        servico.autorizar(m.codigo, chaveNFe(m.numero), QStringLiteral("93526000000000%1").arg(m.numero),
                          QStringLiteral("<x/>"), QDate::currentDate());
    }
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("r.pdf"));
    // Takes the finished report in place of the screen and writes it as PDF. It refers to the
    // local pdf, so it must not stay registered after this test.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    TfrmConsMDFe lista(*contexto);
    lista.show();
    ASSERT_EQ(lista.linhas().size(), 2);
    tecla(lista, Qt::Key_F10);
    // The handler and the template folder are shared by the whole program, so both are put back
    // once F10 has returned.
    forms::definirTratadorRelatorio({});
    report::Report::setTemplateFolder(QString());
    QProcess p;
    // The -layout option keeps the printed columns together, and "-" sends the text to standard
    // output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when pdftotext could not be started, so the test needs that program installed.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("TRANSMITIDO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(chaveNFe(1)));
    EXPECT_TRUE(texto.contains(chaveNFe(2)));
    EXPECT_TRUE(texto.contains(QStringLiteral("2 manifestos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.599,75")));
}

} // namespace

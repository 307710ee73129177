/*
 * Drives the NFC-e screen the way a cashier does, with keys, clicks and typed text, and checks
 * what the grid, the labels, the message boxes and the database rows show afterwards. The tests
 * share the fixture's state: abrir() opens the screen in tela, mensagens holds the prepared
 * answers and the texts shown, passos holds what to do in the next dialog, and janelas names the
 * windows opened. Answers and dialog steps are queued before the command that needs them, because
 * the box or dialog opens and closes inside that command. Rights, settings and rows are set before
 * abrir() where the screen must open with them. Two fake authority modules replace the network
 * through the criarModulo hook, and the report, DANFE and mail tests read the PDF text back to
 * judge the output.
 */
#include "NFCeTelaFixture.h"

#include "Configuracoes.h"
#include "Programa.h"
#include "ServidorHttps.h"

#include <QUrl>

namespace {

// Follows one screen through sorting, searching and the items of the selected row. The order of
// the steps matters, because each header click depends on which column and direction the previous
// one left.
TEST_F(NFCeTelaTest, ListOfTheCompanySortedByTitleAndSearchedAsTyped) {
    abrir();
    EXPECT_EQ(numeros(), "120 12 7") << "series ascending, latest number first";
    EXPECT_EQ(tela->DBGrid1->horizontalHeaderItem(1)->text(), QString::fromUtf8(">>Número"));
    EXPECT_EQ(tela->lblLocalizar->text(), QString::fromUtf8("Localizar <<Número>>"));
    EXPECT_EQ(tela->lblRegistros->text(), QStringLiteral("3 registros  "));
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("45,49"));
    EXPECT_EQ(tela->edtChave->text(), QStringLiteral("35261211222333000181650010000001201000001205"));

    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    // Series still comes before number: 12 and 120 swap places within their series while 7 stays
    // last, so the click reverses the number and not the whole list.
    EXPECT_EQ(numeros(), "12 120 7") << "a second click on the column turns it ascending";
    tela->DBGrid1->horizontalHeader()->sectionClicked(9);
    EXPECT_EQ(numeros(), "120 12 7") << "another column starts ascending";
    // The flag is set by hand, so that the refresh has a descending order to undo.
    tela->descendente = true;
    tela->btnAtualizar->click();
    EXPECT_FALSE(tela->descendente) << "F12 goes back to ascending";

    // Choosing the number column again after column 9 starts it ascending, and the search then
    // works on numbers. Typing 12 keeps 12 and 120 and drops 7, so a number matches by its leading
    // digits and need not be equal.
    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    digitar(tela->edtLoc, QStringLiteral("12"));
    EXPECT_EQ(numeros(), "12 120");
    tela->edtLoc->clear();
    // Text with quotes must be compared as text. If it were read as part of the condition, the OR
    // would hold for every row and the whole list would come back; if it broke the statement, a
    // message would appear. The checks want neither: an empty list and no message.
    digitar(tela->edtLoc, QStringLiteral("1' OR '1'='1"));
    EXPECT_EQ(numeros(), "");
    EXPECT_EQ(tela->lblRegistros->text(), QString()) << "an empty list has no counter";
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();

    // The first row's items.
    tela->edtLoc->clear();
    // Moving to row 1 and back forces a real change of the current cell. Qt emits no change signal
    // for a cell that is already current, so a direct jump to row 0 might not load its items.
    tela->DBGrid1->setCurrentCell(1, 0);
    tela->DBGrid1->setCurrentCell(0, 0);
    ASSERT_EQ(tela->linhas()[0].numero, 12);
    EXPECT_EQ(tela->DBGrid2->rowCount(), 1);
    EXPECT_EQ(tela->DBGrid2->item(0, 3)->text(), QStringLiteral("ARROZ"));
    EXPECT_EQ(tela->lblTotalItens->text(), QStringLiteral("10,50"));
}

// Checks every header after two choices, so a mark left behind on any column fails with that
// column's number. Column 13 is chosen first because it is the one most easily missed by code that
// clears a fixed range.
TEST_F(NFCeTelaTest, OnlyTheLastChosenColumnKeepsTheSortMark) {
    abrir();
    // The rejection column stands beyond the first eleven; choosing another one must clear its mark.
    tela->DBGrid1->horizontalHeader()->sectionClicked(13);
    EXPECT_TRUE(tela->DBGrid1->horizontalHeaderItem(13)->text().startsWith(QStringLiteral(">>")));
    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    for (int c = 0; c < tela->DBGrid1->columnCount(); ++c)
        EXPECT_EQ(tela->DBGrid1->horizontalHeaderItem(c)->text().startsWith(QStringLiteral(">>")), c == 1)
            << "column " << c;
    EXPECT_EQ(tela->lblLocalizar->text(), QString::fromUtf8("Localizar <<Número>>"));
}

// The rejection column and the third page belong to the tab and not to the row: they appear on
// entering "Contingência" and must be hidden again on return to the first tab. Column 11 is
// checked as well, since showing the whole group of error columns would pass the other checks.
TEST_F(NFCeTelaTest, ErrorTabsShowTheRejectionAndTheValidationText) {
    abrir();
    EXPECT_FALSE(tela->PageControl1->isTabVisible(2));
    tela->TabSet1->setCurrentIndex(4); // "Contingência"
    EXPECT_EQ(numeros(), "15");
    EXPECT_TRUE(tela->PageControl1->isTabVisible(2));
    EXPECT_FALSE(tela->DBGrid1->isColumnHidden(13));
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(11)) << "the contingency column stays hidden";
    EXPECT_EQ(tela->DBGrid1->item(0, 13)->text(), QString::fromUtf8("Rejeição: Duplicidade"));
    EXPECT_EQ(tela->ERROVALIDACAO->toPlainText(), QStringLiteral("falha de esquema"));
    tela->TabSet1->setCurrentIndex(0);
    EXPECT_FALSE(tela->PageControl1->isTabVisible(2));
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(13));
}

// Takes the period filter through its outcomes in turn: an end date in the future is refused, an
// old start needs a supervisor, a valid period reloads the list, and a period with no sales is
// reported. The session starts without supervisor rights, otherwise the 40-day case would have no
// reason to ask.
TEST_F(NFCeTelaTest, PeriodChecksAndSupervisorForAnOldStart) {
    dados->sessao.supervisor = false;
    abrir();
    const QDate hoje = QDate::currentDate();
    tela->maskFim->setText(hoje.addDays(1).toString(kData));
    tela->btnFiltrar->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Data final não pode ser maior que a data atual!")));
    mensagens.limpar();

    // 40 days back: a supervisor is asked; refused, the list stays as it was.
    tela->maskFim->setText(hoje.toString(kData));
    tela->maskInicio->setText(hoje.addDays(-40).toString(kData));
    // Deleting number 12 behind the screen's back makes a reload visible. If the refused filter
    // queried again, 12 would vanish from the list; the unchanged "120 12 7" proves that the old
    // rows were kept. The next accepted filter then shows "120 7".
    exec("DELETE FROM NFCE_MASTER WHERE CODIGO = 1");
    passos.push_back([](QDialog& d) { d.reject(); });
    tela->btnFiltrar->click();
    EXPECT_EQ(janelas, QStringList({QStringLiteral("FrmSupervisor")}));
    EXPECT_EQ(numeros(), "120 12 7");

    tela->maskInicio->setText(hoje.toString(kData));
    tela->maskFim->setText(hoje.toString(kData));
    tela->btnFiltrar->click();
    EXPECT_EQ(numeros(), "120 7");
    // The messages were last cleared after the future-date refusal, so this covers both the
    // refused supervisor and the accepted period: neither may show a box of its own.
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    tela->TabSet1->setCurrentIndex(6); // "Denegados": none
    tela->btnFiltrar->click();
    EXPECT_TRUE(
        mensagens.mostrou(QString::fromUtf8("Não foram encontradas vendas para o período selecionado.")));
}

// The authority answers every cancellation event as registered.
class AutoridadeFalsa : public pos_fiscal::TdmNFe {
public:
    using TdmNFe::TdmNFe;
    // Counted for the class: the screen destroys its module at the end of each command.
    static inline int eventos = 0;
    // Text of the wait window at the moment of the request. It is static for the same reason as
    // the counter: the test reads it after the module is gone.
    static inline QString espera;

protected:
    pos_fiscal::RespostaSefaz enviarEventos() override {
        ++eventos;
        // What the cashier sees while the authority is asked: the wait message with the step's text.
        OrtaNFe().SetStatus(fiscal::nfe::TStatusOrtaNFe::stNFeEvento);
        espera =
            janelaEspera() && janelaEspera()->isVisible() ? janelaEspera()->lblMensagem->text() : QString();
        // Going back to idle ends the wait. Without it the window would have no signal to close,
        // and the test's later check that it is no longer visible would fail.
        OrtaNFe().SetStatus(fiscal::nfe::TStatusOrtaNFe::stIdle);
        return {true,
                135,
                QStringLiteral("Evento registrado"),
                QStringLiteral("135260000000999"),
                {},
                0,
                {},
                chaveCarregada()};
    }
    // An empty reply, for tests that do not query a protocol. The derived class below replaces it
    // with an authorisation.
    pos_fiscal::RespostaSefaz consultarProtocolo() override { return {}; }
    // Key of the first loaded document, or an empty string when none is loaded, so index 0 is
    // never read on an empty list.
    QString chaveCarregada() {
        return OrtaNFe().NotasFiscais().Count() > 0 ? OrtaNFe().NotasFiscais()[0].NumID() : QString();
    }
};

// Runs the cancel command without the edit right, on an off-line row, with a short justification
// and with a good one. Only the last may reach the authority, which the event counter shows.
TEST_F(NFCeTelaTest, DocumentCommandsNeedTheEditRightAndCancelAsksItsJustification) {
    direitos(QStringLiteral("MnNFCe"), "N", "N", "N");
    abrir();
    EXPECT_FALSE(tela->btnCancelar->isVisible());
    EXPECT_FALSE(tela->bbInutilizar->isVisible());
    // The key and the slot are used although the button is hidden. The command has to check the
    // right itself, because hiding the button does not stop a shortcut.
    tecla(*tela, Qt::Key_F2);
    tela->btnCancelarClick();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << "without the right nothing happens";
    // The screen is destroyed before the rights change, so the next abrir() builds a new one that
    // reads the new rights.
    tela.reset();

    definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    dados->sessao.supervisor = true;
    {
        // The stored XML gives the cancel command a document to load for CODIGO 1, which is number
        // 12 in the list. The component lives only in this block and is gone before the screen
        // creates its own.
        fiscal::nfe::TOrtaNFe nfe;
        nfe.Configuracoes().Geral().SetModeloDF(fiscal::nfe::TpcnModeloDF::moNFCe);
        fiscal::nfe::NotaFiscal& n = nfe.NotasFiscais().Add();
        fiscal::nfe::amostra::amostraCompleta(n.NFe(), 65, 1);
        exec("UPDATE NFCE_MASTER SET XML = :X WHERE CODIGO = 1", {{":X", n.GerarXML()}});
    }
    abrir();
    // Used only to show that the screen asked for a module. It must not be dereferenced after a
    // command, because the screen has by then destroyed the object it points to; the results are
    // read from the static members instead.
    AutoridadeFalsa* autoridade = nullptr;
    AutoridadeFalsa::eventos = 0;
    tela->criarModulo = [&] {
        auto dm = std::make_unique<AutoridadeFalsa>(conexao(), 1);
        autoridade = dm.get();
        return std::unique_ptr<pos_fiscal::TdmNFe>(std::move(dm));
    };
    ASSERT_TRUE(tela->btnCancelar->isVisible());

    // The off-line row cannot be cancelled.
    tela->TabSet1->setCurrentIndex(4);
    tela->btnCancelar->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Não pode cancelar uma NFC-e pendente de autorização!")));
    mensagens.limpar();

    // Number 12: confirmed, a justification too short, then a good one.
    tela->TabSet1->setCurrentIndex(0);
    tela->DBGrid1->horizontalHeader()->sectionClicked(1); // ascending: 12 first
    ASSERT_EQ(tela->atual()->numero, 12);
    mensagens.responderSim();
    passos.push_back([](QDialog& d) {
        // "curta" has 5 characters, so the command must stop after the dialog and before any event
        // is sent.
        como<QInputDialog>(d).setTextValue(QStringLiteral("curta"));
        d.accept();
    });
    tela->btnCancelarClick();
    EXPECT_TRUE(mensagens.mostrou(
        QString::fromUtf8("Justificativa de cancelamento deve ter mais de 15 caracteres!")));
    ASSERT_NE(autoridade, nullptr);
    EXPECT_EQ(AutoridadeFalsa::eventos, 0);

    mensagens.limpar();
    tela->DBGrid1->setCurrentCell(0, 0);
    mensagens.responderSim();
    passos.push_back([](QDialog& d) {
        // This text has 26 characters and passes the length check, so the same steps now go on to
        // the fake authority.
        como<QInputDialog>(d).setTextValue(QStringLiteral("Cliente desistiu da compra"));
        d.accept();
    });
    tela->btnCancelarClick();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Cancelamento da NFC-e realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = 1").toString(), "C");
    EXPECT_EQ(AutoridadeFalsa::espera, QStringLiteral("Enviando Evento...")) << "the wait message showed";
    EXPECT_FALSE(janelaEspera() && janelaEspera()->isVisible()) << "and closed when the answer came";
    // The cancelled number 12 leaves the first tab, and the two other documents stay in their
    // order.
    EXPECT_EQ(numeros(), "120 7") << "the list is refreshed";
    definirArquivoChave(QString());
}

// Opening the page with F3 copies the selected row's series and number into the fields, with the
// same number as first and last, so the default range is that single document: 12 to 12. No folder
// has been configured, so the command stops at that check and the page can still be closed.
TEST_F(NFCeTelaTest, VoidingPageStartsFromTheRowAndNeedsItsFolder) {
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    abrir();
    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(tela->atual()->numero, 12);
    tecla(*tela, Qt::Key_F3);
    EXPECT_TRUE(tela->PagUtilidade->isVisible());
    EXPECT_EQ(tela->edtAno->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(tela->edtSerie->text(), QStringLiteral("1"));
    EXPECT_EQ(tela->edtInicial->text(), QStringLiteral("12"));
    EXPECT_EQ(tela->edtFinal->text(), QStringLiteral("12"));
    EXPECT_EQ(tela->edtJustificativa->text(), QString::fromUtf8("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"));
    tela->btnInutilizar->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Pasta de arquivos inutilização não configurada!")));
    tela->btnFechar->click();
    EXPECT_FALSE(tela->PagUtilidade->isVisible());
}

// The connection check must come before any work on the documents. The hook records whether a
// module was built, and the off-line row must keep status "O" after the failed attempt.
TEST_F(NFCeTelaTest, TransmitWithoutInternetSendsNothing) {
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    abrir();
    ASSERT_TRUE(tela->btnTransmitir->isVisible());
    bool criado = false;
    tela->criarModulo = [&] {
        criado = true;
        return std::make_unique<pos_fiscal::TdmNFe>(conexao(), 1);
    };
    tela->TabSet1->setCurrentIndex(4);
    tecla(*tela, Qt::Key_F5);
    ASSERT_FALSE(mensagens.textos().isEmpty());
    EXPECT_TRUE(mensagens.textos().last().startsWith(
        QString::fromUtf8("Computador sem acesso à Internet!\r\nTente transmitir mais tarde.\r\n"
                          "Endereço testado: 127.0.0.1, porta 80")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(criado) << "the host set needs no module";
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = 6").toString(), "O");
}

// With no host set, the check before a send tries the state's NFC-e authority (the loopback one here): while
// it answers, the send goes on. A host set in the settings is tried instead; a failed check names the host,
// its port and the setting.
TEST_F(NFCeTelaTest, InternetCheckTriesTheStatesAuthorityUnlessAHostIsSet) {
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    exec("UPDATE VENDAS_PARAMETROS SET UF = 'SP', PATHSCHEMAS = :S WHERE EMPRESA = 1",
         {{":S", pastaSchemasNFe(test::programDir())}});
    abrir();
    // Declared before the server that receives its path, so it is destroyed after the server and
    // the folder outlives its user.
    QTemporaryDir pedidos;
    auto autoridade = std::make_unique<test::ServidorHttps>(
        QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../../pos_fiscal/tests/data/respostas"), pedidos.path());
    // The address is kept as text because the server is destroyed in the last case, while its port
    // is still needed for the expected message.
    const QString url = autoridade->url("/respostas/aut-100.xml");
    const QString ini = QDir(pastaPrograma()).filePath(QStringLiteral("servicos.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both sections get the same address, so the component reaches the test server whichever of
    // the two it picks.
    for (const char* secao : {"NFCe_SP_H", "NFCe_SP_P"})
        f.write(QStringLiteral("[%1]\nNfeAutorizacao_4.00=%2\n").arg(QLatin1String(secao), url).toUtf8());
    // Closing writes the buffered text to disk. The file object stays alive until the end of the
    // test, so without this the component could read an empty or partial file.
    f.close();
    int modulos = 0;
    tela->criarModulo = [&] {
        ++modulos;
        auto dm = std::make_unique<pos_fiscal::TdmNFe>(conexao(), 1);
        dm->aoConfigurar = [ini](fiscal::nfe::TOrtaNFe& nfe) {
            nfe.Configuracoes().Arquivos().SetIniServicos(ini);
            // The parameters already held are dropped before reading, so the service addresses
            // come from the test's file and not from an earlier load.
            nfe.Configuracoes().WebServices().Params.clear();
            nfe.LerParamsIni(false);
        };
        return dm;
    };
    // Reads the settings, changes one field and writes them all back, so the other settings keep
    // their values between cases.
    const auto host = [](const QString& h) {
        Configuracoes cfg = Configuracoes::ler();
        cfg.hostVerificacao = h;
        cfg.gravar();
    };
    const QString semInternet =
        QString::fromUtf8("Computador sem acesso à Internet!\r\nTente transmitir mais tarde.");
    tela->TabSet1->setCurrentIndex(4);

    host(QString());
    // The send question appears only when the connection check has passed. Answering Cancel there
    // proves the check and still sends nothing.
    mensagens.responder(Mensagens::Resposta::Cancelar);
    tecla(*tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja enviar todas as NFCe?")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(modulos, 1) << "one module for the check and the send";

    // The value older versions wrote as their default counts as not set.
    host(QStringLiteral("www.google.com"));
    mensagens.limpar();
    mensagens.responder(Mensagens::Resposta::Cancelar);
    tecla(*tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja enviar todas as NFCe?")))
        << mensagens.textos().join('|').toStdString();

    // Two failing checks with different causes. In the first the authority is up but the host set
    // in the settings does not answer, which shows that the setting wins. In the second no host is
    // set and the authority is down, so the message must carry the authority's own port. That case
    // has to stay last, because the server is not started again.
    const struct {
        const char* host;
        bool autoridadeNoAr;
        QString esperado;
    } casos[] = {
        {"127.0.0.1", true, QStringLiteral("127.0.0.1, porta 80")},
        {"", false, QStringLiteral("127.0.0.1, porta %1").arg(QUrl(url).port())},
    };
    for (const auto& c : casos) {
        if (!c.autoridadeNoAr)
            autoridade.reset();
        host(QLatin1String(c.host));
        mensagens.limpar();
        tecla(*tela, Qt::Key_F5);
        // Exactly one message means that the failure ended the command: had it gone on, the
        // question about sending would be a second one.
        ASSERT_EQ(mensagens.textos().size(), 1) << c.host << mensagens.textos().join('|').toStdString();
        const QString m = mensagens.textos().first();
        EXPECT_TRUE(m.startsWith(semInternet)) << m.toStdString();
        EXPECT_TRUE(m.contains(c.esperado)) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("[Rede] HostVerificacao")) && m.contains("Configuracoes.ini"))
            << m.toStdString();
        EXPECT_EQ(escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = 6").toString(), "O");
    }
}

// The quote is worth 20 less 2 of discount, that is 18. Adding it twice must leave one row and
// 18,00; a duplicate would show two rows and 36,00. An unknown number of the other type only gives
// a message, and Delete removes the row after a confirmation.
TEST_F(NFCeTelaTest, BatchPageCollectsQuotesOncePerNumber) {
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    exec("INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, SUBTOTAL, DESCONTO, TOTAL, SITUACAO) VALUES (5, "
         "CURRENT_DATE, 1, 20, 2, 18, 'F')");
    abrir();
    tecla(*tela, Qt::Key_F9);
    ASSERT_TRUE(tela->PagLote->isVisible());
    for (int vez = 0; vez < 2; ++vez) {
        tela->edtNumeroLote->setText(QStringLiteral("5"));
        tela->btnAdicionar->click();
    }
    EXPECT_EQ(tela->DBGrid3->rowCount(), 1);
    EXPECT_EQ(tela->lblTotalLote->text(), QStringLiteral("18,00"));
    tela->edtNumeroLote->setText(QStringLiteral("77"));
    tela->cbTipoLote->setCurrentIndex(1);
    tela->btnAdicionar->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Pedido não foi localizado!")));
    tela->DBGrid3->setCurrentCell(0, 0);
    tela->DBGrid3->setFocus();
    mensagens.responderSim();
    QTest::keyClick(tela->DBGrid3, Qt::Key_Delete);
    EXPECT_EQ(tela->DBGrid3->rowCount(), 0);
}

// An NFC-e XML whose items are all product 5, at 7.00 each.
QString xmlProduto5() {
    fiscal::nfe::TOrtaNFe nfe;
    nfe.Configuracoes().Geral().SetModeloDF(fiscal::nfe::TpcnModeloDF::moNFCe);
    fiscal::nfe::NotaFiscal& n = nfe.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(n.NFe(), 65, 1);
    for (int i = 0; i < n.NFe().Det.Count(); ++i)
        n.NFe().Det[i].Prod.cProd = QStringLiteral("5");
    return n.GerarXML();
}

// Works on number 12 throughout. Its saved items differ from those in its XML, so a rebuild is
// visible both in the grid and in the tables.
TEST_F(NFCeTelaTest, ItemsPageOpensTheProductRegisterShowsCorrectionsAndRebuildsFromTheXml) {
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    produto5();
    exec(
        "INSERT INTO NFCE_CARTA (CODIGO, FK_NFCE, SEQUENCIA, FK_EMPRESA, DATA, CORRECAO) VALUES (1, 1, 1, 1, "
        "CURRENT_DATE, 'ENDERECO CORRIGIDO')");
    const QString xml = xmlProduto5();
    exec("UPDATE NFCE_MASTER SET XML = :X WHERE CODIGO = 1", {{":X", xml}});
    abrir();
    tela->DBGrid1->horizontalHeader()->sectionClicked(1); // ascending: 12 first
    ASSERT_EQ(tela->atual()->numero, 12);
    tela->DBGrid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsItens);
    EXPECT_TRUE(tela->DBGridCorrecao->isVisible());
    ASSERT_EQ(tela->DBGridCorrecao->rowCount(), 1);
    EXPECT_EQ(tela->DBGridCorrecao->item(0, 2)->text(), QStringLiteral("ENDERECO CORRIGIDO"));

    // The product register, only for a user who may open it.
    tela->DBGrid2->setCurrentCell(0, 0);
    // The permission is changed while the screen is open, so it has to be read at the double
    // click. Refused, a message appears and no window opens; allowed, the product form opens and
    // the queued step closes it.
    partida = {.liberaProduto = false};
    tela->DBGrid2->cellDoubleClicked(0, 0);
    EXPECT_TRUE(
        mensagens.mostrou(QString::fromUtf8("Usuário não tem permissão para alterar os dados do produto!")));
    EXPECT_TRUE(janelas.isEmpty());
    partida = {.liberaProduto = true};
    passos.push_back([](QDialog& d) { d.reject(); });
    tela->DBGrid2->cellDoubleClicked(0, 0);
    EXPECT_EQ(janelas, QStringList({QStringLiteral("FrmCadProduto")}));

    // "Recuperar NFCe": refused at the confirmation, nothing changes; confirmed, the items come from the XML.
    mensagens.limpar();
    mensagens.responderNao();
    tela->Button2->click();
    EXPECT_TRUE(
        mensagens.mostrou(QString::fromUtf8("Tem certeza que deseja atualizar a NFCe com o arquivo XML?")));
    EXPECT_EQ(tela->DBGrid2->rowCount(), 1);
    EXPECT_EQ(tela->DBGrid2->item(0, 3)->text(), QStringLiteral("ARROZ"));
    mensagens.responderSim();
    tela->Button2->click();
    // The expected item count and total are read from the same XML and not written as fixed
    // numbers, so the test keeps working if the sample document changes.
    fiscal::nfe::TOrtaNFe lido;
    lido.NotasFiscais().LoadFromString(xml);
    const int itens = lido.NotasFiscais()[0].NFe().Det.Count();
    ASSERT_GT(itens, 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFCE_DETALHE WHERE FKVENDA = 1 AND ID_PRODUTO = 5").toInt(),
              itens);
    EXPECT_EQ(tela->DBGrid2->rowCount(), itens) << "the items page shows the rebuilt items";
    // The total is fetched as text with its two decimals and compared with the XML's value written
    // the same way, which avoids a comparison of floating-point numbers.
    EXPECT_EQ(escalar("SELECT CAST(TOTAL AS VARCHAR(20)) FROM NFCE_MASTER WHERE CODIGO = 1").toString(),
              lido.NotasFiscais()[0].NFe().Total.ICMSTot.vNF.toString(2));

    // A header total that disagrees with its items: the period's correction rebuilds it after its question.
    exec("UPDATE NFCE_MASTER SET TOTAL = 999 WHERE CODIGO = 1");
    mensagens.responderNao();
    EXPECT_EQ(tela->CorrigeDivergencia(), 0);
    mensagens.responderSim();
    EXPECT_EQ(tela->CorrigeDivergencia(), 1);
    EXPECT_EQ(escalar("SELECT CAST(TOTAL AS VARCHAR(20)) FROM NFCE_MASTER WHERE CODIGO = 1").toString(),
              lido.NotasFiscais()[0].NFe().Total.ICMSTot.vNF.toString(2));
    EXPECT_EQ(tela->CorrigeDivergencia(), 0) << "nothing disagrees any more";
}

// Sends never reach an authority here: a saved receipt without items fails before sending.
TEST_F(NFCeTelaTest, TransmitAsksOnceAndTurnsOffLineRowsWithAProtocolIntoAuthorised) {
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    nfce(7, 16, "35261211222333000181650010000000161000000165", "5.00", "G");
    exec("UPDATE NFCE_MASTER SET PROTOCOLO = '135260000000555' WHERE CODIGO = 6");
    abrir();
    bool configurado = false;
    // Zero stands for a connection that works, so F5 gets past the check without touching the
    // network.
    tela->verificarInternet = [](const QString&, quint16) { return 0; };
    tela->configurarComponente = [&](fiscal::nfe::TOrtaNFe&) { configurado = true; };
    tela->criarModulo = [&] { return std::make_unique<AutoridadeFalsa>(conexao(), 1); };

    // An authorised row is not sent and nothing is asked.
    tecla(*tela, Qt::Key_F5);
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Deseja enviar todas as NFCe?")));
    EXPECT_FALSE(configurado);

    // Cancel sends nothing and leaves the off-line row alone.
    tela->TabSet1->setCurrentIndex(3); // "Gravados"
    ASSERT_EQ(numeros(), "16");
    mensagens.responder(Mensagens::Resposta::Cancelar);
    tecla(*tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja enviar todas as NFCe?")));
    EXPECT_FALSE(configurado);
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = 6").toString(), "O");

    // No: the selected one is tried (and fails, shown), and the off-line row with a protocol becomes "T".
    mensagens.limpar();
    mensagens.responderNao();
    tecla(*tela, Qt::Key_F5);
    EXPECT_TRUE(configurado);
    // The failed send leaves the saved row at "G", so it can be tried again, while row 6 becomes
    // "T" in the same command although it is on another tab. Its stored protocol already shows
    // that it was authorised, so it needs no send.
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = 7").toString(), "G");
    ASSERT_FALSE(mensagens.mostradas().isEmpty());
    EXPECT_TRUE(mensagens.textos().last().startsWith(QStringLiteral("Erro: "))) << "the one send's failure";
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = 6").toString(), "T");
    EXPECT_EQ(numeros(), "16") << "the list is refreshed on its tab";
}

// The authority knows every document as authorised.
class AutoridadeAutoriza : public AutoridadeFalsa {
public:
    using AutoridadeFalsa::AutoridadeFalsa;
    static inline int consultas = 0;

protected:
    pos_fiscal::RespostaSefaz consultarProtocolo() override {
        ++consultas;
        return {true,
                100,
                QStringLiteral("Autorizado o uso da NF-e"),
                QStringLiteral("135260000000888"),
                {},
                0,
                {},
                chaveCarregada()};
    }
};

// Runs the query twice to show that stock follows the change of status and not the query itself.
// The first run turns number 15 from off-line into authorised; the second asks about rows that are
// authorised already.
TEST_F(NFCeTelaTest, QueryOfEveryListedRowMovesFiscalStockOnlyForRowsNotAuthorisedBefore) {
    definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
    direitos(QStringLiteral("MnNFCe"), "N", "S", "N");
    exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'S', UF = 'SP'");
    // The folders for saved files point into the test's program folder, so whatever the query
    // writes stays there.
    exec("UPDATE VENDAS_PARAMETROS SET UF = 'SP', PATHSALVAR = :P, PATHNFE = :P, PATHPDF = :P",
         {{":P", pastaPrograma()}});
    produto5();
    exec("UPDATE NFCE_MASTER SET XML = :X WHERE FKEMPRESA = 1", {{":X", xmlProduto5()}});
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM) VALUES (2, 6, "
         "1, "
         "5, 2, 25, 50)");
    abrir();
    AutoridadeAutoriza* autoridade = nullptr;
    AutoridadeAutoriza::consultas = 0;
    tela->criarModulo = [&] {
        auto dm = std::make_unique<AutoridadeAutoriza>(conexao(), 1);
        autoridade = dm.get();
        return std::unique_ptr<pos_fiscal::TdmNFe>(std::move(dm));
    };
    tela->TabSet1->setCurrentIndex(4); // "Contingência": the off-line number 15
    ASSERT_EQ(numeros(), "15");
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F4);
    ASSERT_NE(autoridade, nullptr);
    EXPECT_EQ(AutoridadeAutoriza::consultas, 1);
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = 6").toString(), "T");
    // The item of sale 6 has quantity 2, and 8 are left after it goes out. If the second run moved
    // the stock again, the figure would fall to 6.
    EXPECT_EQ(escalar("SELECT QTD_FISCAL FROM PRODUTO WHERE CODIGO = 5").toInt(), 8)
        << mensagens.textos().join('|').toStdString();

    // Every authorised row asked again: nothing leaves twice.
    AutoridadeAutoriza::consultas = 0;
    tela->TabSet1->setCurrentIndex(0);
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F4);
    // The three rows listed at the start plus number 15, which the first query moved to this tab.
    EXPECT_EQ(AutoridadeAutoriza::consultas, 4) << "the four listed rows";
    EXPECT_EQ(escalar("SELECT QTD_FISCAL FROM PRODUTO WHERE CODIGO = 5").toInt(), 8);
    definirArquivoChave(QString());
}

} // namespace

namespace {

// Runs pdftotext with "-" as output, so the text comes back on standard output and no second file
// is made. If the program cannot start or writes nothing, the result is an empty string; a test
// that only looks for missing words should therefore also check for some text that must be there.
QString textoArquivoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a prepared report as a reader of its PDF sees it.
QString textoPdf(const report::PreparedReport& r, const QString& pasta) {
    const QString pdf = pasta + QStringLiteral("/texto.pdf");
    r.writePdf(pdf);
    return textoArquivoPdf(pdf);
}

// The NF-e component with the addresses its DANFE prints (consultation and QR code) from a services file of
// the test's own.
std::function<void(fiscal::nfe::TOrtaNFe&)> componenteComServicos(const QString& pasta) {
    const QString ini = pasta + QStringLiteral("/servicos.ini");
    QFile f(ini);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const char* secao : {"NFCe_SP_H", "NFCe_SP_P"})
            f.write(QStringLiteral("[%1]\nURL-QRCode=https://nfce.exemplo.gov.br/qrcode\n"
                                   "URL-ConsultaNFCe=https://nfce.exemplo.gov.br/consulta\n"
                                   "URL-QRCode_2.00=https://nfce.exemplo.gov.br/qrcode\n"
                                   "URL-ConsultaNFCe_2.00=https://nfce.exemplo.gov.br/consulta\n")
                        .arg(QLatin1String(secao))
                        .toUtf8());
    // The paths are captured by value because the returned function outlives this call and its
    // local variables.
    return [ini, pasta](fiscal::nfe::TOrtaNFe& nfe) {
        nfe.Configuracoes().Geral().SetIdCSC(QStringLiteral("1"));
        nfe.Configuracoes().Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        nfe.Configuracoes().Arquivos().SetIniServicos(ini);
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.LerParamsIni(false);
        nfe.Configuracoes().Arquivos().PathNFe = pasta + QStringLiteral("/xml");
    };
}

// The sample document as it is, with its own item codes, number and key. These do not match the
// row that stores it, which lets a test tell whether a value came from the row or from the XML.
QString xmlNFCe() {
    fiscal::nfe::TOrtaNFe nfe;
    nfe.Configuracoes().Geral().SetModeloDF(fiscal::nfe::TpcnModeloDF::moNFCe);
    fiscal::nfe::NotaFiscal& n = nfe.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(n.NFe(), 65, 1);
    return n.GerarXML();
}

// F7: the list of the current tab's status only, each time the report is asked for.
TEST_F(NFCeTelaTest, ReportListsOnlyTheCurrentTabsStatus) {
    QTemporaryDir pasta;
    report::Report::setTemplateFolder(
        QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../../pos_fiscal/Relatorio"));
    QStringList textos;
    forms::definirTratadorRelatorio(
        [&](const report::PreparedReport& r) { textos << textoPdf(r, pasta.path()); });
    // The handler refers to the local list and folder. The guard is declared after them, so it
    // runs before they are destroyed, and it also runs when an ASSERT leaves the test early.
    const auto restaura = qScopeGuard([] { forms::definirTratadorRelatorio({}); });
    abrir();
    tecla(*tela, Qt::Key_F7);
    tela->TabSet1->setCurrentIndex(4); // "Contingência"
    tela->btnRelatorio->click();
    ASSERT_EQ(textos.size(), 2) << mensagens.textos().join('|').toStdString();
    // Each text is checked for what it must contain as well as for what it must not. An empty PDF
    // would pass the second kind of check alone.
    EXPECT_TRUE(textos[0].contains(QStringLiteral("TRANSMITIDO"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("35261211222333000181650010000001201000001205")));
    EXPECT_FALSE(textos[0].contains(QStringLiteral("OFF LINE")));
    EXPECT_FALSE(textos[0].contains(QStringLiteral("35261299888777000166650010000000141000000148")))
        << "another company's NFC-e";
    EXPECT_TRUE(textos[1].contains(QStringLiteral("OFF LINE"))) << textos[1].toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("35261211222333000181650010000000151000000150")));
    EXPECT_FALSE(textos[1].contains(QStringLiteral("TRANSMITIDO")));
    EXPECT_TRUE(tela->btnRelatorio->isEnabled());

    // A missing template is the report's error box.
    QTemporaryDir vazio;
    report::Report::setTemplateFolder(vazio.path());
    tela->btnRelatorio->click();
    // The count stays at 2 because no report reached the handler, and the button is enabled again
    // so the user can retry.
    EXPECT_EQ(textos.size(), 2);
    ASSERT_FALSE(mensagens.mostradas().isEmpty());
    EXPECT_TRUE(mensagens.mostradas().last().texto.startsWith(QString::fromUtf8("Erro no relatório!\r\n")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(tela->btnRelatorio->isEnabled());
}

// F10: the DANFE on screen, marked cancelled exactly for a cancelled NFC-e; a row without XML or with an
// unreadable one shows its error and no preview.
TEST_F(NFCeTelaTest, DanfePreviewMarksCancelledOnesAndRefusesMissingOrHostileXml) {
    // Rows 1 and 2 hold the same XML and differ in their status, so the cancelled mark in the
    // preview can only come from SITUACAO.
    exec("UPDATE NFCE_MASTER SET XML = :X WHERE CODIGO IN (1, 2)", {{":X", xmlNFCe()}});
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'C' WHERE CODIGO = 2");
    // This text declares an entity that points to an outside file. The loader has to refuse it, so
    // the row gives the load error and no preview.
    exec("UPDATE NFCE_MASTER SET XML = :X WHERE CODIGO = 6",
         {{":X", QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><NFe>&e;</NFe>")}});
    QTemporaryDir pasta;
    struct Caso {
        int numero, aba;
        const char* erro; // null: previewed
        bool cancelada;
    };
    const Caso casos[] = {
        {12, 0, nullptr, false},
        {120, 5, nullptr, true},
        {7, 0, "Erro XML não encontrado\r\nEntre em contato com o suporte técnico", false},
        {15, 4, "Erro ao carregar o XML\r\nEntre em contato com o suporte técnico", false},
    };
    abrir();
    tela->configurarComponente = componenteComServicos(pasta.path());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        mensagens.limpar();
        tela->TabSet1->setCurrentIndex(c.aba);
        // The row is looked up by its number because its position depends on the tab and the sort:
        // 12 is not the first row on the first tab. The starting value -1 makes a missing number
        // fail at the ASSERT.
        int linha = -1;
        for (int r = 0; r < tela->linhas().size(); ++r)
            if (tela->linhas()[r].numero == c.numero)
                linha = r;
        ASSERT_GE(linha, 0) << numeros().toStdString();
        tela->DBGrid1->setCurrentCell(linha, 0);
        QString texto;
        // A step is queued only when a preview is expected. One queued for an error case would
        // stay in the list and be used by a later dialog.
        if (!c.erro)
            passos.push_back([&](QDialog& d) {
                texto = textoPdf(como<report::ReportPreviewDialog>(d).report(), pasta.path());
                d.reject();
            });
        tecla(*tela, Qt::Key_F10);
        if (c.erro) {
            EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8(c.erro)))
                << mensagens.textos().join('|').toStdString();
            continue;
        }
        // Checked before the mark, since an empty text would also pass as not cancelled.
        EXPECT_FALSE(texto.isEmpty()) << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("NFC-e CANCELADA")), c.cancelada) << texto.toStdString();
    }
}

// F6 prints through this terminal's printer: a computer without its terminal row gets the print error box.
TEST_F(NFCeTelaTest, PrintWithoutThisTerminalsRowShowsThePrintError) {
    exec("UPDATE NFCE_MASTER SET XML = :X WHERE CODIGO = 1", {{":X", xmlNFCe()}});
    abrir();
    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(tela->atual()->numero, 12);
    tecla(*tela, Qt::Key_F6);
    ASSERT_EQ(mensagens.mostradas().size(), 1) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
    EXPECT_TRUE(mensagens.mostradas()[0].texto.startsWith(QStringLiteral("Erro ao imprimir!\r\n")));
    EXPECT_TRUE(tela->btnImprimir->isEnabled());
}

// F8: refused while the company's mail account is incomplete; otherwise the mail form opens addressed to
// the customer with the NFC-e loaded, and its A4 DANFE PDF is written with the NFC-e's key.
TEST_F(NFCeTelaTest, MailToTheCustomerNeedsTheAccountAndFillsTheForm) {
    QTemporaryDir pasta;
    definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
    // Clears the key file on every way out, including an early return from a failed ASSERT, so the
    // next test does not inherit it.
    const auto semChave = qScopeGuard([] { definirArquivoChave(QString()); });
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
         "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, EMAIL1) VALUES (9, "
         "1, "
         "'FISICA', '52998224725', 'ISENTO', 'MARIA CLIENTE', 'MARIA', 'RUA A', '1', 'CENTRO', 1501402, "
         "'BELEM', 'PA', '66000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', '2020-01-01', "
         "'Maria@Exemplo.com.br')");
    const QString xml = xmlNFCe();
    exec("UPDATE NFCE_MASTER SET XML = :X, ID_CLIENTE = 9, TRIB_FED = 1.25 WHERE CODIGO = 1", {{":X", xml}});
    // Host, port and user are filled in and only the password is missing, so a single empty field
    // must be enough to refuse the command before any window opens.
    exec("UPDATE VENDAS_PARAMETROS SET EMAILHOST = '127.0.0.1', EMAILPORTA = '2525', EMAILUSER = "
         "'loja@exemplo.com.br', EMAILSENHA = NULL, PATHPDF = :P",
         {{":P", pasta.path() + QStringLiteral("/pdf/")}});
    abrir();
    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(tela->atual()->numero, 12);
    tecla(*tela, Qt::Key_F8);
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Configuração inválida do provedor/conta de e-mail!")));
    EXPECT_TRUE(janelas.isEmpty());

    exec("UPDATE VENDAS_PARAMETROS SET EMAILSENHA = :S", {{":S", cifrarSegredo(QStringLiteral("segredo"))}});
    mensagens.limpar();
    fiscal::nfe::TOrtaNFe lido;
    lido.NotasFiscais().LoadFromString(xml);
    // The document's ID is its key with the three letters "NFe" in front; mid(3) leaves the digits
    // that the PDF's file name begins with.
    const QString chave = lido.NotasFiscais()[0].NFe().infNFe.ID.mid(3);
    tela->configurarComponente = componenteComServicos(pasta.path());
    passos.push_back([&](QDialog& d) {
        TFrmEmail& f = como<TFrmEmail>(d);
        EXPECT_EQ(f.edtEmail->text(), QStringLiteral("Maria@Exemplo.com.br"));
        EXPECT_EQ(f.EdtAssunto->text(), QString::fromUtf8("NFC-e nº 12"));
        EXPECT_EQ(f.edtMensagem->text(), QString::fromUtf8("Segue em anexo XML e DANFe da NFC-e nº 12"));
        EXPECT_EQ(f.vTipo, QStringLiteral("NFCE"));
        EXPECT_TRUE(f.eNotaFiscal);
        EXPECT_FALSE(f.AnexaArquivo);
        ASSERT_EQ(f.LstAnexo->count(), 1);
        // The attachment is named after the key stored in the row, while the document loaded in
        // the form has the key from the XML. The two differ here because the XML is the sample
        // document.
        EXPECT_EQ(f.LstAnexo->item(0)->text(),
                  QStringLiteral("35261211222333000181650010000000121000000012"));
        ASSERT_EQ(f.NFe().NotasFiscais().Count(), 1);
        EXPECT_EQ(f.NFe().NotasFiscais()[0].NFe().infNFe.ID.mid(3), chave);
        d.reject();
    });
    tecla(*tela, Qt::Key_F8);
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FrmEmail")}) << mensagens.textos().join('|').toStdString();
    QStringList pdfs;
    // The search goes into subfolders, so it finds the PDF wherever it was placed under the
    // configured folder. Exactly one must exist.
    for (QDirIterator it(pasta.path() + QStringLiteral("/pdf"), {QStringLiteral("*.pdf")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        pdfs << it.next();
    ASSERT_EQ(pdfs.size(), 1) << mensagens.textos().join('|').toStdString();
    QString texto = textoArquivoPdf(pdfs[0]);
    EXPECT_TRUE(QFileInfo(pdfs[0]).fileName().startsWith(chave)) << pdfs[0].toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DANFE NFC-e"))) << texto.toStdString();
    // The loaded NFC-e's own number and series.
    EXPECT_TRUE(texto.remove(QRegularExpression(QStringLiteral("\\s")))
                    .contains(QStringLiteral("Número000001234Série001")))
        << texto.toStdString();
}

} // namespace

namespace {

// F11 first offers to rebuild each NFC-e whose total differs from its items: refused, the package names it;
// accepted, the NFC-e is rebuilt from its XML and the package window opens.
TEST_F(NFCeTelaTest, MonthClosingOffersToRebuildDivergentNFCeFirst) {
    produto5();
    exec("UPDATE NFCE_MASTER SET XML = :X, TOTAL = 999 WHERE CODIGO = 1", {{":X", xmlProduto5()}});
    abrir();
    mensagens.responderNao();
    tecla(*tela, Qt::Key_F11);
    EXPECT_TRUE(
        mensagens.mostrou(QString::fromUtf8("Tem certeza que deseja atualizar a NFCe com o arquivo XML?")));
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Recupere a(s) NFCe:\r\n\r\n12")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(janelas.isEmpty());

    mensagens.limpar();
    mensagens.responderSim();
    passos.push_back([](QDialog& d) { d.reject(); });
    tecla(*tela, Qt::Key_F11);
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Recupere a(s) NFCe:\r\n\r\n12")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmPacoteNFCe")});
    // Only the disappearance of the false total is checked here; the items page test compares the
    // rebuilt value with the XML.
    EXPECT_NE(escalar("SELECT CAST(TOTAL AS VARCHAR(20)) FROM NFCE_MASTER WHERE CODIGO = 1").toString(),
              QStringLiteral("999.00"));
}

} // namespace

// The first show tells a computer without its terminal row, as information, and the screen still opens;
// with the row nothing is said.
TEST_F(NFCeTelaTest, FirstShowTellsAComputerWithoutItsTerminalRow) {
    // The screen is created here directly, so that its first show and the message it brings are
    // part of what is tested. Processing the events lets anything queued by the show run before
    // the check.
    tela = std::make_unique<TfrmNFCe>(*contexto);
    tela->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(mensagens.mostradas().size(), 1) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(mensagens.mostradas()[0].texto, kSemTerminal);
    EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Informacao);
    EXPECT_EQ(numeros(), "120 12 7") << "the list is there all the same";
    // The old screen and its message are removed first, so the second half counts only what a new
    // screen says once the terminal row exists.
    tela.reset();
    mensagens.limpar();

    cadastrarTerminal();
    abrir();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
}

// The Total column's search takes money as Brazilians type it, or with a decimal point; an exponent or
// another stray text lists nothing.
TEST_F(NFCeTelaTest, TotalSearchReadsBrazilianMoneyAndRefusesOtherNumbers) {
    nfce(7, 30, "35261211222333000181650010000000301000000307", "1234.50", "T");
    nfce(8, 31, "35261211222333000181650010000000311000000311", "1500.00", "T");
    abrir();
    tela->DBGrid1->horizontalHeader()->sectionClicked(9);
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    // "1e3" must not be read as 1000, which would list 30 and 31. Two commas, misplaced points, an
    // inner space and a number too long for an amount must also give an empty list, and none of
    // them may bring up a message.
    const Caso casos[] = {
        {"1.234,50", "30 31"},  {"1234,5", "30 31"},
        {"1234.51", "31"},      {"1.234,51", "31"},
        {"10,5", "12 7 30 31"}, {"1e3", ""},
        {"1,2,3", ""},          {"12.34.5", ""},
        {"1 234", ""},          {"99999999999999999999999", ""},
    };
    for (const Caso& k : casos) {
        tela->edtLoc->clear();
        digitar(tela->edtLoc, QString::fromLatin1(k.texto));
        QStringList lista = numeros().split(' ', Qt::SkipEmptyParts);
        // Both lists are sorted as text before comparing, because this test is about which rows
        // are found and not about their order.
        lista.sort();
        QStringList esperado = QString::fromLatin1(k.esperado).split(' ', Qt::SkipEmptyParts);
        esperado.sort();
        EXPECT_EQ(lista, esperado) << k.texto;
    }
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
}

// An issuing failure can leave an off-line row without its key: it shows on the "Contingência" tab, where
// it can be sent again, and nowhere else; a keyless row of another status stays out of every tab.
TEST_F(NFCeTelaTest, OffLineRowWithoutKeyIsListedOnTheContingencyTab) {
    // The null key stands for a document whose issue failed before the key was saved; its status
    // "O" is what keeps it visible.
    nfce(7, 40, nullptr, "12.00", "O");
    direitos(QStringLiteral("MnNFCe"), "S", "S", "S");
    abrir();
    EXPECT_EQ(numeros(), "120 12 7");
    tela->TabSet1->setCurrentIndex(4); // "Contingência"
    EXPECT_EQ(numeros(), "40 15");
    tela->DBGrid1->setCurrentCell(0, 0);
    ASSERT_EQ(tela->atual()->numero, 40);
    EXPECT_TRUE(tela->edtChave->text().isEmpty());
    EXPECT_FALSE(tela->btnCopiarChave->isEnabled()) << "no key to copy";
    EXPECT_TRUE(tela->btnTransmitir->isVisible()) << "the row can be sent again from here";
    for (int aba : {0, 1, 2, 3, 5, 6}) {
        tela->TabSet1->setCurrentIndex(aba);
        // The list is split into whole numbers, so 13 is not found inside a longer number such as
        // 130. Number 13 is the keyless row of another status, and 40 is the off-line one added
        // above.
        EXPECT_FALSE(numeros().split(' ').contains(QStringLiteral("13"))) << aba;
        EXPECT_FALSE(numeros().split(' ').contains(QStringLiteral("40"))) << aba;
    }
}

/*
 * Drives the point-of-sale screen as a cashier would and checks three things: the widgets, the
 * messages recorded and the rows left in the database. Tests write their rows with SQL, open the
 * screen with abrir(), send keys or clicks and read the result back with texto() or escalar().
 * Dialogs run inside the key press that opens them, so their step must already be in `passos`, and
 * a yes or no answer already given to `mensagens`, before that key is sent. The screen keeps
 * settings it loaded on opening, so company and terminal rows are normally changed before abrir().
 * TelaPDVItensTest adds a barcode and helpers for item entry on top of the common fixture.
 */
#include "TelaPDVFixture.h"

#include "DmNFe.h"
#include "OrtaNFe.h"
#include "uPDVDelivery.h"

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QStyle>

namespace ortaga::test {
namespace {

TEST(PosicaoBotaoTest, QuatroColunasDeSeisLinhas) {
    struct Caso {
        int n;
        QPoint esperado;
    };
    // The column is n / 6 and the row n % 6, with rows 16 pixels apart: 5 is the last row of the
    // first column (5 * 16 = 80) and 7 the second row of the second column (16). The left edges 9,
    // 170, 335 and 540 are unevenly spaced, so they can't be had by multiplying one column width.
    for (const Caso& c : {Caso{0, {9, 0}}, Caso{5, {9, 80}}, Caso{7, {170, 16}}, Caso{12, {335, 0}},
                          Caso{18, {540, 0}}, Caso{19, {540, 16}}})
        EXPECT_EQ(TFrmPDV::posicaoBotao(c.n), c.esperado) << c.n;
}

TEST_F(TelaPDVTest, ComputadorSemTerminalFechaATela) {
    exec("DELETE FROM VENDAS_TERMINAIS");
    // Built directly instead of through abrir(), because the screen has to close itself while it
    // runs modally: executarModal must return without any step queued for the test to go on.
    TFrmPDV t(*contexto, servicosPDV(*contexto), nullptr, partida);
    forms::executarModal(t);
    EXPECT_TRUE(mensagens.mostrou("Terminal não cadastrado!\r\nEntre em contato com o suporte técnico."));
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_MASTER").toInt(), 0) << "nenhuma venda aberta";
}

TEST_F(TelaPDVTest, CaixaFechadoMostraSoOQuePodeAgirEAbreComF2) {
    auto t = abrir();
    EXPECT_EQ(t->lblStatusCaixa()->text(), "CAIXA FECHADO");
    // mostrados() compares names in layout order, so this checks both which labels are offered
    // with the register closed and their sequence.
    EXPECT_EQ(mostrados(*t),
              QStringList({"btnCaixa", "btnVendedor", "btnAvancada", "btnClientes", "btnReimprimir"}));
    // Hidden labels take up no place. btnAvancada is the third one shown, position 2, so it stands
    // at row 2 * 16 = 32 of the first column.
    EXPECT_EQ(t->btnAvancada()->pos(), QPoint(9, 32));
    // The number and series come from the terminal row the fixture writes (NUMERACAO_INICIAL 100,
    // SERIE 1), and the state from UF in the sales parameters.
    EXPECT_EQ(t->paineis()[5]->text(), "NFCe nº 100  Série: 1  SEFAZ-SP");
    EXPECT_TRUE(t->paineis()[4]->text().startsWith("Terminal: "));
    // The sale row exists before the first item.
    const int venda = t->codigoVenda();
    ASSERT_GT(venda, 0);
    // Four columns joined in one text: type V, state X (a sale still open), price table 1,
    // discount type D. In SQL a null in any of them would make the whole text null, so this also
    // proves that all four are filled in.
    EXPECT_EQ(texto("SELECT TIPO || SITUACAO || FK_TABELA || TIPO_DESCONTO FROM VENDAS_MASTER"), "VX1D");

    // Keys of hidden labels do nothing (no "not available" notice either).
    for (int k : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11})
        tecla(*t, k);
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join("|").toStdString();

    // An update declined at start keeps F2 from opening a register.
    partida = {.versaoLibera = false};
    // The screen looks at the fixture's `partida` when F2 is pressed and not only when it opens,
    // which is why changing the member under an open screen has an effect. The object passed to
    // the screen must therefore live as long as the screen does.
    tecla(*t, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(
        "Quibo PDV requer atualização de versão!\r\nClique em Ajuda na opção Atualizar Sistema"));
    partida = {.versaoLibera = true};

    abrirCaixaComF2(*t);
    // The Tag holds what F2 will do next: 2 while a register is open, so F2 closes it, and 1 while
    // there is none, so F2 opens one.
    EXPECT_EQ(t->btnCaixa()->Tag(), 2);
    EXPECT_EQ(t->lblStatusCaixa()->text(), "CAIXA LIVRE");
    EXPECT_TRUE(t->windowTitle().startsWith(" PDV - Venda de Balcão | CAIXA | "))
        << t->windowTitle().toStdString();
    EXPECT_EQ(t->paineis()[0]->text(), "Conta: CAIXA");
    EXPECT_TRUE(mostrados(*t).contains("btnCancVenda"));
    EXPECT_TRUE(mostrados(*t).contains("btnConsultarVendas"));
    // State A (open) followed by the id of the user who opened it, 1.
    EXPECT_EQ(texto("SELECT SITUACAO || ID_USUARIO FROM CONTAS"), "A1");
    EXPECT_EQ(texto("SELECT FK_CAIXA FROM VENDAS_MASTER"), "1") << "a venda passa ao caixa aberto";
    // Opening the register adopts the sale created with the screen instead of starting another:
    // same code, now with FK_CAIXA filled in.
    EXPECT_EQ(t->codigoVenda(), venda);
    // Joining with an empty text makes the database convert the amount itself, with its two
    // decimals and a point. The 50,00 typed in the Brazilian form must arrive as 50.00.
    EXPECT_EQ(texto("SELECT ENTRADA || '' FROM CONTAS_MOVIMENTO"), "50.00");
}

TEST_F(TelaPDVTest, HomologacaoEAvisosDaEmpresa) {
    exec("UPDATE VENDAS_PARAMETROS SET AMBIENTE = 1, TOKEN = NULL");
    exec("UPDATE EMPRESA SET CRT = NULL");
    auto t = abrir();
    EXPECT_FALSE(t->lblMensagens()->isHidden());
    EXPECT_TRUE(t->lblMensagens()->text().contains("AMBIENTE DE HOMOLOGAÇÃO"));
    // The whole list is compared, so the order of the notices counts and a further one would fail
    // the test. Each comes from one of the settings changed above: AMBIENTE, then CRT, then TOKEN.
    EXPECT_EQ(mensagens.textos(),
              QStringList(
                  {"Este terminal está em AMBIENTE DE HOMOLOGAÇÃO!\r\nOs documentos eletrônicos não tem "
                   "validade jurídica e não podem acobertar venda de mercadorias\r\nEntre em contato com o "
                   "suporte técnico",
                   "Regime tributário da Empresa não configurado!", "Token/CSC da Empresa não cadastrado!"}));
}

// The opening's notices come once per opening of the screen: switching between its tabs keeps the banner and
// asks nothing again.
TEST_F(TelaPDVTest, AvisosUmaVezPorAberturaNaoATrocaDeAba) {
    exec("UPDATE VENDAS_PARAMETROS SET AMBIENTE = 1");
    terminal("PDV, RESTAURANTE, DELIVERY, EH_CAIXA", "'S', 'S', 'S', 'S'");
    auto t = abrir();
    ASSERT_EQ(mensagens.textos().size(), 1) << mensagens.textos().join('|').toStdString();
    // Tab 0 is the current one and comes last on purpose: QTabWidget signals a change only when
    // the index really changes, so starting with 0 would test nothing.
    for (int aba : {1, 2, 0}) {
        t->PgCtlPDV()->setCurrentIndex(aba);
        EXPECT_TRUE(t->lblMensagens()->text().contains("AMBIENTE DE HOMOLOGAÇÃO")) << aba;
    }
    EXPECT_EQ(mensagens.textos().size(), 1) << mensagens.textos().join('|').toStdString();
    // The first screen is destroyed before the second opens. `mensagens` isn't cleared in between,
    // so the second opening brings the count from 1 to 2.
    t.reset();
    abrir();
    EXPECT_EQ(mensagens.textos().size(), 2) << "a new opening says it again";
}

TEST_F(TelaPDVTest, AbasOferecidasPeloTerminal) {
    terminal("PDV, RESTAURANTE, DELIVERY, EH_CAIXA", "'S', 'S', 'S', 'S'");
    {
        // With all three tabs allowed the counter comes first. The inner block ends this screen
        // before the terminal row is rewritten, so the next abrir() starts from the new row.
        auto t = abrir();
        EXPECT_EQ(t->PgCtlPDV()->currentWidget(), t->TabPDV());
        EXPECT_EQ(t->sessaoVenda().modo(), pos::ModoVenda::Balcao);
    }
    // Without the counter tab the mode is the terminal row's: delivery wins over the restaurant.
    terminal("RESTAURANTE, DELIVERY, EH_CAIXA", "'S', 'S', 'S'");
    auto t = abrir();
    EXPECT_EQ(t->PgCtlPDV()->currentWidget(), t->tabDelivery());
    EXPECT_FALSE(t->PgCtlPDV()->isTabVisible(0));
    EXPECT_EQ(t->sessaoVenda().modo(), pos::ModoVenda::Delivery);
    EXPECT_EQ(t->btnFinaliza()->text(), "F7 Preparar Pedido");
    // Type D followed by the screen name DELIVERY. The filter leaves out the counter sale that the
    // first opening of this test created and left in the table.
    EXPECT_EQ(texto("SELECT TIPO || TELA FROM VENDAS_MASTER WHERE TELA <> 'PDV'"), "DDELIVERY");
    // Changing the tab changes the mode and shows the screen again; a restaurant sale is opened by
    // occupying a table, never without one.
    t->PgCtlPDV()->setCurrentWidget(t->tabRestaurante());
    EXPECT_EQ(t->sessaoVenda().modo(), pos::ModoVenda::Mesas);
    // V is left from the counter opening and D from the delivery one. A third entry would mean
    // that merely showing the restaurant tab had created a sale. The inner query sets the order,
    // since LIST follows the order in which rows reach it.
    EXPECT_EQ(texto("SELECT LIST(TIPO) FROM (SELECT TIPO FROM VENDAS_MASTER ORDER BY CODIGO)"), "V,D");
}

TEST_F(TelaPDVTest, PreVendaNaoTemComandosDeCaixa) {
    terminal("PDV, EH_CAIXA", "'S', 'N'");
    auto t = abrir();
    EXPECT_EQ(t->paineis()[0]->text(), "") << "sem caixa aberto o painel é limpo no fim da exibição";
    EXPECT_EQ(t->paineis()[2]->text(), "Vendedor: BALCÃO");
    // With EH_CAIXA 'N' the sale is opened as type P instead of the V that a cashier's terminal
    // gives.
    EXPECT_EQ(texto("SELECT TIPO FROM VENDAS_MASTER"), "P");
    // No step is queued and no answer given, so a key that did reach a register command would show
    // up as a message, or as a change in CONTAS.
    for (int k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10})
        tecla(*t, k);
    QTest::mouseClick(t->lblStatusCaixa(), Qt::LeftButton);
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join("|").toStdString();
    // The fixture inserts the register without a state, and a null reads back as an empty text:
    // the row is as it was inserted.
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS"), "");
}

TEST_F(TelaPDVTest, F6CancelaAVendaEDevolveOEstoque) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    const int venda = t->codigoVenda();
    // The lines below are inserted by SQL and so take nothing from stock. Setting 8 by hand stands
    // for 10 less the 2 sold, for both products.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 8");
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, VALOR_ITEM, OS) VALUES (1, :V, "
         "1, 1, 2, "
         "20, 'N')",
         {{":V", venda}});
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, VALOR_ITEM, OS) VALUES (2, :V, "
         "2, 5, 2, "
         "20, 'S')",
         {{":V", venda}});
    // Loads the sale again so that the screen sees the two lines inserted behind its back.
    t->AbreVenda(venda);
    EXPECT_EQ(t->DBGridP()->rowCount(), 2);

    // The refusal is tried first: the sale must still be X, otherwise the second F6 would have
    // nothing left to cancel.
    mensagens.responderNao();
    tecla(*t, Qt::Key_F6);
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = %1").arg(venda)), "X");

    mensagens.responderSim();
    tecla(*t, Qt::Key_F6);
    EXPECT_TRUE(mensagens.mostrou("Deseja cancelar a venda?\r\n"));
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = %1").arg(venda)), "C");
    // Product 1 gets its 2 units back, 8 + 2 = 10. Product 5 stays at 8 because its line is marked
    // OS 'S', and service-order lines return no stock when the sale is cancelled.
    EXPECT_EQ(texto("SELECT LIST(QTD_ATUAL || '', ' ') FROM (SELECT QTD_ATUAL FROM PRODUTO ORDER BY CODIGO)"),
              "10.000000 8.000000");
    EXPECT_GT(t->codigoVenda(), venda) << "a tela ganha uma nova venda aberta";
    EXPECT_EQ(t->DBGridP()->rowCount(), 0);
}

// With the program's NFC-e receipts in the context, an authorised NFC-e stops F6: the question names it and
// the sale stays as it was.
TEST_F(TelaPDVTest, F6NaoCancelaVendaComNFCeAutorizada) {
    // The receipts service has to be in the context before the screen opens and must outlive its
    // use there. definirServicosVenda sets both services in one call, so the current service-order
    // one is handed back to keep it.
    pos_fiscal::RecibosNFCe recibos(conexao());
    contexto->definirServicosVenda(&recibos, contexto->ordensServico());
    auto t = abrir();
    abrirCaixaComF2(*t);
    const int venda = t->codigoVenda();
    // State T is what makes the receipt count as authorised, and 321 is the number the question
    // must quote.
    exec(
        "INSERT INTO NFCE_MASTER (CODIGO, FKEMPRESA, NUMERO, FK_VENDA, SITUACAO) VALUES (1, 1, 321, :V, 'T')",
        {{":V", venda}});
    mensagens.responderSim();
    tecla(*t, Qt::Key_F6);
    EXPECT_TRUE(
        mensagens.mostrou("Deseja cancelar a venda?\r\nExiste uma NFCe nº 321 emitida para esta venda!"))
        << mensagens.textos().join("|").toStdString();
    EXPECT_TRUE(
        mensagens.mostrou("Esta venda possui NFCe autorizada!\r\nCancele a NFCe antes de cancelar a venda."));
    // The cashier did answer Sim, so it is the authorised receipt, not a refusal, that keeps the
    // sale at X and on the screen.
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = %1").arg(venda)), "X");
    EXPECT_EQ(t->codigoVenda(), venda);
    // `recibos` is a local of this test while the context belongs to the fixture, so the pointer
    // is taken out before the object goes away.
    contexto->definirServicosVenda(nullptr, contexto->ordensServico());
}

TEST_F(TelaPDVTest, DelSoNoCampoDeProdutoVazioOuNaGradeEComandosDeOutrasTelas) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    int exclusoes = 0;
    // Swaps the real command for a counter. The test is only about which widget lets Del through
    // to the command, so no item, question or supervisor is needed.
    t->definirComando("btnDelItem", [&exclusoes] { ++exclusoes; });
    t->EdtProdutoP()->setText("789");
    t->EdtProdutoP()->setFocus();
    // setText leaves the cursor at the end, where Delete has nothing to erase. At position 0 the
    // key removes the 7, which shows that the field used it as an editing key.
    t->EdtProdutoP()->setCursorPosition(0);
    QTest::keyClick(t->EdtProdutoP(), Qt::Key_Delete);
    EXPECT_EQ(exclusoes, 0);
    EXPECT_EQ(t->EdtProdutoP()->text(), "89") << "o campo fica com a tecla";
    t->EdtProdutoP()->clear();
    QTest::keyClick(t->EdtProdutoP(), Qt::Key_Delete);
    QTest::keyClick(t->DBGridP(), Qt::Key_Delete);
    // One from the empty field and one from the grid. The Del pressed while the field held 789
    // isn't counted.
    EXPECT_EQ(exclusoes, 2);
    // F5 opens the import menu (an earlier order, a quote, a service order).
    passos.push_back([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmImportarPDV");
        QStringList vistos;
        // Only the visible buttons are collected, so one that is present but hidden doesn't count
        // as an option of the menu.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->isVisible())
                vistos << b->text();
        EXPECT_EQ(vistos, QStringList({"F2 Pedido", "F3 Orçamento", "F4 Ordem de Serviço"}));
    });
    QTest::keyClick(t->EdtProdutoP(), Qt::Key_F5);
    EXPECT_FALSE(mensagens.mostrou("Esta função não está disponível nesta versão."));
}

TEST_F(TelaPDVTest, CancelarVendaFinalizadaPedeSupervisorMesmoSemExigenciaDaEmpresa) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    const int venda = t->codigoVenda();
    // The state is changed in the database after the screen loaded the sale. Asking for a
    // supervisor therefore depends on the cancel looking at the stored state, not at what the
    // screen remembers. The fixture's EXCLUI_PDV is 'N', so the company's own demand isn't the
    // cause.
    exec(QStringLiteral("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = %1").arg(venda));
    mensagens.responderSim();
    passos.push_back([](QDialog& d) {
        EXPECT_TRUE(qobject_cast<TFrmSupervisor*>(&d));
        // Refusing the authorisation must stop the cancel completely, so the sale is expected to
        // remain F.
        d.reject();
    });
    t->btnCancVendaClick();
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = %1").arg(venda)), "F");
}

TEST_F(TelaPDVTest, SuprimentoComSupervisorQuandoAEmpresaExige) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    passos.push_back([](QDialog& d) {
        auto& f = como<TFrmSuprimento_Sangria>(d);
        f.tela().edtValor->setText("25,50");
        f.tela().cbPlano->setCurrentIndex(0);
        f.tela().btnGravar->click();
    });
    tecla(*t, Qt::Key_F10);
    // The opening amount and the supply are two entries of the same register: 50.00 + 25.50 =
    // 75.50.
    EXPECT_EQ(texto("SELECT SUM(ENTRADA) || '' FROM CONTAS_MOVIMENTO"), "75.50");

    exec("UPDATE EMPRESA SET EXCLUI_PDV = 'S'");
    // The open screen works from the company settings it loaded, so the UPDATE alone wouldn't
    // reach it. Table and loaded copy are changed together to keep them equal.
    t->sessaoVenda().configuracao.empresa.excluiPdv = true;
    passos.push_back([](QDialog& d) {
        EXPECT_TRUE(qobject_cast<TFrmSupervisor*>(&d));
        d.reject();
    });
    tecla(*t, Qt::Key_F9);
    // `janelas` records the dialogs in the order they open. The supervisor being the last one
    // means the withdrawal form never followed it.
    EXPECT_EQ(janelas.last(), "FrmSupervisor") << "a retirada não abre sem autorização";
}

TEST_F(TelaPDVTest, FecharCaixaFazBackupEFechaATela) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    const int venda = t->codigoVenda();
    // Money already received for the sale that is still open. The closing must reverse it, so the
    // summary is expected to show just the 50,00 of the opening, and no CAIXA row of this sale may
    // remain, while the sale itself stays X.
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (100, 1, :V, 10, 0)",
         {{":V", venda}});

    // A cancellation event of the month in the NFC-e component's event folder (its own, as the first run
    // sets the folders), for the accountant's zip.
    exec("UPDATE VENDAS_PARAMETROS SET PATHNFE = :N, PATHEVENTO = :E",
         {{":N", pastaPrograma() + "/NFCe/enviadas"}, {":E", pastaPrograma() + "/NFCe/Evento"}});
    fiscal::nfe::TOrtaNFe nfe;
    // The component is configured from the same parameters row that was just updated, so that
    // GetPathEvento gives the configured event folder. Reading the configuration before the UPDATE
    // would give another folder.
    pos_fiscal::aplicarConfigNFe(nfe, *pos_fiscal::lerConfigNFe(conexao(), 1), QStringLiteral("NFCe"));
    const QString eventos = nfe.Configuracoes().Arquivos().GetPathEvento(
        fiscal::TOrtaTipoEvento::teCancelamento, QStringLiteral("11222333000181"), QString(),
        QDateTime(QDate::currentDate(), QTime(0, 0)));
    ASSERT_TRUE(QDir().mkpath(eventos));
    {
        // The inner block closes the file, and with it flushes the content, before the closing
        // gathers the month's XML files.
        QFile evento(
            QDir(eventos).filePath("11035261211222333000181650010000000151000000150001-procEventoNFe.xml"));
        ASSERT_TRUE(evento.open(QIODevice::WriteOnly));
        evento.write("<procEventoNFe/>");
    }

    // Leaving the closing takes a supervisor.
    fecharCaixaComF2(*t, "50,00",
                     [](TfrmResumoCaixa& r) { EXPECT_EQ(r.tela().lblSaldoDinheiro->text(), "50,00"); });
    // The closing leaves exactly one database copy, and its name is read from the folder because
    // the message has to quote the full path.
    const QStringList backups = QDir(pastaPrograma() + "/backup").entryList({"*.fbk"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(mensagens.mostrou("Backup dos dados realizado com sucesso!\r\nCopie o arquivo " +
                                  QDir(pastaPrograma() + "/backup").filePath(backups.first()) +
                                  " para um local seguro (Pen drive ou um serviço de armazenamento em nuvem "
                                  "(Dropbox/Google Drive/OneDrive)"));
    const QString dia = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_TRUE(
        mensagens.mostrou("Backup dos arquivos XML realizado com sucesso!\r\nCopie o arquivo " + dia +
                          ".zip para um local seguro (Pen drive ou um serviço de armazenamento em nuvem "
                          "(Dropbox/Google Drive/OneDrive)"));
    // Both sides are booleans. For a company of type N the right side is false, so the folder must
    // not be empty.
    EXPECT_EQ(QDir(pastaPrograma() + "/backup/xml").isEmpty(),
              texto("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS") != "N")
        << "the NFC-e company gets its month's zip";
    {
        // The path is built from the company's CNPJ, then year and month, then the day:
        // dia.left(6) turns a date such as 20260115 into the folder 202601, holding 20260115.zip.
        QFile zip(QDir(pastaPrograma() + "/backup/xml/11222333000181/" + dia.left(6)).filePath(dia + ".zip"));
        ASSERT_TRUE(zip.open(QIODevice::ReadOnly)) << zip.fileName().toStdString();
        // Entry names are kept uncompressed in the archive's directory.
        EXPECT_TRUE(zip.readAll().contains("150001-procEventoNFe.xml")) << "the cancellation event is in it";
    }
    // State F, no user and batch 0. COALESCE puts a dash in place of the null user, since a null
    // would otherwise empty the whole joined text.
    EXPECT_EQ(texto("SELECT SITUACAO || COALESCE(ID_USUARIO, '-') || LOTE FROM CONTAS"), "F-0");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = :V", {{":V", venda}}).toInt(), 0)
        << "o dinheiro da venda aberta é estornado";
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = %1").arg(venda)), "X");
    EXPECT_FALSE(t->isVisible());
}

// The program killed during the register's closing (a child process doing the closing's write, stopped
// inside its transaction or right after it, before the backups), then started again: a shift stopped inside
// the write is still open as it was and is closed as usual; one stopped after it is closed whole, and the
// start makes the backups it was owed and says so.
TEST_F(TelaPDVTest, FechamentoMortoNoMeioOProximoInicioConclui) {
    // The two rounds differ in where the child is stopped: "resumo-gravado" is inside the
    // transaction, so the database undoes the write, and "turno-encerrado" is after it, so the
    // write stands. `depois` is true for the second, and all the expectations below turn on it.
    for (const char* ponto : {"resumo-gravado", "turno-encerrado"}) {
        const bool depois = ponto == std::string("turno-encerrado");
        // Each round starts without a backup folder, so neither copies nor a marker from the
        // previous round can be mistaken for this one's.
        QDir(pastaPrograma() + "/backup").removeRecursively();
        {
            // The screen lives only in this block: it opens the shift and is gone before the child
            // process works on the same database, as a program that was killed would be.
            auto t = abrir();
            abrirCaixaComF2(*t);
            ASSERT_EQ(t->btnCaixa()->Tag(), 2) << ponto;
        }
        // The batch of the shift just opened is read back because the child needs it to close that
        // very shift, and because the summary row is looked up by it further down.
        const QString lote = texto("SELECT LOTE FROM CONTAS WHERE CODIGO = 1");
        QProcess filho;
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QDir(QCoreApplication::applicationDirPath()).filePath("fechamento_filho"),
                    {caminhoBanco(), "caixa", ponto, "1", lote, pastaPrograma(), "1", "50"});
        ASSERT_TRUE(filho.waitForFinished(120000));
        // The child has to die on purpose. A normal exit would mean that it never reached the
        // stopping point, and the checks that follow would then prove nothing.
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << ponto << filho.readAll().toStdString();
        // The marker is there in both rounds, so it is written before the closing's transaction
        // ends. On its own it says only that a closing began; whether it was completed has to be
        // found out from the database.
        ASSERT_TRUE(QFile::exists(pastaPrograma() + "/backup/fechamento-pendente")) << ponto;
        // Connecting again ends whatever the old connection still held, so the next opening reads
        // the database as a newly started program would.
        conexao().desconectar();
        conexao().conectar();

        mensagens.limpar();
        auto t = abrir();
        // The start clears the marker in both cases, even when the shift turned out to be still
        // open and no copies were owed.
        EXPECT_FALSE(QFile::exists(pastaPrograma() + "/backup/fechamento-pendente")) << ponto;
        const bool avisou = mensagens.mostrou(
            "O último fechamento de caixa foi interrompido antes das cópias de segurança.\r\nAs cópias são "
            "feitas agora.");
        // The notice and the single backup file belong only to the round in which the shift was
        // really closed. For the shift still open, copies come with its own closing later.
        EXPECT_EQ(avisou, depois) << ponto;
        EXPECT_EQ(QDir(pastaPrograma() + "/backup").entryList({"*.fbk"}, QDir::Files).size(), depois ? 1 : 0)
            << ponto;
        EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE CODIGO = 1"), depois ? "F" : "A") << ponto;
        // The summary row tells whether the write survived whole: one row together with state F,
        // or none together with state A. Any other mix would be a shift half closed.
        EXPECT_EQ(
            texto(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE RESUMO_CAIXA = 'S' AND ID_SUBCAIXA = %1")
                      .arg(lote)),
            depois ? "1" : "0")
            << ponto;
        EXPECT_EQ(t->btnCaixa()->Tag(), depois ? 1 : 2) << ponto << " F2 abre ou fecha conforme o banco";
        // Besides testing the normal closing, this leaves the register closed for the second
        // round, which begins by opening it again.
        if (!depois) {
            // the shift still open is closed through F2 as any other
            fecharCaixaComF2(*t, "50,00");
            EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE CODIGO = 1"), "F");
            EXPECT_FALSE(QFile::exists(pastaPrograma() + "/backup/fechamento-pendente"));
        }
    }
}

// Ctrl+R opens the receivables of the open register.
TEST_F(TelaPDVTest, CtrlRAbreAsContasAReceberDoCaixa) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    QString aberta;
    // The step runs inside the keyClick below, so it can write to the local by reference, and the
    // name is ready once the key returns.
    passos.push_back([&aberta](QDialog& d) {
        aberta = d.metaObject()->className();
        d.reject();
    });
    QTest::keyClick(t.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(aberta, "TfrmConsReceber");
}

TEST_F(TelaPDVTest, CtrlWAbreAVendaEscolhidaEF4ACancela) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    // A finished sale written straight to the table, with a code far above the screen's own so
    // that the two can't be confused.
    exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, FK_USUARIO, TELA, DATA_SAIDA, HORA_SAIDA, "
         "ACRESCIMO, DESCONTO, SUBTOTAL, TOTAL) VALUES (500, 'F', 1, 1, 'PDV', CURRENT_DATE, '09:00:00', 0, "
         "0, "
         "20, 20)");
    const auto escolher = [this](int k) {
        // The key is captured by value because the step runs later, after `escolher` has returned
        // and its parameter no longer exists.
        passos.push_back([k](QDialog& d) {
            auto& c = como<TfrmConsVendas>(d);
            // Two sales exist at this point, the screen's open one and number 500. A single row
            // means that the open one isn't listed, so the current row has to be 500.
            ASSERT_EQ(c.campos().grdVendas->rowCount(), 1);
            tecla(c, k);
        });
    };
    // A finished sale is read-only here: F3 does not bring it to the screen (F7 would have deleted its
    // payments, Esc reversed its money); changing it goes through its cancel.
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, SITUACAO) VALUES (900, 500, 1, 20, "
         "'F')");
    const int aberta = t->codigoVenda();
    escolher(Qt::Key_F3);
    tecla(*t, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(mensagens.mostrou(pos::VendaEncerrada)) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(t->codigoVenda(), aberta);
    // After the refused F3, F7 must still act on the screen's own sale. If 500 had been loaded all
    // the same, its payment row would be gone and its state changed.
    tecla(*t, Qt::Key_F7);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE VENDAS_MASTER = 500"), "1");
    EXPECT_EQ(texto("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 500"), "F");

    escolher(Qt::Key_F4);
    mensagens.responderSim(); // "Deseja cancelar a venda?"
    // Cancelling a finished sale takes the question first set above and then a supervisor, even
    // though the company doesn't demand one. Here the authorisation is given, so the state goes
    // from F to C.
    passos.push_back([](QDialog& d) {
        auto& s = como<TFrmSupervisor>(d);
        s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText("ADMIN"));
        s.Edit2->setText("CHEFE");
        s.BitBtn1Click();
    });
    tecla(*t, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(texto("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 500"), "C");
}

// Item entry on the counter tab with the register open; product 1 has barcode 7891000000012.
class TelaPDVItensTest : public TelaPDVTest {
protected:
    void SetUp() override {
        // An ASSERT that fails in the base SetUp only leaves that function, so the failure is
        // checked here before more rows are written over an incomplete database.
        TelaPDVTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE PRODUTO SET CODBARRA = '7891000000012', DESCRICAO = 'ARROZ', UNIDADE = 'UN' WHERE "
             "CODIGO = 1");
    }
    std::unique_ptr<TFrmPDV> abrirComCaixa() {
        auto t = abrir();
        abrirCaixaComF2(*t);
        return t;
    }
    // Replaces the whole content of the entry at once and presses Enter in it. Tests that depend
    // on each key arriving separately use QTest::keyClicks instead.
    void digitar(TFrmPDV& t, const QString& texto) {
        t.EdtProdutoP()->setFocus();
        t.EdtProdutoP()->setText(texto);
        QTest::keyClick(t.EdtProdutoP(), Qt::Key_Return);
    }
    // Gives each stored line as product:quantity:price, in the order entered, for example
    // "1:3.000:2.00 5:1.000:7.00". It reads every line in the table and not just the current
    // sale's, and it is empty when there are none.
    QString linhas() {
        return texto("SELECT LIST(ID_PRODUTO || ':' || QTD || ':' || PRECO, ' ') FROM (SELECT * FROM "
                     "VENDAS_DETALHE ORDER BY CODIGO)");
    }
};

TEST_F(TelaPDVItensTest, CaixaRapidoGravaOCodigoDeBarrasComQuantidade) {
    // The flag is written before the screen opens. Once it is open,
    // entradaItem().definirCaixaRapido is needed as well, as the F7 test does.
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    auto t = abrirComCaixa();
    digitar(*t, "3*7891000000012");
    // The text before the asterisk is the quantity and the rest the barcode: 3 units at the
    // registered price of 2.00. Stock goes from 10 to 7, the total is 3 * 2,00 = 6,00, and the
    // quantity field returns to 1 for the next item.
    EXPECT_EQ(linhas(), "1:3.000:2.00");
    EXPECT_EQ(texto("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = 1"), "7.000000");
    EXPECT_EQ(t->DBGridP()->rowCount(), 1);
    EXPECT_EQ(t->DBGridP()->item(0, 3)->text(), "3,000")
        << "a quantity in the Brazilian form, not a thousand";
    EXPECT_EQ(t->EdtProdutoP()->text(), "");
    EXPECT_EQ(t->lblTotalGeralP()->text(), "6,00");
    EXPECT_EQ(t->edtQtdP()->text(), "1");

    digitar(*t, "7891000009999");
    EXPECT_TRUE(mensagens.mostrou("Produto não econtrado ou falta de estoque!"));
    // The unknown code is refused with a message and adds no line, so the item entered before is
    // still the only one.
    EXPECT_EQ(t->DBGridP()->rowCount(), 1);
}

// At 1366x768 every column of the item grid shows its whole text: a long description, and the largest
// quantity, price and total a sale holds.
TEST_F(TelaPDVItensTest, ColunasDaGradeCabemEm1366x768) {
    const QString descricao =
        QStringLiteral("REFRIGERANTE COCA-COLA ORIGINAL GARRAFA PET 2 LITROS PACK COM 6");
    exec("UPDATE PRODUTO SET DESCRICAO = :D WHERE CODIGO = 1", {{":D", descricao}});
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    auto t = abrirComCaixa();
    t->resize(1366, 768);
    QCoreApplication::processEvents();
    digitar(*t, "3*7891000000012");
    ASSERT_EQ(t->DBGridP()->rowCount(), 1);
    QTableWidget& g = *t->DBGridP();
    // A minimum size could keep the window wider than asked. Without this check the columns might
    // fit merely because the grid is larger than the screen being tested.
    ASSERT_LE(g.width(), 1366);
    const QFontMetrics fm = g.fontMetrics();
    // The cell's own margins on both sides.
    const int margens = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    // Measures the text in the grid's own font, adds both margins and compares it with the column,
    // so a text that would be cut short fails with its column and wording.
    auto cabe = [&](int coluna, const QString& texto) {
        EXPECT_LE(fm.horizontalAdvance(texto) + margens, g.columnWidth(coluna))
            << coluna << " '" << texto.toStdString() << "' em " << g.columnWidth(coluna);
    };
    EXPECT_EQ(g.item(0, 2)->text(), descricao);
    for (int c = 0; c < g.columnCount(); ++c) {
        cabe(c, g.item(0, c)->text());
        cabe(c, g.horizontalHeaderItem(c)->text());
    }
    // The line on the screen holds small values (3,000 and 6,00), so the widest texts for
    // quantity, price and total are measured on their own, without having to sell such an item.
    cabe(3, QStringLiteral("99.999,999"));
    cabe(5, QStringLiteral("99.999,99"));
    cabe(7, QStringLiteral("999.999,99"));
    // And the columns together fit in the grid: nothing is pushed out of sight to the right.
    int soma = 0;
    for (int c = 0; c < g.columnCount(); ++c)
        soma += g.columnWidth(c);
    // The viewport is the area left for cells, without frame or vertical scroll bar, so a sum
    // within it means no scrolling sideways.
    EXPECT_LE(soma, g.viewport()->width());
}

// At 1366x768 the product search under the entry fills the grid's width on one line: the long description
// whole, each other column at least its title and its value.
TEST_F(TelaPDVItensTest, BuscaDeProdutosOcupaAGradeEm1366x768) {
    const QString descricao =
        QStringLiteral("REFRIGERANTE COCA-COLA ORIGINAL GARRAFA PET 2 LITROS PACK COM 6");
    exec("UPDATE PRODUTO SET DESCRICAO = :D WHERE CODIGO = 1", {{":D", descricao}});
    auto t = abrirComCaixa();
    t->resize(1366, 768);
    QCoreApplication::processEvents();
    t->EdtProdutoP()->setFocus();
    // The letters go in one by one so that the search runs as the cashier types; processing the
    // events afterwards lets the result grid appear and take its final size before it is measured.
    QTest::keyClicks(t->EdtProdutoP(), "REFRI");
    QCoreApplication::processEvents();
    QTableWidget& g = *t->DBGridBuscaP();
    ASSERT_TRUE(g.isVisible());
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_FALSE(g.wordWrap()) << "one line per product";
    const QFontMetrics fm = g.fontMetrics();
    const int margens = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    int soma = 0;
    for (int c = 0; c < g.columnCount(); ++c) {
        for (const QString& texto : {g.item(0, c)->text(), g.horizontalHeaderItem(c)->text()})
            EXPECT_LE(fm.horizontalAdvance(texto) + margens, g.columnWidth(c))
                << c << " '" << texto.toStdString() << "' em " << g.columnWidth(c);
        soma += g.columnWidth(c);
    }
    EXPECT_EQ(g.item(0, 1)->text(), descricao);
    EXPECT_LE(soma, g.viewport()->width());
    // Together with the check above, the column widths must fall between the viewport's width and
    // two pixels less, which leaves room for rounding when the width is shared out.
    EXPECT_GE(soma, g.viewport()->width() - 2) << "the grid's whole width, not half of it";
}

// A code read while the focus sits in the quantity goes to the product entry, where it was lost: in
// fast-cashier mode (the quantity read-only) straight in as one item; otherwise a run of digits longer than a
// quantity, typed after the quantity shown, is taken as the code, and a quantity typed stays a quantity.
TEST_F(TelaPDVItensTest, CodigoLidoNaQuantidadeDoCaixaRapidoEntraComoItem) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    auto t = abrirComCaixa();
    t->edtQtdP()->setFocus();
    // The digits are typed where the cashier's focus happens to be. They can't become a quantity,
    // so Enter must yield one unit of product 1, with the quantity still 1 and the focus back in
    // the product entry.
    QTest::keyClicks(t->edtQtdP(), "7891000000012");
    QTest::keyClick(t->edtQtdP(), Qt::Key_Return);
    EXPECT_EQ(linhas(), "1:1.000:2.00") << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(t->edtQtdP()->text(), "1");
    EXPECT_EQ(t->focusWidget(), t->EdtProdutoP());
}

TEST_F(TelaPDVItensTest, CodigoLidoNaQuantidadeVaiParaOProduto) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'N'");
    auto t = abrirComCaixa();
    t->activateWindow(); // the field learns what it held when the focus came
    t->edtQtdP()->setFocus();
    QTest::keyClicks(t->edtQtdP(), "7891000000012"); // after the "1" it shows
    QTest::keyClick(t->edtQtdP(), Qt::Key_Return);
    // The field showed 1, so typing after it makes 17891000000012. The leading 1 was there when
    // the focus came and has to be taken off again to get the code 7891000000012.
    EXPECT_EQ(t->EdtProdutoP()->text(), "7891000000012") << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(t->edtQtdP()->text(), "1,000") << "the product found, its quantity shown";
    EXPECT_EQ(t->focusWidget(), t->edtQtdP()) << "the product taken, its quantity asked next";
    // A short number replaces the quantity shown and must stay a quantity, so 3 is kept and isn't
    // looked up as a product code.
    t->edtQtdP()->selectAll();
    QTest::keyClicks(t->edtQtdP(), "3");
    QTest::keyClick(t->edtQtdP(), Qt::Key_Return);
    EXPECT_EQ(t->edtQtdP()->text(), "3");
    QTest::keyClick(t->EdtPrecoP(), Qt::Key_Return);
    // Only the product and the quantity are compared: the first 7 characters of a line such as
    // "1:3.000:2.00" stop before the price.
    EXPECT_EQ(linhas().left(7), "1:3.000") << mensagens.textos().join('|').toStdString();
}

TEST_F(TelaPDVItensTest, DescricaoQuantidadeEPrecoDigitados) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'N'");
    auto t = abrirComCaixa();
    t->EdtProdutoP()->setFocus();
    // Setting the text is enough to start the search by description. The Enter that follows takes
    // the row found and puts its full description in the entry.
    t->EdtProdutoP()->setText("ARR");
    EXPECT_FALSE(t->DBGridBuscaP()->isHidden()) << "a grade de busca aparece";
    ASSERT_EQ(t->DBGridBuscaP()->rowCount(), 1);
    EXPECT_EQ(t->DBGridBuscaP()->item(0, 2)->text(), "2,00");
    QTest::keyClick(t->EdtProdutoP(), Qt::Key_Return);
    EXPECT_EQ(t->EdtProdutoP()->text(), "ARROZ");
    t->edtQtdP()->setText("2");
    QTest::keyClick(t->edtQtdP(), Qt::Key_Return);
    // setText goes round the field's key handling, so the point reaches the code that reads the
    // price. It must be read as one and a half, not as 150.
    t->EdtPrecoP()->setText("1.50");
    QTest::keyClick(t->EdtPrecoP(), Qt::Key_Return);
    EXPECT_EQ(linhas(), "1:2.000:1.50") << "o ponto digitado é a vírgula decimal";
    // Letters are not taken by the quantity field; zero is refused when the field is left.
    QTest::keyClick(t->edtQtdP(), Qt::Key_A);
    EXPECT_EQ(t->edtQtdP()->text(), "1");
    t->edtQtdP()->setText("0");
    // Called directly to see its answer: false means that the field refuses to be left, and the
    // message says why.
    EXPECT_FALSE(t->edtQtdPExit());
    EXPECT_TRUE(mensagens.mostrou("Quantidade 0 inválida!"));
}

// The list under the entry field reads one screen of rows per keystroke; walking down with the arrow keys
// reads the next ones, and at the end it holds every product of the search in the search's order.
TEST_F(TelaPDVItensTest, BuscaPorDescricaoLeAsLinhasAoDescer) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'N'");
    // Creates products 100 to 349, 250 in all, but MOD 41 leaves only 41 different descriptions.
    // Equal names are bound to cross from one block of rows to the next, so a search order without
    // a fixed rule for ties would repeat or skip products there.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 350) DO BEGIN "
         "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, "
         "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO, UNIDADE) VALUES (:I, 1, 'FEIJAO ' || MOD(:I, "
         "41), "
         "1, CURRENT_DATE, 0, 0, 1, 0, 3, 0, 0, 10, 0, 0, 0, 0, 'N', 'UN'); I = I + 1; END END");
    auto t = abrirComCaixa();
    t->EdtProdutoP()->setFocus();
    t->EdtProdutoP()->setText("FEI");
    ASSERT_FALSE(t->DBGridBuscaP()->isHidden());
    EXPECT_EQ(t->DBGridBuscaP()->rowCount(), 100) << "one screen of rows per keystroke";
    // The arrow keys are sent to the entry field, which keeps the focus while the list moves. 249
    // presses reach the last row and 260 are sent, so the surplus also checks that the selection
    // stays there and no further rows appear.
    for (int i = 0; i < 260; ++i)
        QTest::keyClick(t->EdtProdutoP(), Qt::Key_Down);
    ASSERT_EQ(t->DBGridBuscaP()->rowCount(), 250);
    ASSERT_EQ(t->entradaItem().produtos().size(), 250);
    EXPECT_EQ(t->DBGridBuscaP()->currentRow(), 249);
    // The same search read in one go, without the screen, gives the reference. The comparison by
    // position then covers the screen's product list as well as the grid's rows.
    const QList<ortaga::pos::ProdutoVenda> inteira =
        ortaga::pos::ItensVenda(contexto->conexao(), contexto->sessao(), ortaga::pos::RegrasItem{})
            .PesquisaDescricao("FEI", 0, ortaga::pos::Quantidade::fromInt(1));
    ASSERT_EQ(inteira.size(), 250);
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(t->entradaItem().produtos()[i].codigo, inteira[i].codigo) << i;
        EXPECT_EQ(t->DBGridBuscaP()->item(i, 0)->text(), QString::number(inteira[i].codigo)) << i;
    }
    // Enter must take the row reached by walking down, which is in the last block read, and not
    // the first match of the search.
    QTest::keyClick(t->EdtProdutoP(), Qt::Key_Return);
    EXPECT_EQ(t->EdtProdutoP()->text(), inteira.last().descricao);
}

TEST_F(TelaPDVItensTest, DelEF11PedemSupervisorQuandoAEmpresaExige) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S', EXCLUI_PDV = 'S'");
    auto t = abrirComCaixa();
    digitar(*t, "7891000000012");
    digitar(*t, "7891000000012");
    ASSERT_EQ(t->DBGridP()->rowCount(), 2);
    // Both ways of removing an item are tried with the supervisor refused, so neither the Del
    // command nor F11 may take a line out.
    for (bool f11 : {false, true}) {
        mensagens.responderSim();
        passos.push_back([](QDialog& d) {
            EXPECT_TRUE(qobject_cast<TFrmSupervisor*>(&d));
            d.reject();
        });
        if (f11)
            tecla(*t, Qt::Key_F11);
        else
            t->btnDelItemClick();
        EXPECT_EQ(janelas.last(), "FrmSupervisor") << (f11 ? "F11" : "Del");
        EXPECT_EQ(t->DBGridP()->rowCount(), 2) << "nada sai sem autorização";
    }
    // Without the company's demand F11 removes by barcode, one line per Enter.
    exec("UPDATE EMPRESA SET EXCLUI_PDV = 'N'");
    t->sessaoVenda().configuracao.empresa.excluiPdv = false;
    passos.push_back([](QDialog& d) {
        auto& r = como<TFrmRemoveProduto>(d);
        // Both lines carry this barcode and a single Enter removes just one of them: one line is
        // left, and stock is 10 - 2 + 1 = 9. The second code matches nothing and only brings the
        // message.
        r.EdtProduto->setText("7891000000012");
        QTest::keyClick(r.EdtProduto, Qt::Key_Return);
        r.EdtProduto->setText("000");
        QTest::keyClick(r.EdtProduto, Qt::Key_Return);
        d.reject();
    });
    tecla(*t, Qt::Key_F11);
    EXPECT_TRUE(mensagens.mostrou(" Produto não encontrado "));
    EXPECT_EQ(t->DBGridP()->rowCount(), 1);
    EXPECT_EQ(texto("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = 1"), "9.000000");
}

TEST_F(TelaPDVItensTest, F7EntregaAVendaAoPagamento) {
    auto t = abrirComCaixa();
    tecla(*t, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou("Adicione itens para finalizar a venda!"));
    // F7 on a sale without items stops at the message, so the payment dialog isn't opened and the
    // dialog that opened the register remains the only one recorded.
    EXPECT_EQ(janelas.size(), 1) << "só a abertura do caixa";

    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    // The entry already took the company's setting when the screen opened, so the open screen has
    // to be told as well.
    t->entradaItem().definirCaixaRapido(true);
    // the consumer, and a register that finishes the sale as soon as it is paid
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
         "CODMUN, "
         "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (1, 1, 'F', '', '', "
         "'CONSUMIDOR', '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', 'N', 'N', 'S', "
         "CURRENT_DATE)");
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = 'F'");
    digitar(*t, "7891000000012");
    const int venda = t->codigoVenda();
    // Two earlier payments for the sale: one of 2 approved by card (FEZ_TEF 'S') and one of 5 that
    // wasn't. F7 drops the second and keeps the first, which can't simply be forgotten because the
    // card was already charged.
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, VALOR, FEZ_TEF) VALUES (1, :V, 2, 'S')",
         {{":V", venda}});
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, VALOR, FEZ_TEF) VALUES (2, :V, 5, 'N')",
         {{":V", venda}});
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmFechaVenda>(d);
        EXPECT_EQ(f.windowTitle(), "Forma de Pagamento");
        EXPECT_EQ((f.modelo().pedido().tabelaPreco ? 2 : 1), 1);
        EXPECT_EQ(f.tela().lblTotal->text(), "2,00");
        // The item costs 2,00 and the card payment kept is 2,00, so nothing is left to pay and F10
        // can finish without another payment being entered.
        QTest::keyClick(&f, Qt::Key_F10);
    });
    tecla(*t, Qt::Key_F7);
    EXPECT_EQ(texto("SELECT LIST(CODIGO || FEZ_TEF || VALOR) FROM VENDAS_FPG"), "1S2.00")
        << mensagens.textos().join('|').toStdString() << "o pagamento aprovado no cartão fica";
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = %1").arg(venda)), "F");
    // A finished sale isn't reused: the screen goes on with a new one, with a higher code, and the
    // register is shown as free again.
    EXPECT_GT(t->codigoVenda(), venda);
    EXPECT_EQ(t->lblStatusCaixa()->text(), "CAIXA LIVRE");
}

TEST_F(TelaPDVItensTest, EscNaListaDeVendedoresMantemOVendedor) {
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (3, 'CARLA', 1, 'S')");
    auto t = abrirComCaixa();
    passos.push_back([](QDialog& d) {
        auto& f = como<TFrmConsVendedor>(d);
        // The filter matches nobody, so the list has no current seller when it is closed. The sale
        // and the panel must then keep seller 2 instead of losing the seller.
        f.edtLoc->setText("NINGUEM");
        d.reject();
    });
    tecla(*t, Qt::Key_F3);
    EXPECT_EQ(texto("SELECT FK_VENDEDOR FROM VENDAS_MASTER"), "2");
    EXPECT_EQ(t->paineis()[2]->text(), "Vendedor: BALCÃO");
    passos.push_back([](QDialog& d) {
        auto& f = como<TFrmConsVendedor>(d);
        f.edtLoc->setText("CAR");
        QTest::keyClick(f.edtLoc, Qt::Key_Return);
    });
    // The counterpart of the Esc case: Enter on the filtered list takes CARLA, and both the sale
    // row and the panel change to seller 3.
    tecla(*t, Qt::Key_F3);
    EXPECT_EQ(texto("SELECT FK_VENDEDOR FROM VENDAS_MASTER"), "3");
    EXPECT_EQ(t->paineis()[2]->text(), "Vendedor: CARLA");
}

TEST_F(TelaPDVItensTest, SerialDesconhecidoNaoGrava) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    exec("UPDATE PRODUTO SET SERIAL = 'S', GRADE = 'N' WHERE CODIGO = 1");
    exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE) VALUES (7, 1, 'SN-1')");
    auto t = abrirComCaixa();
    passos.push_back([](QDialog& d) {
        // The dialog is accepted, not cancelled, so it is the serial missing from PRODUTO_SERIAL
        // that stops the item. SN-1 is registered as row 7, and that code is what the sale line
        // stores.
        como<TfrmSerial>(d).edtSerial->setText("SN-2");
        d.accept();
    });
    digitar(*t, "7891000000012");
    EXPECT_TRUE(mensagens.mostrou("Serial não foi encontrado!"));
    EXPECT_EQ(linhas(), "");
    passos.push_back([](QDialog& d) {
        como<TfrmSerial>(d).edtSerial->setText("SN-1");
        d.accept();
    });
    digitar(*t, "7891000000012");
    EXPECT_EQ(texto("SELECT ID_SERIAL FROM VENDAS_DETALHE"), "7");
}

// The restaurant tab: Enter on a tile occupies the table with its sale, items go to that sale, Ctrl+N refuses
// an unknown or occupied table, Alt+F1 renames, F7 on a free table is refused and F6 frees the table.
TEST_F(TelaPDVItensTest, MesaOcupadaRecebeItensERenomeiaEAoCancelarFicaLivre) {
    terminal("RESTAURANTE, EH_CAIXA", "'S', 'S'");
    dados->ChecaPDV();
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    for (int m = 1; m <= 3; ++m)
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (:C, :D, 'L', 0, 1)",
             {{":C", m}, {":D", QStringLiteral("MESA %1").arg(m)}});
    auto t = abrirComCaixa();
    ASSERT_EQ(t->PgCtlPDV()->currentWidget(), t->tabRestaurante());
    ASSERT_EQ(t->paginaMesas()->DBCtrlGrid1()->count(), 3);
    // Tiles count from 0 and show the table's number in three digits, so tile 1 is table 2, "002".
    EXPECT_EQ(t->paginaMesas()->DBCtrlGrid1()->item(1)->text(), "002");
    EXPECT_FALSE(t->paginaMesas()->PanelRestaurante()->isEnabled());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_MASTER"), "0") << "sem mesa, nenhuma venda";
    tecla(*t, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou("Mesa não está ocupada!"));

    t->paginaMesas()->DBCtrlGrid1()->setFocus();
    t->paginaMesas()->DBCtrlGrid1()->setCurrentRow(1);
    EXPECT_EQ(t->paginaMesas()->DBText4()->text(), "LIVRE");
    QTest::keyClick(t->paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
    const int venda = texto("SELECT FK_VENDA FROM MESAS WHERE CODIGO = 2").toInt();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(t->codigoVenda(), venda);
    // Type R, screen RESTAURANTE, table 2 and state X joined together. The table and its sale
    // point at each other: MESAS.FK_VENDA was read above and FK_MESA is checked here.
    EXPECT_EQ(texto("SELECT TIPO || TELA || FK_MESA || SITUACAO FROM VENDAS_MASTER"), "RRESTAURANTE2X");
    EXPECT_EQ(t->paginaMesas()->DBText4()->text(), "OCUPADA");
    ASSERT_TRUE(t->paginaMesas()->PanelRestaurante()->isEnabled());
    EXPECT_EQ(t->focusWidget(), t->edtProdutoR());

    t->edtProdutoR()->setText("7891000000012");
    QTest::keyClick(t->edtProdutoR(), Qt::Key_Return);
    // The line carries the table as well as the sale, which is what later lets a transfer move it
    // to another table.
    EXPECT_EQ(texto("SELECT FKVENDA || ':' || FK_MESA FROM VENDAS_DETALHE"),
              QStringLiteral("%1:2").arg(venda));
    EXPECT_EQ(t->paginaMesas()->DBGridR()->rowCount(), 1);
    EXPECT_EQ(t->paginaMesas()->lblGeral()->text(), "2,00");

    for (const char* resposta : {"dois", "2"}) {
        // Stands in for the prompt that asks for the table number, so Ctrl+N gets its answer at
        // once. "dois" isn't a number and is treated as a table that doesn't exist, while 2 is the
        // one already occupied.
        t->definirPedidoNumeroMesa([resposta](QWidget*) { return std::optional<QString>(resposta); });
        mensagens.limpar();
        tecla(*t, Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(
            mensagens.mostrou(resposta == QLatin1String("2") ? "Mesa já está ocupada!" : "Mesa não existe!"))
            << mensagens.textos().join('|').toStdString();
    }
    t->definirPedidoNumeroMesa([](QWidget*) { return std::optional<QString>("3"); });
    tecla(*t, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(texto("SELECT SITUACAO FROM MESAS WHERE CODIGO = 3"), "O");
    EXPECT_EQ(t->mesaAtual(), 3);
    // Table 3 starts with a sale of its own, so its list is empty although table 2 already has an
    // item.
    EXPECT_EQ(t->paginaMesas()->DBGridR()->rowCount(), 0);

    t->paginaMesas()->DBCtrlGrid1()->setFocus();
    t->paginaMesas()->DBCtrlGrid1()->setCurrentRow(1);
    // Moving to the tile of an occupied table is enough to bring its sale back to the screen,
    // without pressing Enter.
    EXPECT_EQ(t->codigoVenda(), venda);
    tecla(*t, Qt::Key_F1, Qt::AltModifier);
    ASSERT_TRUE(t->paginaMesas()->Panel26()->isVisible());
    t->paginaMesas()->DBEdit1()->clear();
    QTest::keyClick(t->paginaMesas()->DBEdit1(), Qt::Key_Return);
    EXPECT_TRUE(mensagens.mostrou("Digite o nome da mesa!"));
    // Typed in small letters and stored in capitals. The empty name tried just before was refused
    // and left the panel open, so the typing continues in the same edit.
    QTest::keyClicks(t->paginaMesas()->DBEdit1(), "aniversario");
    QTest::keyClick(t->paginaMesas()->DBEdit1(), Qt::Key_Return);
    EXPECT_FALSE(t->paginaMesas()->Panel26()->isVisible());
    EXPECT_EQ(texto("SELECT DESCRICAO FROM MESAS WHERE CODIGO = 2"), "ANIVERSARIO");

    mensagens.responderSim();
    tecla(*t, Qt::Key_F6);
    EXPECT_TRUE(mensagens.mostrou("Deseja cancelar a mesa?\r\n"));
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = %1").arg(venda)), "C");
    // Cancelling frees the table and clears its sale to 0 but keeps the name it was given. The
    // screen is then left without a sale, as codigoVenda() 0 shows, until a table is occupied.
    EXPECT_EQ(texto("SELECT SITUACAO || '|' || DESCRICAO || '|' || FK_VENDA FROM MESAS WHERE CODIGO = 2"),
              "L|ANIVERSARIO|0");
    EXPECT_EQ(t->codigoVenda(), 0);
    EXPECT_FALSE(t->paginaMesas()->PanelRestaurante()->isEnabled());

    // Ctrl+B moves table 3 to table 1.
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmTransfComanda>(d);
        f.edtOrigem->setText("3");
        f.edtDestino->setText("1");
        QTest::keyClick(&f, Qt::Key_F5);
    });
    tecla(*t, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(mensagens.mostrou("Transferência da mesa/comanda realizada com sucesso!"))
        << mensagens.textos().join('|').toStdString();
    // One letter for each table in order of number: table 1 took over the sale, table 2 was freed
    // by F6, and table 3 was freed by the transfer.
    EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM MESAS ORDER BY CODIGO)"), "OLL");
    EXPECT_EQ(t->paginaMesas()->DBCtrlGrid1()->item(0)->toolTip(), "MESA 1 - OCUPADA");
}

// The tables tab by keys: its three entry fields carry their names; the price is taken whole when the
// quantity's Enter reaches it, so "8,00" typed over the registered 2,00 is 8,00, not 2,008,00; Ctrl+B opens
// with the table the cashier is on as the origin.
TEST_F(TelaPDVItensTest, MesaRotulosPrecoDigitadoSubstituiECtrlBComAMesaAtual) {
    terminal("RESTAURANTE, EH_CAIXA", "'S', 'S'");
    dados->ChecaPDV();
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'N'");
    for (int m = 1; m <= 2; ++m)
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (:C, :D, 'L', 0, 1)",
             {{":C", m}, {":D", QStringLiteral("MESA %1").arg(m)}});
    auto t = abrirComCaixa();
    ASSERT_EQ(t->PgCtlPDV()->currentWidget(), t->tabRestaurante());
    QStringList rotulos;
    // Only labels tied to a field count, each written as label=field, so a caption attached to the
    // wrong field would fail. The list is sorted because the order in which findChildren returns
    // the labels isn't what is being tested.
    for (const QLabel* l : t->pnRestaurante()->findChildren<QLabel*>())
        if (l->buddy())
            rotulos << l->text() + "=" + l->buddy()->objectName();
    rotulos.sort();
    EXPECT_EQ(rotulos, QStringList({"Preço=edtPrecoR", "Produto=edtProdutoR", "Quantidade=EdtQtdR"}));

    t->paginaMesas()->DBCtrlGrid1()->setFocus();
    QTest::keyClick(t->paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
    ASSERT_EQ(t->focusWidget(), t->edtProdutoR());
    QTest::keyClicks(t->edtProdutoR(), "7891000000012");
    tecla(*t, Qt::Key_Return);
    ASSERT_EQ(t->focusWidget(), t->EdtQtdR());
    tecla(*t, Qt::Key_Return);
    ASSERT_EQ(t->focusWidget(), t->edtPrecoR());
    EXPECT_EQ(t->edtPrecoR()->text(), "2");
    // The price arrives wholly selected, so the first key typed replaces it. Without the
    // selection, 8,00 would be added to the 2 already there.
    EXPECT_EQ(t->edtPrecoR()->selectedText(), "2");
    QTest::keyClicks(t->edtPrecoR(), "8,00");
    EXPECT_EQ(t->edtPrecoR()->text(), "8,00");
    tecla(*t, Qt::Key_Return);
    EXPECT_EQ(linhas(), "1:1.000:8.00");

    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmTransfComanda>(d);
        EXPECT_EQ(f.edtOrigem->text(), "1") << "the table the cashier is on";
        EXPECT_EQ(f.focusWidget(), f.edtDestino);
        QTest::keyClicks(f.edtDestino, "2");
        QTest::keyClick(&f, Qt::Key_F5);
    });
    tecla(*t, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM MESAS ORDER BY CODIGO)"), "LO");
    // The item follows the sale to table 2, so its line must carry the new table's number and not
    // just the table rows swap states.
    EXPECT_EQ(texto("SELECT FK_MESA FROM VENDAS_DETALHE"), "2");
}

// A product typed and left with Tab is the one stored, on every tab: product 1 is entered by Enter, then 5
// is typed and the price reached by Tab (the price field shows 5's price at once), and its Enter stores 5,
// never the product looked up before; an unknown code left by Tab is refused with its message and stores
// nothing.
TEST_F(TelaPDVItensTest, ProdutoDigitadoEDeixadoComTabEOGravado) {
    exec("UPDATE PRODUTO SET DESCRICAO = 'FEIJAO', PR_VENDA = 7 WHERE CODIGO = 5");
    // The delivery tab accepts items only once it knows the customer. The 987654321 typed further
    // down is this mobile number without its first two digits, and it must still find the person.
    exec("UPDATE PESSOA SET CELULAR1 = '11987654321' WHERE CODIGO = 1");
    exec(
        "INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (1, 'MESA 1', 'L', 0, 1)");
    // The register's state is in the database and outlasts each screen. std::exchange returns the
    // old value and sets true, so the register is opened in the first round and found open in the
    // others.
    bool caixaAberto = false;
    for (const bool rapido : {true, false})
        for (const char* aba : {"PDV", "RESTAURANTE", "DELIVERY"}) {
            const std::string caso = std::string(aba) + (rapido ? " caixa rápido" : "");
            // The screens change from round to round but the database doesn't, so the lines of the
            // previous round are removed to let linhas() show only this one's.
            exec("DELETE FROM VENDAS_DETALHE");
            terminal(QString::fromLatin1(aba) + ", EH_CAIXA", "'S', 'S'");
            dados->ChecaPDV();
            exec(rapido ? "UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'" : "UPDATE EMPRESA SET CAIXA_RAPIDO = 'N'");
            auto t = abrir();
            if (!std::exchange(caixaAberto, true))
                abrirCaixaComF2(*t);
            QApplication::setActiveWindow(t.get()); // focus events, as the keyboard gives them
            if (t->PgCtlPDV()->currentWidget() == t->tabRestaurante()) {
                t->paginaMesas()->DBCtrlGrid1()->setFocus();
                t->paginaMesas()->DBCtrlGrid1()->setCurrentRow(0);
                QTest::keyClick(t->paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
            } else if (t->PgCtlPDV()->currentWidget() == t->tabDelivery()) {
                t->edtFone()->setFocus();
                QTest::keyClicks(t->edtFone(), "987654321");
                // Leaving the telephone field is what looks the customer up, and it is called here
                // directly. The ASSERT on the product field further down shows whether it worked.
                t->paginaDelivery()->edtFoneExit();
            }
            QWidget* pagina = t->PgCtlPDV()->currentWidget();
            QLineEdit* produto = pagina == t->tabRestaurante() ? t->edtProdutoR()
                                 : pagina == t->tabDelivery()  ? t->edtProdutoD()
                                                               : t->EdtProdutoP();
            QLineEdit* preco = pagina == t->tabRestaurante() ? t->edtPrecoR()
                               : pagina == t->tabDelivery()  ? t->edtPrecoD()
                                                             : t->EdtPrecoP();
            ASSERT_TRUE(produto->isEnabled()) << caso;
            // Enter through the quantity and the price (without fast-cashier mode they take their Enter).
            const auto enter = [&] {
                produto->setFocus();
                QTest::keyClick(produto, Qt::Key_Return);
                if (!rapido) {
                    QTest::keyClick(t->focusWidget(), Qt::Key_Return);
                    if (t->focusWidget() != preco)
                        QTest::keyClick(t->focusWidget(), Qt::Key_Return);
                    QTest::keyClick(t->focusWidget(), Qt::Key_Return);
                }
            };
            produto->setFocus();
            QTest::keyClicks(produto, "1");
            enter();
            ASSERT_EQ(linhas(), "1:1.000:2.00") << caso << mensagens.textos().join('|').toStdString();

            produto->setFocus();
            QTest::keyClicks(produto, "5");
            // How many fields lie between product and price depends on the tab, so Tab is pressed
            // until the price has the focus. The check that the focus moved ends the test if it
            // gets stuck, where the loop would otherwise never end.
            while (t->focusWidget() != preco) {
                QWidget* antes = t->focusWidget();
                QTest::keyClick(antes, Qt::Key_Tab);
                ASSERT_NE(t->focusWidget(), antes) << caso;
            }
            // The tabs may write the price as 7 or 7,00, so the decimals are taken off before
            // comparing. A 2 here would be the price of the product entered earlier.
            EXPECT_EQ(preco->text().remove(",00"), "7") << caso << " o preço do produto digitado";
            QTest::keyClick(preco, Qt::Key_Return);
            EXPECT_EQ(linhas(), "1:1.000:2.00 5:1.000:7.00")
                << caso << mensagens.textos().join('|').toStdString();

            mensagens.limpar();
            produto->setFocus();
            QTest::keyClicks(produto, "999");
            QTest::keyClick(produto, Qt::Key_Tab);
            EXPECT_TRUE(mensagens.mostrou("Produto não econtrado ou falta de estoque!")) << caso;
            EXPECT_EQ(produto->text(), "") << caso;
            // The refused code emptied the product field. Enter in the price must then store
            // nothing, neither for 999 nor for the product 5 looked up before it.
            QTest::keyClick(preco, Qt::Key_Return);
            EXPECT_EQ(linhas(), "1:1.000:2.00 5:1.000:7.00") << caso;
        }
}

// Del removes the line the cashier chose, not the last one typed: the row clicked in the tab's item list,
// with Del pressed in that list or in the empty product field; the question names the line; Não keeps it.
TEST_F(TelaPDVItensTest, DelExcluiALinhaEscolhidaNaListaDaAba) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    exec("UPDATE PRODUTO SET DESCRICAO = 'FEIJAO', PR_VENDA = 7 WHERE CODIGO = 5");
    exec(
        "INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (1, 'MESA 1', 'L', 0, 1)");
    bool caixaAberto = false;
    for (const char* aba : {"PDV", "RESTAURANTE"})
        for (const bool naLista : {false, true}) {
            const std::string caso = std::string(aba) + (naLista ? " Del na lista" : " Del no produto");
            exec("DELETE FROM VENDAS_DETALHE");
            terminal(QString::fromLatin1(aba) + ", EH_CAIXA", "'S', 'S'");
            dados->ChecaPDV();
            auto t = abrir();
            if (!std::exchange(caixaAberto, true))
                abrirCaixaComF2(*t);
            QApplication::setActiveWindow(t.get());
            const bool mesa = t->PgCtlPDV()->currentWidget() == t->tabRestaurante();
            if (mesa) {
                t->paginaMesas()->DBCtrlGrid1()->setFocus();
                t->paginaMesas()->DBCtrlGrid1()->setCurrentRow(0);
                QTest::keyClick(t->paginaMesas()->DBCtrlGrid1(), Qt::Key_Return);
            }
            QLineEdit* produto = mesa ? t->edtProdutoR() : t->EdtProdutoP();
            QTableWidget* lista = mesa ? t->paginaMesas()->DBGridR() : t->DBGridP();
            // Product 1 stands both first and last with product 5 between them, so the lines left
            // tell which was removed: "1 1" if it was the middle one, "1 5" if it was the last one
            // typed.
            for (const char* codigo : {"1", "5", "1"}) {
                produto->setFocus();
                QTest::keyClicks(produto, codigo);
                QTest::keyClick(produto, Qt::Key_Return);
            }
            ASSERT_EQ(lista->rowCount(), 3) << caso;
            ASSERT_EQ(linhas(), "1:1.000:2.00 5:1.000:7.00 1:1.000:2.00") << caso;

            // the middle line, chosen by a click
            const QRect celula = lista->visualRect(lista->model()->index(1, 1));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula.center());
            QWidget* onde = lista;
            // Clicking the product field moves the focus out of the list. The line chosen must
            // survive that, since Del in the empty field acts on it.
            if (!naLista) {
                QTest::mouseClick(produto, Qt::LeftButton);
                onde = produto;
            }
            mensagens.responderNao();
            QTest::keyClick(onde, Qt::Key_Delete);
            EXPECT_TRUE(mensagens.mostrou("Deseja excluir o item?\r\nItem 2 - FEIJAO, quantidade 1\r\n"))
                << caso << mensagens.textos().join('|').toStdString();
            EXPECT_EQ(linhas(), "1:1.000:2.00 5:1.000:7.00 1:1.000:2.00") << caso << " Não fica";

            // The line is chosen again after the refusal, so the second Del doesn't depend on what
            // the list keeps selected once Não was answered.
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula.center());
            if (!naLista)
                QTest::mouseClick(produto, Qt::LeftButton);
            mensagens.responderSim();
            QTest::keyClick(onde, Qt::Key_Delete);
            EXPECT_EQ(linhas(), "1:1.000:2.00 1:1.000:2.00") << caso;
            EXPECT_EQ(lista->rowCount(), 2) << caso;
        }
}

// A shift closed meanwhile on another terminal of the same user, and the register opened again there: F2
// here says so and closes nothing, the other terminal's shift stays open.
TEST_F(TelaPDVTest, FecharCaixaJaFechadoEmOutroTerminalAvisaENaoFechaOTurnoNovo) {
    auto t = abrir();
    abrirCaixaComF2(*t);
    // The batch the screen is working with, taken before the shift is closed and reopened
    // elsewhere. It is what identifies one shift of a register.
    const int loteDaTela = t->sessaoVenda().lote();
    pos::Caixas caixas(conexao());
    // Acts as the other terminal: closes the screen's shift and opens a new one on the same
    // register for the same user. The register is then open again, so state and user look
    // unchanged and only the batch tells the two shifts apart.
    ASSERT_EQ(caixas.fecharCaixa({t->sessaoVenda().caixa(), "CAIXA", {}, loteDaTela}, 1, 0).situacao,
              pos::ResultadoFechamento::Situacao::Fechado);
    const pos::ResultadoAbertura novo = caixas.abrirCaixa(1, 1, 1, {});
    ASSERT_EQ(novo.situacao, pos::ResultadoAbertura::Situacao::Aberto);

    mensagens.responderSim();
    tecla(*t, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou("Este caixa já foi fechado em outro terminal!\r\nNada foi alterado."))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(t->isVisible());
    // Still open, with the new batch: F2 didn't close a shift that the screen had never opened.
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO || LOTE FROM CONTAS WHERE CODIGO = 1")),
              QStringLiteral("A%1").arg(novo.caixa.lote));
    EXPECT_EQ(t->sessaoVenda().lote(), novo.caixa.lote) << "the screen shows the register as it is now";
}

// Ctrl+A and its label pulse the drawer of the terminal's receipt printer, after a supervisor's authorisation
// for a clerk (a refusal pulses nothing).
TEST_F(TelaPDVTest, CtrlAAbreAGavetaDaImpressoraDoTerminal) {
    const QString porta = QDir(pastaPrograma()).filePath("gaveta.prn");
    exec(
        "UPDATE VENDAS_TERMINAIS SET USAGAVETA = 'S', IMPRIME = 'S', TIPOIMPRESSORA = '2', MODELO = 'EPSON', "
        "PORTA = :P",
        {{":P", QStringLiteral("file:") + porta}});
    // The printing module reads the terminal's printer settings, so it is created after the
    // UPDATE, and it is put in the context before the screen opens.
    pos::TDMImpressao impressao(conexao(), dados->sessao, nomeTerminal());
    contexto->definirImpressao(&impressao);
    auto t = abrir();
    abrirCaixaComF2(*t);
    ASSERT_FALSE(t->btnGaveta()->isHidden());
    // The printer port is a file, so what was sent can be read back. ESC p is the ESC/POS command
    // that pulses the drawer, and counting it gives the number of openings; if the file can't be
    // opened, the count is 0.
    const auto pulsos = [&porta] {
        QFile f(porta);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count("\x1b\x70") : 0;
    };
    passos.push_back([](QDialog& d) { como<TFrmSupervisor>(d).BitBtn2->click(); });
    QTest::keyClick(t.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pulsos(), 0) << "refused: the drawer stays shut";
    passos.push_back([](QDialog& d) {
        auto& s = como<TFrmSupervisor>(d);
        s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText("ADMIN"));
        s.Edit2->setText("CHEFE");
        s.BitBtn1Click();
    });
    QTest::mouseClick(t->btnGaveta(), Qt::LeftButton);
    // Exactly one pulse in all: the authorised click sent one, and the refused Ctrl+A before it
    // none.
    EXPECT_EQ(pulsos(), 1);
    EXPECT_FALSE(mensagens.mostrou("Esta função não está disponível nesta versão."));
    // The printing module is a local of this test, so the context must let go of it before it is
    // destroyed.
    contexto->definirImpressao(nullptr);
}

// Ctrl+I reprints the fiscal receipt of the company's kind: the NFC-e, or the CF-e of a SAT or MF-e company.
TEST_F(TelaPDVTest, CtrlIReimprimeONFCeOuOCFe) {
    // N is the NFC-e company; S and M both print the CF-e. The type is written before each
    // opening, since the label on the screen must follow it as well as the dialog.
    for (const char* tipo : {"N", "S", "M"}) {
        exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = :T", {{":T", tipo}});
        auto t = abrir();
        QString titulo, botao;
        passos.push_back([&](QDialog& d) {
            titulo = d.windowTitle();
            // Only buttons placed directly on the dialog are searched, so one inside a nested
            // panel can't be picked up instead.
            botao = d.findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)->text();
            d.reject();
        });
        QTest::keyClick(t.get(), Qt::Key_I, Qt::ControlModifier);
        const bool cfe = QLatin1String(tipo) != QLatin1String("N");
        EXPECT_EQ(titulo, cfe ? "Reimprimir CFe" : "Reimprimir NFCe") << tipo;
        EXPECT_EQ(botao, cfe ? "F3 | Imprimir CFe" : "F3 | Imprimir NFCe") << tipo;
        EXPECT_EQ(t->btnReimprimir()->text(), cfe ? "Ctrl+I  Reimprimir CFe" : "Ctrl+I  Reimprimir NFCe");
    }
    EXPECT_FALSE(mensagens.mostrou("Esta função não está disponível nesta versão."));
}

// In SC the "F1  MENU FISCAL" labels open the fiscal menu, as F1 does.
TEST_F(TelaPDVTest, RotuloMenuFiscalAbreOMenuFiscal) {
    exec("UPDATE EMPRESA SET UF = 'SC'");
    auto t = abrir();
    QStringList abertas;
    passos.push_back([&abertas](QDialog& d) { abertas << d.metaObject()->className(); });
    QTest::mouseClick(t->lblMenuFiscal().value(0), Qt::LeftButton);
    passos.push_back([&abertas](QDialog& d) { abertas << d.metaObject()->className(); });
    QTest::keyClick(t.get(), Qt::Key_F1);
    // One entry for the click and one for F1, so both ways must open the same form. The extra
    // parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(abertas, (QStringList{"TfrmMenuFiscal", "TfrmMenuFiscal"}));
    EXPECT_FALSE(mensagens.mostrou("Esta função não está disponível nesta versão."));
}

// The cashier's register open on another terminal is not this terminal's without asking: Não (the default)
// leaves it there, says what to do and the screen has no register (F2 opens no second one); Sim makes it this
// terminal's and the screen sells on it.
TEST_F(TelaPDVTest, CaixaAbertoEmOutroTerminalSoComPergunta) {
    // The shift belongs to the user who is logged in, 1, but was opened on another terminal. The
    // question must show the stored date 2026-12-28 as 28/12/2026.
    exec("UPDATE CONTAS SET SITUACAO = 'A', ID_USUARIO = 1, LOTE = 7, DATA_ABERTURA = '2026-12-28', "
         "TERMINAL_ABERTURA = 'CAIXA-01' WHERE CODIGO = 1");
    const QString pergunta = "O caixa CAIXA deste usuário foi aberto no terminal CAIXA-01 em 28/12/2026.\r\n"
                             "Deseja usar esse caixa neste terminal (" +
                             nomeTerminal() + ")? As vendas dos dois terminais ficarão no mesmo caixa.";
    {
        auto t = abrir();
        ASSERT_GE(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.mostradas().first().tipo, Mensagens::Tipo::Confirmacao);
        // Não being the default button means that a hurried Enter doesn't merge the sales of the
        // two terminals into one register.
        EXPECT_TRUE(mensagens.mostradas().first().naoPadrao);
        // With no answer set beforehand the question counts as refused, which brings the second
        // message on what to do next. No other notice may come on this opening.
        EXPECT_EQ(
            mensagens.textos(),
            (QStringList{pergunta, "O caixa CAIXA continua aberto no terminal CAIXA-01.\r\nFeche o caixa "
                                   "naquele terminal, ou abra outro caixa neste terminal (F2)."}));
        EXPECT_EQ(t->lblStatusCaixa()->text(), "CAIXA FECHADO");
        EXPECT_NE(t->paineis()[0]->text(), "Conta: CAIXA");
        mensagens.limpar();
        // F2 can't be used to get round the refusal: the register named CAIXA is in use, so a
        // second opening is turned down and the row keeps its terminal and batch.
        tecla(*t, Qt::Key_F2);
        EXPECT_EQ(mensagens.textos(),
                  QStringList{"Caixa já aberto para outro usuário com a conta CAIXA ou SUBCAIXA"});
        EXPECT_EQ(texto("SELECT TERMINAL_ABERTURA || '|' || LOTE FROM CONTAS WHERE CODIGO = 1"),
                  "CAIXA-01|7");
    }
    mensagens.limpar();
    mensagens.responderSim();
    auto t = abrir();
    EXPECT_EQ(mensagens.textos(), QStringList{pergunta});
    EXPECT_EQ(t->lblStatusCaixa()->text(), "CAIXA LIVRE");
    EXPECT_EQ(t->paineis()[0]->text(), "Conta: CAIXA");
    // Saying Sim changes only the terminal. The batch is still 7, so it is the same shift carried
    // on here and not a new one.
    EXPECT_EQ(texto("SELECT TERMINAL_ABERTURA || '|' || LOTE FROM CONTAS WHERE CODIGO = 1"),
              nomeTerminal() + "|7");
}

} // namespace
} // namespace ortaga::test

/*
 * Runs the account, chart, payment method, transfer and customer ledger screens against a real
 * database, from key press to stored row. A test builds its screen on the shared context, sends
 * keys or clicks, then reads back the messages, the widgets and the tables. Windows that open
 * during a key press are handled by steps queued in passos, so a step must be pushed before the
 * key that opens its window. Answers to questions are likewise set before the key or click that
 * asks. Several expected codes and totals build on the fixture rows, so a change there moves the
 * numbers here.
 */
#include "CadastrosFinanceirosTelaFixture.h"

namespace {

// Follows one screen through two refused changes, a refused save, a good save and a print. F5
// depends on the current tab: it saves on the form and prints on the list.
TEST_F(CadastrosFinanceirosTelaTest, AccountsRefuseTheGeneralCashAndSaveANewOne) {
    TfrmContas tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.lista->DBGrid1->horizontalHeaderItem(1)->text(), ">>Descrição");
    // The three fixture accounts; the trailing space is part of the label.
    EXPECT_EQ(tela.lista->lblRegistros->text(), "3 registros ");
    EXPECT_FALSE(tela.BtnExcluir->isVisible());
    tela.lista->selecionar(1);
    tecla(tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Não é permitido alterar o caixa geral!"));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);
    // Account 2 is refused for another reason than account 1: its SITUACAO is 'A', an open
    // register.
    tela.lista->selecionar(2);
    tecla(tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Não é permitido alterar o caixa ABERTO!"));

    tecla(tela, Qt::Key_F2);
    ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou("Digite o Descrição!"));
    digitar(tela.edtDescricao, "cofre da loja");
    escolher(tela.cbTipo, "COFRE");
    tecla(tela, Qt::Key_F5);
    // The typed text is stored in capitals, COFRE becomes type C, and the new row gets code 4 and
    // company 1.
    EXPECT_EQ(
        escalar("SELECT DESCRICAO || '|' || TIPO || '|' || EMPRESA FROM CONTAS WHERE CODIGO = 4").toString(),
        "COFRE DA LOJA|C|1");
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);

    // The save returned to the list tab, so the same key now prints.
    const QString texto = pdfTexto([&] { tecla(tela, Qt::Key_F5); });
    EXPECT_TRUE(texto.contains(QRegularExpression("4\\s+COFRE DA LOJA\\s+COFRE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("PDV 1\\s+SUBCAIXA\\s+ABERTO"))) << texto.toStdString();
}

TEST_F(CadastrosFinanceirosTelaTest, AChartEntryIsSavedAndAnEmptySearchStillPrints) {
    TfrmPlano tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    tecla(tela, Qt::Key_F2);
    EXPECT_EQ(tela.focusWidget(), tela.edtContaCompleta);
    digitar(tela.edtContaCompleta, "2.1.05");
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou("Digite a descrição!"));
    EXPECT_EQ(tela.focusWidget(), tela.edtContaCompleta);
    digitar(tela.edtDescricao, "aluguel");
    escolher(tela.cbDC, "DÉBITO");
    tecla(tela, Qt::Key_F5);
    // Code 6 follows the fixture's entry 5, and DÉBITO is stored as D.
    EXPECT_EQ(escalar("SELECT CONTA_COMPLETA || '|' || DESCRICAO || '|' || DC FROM PLANO WHERE CODIGO = 6")
                  .toString(),
              "2.1.05|ALUGUEL|D");

    // No entry matches, yet the report must still come out with its title and without the new row.
    digitar(tela.lista->edtLoc, "ZZZ");
    EXPECT_EQ(tela.lista->quantidade(), 0);
    const QString texto = pdfTexto([&] { tecla(tela, Qt::Key_F4); });
    EXPECT_TRUE(texto.contains("PLANO DE CONTAS")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("ALUGUEL")) << texto.toStdString();
    // The one message allowed is the earlier demand for a description; printing an empty list must
    // add none.
    EXPECT_FALSE(mensagens.mostradas().size() > 1) << mensagens.textos().join('\n').toStdString();
}

// Saves a card method after a refusal, then tries to delete a used and an unused method, and ends
// with the digit filter of the search box.
TEST_F(CadastrosFinanceirosTelaTest, PaymentMethodsKeepTheTermOfTheIntervalAndAUsedOne) {
    // This party has ADM set and CLI not set, unlike the fixture's customer. Its code 20 is
    // expected later in FK_PESSOA.
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
         "CODMUN, "
         "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (20, 1, 'J', "
         "'01027058000191', '', 'CIELO S.A.', 'CIELO', 'RUA', '1', 'CENTRO', 1, 'BARUERI', 'SP', '06460000', "
         "'N', "
         "'N', 'N', 'N', 'N', 'S', 'S', CURRENT_DATE)");
    exec("INSERT INTO BANDEIRA (CODIGO, DESCRICAO) VALUES (999, 'BANDEIRA DA LOJA')");
    TfrmFPG tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    tecla(tela, Qt::Key_F2);
    EXPECT_EQ(tela.cbCredenciadora->itemText(0), " <todos os clientes>");
    // The list entry joins RAZAO and CNPJ with a bar, so both must match the row inserted above.
    escolher(tela.cbCredenciadora, "CIELO S.A. | 01027058000191");
    escolher(tela.cbBandeira, "BANDEIRA DA LOJA");
    digitar(tela.edtDescricao, "cartao loja");
    escolher(tela.cbMovimento, "Caixa");
    // Interval and days disagree on purpose: the saved row must have 30 in DIAS, not the 5 typed
    // below.
    tela.edtIntervalo->setText("30");
    tela.edtDias->setText("5");
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou("Informe a Conta de Destino!"));
    EXPECT_EQ(tela.focusWidget(), tela.cbTipo);
    escolher(tela.cbConta, "BANCO");
    tecla(tela, Qt::Key_F5);
    // In order: description in capitals, days and interval both 30, account 3 (BANCO), type C from
    // "Caixa", party 20 and brand 999.
    EXPECT_EQ(
        escalar("SELECT DESCRICAO || '|' || DIAS || '|' || INTERVALO || '|' || FKCONTADESTINO || '|' || TIPO "
                "|| '|' || FK_PESSOA || '|' || FK_BANDEIRA FROM FORMA_PAGAMENTO WHERE CODIGO = 2")
            .toString(),
        "CARTAO LOJA|30|30|3|C|20|999");

    // F5 and F7 on the list delete nothing; the button asks, and a used method stays.
    tela.lista->selecionar(1);
    tecla(tela, Qt::Key_F7);
    tecla(tela, Qt::Key_F5);
    // Still just the message about the destination account, so neither key asked or reported
    // anything.
    EXPECT_TRUE(mensagens.mostradas().size() == 1) << mensagens.textos().join('\n').toStdString();
    mensagens.responderSim();
    tela.BtnExcluir->click();
    EXPECT_TRUE(mensagens.mostrou("Deseja realmente excluir a forma de pagamento?"));
    // Method 1 is refused even after a yes, because the fixture's VENDAS_FPG row refers to it.
    EXPECT_TRUE(
        mensagens.mostrou("Não é possível excluir, forma de pagamento utilizada em vendas no sistema"));
    mensagens.responderSim();
    tela.lista->selecionar(2);
    tela.BtnExcluir->click();
    // Method 2 has no sale and is gone; method 1 remains.
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM FORMA_PAGAMENTO").toString(), "1");

    // The search box takes only digits on the code column.
    tela.lista->DBGrid1->horizontalHeader()->sectionClicked(0);
    // Clicking header 0 makes the code the search column. Typing stops counting at the digit: the
    // quotes, spaces and letters are dropped and "1" is left, which finds method 1.
    digitar(tela.lista->edtLoc, "1' or 'a");
    EXPECT_EQ(tela.lista->edtLoc->text(), "1");
    EXPECT_EQ(tela.lista->quantidade(), 1);
}

// Tries one cent more than the bank holds, then 60,00. The first attempt must leave the window
// open and the cash book as it was; the second closes the window.
TEST_F(CadastrosFinanceirosTelaTest, ATransferAboveTheBalanceIsRefusedAndAnotherIsWritten) {
    TfrmTransferencia tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.cbOrigem->currentIndex(), -1);
    // The open register is not offered as a source.
    EXPECT_EQ(tela.cbOrigem->findText("PDV 1"), -1);
    escolher(tela.cbOrigem, "BANCO");
    // Choosing a source takes it out of the destination list, so an account can't be sent to
    // itself.
    EXPECT_EQ(tela.cbDestino->findText("BANCO"), -1);
    escolher(tela.cbDestino, "CAIXA GERAL");
    tela.edtValor->clear();
    // The trailing x checks that the box drops letters; 100,01 against a balance of 100,00 is the
    // smallest excess.
    digitar(tela.edtValor, "100,01x");
    EXPECT_EQ(tela.edtValor->text(), "100,01");
    mensagens.responderSim();
    tecla(tela, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou("Saldo da Conta BANCO Insuficiente!\r\nSaldo Atual:100,00"))
        << mensagens.textos().join('\n').toStdString();
    EXPECT_TRUE(tela.isVisible());
    // The one row is the fixture's opening 100,00; a refused transfer must not leave half a pair.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 1);

    tela.edtValor->setText("60,00");
    mensagens.responderSim();
    tecla(tela, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou("Transferência realizada com sucesso!"));
    EXPECT_FALSE(tela.isVisible());
    // A transfer is two rows: TS on account 3, where the money leaves, then TE on account 1, where
    // it arrives. Both carry 2 in TRANSFERENCIA, which ties them together. The inner ORDER BY
    // makes the order of LIST predictable.
    EXPECT_EQ(
        escalar("SELECT LIST(TIPO_MOVIMENTO || ':' || FKCONTA || ':' || TRANSFERENCIA, ' ') FROM (SELECT * "
                "FROM CAIXA WHERE CODIGO > 1 ORDER BY CODIGO)")
            .toString(),
        "TS:3:2 TE:1:2");
}

// Builds the ledger through the screen itself: a debit of 50,00 becomes row 1 and a payment of
// 20,00 row 2. Later checks on the balance, the cash book and the deletion depend on that order.
TEST_F(CadastrosFinanceirosTelaTest, TheLedgerShowsADebitAndAPaymentAsMinusThirty) {
    TfrmFichaCliente tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.lblLocalizar->text(), "Localizar <<Cliente>>");
    EXPECT_EQ(tela.pgcFicha->currentIndex(), 0);

    // Runs inside the window that F2 opens. The first F5 is refused and the window stays, so the
    // same step can pick the customer and save.
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmCadFichaCliente>(d);
        EXPECT_EQ(f.windowTitle(), "Cadastro de Ficha de Clientes");
        f.edtHistorico->setText("compra de roupas");
        f.edtValor->setText("50,00");
        tecla(f, Qt::Key_F5); // no customer chosen
        EXPECT_TRUE(mensagens.mostrou("Selecione o Cliente!"));
        EXPECT_TRUE(f.isVisible());
        escolher(f.cbCliente, "MARIA DA SILVA");
        tecla(f, Qt::Key_F5);
    });
    tecla(tela, Qt::Key_F2);
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmCadFichaClieR>(d);
        EXPECT_EQ(f.windowTitle(), "Receber Ficha de Clientes");
        EXPECT_EQ(f.cbPlano->currentText(), "RECEBIMENTOS");
        escolher(f.cbCliente, "MARIA DA SILVA");
        escolher(f.cbConta, "BANCO");
        escolher(f.cbForma, "DINHEIRO");
        f.edtHistorico->setText("pagamento");
        f.edtValor->setText("20,00");
        tecla(f, Qt::Key_F5);
    });
    tecla(tela, Qt::Key_F6);
    // The first tab lists one of the two rows, the second tab lists both.
    EXPECT_EQ(tela.grdAberto->rowCount(), 1);
    tela.pgcFicha->setCurrentIndex(1);
    EXPECT_EQ(tela.grdTodos->rowCount(), 2);
    EXPECT_EQ(tela.lblEntrada->text(), "20,00");
    EXPECT_EQ(tela.lblSaida->text(), "50,00");
    // Payments less debits: 20,00 - 50,00 = -30,00.
    EXPECT_EQ(tela.lblSaldo->text(), "-30,00");
    // The payment also wrote a cash-book row, tied to ledger row 2 by FK_FICHA_CLI and marked RE.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FK_FICHA_CLI = 2 AND ENTRADA = 20 AND "
                      "TIPO_MOVIMENTO = 'RE'")
                  .toInt(),
              1);

    // Searching a name that is not there empties the list and both totals.
    digitar(tela.edtLoc, "JOSE");
    EXPECT_EQ(tela.grdTodos->rowCount(), 0);
    EXPECT_EQ(tela.lblSaldo->text(), "0,00");
    // The print below needs both rows back, since it checks the debit's text and the -30,00.
    tela.edtLoc->clear();

    const QString texto = pdfTexto([&] { tecla(tela, Qt::Key_F4); });
    EXPECT_TRUE(texto.contains(QRegularExpression("ORDENADO: Cliente"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("SALDO:\\s+-30,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("COMPRA DE ROUPAS")) << texto.toStdString();

    // Deleting the payment takes its cash-book row too.
    tela.grdTodos->setCurrentCell(1, 0);
    // Stops the test if no row is current, because the next line dereferences the result.
    ASSERT_TRUE(tela.atual());
    EXPECT_EQ(tela.atual()->codigo, 2);
    mensagens.responderSim();
    tela.btnExcluir->click();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FK_FICHA_CLI = 2").toInt(), 0);
    // Without the payment the balance is 0,00 - 50,00.
    EXPECT_EQ(tela.lblSaldo->text(), "-50,00");
}

// Starts from a payment and its cash row written straight to the tables, changes the amount
// through the screen, then tries to delete it without a supervisor.
TEST_F(CadastrosFinanceirosTelaTest, AChangedPaymentRewritesItsCashRowAndARefusedSupervisorKeepsIt) {
    exec("INSERT INTO PESSOA_CONTA (CODIGO, FKEMPRESA, FKPESSOA, DATA_EMISSAO, HISTORICO, ENTRADA, SAIDA, "
         "FKPLANO, "
         "FK_CONTA, FK_FPG) VALUES (1, 1, 9, CURRENT_DATE, 'PAGAMENTO', 20, 0, 5, 3, 1)");
    // Dated three days back and tied to ledger row 1, so the test can tell a rewritten row from an
    // untouched one.
    exec(
        "INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FKCONTA, FK_FICHA_CLI, TIPO_MOVIMENTO) "
        "VALUES (2, 1, CURRENT_DATE - 3, 20, 0, 3, 1, 'RE')");
    TfrmFichaCliente tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    // The third tab lists the payments; F3 and Delete below act on its grid.
    tela.pgcFicha->setCurrentIndex(2);
    ASSERT_EQ(tela.grdPagos->rowCount(), 1);
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmCadFichaClieR>(d);
        EXPECT_EQ(f.edtValor->text(), "20,00");
        EXPECT_EQ(f.cbConta->currentText(), "BANCO");
        f.edtValor->setText("25,50");
        tecla(f, Qt::Key_F5);
    });
    tela.grdPagos->setFocus();
    tecla(tela, Qt::Key_F3);
    // Expects a single row that keeps code 2 but has the new amount and today's date. The text is
    // trimmed because IIF can pad 'HOJE' to the length of 'ANTES'.
    EXPECT_EQ(escalar("SELECT LIST(CODIGO || ':' || ENTRADA || ':' || IIF(EMISSAO = CURRENT_DATE, 'HOJE', "
                      "'ANTES')) FROM CAIXA WHERE "
                      "FK_FICHA_CLI = 1")
                  .toString()
                  .trimmed(),
              "2:25.50:HOJE");

    // A user who is no supervisor needs one: the refused authorisation deletes nothing.
    contexto->sessao().supervisor = false;
    // The session and the data module each hold a supervisor flag; the test clears both.
    dados->eSupervisor = false;
    // Answers the supervisor window with a refusal, as if the user had cancelled it.
    passos.push_back([](QDialog& d) { d.reject(); });
    tela.grdPagos->setFocus();
    tecla(tela, Qt::Key_Delete);
    EXPECT_EQ(janelas.last(), "FrmSupervisor");
    // Both halves must survive: the ledger row and the cash row tied to it.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA_CONTA").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FK_FICHA_CLI = 1").toInt(), 1);
    // After the refusal the button must be usable again.
    EXPECT_TRUE(tela.btnExcluir->isEnabled());
}

TEST_F(CadastrosFinanceirosTelaTest, WithoutRightsTheLedgerKeysDoNothing) {
    // Replaces the rights given in SetUp, and has to run before the screen is built.
    direitos(QStringLiteral("MNFichadeCliente"), "N", "N", "N");
    TfrmFichaCliente tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.btnNovo->isVisible());
    EXPECT_FALSE(tela.btnReceber->isVisible());
    EXPECT_FALSE(tela.btnExcluir->isVisible());
    tecla(tela, Qt::Key_F2); // a window would fail the test: no step is scripted
    tecla(tela, Qt::Key_F6);
    EXPECT_TRUE(janelas.isEmpty());
}

} // namespace

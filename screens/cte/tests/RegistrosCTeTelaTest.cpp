/*
 * Drives the record windows with keys and field edits, then reads the tables to see what was
 * stored. A test opens its window on contexto, enters the edit tab with F2 (new) or F3 (alter) and
 * saves with F5. The current tab tells the outcome: the list after a save, the edit tab after a
 * refusal. The messages are captured by mensagens, and a yes or no answer has to be set before the
 * key that raises the question.
 */
#include "RegistrosCTeTelaFixture.h"

namespace {

TEST_F(RegistrosCTeTelaTest, TomadorNovoGravaEVoltaParaALista) {
    TfrmTomador tela(*contexto);
    tela.show();
    // Lets the events queued by show() be delivered before keys are sent and the focus is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.lista->DBGrid1->horizontalHeaderItem(0)->text(), ">>Código");
    tecla(tela, Qt::Key_F2);
    ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
    EXPECT_EQ(tela.cbPessoa->currentText(), QStringLiteral("JURÍDICA"));
    // The fixture set the company's ID_CIDADE to 3550308, and a new record starts in that city.
    EXPECT_EQ(tela.cidade->nome(), QStringLiteral("SÃO PAULO"));
    // The name is still empty, so the save is refused and the focus lands on the field to fill.
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe a Razão Social do Tomador !")));
    EXPECT_EQ(tela.focusWidget(), tela.edtRazao);
    digitar(tela.edtRazao, QStringLiteral("transportes sul"));
    digitar(tela.edtFantasia, QStringLiteral("sul"));
    escolher(tela.cidade->cbCidade, QStringLiteral("CAMPINAS - SP"));
    tecla(tela, Qt::Key_F5);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);
    // Text typed in lower case is stored in capitals. The code 3509502 and the plain name CAMPINAS
    // both come from the single choice "CAMPINAS - SP".
    EXPECT_EQ(
        escalar("SELECT RAZAO || '/' || CODMUN || '/' || MUNICIPIO || '/' || TIPO FROM TOMADOR").toString(),
        QStringLiteral("TRANSPORTES SUL/3509502/CAMPINAS/JURÍDICA"));
    EXPECT_EQ(tela.lista->quantidade(), 1);

    // Esc on the edit page asks first; No keeps the edit.
    tecla(tela, Qt::Key_F3);
    mensagens.responderNao();
    tecla(tela, Qt::Key_Escape);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem Certeza de que deseja sair do cadastro de Tomador?")));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
    mensagens.responderSim();
    tecla(tela, Qt::Key_Escape);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);
}

// The state registration is checked on save. 110042490115 differs from the accepted 110042490114
// only in its last digit, yet the first F5 stays on the edit tab with the focus on edtIE.
TEST_F(RegistrosCTeTelaTest, RemetenteConfereIEEExcluiSoComDireito) {
    TfrmRemetente tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    tecla(tela, Qt::Key_F2);
    escolher(tela.cbPessoa, QStringLiteral("JURÍDICA"));
    digitar(tela.edtCNPJ, QStringLiteral("11222333000181"));
    digitar(tela.edtNome, QStringLiteral("Atacado Sul"));
    digitar(tela.edtIE, QStringLiteral("110042490115"));
    digitar(tela.edtEndereco, QStringLiteral("rua b"));
    digitar(tela.edtBairro, QStringLiteral("centro"));
    escolher(tela.cidade->cbCidade, QStringLiteral("CAMPINAS - SP"));
    // The state is chosen after the city. CAMPINAS survives the choice because it belongs to SP; a
    // city of another state would drop out of the list.
    escolher(tela.cbUF, QStringLiteral("SP"));
    tela.ckContribuinte->setChecked(true);
    tecla(tela, Qt::Key_F5);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
    EXPECT_EQ(tela.focusWidget(), tela.edtIE);
    // digitar adds to what the field already holds, so the refused number has to be removed first.
    tela.edtIE->clear();
    digitar(tela.edtIE, QStringLiteral("110042490114"));
    tecla(tela, Qt::Key_F5);
    ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabLista)
        << mensagens.textos().join("|").toStdString();
    // The 14 digits typed are stored with their mask, 11.222.333/0001-81, and the ticked box is
    // stored as S.
    EXPECT_EQ(
        escalar("SELECT NOME || '/' || CNPJ || '/' || CIDADE || '/' || CONTRIBUINTE || '/' || FK_EMPRESA "
                "FROM CTE_REMETENTE")
            .toString(),
        QStringLiteral("ATACADO SUL/11.222.333/0001-81/CAMPINAS/S/1"));

    // Ctrl+Delete: without the delete right nothing is asked nor deleted; with it, after Yes.
    tela.lista->DBGrid1->setFocus();
    tecla(tela, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Você não tem permissão para excluir este registro!")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_REMETENTE").toInt(), 1);
    direitos(QStringLiteral("MnRemetente"), "S", "S", "S");
    // The granted right is tried in a second window, since the first was built while the right was
    // still withheld.
    TfrmRemetente outra(*contexto);
    outra.show();
    QCoreApplication::processEvents();
    mensagens.responderSim();
    outra.lista->DBGrid1->setFocus();
    tecla(outra, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_REMETENTE").toInt(), 0);
    EXPECT_EQ(outra.lista->quantidade(), 0);
}

// A recipient, unlike the sender above, is saved with its state registration left blank.
TEST_F(RegistrosCTeTelaTest, DestinatarioAceitaIEEmBrancoEProcuraSoNumeros) {
    TfrmDestinatario tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    // This search box keeps digits only: of "a1b" just "1" remains.
    digitar(tela.lista->edtLoc, QStringLiteral("a1b"));
    EXPECT_EQ(tela.lista->edtLoc->text(), QStringLiteral("1"));
    tela.lista->edtLoc->clear();
    tecla(tela, Qt::Key_F2);
    escolher(tela.cbPessoa, QStringLiteral("JURÍDICA"));
    digitar(tela.edtCNPJ, QStringLiteral("11222333000181"));
    digitar(tela.edtNome, QStringLiteral("Mercado Norte"));
    digitar(tela.edtEndereco, QStringLiteral("rua c"));
    digitar(tela.edtBairro, QStringLiteral("centro"));
    escolher(tela.cidade->cbCidade, QStringLiteral("SÃO PAULO - SP"));
    escolher(tela.cbUF, QStringLiteral("SP"));
    tecla(tela, Qt::Key_F5);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);
    // Joining a null to a string gives null in SQL, so COALESCE keeps the result readable when IE
    // is null. Nothing after the slash means that no registration was stored.
    EXPECT_EQ(escalar("SELECT NOME || '/' || COALESCE(IE, '') FROM CTE_DESTINATARIO").toString(),
              QStringLiteral("MERCADO NORTE/"));
}

// The city list follows the chosen state, and a city of another state is refused by the save.
TEST_F(RegistrosCTeTelaTest, CidadeSegueAUFEDeOutraUFERecusada) {
    // The fixture holds SP cities only. One RJ city and a third SP one give each state a list of
    // its own to tell apart.
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3304557, 'RIO DE JANEIRO', 33, 'RJ')");
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3543303, 'RIO DAS PEDRAS', 35, 'SP')");
    TfrmDestinatario tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    tecla(tela, Qt::Key_F2);
    // Joins the offered cities with bars, so that one comparison covers which cities are offered,
    // how many and in what order.
    auto itens = [&] {
        QStringList r;
        for (int i = 0; i < tela.cidade->cbCidade->count(); ++i)
            r << tela.cidade->cbCidade->itemText(i);
        return r.join(QLatin1Char('|'));
    };
    escolher(tela.cbUF, QStringLiteral("SP"));
    EXPECT_EQ(itens(), QStringLiteral("CAMPINAS - SP|RIO DAS PEDRAS - SP|SÃO PAULO - SP"));
    escolher(tela.cbPessoa, QStringLiteral("JURÍDICA"));
    digitar(tela.edtCNPJ, QStringLiteral("11222333000181"));
    digitar(tela.edtNome, QStringLiteral("Mercado Rio"));
    digitar(tela.edtEndereco, QStringLiteral("rua d"));
    digitar(tela.edtBairro, QStringLiteral("centro"));
    escolher(tela.cidade->cbCidade, QStringLiteral("RIO DAS PEDRAS - SP"));
    // The state changes after the city was chosen. The SP city leaves the list and localizada()
    // turns false, but the save still names it in its refusal.
    escolher(tela.cbUF, QStringLiteral("RJ"));
    EXPECT_EQ(itens(), QStringLiteral("RIO DE JANEIRO - RJ"));
    EXPECT_FALSE(tela.cidade->localizada()) << "the SP city is not offered under RJ";
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("A cidade RIO DAS PEDRAS - SP não é da UF RJ!")))
        << mensagens.textos().join("|").toStdString();
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
    // The refusal comes before anything is written, so the table is still empty.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DESTINATARIO").toInt(), 0);
    escolher(tela.cidade->cbCidade, QStringLiteral("RIO DE JANEIRO - RJ"));
    tecla(tela, Qt::Key_F5);
    ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabLista)
        << mensagens.textos().join("|").toStdString();
    // The name, the code 3304557 and the state must all come from the second choice, with nothing
    // left of the refused SP city.
    EXPECT_EQ(escalar("SELECT CIDADE || '/' || ID_CIDADE || '/' || UF FROM CTE_DESTINATARIO").toString(),
              QStringLiteral("RIO DE JANEIRO/3304557/RJ"));
}

// Saves a vehicle with one trailer, then finds it again by its plate and reopens it.
TEST_F(RegistrosCTeTelaTest, VeiculoComReboqueEPlacaExata) {
    TfrmVeiculos tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    tecla(tela, Qt::Key_F2);
    ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
    EXPECT_TRUE(tela.ckAtivo->isChecked());
    EXPECT_EQ(tela.gridReboques->rowCount(), 0);
    digitar(tela.edtDescricao, QStringLiteral("scania"));
    digitar(tela.edtPlaca, QStringLiteral("abc1d23"));
    // The decimal comma stays as typed on screen, while the column gives the same number back as
    // 8500.500.
    digitar(tela.edtTara, QStringLiteral("8500,5"));
    EXPECT_EQ(tela.edtTara->text(), QStringLiteral("8500,5"));
    escolher(tela.cbCarroceria, QStringLiteral("SIDER"));
    // The button adds an empty row to the grid. Column 0 takes the plate and column 2 the state,
    // as the stored trailer shows below.
    tela.btnNovoReboque->click();
    tela.gridReboques->item(0, 0)->setText(QStringLiteral("rbq1234"));
    tela.gridReboques->item(0, 2)->setText(QStringLiteral("SP"));
    tecla(tela, Qt::Key_F5);
    ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);
    // SIDER is stored as its code, 5, not as its text.
    EXPECT_EQ(escalar("SELECT PLACA || '/' || DESCRICAO || '/' || TARA || '/' || CARROCERIA || '/' || ATIVO "
                      "FROM VEICULOS_CAVALO")
                  .toString(),
              QStringLiteral("ABC1D23/SCANIA/8500.500/5/S"));
    // The trailer row is tied to its vehicle by the vehicle's plate in PLACA_CAVALO.
    EXPECT_EQ(escalar("SELECT PLACA_CAVALO || '/' || PLACA || '/' || UF FROM VEICULOS_REBOQUE").toString(),
              QStringLiteral("ABC1D23/RBQ1234/SP"));

    // The search wants the whole plate: "ABC1D2" finds nothing. The "3" typed next is added to it,
    // and "ABC1D23" finds the row.
    digitar(tela.lista->edtLoc, QStringLiteral("ABC1D2"));
    EXPECT_EQ(tela.lista->quantidade(), 0);
    digitar(tela.lista->edtLoc, QStringLiteral("3"));
    ASSERT_EQ(tela.lista->quantidade(), 1);
    tecla(tela, Qt::Key_F3);
    // The plate links the trailers to the vehicle, so it cannot be changed when an existing
    // vehicle is altered.
    EXPECT_TRUE(tela.edtPlaca->isReadOnly());
    ASSERT_EQ(tela.gridReboques->rowCount(), 1);
    EXPECT_EQ(tela.gridReboques->item(0, 0)->text(), QStringLiteral("RBQ1234"));
}

// A trailer of an older database carries a type the grid does not show: editing the row keeps it. A weight
// that is none is refused before anything is saved, and the vehicle stays on screen with what was typed.
TEST_F(RegistrosCTeTelaTest, ReboqueAlteradoNaGradeMantemOTipoEOPeso) {
    exec("INSERT INTO VEICULOS_CAVALO (PLACA, DESCRICAO, ATIVO) VALUES ('ABC1D23', 'SCANIA', 'S')");
    // TIPO 3 is the value that the grid does not show. The body code 5, the weight 4000.5 and the
    // tare 1200 are followed through the refused and the accepted save.
    exec("INSERT INTO VEICULOS_REBOQUE (CODIGO, PLACA_CAVALO, PLACA, UF, TIPO, CARROCERIA, PESO, TARA) "
         "VALUES (1, 'ABC1D23', 'RBQ1234', 'PR', 3, 5, 4000.5, 1200)");
    TfrmVeiculos tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(tela.lista->quantidade(), 1);
    tecla(tela, Qt::Key_F3);
    ASSERT_EQ(tela.gridReboques->rowCount(), 1);
    // In this grid column 5 is the weight, column 6 the tare and column 7 the body code.
    EXPECT_EQ(tela.gridReboques->item(0, 5)->text(), QStringLiteral("4000.500"));
    EXPECT_EQ(tela.gridReboques->item(0, 7)->text(), QStringLiteral("5"));

    // "mil" is a word and not a number, so the save has to stop at this cell.
    tela.gridReboques->item(0, 6)->setText(QStringLiteral("mil"));
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Valor inválido em \"Tara\"!")));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro) << "o que foi digitado fica na tela";
    // Joining an empty text makes the database turn the number into a string with its three
    // decimals, hence 1200.000.
    EXPECT_EQ(escalar("SELECT TARA || '' FROM VEICULOS_REBOQUE").toString(), QStringLiteral("1200.000"));

    // The point separates thousands and the comma decimals, so "1.250,75" is stored as 1250.750.
    // The state "sp" is stored as SP.
    tela.gridReboques->item(0, 6)->setText(QStringLiteral("1.250,75"));
    tela.gridReboques->item(0, 2)->setText(QStringLiteral("sp"));
    tecla(tela, Qt::Key_F5);
    // Only the state and the tare were edited. TIPO 3, body 5 and weight 4000.500 must come out of
    // the save as they went in.
    EXPECT_EQ(
        escalar("SELECT PLACA || '/' || UF || '/' || TIPO || '/' || CARROCERIA || '/' || PESO || '/' || "
                "TARA FROM VEICULOS_REBOQUE")
            .toString(),
        QStringLiteral("RBQ1234/SP/3/5/4000.500/1250.750"));
}

} // namespace

/*
 * Drives the web-order, synchronisation and settings windows through their real buttons and keys,
 * against one MariaDB server started for the whole suite and the local database of BancoDadosTest.
 * Results are read in three places: the widgets, the messages recorded in mensagens, and the rows
 * left in either database. The remote server is shared state, so a table changed or a user created
 * by one test is still there for the next. The first three tests hand the connection parameters to
 * the window directly; the last one stores them through the settings window and lets the
 * synchronisation find them.
 */
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "Crypt.h"
#include "Segredos.h"
#include "ServidorMariaDb.h"
#include "TestSupport.h"
#include "uConfig.h"
#include "uSincronizar.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

// The two windows of the web sales app against a private server: the list and download of the open orders,
// the upload with nothing chosen, and the message of a server that does not answer.
class TelasWebTest : public BancoDadosTest {
protected:
    static void SetUpTestSuite() {
        // A server that did not start is not reported here: the tables are simply not created, and
        // SetUp then skips each test with the reason kept in motivo.
        servidor = new ServidorMariaDb;
        if (servidor->pronto)
            servidor->sql(
                "CREATE DATABASE app; USE app; CREATE TABLE pessoa (codigo INT AUTO_INCREMENT PRIMARY KEY, "
                "cnpj VARCHAR(20), razao VARCHAR(100), tipo VARCHAR(10), codigolocal INT); CREATE TABLE "
                "orcamento (codigo INT PRIMARY KEY, data DATE, fk_cliente INT, forma_pagamento "
                "VARCHAR(60), situacao VARCHAR(1), total DECIMAL(15,2), subtotal DECIMAL(15,2), desconto "
                "DECIMAL(15,2), codigolocal INT, fk_vendedor INT); CREATE TABLE orcamento_item (codigo INT "
                "AUTO_INCREMENT PRIMARY KEY, fk_orcamento INT, fk_produto INT, qtd DECIMAL(15,3), preco "
                "DECIMAL(15,2), total DECIMAL(15,2)); CREATE TABLE produto (codigo INT, descricao "
                "VARCHAR(50)); INSERT INTO orcamento VALUES (1, '2026-05-11', NULL, 'PIX', 'A', 15, 15, 0, "
                "NULL, 1);");
    }
    static void TearDownTestSuite() {
        delete servidor;
        // Set back to null so that no dangling pointer stays behind if the suite is run again in
        // the same process.
        servidor = nullptr;
    }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so the base fixture is not prepared and the test
        // body does not run. A machine without the server gives skipped tests, not failed ones.
        if (!servidor->pronto)
            GTEST_SKIP() << servidor->motivo.toStdString();
        BancoDadosTest::SetUp();
    }
    // Builds a new value on each call, so a test can change the port or the database of its own
    // copy without affecting the others. It relies on servidor being up, which SetUp has checked
    // by then.
    static mysql::ParametrosMySql parametros() {
        mysql::ParametrosMySql p;
        p.servidor = QStringLiteral("127.0.0.1");
        p.porta = servidor->porta;
        p.banco = QStringLiteral("app");
        p.usuario = QStringLiteral("root");
        p.arquivoCA = servidor->certificado();
        return p;
    }
    static ServidorMariaDb* servidor;
};
ServidorMariaDb* TelasWebTest::servidor = nullptr;

TEST_F(TelasWebTest, OrdersAreListedAndDownloadedAsQuotes) {
    TFrmPedidoWeb tela(*contexto);
    // Given directly, the parameters replace those stored in the settings. The last test leaves
    // this member alone in TFrmSincronizar because it wants the stored ones used.
    tela.parametros = parametros();
    EXPECT_EQ(tela.grdPedidos->rowCount(), 0); // empty until asked
    tela.btnAtualizar->click();
    ASSERT_EQ(tela.grdPedidos->rowCount(), 1);
    // The seeded order has the date 2026-05-11 and the total 15; the grid must show them in the
    // Brazilian form, day first and with a decimal comma.
    EXPECT_EQ(tela.grdPedidos->item(0, 0)->text(), "11/05/2026");
    EXPECT_EQ(tela.grdPedidos->item(0, 2)->text(), "15,00");
    tela.btnSalvar->click();
    EXPECT_TRUE(mensagens.mostrou("Sincronização Conluida!"));
    // The finished download leaves the grid empty by itself, without another click on
    // btnAtualizar.
    EXPECT_EQ(tela.grdPedidos->rowCount(), 0);
    // The seeded order has a NULL fk_cliente, yet the local quote must carry a customer name.
    // Joining the three columns checks them in one query, and a NULL in one of them would make the
    // whole result NULL and fail the comparison.
    EXPECT_EQ(escalar("SELECT CLIENTE || '|' || FORMA_PAGAMENTO || '|' || TOTAL FROM ORCAMENTO").toString(),
              "CONSUMIDOR FINAL|PIX|15.00");
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
}

TEST_F(TelasWebTest, NothingChosenStillRunsToTheEndAndAClosedServerIsReported) {
    TFrmSincronizar tela(*contexto);
    tela.parametros = parametros();
    // No box is ticked by the test, so this is the window as it opens: the run must still fill the
    // bar and give its closing message.
    tela.btnSalvar->click();
    EXPECT_EQ(tela.ProgressBar1->value(), 100);
    EXPECT_TRUE(mensagens.mostrou("Sincronização Conluida!"));
    QTcpServer livre;
    // Port 0 lets the system pick a free port. Once the listener is closed, the number is left for
    // a connection attempt that nobody is expected to answer.
    livre.listen(QHostAddress::LocalHost, 0);
    mysql::ParametrosMySql p = parametros();
    // Read before close(), because serverPort() gives 0 once the socket no longer listens.
    p.porta = livre.serverPort();
    livre.close();
    tela.parametros = p;
    tela.chkProduto->setChecked(true);
    tela.btnSalvar->click();
    // The server named, the reason in Portuguese (the library's text goes to the log).
    EXPECT_TRUE(
        mensagens.mostrou("Erro de conexão com o banco de dados do servidor 127.0.0.1:\r\nNão foi "
                          "possível conectar ao servidor: confira o endereço e a porta e se o servidor "
                          "está no ar."))
        << mensagens.textos().join('|').toStdString();
    // The button must come back after a failed run too, or the user could not try again without
    // reopening the window.
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
}

// "Baixar" says which web customers came in with fields cut to the register's size.
TEST_F(TelasWebTest, CustomersCutToTheRegisterAreNamedWhenTheDownloadEnds) {
    // The remote column is widened first because the value has 19 characters and tipo was created
    // with 10. The wider column and the new customer stay on the shared server for the tests that
    // follow.
    ASSERT_TRUE(
        servidor->sql("USE app; ALTER TABLE pessoa MODIFY tipo VARCHAR(30); INSERT INTO pessoa (cnpj, "
                      "razao, tipo) VALUES ('12345678909', 'CLIENTE LONGO', 'PESSOA FISICA LONGA');"))
        << servidor->motivo.toStdString();
    TFrmPedidoWeb tela(*contexto);
    tela.parametros = parametros();
    // btnAtualizar is not pressed first, so the grid is still empty: the customers come in with
    // the download itself, not with a listed order.
    tela.btnSalvar->click();
    ASSERT_FALSE(mensagens.textos().isEmpty());
    // The customer's code in the middle of the message is not known beforehand, so only the text
    // before and after it is compared.
    EXPECT_TRUE(mensagens.textos().first().startsWith(
        "Sincronização Conluida!\r\n\r\nCampos maiores que o cadastro foram cortados:\r\nCliente \"CLIENTE "
        "LONGO\" (código "))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(mensagens.textos().first().endsWith(": Tipo com 19 caracteres, gravado com 10."))
        << mensagens.textos().join('|').toStdString();
    // The first 10 of the 19 characters are kept: six letters, the space and three more.
    EXPECT_EQ(escalar("SELECT TIPO FROM PESSOA WHERE RAZAO = 'CLIENTE LONGO'").toString(), "PESSOA FIS");
}

// The four settings typed in Sistema → Configurações: refused while incomplete, the connection tested (a
// wrong password said, then the right one), stored as a set (the password encrypted), and Sistema →
// Sincronizar → Executar then reaches the server through them. Before, the sync names the window where they
// are set.
TEST_F(TelasWebTest, ServidorDoAplicativoConfiguradoNaTelaESincronizado) {
    ensureApplication();
    // IF NOT EXISTS and the DELETE let this preparation run again on a server that already has the
    // database. The user's password contains an apostrophe, escaped here for SQL, so typing,
    // encryption and login all have to carry it through unchanged.
    ASSERT_TRUE(servidor->sql(
        "CREATE DATABASE IF NOT EXISTS loja; USE loja; CREATE TABLE IF NOT EXISTS cidade (codigo INT, "
        "descricao "
        "VARCHAR(35), coduf INT, uf VARCHAR(2)); DELETE FROM cidade; CREATE USER IF NOT EXISTS 'vendas'@'%' "
        "IDENTIFIED BY 'v3nd@s\\'x'; GRANT ALL ON loja.* TO 'vendas'@'%';"))
        << servidor->motivo.toStdString();
    // Names the key file for the secret functions before the window stores the password and the
    // test decrypts it further down.
    definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
    ArquivoIni ini(QDir(pastaPrograma()).filePath(QStringLiteral("Configuracoes.ini")));
    // The certificate file is not one of the four typed settings. It goes into the ini file of the
    // program folder, and has to be on disk before the first connection is tried.
    ini.escrever(QStringLiteral("AplicativoVendas"), QStringLiteral("ArquivoCA"), servidor->certificado());
    ASSERT_TRUE(ini.gravar());
    // Leaves exactly one local city, so that the number of rows found on the server at the end
    // proves what was sent.
    exec(QStringLiteral("DELETE FROM CIDADE"));
    exec(QStringLiteral(
        "INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4106902, 'CURITIBA', 41, 'PR')"));
    exec(QStringLiteral(
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
        "FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'LOJA', 'LOJA', '11222333000181', 'ISENTO', 'RUA', "
        "'CENTRO', 'CURITIBA', 'PR', '80010000', '41', CURRENT_DATE)"));

    {
        TFrmSincronizar sincronizar(*contexto);
        sincronizar.ChkCidade->setChecked(true);
        QTest::mouseClick(sincronizar.btnSalvar, Qt::LeftButton);
        // The whole list is compared, so a second message, such as a connection error, would fail
        // the test as well.
        EXPECT_EQ(
            mensagens.textos(),
            QStringList({"O servidor do aplicativo de vendas não está configurado: informe o servidor, o "
                         "banco de dados, o usuário e a senha em Sistema → Configurações, na aba "
                         "\"Aplicativo de Vendas\"."}));
    }

    auto cfg = std::make_shared<admin::ConfiguracoesSistema>(conexao(), 1, 1);
    auto etq = std::make_shared<admin::Etiquetas>(conexao());
    TfrmConfig t(TfrmConfig::Modo::Sistema, cfg, etq, pastaPrograma());
    int reinicios = 0;
    // Replaces the restart with a counter: the test can tell whether a save went through, and its
    // own process is not ended.
    t.reiniciar = [&] { ++reinicios; };
    t.show();
    const int aba = t.pgcConfig->count() - 1;
    ASSERT_EQ(t.pgcConfig->tabText(aba), "Aplicativo de Vendas");
    EXPECT_TRUE(t.pgcConfig->isTabVisible(aba));
    t.pgcConfig->setCurrentIndex(aba);
    EXPECT_EQ(t.edtSenhaApp->echoMode(), QLineEdit::Password);
    // Types as a user would, with real key events instead of setText, which would not emit
    // textEdited. The old text is deleted first, so a second call replaces the value, as happens
    // with the password below.
    const auto digitar = [](QLineEdit* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    };

    // Only the server: refused, nothing stored, the focus on the first missing one.
    digitar(t.edtServidorApp, QStringLiteral("127.0.0.1:%1").arg(servidor->porta));
    mensagens.limpar();
    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_EQ(mensagens.textos(),
              QStringList({"Aplicativo de vendas: informe o banco de dados, o usuário, a senha, ou deixe os "
                           "quatro dados em branco."}));
    EXPECT_EQ(reinicios, 0);
    // COALESCE makes NULL and an empty text count the same: both mean that the refused save stored
    // nothing.
    EXPECT_EQ(escalar("SELECT COALESCE(SERVIDOR_APP, '') FROM CONFIG").toString(), "");
    EXPECT_EQ(t.focusWidget(), t.edtDatabaseApp);

    digitar(t.edtDatabaseApp, QStringLiteral("loja"));
    digitar(t.edtUsuarioApp, QStringLiteral("vendas"));
    digitar(t.edtSenhaApp, QStringLiteral("errada"));
    // Cleared before each step, so that the size and the first entry of the list belong to this
    // click only.
    mensagens.limpar();
    QTest::mouseClick(t.btnTestarApp, Qt::LeftButton);
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos().first().startsWith(
        "Não foi possível conectar ao servidor do aplicativo de vendas!\r\n"))
        << mensagens.textos().first().toStdString();
    // The error text must not repeat the password that was typed.
    EXPECT_FALSE(mensagens.textos().first().contains("errada"));

    digitar(t.edtSenhaApp, QStringLiteral("v3nd@s'x"));
    mensagens.limpar();
    QTest::mouseClick(t.btnTestarApp, Qt::LeftButton);
    EXPECT_EQ(mensagens.textos(),
              QStringList({"Conexão com o servidor do aplicativo de vendas realizada com sucesso!"}));
    QTest::keyClick(&t, Qt::Key_F10);
    // The one restart request shows that this save was accepted, while the refused one above left
    // the counter at 0.
    EXPECT_EQ(reinicios, 1) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(escalar("SELECT SERVIDOR_APP FROM CONFIG").toString(),
              QStringLiteral("127.0.0.1:%1").arg(servidor->porta));
    // Database and user can be compared with a freshly computed Crypt value. The password is
    // stored by another scheme, so it is checked by its form and by decrypting it.
    EXPECT_EQ(escalar("SELECT DATABASE_APP FROM CONFIG").toString(), Crypt("C", "loja"));
    EXPECT_EQ(escalar("SELECT USUARIO_APP FROM CONFIG").toString(), Crypt("C", "vendas"));
    const QString senha = escalar("SELECT SENHA_APP FROM CONFIG").toString();
    EXPECT_TRUE(segredoCifrado(senha)) << senha.toStdString();
    EXPECT_EQ(decifrarSegredo(senha), "v3nd@s'x");

    // Opened again: the password is not shown, and testing without typing it uses the stored one.
    TfrmConfig outra(TfrmConfig::Modo::Sistema, cfg, etq, pastaPrograma());
    EXPECT_EQ(outra.edtDatabaseApp->text(), "loja");
    EXPECT_EQ(outra.edtSenhaApp->text(), "");
    mensagens.limpar();
    QTest::mouseClick(outra.btnTestarApp, Qt::LeftButton);
    EXPECT_EQ(mensagens.textos(),
              QStringList({"Conexão com o servidor do aplicativo de vendas realizada com sucesso!"}));

    // parametros is not assigned here, so a successful run proves that the window found the
    // settings stored above.
    TFrmSincronizar sincronizar(*contexto);
    sincronizar.ChkCidade->setChecked(true);
    mensagens.limpar();
    QTest::mouseClick(sincronizar.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(mensagens.textos(), QStringList({"Sincronização Conluida!"}));
    // Checks the result over a separate connection with the suite's own user, so the reading does
    // not depend on the settings under test.
    mysql::ParametrosMySql p = parametros();
    p.banco = QStringLiteral("loja");
    mysql::ClienteMySql web;
    web.conectar(p);
    const QList<QVariantMap> cidades = web.consultar(QStringLiteral("SELECT codigo, descricao FROM cidade"));
    ASSERT_EQ(cidades.size(), 1);
    EXPECT_EQ(cidades[0].value("codigo").toInt(), 4106902);
    EXPECT_EQ(cidades[0].value("descricao").toString(), "CURITIBA");
}

} // namespace
} // namespace ortaga::test

#include "BancoTeste.h"
#include "ServidorMariaDb.h"
#include "uSincronizar.h"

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
        servidor = nullptr;
    }
    void SetUp() override {
        if (!servidor->pronto)
            GTEST_SKIP() << servidor->motivo.toStdString();
        BancoDadosTest::SetUp();
    }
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
    tela.parametros = parametros();
    EXPECT_EQ(tela.grdPedidos->rowCount(), 0); // empty until asked
    tela.btnAtualizar->click();
    ASSERT_EQ(tela.grdPedidos->rowCount(), 1);
    EXPECT_EQ(tela.grdPedidos->item(0, 0)->text(), "11/05/2026");
    EXPECT_EQ(tela.grdPedidos->item(0, 2)->text(), "15,00");
    tela.btnSalvar->click();
    EXPECT_TRUE(mensagens.mostrou("Sincronização Conluida!"));
    EXPECT_EQ(tela.grdPedidos->rowCount(), 0);
    EXPECT_EQ(escalar("SELECT CLIENTE || '|' || FORMA_PAGAMENTO || '|' || TOTAL FROM ORCAMENTO").toString(),
              "CONSUMIDOR FINAL|PIX|15.00");
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
}

TEST_F(TelasWebTest, NothingChosenStillRunsToTheEndAndAClosedServerIsReported) {
    TFrmSincronizar tela(*contexto);
    tela.parametros = parametros();
    tela.btnSalvar->click();
    EXPECT_EQ(tela.ProgressBar1->value(), 100);
    EXPECT_TRUE(mensagens.mostrou("Sincronização Conluida!"));
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    mysql::ParametrosMySql p = parametros();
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
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
}

// "Baixar" says which web customers came in with fields cut to the register's size.
TEST_F(TelasWebTest, CustomersCutToTheRegisterAreNamedWhenTheDownloadEnds) {
    ASSERT_TRUE(
        servidor->sql("USE app; ALTER TABLE pessoa MODIFY tipo VARCHAR(30); INSERT INTO pessoa (cnpj, "
                      "razao, tipo) VALUES ('12345678909', 'CLIENTE LONGO', 'PESSOA FISICA LONGA');"))
        << servidor->motivo.toStdString();
    TFrmPedidoWeb tela(*contexto);
    tela.parametros = parametros();
    tela.btnSalvar->click();
    ASSERT_FALSE(mensagens.textos().isEmpty());
    EXPECT_TRUE(mensagens.textos().first().startsWith(
        "Sincronização Conluida!\r\n\r\nCampos maiores que o cadastro foram cortados:\r\nCliente \"CLIENTE "
        "LONGO\" (código "))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(mensagens.textos().first().endsWith(": Tipo com 19 caracteres, gravado com 10."))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(escalar("SELECT TIPO FROM PESSOA WHERE RAZAO = 'CLIENTE LONGO'").toString(), "PESSOA FIS");
}

} // namespace
} // namespace ortaga::test

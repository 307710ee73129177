#include "TelaPDVFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace ortaga::test {
namespace {

TEST_F(TelaPDVTest, ComandoDoMenuAbreATela) {
    TfrmPrincipal janela(*contexto);
    janela.carregarAoMostrar = false;
    exec("DELETE FROM VENDEDORES");
    // A SAT terminal in homologation: the launch checks pass without a certificate.
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S', AMBIENTE = 1, CODIGO_ATIVACAO = '123', "
         "PASTA_CFE_SCHEMA = 'cfe', PASTA_CFE_VENDA = 'venda', PASTA_CFE_CANCELAMENTO = 'canc', "
         "PASTA_CFE_PDF = 'pdf'");
    janela.executarComando("MnPDV");
    EXPECT_TRUE(mensagens.mostrou("Nenhum vendedor cadastrado!\r\nCadastre um vendedor para iniciar o PDV"))
        << mensagens.textos().join('|').toStdString();
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCÃO', 1, 'S')");
    // The shop's opening picture, then the sale screen.
    passos.push_back([](QDialog& d) { EXPECT_TRUE(qobject_cast<TfrmSplash*>(&d)); });
    passos.push_back([](QDialog& d) {
        EXPECT_TRUE(qobject_cast<TFrmPDV*>(&d));
        d.reject();
    });
    mensagens.responderSim();
    janela.executarComando("btnPDV");
    EXPECT_FALSE(mensagens.mostrou("Esta função não está disponível nesta versão."));
    EXPECT_TRUE(janela.partida().retaguarda);
}

} // namespace
} // namespace ortaga::test

#include "CaixaTelaFixture.h"
#include "uConsVendas.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(CaixaTelaTest, TheMenuCommandOpensTheCashBookAsATab) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    direitos(QStringLiteral("MnCaixa"), "S", "S", "S");
    principal.executarComando(QStringLiteral("MnCaixa"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmCaixa*>(principal.FTDI->Formulario(0)));
    EXPECT_EQ(principal.FTDI->GetPageControl()->tabText(0).trimmed(), "Livro Caixa");
}

// F6 shows the sales of the cash book's period in the sale screens' list, only to look at: the period
// locked, nothing chosen to change or cancel.
TEST_F(CaixaTelaTest, F6MostraAsVendasDoPeriodoSoParaConsulta) {
    exec(
        "INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, DATA_SAIDA, HORA_SAIDA, TOTAL, TELA) VALUES "
        "(70, 'F', 1, :D, '10:00:00', 25, 'PDV')",
        {{":D", inicioMes}});
    TfrmPrincipal principal(*contexto); // it gives the cash book the sale screens' list
    principal.carregarAoMostrar = false;
    abrir();
    periodo(inicioMes, inicioMes);
    ASSERT_TRUE(tela->btnConsultar->isVisibleTo(tela.get()));
    passos.push_back([this](QDialog& d) {
        auto& v = como<TfrmConsVendas>(d);
        EXPECT_EQ(v.campos().edtInicio->text(), inicioMes.toString(kData));
        EXPECT_EQ(v.campos().edtFim->text(), inicioMes.toString(kData));
        EXPECT_FALSE(v.campos().edtInicio->isEnabled());
        EXPECT_FALSE(v.campos().btnFiltrar->isVisible());
        ASSERT_EQ(v.campos().grdVendas->rowCount(), 1);
        EXPECT_EQ(v.campos().grdVendas->item(0, 0)->text(), "70");
        EXPECT_FALSE(v.campos().btnAlterar->isEnabled());
        EXPECT_FALSE(v.campos().btnCancelar->isEnabled());
        v.escolher(TfrmConsVendas::Escolha::Alterar);
        EXPECT_EQ(v.escolha(), TfrmConsVendas::Escolha::Nenhuma);
    });
    tecla(*tela, Qt::Key_F6);
    EXPECT_TRUE(passos.empty());
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

} // namespace

/*
 * Pays part of a payable from its list and checks the title and the cash entry, then opens the
 * receivables and payables lists from the main window. The tabs must follow the order of the
 * commands, receivables at 0 and payables at 1.
 */
#include "TitulosTelaFixture.h"
#include "uPrincipal.h"

// The main window's menu opens the family's windows.
namespace {

TEST_F(TitulosTelaTest, PayablesPayAndTheMenuOpensBothLists) {
    exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, JUROS, "
         "VLPAGO, VL_RESTANTE, SITUACAO, FLAG) VALUES (1, 1, 6, CURRENT_DATE, 'NF 1', CURRENT_DATE, 100, 0, "
         "0, 0, "
         "100, 'A', 'N')");
    abrir<TfrmConsPagar>();
    EXPECT_EQ(tela->windowTitle(), "Contas à Pagar");
    EXPECT_EQ(codigos(), "1");
    passos.push_back([](QDialog& d) {
        // A cast to a reference throws if another dialog opened, so the step cannot go on with the
        // wrong form.
        auto& b = dynamic_cast<TfrmBaixaTitulo&>(d);
        b.cbPlano->setCurrentIndex(b.cbPlano->findText("DESPESAS"));
        b.edtValorRecebido->setText("30");
        b.btnSalvar->click();
    });
    tela->btnBaixar->click();
    EXPECT_TRUE(mensagens.mostrou("Baixa de título efetuada com sucesso!"));
    // Paying 30 of 100 leaves 70.00 and moves the title from A to P; the same 30 appears in CAIXA
    // as an outgoing amount.
    EXPECT_EQ(escalar("SELECT SITUACAO || ' ' || VL_RESTANTE FROM CPAGAR").toString(), "P 70.00");
    EXPECT_EQ(escalar("SELECT TIPO_MOVIMENTO || ' ' || SAIDA FROM CAIXA").toString(), "PA 30.00");
    tela.reset();

    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    direitos(QStringLiteral("MnCR"), "S", "S", "S");
    direitos(QStringLiteral("MNCP"), "S", "S", "S");
    principal.executarComando(QStringLiteral("MnCR"));
    principal.executarComando(QStringLiteral("MNCP"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmConsReceber*>(principal.FTDI->Formulario(0)));
    EXPECT_TRUE(qobject_cast<TfrmConsPagar*>(principal.FTDI->Formulario(1)));
}

} // namespace

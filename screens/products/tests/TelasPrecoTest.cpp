/*
 * Drives two price windows through their own click handlers against a test database: one
 * recalculates sale prices from a new margin, the other stores price tables. The fixture signs in
 * user 1 of company 1 and gives the rights before a window is built. Each test then fills fields,
 * calls a handler, and checks both the messages shown and the rows written.
 */
#include "TelasFixture.h"

#include "Dados.h"
#include "uAjustaPreco.h"
#include "uTabelaPreco.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace ortaga::test {
namespace {

class TelasPrecoTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be tested here
        // before anything uses the connection.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', 'S')");
        exec("INSERT INTO MARCA (CODIGO, DESCRICAO) VALUES (1, 'ACME')");
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        direitos(QStringLiteral("MNAjustaPreco"), "S", "S", "S");
        direitos(QStringLiteral("MNTabelaPreco"), "S", "S", "S");
    }
    // One bound cost fills both PR_CUSTO and PR_CUSTO2. The code also ends the description, so
    // product 1 is "PRODUTO 1", the name the refusal message is checked for.
    void produto(int codigo, const char* custo, const char* venda, const char* margem) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, FK_MARCA, DT_CADASTRO, "
                 "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, PR_CUSTO2, MARGEM, PR_VENDA, "
                 "PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) "
                 "VALUES (:C, 1, 'PRODUTO ' || :C, 1, 1, CURRENT_DATE, 0, 0, :CU, :CU, :M, :V, 0, 0, 0, "
                 "0, 0, 0, 0)"),
             {{":C", codigo}, {":CU", custo}, {":M", margem}, {":V", venda}});
    }
    // Reads the stored price, not the grid's, with two decimals and a point: "16.00" here against
    // "16,00" on screen.
    QString venda(int codigo) {
        return paraMoeda(escalar("SELECT PR_VENDA FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}))
            .toString(2);
    }
};

TEST_F(TelasPrecoTest, AjustaPrecoVisualizaEAplicaANovaMargem) {
    produto(1, "12", "15", "20");
    produto(2, "10", "11", "9.0909");
    TFrmAjustaPreco f(*contexto);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_FALSE(f.btnAplicar->isEnabled());

    f.edtNovaMargem->setText("100");
    f.btnVisualizarClick();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Margem de lucro deve ser inferior a 100")));
    EXPECT_FALSE(f.btnAplicar->isEnabled());
    f.edtNovaMargem->setText("abc");
    f.btnVisualizarClick();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Margem de lucro inválida!")));

    // The margin is a share of the sale price, so price = cost / (1 - margin): 12 / 0.75 = 16,00
    // and 10 / 0.75 = 13,33. At 100 the divisor would be zero.
    f.edtNovaMargem->setText("25,00");
    f.btnVisualizarClick();
    EXPECT_TRUE(f.btnAplicar->isEnabled());
    EXPECT_EQ(f.DBGrid1->item(0, TFrmAjustaPreco::ColPrVendaNovo)->text(), "16,00");
    EXPECT_EQ(f.DBGrid1->item(1, TFrmAjustaPreco::ColPrVendaNovo)->text(), "13,33");
    // The answer is prepared before the click because the question is asked inside it. No must
    // leave the stored 15.00 alone, although the grid already previews 16,00.
    mensagens.responderNao();
    f.btnAplicarClick();
    EXPECT_EQ(venda(1), "15.00");
    mensagens.responderSim();
    f.btnAplicarClick();
    EXPECT_EQ(venda(1), "16.00");
    EXPECT_EQ(venda(2), "13.33");
    EXPECT_FALSE(f.btnAplicar->isEnabled()) << "the list reloads";

    // A sale price typed below the cost is refused and the row stays.
    f.DBGrid1->item(0, TFrmAjustaPreco::ColPrVenda)->setText("5,00");
    EXPECT_TRUE(
        mensagens.mostrou(QString::fromUtf8("O preço de custo do produto 1 - PRODUTO 1 é maior que o preço "
                                            "de venda!")));
    EXPECT_EQ(venda(1), "16.00");
    f.DBGrid1->item(0, TFrmAjustaPreco::ColPrVenda)->setText("17,50");
    EXPECT_EQ(venda(1), "17.50");
}

TEST_F(TelasPrecoTest, TabelaDePrecoExigeDescricao) {
    TfrmTabelaPreco f(*contexto);
    f.bbNovoClick();
    f.btnGravarClick();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Digite a Descrição!")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM TABELA_PRECO").toInt(), 0);
    f.edtDescricao->setText("ATACADO");
    f.edtAcrescimo->setText("2,5");
    f.btnGravarClick();
    // Only the description and the surcharge were typed; the active flag and company 1 are filled
    // in by the window.
    EXPECT_EQ(
        escalar("SELECT DESCRICAO || '/' || ACRESCIMO || '/' || ATIVO || '/' || FKEMPRESA FROM TABELA_PRECO")
            .toString(),
        "ATACADO/2.50/S/1");
}

} // namespace
} // namespace ortaga::test

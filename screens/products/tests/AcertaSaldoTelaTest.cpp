/*
 * Tests the window that recalculates product stock, once for each balance mode. The set-up gives
 * two products a stock of 40 and records one adjustment, for product 1 only. A run must therefore
 * replace the 40 of product 1 with the recorded quantity and bring product 2 down to zero.
 */
#include "TelasFixture.h"

#include "uAcertaSaldo.h"

#include <QProgressBar>
#include <QPushButton>

namespace ortaga::test {
namespace {

using catalogo::TipoSaldo;

class AcertaSaldoTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so without this test the
        // inserts would still run.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', 'S')");
        // The starting 40 differs from every expected result, so a column that was not rewritten
        // fails the test.
        for (int codigo : {1, 2})
            exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :C, 'ARROZ', 1, "
                 "CURRENT_DATE, 0, 0, 1, 0, 2, 0, 0, 40, 40, 0, 0, 0, 0)",
                 {{":C", codigo}});
        // Real quantity 7 and fiscal quantity 3 differ, so a mode that reads the wrong one is
        // noticed.
        exec("INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (1, 1, "
             "CURRENT_DATE, 'E', 7, 3)");
    }
    QString estoque(const char* coluna, int produto) {
        // The database formats the number with two decimals, so 7 is compared as the exact text
        // 7.00.
        return escalar(QStringLiteral("SELECT '' || CAST(%1 AS NUMERIC(18,2)) FROM PRODUTO WHERE CODIGO = :C")
                           .arg(QLatin1String(coluna)),
                       {{":C", produto}})
            .toString();
    }
};

// Each mode writes its own stock of every product, the bar ends full and the button is back.
TEST_F(AcertaSaldoTelaTest, ExecutarGravaOSaldoDoModo) {
    struct Caso {
        TipoSaldo tipo;
        const char* titulo;
        const char* coluna;
        const char* outra;
        const char* saldo;
    };
    for (const Caso& c :
         {Caso{TipoSaldo::Fiscal, "Estoque - Ajusta Saldo Fiscal", "QTD_FISCAL", "QTD_ATUAL", "3.00"},
          Caso{TipoSaldo::Real, "Estoque - Ajusta Saldo", "QTD_ATUAL", "QTD_FISCAL", "7.00"}}) {
        SCOPED_TRACE(c.titulo);
        TfrmAcertaSaldo f(dados->Conexao, c.tipo);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        mensagens.limpar();
        f.btnExecutar->click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Atualização concluída com sucesso!")));
        EXPECT_EQ(estoque(c.coluna, 1), QLatin1String(c.saldo));
        EXPECT_EQ(estoque(c.coluna, 2), QStringLiteral("0.00")) << "sem documentos";
        // The bar counts products: two rows give 2 of 2.
        EXPECT_EQ(f.ProgressBar1->value(), 2);
        EXPECT_EQ(f.ProgressBar1->maximum(), 2);
        EXPECT_TRUE(f.btnExecutar->isEnabled());
    }
    // The real mode ran last, so the fiscal 3.00 written by the first pass must still be there.
    EXPECT_EQ(estoque("QTD_FISCAL", 1), QStringLiteral("3.00")) << "o modo real não toca o fiscal";
}

// With no product nothing is written and no message is shown.
TEST_F(AcertaSaldoTelaTest, SemProdutosNadaAcontece) {
    exec("DELETE FROM PRODUTO");
    TfrmAcertaSaldo f(dados->Conexao, TipoSaldo::Real);
    mensagens.limpar();
    f.btnExecutar->click();
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f.btnExecutar->isEnabled());
}

} // namespace
} // namespace ortaga::test

/*
 * Checks three cash reports, each built from a FiltroRelatorioCaixa: movement with its balances,
 * card receipts, and the financial summary by account. SetUp provides a bank account, a register
 * account and three payment forms; each test adds the rows whose sums it checks.
 */
#include "RelatoriosCaixa.h"
#include "FinanceiroFixture.h"

namespace ortaga::test {
namespace {

using financeiro::FiltroRelatorioCaixa;
using financeiro::RelatoriosCaixa;

class RelatoriosCaixaTest : public FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        conta(10, "BANCO", "B");
        // Kind S marks the register account, whose rows the movement report leaves out.
        conta(20, "CAIXA PDV 1", "S");
        forma(1, "DINHEIRO", "D");
        forma(2, "CARTAO CREDITO", "C");
        forma(3, "CARTAO DEBITO", "E");
    }
};

// The balance before the period takes the list's filters: register rows stay out of both.
TEST_F(RelatoriosCaixaTest, SaldoAnteriorComOsFiltrosDaLista) {
    caixa(1, QDate(2026, 11, 10), "100.00", "0", 10);
    caixa(2, QDate(2026, 11, 11), "999.00", "0", 20); // a register's row
    caixa(3, QDate(2026, 12, 5), "50.00", "20.00", 10);
    caixa(4, QDate(2026, 12, 6), "70.00", "0", 20);
    RelatoriosCaixa s(conexao());
    FiltroRelatorioCaixa f;
    f.inicio = QDate(2026, 12, 1);
    f.fim = QDate(2026, 12, 31);
    auto m = s.movimento(f);
    ASSERT_EQ(m.linhas.size(), 1);
    EXPECT_EQ(m.saldoAnterior, v("100.00"));
    // 100 + 50 - 20 = 130. Counting the register would add 999 to the opening balance and 70 to
    // the period.
    EXPECT_EQ(m.saldoFinal, v("130.00"));
    f.conta = 10;
    // Company 2 has no rows, so the opening balance must follow the company filter and drop to
    // zero.
    f.empresa = 2;
    m = s.movimento(f);
    EXPECT_TRUE(m.linhas.isEmpty());
    EXPECT_TRUE(m.saldoAnterior.isZero());
    EXPECT_TRUE(m.saldoFinal.isZero()) << "an empty period has no final balance";
}

// Only money paid by card is card money, whatever the row's card mark says.
TEST_F(RelatoriosCaixaTest, CartaoSoFormasDeCartao) {
    // The three rows carry the same card mark, including the one paid in cash, so only the payment
    // form can tell them apart.
    for (const auto& [codigo, fpg] : {std::pair{1, 1}, {2, 2}, {3, 3}})
        caixa(codigo, QDate(2026, 12, 5), "10.00", "0", 10, QVariant(), {{"FPG", fpg}, {"ECARTAO", "C"}});
    RelatoriosCaixa s(conexao());
    FiltroRelatorioCaixa f;
    f.inicio = QDate(2026, 12, 1);
    f.fim = QDate(2026, 12, 31);
    const auto l = s.cartao(f);
    // Stops the test before the indexes below could go past the end of the list.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].codigo, 2);
    EXPECT_EQ(l[1].codigo, 3);
}

// "All companies" includes every company, codes above 100 too.
TEST_F(RelatoriosCaixaTest, ResumoDeTodasAsEmpresas) {
    empresa(150);
    caixa(1, QDate(2026, 12, 1), "40.00", "0", 10);
    caixa(2, QDate(2026, 12, 1), "60.00", "5.00", 10, QVariant(), {}, 150);
    RelatoriosCaixa s(conexao());
    FiltroRelatorioCaixa f;
    // This report takes a single date instead of a period; both rows are dated before it.
    f.data = QDate(2026, 12, 17);
    auto l = s.resumoFinanceiro(f);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].conta, QStringLiteral("BANCO"));
    // Both companies share account 10, so their rows add up: 40 + 60 - 5 = 95. Company 150 alone
    // gives 60 - 5 = 55.
    EXPECT_EQ(l[0].saldo, v("95.00"));
    f.empresa = 150;
    EXPECT_EQ(s.resumoFinanceiro(f)[0].saldo, v("55.00"));
}

} // namespace
} // namespace ortaga::test

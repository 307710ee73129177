/*
 * Checks the money rules and the reversals of Financeiro. The first tests call plain functions for
 * truncation, late days and interest; the rest seed titles, settlements, ledger and cash rows, run
 * one operation and read the rows back as joined text. Failure tests plant a trigger that breaks
 * the operation partway and then expect the state from before. Reversing a sale also removes a
 * remittance file, which a database rollback cannot bring back, so those tests follow the file
 * together with the transaction.
 */
#include "FinanceiroFixture.h"

#include "Financeiro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::test::FinanceiroTest;
using ortaga::test::v;

namespace {

// Cutting toward zero matters for negative amounts: -1.29 at one decimal becomes -1.2, where
// rounding down would give -1.3. A count outside 1 to 4 is treated as two decimals, so both 0 and
// 5 turn 7.899 into 7.89.
TEST(RegrasFinanceiras, TruncarCutsTowardZeroAtTheDecimalsItKnows) {
    struct Caso {
        int casas;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {1, "-1.29", "-1.2"},    {1, "1.29", "1.2"},   {2, "1.999", "1.99"}, {3, "2.34567", "2.345"},
        {4, "1.2345", "1.2345"}, {0, "7.899", "7.89"}, {5, "7.899", "7.89"}, {2, "-0.019", "-0.01"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Truncar(c.casas, v(c.valor)), v(c.esperado)) << c.casas << " " << c.valor;
}

// The grace decides whether a title counts as late but is not subtracted from the days. With 3
// days of grace, March 4 is 3 days after the due date and gives 0; March 5 is 4 days after it and
// gives 4, not 1.
TEST(RegrasFinanceiras, LateDaysStartAfterTheGraceAndCountFromTheDueDate) {
    const QDate vencimento(2026, 3, 1);
    struct Caso {
        int carencia;
        QDate hoje;
        int dias;
    } casos[] = {
        {0, QDate(2026, 3, 1), 0},  // due today
        {0, QDate(2026, 2, 20), 0}, // not due yet
        {0, QDate(2026, 3, 2), 1},  // a day late
        {3, QDate(2026, 3, 4), 0},  // last day of grace
        {3, QDate(2026, 3, 5), 4},  // grace over: every day since the due date
        {5, QDate(2026, 4, 1), 31},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DiasAtraso(c.carencia, vencimento, c.hoje), c.dias)
            << c.carencia << " " << c.hoje.toString().toStdString();
    // A title without a due date is not late.
    EXPECT_EQ(DiasAtraso(0, QDate(), QDate(2026, 3, 5)), 0);
    // A rate per day of delay, simple interest, not rounded.
    EXPECT_EQ(CalculaJuros(v("0.33"), 3, vencimento, QDate(2026, 3, 5)), v("1.32"));
    EXPECT_EQ(CalculaJuros(v("0"), 0, vencimento, QDate(2026, 3, 20)), Currency());
}

// The company row supplies 0.33 per day and 3 days of grace. Ten days late gives 3.30, two days
// are within the grace and give zero, and a company that does not exist gives zero instead of an
// error.
TEST_F(FinanceiroTest, InterestRateOfATitleFollowsTheCompanySettings) {
    Financeiro f(conexao());
    EXPECT_EQ(f.jurosTitulo(1, QDate(2026, 3, 1), QDate(2026, 3, 11)), v("3.30"));
    EXPECT_EQ(f.jurosTitulo(1, QDate(2026, 3, 1), QDate(2026, 3, 3)), Currency());
    EXPECT_EQ(f.jurosTitulo(99, QDate(2026, 3, 1), QDate(2026, 3, 11)), Currency());
}

// An empty table starts at 1. Row 41 is inserted with plain SQL, so the 42 shows that the next key
// is taken from the rows in the table.
TEST_F(FinanceiroTest, KeysContinueFromTheGreatestCode) {
    EXPECT_EQ(proximoCodigo(conexao(), "CAIXA"), 1);
    caixa(41, QDate(2026, 1, 2), "10", "0");
    EXPECT_EQ(proximoCodigo(conexao(), "CAIXA"), 42);
}

// Receivable title 1 of 100.00 with two settlements, each with its cash-book rows.
class EstornoReceberTest : public FinanceiroTest {
protected:
    // The title's totals are the sums of its settlements: 32 + 29 = 61 received, 2 + 0 interest, 0
    // + 1 discount. The FKRECEBER of a settlement names the title, but the FKRECEBER of a cash row
    // names the settlement, so cash rows 2 and 3 both belong to settlement 2.
    void SetUp() override {
        FinanceiroTest::SetUp();
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, VALOR, JUROS, DESCONTO, VRECEBIDO, "
             "VL_RESTANTE, "
             "SITUACAO, DATA_RECEBIMENTO, FLAG) VALUES (1, 1, 5, 100, 2, 1, 61, 42, 'P', '2026-03-10', 'S')");
        exec("INSERT INTO CRRECEBIMENTO (CODIGO, FKRECEBER, DATA, VALOR_PARCELA, JUROS, DESCONTO, "
             "VALOR_RECEBIDO, "
             "ID_SUBCAIXA) VALUES (1, 1, '2026-03-01', 100, 2, 0, 32, 7)");
        exec("INSERT INTO CRRECEBIMENTO (CODIGO, FKRECEBER, DATA, VALOR_PARCELA, JUROS, DESCONTO, "
             "VALOR_RECEBIDO, "
             "ID_SUBCAIXA) VALUES (2, 1, '2026-03-10', 70, 0, 1, 29, 8)");
        caixa(1, QDate(2026, 3, 1), "32", "0", 10, "CLIENTE", {{"FKRECEBER", 1}, {"TIPO_MOVIMENTO", "RE"}});
        caixa(2, QDate(2026, 3, 10), "29", "0", 10, "CLIENTE", {{"FKRECEBER", 2}, {"TIPO_MOVIMENTO", "RE"}});
        // The card fee has no TIPO_MOVIMENTO, so a reversal that picked cash rows by that column
        // would leave it behind.
        caixa(3, QDate(2026, 3, 10), "0", "0.87", 10, "CLIENTE - TAXA CARTÃO", {{"FKRECEBER", 2}});
    }
    // DATA_RECEBIMENTO is NULL after a reversal, and one NULL would turn the whole joined text
    // into NULL; COALESCE puts '-' in its place.
    QString titulo() {
        return texto(
            "SELECT VRECEBIDO || '|' || JUROS || '|' || DESCONTO || '|' || VL_RESTANTE || '|' || SITUACAO "
            "|| '|' || COALESCE(CAST(DATA_RECEBIMENTO AS VARCHAR(10)), '-') FROM CRECEBER WHERE CODIGO = 1");
    }
    // The title's figures plus the number of settlements and cash rows, in one text that can be
    // compared before and after an operation.
    QString estado() {
        return titulo() + " " + QString::number(contar("SELECT COUNT(*) FROM CRRECEBIMENTO")) + " " +
               QString::number(contar("SELECT COUNT(*) FROM CAIXA"));
    }
};

TEST_F(EstornoReceberTest, ReversalTakesTheSettlementAndItsMoneyAndRecomputesTheTitle) {
    Financeiro f(conexao());
    // Without a session argument it does not matter which register session received the money.
    f.estornarRecebimento(2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRRECEBIMENTO WHERE CODIGO = 2"), 0);
    // Both cash-book rows of that settlement go (income and card fee); the other settlement's stays.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FKRECEBER = 2"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FKRECEBER = 1"), 1);
    // 100 - (32 - 2 + 0) = 70 still open; partly received; the settlement date is cleared.
    EXPECT_EQ(titulo(), "32.00|2.00|0.00|70.00|P|-");

    // With no settlement left the title is back to its full amount and its status goes from P to
    // A.
    f.estornarRecebimento(1);
    EXPECT_EQ(titulo(), "0.00|0.00|0.00|100.00|A|-");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
    EXPECT_EQ(texto("SELECT FLAG FROM CRECEBER WHERE CODIGO = 1"),
              "S"); // the selection is not the reversal's
}

TEST_F(EstornoReceberTest, RefusedReversalsTouchNothing) {
    Financeiro f(conexao());
    const QString antes = estado();
    // The first case names a settlement that does not exist; the second names settlement 2,
    // received in session 8, from session 7.
    struct Caso {
        int recebimento;
        std::optional<int> sessao;
        const char* mensagem;
    } casos[] = {
        {9, std::nullopt, "Não existem parcelas para serem estornadas"},
        {2, 7, "Recebimento não foi feita por este caixa!"},
    };
    for (const Caso& c : casos) {
        // EXPECT_THROW would not look at the text, so the exception is caught here to compare its
        // message. ADD_FAILURE is reached when nothing was thrown.
        try {
            f.estornarRecebimento(c.recebimento, c.sessao);
            ADD_FAILURE() << c.mensagem;
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(estado(), antes);
    }
    f.estornarRecebimento(2, 8); // the register session that received it
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRRECEBIMENTO"), 1);
}

// The deletes have already run when the title update fails, so the unchanged state proves a
// rollback and not an early refusal.
TEST_F(EstornoReceberTest, AReversalThatFailsHalfwayLeavesEveryRowAsItWas) {
    const QString antes = estado();
    falharEm("CRECEBER", "BEFORE UPDATE"); // after the settlement and its cash rows were deleted
    Financeiro f(conexao());
    EXPECT_THROW(f.estornarRecebimento(2), ErroBanco);
    // A transaction left open would keep later work on this connection inside it.
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(estado(), antes);
}

// Payable title 1 of 100.00 with payments of 30 and 69.99. It is marked T although 0.01 is left.
// As with receivables, the FKPAGAR of a cash row holds the code of the payment, not of the title.
class EstornoPagarTest : public FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, VALOR, JUROS, DESCONTO, VLPAGO, VL_RESTANTE, "
             "SITUACAO, DATA_PAGAMENTO) VALUES (1, 1, 5, 100, 0, 0, 99.99, 0.01, 'T', '2026-03-10')");
        exec(
            "INSERT INTO CPPAGAMENTO (CODIGO, FKPAGAR, DATA, VALOR_PARCELA, JUROS, DESCONTO, VALOR_RECEBIDO) "
            "VALUES (1, 1, '2026-03-01', 100, 0, 0, 30)");
        exec(
            "INSERT INTO CPPAGAMENTO (CODIGO, FKPAGAR, DATA, VALOR_PARCELA, JUROS, DESCONTO, VALOR_RECEBIDO) "
            "VALUES (2, 1, '2026-03-10', 70, 0, 0, 69.99)");
        caixa(1, QDate(2026, 3, 1), "0", "30", 10, "FORNECEDOR", {{"FKPAGAR", 1}, {"TIPO_MOVIMENTO", "PA"}});
        caixa(2, QDate(2026, 3, 10), "0", "69.99", 10, "FORNECEDOR",
              {{"FKPAGAR", 2}, {"TIPO_MOVIMENTO", "PA"}});
    }
    QString titulo() {
        return texto(
            "SELECT VLPAGO || '|' || VL_RESTANTE || '|' || SITUACAO || '|' || DATA_PAGAMENTO FROM CPAGAR "
            "WHERE CODIGO = 1");
    }
};

// The open amount is again computed from what remains: 100 - 30 = 70. Unlike a receivable, whose
// settlement date is cleared, the title keeps its payment date, even after the last payment is
// gone.
TEST_F(EstornoPagarTest, ReversalTakesThePaymentAndItsCashRowAndKeepsThePaymentDate) {
    Financeiro f(conexao());
    f.estornarPagamento(2);
    EXPECT_EQ(titulo(), "30.00|70.00|P|2026-03-10");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FKPAGAR = 2"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FKPAGAR = 1"), 1);
    f.estornarPagamento(1);
    EXPECT_EQ(titulo(), "0.00|100.00|A|2026-03-10");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
    // estornarRecebimento throws for a code that does not exist, while this call returns quietly.
    f.estornarPagamento(1); // no such payment any more: nothing happens
    EXPECT_EQ(titulo(), "0.00|100.00|A|2026-03-10");
}

// The trigger stops the update of the title, and both payments and both cash rows must still be
// there, including those of payment 2.
TEST_F(EstornoPagarTest, AReversalThatFailsHalfwayLeavesEveryRowAsItWas) {
    falharEm("CPAGAR", "BEFORE UPDATE");
    Financeiro f(conexao());
    EXPECT_THROW(f.estornarPagamento(2), ErroBanco);
    EXPECT_EQ(titulo(), "99.99|0.01|T|2026-03-10");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CPPAGAMENTO"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 2);
}

// Two payments of the same person, each with its cash row. The cash rows are matched by
// FK_FICHA_CLI, so the row of payment 5 stays although the customer is the same.
TEST_F(FinanceiroTest, DeletingALedgerPaymentTakesItsCashRows) {
    exec("INSERT INTO PESSOA_CONTA (CODIGO, FKEMPRESA, FKPESSOA, ENTRADA, SAIDA) VALUES (4, 1, 5, 50, 0)");
    exec("INSERT INTO PESSOA_CONTA (CODIGO, FKEMPRESA, FKPESSOA, ENTRADA, SAIDA) VALUES (5, 1, 5, 20, 0)");
    caixa(1, QDate(2026, 3, 1), "50", "0", 10, "NOTA Nº4", {{"FK_FICHA_CLI", 4}});
    caixa(2, QDate(2026, 3, 1), "20", "0", 10, "NOTA Nº5", {{"FK_FICHA_CLI", 5}});
    Financeiro(conexao()).excluirLancamentoFicha(4);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PESSOA_CONTA"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FK_FICHA_CLI = 4"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FK_FICHA_CLI = 5"), 1);
}

TEST_F(FinanceiroTest, SelectionFlagsAreClearedPerCustomerAndPerSupplier) {
    exec("INSERT INTO CRECEBER (CODIGO, FKCLIENTE, VALOR, FLAG) VALUES (1, 5, 10, 'S')");
    exec("INSERT INTO CRECEBER (CODIGO, FKCLIENTE, VALOR, FLAG) VALUES (2, 6, 10, 'S')");
    exec("INSERT INTO CPAGAR (CODIGO, FKFORNECE, VALOR, FLAG) VALUES (1, 5, 10, 'S')");
    Financeiro f(conexao());
    f.limpaFlagCR(5);
    f.limpaFlagCP(5);
    // The inner ORDER BY puts the flags in code order: N for the title of customer 5, S for the
    // untouched one of customer 6.
    EXPECT_EQ(texto("SELECT LIST(FLAG, '') FROM (SELECT FLAG FROM CRECEBER ORDER BY CODIGO)"), "NS");
    EXPECT_EQ(texto("SELECT FLAG FROM CPAGAR"), "N");
}

// Sale 7 with its money in every table; sale 8 beside it must stay whole.
class EstornoVendaTest : public FinanceiroTest {
protected:
    // Each sale gets one cash row, two titles, one ledger debit and one remittance. The first
    // title (70 or 80) carries the file path and the UUID of the remittance; the second (71 or 81)
    // has neither. Sale 7 points to a file in the Boleto folder, sale 8 to one in a temporary
    // folder elsewhere.
    void SetUp() override {
        FinanceiroTest::SetUp();
        ASSERT_TRUE(QDir(pastaPrograma()).mkpath("Boleto"));
        remessa = QDir(pastaPrograma()).filePath("Boleto/CB010101.REM");
        escrever(remessa);
        ASSERT_TRUE(fora.isValid());
        arquivoFora = fora.filePath("importante.txt");
        escrever(arquivoFora);
        for (int venda : {7, 8}) {
            const QString uuid = QStringLiteral("UUID-%1").arg(venda);
            exec("INSERT INTO CBR_REMESSA (ID_CBR_REMESSA, ID_CBR_REMESSA_UUID, CANCELADA) VALUES (:I, :U, "
                 "'N')",
                 {{":I", venda}, {":U", uuid}});
            exec("INSERT INTO CRECEBER (CODIGO, FK_VENDA, VALOR, TIPO, REMESSA_ARQUIVO, ID_CBR_REMESSA_UUID) "
                 "VALUES (:C, :V, 50, 'B', :A, :U)",
                 {{":C", venda * 10},
                  {":V", venda},
                  {":A", venda == 7 ? remessa : arquivoFora},
                  {":U", uuid}});
            exec("INSERT INTO CRECEBER (CODIGO, FK_VENDA, VALOR) VALUES (:C, :V, 50)",
                 {{":C", venda * 10 + 1}, {":V", venda}});
            exec("INSERT INTO PESSOA_CONTA (CODIGO, FKVENDA, SAIDA) VALUES (:C, :V, 100)",
                 {{":C", venda}, {":V", venda}});
            caixa(venda, QDate(2026, 3, 1), "100", "0", 10, "VENDA", {{"FKVENDA", venda}});
        }
    }
    // Returns void because ASSERT_TRUE can be used only in such a function. The QFile closes when
    // it goes out of scope, so the file is complete on return.
    static void escrever(const QString& caminho) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("remessa\n");
    }
    // Cash rows, titles, ledger rows and the CANCELADA mark of the remittance. An untouched sale
    // reads "1 2 1 N", a reversed one "0 0 0 S".
    QString linhas(int venda) {
        const Parametros p{{":V", venda}};
        return QStringLiteral("%1 %2 %3 %4")
            .arg(contar("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = :V", p))
            .arg(contar("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = :V", p))
            .arg(contar("SELECT COUNT(*) FROM PESSOA_CONTA WHERE FKVENDA = :V", p))
            .arg(texto("SELECT CANCELADA FROM CBR_REMESSA WHERE ID_CBR_REMESSA = :V", p));
    }
    QString remessa;
    // Removes its folder and the file in it when the fixture of a test is destroyed.
    QTemporaryDir fora;
    QString arquivoFora;
};

// The remittance row itself is kept and just marked as cancelled, while the other rows of the sale
// are deleted.
TEST_F(EstornoVendaTest, ReversingASaleTakesAllItsMoneyAndCancelsItsRemittance) {
    Financeiro(conexao()).EstornaFinanceiro(7);
    EXPECT_EQ(linhas(7), "0 0 0 S");
    EXPECT_EQ(linhas(8), "1 2 1 N");
    EXPECT_FALSE(QFile::exists(remessa));
}

// Refusing the file does not stop the rest: the rows of sale 8 go and its remittance is cancelled,
// while the file stays.
TEST_F(EstornoVendaTest, ARemittancePathOutsideTheRemittanceFoldersIsNeverDeleted) {
    Financeiro f(conexao());
    f.EstornaFinanceiro(8);
    EXPECT_EQ(linhas(8), "0 0 0 S");
    EXPECT_TRUE(QFile::exists(arquivoFora));
    // Nor through a path that climbs out of the folder.
    f.DeletaRemessa(QDir(pastaPrograma()).filePath("Boleto/../Banco.ini"), "UUID-7");
    EXPECT_TRUE(QFile::exists(QDir(pastaPrograma()).filePath("Banco.ini")));
    EXPECT_EQ(texto("SELECT CANCELADA FROM CBR_REMESSA WHERE ID_CBR_REMESSA = 7"), "S");
}

// A deleted file does not come back with a rollback, so it may go only after the rows are
// committed. Here the deletion of the ledger row fails and the file must still exist.
TEST_F(EstornoVendaTest, ASaleReversalThatFailsHalfwayLeavesEveryRowAndFileAsItWas) {
    falharEm("PESSOA_CONTA", "BEFORE DELETE");
    EXPECT_THROW(Financeiro(conexao()).EstornaFinanceiro(7), ErroBanco);
    EXPECT_EQ(linhas(7), "1 2 1 N");
    EXPECT_TRUE(QFile::exists(remessa));
}

// Inside a caller's transaction (the closing of a sale) the file waits for that transaction: a later failure
// rolls the rows back and the file is still there; only the caller's commit removes it.
TEST_F(EstornoVendaTest, InsideACallersTransactionTheFileGoesOnlyWithItsCommit) {
    {
        // Leaving the block without commit() rolls back, which also has to drop the pending
        // removal of the file.
        Transacao t(conexao());
        Financeiro(conexao()).EstornaFinanceiro(7);
        EXPECT_TRUE(QFile::exists(remessa)) << "nothing is committed yet";
        // the caller fails later and leaves without committing
    }
    EXPECT_EQ(linhas(7), "1 2 1 N");
    EXPECT_TRUE(QFile::exists(remessa));

    Transacao t(conexao());
    // This Financeiro is a temporary, gone before t.commit() runs, so the pending removal has to
    // be kept somewhere that outlives it.
    Financeiro(conexao()).EstornaFinanceiro(7);
    EXPECT_TRUE(QFile::exists(remessa));
    t.commit();
    EXPECT_EQ(linhas(7), "0 0 0 S");
    EXPECT_FALSE(QFile::exists(remessa));
}

// Money received on a title is never deleted by a reversal: nothing is touched.
TEST_F(EstornoVendaTest, ASaleWithMoneyReceivedIsNotReversed) {
    // Title 71 is not the one with the file. Money received on one title is enough to refuse the
    // whole sale, including title 70 and its remittance.
    exec("UPDATE CRECEBER SET VRECEBIDO = 5 WHERE CODIGO = 71");
    try {
        Financeiro(conexao()).EstornaFinanceiro(7);
        ADD_FAILURE() << "reversed";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), ParcelasRecebidas);
    }
    EXPECT_EQ(linhas(7), "1 2 1 N");
    EXPECT_TRUE(QFile::exists(remessa));
}

// Sale 3 has a cash row and nothing else. Finding no titles, ledger rows or remittance is not an
// error, and the cash row still goes.
TEST_F(FinanceiroTest, ASaleReversalWorksWithoutTheRegisterMovementsTable) {
    caixa(1, QDate(2026, 3, 1), "100", "0", 10, "VENDA", {{"FKVENDA", 3}});
    Financeiro(conexao()).EstornaFinanceiro(3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
}

} // namespace

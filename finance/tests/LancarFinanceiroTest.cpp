/*
 * Tests the functions through which other code posts to the cash book, the receivables and the
 * customer ledger, and opens or closes a register shift. Each test fills a row object or a list of
 * columns, posts it, and reads the stored row back to see what was cut, rounded, defaulted or left
 * NULL. The functions take the connection as an argument, so a posting belongs to the transaction
 * open on it, which the rollback test shows.
 */
#include "FinanceiroFixture.h"

#include "LancarFinanceiro.h"

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::test::FinanceiroTest;
using ortaga::test::v;

namespace {

// The postings other families make through finance: each lands in the caller's transaction.
class LancarFinanceiroTest : public FinanceiroTest {
protected:
    // Account 10 gets the default type and account 12 the type S. The shift functions accept the
    // second and refuse the first.
    void SetUp() override {
        FinanceiroTest::SetUp();
        conta(10, "CAIXA GERAL");
        conta(12, "PDV 1", "S");
    }
    // A table or column name cannot be a bound parameter, so both are put into the SQL text. The
    // raw QVariant is returned so that a test can tell NULL from 0.
    QVariant coluna(const char* tabela, int codigo, const char* nome) {
        return escalar(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = :C")
                           .arg(QLatin1String(nome), QLatin1String(tabela)),
                       {{":C", codigo}});
    }
};

// Plan, card, method and register fields are not set here and must arrive as NULL. The sale is not
// set either, but is stored as 0, so the test checks both its value and that it is not NULL.
TEST_F(LancarFinanceiroTest, ACashRowStoresEmptyKeysAsNullAndKeepsTheSaleZero) {
    LancamentoCaixa l;
    l.empresa = 1;
    l.usuario = 3;
    l.emissao = QDate(2026, 3, 2);
    l.doc = "ABRE";
    // Longer than the column takes: the posting cuts it to 150 characters instead of failing.
    l.historico = QString(200, QLatin1Char('H'));
    l.entrada = v("10.50");
    l.tipoMovimento = "VA";
    l.conta = 10;
    const int codigo = lancarCaixa(conexao(), l);
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(moeda("SELECT ENTRADA FROM CAIXA WHERE CODIGO = :C", {{":C", codigo}}), v("10.50"));
    EXPECT_EQ(texto("SELECT HISTORICO FROM CAIXA WHERE CODIGO = :C", {{":C", codigo}}).size(), 150);
    EXPECT_EQ(coluna("CAIXA", codigo, "FKVENDA").toInt(), 0);
    EXPECT_FALSE(coluna("CAIXA", codigo, "FKVENDA").isNull());
    for (const char* nulo : {"FKPLANO", "ECARTAO", "FK_CARTAO", "FPG", "ID_SUBCAIXA", "RESUMO_CAIXA"})
        EXPECT_TRUE(coluna("CAIXA", codigo, nulo).isNull()) << nulo;
    EXPECT_EQ(coluna("CAIXA", codigo, "DT_CADASTRO").toDate(), QDate::currentDate());
    EXPECT_EQ(coluna("CAIXA", codigo, "TRANSFERENCIA").toInt(), 0);
    // The sale's rows are replaced by kind, history, account and method: a deposit of the same kind and
    // history into another account, or of another method, stays.
    l.venda = 40;
    l.historico = "VENDA Nº40 DINHEIRO";
    l.tipoMovimento = "DP";
    lancarCaixa(conexao(), l, ChaveLancamento::EmBloco);
    l.tipoMovimento = "CC";
    lancarCaixa(conexao(), l, ChaveLancamento::EmBloco);
    l.tipoMovimento = "DP";
    l.conta = 6;
    l.forma = 5;
    lancarCaixa(conexao(), l, ChaveLancamento::EmBloco);
    l.conta = 10;
    lancarCaixa(conexao(), l, ChaveLancamento::EmBloco);
    // Method 0 matches the row posted without a method, which is stored as NULL. Just the first of
    // the four fits, so 3 remain, 2 of them DP, and a second call finds nothing.
    EXPECT_EQ(apagarCaixaVenda(conexao(), 40, "DP", "VENDA Nº40 DINHEIRO", 10, 0), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 40"), 3);
    EXPECT_EQ(apagarCaixaVenda(conexao(), 40, "DP", "VENDA Nº40 DINHEIRO", 10, 0), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 40 AND TIPO_MOVIMENTO = 'DP'"), 2);
}

// Finance's own postings name their columns: only those are written (no column of the sale's postings
// creeps in), a key the caller took is kept, and a change of the row writes only what it names.
TEST_F(LancarFinanceiroTest, AFinanceRowWritesTheColumnsItNamesWithItsOwnOrTheCallersKey) {
    const int codigo =
        lancarLinhaCaixa(conexao(), {{QStringLiteral("EMPRESA"), 1},
                                     {QStringLiteral("ENTRADA"), QStringLiteral("7.25")},
                                     {QStringLiteral("FK_DEVOLUCAO"), 9},
                                     {QStringLiteral("HISTORICO"), QStringLiteral("O'BRIEN; --")}});
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(moeda("SELECT ENTRADA FROM CAIXA WHERE CODIGO = :C", {{":C", codigo}}), v("7.25"));
    EXPECT_EQ(texto("SELECT HISTORICO FROM CAIXA WHERE CODIGO = :C", {{":C", codigo}}), "O'BRIEN; --");
    // lancarCaixa stores 0 in FKVENDA and TRANSFERENCIA and fills DT_CADASTRO; here they stay NULL
    // because the caller did not name them.
    for (const char* nulo : {"FKVENDA", "DT_CADASTRO", "TRANSFERENCIA", "FKCONTA"})
        EXPECT_TRUE(coluna("CAIXA", codigo, nulo).isNull()) << nulo;
    // Well past the key just used, so a key the function made by itself would not match it by
    // chance.
    const int dada = codigo + 50;
    EXPECT_EQ(lancarLinhaCaixa(conexao(), {{QStringLiteral("CODIGO"), dada},
                                           {QStringLiteral("EMPRESA"), 1},
                                           {QStringLiteral("DOC"), QStringLiteral("TRF.%1").arg(dada)}}),
              dada);
    // DOC is not named in the change, so it must still hold TRF. and the key afterwards.
    alterarLinhaCaixa(conexao(), dada, {{QStringLiteral("SAIDA"), QStringLiteral("3")}});
    // The cast fixes two decimals, so the amount 3 reads as 3.00 in the joined text.
    EXPECT_EQ(texto("SELECT DOC || '|' || CAST(SAIDA AS NUMERIC(9, 2)) FROM CAIXA WHERE CODIGO = :C",
                    {{":C", dada}}),
              QStringLiteral("TRF.%1|3.00").arg(dada));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 2);
}

TEST_F(LancarFinanceiroTest, ReceivableAndLedgerDebitAreOpenAndGoWithTheCallersRollback) {
    {
        // No commit() follows, so the end of the block rolls back both postings. The checks inside
        // it use the same connection and therefore see the rows before that.
        Transacao t(conexao());
        TituloReceber r;
        r.empresa = 1;
        // 19 characters; the stored DOC keeps the first 15.
        r.doc = "40-1/2-LONGO-DEMAIS";
        // Rounded to cents with the half going up: 33.335 is stored as 33.34, and the whole amount
        // is still open.
        r.valor = v("33.335");
        r.vencimento = QDate(2026, 4, 2);
        r.historico = "REF.VENDA Nº40";
        r.forma = 3;
        r.venda = 40;
        const int titulo = lancarReceber(conexao(), r);
        EXPECT_EQ(texto("SELECT SITUACAO FROM CRECEBER WHERE CODIGO = :C", {{":C", titulo}}), "A");
        EXPECT_EQ(moeda("SELECT VL_RESTANTE FROM CRECEBER WHERE CODIGO = :C", {{":C", titulo}}), v("33.34"));
        EXPECT_EQ(texto("SELECT DOC FROM CRECEBER WHERE CODIGO = :C", {{":C", titulo}}).size(), 15);
        EXPECT_TRUE(coluna("CRECEBER", titulo, "FKCLIENTE").isNull());
        DebitoFichaCliente d;
        d.empresa = 1;
        d.documento = "40";
        d.historico = "REF.A VENDA Nº40";
        d.valor = v("12");
        d.venda = 40;
        const int debito = lancarFichaCliente(conexao(), d, ChaveLancamento::EmBloco);
        // The debit of a sale is stored as blocked. The customer ledger refuses to change such a
        // row by hand.
        EXPECT_EQ(texto("SELECT BLOQUEADO FROM PESSOA_CONTA WHERE CODIGO = :C", {{":C", debito}}), "S");
        EXPECT_EQ(moeda("SELECT SAIDA FROM PESSOA_CONTA WHERE CODIGO = :C", {{":C", debito}}), v("12"));
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PESSOA_CONTA"), 0);
}

// The arguments after the connection are account, lot and user. A refusal is a false result, not
// an exception, and leaves the shift as it was: after the two failed closings the right lot and
// user can still close it.
TEST_F(LancarFinanceiroTest, AShiftOpensOnceAndClosesOnlyForItsUserAndLot) {
    EXPECT_FALSE(abrirTurnoCaixa(conexao(), 10, 5, 3)) << "not a register";
    EXPECT_TRUE(abrirTurnoCaixa(conexao(), 12, 5, 3));
    EXPECT_FALSE(abrirTurnoCaixa(conexao(), 12, 6, 4)) << "already open";
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE CODIGO = 12"), "A");
    EXPECT_FALSE(fecharTurnoCaixa(conexao(), 12, 5, 4)) << "another user";
    EXPECT_FALSE(fecharTurnoCaixa(conexao(), 12, 6, 3)) << "another shift";
    EXPECT_TRUE(fecharTurnoCaixa(conexao(), 12, 5, 3));
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE CODIGO = 12"), "F");
    // Closing also clears the lot. contar reads a NULL as 0, so this accepts either.
    EXPECT_EQ(contar("SELECT LOTE FROM CONTAS WHERE CODIGO = 12"), 0);
}

} // namespace

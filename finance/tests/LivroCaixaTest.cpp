/*
 * Runs the cash book against the database of the fixture and compares whole results as short
 * joined strings. SetUp stores five rows; a test builds a LivroCaixa on the fixture's connection,
 * narrows the March filter and reads the list, the totals or the summary from it. Other tests ask
 * for the refusals on automatic rows and then save or delete, checking the table by SQL. Codes 1
 * to 5 are taken by SetUp, so rows added by a test start at 6. The plain TEST cases need no rows
 * and cover labels, period input and the report heading.
 */
#include "FinanceiroFixture.h"

#include "LivroCaixa.h"

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::test::FinanceiroTest;
using ortaga::test::v;

namespace {

// Company 1: a cash account, a bank and a register; a credit and a debit entry; three payment methods. One
// row before March and three in March (one without history nor document, one on the register); a row of
// company 2 in March that no list of company 1 may show.
class LivroCaixaTest : public FinanceiroTest {
protected:
    // The expected strings below come from these amounts. Before March there is 100 in; in March
    // 50 + 10.50 = 60.50 comes in and 20 goes out, so the closing balance is 100 + 60.50 - 20 =
    // 140.50. Changing a row here changes most tables in this file.
    void SetUp() override {
        FinanceiroTest::SetUp();
        empresa(2);
        conta(10, "CAIXA GERAL");
        conta(11, "BANCO DO BRASIL", "B");
        conta(12, "PDV 1", "S");
        plano(1, "VENDAS", "C");
        plano(2, "DESPESAS", "D");
        forma(1, "DINHEIRO", "D");
        forma(2, "CARTAO", "C");
        // Kinds F and N serve the pick-list test, which expects both forms to be left out.
        forma(3, "CREDITO LOJA", "F");
        forma(4, "NOTINHA", "N");
        caixa(1, QDate(2026, 2, 10), "100", "0", 10, "SALDO INICIAL");
        caixa(2, QDate(2026, 3, 2), "50", "0", 10, "VENDA BALCAO",
              {{"DOC", "NF-1"}, {"FPG", 1}, {"FKPLANO", 1}});
        // The null history and absent document make this row sort first on those columns and show
        // whether a search drops null values.
        caixa(3, QDate(2026, 3, 5), "0", "20", 11, QVariant(), {{"FPG", 2}, {"FKPLANO", 2}});
        caixa(4, QDate(2026, 3, 6), "10.5", "0", 12, "ABERTURA", {{"DOC", "ABRE"}, {"FPG", 1}});
        // Dated between rows 2 and 3 and far larger than them, so a query that forgets the company
        // shows up in the list as well as in the sums.
        caixa(5, QDate(2026, 3, 3), "999", "0", 10, "OUTRA EMPRESA", {}, 2);
    }

    // Both ends of the period count. No sort column is set, so the defaults of the filter must
    // give the order 2, 3, 4, on which RowsCarryTheNamesAndExactAmounts relies when it reads rows
    // by index.
    FiltroCaixa marco() const {
        FiltroCaixa f;
        f.empresa = 1;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        return f;
    }
    // Joins the codes in list order, so one comparison checks which rows came back and how they
    // are sorted. An empty list gives empty text.
    static QString codigos(const Lancamentos& l) {
        QStringList r;
        for (int i = 0; i < l.quantidade(); ++i)
            r << l.valor(i, "CODIGO").toString();
        return r.join(',');
    }
    // Opening balance, in, out and closing balance, in that order and with a decimal comma. Only
    // the last is worked out by saldo(); the others are fields.
    static QString totais(const TotaisCaixa& t) {
        return t.saldoAnterior.toBrazilian(2) + " " + t.entradas.toBrazilian(2) + " " +
               t.saidas.toBrazilian(2) + " " + t.saldo().toBrazilian(2);
    }
};

// With no rows in the period the sums must be zero, while the opening balance still carries
// everything before it: 100 + 60.50 - 20 = 140.50.
TEST_F(LivroCaixaTest, AnEmptyPeriodShowsZeroesAndThePreviousBalance) {
    LivroCaixa livro(conexao());
    FiltroCaixa f = marco();
    f.inicio = QDate(2026, 4, 1);
    f.fim = QDate(2026, 4, 30);
    EXPECT_EQ(livro.lancamentos(f).quantidade(), 0);
    EXPECT_EQ(totais(livro.totais(f)), "140,50 0,00 0,00 140,50");
    // Before any row: nothing at all.
    f.inicio = QDate(2025, 1, 1);
    f.fim = QDate(2025, 1, 31);
    EXPECT_EQ(totais(livro.totais(f)), "0,00 0,00 0,00 0,00");
}

// The list and its balances follow the same filters; the sort column alone filters nothing, and typed text
// reaches the database only as a bound value.
TEST_F(LivroCaixaTest, ListAndBalancesFollowTheSameFilters) {
    // The search narrows the opening balance too. Code 3 leaves out row 1, so the opening falls
    // from 100,00 to 0,00 and the balance is 0 - 20 = -20,00. History "saldo" works the other way:
    // no March row matches, but row 1 does whatever the letter case, so 100,00 stays.
    struct Caso {
        ColunaCaixa coluna;
        // Unusable text is treated by column: "x" as a code finds nothing, "x'y" as an amount is
        // ignored and leaves the full list, and text on the date column has no effect. Blanks
        // alone count as an empty search. A percent sign is an ordinary character; as a wildcard
        // it would find rows 2 and 4 by their documents.
        const char* busca;
        // False matches from the start of the text only: "BALCAO" finds nothing in "VENDA BALCAO"
        // until this is true.
        bool porParte;
        // Zero means no account filter. Account 11 keeps row 3 alone, and its opening balance is
        // zero because row 1 belongs to account 10.
        int conta;
        // An amount search is a lower limit. "10,5" keeps row 4 with exactly 10.50 and row 2 with
        // 50, sorted by amount; row 1 with 100 still counts in the opening, so the balance is 100
        // + 60.50 = 160.50.
        const char* linhas;
        const char* totais; // previous balance, in, out, balance
    } casos[] = {
        {ColunaCaixa::Codigo, "", false, 0, "2,3,4", "100,00 60,50 20,00 140,50"},
        {ColunaCaixa::Codigo, "", false, 11, "3", "0,00 0,00 20,00 -20,00"},
        {ColunaCaixa::Codigo, "3", false, 0, "3", "0,00 0,00 20,00 -20,00"},
        {ColunaCaixa::Codigo, "x", false, 0, "", "0,00 0,00 0,00 0,00"},
        {ColunaCaixa::Emissao, "05/03/2026", false, 0, "2,3,4", "100,00 60,50 20,00 140,50"},
        // Sorting by history with an empty search keeps the rows without history.
        {ColunaCaixa::Historico, "", false, 0, "3,4,2", "100,00 60,50 20,00 140,50"},
        {ColunaCaixa::Historico, "  ", false, 0, "3,4,2", "100,00 60,50 20,00 140,50"},
        {ColunaCaixa::Historico, "VENDA", false, 0, "2", "0,00 50,00 0,00 50,00"},
        {ColunaCaixa::Historico, "BALCAO", false, 0, "", "0,00 0,00 0,00 0,00"},
        {ColunaCaixa::Historico, "BALCAO", true, 0, "2", "0,00 50,00 0,00 50,00"},
        {ColunaCaixa::Historico, "saldo", false, 0, "", "100,00 0,00 0,00 100,00"},
        {ColunaCaixa::Documento, "NF-", false, 0, "2", "0,00 50,00 0,00 50,00"},
        {ColunaCaixa::Documento, "x'y", false, 0, "", "0,00 0,00 0,00 0,00"},
        {ColunaCaixa::Documento, "%", true, 0, "", "0,00 0,00 0,00 0,00"},
        {ColunaCaixa::Plano, "DESP", false, 0, "3", "0,00 0,00 20,00 -20,00"},
        {ColunaCaixa::Conta, "BANCO", false, 0, "3", "0,00 0,00 20,00 -20,00"},
        {ColunaCaixa::Conta, "GERAL", true, 0, "2", "100,00 50,00 0,00 150,00"},
        // Amounts typed with the decimal comma are numbers: at least 10,50.
        {ColunaCaixa::Entrada, "10,5", false, 0, "4,2", "100,00 60,50 0,00 160,50"},
        {ColunaCaixa::Entrada, "1.000,00", false, 0, "", "0,00 0,00 0,00 0,00"},
        {ColunaCaixa::Entrada, "x'y", false, 0, "3,4,2", "100,00 60,50 20,00 140,50"},
        {ColunaCaixa::Saida, "20", false, 0, "3", "0,00 0,00 20,00 -20,00"},
    };
    LivroCaixa livro(conexao());
    for (const Caso& c : casos) {
        FiltroCaixa f = marco();
        f.coluna = c.coluna;
        f.busca = QString::fromUtf8(c.busca);
        f.pesquisaPorParte = c.porParte;
        f.conta = c.conta;
        // Names the failing case, since many cases share the same two checks.
        const QString rotulo = tituloColuna(c.coluna) + " [" + f.busca + "] " + QString::number(c.conta);
        EXPECT_EQ(codigos(livro.lancamentos(f)), c.linhas) << rotulo.toStdString();
        EXPECT_EQ(totais(livro.totais(f)), c.totais) << rotulo.toStdString();
    }
}

TEST_F(LivroCaixaTest, EachColumnSortsBothWays) {
    LivroCaixa livro(conexao());
    FiltroCaixa f = marco();
    // The first index is the numeric value of ColunaCaixa, so the pairs must stand in the order of
    // the enum, and a new column needs a pair of its own. Null texts come first ascending and last
    // descending. In the last pair rows 2 and 4 tie on zero and stay 2 before 4 both ways, so the
    // tie-break does not turn with the sort.
    const char* const esperado[QuantidadeColunasCaixa][2] = {
        {"2,3,4", "4,3,2"}, {"2,3,4", "4,3,2"}, {"3,4,2", "2,4,3"}, {"3,4,2", "2,4,3"},
        {"4,3,2", "2,3,4"}, {"3,2,4", "4,2,3"}, {"3,4,2", "2,4,3"}, {"2,4,3", "3,2,4"},
    };
    for (int c = 0; c < QuantidadeColunasCaixa; ++c)
        for (int d = 0; d < 2; ++d) {
            f.coluna = static_cast<ColunaCaixa>(c);
            f.decrescente = d == 1;
            EXPECT_EQ(codigos(livro.lancamentos(f)), esperado[c][d]) << c << " " << d;
        }
}

// Indexes 0, 1 and 2 are rows 2, 3 and 4.
TEST_F(LivroCaixaTest, RowsCarryTheNamesAndExactAmounts) {
    const Lancamentos l = LivroCaixa(conexao()).lancamentos(marco());
    ASSERT_EQ(l.quantidade(), 3);
    EXPECT_EQ(l.valor(0, "VIRTUAL_PLANO").toString(), "VENDAS");
    EXPECT_EQ(l.valor(0, "VIRTUAL_CONTA").toString(), "CAIXA GERAL");
    // Read as Currency and compared exactly, not as a floating-point number.
    EXPECT_EQ(l.valor(2, "ENTRADA").value<Currency>(), v("10.50"));
    EXPECT_TRUE(l.colunas.contains("VIRTUAL_CONTA2"));
    // A null history must reach the caller as null, not as empty text.
    EXPECT_TRUE(l.valor(1, "HISTORICO").isNull());
}

TEST_F(LivroCaixaTest, SummaryByPaymentKindCoversThePeriodOfTheCompany) {
    // A row without a payment form must still be counted. It gets a line of its own, with empty
    // kind and label, ahead of the others.
    caixa(6, QDate(2026, 3, 7), "5", "0", 11, "SEM FORMA");
    const QList<ResumoForma> r = LivroCaixa(conexao()).resumoPorForma(marco());
    QStringList linhas;
    // Rows are grouped by kind, not by form name: the C line shows the label of the kind, not
    // "CARTAO". Cash adds rows 2 and 4, 50 + 10.50 = 60,50; the February row and the row of
    // company 2 stay out.
    for (const ResumoForma& l : r)
        linhas << l.tipo.toString() + "|" + l.rotulo + "|" + l.entrada.toBrazilian(2) + "|" +
                      l.saida.toBrazilian(2);
    EXPECT_EQ(linhas,
              QStringList({"||5,00|0,00", "C|CARTÃO DE CRÉDITO|0,00|20,00", "D|DINHEIRO|60,50|0,00"}));
}

// The letter P means one thing in the cash summary and another in the payment kinds, so the two
// label functions cannot replace each other. A kind the summary does not name gives empty text.
TEST(RotulosResumo, TheSummaryNamesItsOwnKinds) {
    EXPECT_EQ(rotuloResumoCaixa("P"), "VALE PRESENTE");
    EXPECT_EQ(rotuloResumoCaixa("R"), "VALE REFEIÇÃO");
    EXPECT_EQ(rotuloResumoCaixa("N"), "");
    EXPECT_EQ(descricao(*tipoFormaPorCodigo("P")), "PIX");
}

TEST(PeriodoCaixa, ThePeriodIsReadOrRefused) {
    // Today is passed in, so the results do not depend on the clock. An end date equal to today is
    // accepted; the next day is refused.
    const QDate hoje(2026, 3, 20);
    struct Caso {
        const char* inicio;
        const char* fim;
        const char* mensagem; // empty: accepted
        // Tells which of the two fields the user must return to: the start for an unreadable date
        // there, the end when the order or the limit is broken. It is compared only for refused
        // periods.
        bool focoNoFim;
    } casos[] = {
        {"01/03/2026", "20/03/2026", "", true},
        {"01/03/2026", "01/03/2026", "", true},
        {"  /  /    ", "20/03/2026", "Intervalo de datas inválido.", false},
        {"31/02/2026", "20/03/2026", "Intervalo de datas inválido.", false},
        {"10/03/2026", "09/03/2026", "Data final não pode ser menor que a inicial", true},
        {"01/03/2026", "21/03/2026", "Data final não pode ser maior que a data atual", true},
    };
    for (const Caso& c : casos) {
        Periodo p;
        const auto erro = lerPeriodo(c.inicio, c.fim, hoje, p);
        if (*c.mensagem == 0) {
            EXPECT_FALSE(erro) << c.inicio;
            EXPECT_EQ(p.inicio.toString("dd/MM/yyyy"), c.inicio);
        } else {
            // Must stop the test on failure, because erro is dereferenced next.
            ASSERT_TRUE(erro) << c.inicio;
            EXPECT_EQ(erro->mensagem, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(erro->focoNoFim, c.focoNoFim) << c.inicio;
        }
    }
}

// The filter part appears only when there is search text; the sort column is named in both cases.
TEST(PeriodoCaixa, ReportParameterNamesPeriodFilterAndSort) {
    const QDate a(2026, 3, 1), b(2026, 3, 31);
    EXPECT_EQ(parametroRelatorio(a, b, "", ColunaCaixa::Codigo),
              "PERÍODO DE 01/03/2026 ATÉ 31/03/2026  | ORDENADO: Código");
    EXPECT_EQ(parametroRelatorio(a, b, "VENDA", ColunaCaixa::Historico),
              "PERÍODO DE 01/03/2026 ATÉ 31/03/2026  | FILTRO:VENDA | ORDENADO: Histórico");
}

TEST_F(LivroCaixaTest, AutomaticRowsAreRefusedInOrder) {
    // Payment 9 belongs to payable 33. The change message for row 26 must show 33, so the number
    // is looked up through this table rather than taken from FKPAGAR.
    exec("INSERT INTO CPPAGAMENTO (CODIGO, FKPAGAR) VALUES (9, 33)");
    // Change and deletion are judged separately. A locked row or one on a register account cannot
    // be changed but may be deleted, while a cash summary row is the reverse. Row 23 has both a
    // purchase and a sale, and the purchase is reported because it is tested first.
    struct Caso {
        int codigo;
        Parametros extras;
        int conta;
        const char* alteracao;
        const char* exclusao;
        // Applies to the deletion refusal only; the refusals to change in this table all expect
        // false. A purchase is refused without the error mark, a sale with it.
        bool erro;
    } casos[] = {
        {20, {}, 10, "", "", false},
        {21, {{"BLOQUEADO", "S"}}, 10, "Não é possivel alterar lançamento automático!", "", false},
        {22, {{"TRANSFERENCIA", 22}}, 10, "Não é possivel alterar transferência!", "", false},
        {23,
         {{"FKCOMPRA", 5}, {"FKVENDA", 6}},
         10,
         "Lançamento gerado pela Compra nº 5\r\nNão pode ser alterado por esta tela!\r\nÉ necessário alterar "
         "a compra!",
         "Lançamento gerado pela COMPRA Nº5\r\nNão pode ser excluida por esta tela!\r\nÉ necessário Cancelar "
         "a Compra!",
         false},
        {24,
         {{"FKVENDA", 6}},
         10,
         "Lançamento gerado pela venda nº 6\r\nNão pode ser alterado por esta tela!\r\nÉ necessário alterar "
         "a venda!",
         "Lançamento gerado pela VENDA Nº6\r\nNão pode ser excluida por esta tela!\r\nÉ necessário Cancelar "
         "a Venda!",
         true},
        {25,
         {{"FKRECEBER", 7}},
         10,
         "Lançamento gerado pelo contas receber nº 7\r\nNão pode ser alterado por esta tela!\r\nÉ necessário "
         "alterar o recebimento!",
         "Lançamento gerado pelo CONTAS RECEBER,\r\nNão pode ser excluida por esta tela!\r\nÉ necessário "
         "Cancelar o "
         "Recebimento!",
         true},
        {26,
         {{"FKPAGAR", 9}},
         10,
         "Lançamento gerado pelo contas pagar nº 33\r\nNão pode ser alterado por esta tela!\r\nÉ necessário "
         "alterar o pagamento!",
         "Lançamento gerado pelo CONTAS PAGAR \r\nNão pode ser excluida por esta tela!\r\nÉ necessário "
         "Cancelar o "
         "Pagamento!",
         true},
        {27, {{"RESUMO_CAIXA", "S"}}, 10, "", "Resumo caixa não pode ser apagado!", true},
        {28,
         {},
         12,
         "Conta é SubCaixa!\r\nNão é permitido inserir dados manualmente nesta conta!",
         "",
         false},
    };
    LivroCaixa livro(conexao());
    for (const Caso& c : casos) {
        caixa(c.codigo, QDate(2026, 3, 9), "1", "0", c.conta, "X", c.extras);
        const Recusa a = livro.recusaAlteracao(c.codigo);
        const Recusa e = livro.recusaExclusao(c.codigo);
        EXPECT_EQ(a.mensagem, QString::fromUtf8(c.alteracao)) << c.codigo;
        EXPECT_FALSE(a.erro) << c.codigo;
        EXPECT_EQ(e.mensagem, QString::fromUtf8(c.exclusao)) << c.codigo;
        EXPECT_EQ(e.erro, c.erro) << c.codigo;
        // Asking first is not required for protection: excluir repeats the check itself, throws,
        // and leaves the row in the table.
        if (e) {
            EXPECT_THROW(livro.excluir(c.codigo), Erro);
            EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE CODIGO = :C", {{":C", c.codigo}}), 1);
        }
    }
    // A code that does not exist is refused with its own message instead of passing as an unlocked
    // row.
    EXPECT_EQ(livro.recusaAlteracao(99).mensagem, "Não exite lançamento para ser alterado!");
    EXPECT_EQ(livro.recusaExclusao(99).mensagem, "Não existe lançamento para ser excluído!");
}

TEST_F(LivroCaixaTest, DeletingEitherRowOfATransferDeletesBoth) {
    caixa(30, QDate(2026, 3, 9), "0", "40", 10, "TRANSFERÊNCIA P/ BANCO", {{"TRANSFERENCIA", 30}});
    // Both rows hold the code of the first one in TRANSFERENCIA. Deleting 31, which is not that
    // code, shows that the pair is found through the shared value.
    caixa(31, QDate(2026, 3, 9), "40", "0", 11, "TRANSFERÊNCIA - CAIXA", {{"TRANSFERENCIA", 30}});
    caixa(32, QDate(2026, 3, 9), "1", "0", 10, "AUTOMATICO", {{"BLOQUEADO", "S"}});
    LivroCaixa livro(conexao());
    livro.excluir(31);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE TRANSFERENCIA = 30"), 0);
    livro.excluir(32); // a locked row with no origin may go
    livro.excluir(3);
    // Five rows from SetUp and three added make eight; the transfer removes two, and rows 32 and 3
    // one each, which leaves four.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 4);
}

// The nature of the plan decides which amount is kept. With debit plan 2 the 30 typed as income is
// dropped and only 12.34 is stored, as an expense.
TEST_F(LivroCaixaTest, HandMadeRowsFollowThePlanOfTheirEntry) {
    LivroCaixa livro(conexao());
    const QDate hoje(2026, 3, 20);
    LancamentoManual l;
    l.empresa = 1;
    l.emissao = QDate(2026, 3, 15);
    l.documento = " nf 77 ";
    l.historico = "compra de material de limpeza para a loja do centro da cidade";
    l.plano = 2; // debit
    l.conta = 10;
    l.forma = 1;
    l.entrada = v("30");
    l.saida = v("12.34");
    // An empty result means the row was stored. The code is still unset here, so gravar inserts
    // and writes the new code back into l.
    ASSERT_FALSE(livro.gravar(l, hoje));
    EXPECT_EQ(l.codigo, 6);
    // COALESCE is needed because one null would turn the whole joined text into null. The text
    // also shows that the document is trimmed, both texts are put in capitals, the history is cut
    // to 50 characters, and the registration date is today rather than the issue date.
    EXPECT_EQ(texto("SELECT TIPO_MOVIMENTO || '|' || ENTRADA || '|' || SAIDA || '|' || DOC || '|' || "
                    "HISTORICO || '|' "
                    "|| DT_CADASTRO || '|' || EMPRESA || '|' || COALESCE(BLOQUEADO, '-') FROM CAIXA WHERE "
                    "CODIGO = 6"),
              "DD|0.00|12.34|NF 77|COMPRA DE MATERIAL DE LIMPEZA PARA A LOJA DO CENTR|2026-03-20|1|-");

    // Changed to a credit entry: the money goes in and the row becomes income.
    l.plano = 1;
    // The expense is not cleared here, yet SAIDA must be stored as 0.00.
    l.entrada = v("45.10");
    ASSERT_FALSE(livro.gravar(l, hoje));
    EXPECT_EQ(texto("SELECT TIPO_MOVIMENTO || '|' || ENTRADA || '|' || SAIDA FROM CAIXA WHERE CODIGO = 6"),
              "RD|45.10|0.00");
    // Still six: the code set by the first save makes the second one an update.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 6);
}

TEST_F(LivroCaixaTest, RefusedHandMadeRowsAreNotStored) {
    using Campo = RecusaLancamento::Campo;
    // Each case spoils one thing in an otherwise acceptable entry, and the refusal must name the
    // field concerned.
    struct Caso {
        // Zero means nothing was chosen. Plan 9 does not exist and is handled like a debit plan,
        // so it asks for an expense amount.
        int plano, conta, forma;
        const char* entrada;
        const char* saida;
        QDate emissao;
        Campo campo;
        const char* mensagem;
    } casos[] = {
        {0, 10, 1, "1", "0", QDate(2026, 3, 1), Campo::Plano, "Selecione Plano de contas!"},
        {1, 0, 1, "1", "0", QDate(2026, 3, 1), Campo::Conta, "Selecione a Conta!"},
        {1, 10, 0, "1", "0", QDate(2026, 3, 1), Campo::Forma, "Selecione a Forma de Pagamento!"},
        {1, 10, 1, "0", "5", QDate(2026, 3, 1), Campo::Entrada, "Valor da Entrada deve ser maior que zero"},
        {2, 10, 1, "5", "0", QDate(2026, 3, 1), Campo::Saida, "Valor da Saida deve ser maior que zero"},
        {9, 10, 1, "5", "0", QDate(2026, 3, 1), Campo::Saida, "Valor da Saida deve ser maior que zero"},
        {1, 10, 1, "5", "0", QDate(), Campo::Emissao, "Informe a data de emissão!"},
        {1, 12, 1, "5", "0", QDate(2026, 3, 1), Campo::Conta,
         "Conta é SubCaixa!\r\nNão é permitido inserir dados manualmente nesta conta!"},
    };
    LivroCaixa livro(conexao());
    for (const Caso& c : casos) {
        LancamentoManual l;
        l.empresa = 1;
        l.emissao = c.emissao;
        l.plano = c.plano;
        l.conta = c.conta;
        l.forma = c.forma;
        l.entrada = v(c.entrada);
        l.saida = v(c.saida);
        const auto recusa = livro.gravar(l, QDate(2026, 3, 20));
        ASSERT_TRUE(recusa) << c.mensagem;
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->campo, c.campo) << c.mensagem;
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 5);
    // An automatic row cannot be changed through the editor either.
    caixa(40, QDate(2026, 3, 9), "1", "0", 10, "VENDA", {{"FKVENDA", 3}});
    LancamentoManual l;
    // A code already set makes this a change. The row comes from a sale, so gravar throws instead
    // of returning a refusal, and the stored amount stays 1.
    l.codigo = 40;
    l.empresa = 1;
    l.emissao = QDate(2026, 3, 9);
    l.plano = 1;
    l.conta = 10;
    l.forma = 1;
    l.entrada = v("99");
    EXPECT_THROW(livro.gravar(l, QDate(2026, 3, 20)), Erro);
    EXPECT_EQ(moeda("SELECT ENTRADA FROM CAIXA WHERE CODIGO = 40"), v("1"));
}

// Both lists are sorted by name, not by code: account 11 comes before 10. The entry with code 0
// stands first and matches the zero that means no account filter.
TEST_F(LivroCaixaTest, PickListsLeaveOutRegistersStoreCreditAndNotinha) {
    LivroCaixa livro(conexao());
    QStringList contas, formas;
    for (const ItemLista& i : livro.contasFiltro())
        contas << i.codigo.toString() + " " + i.texto;
    for (const ItemLista& i : livro.formas())
        formas << i.texto;
    EXPECT_EQ(contas, QStringList({"0 <todas as contas>", "11 BANCO DO BRASIL", "10 CAIXA GERAL"}));
    // "PIX CHAVE" comes with every new database.
    EXPECT_EQ(formas, QStringList({"CARTAO", "DINHEIRO", "PIX CHAVE"}));
    EXPECT_EQ(livro.naturezaPlano(2), NaturezaPlano::Debito);
    // An unknown plan has no nature at all, which differs from being a debit.
    EXPECT_FALSE(livro.naturezaPlano(99));
}

} // namespace

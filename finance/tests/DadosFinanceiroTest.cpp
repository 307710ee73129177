/*
 * Works the TDadosFinanceiro datasets through opening, inserting, posting and moving, and checks
 * both the tables and the calculated fields. The cash tests fill a pending row with novaSaida and
 * then choose how it is written: postar stores that row alone, while postarCaixaComEspelho also
 * stores a counterpart on the second account, both or neither. The remaining tests cover running
 * totals, defaults filled in on saving, required fields and the settlements that belong to the
 * current title.
 */
#include "FinanceiroFixture.h"

#include "DadosFinanceiro.h"
#include "LivroCaixa.h"
#include "Schema.h"

using namespace ortaga;
using ortaga::test::FinanceiroTest;
using ortaga::test::v;

namespace {

class DadosFinanceiroTest : public FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        conta(10, "CAIXA GERAL");
        conta(11, "BANCO", "B");
        fin = std::make_unique<TDadosFinanceiro>(conexao());
        ConjuntoDados& c = *fin->qryCaixa;
        // The parameters stay null because the mirror tests only insert through this dataset. A
        // test that reads rows sets real values and opens it again.
        c.parametro("ID", QVariant());
        c.parametro("DATA1", QDate());
        c.parametro("DATA2", QDate());
        c.abrir();
    }
    // A row moving 25.00 out of account 10 towards account 11, as a writer fills it.
    void novaSaida(const QVariant& transferencia) {
        ConjuntoDados& c = *fin->qryCaixa;
        // The row stays pending until the test posts or cancels it. CODIGO is not set here;
        // posting supplies it.
        c.inserir();
        c.definir("EMPRESA", 1);
        c.definir("EMISSAO", QDate(2026, 3, 9));
        c.definir("FKCONTA", 10);
        c.definir("FK_CONTA1", 11);
        c.definir("ENTRADA", 0);
        c.definir("SAIDA", "25.00");
        c.definir("TRANSFERENCIA", transferencia);
        c.definir("FKVENDA", 0);
    }
    QString linhas() {
        // The nullable columns are wrapped in COALESCE because one NULL would make the whole line
        // NULL, and LIST would then drop that row silently.
        return texto(
            "SELECT LIST(L, ' / ') FROM (SELECT CODIGO || '|' || COALESCE(DOC, '') || '|' || FKCONTA || '|' "
            "|| COALESCE(FK_PAI, '') || '|' || ENTRADA || '|' || SAIDA || '|' || TRANSFERENCIA || '|' || "
            "COALESCE(FKPLANO, '') || '|' || COALESCE(BLOQUEADO, '') || '|' || COALESCE(HISTORICO, '') AS L "
            "FROM CAIXA ORDER BY CODIGO)");
    }
    std::unique_ptr<TDadosFinanceiro> fin;
};

TEST_F(DadosFinanceiroTest, OnlyAnExplicitRequestMirrorsAndTheMirrorNeverMirrorsAgain) {
    // The first rows of an empty table carry TRANSFERENCIA 1 as the transfer screen links them: no mirror.
    novaSaida(1);
    fin->qryCaixa->postar();
    novaSaida(1);
    fin->qryCaixa->postar();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 2);
    // novaSaida does not fill DT_CADASTRO, so today's date comes from the post.
    EXPECT_EQ(texto("SELECT DT_CADASTRO FROM CAIXA WHERE CODIGO = 1"),
              QDate::currentDate().toString(Qt::ISODate));

    exec("DELETE FROM CAIXA");
    novaSaida(0);
    // The row goes in with link 0 and ends with link 1, its own code. The mirror gets code 2, DOC
    // "TRF.1" after the posted row, and FK_PAI 10, the account the money left.
    fin->postarCaixaComEspelho();
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Exactly one mirror: amounts the other way, on the second account, on the transfer credit plan, both
    // rows linked by the posted row's code.
    EXPECT_EQ(linhas().toStdString(),
              "1||10||0.00|25.00|1||| / 2|TRF.1|11|10|25.00|0.00|1|3|S|TRANSFERENCIA P/ CAIXA Nº10");
    // The mirror is dated today, although the posted row carries March 9th.
    EXPECT_EQ(texto("SELECT EMISSAO FROM CAIXA WHERE CODIGO = 2"), hoje);

    // The next plain post mirrors nothing; the cash book deletes the mirrored pair together.
    novaSaida(0);
    fin->qryCaixa->postar();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 3);
    // Given the mirror's code 2, the deletion also takes its partner 1, so only the plain row 3 is
    // left.
    financeiro::LivroCaixa(conexao()).excluir(2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 1);
}

TEST_F(DadosFinanceiroTest, AMirrorThatFailsLeavesNeitherRow) {
    exec("CREATE EXCEPTION E_TESTE 'falha de teste'");
    // BLOQUEADO 'S' is set on the mirror and not on the posted row, so the first insert succeeds
    // and the second one fails.
    exec("CREATE TRIGGER T_FALHA FOR CAIXA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.BLOQUEADO = 'S') "
         "THEN EXCEPTION E_TESTE; END");
    novaSaida(0);
    EXPECT_THROW(fin->postarCaixaComEspelho(), ErroBanco);
    // The failed call must also end its transaction, or later work on this connection would run
    // inside it.
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
    // A failed request is not carried over to the next post.
    exec("DROP TRIGGER T_FALHA");
    novaSaida(0);
    // Drops a pending row without writing it, so the single row counted below comes from the plain
    // post that follows.
    fin->qryCaixa->cancelar();
    novaSaida(0);
    fin->qryCaixa->postar();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 1);
}

TEST_F(DadosFinanceiroTest, CashTotalsFollowTheRowsRead) {
    caixa(1, QDate(2026, 3, 1), "10.10", "0");
    caixa(2, QDate(2026, 3, 2), "0", "3.05");
    // Lies outside the March range: it must stay out of the totals but still counts for the next
    // code.
    caixa(3, QDate(2026, 4, 2), "99", "0");
    ConjuntoDados& c = *fin->qryCaixa;
    c.parametro("ID", 1);
    c.parametro("DATA1", QDate(2026, 3, 1));
    c.parametro("DATA2", QDate(2026, 3, 31));
    c.abrir();
    EXPECT_EQ(c.quantidade(), 2);
    EXPECT_EQ(c.campo("TENTRADA").value<Currency>(), v("10.10"));
    // The amount has two forms: campo gives the Currency value, textoExibicao the text with a
    // decimal comma.
    EXPECT_EQ(c.textoExibicao("TSAIDA"), "3,05");
    c.inserir();
    c.definir("EMPRESA", 1);
    c.definir("EMISSAO", QDate(2026, 3, 3));
    c.definir("ENTRADA", "1.00");
    c.postar();
    // The total follows the post without reopening: 10.10 + 1.00 = 11.10.
    EXPECT_EQ(c.campo("TENTRADA").value<Currency>(), v("11.10"));
    // The dataset read only rows 1 and 2, yet the new code is 4, so numbering looks at the table
    // and not at the loaded rows.
    EXPECT_EQ(c.campo("CODIGO").toInt(), 4);
}

TEST_F(DadosFinanceiroTest, PaymentMethodsGetTheirDefaultsOnEverySave) {
    ConjuntoDados& f = *fin->qryFPG;
    f.abrir();
    f.inserir();
    f.definir("CODIGO", 1);
    f.definir("DESCRICAO", "DINHEIRO");
    // Nothing but code and description is given, so the save itself has to supply 0/1/0. For
    // method 2 it copies the interval of 30 into DIAS.
    f.postar();
    f.inserir();
    f.definir("CODIGO", 2);
    f.definir("DESCRICAO", "CARTAO");
    f.definir("INTERVALO", 30);
    f.definir("PARCELAS", 3);
    f.postar();
    EXPECT_EQ(texto("SELECT LIST(INTERVALO || '/' || PARCELAS || '/' || DIAS, ' ') FROM (SELECT * FROM "
                    "FORMA_PAGAMENTO WHERE CODIGO IN (1, 2) ORDER BY CODIGO)"),
              "0/1/0 30/3/30");
}

TEST_F(DadosFinanceiroTest, ChartEntriesNeedTheirNatureAndAccountsShowTheirState) {
    ConjuntoDados& p = *fin->qryPlano;
    p.abrir();
    p.inserir();
    p.definir("CODIGO", 1);
    p.definir("DESCRICAO", "VENDAS");
    EXPECT_THROW(p.postar(), Erro);
    // The refused post leaves the row pending with its values, so filling in DC and posting again
    // is enough.
    p.definir("DC", "C");
    p.postar();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PLANO"), 1);

    exec("UPDATE CONTAS SET SITUACAO = 'A' WHERE CODIGO = 10");
    exec("UPDATE CONTAS SET SITUACAO = 'F' WHERE CODIGO = 11");
    ConjuntoDados& c = *fin->qryContas;
    c.filtro() = FiltroSql({"C.CODIGO"});
    // The order decides which account is current after opening: 10 first, then 11 after proximo.
    c.filtro().ordenar("C.CODIGO");
    c.abrir();
    EXPECT_EQ(c.texto("VIRTUAL_SITUACAO"), "ABERTO");
    c.proximo();
    EXPECT_EQ(c.texto("VIRTUAL_SITUACAO"), "FECHADO");
}

TEST_F(DadosFinanceiroTest, TitleListsCarryTotalsAndTheSettlementsOfTheCurrentTitle) {
    // Skipping ends the test here, so the payables checks further down do not run either.
    if (!tabelaExiste(conexao(), "PESSOA")) {
        GTEST_SKIP() << "sem a tabela de pessoas nesta compilação";
    }
    // The balance due is 100 + 2 - 0 - 32 = 70.
    exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, JUROS, DESCONTO, VRECEBIDO, VL_RESTANTE) "
         "VALUES (1, 1, 100, 2, 0, 32, 70)");
    exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, JUROS, DESCONTO, VRECEBIDO, VL_RESTANTE) "
         "VALUES (2, 1, 50, 0, 0, 0, 50)");
    exec("INSERT INTO CRRECEBIMENTO (CODIGO, FKRECEBER, VALOR_RECEBIDO) VALUES (1, 1, 32)");
    exec("INSERT INTO CRRECEBIMENTO (CODIGO, FKRECEBER, VALOR_RECEBIDO) VALUES (2, 2, 1)");
    ConjuntoDados& cr = *fin->qryCR;
    cr.parametro("ID", 1);
    cr.filtro() = FiltroSql({"CR.CODIGO"});
    cr.filtro().ordenar("CR.CODIGO");
    cr.abrir();
    // The totals add up one column each: 100 + 50 = 150, 70 + 50 = 120 and 32 + 0 = 32. The
    // interest of 2 is not part of TTOTAL.
    EXPECT_EQ(cr.textoExibicao("TTOTAL"), "150,00");
    EXPECT_EQ(cr.textoExibicao("TSALDO"), "120,00");
    EXPECT_EQ(cr.textoExibicao("TRECEBIDO"), "32,00");
    // Opening the titles already loads the settlements of the first one. Each title has its own,
    // so the code shows which title they belong to.
    EXPECT_EQ(fin->qryCRRecebimento->quantidade(), 1);
    EXPECT_EQ(fin->qryCRRecebimento->campo("CODIGO").toInt(), 1);
    cr.proximo();
    // The current title is now 2, and this call brings its settlements in place of those of title
    // 1.
    fin->atualizarRecebimentos();
    EXPECT_EQ(fin->qryCRRecebimento->campo("CODIGO").toInt(), 2);

    // Payables: the "any document" pattern keeps the titles that have none.
    exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, DATA, VALOR, DOC) VALUES (1, 1, '2026-03-01', 10, NULL)");
    exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, DATA, VALOR, DOC) VALUES (2, 1, '2026-03-02', 20, 'NF 1')");
    ConjuntoDados& cp = *fin->qryCP;
    cp.parametro("ID", 1);
    // In SQL, NULL LIKE '%' is not true, so a bare LIKE would lose title 1, which has no document.
    cp.parametro("DOC", "%");
    cp.parametro("DATA1", QDate(2026, 3, 1));
    cp.parametro("DATA2", QDate(2026, 3, 31));
    cp.abrir();
    EXPECT_EQ(cp.quantidade(), 2);
    EXPECT_EQ(cp.textoExibicao("TTOTAL"), "30,00");
    cp.parametro("DOC", "NF%");
    // New parameter values need the query to run again. With "NF%" the title without a document
    // drops out and only title 2 remains.
    cp.reabrir();
    EXPECT_EQ(cp.quantidade(), 1);
}

} // namespace

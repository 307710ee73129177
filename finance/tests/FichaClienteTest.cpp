/*
 * Runs the customer ledger service against a test database: rows are saved or inserted, listed for
 * March 2026, and compared as short texts of codes and balances. The helpers either insert
 * PESSOA_CONTA rows directly, to set up a listing, or go through FichaCliente, to test saving. A
 * payment also has a row in CAIXA, so the tests look at both tables after a change, a deletion or
 * a refusal. The service object is rebuilt for each call, so what one call knows of an earlier one
 * comes from the database or from the row object passed along.
 */
#include "FinanceiroFixture.h"

#include "FichaCliente.h"
#include "FinanceiroTesteComum.h"

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::test::FinanceiroTest;
using ortaga::test::v;

namespace {

// Company 1 with customers Maria (9) and João (8), a person whose code is the company's (1), a bank, a
// credit entry and a method; ledger rows of both customers before and inside March, and one of company 2.
class FichaClienteTest : public FinanceiroTest {
protected:
    void SetUp() override {
        // The base SetUp must come first: it inserts company 1, and without that row the UPDATE
        // below would match nothing and leave the plan setting empty.
        FinanceiroTest::SetUp();
        empresa(2);
        pessoa(1, "A PROPRIA LOJA");
        pessoa(8, "JOAO D'AVILA");
        pessoa(9, "MARIA DA SILVA");
        conta(4, "BANCO", "B");
        plano(5, "RECEBIMENTOS", "C");
        plano(6, "DESPESAS", "D");
        forma(1, "DINHEIRO", "D");
        // novo() takes its default plan from this setting: the tests expect 5 in a new form and in
        // the FKPLANO of a payment's cash row.
        exec("UPDATE EMPRESA SET ID_PLA_CONTA_FICHA_CLI = 5 WHERE CODIGO = 1");
    }
    // Persons go in under company 1 as customers (CLI = 'S', the other role columns 'N'). FANTASIA
    // gets the name cut to 50; the cut comes after the UTF-8 conversion, so it counts characters
    // and not bytes.
    void pessoa(int codigo, const char* nome) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, "
            "'F', "
            "'12345678909', '', :N, :N2, 'RUA', '1', 'CENTRO', 1, 'CAMPINAS', 'SP', '13000000', 'S', 'N', "
            "'N', "
            "'N', 'N', 'N', 'S', CURRENT_DATE)",
            {{":C", codigo}, {":N", QString::fromUtf8(nome)}, {":N2", QString::fromUtf8(nome).left(50)}});
    }
    // Inserts a ledger row with plain SQL, past the checks of the service, so a test can have a
    // row the forms would refuse, such as one with both amounts zero.
    void ficha(int codigo, int pessoa, const QDate& data, const char* entrada, const char* saida,
               const char* historico, int empresa = 1, const Parametros& extras = {}) {
        QString colunas = "CODIGO, FKPESSOA, FKEMPRESA, DATA_EMISSAO, ENTRADA, SAIDA, HISTORICO";
        QString valores = ":C, :P, :E, :D, :EN, :SA, :H";
        Parametros p{{":C", codigo},   {":P", pessoa}, {":E", empresa},  {":D", data},
                     {":EN", entrada}, {":SA", saida}, {":H", historico}};
        for (const auto& [coluna, valor] : extras) {
            // The column name becomes part of the SQL text while its value is bound. The X_ prefix
            // keeps an extra placeholder apart from the fixed ones: FKVENDA becomes :X_FKVENDA.
            colunas += ", " + coluna;
            valores += ", :X_" + coluna;
            p.emplace_back(":X_" + coluna, valor);
        }
        exec(QStringLiteral("INSERT INTO PESSOA_CONTA (%1) VALUES (%2)").arg(colunas, valores), p);
    }
    // With the defaults no search text is set and rows of every page are listed. pesquisaPorParte
    // is left as FiltroFicha sets it, so a customer search matches from the start of the name.
    FiltroFicha marco(ColunaFicha coluna = ColunaFicha::Cliente, const char* busca = "",
                      PaginaFicha pagina = PaginaFicha::Todos) const {
        FiltroFicha f;
        f.empresa = 1;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        f.coluna = coluna;
        f.busca = QString::fromUtf8(busca);
        f.pagina = pagina;
        return f;
    }
    // Joins the codes in list order, so one comparison checks both which rows came back and how
    // they are sorted. An empty list gives an empty text.
    static QString codigos(const ListaFicha& l) {
        QStringList r;
        for (const LinhaFicha& x : l.linhas)
            r << QString::number(x.codigo);
        return r.join(',');
    }
    // Previous balance, money in, money out and final balance, in that order. The last is previous
    // + in - out, for example 0 + 20 - 50 = -30.
    static QString totais(const ListaFicha& l) {
        return l.saldoAnterior.toBrazilian(2) + " " + l.entradas.toBrazilian(2) + " " +
               l.saidas.toBrazilian(2) + " " + l.saldo().toBrazilian(2);
    }
    // A payment the service accepts as it stands, with the plan supplied by novo(). The form test
    // depends on this, since it spoils one field at a time and expects the message for that field.
    LancamentoFicha pagamento(int pessoa, const char* valor) {
        LancamentoFicha l = servico().novo(QDate(2026, 3, 15));
        l.pessoa = pessoa;
        l.conta = 4;
        l.forma = 1;
        l.historico = "pagamento";
        l.entrada = v(valor);
        return l;
    }
    FichaCliente servico() { return FichaCliente(conexao(), kSessao); }
};

// An empty result from gravarDebito or gravarPagamento means the row was saved. The debit becomes
// row 1 and the payment row 2; the open page then shows the row with a SAIDA, the paid page the
// one with an ENTRADA.
TEST_F(FichaClienteTest, ADebitAndAPaymentGiveMinusThirty) {
    LancamentoFicha debito = servico().novo(QDate(2026, 3, 10));
    debito.pessoa = 9;
    debito.historico = "compra";
    debito.saida = v("50");
    ASSERT_FALSE(servico().gravarDebito(debito));
    LancamentoFicha pago = pagamento(9, "20");
    ASSERT_FALSE(servico().gravarPagamento(pago, QDate(2026, 3, 15), QTime(9, 0)));

    const ListaFicha l = servico().listar(marco());
    EXPECT_EQ(codigos(l), "1,2");
    EXPECT_EQ(totais(l), "0,00 20,00 50,00 -30,00");
    EXPECT_EQ(codigos(servico().listar(marco(ColunaFicha::Cliente, "", PaginaFicha::EmAberto))), "1");
    EXPECT_EQ(codigos(servico().listar(marco(ColunaFicha::Cliente, "", PaginaFicha::Pagos))), "2");
}

// Rows 1 and 2 make the balance before March: -100 - 40 = -140. Row 3 belongs to company 2 and row
// 7 falls after the period. Row 6 has no amount, so it is on the full page but on neither the open
// nor the paid one.
TEST_F(FichaClienteTest, PagesSearchesAndThePreviousBalanceFollowTheList) {
    ficha(1, 9, QDate(2026, 2, 1), "0", "100", "ANTES MARIA");
    ficha(2, 8, QDate(2026, 2, 2), "0", "40", "ANTES JOAO");
    ficha(3, 9, QDate(2026, 2, 3), "0", "1000", "OUTRA EMPRESA", 2);
    ficha(4, 9, QDate(2026, 3, 5), "0", "30", "CAMISA");
    ficha(5, 8, QDate(2026, 3, 6), "25", "0", "PAGTO D'AVILA");
    ficha(6, 8, QDate(2026, 3, 7), "0", "0", "ZERADA");
    ficha(7, 9, QDate(2026, 4, 1), "0", "9", "DEPOIS");

    struct Caso {
        FiltroFicha filtro;
        const char* codigos;
        const char* totais;
    };
    // The page narrows the March rows but not the previous balance, which stays -140 on all three
    // pages; a search narrows both. Quotes in a search are ordinary text. A code search that is
    // not a number filters nothing and just sorts by code. Amount searches are minimums: "30,00"
    // keeps the debits of 100, 40 and 30, while "50" keeps just the 100 from before March, giving
    // -100 and no rows.
    const Caso casos[] = {
        // The balance before March is the company's, not another company's.
        {marco(), "5,6,4", "-140,00 25,00 30,00 -145,00"},
        {marco(ColunaFicha::Cliente, "", PaginaFicha::EmAberto), "4", "-140,00 0,00 30,00 -170,00"},
        {marco(ColunaFicha::Cliente, "", PaginaFicha::Pagos), "5", "-140,00 25,00 0,00 -115,00"},
        // A customer's name filters both parts of the balance.
        {marco(ColunaFicha::Cliente, "maria"), "4", "-100,00 0,00 30,00 -130,00"},
        {marco(ColunaFicha::Cliente, "SILVA"), "", "0,00 0,00 0,00 0,00"},
        {marco(ColunaFicha::Historico, "PAGTO D'"), "5", "0,00 25,00 0,00 25,00"},
        {marco(ColunaFicha::Historico, "' OR 1=1 --"), "", "0,00 0,00 0,00 0,00"},
        {marco(ColunaFicha::Codigo, "4"), "4", "0,00 0,00 30,00 -30,00"},
        {marco(ColunaFicha::Codigo, "4 OR 1=1"), "4,5,6", "-140,00 25,00 30,00 -145,00"},
        {marco(ColunaFicha::Saida, "30,00"), "4", "-140,00 0,00 30,00 -170,00"},
        {marco(ColunaFicha::Saida, "50"), "", "-100,00 0,00 0,00 -100,00"},
        {marco(ColunaFicha::Entrada, "1"), "5", "0,00 25,00 0,00 25,00"},
    };
    for (const Caso& c : casos) {
        const ListaFicha l = servico().listar(c.filtro);
        EXPECT_EQ(codigos(l), c.codigos) << c.filtro.busca.toStdString();
        EXPECT_EQ(totais(l), c.totais) << c.filtro.busca.toStdString();
    }

    // The name does not start with SILVA, so the same search found nothing in the table above.
    // With pesquisaPorParte it matches inside MARIA DA SILVA.
    FiltroFicha parte = marco(ColunaFicha::Cliente, "SILVA");
    parte.pesquisaPorParte = true;
    EXPECT_EQ(codigos(servico().listar(parte)), "4");
    // Sorted by the search column, never filtered by it.
    EXPECT_EQ(codigos(servico().listar(marco(ColunaFicha::Historico))), "4,5,6");
    EXPECT_EQ(codigos(servico().listar(marco(ColunaFicha::Cliente))), "5,6,4");
}

TEST_F(FichaClienteTest, FormsRefuseInOrderAndNeverBookToTheCompanysCode) {
    // No customer chosen: the row is refused instead of going to person 1.
    LancamentoFicha d = servico().novo(QDate(2026, 3, 1));
    EXPECT_EQ(d.pessoa, 0);
    EXPECT_EQ(d.plano, 5);
    d.historico = "X";
    d.saida = v("10");
    EXPECT_EQ(servico().gravarDebito(d)->mensagem, "Selecione o Cliente!");
    d.pessoa = 9;
    // A history made of blanks counts as empty.
    d.historico = " ";
    EXPECT_EQ(servico().gravarDebito(d)->mensagem, "Informe o Histórico!");
    d.historico = "X";
    // A default Currency is zero, and a zero amount is refused like a missing one.
    d.saida = Currency();
    EXPECT_EQ(servico().gravarDebito(d)->mensagem, "Digite o Valor!");

    struct Caso {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*mudar)(LancamentoFicha&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {[](LancamentoFicha& l) { l.pessoa = 0; }, "Selecione o Cliente!"},
        {[](LancamentoFicha& l) { l.plano = 0; }, "Selecione o Plano de Contas!"},
        {[](LancamentoFicha& l) { l.conta = 0; }, "Selecione a Conta de Destino!"},
        {[](LancamentoFicha& l) { l.forma = 0; }, "Selecione a Forma de Pagamento!"},
        {[](LancamentoFicha& l) { l.historico.clear(); }, "Informe o Histórico!"},
        {[](LancamentoFicha& l) { l.entrada = Currency(); }, "Digite o Valor!"},
    };
    for (const Caso& c : casos) {
        LancamentoFicha p = pagamento(9, "10");
        c.mudar(p);
        const auto r = servico().gravarPagamento(p, QDate(2026, 3, 1), QTime(8, 0));
        // An empty r would mean the payment was accepted. The test has to stop here then, because
        // r->mensagem needs a value.
        ASSERT_TRUE(r) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
    }
    // A refusal leaves neither a ledger row nor a cash row behind, whichever field was missing.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PESSOA_CONTA"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
}

// The same object goes through both saves. After the first, p.codigo holds the code of the stored
// row, and that makes the second save a change instead of a new row.
TEST_F(FichaClienteTest, AChangedPaymentRewritesItsOneCashRowAndADeletedOneTakesIt) {
    LancamentoFicha p = pagamento(8, "20");
    ASSERT_FALSE(servico().gravarPagamento(p, QDate(2026, 3, 15), QTime(9, 0)));
    // Joining with || gives NULL as soon as one column is NULL, so a match also proves that none
    // of these columns was left empty.
    const QString linhaCaixa = QStringLiteral("SELECT EMISSAO || '|' || DOC || '|' || HISTORICO || '|' || "
                                              "ENTRADA || '|' || SAIDA || '|' || FKCONTA || "
                                              "'|' || FKPLANO || '|' || FPG || '|' || TIPO_MOVIMENTO || '|' "
                                              "|| EMPRESA FROM CAIXA WHERE FK_FICHA_CLI = :F");
    // The history in the cash book is built from the ledger code and the customer's name;
    // p.historico ("pagamento") does not appear there.
    EXPECT_EQ(texto(linhaCaixa, {{":F", p.codigo}}),
              "2026-03-15|NT.1|NOTA Nº1 JOAO D'AVILA|20.00|0.00|4|5|1|RE|1");

    conta(10, "CAIXA");
    p.entrada = v("35.5");
    p.conta = 10;
    // The cash date follows the date argument: p was created for March 15, yet the cash row moves
    // to the 16th.
    ASSERT_FALSE(servico().gravarPagamento(p, QDate(2026, 3, 16), QTime(10, 0)));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 1);
    EXPECT_EQ(texto(linhaCaixa, {{":F", p.codigo}}),
              "2026-03-16|NT.1|NOTA Nº1 JOAO D'AVILA|35.50|0.00|10|5|1|RE|1");
    EXPECT_EQ(moeda("SELECT ENTRADA FROM PESSOA_CONTA WHERE CODIGO = 1"), v("35.5"));

    servico().excluir(p.codigo);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PESSOA_CONTA"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);

    // Saving the change of a payment deleted meanwhile at another terminal writes nothing.
    EXPECT_THROW(servico().gravarPagamento(p, QDate(2026, 3, 17), QTime(11, 0)), Erro);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PESSOA_CONTA"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
}

// Row 1 is a blocked row of a sale, row 2 comes from a sale but has no block. A refused change
// reports the block first, while a refused deletion names the sale even when the row is blocked.
TEST_F(FichaClienteTest, RowsOfASaleStay) {
    ficha(1, 9, QDate(2026, 3, 2), "0", "80", "REF.A VENDA Nº44", 1, {{"FKVENDA", 44}, {"BLOQUEADO", "S"}});
    ficha(2, 9, QDate(2026, 3, 2), "0", "80", "SEM BLOQUEIO", 1, {{"FKVENDA", 45}});
    EXPECT_EQ(servico().recusaAlteracao(1), "Não é possivel alterar lançamento automático!");
    EXPECT_EQ(
        servico().recusaAlteracao(2),
        "Lançamento gerado pela VENDA Nº45\rNão pode ser alterado por esta tela!\rÉ necessário alterar a "
        "Venda!");
    EXPECT_EQ(
        servico().recusaExclusao(1),
        "Lançamento gerado pela VENDA Nº44\rNão pode ser excluida por esta tela!\rÉ necessário Cancelar a "
        "Venda!");
    // The recusa methods just return the reason. excluir and gravarDebito apply the rule
    // themselves and throw, so a caller that did not ask first is stopped too.
    EXPECT_THROW(servico().excluir(1), Erro);
    LancamentoFicha l = servico().lancamento(*servico().ler(2));
    l.saida = v("1");
    EXPECT_THROW(servico().gravarDebito(l), Erro);
    // 80 + 80: neither the refused deletion nor the refused change to 1 reached the table.
    EXPECT_EQ(moeda("SELECT SUM(SAIDA) FROM PESSOA_CONTA"), v("160"));
}

} // namespace

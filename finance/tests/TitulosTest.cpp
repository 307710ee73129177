/*
 * Exercises receivables and payables through one service, Titulos, which is opened for one side or
 * the other. Two tests check pure calculations, the due dates of instalments and the spreading of
 * a batch; the others run on a database that SetUp fills with an account, plans, payment methods
 * and two people. A settlement runs as a sequence: proposta supplies the figures, the test fills
 * in plan and amount, baixar writes the receipt, the cash-book rows and the title, and estornar
 * takes them back. Refusals and forced failures must leave the tables as they were.
 */
#include "Titulos.h"
#include "FinanceiroFixture.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::test::v;

namespace {

const QDate kHoje(2024, 3, 20);
const QTime kAgora(10, 30);

// Company 1 (JUROS_DIA 0.33, grace 3) with its cash account 10, a customer 5 and a supplier 6, income plan
// 1, expense plan 2, cash (1), credit card with a 3 % fee (2) and cash-kind method 3.
class TitulosTest : public test::FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        // A fatal failure in the base SetUp ends that function alone, so it has to be asked for
        // here before statements run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET ID_CAIXA_GERAL = 10, ID_PLANO_TAXA_CARTAO = 9 WHERE CODIGO = 1");
        conta(10, "CAIXA GERAL");
        plano(1, "RECEITAS", "C");
        plano(2, "DESPESAS", "D");
        forma(1, "DINHEIRO", "D");
        forma(2, "CARTAO CREDITO", "C");
        exec("UPDATE FORMA_PAGAMENTO SET TAXA = 3 WHERE CODIGO = 2");
        pessoa(5, "MARIA CLIENTE", "S", "N");
        pessoa(6, "ABC FORNECEDOR", "N", "S");
    }
    void pessoa(int codigo, const char* nome, const char* cli, const char* forn) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, "
            "'FISICA', '52998224725', 'ISENTO', :N, :N, 'RUA A', '1', 'CENTRO', 1501402, 'BELEM', 'PA', "
            "'66000000', :CLI, :FORN, 'N', 'N', 'N', 'N', 'S', '2020-01-01')",
            {{":C", codigo}, {":N", QString::fromUtf8(nome)}, {":CLI", cli}, {":FORN", forn}});
    }
    // An open receivable of customer 5.
    void receber(int codigo, const char* valor, const QDate& vencimento, const char* tipo = "T",
                 const QVariant& venda = QVariant()) {
        // VALOR and VL_RESTANTE take the same parameter, so the title starts wholly unpaid. venda
        // links it to a sale; left null, the title counts as entered by hand.
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, "
             "JUROS, VRECEBIDO, VL_RESTANTE, SITUACAO, TIPO, FLAG, FK_VENDA) VALUES (:C, 1, 5, '2024-01-01', "
             "'DOC', :V, :VALOR, 0, 0, 0, :VALOR, 'A', :T, 'N', :VENDA)",
             {{":C", codigo}, {":V", vencimento}, {":VALOR", valor}, {":T", tipo}, {":VENDA", venda}});
    }
    void pagar(int codigo, const char* valor, const QDate& vencimento, const QVariant& compra = QVariant()) {
        exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, "
             "JUROS, VLPAGO, VL_RESTANTE, SITUACAO, FLAG, FK_COMPRA) VALUES (:C, 1, 6, '2024-01-01', 'NF', "
             ":V, "
             ":VALOR, 0, 0, 0, :VALOR, 'A', 'N', :COMPRA)",
             {{":C", codigo}, {":V", vencimento}, {":VALOR", valor}, {":COMPRA", compra}});
    }
    // Reads through a new service, so the checks see what the tables hold and not an object
    // changed in the test. A missing title is reported and replaced by an empty one, which lets
    // the test go on without touching an empty optional.
    Titulo titulo(Lado lado, int codigo) {
        auto t = Titulos(conexao(), lado).ler(codigo);
        EXPECT_TRUE(t.has_value());
        return t.value_or(Titulo{});
    }
    Operador op() const { return {1, 1, std::nullopt}; }
};

// Each date is reckoned from the first one, not from the one before: 31 January gives 28 February
// and then 31 March again, where a chain would stay on the 28th. The first instalment falls on the
// due date itself, and zero instalments give an empty list.
TEST(VencimentosTest, MonthlyInstalmentsKeepTheDayOrTakeTheMonthsLastDay) {
    struct Caso {
        QDate vencimento;
        int parcelas;
        QList<QDate> esperado;
    } casos[] = {
        {QDate(2023, 12, 31), 3, {QDate(2023, 12, 31), QDate(2024, 1, 31), QDate(2024, 2, 29)}},
        {QDate(2024, 12, 31), 3, {QDate(2024, 12, 31), QDate(2025, 1, 31), QDate(2025, 2, 28)}},
        {QDate(2025, 1, 31),
         4,
         {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31), QDate(2025, 4, 30)}},
        {QDate(2025, 1, 15), 2, {QDate(2025, 1, 15), QDate(2025, 2, 15)}},
        {QDate(2025, 11, 30), 3, {QDate(2025, 11, 30), QDate(2025, 12, 30), QDate(2026, 1, 30)}},
        {QDate(2025, 1, 15), 0, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vencimentosParcelas(c.vencimento, c.parcelas), c.esperado)
            << c.vencimento.toString().toStdString();
}

// The worked batches: amounts received, interest and discount, and the rows each title gets.
TEST(RateioLoteTest, SpreadsTheAmountSoThatTheRowsAddUpToWhatWasReceived) {
    // In each row the amount received is parcela + juros - desconto: 66.67 + 0 - 6.67 = 60.
    struct Linha {
        const char* parcela;
        const char* juros;
        const char* desconto;
        const char* recebido;
    };
    // Titles are served in list order, and one the money does not reach gets no row. In the
    // payables example 150 received less 10 interest leaves 140 of principal, 100 for the first
    // title and 40 for the second; the interest follows in the same proportion, 10 × 100 / 140 =
    // 7.14 and 2.86. With a 10 per cent discount and 150 received, the first title takes 90 and
    // the 60 left settle 60 / 0.9 = 66.67 of the second.
    struct Caso {
        const char* nome;
        QList<const char*> saldos;
        const char* recebido;
        const char* juros;
        const char* descontoPerc;
        QList<Linha> linhas;
    } casos[] = {
        {"all paid with interest",
         {"100", "100"},
         "204",
         "4",
         "0",
         {{"100", "2", "0", "102"}, {"100", "2", "0", "102"}}},
        {"first title takes all", {"100", "100"}, "104", "4", "0", {{"100", "4", "0", "104"}}},
        {"discount settles both",
         {"100", "100"},
         "180",
         "0",
         "10",
         {{"100", "0", "10", "90"}, {"100", "0", "10", "90"}}},
        {"second partly",
         {"100", "100"},
         "150",
         "0",
         "0",
         {{"100", "0", "0", "100"}, {"50", "0", "0", "50"}}},
        {"payables example",
         {"100", "100"},
         "150",
         "10",
         "0",
         {{"100", "7.14", "0", "107.14"}, {"40", "2.86", "0", "42.86"}}},
        // Discount with a partial amount: 150.00 received books 150.00, not 162.00.
        {"discount and partial",
         {"100", "100", "100"},
         "150",
         "0",
         "10",
         {{"100", "0", "10", "90"}, {"66.67", "0", "6.67", "60"}}},
        {"less than the first", {"100", "100"}, "30", "0", "0", {{"30", "0", "0", "30"}}},
    };
    for (const Caso& c : casos) {
        QList<ParcelaLote> titulos;
        int codigo = 1;
        for (const char* s : c.saldos)
            titulos << ParcelaLote{codigo++, v(s)};
        const QList<RateioLote> r = ratearLote(titulos, v(c.recebido), v(c.juros), v(c.descontoPerc));
        ASSERT_EQ(r.size(), c.linhas.size()) << c.nome;
        Currency soma;
        for (int i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].titulo, i + 1) << c.nome;
            EXPECT_EQ(r[i].valorParcela, v(c.linhas[i].parcela)) << c.nome << " row " << i;
            EXPECT_EQ(r[i].juros, v(c.linhas[i].juros)) << c.nome << " row " << i;
            EXPECT_EQ(r[i].desconto, v(c.linhas[i].desconto)) << c.nome << " row " << i;
            EXPECT_EQ(r[i].valorRecebido, v(c.linhas[i].recebido)) << c.nome << " row " << i;
            soma += r[i].valorRecebido;
        }
        // Rounding each row must not lose or add a cent: 107.14 + 42.86 = 150.00.
        EXPECT_EQ(soma, v(c.recebido)) << c.nome;
    }
}

TEST_F(TitulosTest, ListFiltersByTabsSearchAndPeriodAndSortsBothWays) {
    receber(1, "100", QDate(2024, 3, 1));
    receber(2, "50", QDate(2024, 4, 10), "B");
    receber(3, "80", QDate(2024, 2, 1));
    receber(4, "10.50", QDate(2024, 3, 25));
    // 3 is overdue and partly paid, 4 settled.
    exec("UPDATE CRECEBER SET SITUACAO = 'P', VRECEBIDO = 30, VL_RESTANTE = 50 WHERE CODIGO = 3");
    exec("UPDATE CRECEBER SET SITUACAO = 'T', VRECEBIDO = 10.5, VL_RESTANTE = 0 WHERE CODIGO = 4");
    exec("UPDATE CRECEBER SET HISTORICO = 'VENDA BALCAO' WHERE CODIGO = 2");
    Titulos s(conexao(), Lado::Receber);
    // Returns the codes in the order listed, so one comparison covers both the filter and the
    // sorting.
    auto codigos = [&](const FiltroTitulos& f) {
        QStringList r;
        for (const Titulo& t : s.listar(f).titulos)
            r << QString::number(t.codigo);
        return r.join(',');
    };
    FiltroTitulos f;
    f.empresa = 1;
    f.hoje = kHoje;
    EXPECT_EQ(codigos(f), "1,2,3,4");
    f.decrescente = true;
    EXPECT_EQ(codigos(f), "4,3,2,1");
    f.decrescente = false;
    // Title 3 shows that a partly paid title is still open, and overdue as well; title 2 is due on
    // 10 April, after today, so it is open but not late.
    f.situacao = AbaSituacao::Abertas;
    EXPECT_EQ(codigos(f), "1,2,3");
    f.situacao = AbaSituacao::Atrasadas;
    EXPECT_EQ(codigos(f), "1,3");
    f.situacao = AbaSituacao::Quitadas;
    EXPECT_EQ(codigos(f), "4");
    f.situacao = AbaSituacao::Todos;
    f.tipo = AbaTipo::Boleto;
    EXPECT_EQ(codigos(f), "2");
    f.tipo = AbaTipo::Todos;

    // The search column also sets the order, with the code deciding ties. Value and balance mean
    // "at least": 60 finds 80 and 100, and a balance of 50 gives 2, 3, 1. A text that is not a
    // number, or a number too large, adds no condition and lists all four titles. Text columns
    // match from the start, which is why BALC does not find VENDA BALCAO until pesquisaPorParte is
    // set.
    struct Busca {
        ColunaTitulo coluna;
        const char* texto;
        const char* esperado;
    } buscas[] = {
        {ColunaTitulo::Numero, "3", "3"},
        {ColunaTitulo::Numero, "ABC", "1,2,3,4"},
        {ColunaTitulo::Valor, "10,5", "4,2,3,1"},
        {ColunaTitulo::Valor, "60", "3,1"},
        {ColunaTitulo::Valor, "X'; DROP TABLE CRECEBER; --", "4,2,3,1"},
        {ColunaTitulo::Valor, "99999999999999999999999999999999", "4,2,3,1"},
        {ColunaTitulo::Numero, "99999999999999999999999999999999", "1,2,3,4"},
        {ColunaTitulo::Historico, "VENDA", "2"},
        {ColunaTitulo::Historico, "BALC", ""},
        {ColunaTitulo::Historico, "O'BRIEN%", ""},
        {ColunaTitulo::Pessoa, "MARIA", "1,2,3,4"},
        {ColunaTitulo::Saldo, "50", "2,3,1"},
    };
    for (const Busca& b : buscas) {
        f.coluna = b.coluna;
        f.busca = QString::fromUtf8(b.texto);
        EXPECT_EQ(codigos(f), QString::fromLatin1(b.esperado)) << b.texto;
    }
    f.pesquisaPorParte = true;
    f.coluna = ColunaTitulo::Historico;
    f.busca = "BALC";
    EXPECT_EQ(codigos(f), "2");

    // The period applies to the date columns only while it is asked for; dates sort with the code after.
    f.busca.clear();
    f.coluna = ColunaTitulo::Vencimento;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    EXPECT_EQ(codigos(f), "1,4");
    f.informarPeriodo = false;
    EXPECT_EQ(codigos(f), "3,1,4,2");
    const ListaTitulos l = s.listar(f);
    // Totals cover the rows listed: 30 + 10.50 is paid and 100 + 50 + 50 + 0 is open. The two add
    // up to the value, 240.50, as these titles carry no interest or discount.
    EXPECT_EQ(l.totais.total, v("240.50"));
    EXPECT_EQ(l.totais.pago, v("40.50"));
    EXPECT_EQ(l.totais.saldo, v("200"));
}

TEST_F(TitulosTest, RegisterWritesTheInstalmentsWithTheFullValueInOneGo) {
    Titulos s(conexao(), Lado::Receber);
    Titulo t;
    t.pessoa = 5;
    t.doc = "nf 10";
    t.historico = "parcelado";
    t.vencimento = QDate(2023, 12, 31);
    t.valor = v("120");
    t.tipo = "T";
    // The value is not divided: three instalments of a 120 title are three titles of 120 each. An
    // empty message means accepted, and the document is stored in capitals.
    EXPECT_EQ(s.gravar(t, 3, kHoje, 1).mensagem, QString());
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM CRECEBER WHERE VALOR = 120 AND VL_RESTANTE = 120 AND DOC = 'NF 10' "
               "AND SITUACAO = 'A' AND FKCLIENTE = 5"),
        3);
    EXPECT_EQ(
        texto("SELECT LIST(DTVENCIMENTO, ',') FROM (SELECT DTVENCIMENTO FROM CRECEBER ORDER BY CODIGO)"),
        "2023-12-31,2024-01-31,2024-02-29");
    // A carteira title stays carteira: no slip number, no remittance.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER WHERE TIPO = 'T' AND NBOLETO IS NULL"), 3);

    Titulo b;
    b.pessoa = 5;
    b.doc = "BOL";
    b.vencimento = QDate(2024, 4, 10);
    b.valor = v("50");
    b.tipo = "B";
    // A refusal converts to true, hence the negated check. gravar leaves the new code in b, which
    // is what the next line reads the title by.
    ASSERT_FALSE(s.gravar(b, 1, kHoje, 1));
    EXPECT_GT(titulo(Lado::Receber, b.codigo).boleto.toInt(), 0);

    // One field is wrong in each case and the rest are good, so the message can come from that
    // field alone; a document of one blank counts as empty.
    struct Caso {
        int pessoa;
        const char* doc;
        QDate vencimento;
        const char* valor;
        const char* mensagem;
    } recusas[] = {
        {0, "X", kHoje, "1", "Digite o Cliente!"},
        {5, " ", kHoje, "1", "Digite o Documento!"},
        {5, "X", QDate(), "1", "Digite a data de vencimento!"},
        {5, "X", kHoje, "0", "Digite o Valor!"},
    };
    for (const Caso& c : recusas) {
        Titulo r;
        r.pessoa = c.pessoa;
        r.doc = c.doc;
        r.vencimento = c.vencimento;
        r.valor = v(c.valor);
        EXPECT_EQ(s.gravar(r, 1, kHoje, 1).mensagem, QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER"), 4);
}

TEST_F(TitulosTest, EditsAndDeletionsFollowTheTitlesOrigin) {
    receber(1, "100", kHoje, "T", 77);
    receber(2, "100", kHoje);
    receber(3, "100", kHoje);
    exec("UPDATE CRECEBER SET SITUACAO = 'P' WHERE CODIGO = 3");
    exec("INSERT INTO CRRECEBIMENTO (CODIGO, FKRECEBER, DATA, VALOR_RECEBIDO) VALUES (1, 3, '2024-03-01', "
         "10)");
    Titulos s(conexao(), Lado::Receber);
    EXPECT_EQ(s.recusaAlteracao(3).mensagem,
              "Não é permitido alterar contas baixadas Parcialmente ou Totalmente!");
    EXPECT_EQ(s.recusaExclusao(3).mensagem, "Não é possivel excluir conta baixada!");
    EXPECT_EQ(s.recusaExclusao(1).mensagem,
              "Lançamento do Contas a Receber foi feito pela Venda!\r\nNão pode ser excluido por aqui!");
    // excluir refuses on its own by throwing, so a caller that did not ask recusaExclusao first
    // cannot delete a settled title either.
    EXPECT_THROW(s.excluir(3), Erro);
    EXPECT_FALSE(s.recusaExclusao(2));
    s.excluir(2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER"), 2);

    // A sale's title keeps its value and customer, whatever the form sent.
    Titulo t = titulo(Lado::Receber, 1);
    t.valor = v("1");
    t.pessoa = 6;
    t.historico = "alterado";
    // Five instalments are asked for, but the title already has its code and so this is an edit:
    // the number is ignored, and of the three changes just the history is stored, in capitals.
    ASSERT_FALSE(s.gravar(t, 5, kHoje, 1));
    const Titulo depois = titulo(Lado::Receber, 1);
    EXPECT_EQ(depois.valor, v("100"));
    EXPECT_EQ(depois.pessoa, 5);
    EXPECT_EQ(depois.historico, "ALTERADO");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER"), 2); // an edit adds no instalment

    pagar(1, "100", kHoje, 9);
    pagar(2, "100", kHoje);
    // The title's own row still says open with its full balance; the payment row alone is enough
    // to refuse the deletion.
    exec("INSERT INTO CPPAGAMENTO (CODIGO, FKPAGAR, DATA, VALOR_RECEBIDO) VALUES (1, 2, '2024-03-01', 10)");
    Titulos p(conexao(), Lado::Pagar);
    EXPECT_EQ(p.recusaExclusao(1).mensagem,
              "Lançamento do Contas a Pagar foi feito pela compra!\r\nNão pode ser excluido por aqui!");
    EXPECT_EQ(p.recusaExclusao(2).mensagem, "Existe parcela paga!\rNão é possivel excluir título!");
}

TEST_F(TitulosTest, MarksToggleOnlyTitlesWithABalance) {
    receber(1, "100", kHoje);
    receber(2, "100", kHoje);
    exec("UPDATE CRECEBER SET VL_RESTANTE = 0, SITUACAO = 'T' WHERE CODIGO = 2");
    Titulos s(conexao(), Lado::Receber);
    // True means that the mark was changed, in either direction, as the second call on title 1
    // shows; the user is kept with the mark and cleared with it. Title 2 has no balance, so its
    // toggle returns false and changes nothing.
    EXPECT_TRUE(s.alternarMarca(1, 7));
    EXPECT_EQ(texto("SELECT FLAG || FK_USUARIO FROM CRECEBER WHERE CODIGO = 1"), "S7");
    EXPECT_FALSE(s.alternarMarca(2, 7));
    EXPECT_EQ(texto("SELECT FLAG FROM CRECEBER WHERE CODIGO = 2"), "N");
    EXPECT_TRUE(s.alternarMarca(1, 7));
    EXPECT_EQ(texto("SELECT FLAG FROM CRECEBER WHERE CODIGO = 1"), "N");
    EXPECT_TRUE(escalar("SELECT FK_USUARIO FROM CRECEBER WHERE CODIGO = 1").isNull());
    // Marking a list takes the codes as given, without the balance check of alternarMarca: the
    // settled title 2 is marked too.
    s.marcarTodos({1, 2}, true, 7);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'"), 2);
    s.limparMarcas(5);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'"), 0);
}

TEST_F(TitulosTest, InterestIsProposedAfterTheGraceAndNotChargedTwice) {
    exec("UPDATE EMPRESA SET CARENCIA_JUROS = 5 WHERE CODIGO = 1");
    receber(1, "100", kHoje.addDays(-10));
    Titulos s(conexao(), Lado::Receber);
    int dias = 0;
    // Ten days late is beyond the grace of 5, so all ten are charged and not just the five above
    // it: 10 × 0.33 = 3.30 per cent of 100.
    Baixa b = s.proposta(1, kHoje, &dias);
    EXPECT_EQ(dias, 10);
    EXPECT_EQ(b.percJuros, v("3.30"));
    EXPECT_EQ(b.juros, v("3.30"));
    EXPECT_EQ(FigurasBaixa{v("100")}.saldoComJuros(b), v("103.30"));
    EXPECT_EQ(b.conta, 10);

    b.plano = 1;
    b.valorRecebido = v("50");
    // 100 + 3.30 - 50 = 53.30 stays open, the interest now being part of the balance.
    s.baixar(b, op(), kHoje, kAgora);
    const Titulo t = titulo(Lado::Receber, 1);
    EXPECT_EQ(t.situacao, "P");
    EXPECT_EQ(t.restante, v("53.30"));
    EXPECT_EQ(t.juros, v("3.30"));
    // Same day again: the ten days were charged already.
    const Baixa outra = s.proposta(1, kHoje, &dias);
    EXPECT_EQ(outra.juros, Currency());
    EXPECT_EQ(outra.valorParcela, v("53.30"));
    // Three days later only those three accrue, on the open principal.
    const Baixa depois = s.proposta(1, kHoje.addDays(3));
    // 3 × 0.33 = 0.99 per cent of 53.30 is 0.5277, rounded to 0.53.
    EXPECT_EQ(depois.percJuros, v("0.99"));
    EXPECT_EQ(depois.juros, v("0.53"));

    // Ten days late with a grace of ten: the delay has to exceed the grace before interest is
    // proposed.
    exec("UPDATE EMPRESA SET CARENCIA_JUROS = 10 WHERE CODIGO = 1");
    receber(2, "100", kHoje.addDays(-10));
    EXPECT_EQ(s.proposta(2, kHoje).juros, Currency());
}

// Half paid within the grace days (no interest then): once the grace is over every day since the due date
// counts, on what is still open.
TEST_F(TitulosTest, APaymentWithinTheGraceLeavesItsDaysToBeCharged) {
    exec("UPDATE EMPRESA SET CARENCIA_JUROS = 5 WHERE CODIGO = 1");
    const QDate vencimento = kHoje.addDays(-10);
    receber(1, "100", vencimento);
    Titulos s(conexao(), Lado::Receber);
    // Three days late, inside the grace of 5. The receipt is booked on that same date, so the
    // title has a settlement that charged nothing.
    Baixa b = s.proposta(1, vencimento.addDays(3));
    EXPECT_EQ(b.juros, Currency());
    b.plano = 1;
    b.valorRecebido = v("50");
    s.baixar(b, op(), vencimento.addDays(3), kAgora);
    int dias = 0;
    const Baixa depois = s.proposta(1, kHoje, &dias);
    // Counting starts from the due date and not from the payment, as that one charged no days:
    // 3.30 per cent of the 50 still open is 1.65.
    EXPECT_EQ(dias, 10);
    EXPECT_EQ(depois.valorParcela, v("50"));
    EXPECT_EQ(depois.percJuros, v("3.30"));
    EXPECT_EQ(depois.juros, v("1.65"));
}

TEST_F(TitulosTest, SingleSettlementBooksTheMoneyAndTheCardFee) {
    receber(1, "100", kHoje);
    receber(2, "100", kHoje);
    Titulos s(conexao(), Lado::Receber);
    Baixa b = s.proposta(1, kHoje);
    b.plano = 1;
    b.forma = 2;
    b.valorRecebido = v("100");
    const int codigo = s.baixar(b, {1, 1, 42}, kHoje, kAgora);
    EXPECT_EQ(titulo(Lado::Receber, 1).situacao, "T");
    EXPECT_EQ(titulo(Lado::Receber, 1).dataBaixa, kHoje);
    const QString doc = QStringLiteral("REC.1/%1").arg(codigo);
    // Two rows for one receipt: 100.00 in, then the fee of 3 per cent as 3.00 out, both with the
    // card marker and the same document. FKRECEBER in CAIXA holds the settlement's code, not the
    // title's.
    EXPECT_EQ(
        texto("SELECT LIST(TIPO_MOVIMENTO || ':' || ENTRADA || ':' || SAIDA || ':' || ECARTAO || ':' || "
              "ID_SUBCAIXA || ':' || DOC, ' ') FROM (SELECT * FROM CAIXA WHERE FKRECEBER = :R ORDER BY "
              "CODIGO)",
              {{":R", codigo}}),
        QStringLiteral("RE:100.00:0.00:C:42:%1 RE:0.00:3.00:C:42:%1").arg(doc));
    EXPECT_EQ(contar("SELECT ID_SUBCAIXA FROM CRRECEBIMENTO WHERE CODIGO = :C", {{":C", codigo}}), 42);

    // Cash is no card: no card marker, no fee. A full discount settles with no cash-book row.
    Baixa c = s.proposta(2, kHoje);
    c.plano = 1;
    c.valorRecebido = v("40");
    const int dinheiro = s.baixar(c, op(), kHoje, kAgora);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM CAIXA WHERE FKRECEBER = :R AND ECARTAO IS NULL", {{":R", dinheiro}}), 1);
    // The 60 left after the cash payment is all discount and nothing is received, so there is no
    // money to book.
    Baixa d = s.proposta(2, kHoje);
    d.plano = 1;
    d.desconto = v("60");
    const int semDinheiro = s.baixar(d, op(), kHoje, kAgora);
    EXPECT_EQ(titulo(Lado::Receber, 2).situacao, "T");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE FKRECEBER = :R", {{":R", semDinheiro}}), 0);

    // Refusals, in their order.
    receber(3, "100", kHoje);
    // Each fault is mended before the next is set, which shows the order of the checks: plan,
    // account, then amount. The second argument is the most that may be received, so 100.01
    // against 100 is refused.
    Baixa r = s.proposta(3, kHoje);
    EXPECT_EQ(s.recusaBaixa(r, v("100")).mensagem, "Digite PLANO DE CONTAS!");
    r.plano = 1;
    r.conta = 0;
    EXPECT_EQ(s.recusaBaixa(r, v("100")).mensagem, "Configure a conta caixa no cadastro de empresa!");
    r.conta = 10;
    r.valorRecebido = v("100.01");
    EXPECT_EQ(s.recusaBaixa(r, v("100")).mensagem, "VALOR RECEBIDO não pode ser maior que valor da conta!");
    r.valorRecebido = Currency();
    EXPECT_EQ(s.recusaBaixa(r, v("100")).mensagem, "Digite o valor Recebido!");
    EXPECT_THROW(s.baixar(r, op(), kHoje, kAgora), Erro);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRRECEBIMENTO WHERE FKRECEBER = 3"), 0);
}

TEST_F(TitulosTest, AFailedSettlementLeavesNothingBehind) {
    receber(1, "100", kHoje);
    // Makes the title's update fail; the receipt and the cash-book row belong to the same
    // settlement and must not survive it.
    falharEm("CRECEBER", "BEFORE UPDATE");
    Titulos s(conexao(), Lado::Receber);
    Baixa b = s.proposta(1, kHoje);
    b.plano = 1;
    b.valorRecebido = v("100");
    try {
        s.baixar(b, op(), kHoje, kAgora);
        ADD_FAILURE() << "the settlement should fail";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Erro ao Baixar parcela!\r")) << e.mensagem().toStdString();
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRRECEBIMENTO"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
}

TEST_F(TitulosTest, ReversingTheOnlySettlementReopensTheTitleAndTakesItsMoney) {
    receber(1, "100", kHoje);
    Titulos s(conexao(), Lado::Receber);
    Baixa b = s.proposta(1, kHoje);
    b.plano = 1;
    b.valorRecebido = v("100");
    const int codigo = s.baixar(b, {1, 1, 42}, kHoje, kAgora);
    // A reversal made from sub-cash 43 may not undo what 42 received; the title stays settled
    // until the right one asks.
    EXPECT_THROW(s.estornar(codigo, 43), Erro);
    EXPECT_EQ(titulo(Lado::Receber, 1).situacao, "T");
    s.estornar(codigo, 42);
    const Titulo t = titulo(Lado::Receber, 1);
    EXPECT_EQ(t.situacao, "A");
    EXPECT_EQ(t.pago, Currency());
    EXPECT_EQ(t.restante, v("100"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
    EXPECT_THROW(s.estornar(codigo), Erro);
}

TEST_F(TitulosTest, BatchSettlementIsOneTransactionAndClearsTheMarks) {
    receber(1, "100", kHoje);
    receber(2, "100", kHoje.addDays(1));
    receber(3, "100", kHoje.addDays(2));
    Titulos s(conexao(), Lado::Receber);
    EXPECT_FALSE(s.prepararLote(5, 1, kHoje)); // nothing marked
    s.alternarMarca(1, 1);
    EXPECT_FALSE(s.prepararLote(5, 1, kHoje)); // only one
    s.alternarMarca(2, 1);
    s.alternarMarca(3, 1);
    auto lote = s.prepararLote(5, 1, kHoje);
    ASSERT_TRUE(lote);
    EXPECT_EQ(lote->saldo, v("300"));
    lote->descontoPerc = v("10");
    // Setting the percentage changes nothing else by itself; this call works out value and total,
    // 10 per cent of 300 = 30 and 300 - 30 = 270.
    loteDescontoPorPercentual(Lado::Receber, *lote);
    EXPECT_EQ(lote->descontoValor, v("30"));
    EXPECT_EQ(lote->totalFinal, v("270"));
    EXPECT_EQ(s.recusaLote(*lote).mensagem, "Preencha Plano de Contas");
    lote->plano = 1;
    lote->conta = 10;
    lote->forma = 1;
    lote->recebido = v("270.01");
    EXPECT_EQ(s.recusaLote(*lote).mensagem, "Valor Recebido não pode ser maior que Valor à Receber!");
    // 150 received with 10 per cent off: title 1 is settled by 90, title 2 gets the remaining 60
    // and stays partly paid, title 3 gets nothing and stays open, yet its mark is cleared with the
    // others.
    lote->recebido = v("150");
    const int codigo = s.baixarLote(*lote, op(), kHoje, kAgora);
    EXPECT_EQ(moeda("SELECT SUM(VALOR_RECEBIDO) FROM CRRECEBIMENTO WHERE FKLOTE = :L", {{":L", codigo}}),
              v("150"));
    EXPECT_EQ(moeda("SELECT SUM(ENTRADA) FROM CAIXA WHERE TIPO_MOVIMENTO = 'RE'"), v("150"));
    EXPECT_EQ(titulo(Lado::Receber, 1).situacao, "T");
    EXPECT_EQ(titulo(Lado::Receber, 2).situacao, "P");
    EXPECT_EQ(titulo(Lado::Receber, 3).situacao, "A");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'"), 0);
    EXPECT_EQ(moeda("SELECT TOTAL_RECEBIDO FROM CRRECEBIMENTO_LOTE WHERE CODIGO = :L", {{":L", codigo}}),
              v("150"));

    // A batch that fails halfway leaves no header, row or mark changed.
    s.marcarTodos({2, 3}, true, 1);
    auto segundo = s.prepararLote(5, 1, kHoje);
    ASSERT_TRUE(segundo);
    segundo->plano = 1;
    segundo->conta = 10;
    segundo->forma = 1;
    segundo->recebido = segundo->totalFinal;
    // Set after the first batch has been booked, so that batch's header is the one that remains in
    // the count; the two marks must survive for the batch to be tried again.
    falharEm("CAIXA", "BEFORE INSERT");
    EXPECT_THROW(s.baixarLote(*segundo, op(), kHoje, kAgora), Erro);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRRECEBIMENTO_LOTE"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER WHERE FLAG = 'S'"), 2);
    EXPECT_EQ(titulo(Lado::Receber, 3).situacao, "A");
}

TEST_F(TitulosTest, PayablePaymentsSettleBookTheExpenseAndReverse) {
    pagar(1, "100", kHoje);
    Titulos s(conexao(), Lado::Pagar);
    Baixa b = s.proposta(1, kHoje);
    EXPECT_EQ(b.juros, Currency()); // payables propose no interest
    b.plano = 2;
    b.forma = 2;
    b.valorRecebido = v("30");
    const int primeiro = s.baixar(b, op(), kHoje, kAgora);
    EXPECT_EQ(titulo(Lado::Pagar, 1).situacao, "P");
    EXPECT_EQ(titulo(Lado::Pagar, 1).restante, v("70"));
    // The expense row takes the cash method ("D"), not the card chosen.
    EXPECT_EQ(texto("SELECT TIPO_MOVIMENTO || ':' || SAIDA || ':' || FPG || ':' || DOC FROM CAIXA WHERE "
                    "FKPAGAR = :P",
                    {{":P", primeiro}}),
              QStringLiteral("PA:30.00:1:PAG.1/%1").arg(primeiro));
    Baixa c = s.proposta(1, kHoje);
    c.plano = 2;
    // 69.99 of the 70 open: a remainder of one cent still counts as settled, while the cent itself
    // stays in VL_RESTANTE.
    c.valorRecebido = v("69.99");
    s.baixar(c, op(), kHoje, kAgora);
    EXPECT_EQ(titulo(Lado::Pagar, 1).situacao, "T");
    EXPECT_EQ(titulo(Lado::Pagar, 1).restante, v("0.01"));

    EXPECT_EQ(s.recusaBaixa(Baixa{}, v("10")).mensagem, "Digite o TIPO DE CONTA!");
    s.estornar(primeiro);
    // The other payment is looked up, as its code was not kept; once both are undone the whole 100
    // is open again.
    s.estornar(s.baixas(1).first().codigo);
    EXPECT_EQ(titulo(Lado::Pagar, 1).situacao, "A");
    EXPECT_EQ(titulo(Lado::Pagar, 1).restante, v("100"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 0);
}

TEST_F(TitulosTest, PayableBatchSpreadsTheInterestAndBooksOnTheHeadersDate) {
    pagar(1, "100", kHoje);
    pagar(2, "100", kHoje.addDays(1));
    Titulos s(conexao(), Lado::Pagar);
    s.marcarTodos({1, 2}, true, 1);
    auto lote = s.prepararLote(6, 1, kHoje);
    ASSERT_TRUE(lote);
    lote->jurosValor = v("10");
    // The interest is entered as a value and the percentage derived from it: 10 on a balance of
    // 200 is 5 per cent, and the total becomes 210.
    loteJurosPorValor(*lote);
    EXPECT_EQ(lote->jurosPerc, v("5"));
    EXPECT_EQ(lote->totalFinal, v("210"));
    // The batch's own date wins over the kHoje given to baixarLote: the cash-book rows carry it as
    // EMISSAO.
    lote->data = kHoje.addDays(-2);
    lote->plano = 2;
    lote->conta = 10;
    lote->forma = 1;
    lote->recebido = v("150");
    s.baixarLote(*lote, op(), kHoje, kAgora);
    EXPECT_EQ(texto("SELECT LIST(VALOR_RECEBIDO, ' ') FROM (SELECT VALOR_RECEBIDO FROM CPPAGAMENTO ORDER BY "
                    "CODIGO)"),
              "107.14 42.86");
    EXPECT_EQ(titulo(Lado::Pagar, 1).situacao, "T");
    EXPECT_EQ(titulo(Lado::Pagar, 2).situacao, "P");
    // Of the 42.86 booked on title 2, 2.86 is interest; 40 reduces the principal, leaving 60.
    EXPECT_EQ(titulo(Lado::Pagar, 2).restante, v("60"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA WHERE TIPO_MOVIMENTO = 'PA' AND EMISSAO = :D",
                     {{":D", kHoje.addDays(-2)}}),
              2);
    EXPECT_EQ(moeda("SELECT SUM(SAIDA) FROM CAIXA"), v("150"));
}

} // namespace

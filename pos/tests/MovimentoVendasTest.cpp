/*
 * Checks the sales movement report at two levels. Two plain tests feed fixed dates to the
 * supervisor rule and the date-range rule, with no database involved. The fixture adds payment
 * methods and product costs to what its base class prepares, and its helpers write sale headers
 * and payments. The last test seeds six sales, runs consultar over a period and compares the rows
 * as joined text. It keeps one data set and one filter throughout, so changing the amounts of a
 * listed sale moves several expected totals.
 */
#include "MovimentoVendas.h"
#include "RelatoriosVendasTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

TEST(MovimentoVendasRegrasTest, SupervisorDepoisDe31Dias) {
    const QDate hoje(2026, 12, 18);
    // The limit is exclusive. Counting back from 18 December 2026, 31 days gives 17 November and
    // needs no supervisor, while 32 days gives 16 November and does.
    const struct {
        int dias;
        bool pede;
    } casos[] = {{0, false}, {31, false}, {32, true}, {400, true}};
    for (const auto& c : casos)
        EXPECT_EQ(pos::pedeSupervisor(hoje.addDays(-c.dias), hoje), c.pede) << c.dias << " dias";
}

TEST(MovimentoVendasRegrasTest, DatasConferidas) {
    const QDate hoje(2026, 12, 18);
    // An empty message means the range is accepted, and a single day is a valid range. The null
    // start needs a refusal of its own: a null QDate sorts before valid dates, so comparing start
    // with end would let it pass.
    const struct {
        QDate inicio, fim;
        const char* mensagem;
    } casos[] = {
        {hoje.addDays(-3), hoje, ""},
        {hoje, hoje, ""},
        {hoje, hoje.addDays(-1), "Data final não pode ser menor que a inicial!"},
        {hoje, hoje.addDays(1), "Data final não pode ser maior que a data atual!"},
        {QDate(), hoje, "Intervalo de datas inválido!"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pos::conferirDatas(c.inicio, c.fim, hoje).toStdString(), c.mensagem)
            << c.inicio.toString(Qt::ISODate).toStdString();
}

class MovimentoVendasTest : public RelatoriosVendasTest {
protected:
    void SetUp() override {
        RelatoriosVendasTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // inserts below would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO, TAXA) VALUES (1, 'DINHEIRO', 'D', "
             "'S', 0)");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO, TAXA) VALUES (2, 'CARTAO', 'C', "
             "'S', 3)");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO, TAXA) VALUES (3, 'PIX', 'P', 'N', "
             "1)");
        // The two cost columns differ on purpose: the item rows fall back to PR_CUSTO2 and the
        // sale rows to PR_CUSTO, so each expected figure shows which column was read.
        exec("UPDATE PRODUTO SET PR_CUSTO = 5, PR_CUSTO2 = 6 WHERE CODIGO = 4");
        exec("UPDATE PRODUTO SET PR_CUSTO = 8, PR_CUSTO2 = 0 WHERE CODIGO = 5");
        exec("UPDATE PRODUTO SET PR_CUSTO = 2, PR_CUSTO2 = 2 WHERE CODIGO = 1");
    }
    void cabecalho(int venda, const char* hora, const char* desconto, const char* acrescimo,
                   const char* total) {
        exec("UPDATE VENDAS_MASTER SET HORA_SAIDA = :H, DESCONTO = :D, ACRESCIMO = :A, TOTAL = :T WHERE "
             "CODIGO = :C",
             {{":H", QString::fromLatin1(hora)},
              {":D", QString::fromLatin1(desconto)},
              {":A", QString::fromLatin1(acrescimo)},
              {":T", QString::fromLatin1(total)},
              {":C", venda}});
    }
    void pagamento(int codigo, int venda, int forma, const char* total) {
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, TIPO, VALOR, SITUACAO, TOTAL) VALUES "
             "(:C, "
             ":V, :F, 'X', :T, 'F', :T2)",
             {{":C", codigo},
              {":V", venda},
              {":F", forma},
              {":T", QString::fromLatin1(total)},
              {":T2", QString::fromLatin1(total)}});
    }
};

// A sale's discount spread evenly over its lines, costs falling back line by line, the card fee over every
// payment row, and a net profit that does not count the surcharge twice.
TEST_F(MovimentoVendasTest, LucroBrutoELiquido) {
    // Sales 30, 31 and 32 should be listed. Sales 33, 34 and 35 each break one condition, so a
    // filter that is dropped shows up as an extra row.
    const QDate dia(2026, 12, 10);
    vendaEm(30, "F", dia);
    cabecalho(30, "09:00:00", "3.00", "0", "57.00");
    linha(1, 30, 1, "1", "10", "10", "9", QStringLiteral("0"), "4");
    linha(2, 30, 4, "2", "15", "30", "29"); // no stored cost
    linha(3, 30, 5, "1", "20", "20", "19"); // no stored cost, no second cost price
    pagamento(1, 30, 1, "27.00");
    pagamento(2, 30, 2, "30.00");
    vendaEm(31, "F", dia);
    cabecalho(31, "15:00:00", "0", "2.00", "12.00");
    linha(4, 31, 1, "1", "10", "10", "12", QStringLiteral("0"), "3");
    pagamento(3, 31, 1, "12.00");
    vendaEm(32, "F", dia.addDays(-1));
    cabecalho(32, "18:00:00", "0", "0", "5.00");
    linha(5, 32, 1, "1", "5", "5", "5");
    pagamento(4, 32, 2, "5.00");
    vendaEm(33, "C", dia); // cancelled
    linha(6, 33, 1, "1", "5", "5", "5");
    pagamento(5, 33, 1, "5.00");
    vendaEm(34, "F", dia); // no payment
    linha(7, 34, 1, "1", "5", "5", "5");
    vendaEm(35, "F", QDate(2026, 11, 1)); // before the period
    pagamento(6, 35, 1, "5.00");

    pos::FiltroMovimento f;
    f.inicio = QDate(2026, 12, 1);
    f.fim = QDate(2026, 12, 18);
    const pos::Movimento m = pos::MovimentoVendas(conexao()).consultar(f);
    QStringList itens;
    for (const pos::ItemMovimento& i : m.itens)
        itens << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(i.venda)
                     .arg(i.custo.toString(2), i.desconto.toString(2), i.acrescimo.toString(2),
                          i.lucroBruto.toString(2));
    // Gross profit is the line total less quantity times cost. In sale 30 the discount of 3.00
    // gives 1.00 to each of three lines; product 4 yields 29 - 2 x 6 = 17.00, and product 5 yields
    // 19 - 0 = 19.00 because a zero second cost is used as it is.
    EXPECT_EQ(itens.join('|').toStdString(),
              "32 2.00 0.00 0.00 3.00|31 3.00 0.00 2.00 9.00|30 4.00 1.00 0.00 "
              "5.00|30 6.00 1.00 0.00 17.00|30 0.00 1.00 0.00 19.00");
    QStringList vendas;
    for (const pos::VendaMovimento& v : m.vendas)
        vendas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                      .arg(v.codigo)
                      .arg(v.totalCusto.toString(2), v.totalProdutos.toString(2), v.taxa.toString(2),
                           v.descontoTaxa.toString(4), v.lucroLiquido.toString(2));
    // Sale 30 costs 4 + 2 x 5 + 8 = 22.00, pays a fee of 3% on the 30.00 card payment, 0.90, and
    // nets 57 - 22 - 0.90 = 34.10.
    EXPECT_EQ(
        vendas.join('|').toStdString(),
        "32 2.00 5.00 3.00 0.1500 2.85|31 3.00 12.00 0.00 0.0000 9.00|30 22.00 57.00 3.00 0.9000 34.10");
    // The item total adds line values before discount and surcharge, 60 + 10 + 5 = 75.00, whereas
    // the sales total adds the header totals, 57 + 12 + 5 = 74.00.
    EXPECT_EQ(m.totalItens.toString(2), QStringLiteral("75.00"));
    EXPECT_EQ(m.totalLucroBruto.toString(2), QStringLiteral("53.00"));
    EXPECT_EQ(m.totalVendas.toString(2), QStringLiteral("74.00"));
    EXPECT_EQ(m.totalLucroLiquido.toString(2), QStringLiteral("45.95"));

    // One method: the sales with a payment in it, their fee still over every payment.
    const auto codigos = [&](const char* forma) {
        // The filter is captured by reference, so the period set above stays and each call
        // replaces the method left by the one before.
        f.forma = QString::fromLatin1(forma);
        QStringList r;
        for (const pos::VendaMovimento& v : pos::MovimentoVendas(conexao()).consultar(f).vendas)
            r << QString::number(v.codigo) + ':' + v.descontoTaxa.toString(2);
        return r.join(' ').toStdString();
    };
    EXPECT_EQ(codigos("CARTAO"), "32:0.15 30:0.90");
    EXPECT_EQ(codigos("DINHEIRO"), "31:0.00 30:0.90");
    // The quotes must be matched as plain text. Joined into the SQL they would select every sale
    // instead of none.
    EXPECT_EQ(codigos("DINHEIRO' OR '1'='1"), "");
    // Active methods only, alphabetically.
    const QStringList formas = pos::MovimentoVendas(conexao()).formasPagamento();
    // Comparing the list with its own sorted copy tests the order without fixing which other
    // active methods the database holds.
    QStringList ordenadas = formas;
    ordenadas.sort();
    EXPECT_EQ(formas, ordenadas);
    EXPECT_TRUE(formas.contains(QStringLiteral("CARTAO")) && formas.contains(QStringLiteral("DINHEIRO")));
    EXPECT_FALSE(formas.contains(QStringLiteral("PIX")));
}

} // namespace
} // namespace ortaga::test

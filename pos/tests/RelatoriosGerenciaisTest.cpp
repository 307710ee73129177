/*
 * Checks the management reports: product rankings, sellers' commission and sales history, plus the
 * rounding of a single commission. The database tests insert sales and lines with chosen states,
 * dates, customers and sellers, run a report with a filter and turn the rows into one string
 * joined by '|'. That string is compared with a literal, so a wrong value, a missing row or an
 * extra one fails the same check. Rankings and histories are compared in the order the report
 * returns them.
 */
#include "RelatoriosGerenciais.h"
#include "Erro.h"
#include "RelatoriosVendasTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using pos::TipoHistorico;
using pos::TipoRanking;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class RelatoriosGerenciaisTest : public RelatoriosVendasTest {};

// Rankings: quantity or value for the sold ones, value sold less the current cost of the quantity for the
// profitable ones; open and saved sales count, cancelled sales, sales awaiting approval and removed lines do
// not.
TEST_F(RelatoriosGerenciaisTest, RankingDeProdutos) {
    // Product 1 sells 4 units for 70.00, so at cost 12 its profit is 70.00 - 48.00 = 22.00.
    exec("UPDATE PRODUTO SET PR_CUSTO = 12 WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET PR_CUSTO = 0 WHERE CODIGO = 5"); // no cost: profit is the value sold
    vendaEm(1, "F", QDate(2026, 3, 1));
    linha(1, 1, 1, "1", "10", "10", "10");
    linha(2, 1, 1, "3", "20", "60", "60"); // two prices: the value sold is their sum, 70
    linha(3, 1, 4, "50", "1", "50", "50");
    exec("UPDATE VENDAS_DETALHE SET CANCELADO = 'S' WHERE CODIGO = 3");
    vendaEm(2, "X", QDate(2026, 3, 2));
    linha(4, 2, 4, "5", "5", "25", "25");
    // This sale and the next carry 100 units of product 5 each; if either counted, the product
    // would jump from 2.00 units to 102.00 and lead the ranking by quantity.
    vendaEm(3, "C", QDate(2026, 3, 3));
    linha(5, 3, 5, "100", "10", "1000", "1000");
    vendaEm(4, "A", QDate(2026, 3, 4));
    linha(6, 4, 5, "100", "10", "1000", "1000");
    // The only counted sale of product 5, placed in April so that the March case loses that
    // product entirely.
    vendaEm(5, "G", QDate(2026, 4, 10));
    linha(7, 5, 5, "2", "45", "90", "90");

    // The expected text lists, per product, quantity and total; for the two profit rankings it
    // lists quantity, cost, value sold and profit.
    struct Caso {
        const char* nome;
        TipoRanking tipo;
        int quantidade;
        bool porValor;
        bool marco;
        const char* esperado;
    };
    // The three products rank differently by quantity (4, 1, 5), by value (5, 1, 4) and by profit
    // (5, 1, 4). The limit applies after sorting: the two least sold are 5 with 2.00 units and 1
    // with 4.00, and the single least profitable is 4 with 20.00.
    const Caso casos[] = {
        {"mais vendidos por quantidade", TipoRanking::MaisVendidos, 10, false, false,
         "4 5.00 25.00|1 4.00 70.00|5 2.00 90.00"},
        {"mais vendidos por valor", TipoRanking::MaisVendidos, 10, true, false,
         "5 2.00 90.00|1 4.00 70.00|4 5.00 25.00"},
        {"menos vendidos, dois", TipoRanking::MenosVendidos, 2, false, false, "5 2.00 90.00|1 4.00 70.00"},
        {"só março", TipoRanking::MaisVendidos, 10, false, true, "4 5.00 25.00|1 4.00 70.00"},
        {"mais lucrativos", TipoRanking::MaisLucrativos, 3, false, false,
         "5 2.00 0.00 90.00 90.00|1 4.00 48.00 70.00 22.00|4 5.00 5.00 25.00 20.00"},
        {"menos lucrativo", TipoRanking::MenosLucrativos, 1, false, false, "4 5.00 5.00 25.00 20.00"},
    };
    for (const Caso& c : casos) {
        // A new filter for each case keeps the March dates from leaking into the next one; with no
        // dates set, the April sale counts as well.
        pos::FiltroRanking f;
        f.tipo = c.tipo;
        f.quantidade = c.quantidade;
        f.porValor = c.porValor;
        if (c.marco) {
            f.inicio = QDate(2026, 3, 1);
            f.fim = QDate(2026, 3, 31);
        }
        QStringList r;
        for (const pos::LinhaRanking& l : pos::RelatoriosGerenciais(conexao()).ranking(f)) {
            QString s = QString::number(l.produto) + ' ' + l.qtd.toString(2) + ' ';
            // Cost, sales and profit are read only for the profit rankings; the others print
            // total.
            s += c.tipo == TipoRanking::MaisLucrativos || c.tipo == TipoRanking::MenosLucrativos
                     ? l.custo.toString(2) + ' ' + l.vendas.toString(2) + ' ' + l.lucro.toString(2)
                     : l.total.toString(2);
            r << s;
        }
        EXPECT_EQ(r.join('|').toStdString(), c.esperado) << c.nome;
    }
    // A ranking of zero products is refused with Erro, not answered with an empty list.
    pos::FiltroRanking nenhum;
    nenhum.quantidade = 0;
    EXPECT_THROW(pos::RelatoriosGerenciais(conexao()).ranking(nenhum), Erro);
}

// Needs no database, hence no fixture. The result is base times percentage over 100, rounded to
// cents, and a negative base keeps its sign: -20.00 at 2.50 gives -0.50. The texts in the table
// must be parseable, because the parse results are dereferenced unchecked.
TEST(ComissaoTest, ValorDaLinhaEmCentavos) {
    const struct {
        const char *base, *percentual, *esperado;
    } casos[] = {{"100.00", "5.00", "5.00"},
                 {"33.33", "5.00", "1.67"}, // 1.6665 rounds up
                 {"10.00", "0", "0.00"},
                 {"-20.00", "2.50", "-0.50"}};
    for (const auto& c : casos)
        EXPECT_EQ(pos::valorComissao(*Currency::parse(c.base), *Currency::parse(c.percentual)).toString(2),
                  QString::fromLatin1(c.esperado))
            << c.base << " x " << c.percentual;
}

// The seller's CMA over item value less discount, finished sales only; a missing discount is no discount,
// a seller without CMA and a sale without seller give 0; "all companies" takes every company.
TEST_F(RelatoriosGerenciaisTest, ComissaoDasVendas) {
    vendedor(7, "ANA", QStringLiteral("5"));
    // The empty QVariant leaves BRUNO without a CMA, so his 200.00 sale yields 0.00 yet he still
    // appears in the summary.
    vendedor(8, "BRUNO", QVariant());
    const QDate d(2026, 5, 3);
    vendaEm(10, "F", d, QVariant(), 7);
    linha(1, 10, 1, "1", "100", "100", "100", QVariant()); // discount null
    // The base is 35.33 - 2.00 = 33.33, and 5% of it is 1.6665, rounded to 1.67.
    linha(2, 10, 4, "1", "35.33", "35.33", "33.33", QStringLiteral("2.00"));
    vendaEm(11, "F", d, QVariant(), 8);
    linha(3, 11, 1, "2", "100", "200", "200");
    vendaEm(12, "F", d);
    linha(4, 12, 1, "1", "50", "50", "50");
    vendaEm(13, "X", d, QVariant(), 7); // not finished
    linha(5, 13, 1, "1", "999", "999", "999");
    // The last argument puts this sale in company 2. Its 2.00 of commission is what separates the
    // two summaries below.
    vendaEm(14, "F", d, QVariant(), 7, 2);
    linha(6, 14, 5, "1", "40", "40", "40");
    vendaEm(15, "F", QDate(2026, 6, 1), QVariant(), 7); // after the period
    linha(7, 15, 5, "1", "40", "40", "40");

    pos::FiltroComissao f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    // Captures f by reference, so each call runs the report with the filter as it stands then. A
    // sale without seller prints an empty code and an empty name, which is why the expected text
    // starts with two spaces.
    const auto resumo = [&] {
        QStringList r;
        for (const pos::ResumoComissao& x :
             pos::resumirComissao(pos::RelatoriosGerenciais(conexao()).comissaoVendas(f)))
            r << x.vendedor.toString() + ' ' + x.nome + ' ' + x.comissao.toString(2);
        return r.join('|').toStdString();
    };
    // ANA gets 5.00 + 1.67 from sale 10 and 2.00 from sale 14, 8.67 in all. With company 1 set,
    // sale 14 drops out and 6.67 remains.
    EXPECT_EQ(resumo(), "  0.00|7 ANA 8.67|8 BRUNO 0.00");
    f.empresa = 1;
    EXPECT_EQ(resumo(), "  0.00|7 ANA 6.67|8 BRUNO 0.00");
    // The company filter is still 1 here, so only the two lines of sale 10 are left.
    f.vendedor = 7;
    QList<pos::LinhaComissao> linhas = pos::RelatoriosGerenciais(conexao()).comissaoVendas(f);
    pos::ordenarComissao(linhas);
    QStringList r;
    for (const pos::LinhaComissao& l : linhas)
        r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(l.tipo)
                 .arg(l.numero)
                 .arg(l.produto)
                 .arg(l.base.toString(2), l.percentual.toString(2), l.valor.toString(2));
    // Sorting the texts again makes this check depend on the content of the lines, not on the
    // order ordenarComissao gives them.
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r.join('|').toStdString(), "VENDA 10 1 100.00 5.00 5.00|VENDA 10 4 33.33 5.00 1.67");
}

// The histories keep sales without customer or seller unless one is chosen; cancelled sales never count.
TEST_F(RelatoriosGerenciaisTest, HistoricoDeVendasDeProdutos) {
    // Matching on CODIGO updates a group that already exists instead of failing on a duplicate
    // key.
    exec("UPDATE OR INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S') "
         "MATCHING (CODIGO)");
    exec("UPDATE OR INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 2, 'BEBIDAS', 'S') "
         "MATCHING (CODIGO)");
    // Product 5 alone moves to BEBIDAS, so the group filter must return just that product.
    exec("UPDATE PRODUTO SET GRUPO = 2, REFERENCIA = 'REF5' WHERE CODIGO = 5");
    cliente(21, "MARIA");
    cliente(22, "JOAO");
    vendedor(7, "ANA", QStringLiteral("5"));
    vendedor(8, "BRUNO", QStringLiteral("5"));
    vendaEm(20, "F", QDate(2026, 6, 1), 21, 7);
    linha(1, 20, 1, "2", "10", "20", "20");
    linha(2, 20, 4, "1", "5", "5", "5");
    vendaEm(21, "F", QDate(2026, 6, 2)); // no customer, no seller
    linha(3, 21, 1, "1", "10", "10", "10");
    // Cancelled: if it counted, product 1 would show 12.00 units instead of 3.00.
    vendaEm(22, "C", QDate(2026, 6, 3), 21, 7);
    linha(4, 22, 1, "9", "10", "90", "90");
    // An unfinished sale still enters the histories, unlike the commission report. Its July date
    // keeps it out of the June case.
    vendaEm(23, "X", QDate(2026, 7, 1), 22, 8);
    linha(5, 23, 5, "3", "10", "30", "30");

    // Holds its own copy of the filter, so the filters below must be filled in before the table is
    // built.
    struct Caso {
        const char* nome;
        TipoHistorico tipo;
        bool detalhado;
        pos::FiltroHistorico f;
        const char* esperado;
    };
    // Left at its defaults, it restricts nothing: no period, person, group or product.
    pos::FiltroHistorico todos;
    pos::FiltroHistorico ana;
    ana.vendedor = 7;
    pos::FiltroHistorico bebidas;
    bebidas.grupo = 2;
    pos::FiltroHistorico produto1;
    produto1.produto = 1;
    pos::FiltroHistorico junho;
    junho.inicio = QDate(2026, 6, 1);
    junho.fim = QDate(2026, 6, 30);
    pos::FiltroHistorico maria;
    maria.cliente = 21;
    // Without a filter, product 1 adds 2.00 from sale 20 and 1.00 from sale 21. Choosing a seller
    // or a customer drops sale 21, which has neither. The customer summary runs by product, while
    // the detailed one runs by customer name with the unnamed sale first, so JOAO's July sale
    // precedes MARIA's of June.
    const Caso casos[] = {
        {"geral resumido", TipoHistorico::Geral, false, todos, "1 3.00 30.00|4 1.00 5.00|5 3.00 30.00"},
        {"geral de um vendedor", TipoHistorico::Geral, false, ana, "1 2.00 20.00|4 1.00 5.00"},
        {"geral de um grupo", TipoHistorico::Geral, false, bebidas, "5 3.00 30.00"},
        {"geral em junho", TipoHistorico::Geral, false, junho, "1 3.00 30.00|4 1.00 5.00"},
        {"geral detalhado de um produto", TipoHistorico::Geral, true, produto1,
         "2026-06-01 20 1 2.00 20.00|2026-06-02 21 1 1.00 10.00"},
        {"clientes resumido", TipoHistorico::Clientes, false, todos,
         "21 MARIA 1 GERAL 2.00 20.00|- 1 GERAL 1.00 10.00|21 MARIA 4 GERAL 1.00 5.00|22 JOAO 5 BEBIDAS 3.00 "
         "30.00"},
        {"clientes de uma cliente", TipoHistorico::Clientes, false, maria,
         "21 MARIA 1 GERAL 2.00 20.00|21 MARIA 4 GERAL 1.00 5.00"},
        {"clientes detalhado", TipoHistorico::Clientes, true, todos,
         "2026-06-02 21 - 1 1.00 10.00|2026-07-01 23 22 JOAO 5 3.00 30.00|2026-06-01 20 21 MARIA 1 2.00 "
         "20.00|2026-06-01 20 21 MARIA 4 1.00 5.00"},
        {"vendedores resumido", TipoHistorico::Vendedores, false, todos,
         "- 1 1.00 10.00|ANA 1 2.00 20.00|ANA 4 1.00 5.00|BRUNO 5 3.00 30.00"},
        {"vendedores detalhado", TipoHistorico::Vendedores, true, todos,
         "2026-06-02 21 - 1|2026-06-01 20 ANA 1|2026-06-01 20 ANA 4|2026-07-01 23 BRUNO 5"},
    };
    for (const Caso& c : casos) {
        QStringList r;
        for (const pos::LinhaHistorico& l :
             pos::RelatoriosGerenciais(conexao()).historico(c.tipo, c.detalhado, c.f)) {
            QString s;
            // Date and sale number are printed only in detailed mode, where a row belongs to one
            // sale.
            if (c.detalhado)
                s += l.data.toString(Qt::ISODate) + ' ' + QString::number(l.numero) + ' ';
            // The dash marks a null customer id, so a sale without customer stays visible in the
            // compared text.
            if (c.tipo == TipoHistorico::Clientes)
                s +=
                    (l.idPessoa.isNull() ? QStringLiteral("-") : l.idPessoa.toString() + ' ' + l.razao) + ' ';
            if (c.tipo == TipoHistorico::Vendedores)
                s += (l.nome.isEmpty() ? QStringLiteral("-") : l.nome) + ' ';
            s += QString::number(l.produto);
            if (c.tipo == TipoHistorico::Clientes && !c.detalhado)
                s += ' ' + l.grupo;
            // The detailed seller history is compared without quantity and total.
            if (!(c.tipo == TipoHistorico::Vendedores && c.detalhado))
                s += ' ' + l.qtd.toString(2) + ' ' + l.total.toString(2);
            r << s;
        }
        EXPECT_EQ(r.join('|').toStdString(), c.esperado) << c.nome;
    }
}

} // namespace
} // namespace ortaga::test

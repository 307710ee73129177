/*
 * Checks the ABC sales curve at two levels: first the classification of ready-made totals with no
 * database, then the whole calculation over stored sales. The second test plants sales of which
 * some must be left out, and compares product, quantity, total and class in one text. One filter
 * object is narrowed and widened between its three checks, so their order matters.
 */
#include "CurvaABC.h"
#include "VendasTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using pos::LinhaCurvaABC;

// Renders each line as cumulative share plus class. The list is classified in the order given: 1
// then 7 yields 12.50 and then 100.00, so nothing is sorted here.
QString classes(const QList<QStringList>& totais) {
    QList<LinhaCurvaABC> l;
    for (const QStringList& t : totais) {
        LinhaCurvaABC x;
        x.total = *Currency::parse(t[0]);
        l << x;
    }
    pos::classificarCurvaABC(l);
    QStringList r;
    for (const LinhaCurvaABC& x : l)
        r << x.percentual.toString(2) + x.curva;
    return r.join(' ');
}

TEST(CurvaABCClassesTest, ParticipacaoAntesDoProdutoDecideAClasse) {
    struct Caso {
        const char* nome;
        QList<QStringList> totais;
        const char* esperado;
    };
    // The class depends on the share before the product. With 500, 300, 150 and 50, the second
    // starts at 50 and is A although it ends at 80; the third starts at 80 and is B; the fourth
    // starts at 95 and is C. A sum of zero or below gives share 0.00 and class A.
    const Caso casos[] = {
        {"exemplo com as fronteiras 80 e 95",
         {{"500"}, {"300"}, {"150"}, {"50"}},
         "50.00A 80.00A 95.00B 100.00C"},
        {"um produto só", {{"10"}}, "100.00A"},
        {"total zero", {{"0"}, {"0"}}, "0.00A 0.00A"},
        {"total negativo", {{"5"}, {"-10"}}, "0.00A 0.00A"},
        {"meio arredonda para o par", {{"1"}, {"7"}}, "12.50A 100.00A"},
        {"cauda longa", {{"70"}, {"15"}, {"10"}, {"5"}}, "70.00A 85.00A 95.00B 100.00C"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(classes(c.totais).toStdString(), c.esperado) << c.nome;
}

// Open ("X") and saved ("G") sales count; cancelled sales, sales awaiting approval ("A") and cancelled lines
// do not; the company and the period filter.
TEST_F(VendasTest, CurvaABCSomaAsVendasQueContam) {
    const auto linha = [&](int codigo, int vendaCod, int produto, const char* qtd, const char* total) {
        item(codigo, vendaCod, produto, qtd, total);
        exec("UPDATE VENDAS_DETALHE SET TOTAL = :T WHERE CODIGO = :C",
             {{":T", QString::fromLatin1(total)}, {":C", codigo}});
    };
    const struct {
        int codigo;
        const char* situacao;
        int empresa;
        QDate data;
    } vendas[] = {{1, "F", 1, QDate(2026, 3, 1)}, {2, "X", 1, QDate(2026, 3, 2)},
                  {3, "G", 1, QDate(2026, 3, 3)}, {4, "C", 1, QDate(2026, 3, 4)},
                  {5, "A", 1, QDate(2026, 3, 5)}, {6, "F", 2, QDate(2026, 3, 6)},
                  {7, "F", 1, QDate(2026, 4, 1)}};
    for (const auto& v : vendas) {
        venda(v.codigo, v.situacao);
        exec("UPDATE VENDAS_MASTER SET FKEMPRESA = :E, DATA_EMISSAO = :D WHERE CODIGO = :C",
             {{":E", v.empresa}, {":D", v.data}, {":C", v.codigo}});
    }
    linha(11, 1, 1, "2", "500");
    linha(12, 2, 4, "3", "300");
    linha(13, 3, 5, "1", "150");
    linha(14, 4, 1, "9", "9000"); // cancelled sale
    linha(15, 5, 1, "9", "9000"); // awaiting approval
    linha(16, 6, 1, "9", "9000"); // another company
    linha(17, 7, 3, "1", "50");   // next month
    // Belongs to sale 1, which counts, so only the line's own cancel mark keeps 999 out of product
    // 4.
    linha(18, 1, 4, "1", "999");
    exec("UPDATE VENDAS_DETALHE SET CANCELADO = 'S' WHERE CODIGO = 18");
    pos::FiltroCurvaABC f;
    f.empresa = 1;
    const auto texto = [&] {
        QStringList r;
        for (const LinhaCurvaABC& l : pos::CurvaABC(conexao()).calcular(f))
            r << QString::number(l.produto) + ":" + l.qtd.toString(2) + "/" + l.total.toString(2) + "/" +
                     l.curva;
        return r.join(' ').toStdString();
    };
    EXPECT_EQ(texto(), "1:2.00/500.00/A 4:3.00/300.00/A 5:1.00/150.00/B 3:1.00/50.00/C");
    f.inicio = QDate(2026, 3, 1);
    f.fim = QDate(2026, 3, 31);
    EXPECT_EQ(texto(), "1:2.00/500.00/A 4:3.00/300.00/A 5:1.00/150.00/B");
    // Company 0 takes in all companies while the March dates still apply. Product 1 becomes 500 +
    // 9000 = 9500 of 9950, about 95.48%, so the products after it start beyond 95 and turn C.
    f.empresa = 0;
    EXPECT_EQ(texto(), "1:11.00/9500.00/A 4:3.00/300.00/C 5:1.00/150.00/C");
}

} // namespace
} // namespace ortaga::test

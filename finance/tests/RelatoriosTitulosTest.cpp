/*
 * Checks the title report from filter to figures. The first test needs no database: it builds the
 * query from a filter and looks at its SQL text and the names bound to it, then at the text that
 * describes the period. The fixture tests insert receivables and payables, run the report on the
 * same connection and compare rows, late days, interest and totals. The day taken as today is part
 * of the filter, so the results do not depend on the clock.
 */
#include "RelatoriosTitulos.h"
#include "FinanceiroFixture.h"

namespace ortaga::test {
namespace {

using financeiro::FiltroRelatorioTitulos;
using financeiro::Lado;

// Joins the names in the order they were bound, so a comparison fails on a changed order as well
// as on a missing name; no parameters give an empty text.
QString nomes(const Parametros& p) {
    QStringList r;
    for (const auto& [nome, valor] : p)
        r << nome;
    return r.join(QLatin1Char(','));
}

// Which values each filter binds, and that "all" adds no condition.
TEST(ConsultaRelatorioTitulos, ParametrosPorFiltro) {
    const struct {
        Lado lado;
        int empresa, pessoa, situacao, tipo;
        const char* parametros;
        const char* trecho;  // a fragment the query holds
        const char* ausente; // a fragment it must not hold
    } casos[] = {
        {Lado::Receber, 0, 0, 0, 0, "", "ORDER BY T.DATA, T.CODIGO", "FKEMPRESA"},
        {Lado::Receber, 2, 0, 0, 1, ":DATA1,:DATA2,:EMPRESA", "T.DATA BETWEEN", "FKCLIENTE ="},
        {Lado::Receber, 0, 5, 1, 2, ":DATA1,:DATA2,:PESSOA,:HOJE", "T.DTVENCIMENTO >= :HOJE", "DOC"},
        {Lado::Receber, 0, 0, 2, 3, ":DATA1,:DATA2", "ORDER BY T.DATA_RECEBIMENTO", ":HOJE"},
        {Lado::Receber, 0, 0, 3, 0, ":HOJE", "T.DTVENCIMENTO < :HOJE", "BETWEEN"},
        {Lado::Pagar, 0, 0, 0, 0, "", "FROM CPAGAR", "FKEMPRESA"},
        {Lado::Pagar, 1, 6, 1, 3, ":DATA1,:DATA2,:EMPRESA,:PESSOA,:HOJE", "T.DATA_PAGAMENTO BETWEEN",
         "CRECEBER"},
    };
    // The period dates are valid in all the cases, so those that expect no :DATA1 prove that tipo
    // alone switches the period off. In the third case company 0 binds nothing, person 5 binds
    // :PESSOA and situation 1 binds :HOJE.
    for (const auto& c : casos) {
        FiltroRelatorioTitulos f{c.lado,
                                 c.empresa,
                                 c.pessoa,
                                 c.situacao,
                                 c.tipo,
                                 QDate(2026, 12, 1),
                                 QDate(2026, 12, 31),
                                 QDate(2026, 12, 17)};
        const auto q = financeiro::consultaRelatorioTitulos(f);
        EXPECT_EQ(nomes(q.parametros), QString::fromLatin1(c.parametros)) << c.trecho;
        EXPECT_TRUE(q.sql.contains(QLatin1String(c.trecho))) << q.sql.toStdString();
        EXPECT_FALSE(q.sql.contains(QLatin1String(c.ausente))) << q.sql.toStdString();
    }
    FiltroRelatorioTitulos f{Lado::Receber, 0, 0, 0, 2, QDate(2026, 12, 1), QDate(2026, 12, 31), QDate()};
    EXPECT_EQ(financeiro::parametroRelatorioTitulos(f),
              QStringLiteral("VENCIMENTO DE 01/12/2026 ATÉ 31/12/2026"));
    // Both dates are still set here: period type 0 is enough to describe the whole period.
    f.tipoPeriodo = 0;
    EXPECT_EQ(financeiro::parametroRelatorioTitulos(f), QStringLiteral("<TODO O PERÍODO>"));
}

class RelatoriosTitulosTest : public FinanceiroTest {
protected:
    // VALOR and VL_RESTANTE are separate arguments and VRECEBIDO stays 0, so the caller has to
    // pass a balance that fits the status, as title 3 does with "0" and "T".
    void receber(int codigo, const QVariant& doc, const QDate& vencimento, const char* valor,
                 const char* restante, const char* situacao = "A", int empresa = 1) {
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, "
             "JUROS, "
             "VRECEBIDO, VL_RESTANTE, SITUACAO, TIPO) VALUES (:C, :E, NULL, '2026-12-01', :DOC, :V, :VALOR, "
             "0, 0, 0, "
             ":R, :S, 'T')",
             {{":C", codigo},
              {":E", empresa},
              {":DOC", doc},
              {":V", vencimento},
              {":VALOR", QString::fromLatin1(valor)},
              {":R", QString::fromLatin1(restante)},
              {":S", QString::fromLatin1(situacao)}});
    }
};

// 200.00 ten days late at 0.5 a day: 10.00; a title not yet due: nothing; a settled one keeps its days.
TEST_F(RelatoriosTitulosTest, JurosDeAtrasoETotais) {
    exec("UPDATE EMPRESA SET JUROS_DIA = 0.5, CARENCIA_JUROS = 0");
    empresa(2);
    const QDate hoje(2026, 12, 17);
    receber(1, QVariant(), hoje.addDays(-10), "200.00", "200.00"); // no document: listed all the same
    receber(2, "D2", hoje.addDays(5), "50.00", "50.00");
    receber(3, "D3", hoje.addDays(-3), "80.00", "0", "T");
    receber(4, "D4", hoje, "7.00", "7.00", "A", 2);
    financeiro::RelatoriosTitulos s(conexao());
    FiltroRelatorioTitulos f{Lado::Receber, 0, 0, 0, 0, QDate(), QDate(), hoje};
    const auto rel = s.relatorio(f);
    const auto& l = rel.linhas;
    ASSERT_EQ(l.size(), 4) << "every company, titles without a document included";
    EXPECT_EQ(l[0].diasAtraso, 10);
    EXPECT_EQ(l[0].jurosAtraso, v("10.00"));
    EXPECT_EQ(l[1].diasAtraso, 0);
    EXPECT_TRUE(l[1].jurosAtraso && l[1].jurosAtraso->isZero());
    EXPECT_EQ(l[2].diasAtraso, 3);
    EXPECT_TRUE(l[2].jurosAtraso && l[2].jurosAtraso->isZero());
    // 200 + 50 + 80 + 7 = 337 in value; the settled title has no balance left, so 200 + 50 + 0 + 7
    // = 257 is open.
    EXPECT_EQ(rel.total, v("337.00"));
    EXPECT_EQ(rel.saldo, v("257.00"));

    // With company 0, situation 1 finds titles 2 and 4, as one due today is not late yet; 2 finds
    // the settled title 3, and 3 the overdue title 1.
    const struct {
        int empresa, situacao;
        int quantos;
    } casos[] = {{1, 0, 3}, {2, 0, 1}, {0, 1, 2}, {0, 2, 1}, {0, 3, 1}};
    for (const auto& c : casos) {
        f.empresa = c.empresa;
        f.situacao = c.situacao;
        EXPECT_EQ(s.relatorio(f).linhas.size(), c.quantos) << c.empresa << "/" << c.situacao;
    }
    // Type 2 filters on the due date, here 7 to 16 December: title 1 falls on the first day, title
    // 3 on the 14th, and title 4, due on the 17th, stays out.
    f = {Lado::Receber, 0, 0, 0, 2, hoje.addDays(-10), hoje.addDays(-1), hoje};
    EXPECT_EQ(s.relatorio(f).linhas.size(), 2) << "due dates inside the period, both ends included";
}

TEST_F(RelatoriosTitulosTest, PagarDaEmpresaEscolhida) {
    empresa(2);
    for (int e : {1, 2})
        exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, DATA, DTVENCIMENTO, VALOR, DESCONTO, JUROS, "
             "VLPAGO, "
             "VL_RESTANTE, SITUACAO) VALUES (:C, :E, NULL, '2026-12-01', '2026-12-20', 30, 0, 0, 0, 30, 'A')",
             {{":C", e}, {":E", e}});
    financeiro::RelatoriosTitulos s(conexao());
    FiltroRelatorioTitulos f{Lado::Pagar, 2, 0, 0, 0, QDate(), QDate(), QDate(2026, 12, 17)};
    const auto l = s.relatorio(f).linhas;
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].empresa, 2);
    f.empresa = 0;
    EXPECT_EQ(s.relatorio(f).linhas.size(), 2);
    // A payable carries no late days or interest at all, unlike the receivable not yet due above,
    // which reports both as zero.
    EXPECT_FALSE(l[0].jurosAtraso.has_value());
    EXPECT_FALSE(l[0].diasAtraso.has_value());
}

} // namespace
} // namespace ortaga::test

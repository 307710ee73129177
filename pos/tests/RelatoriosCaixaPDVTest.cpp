/*
 * Checks two register reports, the day's movements and the sales by payment method, against rows
 * inserted directly into the database. Each test seeds its movements, sales and payments through
 * the fixture's helpers, fills a filter and compares the returned rows by position, so their order
 * is checked too. The same filter object is then changed and reused, and settings from an earlier
 * call stay in force until overwritten.
 */
#include "RelatoriosCaixaPDV.h"
#include "PosTesteComum.h"
#include "VendasTeste.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Registers 1 and 2, cash and card methods, user 3 ("CAIXA") and 4 ("BIA").
class RelatoriosCaixaPDVTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts would run on a database that was never prepared.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA 1', 'S', 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'CAIXA 2', 'S', 'S')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'D')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'CARTAO', 'C')");
    }
    // The date is fixed to dia; an empty QVariant as origem makes a movement that belongs to no
    // sale.
    void movimento(int codigo, int caixa, int usuario, const char* hora, const QVariant& origem,
                   const char* historico, const char* entrada, const char* saida) {
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, FKVENDA, ID_USUARIO, "
             "HISTORICO, "
             "ENTRADA, SAIDA) VALUES (:C, :X, :D, :H, :V, :U, :HI, :E, :S)",
             {{":C", codigo},
              {":X", caixa},
              {":D", dia},
              {":H", QLatin1String(hora)},
              {":V", origem},
              {":U", usuario},
              {":HI", QLatin1String(historico)},
              {":E", QLatin1String(entrada)},
              {":S", QLatin1String(saida)}});
    }
    // Company 1 and user 3 are fixed, which is why the detailed report shows the login CAIXA.
    void venda(int codigo, const QDate& data, int caixa) {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, DATA_EMISSAO, FK_USUARIO, FK_CAIXA) VALUES (:C, "
             "1, "
             ":D, 3, :X)",
             {{":C", codigo}, {":D", data}, {":X", caixa}});
    }
    // VALOR and TOTAL receive the same amount through :VL.
    void pagamento(int codigo, int idVenda, int forma, const char* tipo, const char* situacao,
                   const char* total) {
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, TIPO, VALOR, SITUACAO, TOTAL) VALUES "
             "(:C, "
             ":V, :F, :T, :VL, :S, :VL)",
             {{":C", codigo},
              {":V", idVenda},
              {":F", forma},
              {":T", QLatin1String(tipo)},
              {":VL", QLatin1String(total)},
              {":S", QLatin1String(situacao)}});
    }
    const QDate dia{2026, 12, 10};
};

// The day of the registers by time: a supply has no sale; the register and the user narrow it.
TEST_F(RelatoriosCaixaPDVTest, DiarioPorHoraComOsFiltros) {
    // Inserted out of time order: sorted by hour the codes come back as 2, 3, 1, so neither code
    // order nor insertion order would pass.
    movimento(1, 1, 3, "10:00:00", 77, "VENDA 77", "54.32", "0");
    movimento(2, 1, 3, "08:00:00", QVariant(), "SUPRIMENTO", "100.00", "0");
    movimento(3, 2, 4, "09:00:00", 78, "VENDA 78", "10.00", "0");
    RelatoriosCaixaPDV r(conexao());
    financeiro::FiltroRelatorioCaixa f;
    f.data = dia;
    auto l = r.diario(f);
    // Fatal on purpose, since the lines below index the list.
    ASSERT_EQ(l.size(), 3);
    EXPECT_FALSE(l[0].numero.has_value()) << "a supply is no sale";
    EXPECT_EQ(l[0].historico, QStringLiteral("SUPRIMENTO"));
    EXPECT_EQ(l[0].hora, QTime(8, 0));
    EXPECT_EQ(l[0].descricao, QStringLiteral("CAIXA 1"));
    EXPECT_EQ(l[0].login, QStringLiteral("CAIXA"));
    EXPECT_EQ(l[0].entrada, m("100.00"));
    EXPECT_EQ(l[1].login, QStringLiteral("BIA"));
    EXPECT_EQ(l[2].numero, 77);
    EXPECT_EQ(l[2].data, dia);
    EXPECT_EQ(l[2].entrada, m("54.32"));
    f.conta = 2;
    l = r.diario(f);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].numero, 78);
    // Zero lifts the register filter again. User 3 has movements 1 and 2, both on register 1, so
    // keeping register 2 would give no rows.
    f.conta = 0;
    f.usuario = 3;
    EXPECT_EQ(r.diario(f).size(), 2);
    f.data = dia.addDays(1);
    EXPECT_TRUE(r.diario(f).isEmpty());
}

// Closed sales of the period by method, change and open payments left out; detailed, each sale's amount.
TEST_F(RelatoriosCaixaPDVTest, VendasPorFormaTotaisEDetalhe) {
    venda(10, dia, 1);
    venda(11, dia, 2);
    venda(12, dia.addDays(-30), 1); // out of the period
    pagamento(1, 10, 1, "D", "F", "30.00");
    // Change is neither added nor subtracted: DINHEIRO stays at 30.00, not 35.00 or 25.00.
    pagamento(2, 10, 1, "T", "F", "5.00"); // change
    pagamento(3, 11, 2, "C", "F", "20.00");
    // If open payments counted, cash would reach 129.00.
    pagamento(4, 11, 1, "D", "A", "99.00"); // not closed
    pagamento(5, 12, 1, "D", "F", "70.00");
    RelatoriosCaixaPDV r(conexao());
    financeiro::FiltroRelatorioCaixa f;
    f.inicio = QDate(2026, 12, 1);
    f.fim = QDate(2026, 12, 31);
    // CARTAO is expected before DINHEIRO although its method code is the higher one.
    auto l = r.vendasPorForma(f);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].descricao, QStringLiteral("CARTAO"));
    EXPECT_EQ(l[0].valor, m("20.00"));
    EXPECT_EQ(l[1].descricao, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(l[1].valor, m("30.00"));
    EXPECT_FALSE(l[1].codigo.has_value()) << "a total names no sale";
    // Same period, now one row per sale and method. Sale 10 still gives a single row because its
    // second payment is change.
    f.detalhado = true;
    l = r.vendasPorForma(f);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].codigo, 11);
    EXPECT_EQ(l[0].caixa, QStringLiteral("CAIXA 2"));
    EXPECT_EQ(l[0].login, QStringLiteral("CAIXA"));
    EXPECT_EQ(l[0].dataEmissao, dia);
    EXPECT_EQ(l[1].codigo, 10);
    EXPECT_EQ(l[1].valor, m("30.00"));
}

} // namespace
} // namespace ortaga::test

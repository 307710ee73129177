/*
 * Reads the action log through Historico::acoes() with different filters and compares each result
 * as one line of text. The fixture puts five known actions in LOG_MASTER, and lidas() flattens the
 * answer so that order, missing values and number of rows are checked in one comparison.
 */
#include "Historico.h"
#include "BancoTeste.h"

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

// Users 1 (ANA) and 2 (BETO); actions 1-3 in March (3 of a user who is gone, 4 with no time or text), 5 in
// April.
class HistoricoTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so without this
        // test the inserts would run on a database that isn't ready.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO USUARIOS (CODIGO, LOGIN, ATIVO) VALUES (1, 'ANA', 'S')");
        exec("INSERT INTO USUARIOS (CODIGO, LOGIN, ATIVO) VALUES (2, 'BETO', 'S')");
        acao(1, "2026-03-10", "'08:30:00'", 1, "'Vendas'", "'INCLUSÃO'", "'Venda 12'", "'12'");
        acao(2, "2026-03-10", "'09:15:00'", 2, "'Produtos'", "'ALTERAÇÃO'", "'Preço'", "'7'");
        acao(3, "2026-03-11", "'10:00:00'", 9, "'Vendas'", "'EXCLUSÃO'", "'Venda 13'", "'13'");
        acao(4, "2026-03-12", "NULL", 1, "'Vendas'", "'LOGIN'", "NULL", "NULL");
        acao(5, "2026-04-01", "'11:00:00'", 1, "'Vendas'", "'INCLUSÃO'", "'Venda 20'", "'20'");
    }
    // The texts arrive with their SQL quotes, so that a caller can pass a bare NULL; the date is
    // the exception and gets its quotes in the statement.
    void acao(int codigo, const char* data, const char* hora, int usuario, const char* tela,
              const char* operacao, const char* descricao, const char* registro) {
        exec(QStringLiteral("INSERT INTO LOG_MASTER (CODIGO, DATA, HORA, FK_USUARIO, TELA, OPERACAO, "
                            "FK_EMPRESA, DESCRICAO, REGISTRO) VALUES (%1, '%2', %3, %4, %5, %6, 1, %7, %8)")
                 .arg(codigo)
                 .arg(QLatin1String(data), QLatin1String(hora))
                 .arg(usuario)
                 .arg(QString::fromUtf8(tela), QString::fromUtf8(operacao), QString::fromUtf8(descricao),
                      QLatin1String(registro)));
    }
    // Writes the actions as "code date time login screen operation record description", joined by
    // a bar. A dash stands for a null, but also for an empty login, which is what the action of
    // the missing user 9 has.
    QString lidas(const Historico::Filtro& f) {
        QStringList r;
        for (const Historico::Acao& a : Historico(conexao()).acoes(f))
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(QString::number(a.codigo), a.data.toString(Qt::ISODate),
                          a.hora.isNull() ? QStringLiteral("-") : a.hora.toString(QStringLiteral("HH:mm")),
                          a.login.isEmpty() ? QStringLiteral("-") : a.login, a.tela, a.operacao,
                          a.registro.isNull() ? QStringLiteral("-") : a.registro,
                          a.descricao.isNull() ? QStringLiteral("-") : a.descricao);
        return r.join(u'|');
    }
};

// Newest first; a gone user has no login; the user and the screen filter; a quote in the screen finds
// nothing instead of breaking the query.
TEST_F(HistoricoTest, AcoesDoPeriodoComFiltros) {
    const QDate inicio(2026, 3, 1), fim(2026, 3, 31);
    // User 0 and an empty screen mean no filter. Both ends of the period count: the last case
    // starts and ends on 1 April and still finds action 5. For user 1 on Vendas, actions 1, 3 and
    // 4 match screen and period, 3 belongs to user 9, and 4 comes before 1 for being newer.
    const struct {
        const char* nome;
        Historico::Filtro filtro;
        const char* esperado;
    } casos[] = {
        {"todas",
         {inicio, fim, 0, {}},
         "4 2026-03-12 - ANA Vendas LOGIN - -|3 2026-03-11 10:00 - Vendas EXCLUSÃO 13 Venda 13|"
         "2 2026-03-10 09:15 BETO Produtos ALTERAÇÃO 7 Preço|1 2026-03-10 08:30 ANA Vendas INCLUSÃO 12 Venda "
         "12"},
        {"do usuário 2", {inicio, fim, 2, {}}, "2 2026-03-10 09:15 BETO Produtos ALTERAÇÃO 7 Preço"},
        {"da tela Vendas, usuário 1",
         {inicio, fim, 1, QStringLiteral("Vendas")},
         "4 2026-03-12 - ANA Vendas LOGIN - -|1 2026-03-10 08:30 ANA Vendas INCLUSÃO 12 Venda 12"},
        {"tela com aspas", {inicio, fim, 0, QStringLiteral("Vendas' OR '1'='1")}, ""},
        {"um dia",
         {QDate(2026, 4, 1), QDate(2026, 4, 1), 0, {}},
         "5 2026-04-01 11:00 ANA Vendas INCLUSÃO 20 Venda 20"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(lidas(c.filtro).toStdString(), c.esperado) << c.nome;
}

} // namespace

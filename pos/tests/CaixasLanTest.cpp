// Two terminals on one Firebird server opening, moving and closing their own registers at once: no key, no
// shift number and no cash-book row is ever shared between them.
#include "Caixas.h"
#include "PosTesteComum.h"
#include "ServidorFirebird.h"
#include "VendasTeste.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

constexpr int TurnosPorTerminal = 40;

// Register 10 + n belongs to terminal n, whose user is 3 + n.
class CaixasLanTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int t = 0; t < 2; ++t)
            exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO) VALUES (:C, 'PDV', 'S', 'S', "
                 "'F')",
                 {{":C", 10 + t}});
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (3, 'GERAL', 'B', 'S')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (5, 'ABERTURA', 'C')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (6, 'RETIRADAS', 'D')");
        exec("UPDATE EMPRESA SET ID_PLANO_ABERTURA = 5, ID_CAIXA_GERAL = 3 WHERE CODIGO = 1");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'DINHEIRO', 'D')");
    }
};

} // namespace

// One terminal of the test below, on the server's database given by the environment. Run with the rest of
// the suite it has nothing to do.
TEST(TerminalCaixasLan, FilhoAbreMovimentaEFechaTurnos) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan) {
        GTEST_SKIP() << "processo filho de DoisTerminaisAbremEFecham";
    }
    bancoModelo();
    const int terminal = lan->numero;
    Conexao c(QStringLiteral("Terminal%1").arg(terminal));
    lan->conectar(c);
    Caixas caixas(c);
    const int conta = 10 + terminal, usuario = 3 + terminal;
    for (int i = 0; i < TurnosPorTerminal; ++i) {
        const ResultadoAbertura r = caixas.abrirCaixa(conta, usuario, 1, m("100"));
        ASSERT_EQ(r.situacao, ResultadoAbertura::Situacao::Aberto) << "turno " << i;
        LancamentoCaixa suprimento{true, QStringLiteral("TROCO"), 5, false, m("20")};
        LancamentoCaixa sangria{false, QStringLiteral("RETIRADA"), 6, true, m("30")};
        ASSERT_FALSE(caixas.lancarMovimento(r.caixa, usuario, 1, suprimento));
        ASSERT_FALSE(caixas.lancarMovimento(r.caixa, usuario, 1, sangria));
        ASSERT_EQ(caixas.fecharCaixa(r.caixa, usuario, 0).situacao, ResultadoFechamento::Situacao::Fechado);
    }
}

TEST_F(CaixasLanTest, DoisTerminaisAbremEFecham) {
    conexao().desconectar();
    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "caixas.fdb");
    servidor.iniciar();

    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalCaixasLan.*", {0, 1}).toStdString(), "");

    Conexao c("CaixasLan");
    servidor.configurar(c, banco);
    c.conectar();
    auto numero = [&](const char* sql) {
        Consulta r(c, QString::fromLatin1(sql));
        r.executar();
        return r.proximo() ? r.valor(0).toInt() : -1;
    };
    constexpr int Turnos = 2 * TurnosPorTerminal;
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CONTAS_MOVIMENTO"), 3 * Turnos) << "abertura, suprimento, sangria";
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT LOTE) FROM CONTAS_MOVIMENTO"), Turnos) << "um número por turno";
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM (SELECT LOTE FROM CONTAS_MOVIMENTO GROUP BY LOTE HAVING "
               "COUNT(DISTINCT ID_CONTA_CAIXA) > 1 OR COUNT(DISTINCT ID_USUARIO) > 1 OR COUNT(*) <> 3)"),
        0)
        << "cada turno só tem os movimentos do seu caixa e do seu usuário";
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CAIXA"), 3 * Turnos) << "abertura, suprimento e sangria no livro";
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CONTAS WHERE TIPO = 'S' AND SITUACAO = 'A'"), 0);
    EXPECT_EQ(numero("SELECT CAST(SUM(ENTRADA) - SUM(SAIDA) AS INTEGER) FROM CONTAS_MOVIMENTO"), Turnos * 90);
}

constexpr int CaixasDoMesmoUsuario = 30;

// One terminal of the test below: closes every shift user 3 holds open, as the other terminal does at the
// same moment. Each closing either closes the shift or finds it closed by the other; no engine text.
TEST(TerminalFechaMesmoCaixaLan, FilhoFechaOsTurnosDoUsuario) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan)
        GTEST_SKIP() << "processo filho de DoisTerminaisFechamOMesmoCaixaAoMesmoTempo";
    bancoModelo();
    Conexao c(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(c);
    Caixas caixas(c);
    for (std::optional<CaixaAberto> turno = caixas.SituacaoCaixa(3); turno; turno = caixas.SituacaoCaixa(3)) {
        try {
            // The open sale of the register's screen, the same on both terminals.
            const ResultadoFechamento r = caixas.fecharCaixa(*turno, 3, 100 + turno->codigo);
            ASSERT_NE(r.situacao, ResultadoFechamento::Situacao::FinanceiroMantido);
        } catch (const Erro& e) {
            FAIL() << "caixa " << turno->codigo << ": " << e.mensagem().toStdString();
        }
    }
}

TEST_F(CaixasLanTest, DoisTerminaisFechamOMesmoCaixaAoMesmoTempo) {
    Caixas caixas(conexao());
    for (int conta = 20; conta < 20 + CaixasDoMesmoUsuario; ++conta) {
        exec(
            "INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO) VALUES (:C, 'PDV', 'S', 'S', 'F')",
            {{":C", conta}});
        ASSERT_EQ(caixas.abrirCaixa(conta, 3, 1, m("10")).situacao, ResultadoAbertura::Situacao::Aberto);
    }
    // Each register's screen has an open sale with money posted, which the closing gives back.
    for (int conta = 20; conta < 20 + CaixasDoMesmoUsuario; ++conta) {
        venda(100 + conta);
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (:C, 1, :V, 10, 0)",
             {{":C", 5000 + conta}, {":V", 100 + conta}});
        exec(
            "INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, FKVENDA, ENTRADA) VALUES (:C, :K, :V, 10)",
            {{":C", 5000 + conta}, {":K", conta}, {":V", 100 + conta}});
    }
    conexao().desconectar();
    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "fechamento.fdb");
    servidor.iniciar();
    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalFechaMesmoCaixaLan.*", {0, 1}).toStdString(), "");

    Conexao c("FechamentoLan");
    servidor.configurar(c, banco);
    c.conectar();
    Consulta abertos(c, QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE SITUACAO = 'A'"));
    abertos.executar();
    ASSERT_TRUE(abertos.proximo());
    EXPECT_EQ(abertos.valor(0).toInt(), 0);
    Consulta estornados(c, QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA > 100"));
    estornados.executar();
    ASSERT_TRUE(estornados.proximo());
    EXPECT_EQ(estornados.valor(0).toInt(), 0) << "each open sale's money given back once";
}

} // namespace ortaga::test

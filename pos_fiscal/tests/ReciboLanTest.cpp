// Two terminals of one series on one Firebird server building receipts at once: no number is taken twice.
#include "ReciboTeste.h"
#include "ServidorFirebird.h"

using namespace ortaga;

namespace ortaga::test {
namespace {

// Used by the parent test to seed the sales and by the child processes to find them, so both sides
// have to agree on it.
constexpr int ReciboPorTerminal = 200;

// Sales of terminal t: 1000 + t x ReciboPorTerminal + i.
int vendaDo(int terminal, int i) {
    // Terminal 0 has sales 1000 to 1199 and terminal 1 has 1200 to 1399, so the ranges never
    // overlap.
    return 1000 + terminal * ReciboPorTerminal + i;
}

// The child's half of the test below, which starts it by name in separate processes. In an
// ordinary run there is no terminal for this process and it skips.
TEST(TerminalReciboLan, FilhoNumeraRecibos) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan)
        GTEST_SKIP() << "processo filho de DoisTerminaisNumeramAoMesmoTempo";
    bancoModelo();
    Conexao c(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(c);
    pos_fiscal::ReciboFiscal recibo(c);
    const QString terminal = QStringLiteral("CAIXA0%1").arg(lan->numero + 1);
    for (int i = 0; i < ReciboPorTerminal; ++i)
        recibo.ImportaPedido(vendaDo(lan->numero, i), terminal);
}

TEST_F(ReciboTest, DoisTerminaisNumeramAoMesmoTempo) {
    // Same series and same initial number as CAIXA01, so both terminals compete for every number.
    terminal("CAIXA02", "1", 500);
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < ReciboPorTerminal; ++i) {
            const int v = vendaDo(t, i);
            vendaCom(v, "10");
            linha(v, v, 1, "1", "10", "10");
        }
    // The connection is closed before its database file is copied for the server.
    conexao().desconectar();

    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "recibo.fdb");
    servidor.iniciar();
    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalReciboLan.*", {0, 1}).toStdString(), "");

    Conexao c("ReciboLan");
    servidor.configurar(c, banco);
    c.conectar();
    auto numero = [&](const char* sql) {
        Consulta r(c, QString::fromLatin1(sql));
        r.executar();
        return r.proximo() ? r.valor(0).toLongLong() : -1;
    };
    EXPECT_EQ(numero("SELECT COUNT(*) FROM NFCE_MASTER"), 2 * ReciboPorTerminal);
    // COUNT(DISTINCT) leaves out empty values, so 400 also proves that every header got a number.
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT NUMERO) FROM NFCE_MASTER"), 2 * ReciboPorTerminal);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM NFCE_DETALHE"), 2 * ReciboPorTerminal);
    EXPECT_EQ(numero("SELECT MIN(NUMERO) FROM NFCE_MASTER"), 500);
}

} // namespace
} // namespace ortaga::test

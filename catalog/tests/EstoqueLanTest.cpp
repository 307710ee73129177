// Two terminals moving the stock of the same products on one Firebird server at once: every movement is
// counted once, whatever the other terminal does meanwhile.
#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"
#include "DMEstoque.h"
#include "Produto.h"
#include "ServidorFirebird.h"

#include <QDir>

#include <map>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

constexpr int MovimentosPorTerminal = 300;

struct Movimento {
    int produto;
    const char* quantidade;
    const char* tipo; // "E" or "S"
};

// The terminal's i-th movement; kit 3 leaves through its components (2 x product 4, 0.5 x product 5).
Movimento movimento(int terminal, int i) {
    static const Movimento ciclo[] = {
        {4, "1", "S"}, {5, "2.5", "S"}, {3, "1", "S"}, {4, "3", "E"}, {5, "0.125", "S"}};
    return ciclo[(i + terminal) % 5];
}

class EstoqueLanTest : public test::CatalogoTest {};

} // namespace

// One terminal of the test below, on the server's database given by the environment. Run with the rest of
// the suite it has nothing to do.
TEST(TerminalEstoqueLan, FilhoMovimentaOEstoque) {
    const std::optional<test::TerminalLan> lan = test::TerminalLan::desteProcesso();
    if (!lan) {
        GTEST_SKIP() << "processo filho de TwoTerminalsMovingTheSameProductsAddUp";
    }
    test::bancoModelo();
    const int terminal = lan->numero;
    Conexao c(QStringLiteral("Terminal%1").arg(terminal));
    lan->conectar(c);
    Sessao sessao;
    sessao.empresa = 1;
    TDMEstoque estoque(c, sessao);
    for (int i = 0; i < MovimentosPorTerminal; ++i) {
        const Movimento m = movimento(terminal, i);
        if (m.produto == 3)
            estoque.AtualizaComposicao(m.produto, q(m.quantidade), {}, QString::fromLatin1(m.tipo), "R");
        else
            estoque.AtualizaEstoque(m.produto, q(m.quantidade), {}, QString::fromLatin1(m.tipo), "R");
    }
}

TEST_F(EstoqueLanTest, TwoTerminalsMovingTheSameProductsAddUp) {
    inserirEmpresa(1, "SC");
    inserirProduto(3, "COMPOSICAO", "'S'");
    inserirProduto(4, "QTD_ATUAL", "10000");
    inserirProduto(5, "QTD_ATUAL", "10000");
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 4, 2)");
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 5, 0.5)");
    conexao().desconectar();

    test::ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "estoque.fdb");
    servidor.iniciar();

    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalEstoqueLan.*", {1, 2}).toStdString(), "");

    // What the movements add up to.
    std::map<int, Quantidade> esperado{{4, q("10000")}, {5, q("10000")}};
    for (int t = 1; t <= 2; ++t)
        for (int i = 0; i < MovimentosPorTerminal; ++i) {
            const Movimento m = movimento(t, i);
            const Quantidade quantidade = m.tipo[0] == 'E' ? q(m.quantidade) : -q(m.quantidade);
            if (m.produto == 3) {
                esperado[4] = esperado[4] + quantidade * 2;
                esperado[5] = esperado[5] + quantidade * q("0.5");
            } else {
                esperado[m.produto] = esperado[m.produto] + quantidade;
            }
        }
    Conexao c("EstoqueLan");
    servidor.configurar(c, banco);
    c.conectar();
    for (const auto& [produto, total] : esperado) {
        Consulta r(c, "SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = :P");
        r.bind(":P", produto).executar();
        ASSERT_TRUE(r.proximo());
        EXPECT_EQ(quantidadeDe(r.valor(0)).toString(6).toStdString(), total.toString(6).toStdString())
            << "produto " << produto;
    }
}

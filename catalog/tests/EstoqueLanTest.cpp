// Two terminals moving the stock of the same products on one Firebird server at once: every movement is
// counted once, whatever the other terminal does meanwhile.
#include "CatalogoTeste.h"
#include "DMEstoque.h"
#include "Produto.h"
#include "ServidorFirebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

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

Quantidade q(const char* texto) {
    return *Quantidade::parse(QString::fromLatin1(texto));
}

class EstoqueLanTest : public test::CatalogoTest {};

} // namespace

// One terminal of the test below, on the server's database given by the environment. Run with the rest of
// the suite it has nothing to do.
TEST(TerminalEstoqueLan, FilhoMovimentaOEstoque) {
    const QString banco = qEnvironmentVariable("ORTAGA_LAN_BANCO");
    if (banco.isEmpty())
        GTEST_SKIP() << "processo filho de TwoTerminalsMovingTheSameProductsAddUp";
    test::bancoModelo();
    const int terminal = qEnvironmentVariableIntValue("ORTAGA_LAN_TERMINAL");
    Conexao c(QStringLiteral("Terminal%1").arg(terminal));
    c.configurar(QStringLiteral("127.0.0.1"), banco, "SYSDBA", QString::fromLatin1(BancoIni::SenhaPadrao),
                 qEnvironmentVariableIntValue("ORTAGA_LAN_PORTA"));
    c.conectar();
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
    const QString banco = servidor.criarBanco("estoque.fdb");
    QFile::remove(banco);
    ASSERT_TRUE(QFile::copy(caminhoBanco(), banco));
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    servidor.iniciar();

    QProcess terminais[2];
    for (int t = 0; t < 2; ++t) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORTAGA_LAN_BANCO", banco);
        env.insert("ORTAGA_LAN_PORTA", QString::number(servidor.porta()));
        env.insert("ORTAGA_LAN_TERMINAL", QString::number(t + 1));
        terminais[t].setProcessEnvironment(env);
        terminais[t].setProcessChannelMode(QProcess::ForwardedChannels);
        terminais[t].start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TerminalEstoqueLan.*"});
    }
    for (auto& p : terminais) {
        ASSERT_TRUE(p.waitForFinished(180000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }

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

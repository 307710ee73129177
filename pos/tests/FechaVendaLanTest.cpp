// Two terminals on one Firebird server selling the same products and closing their sales at once, while a
// third process closing other sales is killed between its steps: no key, no shift movement and no unit of
// stock is lost or counted twice, and each killed sale is closed or still open, never half. The sums of the
// sales ranking end equal to the lines.
#include "Caixas.h"
#include "FechaVenda.h"
#include "FechamentoInterrompido.h"
#include "ItensVenda.h"
#include "PosTesteComum.h"
#include "ResumoVendasTeste.h"
#include "ServidorFirebird.h"
#include "VendasTeste.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

constexpr int VendasPorTerminal = 25;
constexpr int EstoqueInicial = 100000;
// Sales closed (and killed) by the third process: 49 whole, then one per point.
constexpr int VendaInteira = 49;

// Registers 10 and 11 for terminals 0 and 1 (users 3 and 4); products 1 and 4 sold by the terminals, product
// 5 on the sales of the third process.
class FechaVendaLanTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET PAGAMENTO_DINHEIRO = 'S', LANCAR_CARTAO_CR = 'S', ID_PLANO_VENDA = 2, "
             "ID_PLANO_TAXA_CARTAO = 8, ID_CAIXA_GERAL = 1, ID_PLANO_ABERTURA = 2");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (2, 'VENDAS', 'C')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'GERAL', 'B', 'S')");
        for (int t = 0; t < 2; ++t)
            exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO) VALUES (:C, 'PDV', 'S', 'S', "
                 "'F')",
                 {{":C", 10 + t}});
        exec("DELETE FROM FORMA_PAGAMENTO");
        forma(1, "DINHEIRO", "D", "X");
        forma(3, "CARTAO DEBITO", "E", "R", "DIAS", "1");
        forma(4, "A PRAZO", "F", "R", "PARCELAS, INTERVALO", "3, 30");
        forma(6, "NOTINHA", "N", "C");
        exec("UPDATE PRODUTO SET QTD_ATUAL = :Q, PR_VENDA = 2.5 WHERE CODIGO IN (1, 4)",
             {{":Q", EstoqueInicial}});
    }
    void forma(int codigo, const char* descricao, const char* tipo, const char* geracr,
               const char* colunas = "", const char* valores = "") {
        const QString extra = *colunas ? QStringLiteral(", ") + colunas : QString();
        const QString extraV = *valores ? QStringLiteral(", ") + valores : QString();
        exec(QStringLiteral("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD%1) "
                            "VALUES (:C, :D, :T, :G, 'S', 'S'%2)")
                 .arg(extra, extraV),
             {{":C", codigo},
              {":D", QString::fromLatin1(descricao)},
              {":T", QString::fromLatin1(tipo)},
              {":G", QString::fromLatin1(geracr)}});
    }
    // A sale of 3 lines of product 5 (100,00 less 10,00 of discount) paid in cash with change, by debit
    // card, in instalments and on the customer's slip.
    void vendaParaFechar(int codigo) {
        venda(codigo);
        for (int i = 0; i < 3; ++i)
            item(codigo * 10 + i, codigo, 5, "1", i == 2 ? "40" : "30");
        exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 100, DESCONTO = 10, TOTAL = 90, ID_CLIENTE = 1, "
             "FK_VENDEDOR = 2 WHERE CODIGO = :C",
             {{":C", codigo}});
        FechaVenda f(conexao(), sessao);
        f.CadastraFPG(codigo);
        const QMap<int, const char*> valores{{1, "25"}, {3, "10"}, {4, "40"}, {6, "20"}};
        for (const LinhaPagamento& l : f.linhas(codigo))
            f.gravarValor(l.codigo, *Currency::parse(QString::fromLatin1(valores.value(l.forma, "0"))));
    }
};

} // namespace

// One terminal of the test below, on the server's database given by the environment: opens its register,
// then sells and closes sales of products 1 and 4. Run with the rest of the suite it has nothing to do.
TEST(TerminalFechaVendaLan, FilhoVendeEFecha) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan) {
        GTEST_SKIP() << "processo filho de DoisTerminaisFechamVendasEnquantoUmFechamentoMorre";
    }
    bancoModelo();
    const int terminal = lan->numero;
    Conexao c(QStringLiteral("Terminal%1").arg(terminal));
    lan->conectar(c);
    Sessao sessao;
    sessao.empresa = 1;
    sessao.usuario = 3 + terminal;
    const ResultadoAbertura aberto = Caixas(c).abrirCaixa(10 + terminal, sessao.usuario, 1, Currency());
    ASSERT_EQ(aberto.situacao, ResultadoAbertura::Situacao::Aberto);
    ContextoVenda contexto;
    contexto.usuario = sessao.usuario;
    contexto.empresa = 1;
    contexto.caixa = aberto.caixa.codigo;
    contexto.lote = aberto.caixa.lote;
    Vendas vendas(c);
    ItensVenda itens(c, sessao, RegrasItem{});
    FechaVenda fecha(c, sessao);
    for (int i = 0; i < VendasPorTerminal; ++i) {
        const int venda = vendas.inserevenda(contexto);
        for (const auto& [produto, quantidade] : {std::pair{1, "1"}, std::pair{4, "2"}}) {
            const std::optional<ProdutoVenda> p = itens.produto(produto, q(quantidade));
            ASSERT_TRUE(p);
            NovoItem novo;
            novo.venda = venda;
            novo.entrada = QString::number(produto);
            novo.preco = p->VIRTUAL_PRECO;
            novo.quantidade = q(quantidade);
            novo.etapa = pos::EtapaVenda::Itens;
            itens.InsereItem(*p, novo);
        }
        vendas.CalculaTotalVenda(venda);
        fecha.CadastraFPG(venda);
        fecha.Gera(venda);
        fecha.lancarFechamento(venda, {}, false);
        fecha.finalizar(venda, QStringLiteral("N"), {contexto.caixa, contexto.lote, sessao.usuario});
    }
}

TEST_F(FechaVendaLanTest, DoisTerminaisFechamVendasEnquantoUmFechamentoMorre) {
    for (int v = VendaInteira; v <= VendaInteira + PontosFechamento.size(); ++v)
        vendaParaFechar(v);
    conexao().desconectar();

    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "fecha.fdb");
    servidor.iniciar();
    Conexao c("FechaLan");
    servidor.configurar(c, banco);
    c.conectar();

    // The whole closing first, as the measure of a closed sale.
    const ExecucaoFilho inteiro =
        fecharEmFilho(banco, VendaInteira, {}, 7, 12, servidor.host(), servidor.porta());
    ASSERT_EQ(inteiro.codigoSaida, 0) << inteiro.saida.toStdString();
    const RetratoVenda fechada = retratarVenda(c, VendaInteira);
    ASSERT_EQ(fechada.situacao, "F") << fechada.texto().toStdString();
    const QMap<int, QString> estoque = fechada.estoque;

    // While the terminals work, a third process closes one sale per point and dies there.
    const auto morrerEmCadaPonto = [&] {
        for (int i = 0; i < PontosFechamento.size(); ++i) {
            const QString& ponto = PontosFechamento[i];
            const int venda = VendaInteira + 1 + i;
            const ExecucaoFilho e =
                fecharEmFilho(banco, venda, ponto, 7, 12, servidor.host(), servidor.porta());
            EXPECT_TRUE(e.morto) << ponto.toStdString() << ": " << e.saida.toStdString();
            EXPECT_EQ(metadeDoFechamento(retratarVenda(c, venda), fechada, estoque).toStdString(), "")
                << ponto.toStdString();
        }
    };
    EXPECT_EQ(
        servidor.rodarTerminais(banco, "TerminalFechaVendaLan.*", {0, 1}, morrerEmCadaPonto).toStdString(),
        "")
        << "o outro terminal seguiu trabalhando";

    auto numero = [&](const QString& sql) {
        Consulta r(c, sql);
        r.executar();
        return r.proximo() ? r.valor(0).toLongLong() : -1;
    };
    const QString dosTerminais = QStringLiteral(
        "SELECT V.CODIGO FROM VENDAS_MASTER V JOIN CONTAS C ON C.LOTE = V.LOTE AND C.CODIGO IN (10, 11)");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM VENDAS_MASTER WHERE SITUACAO = 'F' AND CODIGO IN (" +
                     dosTerminais + ")"),
              2 * VendasPorTerminal);
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM (SELECT V.CODIGO FROM VENDAS_MASTER V LEFT JOIN CONTAS_MOVIMENTO M "
               "ON M.FKVENDA = V.CODIGO WHERE V.CODIGO IN (" +
               dosTerminais + ") GROUP BY V.CODIGO HAVING COUNT(M.CODIGO) <> 1)"),
        0)
        << "um movimento do turno por venda";
    EXPECT_EQ(numero("SELECT COUNT(*) FROM VENDAS_MASTER V JOIN CONTAS_MOVIMENTO M ON M.FKVENDA = V.CODIGO "
                     "WHERE V.CODIGO IN (" +
                     dosTerminais + ") AND (M.ENTRADA <> V.TOTAL OR M.LOTE <> V.LOTE)"),
              0)
        << "o movimento leva o total e o turno da venda";
    for (const auto& [produto, porVenda] : {std::pair{1, 1}, std::pair{4, 2}}) {
        EXPECT_EQ(numero(QStringLiteral("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = %1")
                             .arg(produto)),
                  EstoqueInicial - 2 * VendasPorTerminal * porVenda)
            << "produto " << produto;
        EXPECT_EQ(numero(QStringLiteral("SELECT CAST(SUM(QTD) AS INTEGER) FROM VENDAS_DETALHE WHERE "
                                        "ID_PRODUTO = %1 AND FKVENDA IN (%2)")
                             .arg(produto)
                             .arg(dosTerminais)),
                  2 * VendasPorTerminal * porVenda)
            << "produto " << produto;
    }
    EXPECT_EQ(diferencasResumo(c).join('\n').toStdString(), "") << "as somas do ranking são as das linhas";
}

} // namespace ortaga::test
